/*
 * Runs the pane for editing persons, with an optional column that shows the edited person in a
 * small tree. When the editor gets a new content provider, the pane passes its root person to the
 * column; a click on a person in the column comes back through the pane and becomes a list
 * selection. A user default decides whether the column and its splitter are offered, and a change
 * of it reloads the pane. The pane's defaults observer and the column's event filter are both set
 * up early and have to be undone in teardown.
 */
#include "editor/panes/EditPersonPane.h"

#include "core/edit/EditPersonController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "freeform/FreeformControlsBaseControl.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QEvent>
#include <QMenu>

#include <algorithm>

namespace {

// Looks up a label in the "Edit" table; the relatives' menu titles do not go through here, as they
// live in the "CoreEdit" table.
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("Edit"));
}

// A null object gives an invalid QVariant. Wrapping the null pointer itself would give a variant
// that counts as valid, and receivers testing isValid() would take it for an object.
QVariant objectValue(BaseObject *object)
{
    return object ? QVariant::fromValue(object) : QVariant();
}

// One handler shared by all person panes. As a function-local static it is created at the first
// use, so it can be set at any time during start-up without depending on the order in which static
// objects are built.
EditPersonPane::AddressBookImportHandler &addressBookImportHandler()
{
    static EditPersonPane::AddressBookImportHandler handler;
    return handler;
}

} // namespace

// Replaces the handler for every pane. Menus built earlier keep the enabled state they got then,
// but their import action reads the handler again when it is chosen.
void EditPersonPane::setAddressBookImportHandler(AddressBookImportHandler handler)
{
    addressBookImportHandler() = std::move(handler);
}

// --- The person-context column -------------------------------------------------------------

SharedSubView_PersonContext::SharedSubView_PersonContext(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

SharedSubView_PersonContext::~SharedSubView_PersonContext()
{
    // The qualified call names the version that runs, since virtual calls in a destructor do not
    // reach derived classes. If teardown has already run, the flag makes this a no-op.
    SharedSubView_PersonContext::teardown();
}

// Builds a plain container with the tree inside. No layout manages the tree, so the event filter
// installed here is what keeps it as large as the container.
bool SharedSubView_PersonContext::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(200, 200);
    content->installEventFilter(this);
    setContentView(content);
    ManagedObjectContext *context = managedObjectContext();
    m_interactiveTreeView = new InteractiveTreeView(content->rect(),
                                                    context ? context->coreDataPackageController() : nullptr, 1,
                                                    QString(), this, QString(), {}, content);
    // The tree normally gets its data through the package controller. A context without one has to
    // be handed over directly, or the tree would have nothing to read from.
    if (context && !context->coreDataPackageController())
        m_interactiveTreeView->setManagedObjectContext(context);
    // The zoom is set only if the viewer really is the flat one; with another viewer the cast
    // gives null and the zoom stays as it is.
    if (auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(m_interactiveTreeView->viewer()))
        flat->setZoom(0.7f);
    m_interactiveTreeView->show();
    return true;
}

bool SharedSubView_PersonContext::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes reach the tree here. The event is then passed on to the base instead of being
    // consumed, so other handling of it still takes place.
    if (watched == contentView() && event->type() == QEvent::Resize && m_interactiveTreeView)
        m_interactiveTreeView->setGeometry(contentView()->rect());
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

// The tree's root is the only record of the shown person, so there is no second copy to keep in
// step. A root of another entity, or no tree at all, gives null.
Person *SharedSubView_PersonContext::person() const
{
    if (!m_interactiveTreeView)
        return nullptr;
    auto *object = m_interactiveTreeView->rootObject().value<BaseObject *>();
    return object && object->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(object) : nullptr;
}

void SharedSubView_PersonContext::setPerson(Person *person)
{
    // Setting the person already shown is skipped, which spares the tree a new root. Null is a
    // valid argument: it becomes an empty variant and so clears the root.
    if (m_interactiveTreeView && person != this->person())
        m_interactiveTreeView->setRootObject(objectValue(person));
}

