/*
 * Shows the relatives of a root person and keeps the list's selection, the controller's root and
 * the inspector's knowledge of both in step. A request goes to the controller, which answers
 * through handleChangedRelatives; that fills the list, which answers through
 * sectionedListViewChangedObjects. One flag marks each of these waits. Selection and root changes
 * are parked in m_selectionToPropagate and m_rootToPropagate, and propagateIfPossible passes them
 * to the inspector once that is allowed.
 */
#include "SegmentedInspectorPersonRelativesContentView.h"

#include "SectionedListRelativesOptionsView.h"
#include "SegmentedInspectorView.h"

#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/core/SectionedListView.h"
#include "panes/PathPaneContainerWindow.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMenu>

SegmentedInspectorPersonRelativesContentView::SegmentedInspectorPersonRelativesContentView(
    const QRect &frame, SegmentedInspectorView *inspector, bool withScopeSelection,
    bool showEditScopesMenuEntry, bool showFamilySearchInformation, ManagedObjectContext *managedObjectContext,
    QWidget *parent)
    : SegmentedInspectorSectionedBaseListContentView(frame, inspector, withScopeSelection, showEditScopesMenuEntry,
                                                     showFamilySearchInformation, managedObjectContext, parent)
{
    setListInObjectMode(true);
    // Kept per database for a list in a main window, in memory for popovers and sheets.
    QWidget *top = inspector ? inspector->window() : nullptr;
    auto *container = qobject_cast<PathPaneContainerWindow *>(top);
    // Decided once, at construction: an inspector that is not yet inside its main window gets the
    // empty name, even if it is moved there later.
    const bool inMainWindow = container && container->isMainWindow();
    // Inside the constructor metaObject() answers this class, so a subclass would use the same
    // configuration name.
    PersonRelativesListControllerConfiguration *configuration = PersonRelativesListController::configurationForContext(
        managedObjectContext,
        inMainWindow ? QString::fromLatin1(metaObject()->className()) : QString());
    m_controller = std::make_unique<PersonRelativesListController>(managedObjectContext, configuration);
    if (configuration)
        configuration->returnConfiguration();
    m_controller->setDelegate(this);
}

SegmentedInspectorPersonRelativesContentView::~SegmentedInspectorPersonRelativesContentView()
{
    teardown();
}

void SegmentedInspectorPersonRelativesContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The order matters: the options bar holds a raw pointer to the controller and goes first,
    // then the delegate is cleared so that the controller cannot call into a half-dismantled page,
    // and the base comes last.
    if (m_optionsView) {
        m_optionsView->teardown();
        m_optionsView.clear();
    }
    if (m_controller) {
        m_controller->setDelegate(nullptr);
        m_controller->teardown();
    }
    m_objectsToTryToSelectAfterReload.clear();
    m_selectionToPropagate.reset();
    m_rootToPropagate = nullptr;
    SegmentedInspectorSectionedBaseListContentView::teardown();
}

QString SegmentedInspectorPersonRelativesContentView::title() const
{
    return L10n::core(QStringLiteral("_SectionedList_PersonList_Relatives"), QStringLiteral("CoreSectionedList"));
}

QImage SegmentedInspectorPersonRelativesContentView::icon() const
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SectionedListPersonIcon"));
}

SectionedListRelativesOptionsView *SegmentedInspectorPersonRelativesContentView::relativesOptionsView() const
{
    return m_optionsView;
}

QList<SectionedListObjectAttributeInformation>
SegmentedInspectorPersonRelativesContentView::listObjectAttributeInformations() const
{
    return SectionedListObjectAttributeInformation::defaultAttributeInformationsForPersonRelatives();
}

void SegmentedInspectorPersonRelativesContentView::addAdditionalTopViews(SectionedListController *)
{
    // The frame is provisional. The page's layout sets position and width, and takes over the
    // height of 28 unless the bar changes it.
    m_optionsView = new SectionedListRelativesOptionsView(QRect(0, 0, 100, 28), m_controller.get(), this);
    addTopView(m_optionsView);
}

