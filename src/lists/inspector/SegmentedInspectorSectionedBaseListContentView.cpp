/*
 * Builds and runs an inspector page around one sectioned list. addSubviews creates the list,
 * copies the host's rules and the stored settings into it, then stacks the scope, search and
 * sorting bars, which work on the list's own controller. From then on list events arrive through
 * the delegate methods and go on to the inspector or the host, while selection calls go the other
 * way, straight to the list. The menu builders assemble shared context menu items whose actions
 * call back into the page. Before addSubviews and after teardown there is no list, so the methods
 * test for it first.
 */
#include "SegmentedInspectorSectionedBaseListContentView.h"

#include "SectionedListSearchView.h"
#include "SectionedListSortAndSectioningView.h"
#include "SegmentedInspectorView.h"

#include "controls/LabelMenus.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/core/SectionedListView.h"
#include "lists/scopes/SectionedListScopeSelectionView.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {
// Each name serves both the isRegistered check that enables a menu entry and the openSheet call
// behind it, so the two cannot drift apart.
const QString EditLabelsSheetName = QStringLiteral("EditLabelsSheet");
const QString MergeDuplicatesSheetName = QStringLiteral("MergeDuplicateEntriesSheet");
} // namespace

// Only stores its arguments. The list is built later because addSubviews calls virtual methods
// such as entityName, which would not reach a subclass from here.
SegmentedInspectorSectionedBaseListContentView::SegmentedInspectorSectionedBaseListContentView(
    const QRect &frame, SegmentedInspectorView *inspector, bool withScopeSelection,
    bool showEditScopesMenuEntry, bool showFamilySearchInformation,
    ManagedObjectContext *managedObjectContext, QWidget *parent)
    : SegmentedInspectorContentView(frame, inspector, parent), m_context(managedObjectContext),
      m_withScopeSelection(withScopeSelection), m_showEditScopesMenuEntry(showEditScopesMenuEntry),
      m_showFamilySearchInformation(showFamilySearchInformation)
{
}

SegmentedInspectorSectionedBaseListContentView::~SegmentedInspectorSectionedBaseListContentView()
{
    // Inside a destructor the call resolves to this class's teardown, never to a subclass
    // override, so a subclass with its own cleanup has to run it from its own destructor. If
    // teardown already ran, m_tornDown turns this call into a no-op.
    teardown();
}

// Null until addSubviews has run, after teardown, and for a page built without scope selection.
SectionedListScopeSelectionView *
SegmentedInspectorSectionedBaseListContentView::scopeSelectionView() const
{
    return m_scopeSelectionView;
}

SectionedListSortAndSectioningView *SegmentedInspectorSectionedBaseListContentView::sortAndGroupView() const
{
    return m_sortAndGroupView;
}

QString SegmentedInspectorSectionedBaseListContentView::sectionedListText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSectionedList"));
}

// The suffix gives the page with a scope bar a different identifier from the same page without
// one.
QString SegmentedInspectorSectionedBaseListContentView::identifier() const
{
    const QString base = SegmentedInspectorContentView::identifier();
    return m_withScopeSelection ? base + WithScopeSelectionSuffix : base;
}

void SegmentedInspectorSectionedBaseListContentView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so a nested or repeated call returns at once.
    m_tornDown = true;
    SegmentedInspectorContentView::teardown();
    // The bars go before the list, since they were built with the controller that the list handed
    // out.
    if (m_scopeSelectionView) {
        m_scopeSelectionView->teardown();
        // Clearing a QPointer only forgets the widget and does not delete it; deletion is left to
        // its Qt parent.
        m_scopeSelectionView.clear();
    }
    if (m_sortAndGroupView) {
        m_sortAndGroupView->teardown();
        m_sortAndGroupView.clear();
    }
    if (m_listView) {
        // The delegate is detached first, so the list cannot call back into a half torn down page
        // while it shuts down.
        m_listView->setSectionedListViewDelegate(nullptr);
        m_listView->teardown();
        m_listView.reset();
    }
    m_fetchPredicates.clear();
    m_filterPredicates.clear();
    // With no context, a later addSubviews returns before building a list, and setStartPerson does
    // nothing.
    m_context = nullptr;
}

