/*
 * Runs a pane with an editor column and, where a name is given for it, a list column beside it,
 * and keeps editor, list selection and pane description in step. A selection in the list reaches
 * the edit controller through assignObjectToEditController(); new content in the edit controller
 * comes back through editControllerDidAssignNewContentProvider() and moves the list. The
 * description carries the root object, the scroll position and one-time requests, so a pane can be
 * brought back to what it showed. The edit controller is made after the pane has been added, so
 * methods look it up at each call and accept null.
 */
#include "editor/panes/BaseEditFunctionPaneController.h"

#include "controls/ButtonBar.h"
#include "freeform/ButtonBarTopBottomFreeformControlsView.h"
#include "core/edit/EditControllerContentProvider.h"
#include "editor/renderer/EditControllerView.h"
#include "controls/ButtonBarButton.h"
#include "core/edit/BaseEditController.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "stats/TovaneStats.h"

#include <QEvent>

namespace {

// Live means not null, not deleted and still in a context; an object taken out of its context
// fails even without being marked deleted. The pointer itself must refer to an existing object,
// since it is asked about its state.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// Null becomes an invalid QVariant rather than a valid one that holds a null pointer.
// setDescriptionAttribute() then removes the key instead of storing an empty object.
QVariant objectValue(BaseObject *object)
{
    return object ? QVariant::fromValue(object) : QVariant();
}

} // namespace

// --- The editor column ---------------------------------------------------------------------

BaseEditFunctionPaneControllerEditControllerView::BaseEditFunctionPaneControllerEditControllerView(
    FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

BaseEditFunctionPaneControllerEditControllerView::~BaseEditFunctionPaneControllerEditControllerView()
{
    // The call names its class because virtual dispatch in a destructor no longer reaches derived
    // classes. After an earlier teardown() the flag makes this one return at once.
    BaseEditFunctionPaneControllerEditControllerView::teardown();
}

bool BaseEditFunctionPaneControllerEditControllerView::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(100, 100);
    // The column learns of its content's size through this filter and fits the editor view to it.
    // The size of 100 by 100 is just a start until the first layout.
    content->installEventFilter(this);
    setContentView(content);
    return true;
}

bool BaseEditFunctionPaneControllerEditControllerView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize) {
        if (m_editControllerView)
            m_editControllerView->setGeometry(contentView()->rect());
        if (BaseFunctionPaneController *pane = functionPane()) {
            // Nothing is changed between the two calls. The pair tells observers of this key that
            // what they read before the resize no longer holds.
            pane->announceWillChangeValueForKey(QStringLiteral("pathBackground"));
            pane->announceDidChangeValueForKey(QStringLiteral("pathBackground"));
        }
    }
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

// Takes ownership of the controller and builds a view for it, replacing an earlier pair. Null just
// removes what is there. The old view goes first, since it works on a plain pointer to the old
// controller.
void BaseEditFunctionPaneControllerEditControllerView::setEditController(std::unique_ptr<BaseEditController> controller)
{
    if (m_editControllerView) {
        m_editControllerView->teardown();
        delete m_editControllerView;
    }
    if (m_editController) {
        // The column stops listening before the controller is torn down, so nothing sent during
        // that step arrives here.
        m_editController->removeDelegate(this);
        m_editController->teardown();
        m_editController.reset();
    }
    if (!controller)
        return;
    m_editController = std::move(controller);
    m_editController->addDelegate(this);
    QWidget *content = contentView();
    m_editControllerView = new EditControllerView(content ? content->rect() : QRect(0, 0, 100, 100),
                                                  m_editController.get(), 0, content);
    m_editControllerView->setShouldDisplayProgressPlaceholderIfEmpty(true);
    if (BaseFunctionPaneController *pane = functionPane())
        m_editControllerView->setViewToSetAsFirstResponderWhenWantingToResignFirstResponder(
            pane->pathPaneContainerControllerOuterPaneView());
    // Has to follow the creation of the view: the insets are worked out from the width of the view
    // and from the controller, and both are found through this column.
    layoutMarginsChanged();
    m_editControllerView->show();
}

void BaseEditFunctionPaneControllerEditControllerView::layoutMarginsChanged()
{
    BaseFunctionPaneContainerSubViewController::layoutMarginsChanged();
    if (!m_editControllerView)
        return;
    auto *pane = qobject_cast<BaseEditFunctionPaneController *>(functionPane());
    // A pane of another type has no rule for the insets, so the editor then fills the whole column
    // with zero margins.
    m_editControllerView->setContentInsets(pane ? pane->contentInsetsToUseForEditControllerView() : QMargins());
}

void BaseEditFunctionPaneControllerEditControllerView::editControllerWantsToCommitAnyOutstandingEditsFromControls(
    BaseEditController *)
{
    if (m_editControllerView)
        m_editControllerView->commitEditingInControls();
}