Person *SegmentedInspectorPersonRelativesContentView::usablePerson(BaseObject *object)
{
    // The entity name check is what makes the cast below valid; null, deleted and context-less
    // objects are turned into null here, so callers need only one test.
    if (!object || object->isDeleted() || !object->managedObjectContext() ||
        object->entityName() != QLatin1String("Person"))
        return nullptr;
    return static_cast<Person *>(object);
}

void SegmentedInspectorPersonRelativesContentView::setRootObject(BaseObject *object)
{
    Person *person = usablePerson(object);
    // An unusable object leaves the current root as it is.
    if (!person || !m_controller)
        return;
    // Raised before the request, so that an answer arriving inside the call already finds the wait
    // marked. handleChangedRelatives lowers it.
    setControllerIsQuerying(true);
    m_controller->selectPersonAsRootPerson(person);
}

BaseObject *SegmentedInspectorPersonRelativesContentView::rootObject() const
{
    return m_controller ? m_controller->rootPerson() : nullptr;
}

Person *SegmentedInspectorPersonRelativesContentView::rememberedRootPerson() const
{
    // A root still waiting to be passed on is newer than the one the inspector has stored, so it
    // wins.
    if (Person *waiting = usablePerson(m_rootToPropagate))
        return waiting;
    SegmentedInspectorView *inspector = segmentedInspectorView();
    if (!inspector)
        return nullptr;
    const QVariant stored = inspector->auxiliaryInformationForKey(
        RootPersonKey, const_cast<SegmentedInspectorPersonRelativesContentView *>(this));
    // Stored as a plain pointer by propagateIfPossible; a missing value reads as null and is
    // rejected by usablePerson.
    auto *object = static_cast<BaseObject *>(stored.value<void *>());
    Person *person = usablePerson(object);
    // A root of another database is ignored.
    if (person && person->managedObjectContext() != managedObjectContext())
        return nullptr;
    return person;
}

// Only the first object decides. Suppose root A is shown with relatives B and C: selecting B just
// selects its row, while selecting D makes D the new root. If the root is locked, the selection
// goes to the list alone. If the remembered root is not A, that root is loaded first and the
// objects wait for its relatives.
void SegmentedInspectorPersonRelativesContentView::selectObjects(const ObjectList &objects)
{
    if (!m_controller)
        return;
    Person *remembered = rememberedRootPerson();
    if (objects.empty())
        return;
    Person *person = usablePerson(objects.front());
    if (!person)
        return;
    SectionedListView *list = sectionedListView();
    const bool listHasObjects = list && !list->objects().empty();
    if (listHasObjects && m_controller->hasRelatives()) {
        if (m_controller->rootPersonLocked()) {
            list->setSelectedObjects({person});
        } else if (remembered && remembered != m_controller->rootPerson()) {
            m_objectsToTryToSelectAfterReload = objects;
            setControllerIsQuerying(true);
            m_controller->selectPersonAsRootPerson(remembered);
        } else {
            const ObjectList &relatives = m_controller->relatives();
            if (std::find(relatives.begin(), relatives.end(), person) != relatives.end()) {
                list->setSelectedObjects({person});
            } else {
                setControllerIsQuerying(true);
                m_controller->selectPersonAsRootPerson(person);
            }
        }
        return;
    }
    // Nothing is listed yet, so the objects wait for the next relatives. A root is requested only
    // if the controller has none, with the remembered one preferred over the person to select.
    m_objectsToTryToSelectAfterReload = objects;
    if (!m_controller->rootPerson()) {
        setControllerIsQuerying(true);
        m_controller->selectPersonAsRootPerson(remembered ? remembered : person);
    }
}

void SegmentedInspectorPersonRelativesContentView::willAppear()
{
    if (m_controller) {
        // Marked before the configuration is restored and before the base builds the list and
        // restores the selection. If restoreConfiguration answers false, the wait ends at once;
        // otherwise it lasts until the relatives are delivered.
        setControllerIsQuerying(true);
        if (!m_controller->restoreConfiguration())
            setControllerIsQuerying(false);
    }
    SegmentedInspectorSectionedBaseListContentView::willAppear();
    // The relatives computed before the list existed are shown now.
    if (m_controller && m_controller->hasRelatives() && sectionedListView() &&
        sectionedListView()->objects().empty() && !m_controller->relatives().empty())
        handleChangedRelatives(m_controller->relatives(), m_controller->rootPerson(), m_controller.get());
}