void SharedSubView_PersonContext::interactiveTreeViewDidClickOnInfo(InteractiveTreeView *,
                                                                    InteractiveTreeViewBaseInfo *info, int,
                                                                    const QPointF &)
{
    // The kind has to be tested first, because the static_cast below is valid only for infos that
    // describe a person. Clicks on other parts of the tree are ignored.
    if (!info || info->kind() != InteractiveTreeViewBaseInfo::PersonKind)
        return;
    Person *person = static_cast<InteractiveTreeViewPersonInfo *>(info)->person();
    // The pane is reached through the protocol, so the column works in any pane that implements
    // it. In a pane that does not, the cast gives null and the click has no effect.
    if (auto *pane = dynamic_cast<SharedSubView_PersonContextProtocol *>(functionPane()); pane && person)
        pane->sharedSubViewPersonContextViewDidSelectPerson(person);
}

void SharedSubView_PersonContext::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work starts, so a second call, for example from the destructor, returns at
    // once.
    m_tornDown = true;
    // The filter goes first, so a resize during the rest of the teardown no longer reaches this
    // object.
    if (contentView())
        contentView()->removeEventFilter(this);
    if (m_interactiveTreeView) {
        // The tree is torn down while it is still whole and only then deleted. The QPointer turns
        // null by itself, after which person() and setPerson() do nothing with it.
        m_interactiveTreeView->teardown();
        delete m_interactiveTreeView;
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

// Makes the column known under its class name, which is the name the pane lists in
// subViewControllerClassNames and uses to find it again.
ALR_REGISTER_SUBVIEW_CONTROLLER(SharedSubView_PersonContext)

// --- The pane ------------------------------------------------------------------------------

EditPersonPane::EditPersonPane(const FunctionPaneDescriptionPtr &description)
    : BaseEditFunctionPaneController(description)
{
    m_editPersonPaneUserDefaultsObserversAdded = true;
    // The callback captures this, so the observer must be removed before the pane is gone;
    // teardown does that, using the same object and key.
    UserDefaults::standardUserDefaults().addObserver(
        this, ShowPersonContextDefaultsKey,
        [this](const QString &, const QVariant &) { showPersonContextDefaultChanged(); });
}

EditPersonPane::~EditPersonPane()
{
    EditPersonPane::teardown();
}

QString EditPersonPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    // Takes the root object from the description, so a title is available before a pane or an
    // editor exists.
    return EditPersonController::localizedTitleForRootObject(liveObject(description.attribute(RootObjectKey)));
}

QImage EditPersonPane::displayIconWithDescription(const FunctionPaneDescription &description)
{
    return ImageCatalog::imageNamed(
        EditPersonController::titlePlatformIconForRootObject(liveObject(description.attribute(RootObjectKey))),
        QSize(16, 16));
}

std::unique_ptr<BaseEditController> EditPersonPane::createEditController(ManagedObjectContext *context,
                                                                         CoreDataPackageController *package) const
{
    return std::make_unique<EditPersonController>(context, package);
}

// A change of the column's default alters the set of columns and splitters, which are asked for
// when the pane is built; the pane is therefore reloaded instead of being patched.
void EditPersonPane::showPersonContextDefaultChanged()
{
    if (m_didAlreadyCallRebuildPanesForChangedUserDefaults || !pathPaneContainerController())
        return;
    // Set before the reload, so a further notification that reaches this same pane during or after
    // it does not start another one.
    m_didAlreadyCallRebuildPanesForChangedUserDefaults = true;
    pathPaneContainerController()->reloadCurrentPane();
}

// Null while the column is switched off or the container view does not exist yet, so callers have
// to test the result.
SharedSubView_PersonContext *EditPersonPane::sharedSubView_PersonContext() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<SharedSubView_PersonContext *>(view->functionPaneSubViewControllerWithName(
                      ContextColumnClassName))
                : nullptr;
}

Person *EditPersonPane::selectedPerson() const
{
    BaseObject *object = selectedObject();
    // The entity is checked before the cast, so a selected object of another kind is treated like
    // no selection.
    return object && object->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(object) : nullptr;
}

// The list only reports the wish to delete. The editor's controller carries it out for the given
// object, which need not be the person being edited.
void EditPersonPane::sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object)
{
    auto *controller = qobject_cast<EditPersonController *>(editController());
    if (controller && object && object->isKindOfEntity(QStringLiteral("Person")))
        controller->deletePerson(static_cast<Person *>(object));
}