void BaseEditFunctionPaneControllerEditControllerView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Removed first, so a resize of the content during the following steps no longer reaches the
    // editor view.
    if (contentView())
        contentView()->removeEventFilter(this);
    if (m_editController) {
        // The controller is torn down first but freed last. The view was built on a plain pointer
        // to it and is deleted in between, so the object must exist until then.
        m_editController->removeDelegate(this);
        m_editController->teardown();
    }
    if (m_editControllerView) {
        m_editControllerView->teardown();
        delete m_editControllerView;
    }
    m_editController.reset();
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(BaseEditFunctionPaneControllerEditControllerView)

// --- The pane ------------------------------------------------------------------------------

BaseEditFunctionPaneController::BaseEditFunctionPaneController(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    m_userDefaultsObserversAdded = true;
    // The observer captures this pane by plain pointer, so it must be removed before the pane
    // goes. teardown() does that, guided by the flag set above.
    UserDefaults::standardUserDefaults().addObserver(this, BaseEditController::SizeModeDefaultsKey,
                                                     [this](const QString &, const QVariant &) {
                                                         updateEditControllerSizeMode();
                                                     });
}

BaseEditFunctionPaneController::~BaseEditFunctionPaneController()
{
    BaseEditFunctionPaneController::teardown();
}

// Turns a stored attribute into an object that may be used: a value of another type, a null, a
// deleted object and one without a context all give null.
BaseObject *BaseEditFunctionPaneController::liveObject(const QVariant &value)
{
    auto *object = value.value<BaseObject *>();
    return isLive(object) ? object : nullptr;
}

bool BaseEditFunctionPaneController::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    const QVariant root = description.attribute(RootObjectKey);
    auto *object = root.value<BaseObject *>();
    // No root object at all is valid, since the pane can start empty. A root object that is no
    // longer live makes the description invalid.
    return !object || isLive(object);
}

bool BaseEditFunctionPaneController::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(
    FunctionPaneDescription *description)
{
    if (!description)
        return false;
    // Only the object is dropped; the other attributes stay. With the key gone,
    // isPaneValidForFunctionPaneDescription() accepts the same description, and the pane can be
    // built without an object.
    description->attributes().remove(RootObjectKey);
    return true;
}

bool BaseEditFunctionPaneController::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->setFunctionPaneController(this);
    view->resize(1000, 700);
    setContentView(view);
    return true;
}

QVariant BaseEditFunctionPaneController::descriptionAttribute(const QString &key) const
{
    return functionPaneDescription() ? functionPaneDescription()->attribute(key) : QVariant();
}

void BaseEditFunctionPaneController::setDescriptionAttribute(const QString &key, const QVariant &value)
{
    if (const FunctionPaneDescriptionPtr description = functionPaneDescription())
        description->setAttribute(key, value); // an invalid value removes the key
}

BaseEditFunctionPaneControllerEditControllerView *
BaseEditFunctionPaneController::editFunctionPaneControllerEditControllerView() const
{
    // Looked up by name at each call and not cached, so the result follows the container. It is
    // null while there is no container or no such column.
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<BaseEditFunctionPaneControllerEditControllerView *>(
                      view->functionPaneSubViewControllerWithName(EditColumnClassName))
                : nullptr;
}

BaseEditController *BaseEditFunctionPaneController::editController() const
{
    // Null until pathPaneContainerControllerDidFinishAddingPane() has given the column its
    // controller, and callers must expect that.
    BaseEditFunctionPaneControllerEditControllerView *column = editFunctionPaneControllerEditControllerView();
    return column ? column->editController() : nullptr;
}

EditControllerView *BaseEditFunctionPaneController::editControllerView() const
{
    BaseEditFunctionPaneControllerEditControllerView *column = editFunctionPaneControllerEditControllerView();
    return column ? column->editControllerView() : nullptr;
}

SectionedListSubViewController *BaseEditFunctionPaneController::sectionedListSubViewController() const
{
    // An empty name means that this pane has no list column. Other methods use the same test to
    // choose between going through the list and going straight to the editor.
    const QString name = sectionedListSubViewControllerNameForSide();
    FunctionPaneContainerView *view = functionPaneContainerView();
    if (name.isEmpty() || !view)
        return nullptr;
    return qobject_cast<SectionedListSubViewController *>(view->functionPaneSubViewControllerWithName(name));
}

// The list's first selected object comes before the editor's root object. The second is needed
// when the list has no selection, because the editor keeps its object then, and in panes without a
// list.
BaseObject *BaseEditFunctionPaneController::selectedObject() const
{
    if (SectionedListSubViewController *list = sectionedListSubViewController()) {
        const ObjectList selected = list->selectedObjects();
        if (!selected.empty() && isLive(selected.front()))
            return selected.front();
    }
    BaseEditController *controller = editController();
    EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
    return provider && isLive(provider->rootObject()) ? provider->rootObject() : nullptr;
}