void SegmentedInspectorSectionedBaseListContentView::setAdditionalFetchPredicates(
    const std::vector<Predicate> &predicates)
{
    // Kept even when a list exists. Before that the predicates only wait here, and addSubviews
    // hands them over.
    m_fetchPredicates = predicates;
    if (m_listView)
        m_listView->setAdditionalFetchPredicates(m_fetchPredicates);
}

void SegmentedInspectorSectionedBaseListContentView::setAdditionalFilterPredicates(
    const std::vector<Predicate> &predicates)
{
    m_filterPredicates = predicates;
    if (m_listView)
        m_listView->setAdditionalFilterPredicates(m_filterPredicates);
}

// Builds the list first, because the bars need its controller. Without a context, or when no list
// could be created, it stops early and the page stays without list and bars.
void SegmentedInspectorSectionedBaseListContentView::addSubviews()
{
    SegmentedInspectorContentView::addSubviews();
    if (!m_context)
        return;
    // The object mode is fixed at this point: calling setListInObjectMode afterwards changes the
    // flag but not the existing list.
    m_listView = SectionedListView::create(listObjectAttributeInformations(), entityName(),
                                         m_listInObjectMode, m_context, this);
    if (!m_listView)
        return;
    // A placeholder size; layoutSubViewsInRect sets the real one.
    m_listView->setGeometry(0, 0, 100, 100);
    m_listView->setSectionedListViewDelegate(this);
    // This flag and the next are copied once. Their setters on the page only change the member, so
    // they must be called before the list is built.
    m_listView->setAllowsDragAndDrop(m_allowsDragAndDrop);
    m_listView->setPreventEmptySelection(m_preventEmptySelection);
    SegmentedInspectorView *inspector = segmentedInspectorView();
    SegmentedInspectorViewSelectionDelegateProtocol *host =
        inspector ? inspector->inspectorViewSelectionDelegate() : nullptr;
    bool readOnly = false;
    if (host) {
        // The host may answer with no value, in which case the list keeps its own default for
        // multiple selection.
        if (const std::optional<bool> multi =
                host->segmentedInspectorViewShouldAllowMultiSelection(inspector))
            m_listView->setAllowsMultipleSelection(*multi);
        m_listView->setAllowsDeletion(host->segmentedInspectorViewShouldAllowDeletion(inspector));
        // Remembered beyond the list because the scope bar below depends on it too. Without a host
        // it stays false.
        readOnly = host->segmentedInspectorViewShouldRunInReadOnlyMode(inspector);
        m_listView->setRunInReadOnlyMode(readOnly);
        m_listView->setAllowsEmptySelection(
            host->segmentedInspectorViewShouldAllowEmptySelection(inspector));
    }
    m_listView->setShowFamilySearchInformation(m_showFamilySearchInformation);
    if (!m_fetchPredicates.empty())
        m_listView->setAdditionalFetchPredicates(m_fetchPredicates);
    if (!m_filterPredicates.empty())
        m_listView->setAdditionalFilterPredicates(m_filterPredicates);

    // One controller is shared by the scope, search and sorting bars and any bars of a subclass,
    // so they all act on the same list.
    SectionedListController *controller = m_listView->sectionedListController();
    PreferenceStore *preferences = inspector ? inspector->objectForHandlingPreferences() : nullptr;
    if (m_withScopeSelection) {
        m_scopeSelectionView = new SectionedListScopeSelectionView(
            QRect(0, 0, 100, 28), preferences, controller, m_selectAnyScopeInitially, this);
        // Read-only mode overrides the page's wish: with m_showEditScopesMenuEntry true and
        // readOnly true the entry stays hidden.
        m_scopeSelectionView->setShowEditScopesMenuEntry(m_showEditScopesMenuEntry && !readOnly);
        addTopView(m_scopeSelectionView);
    }
    auto *search = new SectionedListSearchView(QRect(0, 0, 100, 28), controller->searchOptions(),
                                               m_context, this);
    setSearchView(search);
    addTopView(search);
    search->setShouldMakeSearchFieldFirstResponder(m_makeSearchFieldFirstResponder);
    m_sortAndGroupView =
        new SectionedListSortAndSectioningView(QRect(0, 0, 100, 28), preferences, controller, this);
    addTopView(m_sortAndGroupView);
    // Runs after the list and the standard bars exist, so an override can already use
    // sectionedListView and sortAndGroupView.
    addAdditionalTopViews(controller);
    // The bars and their shadows lie over the list.
    m_listView->lower();
    // Qt does not show a child widget by itself when it is added to a parent that is already
    // visible.
    m_listView->show();
}