BaseObject *EditPersonPane::objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    // The start person is preferred, but one already deleted in this context is passed over in
    // favour of some other person.
    if (Person *start = context->startPerson(); start && !start->isDeleted())
        return start;
    return context->anyPersonInContext();
}

void EditPersonPane::editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                               EditControllerContentProvider *provider)
{
    // The base handles the new provider first; then the column follows. Without a provider, or
    // with a root that is not a person, the column is cleared so that it does not go on showing
    // the previous person.
    BaseEditFunctionPaneController::editControllerDidAssignNewContentProvider(controller, provider);
    if (SharedSubView_PersonContext *context = sharedSubView_PersonContext()) {
        BaseObject *root = provider ? provider->rootObject() : nullptr;
        context->setPerson(root && root->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(root)
                                                                                 : nullptr);
    }
}

void EditPersonPane::sharedSubViewPersonContextViewDidSelectPerson(Person *person)
{
    // The column's tree is not changed here. It follows when the editor gets the content of the
    // newly selected person and editControllerDidAssignNewContentProvider runs.
    selectObjectInList(person);
}

// --- Further actions -----------------------------------------------------------------------

QMenu *EditPersonPane::menuForFurtherActionsBottomBarButton()
{
    // The menu is made anew for each call without a parent and the pane keeps no pointer to it, so
    // deleting it is up to the caller.
    auto *menu = new QMenu;
    const bool writable = !isReadOnlyForEditing();
    auto *controller = qobject_cast<EditPersonController *>(editController());
    // Refers to the person in the editor, not to the list selection. Deleting, adding relatives
    // and the duplicate search all depend on it.
    const bool hasRoot = controller && controller->currentContentProvider()
                         && liveObject(objectValue(controller->currentContentProvider()->rootObject()));
    // The menu is not owned by the pane and may outlive it; each action therefore tests this
    // guarded pointer before it touches the pane.
    QPointer<EditPersonPane> self(this);
    QAction *add = menu->addAction(text("_EditPersonPane_AddNewPersonMenuItem"), [self] {
        if (self)
            self->addPerson();
    });
    add->setEnabled(writable);
    QAction *remove = menu->addAction(text("_EditPersonPane_DeletePersonMenuItem"), [self] {
        if (self)
            self->removePerson();
    });
    remove->setEnabled(writable && hasRoot);
    menu->addSeparator();
    // Each relative comes new or from the tree, as from the editor's cards.
    using Relative = PersonRelationsFormBuilder::Relative;
    const std::pair<Relative, const char *> relatives[] = {
        {PersonRelationsFormBuilder::Father, "_EditPersonController_AddNewPersonAsFatherMenuItem"},
        {PersonRelationsFormBuilder::Mother, "_EditPersonController_AddNewPersonAsMotherMenuItem"},
        {PersonRelationsFormBuilder::Partner, "_EditPersonController_AddNewPersonAsPartnerMenuItem"},
        {PersonRelationsFormBuilder::Child, "_EditPersonController_AddNewPersonAsChildMenuItem"}};
    for (const auto &[relative, key] : relatives) {
        const QString title = L10n::core(QLatin1String(key), QStringLiteral("CoreEdit"));
        // The controller is asked for choices only when a relative could be added now. In the
        // other cases choices stays null and the title appears as a disabled entry, so the menu
        // always has the same four relatives in the same order.
        QMenu *choices = controller && writable && hasRoot
                             ? FreeformControlsBaseControl::buildMenuFromFreeformControlMenuItems(
                                   controller->menuItemsForAddingRelative(relative), false,
                                   FreeformControlsBaseControl::chosenItemPerformer(), 1)
                             : nullptr;
        if (choices) {
            // addMenu does not take ownership, so the submenu is given the menu as parent and is
            // deleted with it. The window flags are passed along because setParent without them
            // would turn the popup into an ordinary child widget.
            choices->setParent(menu, choices->windowFlags());
            choices->setTitle(title);
            menu->addMenu(choices);
        } else {
            menu->addAction(title)->setEnabled(false);
        }
    }
    menu->addSeparator();
    QAction *start = menu->addAction(text("_EditPersonPane_SelectStartPersonMenuItem"), [self] {
        if (self)
            self->selectStartPerson();
    });
    ManagedObjectContext *context = managedObjectContext();
    Person *startPerson = context ? context->startPerson() : nullptr;
    // Disabled without a start person and also when that person is already selected, as the action
    // would then change nothing.
    start->setEnabled(startPerson && startPerson != selectedPerson());
    menu->addSeparator();
    QAction *import = menu->addAction(text("_EditPersonPane_ImportPersonsFromAddressBookMenuItem"), [self] {
        // Handler and container are tested again at the click, since either may have gone after
        // the menu was built.
        if (self && addressBookImportHandler() && self->pathPaneContainerController())
            addressBookImportHandler()(self->pathPaneContainerController()->document(), self->contentView());
    });
    import->setEnabled(writable && bool(addressBookImportHandler()));
    menu->addSeparator();
    QAction *duplicates = menu->addAction(text("_EditPersonPane_SearchForDuplicatePersonsMenuItem"), [self] {
        if (self)
            self->searchForDuplicatePersons();
    });
    duplicates->setEnabled(canSearchForDuplicates() && hasRoot);
    return menu;
}