// Returns what the description holds without checking it. The object may have been deleted since,
// so callers test it with isLive().
BaseObject *BaseEditFunctionPaneController::objectToInitiallyUseForEditController() const
{
    return descriptionAttribute(RootObjectKey).value<BaseObject *>();
}

void BaseEditFunctionPaneController::modifyAuxiliaryInformationWhenAssigningNewContentProvider(
    QVariantMap &information, BaseObject *)
{
    // Adds the replace animation to the caller's map. An entry under this key is overwritten, the
    // others stay as they were.
    information.insert(EditController_ReplaceAnimationEnumNumber, 1);
}

QMargins BaseEditFunctionPaneController::contentInsetsToUseForEditControllerView() const
{
    int top = topLayoutMargin();
    // The navigation bar carries the path's title across its middle, so the header never reaches
    // up under it (nor under a form shown below it, the relations bar): the content starts below
    // both, with the header's own overlap band as its top padding.
    BaseEditController *controller = editController();
    if (controller && editControllerView()) {
        const int width = editControllerView()->width();
        // Negative overlaps count as 0. With a top margin of 40 and overlaps of 30 and -5, the
        // content starts at 40 + 30 + 0 = 70.
        top += std::max(0, controller->topBarOverlapForWidthWithoutMovingPageBackground(width))
               + std::max(0, controller->topBarOverlapForWidthMovingPageBackground(width));
    }
    return QMargins(0, top, 0, bottomLayoutMargin());
}

bool BaseEditFunctionPaneController::showFamilySearchInformation() const
{
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    // Without a context or package the answer is false; otherwise it depends on the access token
    // being valid at the time of the call, so it can change while the pane is open.
    return package && package->familySearchDocumentManager()->hasValidAccessToken();
}

bool BaseEditFunctionPaneController::isReadOnlyForEditing() const
{
    // Either reason is enough: the pane's own mode, or a context that cannot be written. Without a
    // context only the mode counts.
    ManagedObjectContext *context = managedObjectContext();
    return isInReadOnlyMode() || (context && context->isReadOnly());
}

QUndoStack *BaseEditFunctionPaneController::undoManagerToUseWhenPaneIsVisible() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context ? context->undoStack() : nullptr;
}

// --- Build sequence ------------------------------------------------------------------------

void BaseEditFunctionPaneController::updateEditControllerSizeMode()
{
    // Runs when the edit controller has just been made and again when the preference changes. A
    // preference that is not set gives size mode 0, as toInt() of an invalid value is 0.
    if (BaseEditController *controller = editController())
        controller->setControlSizeMode(
            UserDefaults::standardUserDefaults().objectForKey(BaseEditController::SizeModeDefaultsKey).toInt());
}

void BaseEditFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane()
{
    // Completes the pane in a fixed order: the edit controller first, then the base class, which
    // lets the list make its first selection, and last the object of a pane without a list. With
    // the first two swapped, that selection would find no edit controller and be dropped.
    BaseEditFunctionPaneControllerEditControllerView *column = editFunctionPaneControllerEditControllerView();
    ManagedObjectContext *context = managedObjectContext();
    // A column that already has its controller keeps it, so a repeated call does not replace the
    // editor or add the pane as a delegate again.
    if (column && context && !column->editController()) {
        column->setEditController(createEditController(context, context->coreDataPackageController()));
        updateEditControllerSizeMode();
        if (BaseEditController *controller = editController())
            controller->addDelegate(this);
        if (EditControllerView *view = editControllerView())
            view->setDelegate(this);
    }
    // The list column connects its inspector here; its first selection reaches the editor.
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();

    QVariantMap auxiliary;
    // A remembered scroll position wins over the request to show a certain section, since both
    // would decide where the content stands.
    const QVariant scroll = descriptionAttribute(YScrollPositionKey);
    if (scroll.isValid()) {
        if (EditControllerView *view = editControllerView())
            view->setInitialYScrollPositionForNextContentProviderView(scroll.toLongLong());
    } else if (descriptionAttribute(ContentControllerClassNameToMakeVisibleKey).isValid()) {
        auxiliary.insert(EditController_ContentControllerClassNameToScrollToVisible,
                         descriptionAttribute(ContentControllerClassNameToMakeVisibleKey));
    }
    BaseEditController *controller = editController();
    // With a list column the object arrives through segmentedInspectorViewDidSelectObjects(), so
    // only a pane without one assigns it here.
    if (controller && sectionedListSubViewControllerNameForSide().isEmpty()) {
        if (BaseObject *object = objectToInitiallyUseForEditController(); isLive(object)) {
            modifyAuxiliaryInformationWhenAssigningNewContentProvider(auxiliary, object);
            QPointer<BaseEditFunctionPaneController> self(this);
            // The callback removes the request for editing mode from the description, so it holds
            // for one assignment only. It may run later than this call, hence the guarded pointer.
            controller->setNewContentProviderWithRootObject(
                object, auxiliary, descriptionAttribute(ForceEnterEditingModeKey).toBool(), [self] {
                    if (self)
                        self->setDescriptionAttribute(ForceEnterEditingModeKey, QVariant());
                });
        }
    }
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
    updateEditModeButton();
}