void SegmentedInspectorSectionedBaseListContentView::layoutSubViewsInRect(const QRect &rect)
{
    if (m_listView)
        m_listView->setGeometry(rect);
}

// Without a list the selection is dropped, not kept for later.
void SegmentedInspectorSectionedBaseListContentView::selectObjects(const ObjectList &objects)
{
    if (m_listView)
        m_listView->setSelectedObjects(objects);
}

ObjectList SegmentedInspectorSectionedBaseListContentView::selectedObjects() const
{
    return m_listView ? m_listView->selectedObjects() : ObjectList();
}

ObjectList SegmentedInspectorSectionedBaseListContentView::objects() const
{
    return m_listView ? m_listView->objects() : ObjectList();
}

// As with a selection, objects passed before the list exists are not remembered.
void SegmentedInspectorSectionedBaseListContentView::setObjects(const ObjectList &objects)
{
    if (m_listView)
        m_listView->setObjects(objects);
}

ObjectList SegmentedInspectorSectionedBaseListContentView::allObjectsInList() const
{
    return m_listView ? m_listView->allObjectsInList() : ObjectList();
}

// Deletes nothing itself. The request goes to the host, and only if the host says it implements
// deletion; otherwise it ends here.
void SegmentedInspectorSectionedBaseListContentView::deleteSelectedObjects(const ObjectList &objects)
{
    SegmentedInspectorView *inspector = segmentedInspectorView();
    SegmentedInspectorViewSelectionDelegateProtocol *host =
        inspector ? inspector->inspectorViewSelectionDelegate() : nullptr;
    if (host && host->implementsDeleteSelectedObjects())
        host->segmentedInspectorViewDeleteSelectedObjects(inspector, objects);
}

void SegmentedInspectorSectionedBaseListContentView::sectionedListViewDidSelectObjects(
    SectionedListView *, const ObjectList &objects)
{
    if (SegmentedInspectorView *inspector = segmentedInspectorView())
        inspector->segmentedInspectorContentViewDidSelectObjects(this, objects);
}

void SegmentedInspectorSectionedBaseListContentView::sectionedListViewDidDoubleClickObject(
    SectionedListView *, BaseObject *object)
{
    if (SegmentedInspectorView *inspector = segmentedInspectorView())
        inspector->segmentedInspectorContentViewDidDoubleClickObject(this, object);
}

void SegmentedInspectorSectionedBaseListContentView::sectionedListViewDeleteObjects(
    SectionedListView *, const ObjectList &objects)
{
    deleteSelectedObjects(objects);
}

// Sets no limit per object; whether the list offers deletion at all was decided by the host's
// answer in addSubviews.
bool SegmentedInspectorSectionedBaseListContentView::sectionedListViewIsAllowedToDeleteObject(
    SectionedListView *, BaseObject *)
{
    return true;
}

QString SegmentedInspectorSectionedBaseListContentView::noObjectsInformativeString(SectionedListView *)
{
    return m_customNoObjectsText;
}

void SegmentedInspectorSectionedBaseListContentView::droppedObjectsOnSectionedListView(
    const ObjectList &objects, SectionedListView *)
{
    if (SegmentedInspectorView *inspector = segmentedInspectorView())
        inspector->droppedObjectsOnSegmentedInspectorContentView(objects, this);
}

QMenu *SegmentedInspectorSectionedBaseListContentView::sectionedListViewMenuForSelectedObjects(
    SectionedListView *, const ObjectList &objects)
{
    // The empty check also protects the menu builders, which read objects.front() without testing.
    if (!m_showContextMenu || objects.empty())
        return nullptr;
    return contextMenuForSelectedObjects(objects);
}