void SegmentedInspectorPersonRelativesContentView::handleChangedRelatives(const ObjectList &relatives,
                                                                          Person *personToSelect,
                                                                          PersonRelativesListController *controller)
{
    if (controller != m_controller.get())
        return;
    if (!m_objectsToTryToSelectAfterReload.empty() && !m_controller->rootPersonLocked()) {
        BaseObject *waiting = m_objectsToTryToSelectAfterReload.front();
        // The person to select is not among these relatives, so that person becomes the root and
        // this result is dropped. The wait stays marked and the objects stay stored for the next
        // answer. A locked root skips this, and an unusable person falls through to showing the
        // relatives.
        if (std::find(relatives.begin(), relatives.end(), waiting) == relatives.end()) {
            if (Person *person = usablePerson(waiting)) {
                setControllerIsQuerying(true);
                m_controller->setRootPerson(person, true);
                return;
            }
        }
    }
    SectionedListView *list = sectionedListView();
    if (list) {
        ObjectList toSelect = m_objectsToTryToSelectAfterReload;
        if (toSelect.empty() && personToSelect)
            toSelect = {personToSelect};
        if (!toSelect.empty())
            list->sectionedListController()->setObjectsToTryToSelectAfterReload(toSelect);
        // Kept until sectionedListViewChangedObjects takes them. Both this and the flag must be
        // set before setObjects, because the list may report back from inside that call.
        m_objectsToTryToSelectAfterReload = toSelect;
        setListIsQuerying(true);
        list->setObjects(relatives);
    }
    if (m_optionsView)
        m_optionsView->updateTextFieldTitle();
    // Lowered only after the list's wait has begun, so that the two waits overlap and nothing is
    // passed on between them.
    setControllerIsQuerying(false);
}

void SegmentedInspectorPersonRelativesContentView::sectionedListViewChangedObjects(SectionedListView *)
{
    // Reports that do not belong to a load started by handleChangedRelatives are ignored.
    if (!m_listIsQuerying)
        return;
    if (!m_objectsToTryToSelectAfterReload.empty()) {
        const ObjectList waiting = m_objectsToTryToSelectAfterReload;
        // Cleared before the selection is set, so that a report caused by it finds nothing left to
        // select.
        m_objectsToTryToSelectAfterReload.clear();
        if (SectionedListView *list = sectionedListView()) {
            ObjectList listed;
            const ObjectList &relatives = m_controller->relatives();
            // Selects only what is really listed: with B and D waiting and the relatives A, B and
            // C, just B is selected.
            for (BaseObject *o : waiting)
                if (std::find(relatives.begin(), relatives.end(), o) != relatives.end())
                    listed.push_back(o);
            if (!listed.empty())
                list->setSelectedObjects(listed);
        }
    }
    // Comes last so that the selection made above is already parked when the wait ends.
    setListIsQuerying(false);
}

void SegmentedInspectorPersonRelativesContentView::sectionedListViewDidSelectObjects(SectionedListView *,
                                                                                     const ObjectList &objects)
{
    // Being optional, the field tells "nothing to report" from "selection is now empty", so
    // clearing the selection is reported too. A newer selection replaces one still waiting.
    m_selectionToPropagate = objects;
    propagateIfPossible();
}

QStringList SegmentedInspectorPersonRelativesContentView::sectionedListViewRequestsSectionKeysForObject(
    SectionedListView *, BaseObject *object)
{
    return m_controller ? m_controller->sectionKeysForPerson(object) : QStringList();
}

QString SegmentedInspectorPersonRelativesContentView::sectionedListViewRequestsSectionNameForSectionKey(
    SectionedListView *, const QString &key)
{
    return PersonRelativesListController::localizedSectionNameForSectionKey(key);
}