// --- Selection -----------------------------------------------------------------------------

std::optional<ObjectList>
BaseEditFunctionPaneController::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *)
{
    // Tries the description's object first, then the pane's own fallback. If neither is live the
    // result is an empty list, which is still a set optional: select nothing, as opposed to giving
    // no answer.
    BaseObject *object = objectToInitiallyUseForEditController();
    if (!isLive(object))
        object = objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription();
    if (!isLive(object))
        return ObjectList{};
    return ObjectList{object};
}

QVariant BaseEditFunctionPaneController::auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *)
{
    // The inspector's values live in the pane's description under the inspector's own keys, so
    // they stay with the description and not with the view.
    return descriptionAttribute(key);
}

void BaseEditFunctionPaneController::setAuxiliaryInformation(const QVariant &value, const QString &key,
                                                             SegmentedInspectorView *)
{
    setDescriptionAttribute(key, value);
}

void BaseEditFunctionPaneController::segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *,
                                                                                 const ObjectList &objects)
{
    // The edit controller asks before it deletes anything.
    if (!objects.empty() && isLive(objects.front()))
        sectionedListSubViewControllerWantsToDeleteObject(objects.front());
}

void BaseEditFunctionPaneController::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *,
                                                                            const ObjectList &objects)
{
    // Brings the first selected object into the editor. The choice below is between three cases:
    // an object to show, an empty selection that leaves the editor alone, and one that has to
    // empty it.
    BaseEditController *controller = editController();
    if (!controller)
        return;
    BaseObject *object = objects.empty() ? nullptr : objects.front();
    // A selected object that is no longer live counts as an empty selection.
    if (object && !isLive(object))
        object = nullptr;
    if (object) {
        // Going from A to B records A in the history. This has to happen before
        // assignObjectToEditController() writes B into the description. No entry is made for the
        // first object, for selecting A again, or while updateWithFunctionPaneDescription() runs,
        // because a step through the history would otherwise record itself.
        if (!m_isCurrentlyUpdatingFunctionPaneDescription) {
            auto *root = descriptionAttribute(RootObjectKey).value<BaseObject *>();
            if (root && root != object && pathPaneContainerController())
                if (auto path = pathPaneContainerController()->functionPaneDescriptionContainer())
                    path->takeHistorySnapshotOfCurrentFunctionPaneDescriptions();
        }
    } else {
        ManagedObjectContext *context = controller->managedObjectContext();
        EditControllerContentProvider *provider = controller->currentContentProvider();
        BaseObject *current = provider ? provider->rootObject() : nullptr;
        // Without an entity name there is nothing to count and this stays false.
        const bool noObjectsOfClass = context && !rootEntityName().isEmpty()
                                      && context->countOfManagedObjectsForClassName(rootEntityName()) <= 0;
        // With five objects in the database and a live one in the editor, clearing the selection
        // ends here. With none left, or when the object shown has been deleted, null goes on to
        // the editor so that it lets go of its old content.
        if (!noObjectsOfClass) {
            if (!current || isLive(current))
                return; // a merely empty selection keeps what is shown
        }
    }
    assignObjectToEditController(object);
}

// Hands the object, or null, to the edit controller and records it as the description's root
// object. Requests waiting in the description, a section to show and editing mode, are passed
// along.
void BaseEditFunctionPaneController::assignObjectToEditController(BaseObject *object)
{
    BaseEditController *controller = editController();
    if (!controller)
        return;
    QVariantMap auxiliary;
    const QVariant name = descriptionAttribute(ContentControllerClassNameToMakeVisibleKey);
    if (name.isValid())
        auxiliary.insert(EditController_ContentControllerClassNameToScrollToVisible, name);
    modifyAuxiliaryInformationWhenAssigningNewContentProvider(auxiliary, object);
    QPointer<BaseEditFunctionPaneController> self(this);
    const bool assigned = controller->setNewContentProviderWithRootObject(
        object, auxiliary, descriptionAttribute(ForceEnterEditingModeKey).toBool(), [self] {
            // Editing mode was asked for once. Left in the description, it would also start with
            // the next object selected.
            if (self)
                self->setDescriptionAttribute(ForceEnterEditingModeKey, QVariant());
        });
    // When the edit controller reports no assignment, the window's floating widgets stay open;
    // they are closed only when the content has really been replaced.
    if (assigned)
        if (QWidget *view = contentView())
            BaseFloatingWidget::closeCurrentWidgetsInWindow(view->window());
    // The comparison keeps the path's titles from being updated when the same object is assigned
    // again. Null removes the key, so the description then has no root object.
    if (descriptionAttribute(RootObjectKey).value<BaseObject *>() != object) {
        setDescriptionAttribute(RootObjectKey, objectValue(object));
        if (pathPaneContainerController())
            pathPaneContainerController()->manualUpdateForDisplayNameChange();
    }
}