bool SegmentedInspectorSectionedBaseListContentView::listAllowsDeletion() const
{
    return m_listView && m_listView->allowsDeletion();
}

// Sets one given state on all objects instead of flipping each, so a mixed selection ends up
// uniform.
void SegmentedInspectorSectionedBaseListContentView::toggleBookmarked(const ObjectList &objects,
                                                                      bool bookmark)
{
    for (BaseObject *object : objects)
        object->setIsBookmarked(bookmark);
}

void SegmentedInspectorSectionedBaseListContentView::togglePrivate(const ObjectList &objects,
                                                                   bool makePrivate)
{
    for (BaseObject *object : objects)
        object->setIsPrivate(makePrivate);
}

void SegmentedInspectorSectionedBaseListContentView::setStartPerson(BaseObject *person)
{
    // The entity name is checked before the downcast, as static_cast would accept any object. Null
    // and other entities are ignored.
    if (m_context && person && person->entityName() == QLatin1String("Person"))
        m_context->setStartPerson(static_cast<Person *>(person));
}

void SegmentedInspectorSectionedBaseListContentView::editLabels()
{
    SheetRequest request;
    request.managedObjectContext = m_context;
    SheetRegistryHelper::openSheet(EditLabelsSheetName, request, window());
}

void SegmentedInspectorSectionedBaseListContentView::searchForDuplicates(const QString &entity,
                                                                         const ObjectList &objects)
{
    SheetRequest request;
    request.managedObjectContext = m_context;
    request.entityName = entity;
    request.objects = objects;
    SheetRegistryHelper::openSheet(MergeDuplicatesSheetName, request, window());
}

QAction *SegmentedInspectorSectionedBaseListContentView::addBookmarkItem(QMenu *menu,
                                                                        const ObjectList &objects)
{
    // The first object decides for the whole selection. With bookmarks on, off, off the title
    // offers removal and all three end up off; with off, on, on it offers adding and all end up
    // on.
    const bool bookmarked = objects.front()->isBookmarked();
    QAction *item = menu->addAction(sectionedListText(
        bookmarked ? "_SectionedList_CommonList_RemoveBookmarkMenuItem"
                   : "_SectionedList_CommonList_AddBookmarkMenuItem"));
    // Every object takes the state the title announces.
    connect(item, &QAction::triggered, this,
            [objects, bookmarked] { toggleBookmarked(objects, !bookmarked); });
    return item;
}

QAction *SegmentedInspectorSectionedBaseListContentView::addPrivateItem(QMenu *menu,
                                                                       const ObjectList &objects)
{
    // Same rule as for bookmarks: the first object's state picks the title, and its opposite is
    // applied to the whole selection.
    const bool isPrivate = objects.front()->isPrivate();
    QAction *item = menu->addAction(sectionedListText(
        isPrivate ? "_SectionedList_CommonList_SetIsNotPrivateInformation"
                  : "_SectionedList_CommonList_SetIsPrivateInformation"));
    connect(item, &QAction::triggered, this,
            [objects, isPrivate] { togglePrivate(objects, !isPrivate); });
    return item;
}

QAction *SegmentedInspectorSectionedBaseListContentView::addLabelItem(QMenu *menu,
                                                                     const ObjectList &objects)
{
    // The callback is handed to the label menu code, so it holds a guarded pointer and does
    // nothing once the page is gone.
    QPointer<SegmentedInspectorSectionedBaseListContentView> self(this);
    // Stays an empty function when the sheet is not registered, which tells the label menu that
    // there is no editor to open.
    std::function<void()> edit;
    if (SheetRegistryHelper::isRegistered(EditLabelsSheetName))
        edit = [self] {
            if (self)
                self->editLabels();
        };
    QMenu *labels = LabelMenus::labelMenuWithManagedObjectContext(m_context, objects, edit);
    labels->setTitle(L10n::core(QStringLiteral("_Common_ContextualMenu_ChangeLabel"),
                                QStringLiteral("CoreCommon")));
    // The menu becomes the owner, because addMenu does not take ownership of a submenu. Passing
    // the current window flags matters: setParent without them would reset the flags and the
    // submenu would lose its popup window type.
    labels->setParent(menu, labels->windowFlags());
    return menu->addMenu(labels);
}