void EditPersonPane::searchForDuplicatePersons()
{
    auto *controller = qobject_cast<EditPersonController *>(editController());
    BaseObject *root = controller && controller->currentContentProvider()
                           ? liveObject(objectValue(controller->currentContentProvider()->rootObject()))
                           : nullptr;
    openDuplicatesSheet(QStringLiteral("Person"), root);
}

void EditPersonPane::addPerson()
{
    if (auto *controller = qobject_cast<EditPersonController *>(editController()))
        controller->addNewPerson();
}

void EditPersonPane::removePerson()
{
    if (auto *controller = qobject_cast<EditPersonController *>(editController()))
        controller->deleteCurrentPerson();
}

void EditPersonPane::selectStartPerson()
{
    ManagedObjectContext *context = managedObjectContext();
    // Reads the start person again at the time of the click, so a change made since the menu was
    // built is respected.
    if (Person *start = context ? context->startPerson() : nullptr)
        selectObjectInList(start);
}

// --- Bottom bar ----------------------------------------------------------------------------

QString EditPersonPane::largeListWidgetButtonTitle() const
{
    return text("_EditPersonPane_LargeListButtonTitle");
}

bool EditPersonPane::largeListWidgetButtonEnabled() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context && context->anyPersonInContextPresent();
}

ObjectList EditPersonPane::objectsForPlausbilityWarnings() const
{
    Person *person = selectedPerson();
    if (!person)
        return {};
    // The person comes first, then the families as parent, then those as child. A person with two
    // families as parent and one as child gives four objects; the search below keeps a family
    // found in both groups from being listed twice.
    ObjectList objects{person};
    for (BaseObject *family : person->familiesWithPersonAsParent())
        objects.push_back(family);
    for (BaseObject *family : person->familiesWithPersonAsChild())
        if (std::find(objects.begin(), objects.end(), family) == objects.end())
            objects.push_back(family);
    return objects;
}

BaseObject *EditPersonPane::objectForMapWidget() const
{
    return selectedPerson();
}

BaseObject *EditPersonPane::objectForWorldHistoryWidget() const
{
    return selectedPerson();
}

ObjectList EditPersonPane::personsForMiniTimelineWidget() const
{
    ObjectList persons;
    // The list may have several persons selected, and all of them go on the timeline. Deleted and
    // foreign objects are dropped: of three selected persons with one deleted, two remain.
    if (SectionedListSubViewController *list = sectionedListSubViewController())
        for (BaseObject *object : list->selectedObjects())
            if (object && !object->isDeleted() && object->isKindOfEntity(QStringLiteral("Person")))
                persons.push_back(object);
    // If nothing usable was selected in the list, or there is no list, the pane's selected person
    // stands in.
    if (persons.empty())
        if (Person *person = selectedPerson())
            persons.push_back(person);
    return persons;
}

// --- Columns -------------------------------------------------------------------------------

int EditPersonPane::limitedContextSplitterOffset(int offset)
{
    // Keeps the offset between -200 and 50: 80 becomes 50, -300 becomes -200, and 20 stays.
    return qBound(MinimumContextSplitterOffset, offset, MaximumContextSplitterOffset);
}