void BaseEditFunctionPaneController::selectObjectInList(BaseObject *object)
{
    if (!isLive(object))
        return;
    if (SectionedListSubViewController *list = sectionedListSubViewController()) {
        // Normally the list reports this selection and the report brings the object into the
        // editor; the check below covers the case without a report.
        list->setSelectedObjects({object});
        // A list that already shows the object reports nothing; the editor follows anyway.
        BaseEditController *controller = editController();
        EditControllerContentProvider *provider = controller ? controller->currentContentProvider() : nullptr;
        // The inspector argument may be null here because the method does not use it.
        if (!provider || provider->rootObject() != object)
            segmentedInspectorViewDidSelectObjects(nullptr, {object});
    } else if (BaseEditController *controller = editController()) {
        // Without a list no selection report follows, so the root object is written to the
        // description here.
        controller->setNewContentProviderWithRootObject(object, {}, false);
        setDescriptionAttribute(RootObjectKey, objectValue(object));
    }
}

void BaseEditFunctionPaneController::editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                                             EditControllerContentProvider *provider)
{
    // The request to show a section is used up once content has been assigned. Kept, it would make
    // the next object jump to that section too.
    Q_UNUSED(controller)
    setDescriptionAttribute(ContentControllerClassNameToMakeVisibleKey, QVariant());
    BaseObject *root = provider ? provider->rootObject() : nullptr;
    if (SectionedListSubViewController *list = sectionedListSubViewController()) {
        const ObjectList selected = list->selectedObjects();
        // Ends the circle of list, editor and list: selecting B in the list assigns B, this finds
        // B selected and changes nothing. When the editor changed by itself, the list is moved.
        // Several selected objects do not count as the same, even with the root among them, and
        // are reduced to the root.
        const bool same = root ? (selected.size() == 1 && selected.front() == root) : selected.empty();
        if (!same)
            list->setSelectedObjects(root ? ObjectList{root} : ObjectList{});
    }
    // The strips above and below the editor come from the content provider, which is a new one
    // now. The paired calls change nothing themselves; they make observers ask for the strips
    // again.
    announceWillChangeValueForKey(TopBorderViewKey);
    announceDidChangeValueForKey(TopBorderViewKey);
    announceWillChangeValueForKey(BottomBorderViewKey);
    announceDidChangeValueForKey(BottomBorderViewKey);
    updateEditModeButton();
    updateBottomBarButtonStates();
    if (pathPaneContainerController())
        pathPaneContainerController()->manualUpdateForDisplayNameChange();
}

void BaseEditFunctionPaneController::editControllerDidUpdateContentProvider(BaseEditController *,
                                                                          EditControllerContentProvider *)
{
    updateBottomBarButtonStates();
    // Titles follow names and dates changed in the editor.
    if (pathPaneContainerController())
        pathPaneContainerController()->manualUpdateForDisplayNameChange();
    stringToSpeakChanged();
}

void BaseEditFunctionPaneController::editControllerDidChangeEditingMode(BaseEditController *, bool)
{
    // The mode can also change without a click on the button, so the label is updated from this
    // notification and not in toggleEditMode().
    updateEditModeButton();
}

void BaseEditFunctionPaneController::editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *)
{
    // Values still being typed exist only in the controls until they are committed, so the
    // controller asks for this before it relies on the data.
    if (EditControllerView *view = editControllerView())
        view->commitEditingInControls();
}

bool BaseEditFunctionPaneController::editControllerRequestsEditForObject(BaseEditController *, BaseObject *object,
                                                                        bool forceEnterEditingMode,
                                                                        const QString &contentControllerClassName,
                                                                        const QVariantMap &)
{
    // Objects of another database or deleted ones are not shown here.
    ManagedObjectContext *context = managedObjectContext();
    // False tells the controller that the request was not carried out here; nothing has been
    // changed by then.
    if (!isLive(object) || !context || object->managedObjectContext() != context)
        return false;
    FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object);
    if (!description || !pathPaneContainerController())
        return false;
    // Both attributes are set before the description is presented, because the pane that shows it
    // reads them while it is being completed.
    if (forceEnterEditingMode)
        description->setAttribute(ForceEnterEditingModeKey, true);
    if (!contentControllerClassName.isEmpty())
        description->setAttribute(ContentControllerClassNameToMakeVisibleKey, contentControllerClassName);
    pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
    return true;
}

void BaseEditFunctionPaneController::editControllerViewDidChangeScrollPosition(EditControllerView *view)
{
    if (!view)
        return;
    // Written at each scroll change, so the description holds the latest position when it is used
    // to restore the pane.
    setDescriptionAttribute(YScrollPositionKey, QVariant::fromValue(view->currentYScrollPosition()));
    announceWillChangeValueForKey(TopBarBackgroundIsVisibleKey);
    announceDidChangeValueForKey(TopBarBackgroundIsVisibleKey);
}