QAction *SegmentedInspectorSectionedBaseListContentView::addDuplicatesItem(
    QMenu *menu, const char *titleKey, const QString &entity, const ObjectList &objects)
{
    QAction *item = menu->addAction(sectionedListText(titleKey));
    // Merging writes: not in a read-only list or database.
    CoreDataPackageController *package = m_context ? m_context->coreDataPackageController() : nullptr;
    // All three must hold: a package reachable through the context, a package that is not
    // read-only, and a list that is not read-only. A missing context yields a null package and so
    // a disabled item, while a missing list does not block.
    const bool writable = package && !package->isInReadOnlyMode() && !(m_listView && m_listView->runInReadOnlyMode());
    // The item stays in the menu but greyed out when merging is not possible.
    item->setEnabled(writable && SheetRegistryHelper::isRegistered(MergeDuplicatesSheetName));
    QPointer<SegmentedInspectorSectionedBaseListContentView> self(this);
    connect(item, &QAction::triggered, this, [self, entity, objects] {
        if (self)
            self->searchForDuplicates(entity, objects);
    });
    return item;
}

QAction *SegmentedInspectorSectionedBaseListContentView::addDeleteItem(QMenu *menu,
                                                                      const char *titleKey,
                                                                      const ObjectList &objects)
{
    QAction *item = menu->addAction(sectionedListText(titleKey));
    QPointer<SegmentedInspectorSectionedBaseListContentView> self(this);
    connect(item, &QAction::triggered, this, [self, objects] {
        if (self)
            self->deleteSelectedObjects(objects);
    });
    return item;
}

void SegmentedInspectorSectionedBaseListContentView::addSeparatedDeleteItem(QMenu *menu,
                                                                            const char *titleKey,
                                                                            const ObjectList &objects)
{
    // Checked before the separator is added, so no stray line is left at the end of the menu.
    if (!listAllowsDeletion())
        return;
    menu->addSeparator();
    addDeleteItem(menu, titleKey, objects);
}

// Needs a non-empty selection, since the bookmark and private items read the first object.
// personContextMenu relies on the order of the items built here.
QMenu *SegmentedInspectorSectionedBaseListContentView::entityContextMenu(
    const ObjectList &objects, bool withBookmark, const char *duplicatesKey,
    const QString &entity, const char *deleteKey)
{
    // Created without a parent, so whoever receives the menu has to delete it.
    auto *menu = new QMenu();
    if (withBookmark)
        addBookmarkItem(menu, objects);
    addPrivateItem(menu, objects);
    menu->addSeparator();
    addLabelItem(menu, objects);
    menu->addSeparator();
    addDuplicatesItem(menu, duplicatesKey, entity, objects);
    addSeparatedDeleteItem(menu, deleteKey, objects);
    return menu;
}

// Extends the common entity menu with an item that makes the selected person the start person.
QMenu *SegmentedInspectorSectionedBaseListContentView::personContextMenu(const ObjectList &objects)
{
    QMenu *menu = entityContextMenu(objects, true, "_SectionedList_PersonList_SearchForDuplicatePersons",
                                    QStringLiteral("Person"), "_SectionedList_PersonList_DeletePerson");
    // Offered only for a single person who is not the start person yet. The order of the tests
    // matters: the entity name is confirmed before the cast to Person.
    if (objects.size() == 1 && objects.front()->entityName() == QLatin1String("Person") &&
        !static_cast<Person *>(objects.front())->isStartPerson()) {
        BaseObject *person = objects.front();
        // Parented to the menu because insertAction does not take ownership.
        auto *item = new QAction(
            sectionedListText("_SectionedList_PersonList_SetStartPersonMenuItem"), menu);
        QPointer<SegmentedInspectorSectionedBaseListContentView> self(this);
        connect(item, &QAction::triggered, this, [self, person] {
            if (self)
                self->setStartPerson(person);
        });
        // The actions begin with bookmark at 0 and private at 1, so inserting before index 1 puts
        // the item between them. Were there no such action, value would return null and Qt would
        // append the item instead.
        menu->insertAction(menu->actions().value(1), item);
    }
    return menu;
}