QString EditPersonPane::contextColumnClassName() const
{
    // The empty name stands for "no column". The list of column names and the splitters both ask
    // this method, so they switch on and off together.
    return UserDefaults::standardUserDefaults().boolForKey(ShowPersonContextDefaultsKey) ? ContextColumnClassName
                                                                                        : QString();
}

QStringList EditPersonPane::subViewControllerClassNames() const
{
    QStringList names = BaseEditFunctionPaneController::subViewControllerClassNames();
    if (!contextColumnClassName().isEmpty())
        names.append(ContextColumnClassName);
    return names;
}

QList<FunctionPaneContainerViewSplitterView *> EditPersonPane::subViewControllerSplittersForBounds(const QRect &bounds)
{
    QList<FunctionPaneContainerViewSplitterView *> splitters =
        BaseEditFunctionPaneController::subViewControllerSplittersForBounds(bounds);
    // Without the context column there is nothing to divide, so only the splitters of the base are
    // returned.
    FunctionPaneContainerView *view = functionPaneContainerView();
    if (!view || contextColumnClassName().isEmpty())
        return splitters;
    auto *splitter = new FunctionPaneContainerViewSplitterView(ContextSplitterIdentifier,
                                                               FunctionPaneContainerViewSplitterView::Horizontal, this);
    splitter->setAttachedSubViewControllerForVisualization(
        view->functionPaneSubViewControllerWithName(sectionedListSubViewControllerNameForSide()),
        FunctionPaneContainerViewSplitterView::MaxYEdge);
    // An offset kept from before may lie outside the limits, so it is corrected here; one within
    // them is not written again.
    if (splitter->offset() != limitedContextSplitterOffset(splitter->offset()))
        splitter->setOffset(limitedContextSplitterOffset(splitter->offset()));
    splitters.append(splitter);
    return splitters;
}

int EditPersonPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                                       int &maximumRay, const QRect &bounds, FunctionPaneContainerView *view)
{
    if (splitter && splitter->identifier() == ContextSplitterIdentifier) {
        // The line starts at the list's splitter, so it runs only across the list's side of the
        // pane and not through the editor.
        minimumRay = currentListSplitterPosition(bounds, view);
        // Measured from the bottom. With a height of 800 and offset 0 the splitter is at 600,
        // leaving the default 200 for the tree; the limits allow 400 (offset -200) to 650 (offset
        // 50).
        return bounds.height() - ContextDefaultHeight + limitedContextSplitterOffset(splitter->offset());
    }
    return BaseEditFunctionPaneController::positionOfSplitter(splitter, minimumRay, maximumRay, bounds, view);
}

void EditPersonPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                   const QRect &bounds)
{
    if (splitter && splitter->identifier() == ContextSplitterIdentifier) {
        // The sum is limited, not the delta: at offset 40 a drag by 30 stops at 50.
        splitter->setOffset(limitedContextSplitterOffset(splitter->offset() + delta));
        // Only the context splitter moves; the base moves the list splitter by the delta.
        BaseFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
        return;
    }
    BaseEditFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// --- Bars ----------------------------------------------------------------------------------

QVariant EditPersonPane::objectForChangeLog() const
{
    return objectValue(selectedPerson());
}

QVariant EditPersonPane::personToUseForChartAndReportBottomBarButtons() const
{
    return objectValue(selectedPerson());
}

QVariant EditPersonPane::familyToUseForChartAndReportBottomBarButtons() const
{
    Person *person = selectedPerson();
    // The chart and report buttons also need a family, which is derived from the selected person;
    // without a person the variant is invalid.
    return objectValue(person ? person->representativeFamily() : nullptr);
}

void EditPersonPane::teardown()
{
    if (m_personPaneTornDown)
        return;
    m_personPaneTornDown = true;
    if (m_editPersonPaneUserDefaultsObserversAdded) {
        // Has to happen before the pane is destroyed, because the observer's callback would
        // otherwise run on a dead object.
        UserDefaults::standardUserDefaults().removeObserver(this, ShowPersonContextDefaultsKey);
        m_editPersonPaneUserDefaultsObserversAdded = false;
    }
    BaseEditFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(EditPersonPane)