bool BaseEditFunctionPaneController::canUpdateWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description) const
{
    // The pane can be reused only for a description of its own class with a live root object. A
    // description without an object is refused as well, although the pane could be built from it.
    return description && description->functionPaneName() == className()
           && liveObject(description->attribute(RootObjectKey));
}

void BaseEditFunctionPaneController::updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description)
{
    // Holds during the whole update, so that the selection made below counts as a restored state
    // and adds nothing to the history.
    m_isCurrentlyUpdatingFunctionPaneDescription = true;
    BaseFunctionPaneController::updateWithFunctionPaneDescription(description);
    // Set before the object is assigned, since the position is meant for the next content view and
    // that assignment creates it.
    const QVariant scroll = descriptionAttribute(YScrollPositionKey);
    if (scroll.isValid())
        if (EditControllerView *view = editControllerView())
            view->setInitialYScrollPositionForNextContentProviderView(scroll.toLongLong());
    BaseObject *root = liveObject(descriptionAttribute(RootObjectKey));
    if (root) {
        // With a list the object goes through its selection, so that list and editor agree.
        // Without one it goes straight to the editor; the description already names it.
        if (sectionedListSubViewController()) {
            selectObjectInList(root);
        } else if (BaseEditController *controller = editController()) {
            controller->setNewContentProviderWithRootObject(root, {}, false);
        }
    }
    m_isCurrentlyUpdatingFunctionPaneDescription = false;
}

// --- Edit/Done -----------------------------------------------------------------------------

ButtonBarButton *BaseEditFunctionPaneController::editButtonBarButton()
{
    // Made at the first request, so a pane that is read-only from the start does not create a
    // button.
    if (!m_editButton) {
        QPointer<BaseEditFunctionPaneController> self(this);
        m_editButton = new ButtonBarButton(QImage(), QString(), QString(), [self](QWidget *sender) {
            if (self)
                self->toggleEditMode(sender);
        });
        QFont font = m_editButton->font();
        font.setPointSizeF(14);
        font.setWeight(QFont::DemiBold);
        m_editButton->setLabelFont(font);
        m_editButton->setLabelColor(Qt::black);
        m_editButton->setBackgroundColor(QColor::fromRgbF(1.0, 0.8, 0.3, 1.0));
        m_editButton->setHighlightsOnHover(true);
        m_editButton->setButtonFrameInsets({3, 40, 4, 40});
        m_editButton->setObjectName(QStringLiteral("EditDoneButton"));
        // The label is left empty above and filled in here. This works only after m_editButton has
        // been set, as updateEditModeButton() returns early without it.
        updateEditModeButton();
    }
    return m_editButton;
}

void BaseEditFunctionPaneController::updateEditModeButton()
{
    if (!m_editButton)
        return;
    BaseEditController *controller = editController();
    // Kept from before the change, to tell a first label from a replaced one further down.
    const int oldLength = int(m_editButton->label().size());
    const QString label = controller && controller->isInEditingMode()
                              ? L10n::core(QStringLiteral("_Common_Done"), QStringLiteral("CoreCommon"))
                              : L10n::core(QStringLiteral("_Common_Edit"), QStringLiteral("CoreCommon"));
    const bool changed = label != m_editButton->label();
    if (changed)
        m_editButton->setLabel(label);
    // Nothing to edit (the placeholder shows): no Edit button.
    m_editButton->setVisible(controller && controller->currentContentProvider()
                             && controller->currentContentProvider()->rootObject());
    // A different label can change the button's width, so the bar aligns its views again. A button
    // that had no label yet is still being made and is skipped.
    if (changed && oldLength > 0 && pathPaneContainerController())
        if (ButtonBar *bar = pathPaneContainerController()->navigationBar())
            bar->alignViews();
}

void BaseEditFunctionPaneController::toggleEditMode(QObject *)
{
    BaseEditController *controller = editController();
    if (!controller)
        return;
    // In read-only mode the button can only leave editing. An editor that was in editing mode when
    // the pane became read-only can thus be closed but not opened again.
    if (isReadOnlyForEditing())
        controller->setIsInEditingMode(false);
    else
        controller->setIsInEditingMode(!controller->isInEditingMode());
}

QList<QWidget *> BaseEditFunctionPaneController::additionalViewsForNavigationButtonBarRightToStandardButtons()
{
    QList<QWidget *> views = BaseFunctionPaneController::additionalViewsForNavigationButtonBarRightToStandardButtons();
    if (!isReadOnlyForEditing())
        views.append(editButtonBarButton());
    return views;
}