bool SegmentedInspectorPersonRelativesContentView::sectionedListViewRequestsSectionHighlightedForSectionKey(
    SectionedListView *, const QString &key)
{
    return key == PersonRelativesListController::rootSectionKey();
}

QMenu *SegmentedInspectorPersonRelativesContentView::contextMenuForSelectedObjects(const ObjectList &objects)
{
    QMenu *menu = personContextMenu(objects);
    // Needs at least one object; front() on an empty list is undefined.
    BaseObject *first = objects.front();
    if (m_controller && first != m_controller->rootPerson()) {
        QAction *focus = new QAction(sectionedListText("_SectionedList_PersonRelativesList_SetFocusedPersonMenuItem"), menu);
        QPointer<SegmentedInspectorPersonRelativesContentView> self(this);
        connect(focus, &QAction::triggered, this, [self, first] {
            if (self)
                self->setRootObject(first);
        });
        // Puts the entry and a separator above the existing ones. For an empty menu value(0) is
        // null, and inserting before null appends.
        QAction *before = menu->actions().value(0);
        menu->insertAction(before, focus);
        menu->insertSeparator(before);
    }
    return menu;
}

Person *SegmentedInspectorPersonRelativesContentView::personToUseAsRootPersonForPersonRelativesListController(
    PersonRelativesListController *)
{
    const ObjectList selected = selectedObjects();
    return selected.empty() ? nullptr : usablePerson(selected.front());
}

void SegmentedInspectorPersonRelativesContentView::rootPersonLockedChangedForPersonRelativesListController(
    PersonRelativesListController *)
{
    // While locked, the root does not follow the selection. Unlocking catches up by making the
    // inspector's initial object the root; after locking, or without a root, just the button is
    // refreshed.
    if (m_controller && !m_controller->rootPersonLocked() && m_controller->rootPerson()) {
        SegmentedInspectorView *inspector = segmentedInspectorView();
        const ObjectList initial =
            inspector ? inspector->objectsToSelectInitiallyForSegmentedInspectorContentView(this) : ObjectList();
        if (!initial.empty())
            setRootObject(initial.front());
    }
    if (m_optionsView)
        m_optionsView->updateLockFocusedPersonButton();
}

void SegmentedInspectorPersonRelativesContentView::rootPersonDidChangeForPersonRelativesListController(
    PersonRelativesListController *, Person *)
{
    // Takes the controller's current root rather than the argument. A null root cancels a waiting
    // one but is not passed on, so the inspector keeps what it had stored.
    m_rootToPropagate = m_controller ? m_controller->rootPerson() : nullptr;
    if (m_optionsView)
        m_optionsView->updateTextFieldTitle();
    propagateIfPossible();
}

void SegmentedInspectorPersonRelativesContentView::setControllerIsQuerying(bool on)
{
    // A flag, not a counter: two requests in a row are ended by the first answer.
    if (on == m_controllerIsQuerying)
        return;
    m_controllerIsQuerying = on;
    if (!on)
        propagateIfPossible();
}

void SegmentedInspectorPersonRelativesContentView::setListIsQuerying(bool on)
{
    if (on == m_listIsQuerying)
        return;
    m_listIsQuerying = on;
    if (!on)
        propagateIfPossible();
}

// Called whenever something was parked or a wait ended, so a call that comes too early loses
// nothing: the values stay until a later one succeeds.
void SegmentedInspectorPersonRelativesContentView::propagateIfPossible()
{
    if (!mayPropagateInformation())
        return;
    SegmentedInspectorView *inspector = segmentedInspectorView();
    if (!inspector)
        return;
    if (m_selectionToPropagate) {
        const ObjectList selection = *m_selectionToPropagate;
        // Emptied before the inspector is told, as is the root below, so that a call back into
        // this page does not report the same value again.
        m_selectionToPropagate.reset();
        inspector->segmentedInspectorContentViewDidSelectObjects(this, selection);
    }
    if (m_rootToPropagate) {
        Person *root = m_rootToPropagate;
        m_rootToPropagate = nullptr;
        inspector->setAuxiliaryInformation(QVariant::fromValue<void *>(root), RootPersonKey, this);
    }
}