bool BaseEditFunctionPaneController::topBarBackgroundIsVisible() const
{
    EditControllerView *view = editControllerView();
    BaseEditController *controller = editController();
    // Without a content view there is nothing that could lie under the bar, so its background
    // stays hidden.
    if (!view || !controller || !view->currentContentProviderView())
        return false;
    const int width = view->width();
    // With a top inset of 70 and overlaps of 30 and 0, the background shows for scroll positions
    // above -40. The inset already contains the overlaps, so they cancel out and the top margin
    // decides.
    return view->contentInsets().top() + view->currentYScrollPosition()
           > controller->topBarOverlapForWidthWithoutMovingPageBackground(width)
                 + controller->topBarOverlapForWidthMovingPageBackground(width);
}

void BaseEditFunctionPaneController::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
}

// --- Columns -------------------------------------------------------------------------------

int BaseEditFunctionPaneController::limitedListSplitterOffset(int offset)
{
    // Offsets pass through here when they are loaded, dragged and turned into a position, so the
    // list column keeps a usable width whatever was stored.
    return qBound(MinimumListSplitterOffset, offset, MaximumListSplitterOffset);
}

QStringList BaseEditFunctionPaneController::subViewControllerClassNames() const
{
    // The editor column is always there; the list column joins it only when the pane names one.
    QStringList names{EditColumnClassName};
    const QString list = sectionedListSubViewControllerNameForSide();
    if (!list.isEmpty())
        names.append(list);
    return names;
}

QList<FunctionPaneContainerViewSplitterView *>
BaseEditFunctionPaneController::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    const QString list = sectionedListSubViewControllerNameForSide();
    // A hidden list needs no splitter. rectOfSubViewController() gives the editor the full bounds
    // in that case.
    if (!view || list.isEmpty() || view->isSubViewControllerHidden(list))
        return {};
    auto *splitter = new FunctionPaneContainerViewSplitterView(ListSplitterIdentifier,
                                                               FunctionPaneContainerViewSplitterView::Vertical, this);
    splitter->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(EditColumnClassName),
                                                          FunctionPaneContainerViewSplitterView::MaxXEdge);
    splitter->setSetsRightMarginForBars(true);
    // An offset stored by an older version or edited by hand is brought into range.
    if (splitter->offset() != limitedListSplitterOffset(splitter->offset()))
        splitter->setOffset(limitedListSplitterOffset(splitter->offset()));
    return {splitter};
}

int BaseEditFunctionPaneController::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                                                      int &maximumRay, const QRect &bounds, FunctionPaneContainerView *)
{
    Q_UNUSED(minimumRay)
    Q_UNUSED(maximumRay)
    if (!splitter || splitter->identifier() != ListSplitterIdentifier)
        return -1;
    // The offset counts from the list's default width at the right edge, not from the left.
    // Widening the pane by 100 moves the splitter by 100 and the list keeps its width. An offset
    // of -20 makes the list 20 wider.
    return bounds.width() - ListDefaultWidth + limitedListSplitterOffset(splitter->offset());
}

void BaseEditFunctionPaneController::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter,
                                                                   int delta, const QRect &bounds)
{
    // Clamped after adding, so a drag far beyond the limit stops at it. The base class is called
    // afterwards and finds the new offset in place.
    if (splitter && splitter->identifier() == ListSplitterIdentifier)
        splitter->setOffset(limitedListSplitterOffset(splitter->offset() + delta));
    BaseFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

int BaseEditFunctionPaneController::currentListSplitterPosition(const QRect &bounds, FunctionPaneContainerView *view) const
{
    // Must give the same position as positionOfSplitter(), or the columns would not meet the
    // splitter. Before the splitter exists the offset is read from the user defaults; a missing
    // entry gives 0, the default width.
    int offset = 0;
    if (FunctionPaneContainerViewSplitterView *splitter =
            view ? view->splitterForIdentifier(ListSplitterIdentifier) : nullptr) {
        offset = splitter->offset();
    } else {
        const QVariantMap stored = UserDefaults::standardUserDefaults().dictionaryForKey(
            QStringLiteral("SplitterUserInfo_%1_%2").arg(className(), ListSplitterIdentifier));
        offset = stored.value(QStringLiteral("offset")).toInt();
    }
    return bounds.width() - ListDefaultWidth + limitedListSplitterOffset(offset);
}

QRect BaseEditFunctionPaneController::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                                              const QRect &bounds, FunctionPaneContainerView *view)
{
    const QString name = column ? column->className() : QString();
    const QString list = sectionedListSubViewControllerNameForSide();
    const bool hidden = list.isEmpty() || (view && view->isSubViewControllerHidden(list));
    const bool hasListSplitter = view && view->splitterForIdentifier(ListSplitterIdentifier);
    const int position = currentListSplitterPosition(bounds, view);
    const QString context = contextColumnClassName();
    // Stays -1 without a context splitter, which gives the list the full height. Otherwise it
    // divides the right side into the list above and the context column below.
    int contextPosition = -1;
    if (!context.isEmpty() && view)
        if (FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(contextSplitterIdentifier()))
            contextPosition = int(splitter->position());
    const int currentWidth = column && column->view() ? column->view()->width() : 0;
    if (name == EditColumnClassName) {
        if (hidden || !hasListSplitter)
            return bounds;
        // One pixel is left for the splitter. In bounds of 1000 by 700 with the splitter at 700,
        // the editor covers x 0 to 699 and the list starts at 701 with a width of 299.
        return QRect(bounds.x(), bounds.y(), position, bounds.height());
    }
    if (!list.isEmpty() && name == list) {
        // With the context splitter at 400 and bounds starting at 0, the list is 399 high, rows 0
        // to 398. Row 399 is left free and the context column begins at 400.
        const int height = contextPosition >= 0 ? contextPosition - 1 - bounds.y() : bounds.height();
        // A hidden column is put just outside the right edge with the width it has, so its content
        // is not squeezed to nothing.
        if (hidden)
            return QRect(bounds.x() + bounds.width(), bounds.y(), currentWidth, height);
        return QRect(position + 1, bounds.y(), bounds.width() - position - 1, height);
    }
    if (!context.isEmpty() && name == context && contextPosition >= 0) {
        if (hidden)
            return QRect(bounds.x() + bounds.width(), contextPosition, currentWidth, bounds.bottom() + 1 - contextPosition);
        // QRect::bottom() is the last row inside, one less than top plus height, hence the added
        // 1: for rows 0 to 699 and a start at 400 the height is 300.
        return QRect(position + 1, contextPosition, bounds.width() - position - 1,
                     bounds.bottom() + 1 - contextPosition);
    }
    return {};
}

void BaseEditFunctionPaneController::teardown()
{
    if (m_baseTornDown)
        return;
    m_baseTornDown = true;
    if (m_userDefaultsObserversAdded) {
        UserDefaults::standardUserDefaults().removeObserver(this);
        m_userDefaultsObserversAdded = false;
    }
    // Controller and view are found through the container view, so they are released from this
    // pane before the base class is torn down.
    if (BaseEditController *controller = editController())
        controller->removeDelegate(this);
    if (EditControllerView *view = editControllerView())
        view->setDelegate(nullptr);
    teardownBottomBar();
    // The navigation bar owns the button once it holds it.
    if (m_editButton && !m_editButton->parent())
        delete m_editButton;
    BaseFunctionPaneController::teardown();
}

namespace {

// Gives the strip for a form, or null when there is none. A current strip that already shows this
// very form is returned unchanged, so asking again does not rebuild its controls; a strip of
// another type or form is replaced by a new one.
ButtonBarBaseTopBottomView *freeformStrip(const FreeformControlsDescriptionPtr &form,
                                          ButtonBarBaseTopBottomView *current, QObject *pane)
{
    if (!form)
        return nullptr;
    auto *strip = qobject_cast<ButtonBarTopBottomFreeformControlsView *>(current);
    if (strip && strip->freeformControlsDescription() == form.get())
        return strip;
    return new ButtonBarTopBottomFreeformControlsView(form, pane);
}

} // namespace

ButtonBarBaseTopBottomView *BaseEditFunctionPaneController::topBorderViewBelowNavigationBarWithCurrentView(
    ButtonBarBaseTopBottomView *current)
{
    // Asked again after editControllerDidAssignNewContentProvider() has announced the key. Without
    // an editor or a provider the form is null and the strip goes away.
    EditControllerContentProvider *provider =
        editController() ? editController()->currentContentProvider() : nullptr;
    return freeformStrip(provider ? provider->topFreeformControlsDescription() : nullptr, current, this);
}

ButtonBarBaseTopBottomView *BaseEditFunctionPaneController::bottomBorderViewAboveButtonBarWithCurrentView(
    ButtonBarBaseTopBottomView *current)
{
    EditControllerContentProvider *provider =
        editController() ? editController()->currentContentProvider() : nullptr;
    return freeformStrip(provider ? provider->bottomFreeformControlsDescription() : nullptr, current, this);
}

namespace {
const QString DuplicatesSheetClassName = QStringLiteral("MergeDuplicateEntriesSheet");
}

bool BaseEditFunctionPaneController::canSearchForDuplicates() const
{
    // The sheet is known only by its registered name. If nothing is registered under it, the
    // search counts as not available, just as in a read-only pane.
    return !isReadOnlyForEditing() && SheetRegistryHelper::isRegistered(DuplicatesSheetClassName);
}

void BaseEditFunctionPaneController::openDuplicatesSheet(const QString &entityName, BaseObject *object)
{
    // Tests the same condition again, so a call without an object or in a read-only pane does
    // nothing even if the caller has not asked canSearchForDuplicates().
    if (!object || !contentView() || !canSearchForDuplicates())
        return;
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    request.entityName = entityName;
    request.objects = {object};
    SheetRegistryHelper::openSheet(DuplicatesSheetClassName, request, contentView()->window());
}
