/*
 * Runs a pane that shows an interactive tree beside a person list and keeps both on the same root.
 * Clicks, keys, the list and restored descriptions change the root through
 * updateForChangedRootObjectOfInteractiveTree(), which takes the history snapshot, updates tree
 * and list, and writes root and builder to the pane description. A root travels as a QVariant that
 * holds either an object or an identifier string. Camera positions are kept in the description and
 * zoom factors in the preferences, and neither is saved until restoreCameraAndZoom() has run. The
 * remaining code answers requests of the tree view, such as menus, pickers, questions, deletion
 * and FamilySearch sheets.
 */
#include "InteractiveTreePane.h"

#include "controls/ButtonBarButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "controls/PlaceholderView.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "familysearch/FamilySearchPersonCompareSheet.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "treeviews/InteractiveTreePanePrintView.h"
#include "treeviews/InteractiveTreePane_InteractiveTreeView.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView_EditControllerContentView.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QTimer>

namespace {
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("InteractiveTreePaneStrings"));
}

// Accepts null. An object without a context counts as dead, even if it is not marked as deleted.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// Gives null for a deleted object and for a value that holds no object. Callers that also accept
// identifier strings therefore test the type of the value themselves.
BaseObject *liveObject(const QVariant &value)
{
    BaseObject *object = interactiveTreeObjectFromSelectionValue(value);
    return isLive(object) ? object : nullptr;
}

// Accepts null, so callers can test and then cast without a separate null check.
bool isKind(const BaseObject *object, const char *entity)
{
    return object && object->isKindOfEntity(QString::fromLatin1(entity));
}

// Two root values name the same root: the very same object, or equal identifier strings.
bool sameRootValue(const QVariant &a, const QVariant &b)
{
    // As soon as one side holds an object, the pointers decide. An object and an identifier string
    // therefore differ, even if both stand for the same person.
    BaseObject *oa = interactiveTreeObjectFromSelectionValue(a);
    BaseObject *ob = interactiveTreeObjectFromSelectionValue(b);
    if (oa || ob)
        return oa == ob;
    if (a.isValid() != b.isValid())
        return false;
    // Both values are valid or both invalid at this point. Two invalid values are equal, so no
    // root matches no root.
    return !a.isValid() || a.toString() == b.toString();
}
} // namespace

InteractiveTreePane::InteractiveTreePane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

InteractiveTreePane::~InteractiveTreePane()
{
    teardown();
}

// The name comes from the description alone, so it needs no built tree. A deleted person, a family
// or an identifier string as root leaves just the pane name, and the suffix for associated persons
// is added independently of the root.
QString InteractiveTreePane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    QString name = text("_InteractiveTreePaneName");
    BaseObject *root = liveObject(description.attribute(RootObjectKey));
    if (isKind(root, "Person")) {
        const QString fullName = static_cast<Person *>(root)->fullName();
        if (!fullName.isEmpty())
            name += QLatin1Char(' ') + fullName;
    }
    if (description.attribute(BuilderClassNameKey).toString()
        == InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName)
        name += QStringLiteral(" – %1").arg(text("_InteractiveTreePane_AssociatedPersonsTitleAddition"));
    return name;
}

QImage InteractiveTreePane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("InteractiveTreeMaskIcon"), QSize(16, 16));
}

bool InteractiveTreePane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->setFunctionPaneController(this);
    view->resize(1000, 700);
    setContentView(view);
    // The content of the viewer-type popover (its buttons are made when it first opens).
    m_viewerClassOptionsView = new QWidget(view);
    // As a child of the pane's view it would otherwise appear together with that view.
    m_viewerClassOptionsView->hide();
    m_viewerClassOptionsViewButtonsContainer = new QWidget(m_viewerClassOptionsView);
    return true;
}

// Finds the column by its name in the container view. The result is null while there is no content
// view or the column has not been made, so callers have to check it.
InteractiveTreePane_InteractiveTreeView *InteractiveTreePane::interactiveTreeViewSubViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<InteractiveTreePane_InteractiveTreeView *>(view->functionPaneSubViewControllerWithName(
                      QStringLiteral("InteractiveTreePane_InteractiveTreeView")))
                : nullptr;
}

InteractiveTreeView *InteractiveTreePane::interactiveTreeView() const
{
    InteractiveTreePane_InteractiveTreeView *column = interactiveTreeViewSubViewController();
    return column ? column->interactiveTreeView() : nullptr;
}

InteractiveTreePane_SectionedPersonListView *InteractiveTreePane::sectionedPersonListView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<InteractiveTreePane_SectionedPersonListView *>(view->functionPaneSubViewControllerWithName(
                      QStringLiteral("InteractiveTreePane_SectionedPersonListView")))
                : nullptr;
}

// The same names are used as literals in the two lookups above and in rectOfSubViewController(); a
// changed name has to be changed in all of them.
QStringList InteractiveTreePane::subViewControllerClassNames() const
{
    return {QStringLiteral("InteractiveTreePane_InteractiveTreeView"),
            QStringLiteral("InteractiveTreePane_SectionedPersonListView")};
}

QVariant InteractiveTreePane::descriptionAttribute(const QString &key) const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    return description ? description->attribute(key) : QVariant();
}

// An invalid value removes the key instead of storing an empty entry. Without a description the
// call does nothing.
void InteractiveTreePane::setDescriptionAttribute(const QString &key, const QVariant &value)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (!description)
        return;
    if (value.isValid())
        description->setAttribute(key, value);
    else
        description->attributes().remove(key);
}

// The order of the steps matters. The snapshot has to be taken while the description still holds
// the old root, the tree gets its new root before the list is told, and the display name is
// refreshed after the description has changed, because it is derived from it.
void InteractiveTreePane::updateForChangedRootObjectOfInteractiveTree(const QVariant &rootObject,
                                                                      const QString &builderClassName)
{
    InteractiveTreeView *view = interactiveTreeView();
    if (!view)
        return;
    // Validated before the comparison, so that the early return, the history test and the stored
    // attribute all work with the same form of the name.
    const QString builder = InteractiveTreeViewBaseBuilder::validatedBuilderClassName(builderClassName);
    const bool hadRoot = view->rootObject().isValid();
    // This also ends the loop between tree and list. When the list reports the selection made
    // further down, segmentedInspectorViewDidSelectObjects() calls this method again with the root
    // the tree already has.
    if (hadRoot && sameRootValue(rootObject, view->rootObject()) && builder == view->builderClassName())
        return;
    // The state being left becomes a history step.
    if (hadRoot && rootObject.isValid() && !m_isCurrentlyUpdatingFunctionPaneDescription
        && pathPaneContainerController()) {
        // If the description already names the new root and builder, a snapshot would record the
        // state being entered and not the one being left.
        const bool descriptionAlreadyThere = sameRootValue(descriptionAttribute(RootObjectKey), rootObject)
                                             && descriptionAttribute(BuilderClassNameKey).toString() == builder;
        if (!descriptionAlreadyThere)
            if (auto container = pathPaneContainerController()->functionPaneDescriptionContainer())
                container->takeHistorySnapshotOfCurrentFunctionPaneDescriptions();
    }
    view->setBuilderClassName(builder);
    view->setRootObject(rootObject);
    // On the first root a selection that is already there is kept. On later changes the new root
    // becomes the selection, and an invalid root clears it.
    if (hadRoot || view->selectedObjects().isEmpty())
        view->setSelectedObjects(rootObject.isValid() ? QVariantList{rootObject} : QVariantList{});
    // The list can select live objects only; for an identifier string it keeps its present
    // selection.
    if (InteractiveTreePane_SectionedPersonListView *list = sectionedPersonListView())
        if (SegmentedInspectorView *inspector = list->segmentedInspectorView())
            if (BaseObject *object = liveObject(rootObject))
                inspector->setSelectedObjects({object});
    setDescriptionAttribute(RootObjectKey, rootObject);
    setDescriptionAttribute(BuilderClassNameKey, builder);
    // The scroll position belonged to the previous root, so the invalid value removes it.
    setDescriptionAttribute(EditControllerContentViewScrollPositionKey, QVariant());
    if (pathPaneContainerController())
        pathPaneContainerController()->manualUpdateForDisplayNameChange();
    updateBottomButtonStates();
}

// Accepts a live object or any identifier string as root. A description whose root object has been
// deleted is refused, as is one made for another pane.
bool InteractiveTreePane::canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const
{
    if (!description || description->functionPaneName() != ClassName)
        return false;
    const QVariant root = description->attribute(RootObjectKey);
    return liveObject(root) || root.userType() == QMetaType::QString;
}

void InteractiveTreePane::updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description)
{
    // The flag keeps updateForChangedRootObjectOfInteractiveTree() from taking a history snapshot,
    // because the new state comes from a description and not from a step of the user.
    m_isCurrentlyUpdatingFunctionPaneDescription = true;
    BaseFunctionPaneController::updateWithFunctionPaneDescription(description);
    const QVariant root = description ? description->attribute(RootObjectKey) : QVariant();
    // A description without a root leaves the present tree as it is. A valid root also proves that
    // the description is not null.
    if (root.isValid())
        updateForChangedRootObjectOfInteractiveTree(root, description->attribute(BuilderClassNameKey).toString());
    m_isCurrentlyUpdatingFunctionPaneDescription = false;
}

// Tries the root in the description, then the start person of the context, then any person in it.
// The list is empty if all three fail, for instance without a context.
ObjectList InteractiveTreePane::initialObjectsToSelect() const
{
    // A FamilySearch identifier is never the first list selection.
    BaseObject *candidate = liveObject(descriptionAttribute(RootObjectKey));
    ManagedObjectContext *context = managedObjectContext();
    if (!candidate && context)
        candidate = context->startPerson();
    // Tested again, because the start person may be null or deleted.
    if (isLive(candidate))
        return {candidate};
    if (Person *any = context ? context->anyPersonInContext() : nullptr)
        return {any};
    return {};
}

bool InteractiveTreePane::showFamilySearchInformation() const
{
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    return package && package->familySearchDocumentManager()->hasValidAccessToken();
}

// --- Columns -------------------------------------------------------------------------------

int InteractiveTreePane::limitedSplitterOffset(int offset)
{
    // Used for dragging and for the stored offset, so both keep to the same limits.
    return qBound(MinimumSplitterOffset, offset, MaximumSplitterOffset);
}

QList<FunctionPaneContainerViewSplitterView *> InteractiveTreePane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    const QString list = QStringLiteral("InteractiveTreePane_SectionedPersonListView");
    // A hidden list has no splitter, and rectOfSubViewController() then falls back on the stored
    // offset.
    if (!view || view->isSubViewControllerHidden(list))
        return {};
    auto *splitter = new FunctionPaneContainerViewSplitterView(PersonListSplitterIdentifier,
                                                               FunctionPaneContainerViewSplitterView::Vertical, this);
    splitter->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(list),
                                                          FunctionPaneContainerViewSplitterView::MinXEdge);
    splitter->setSetsRightMarginForBars(true);
    return {splitter};
}

// The two rays are set for any splitter, even when the result is -1 for an unknown one.
int InteractiveTreePane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                                            int &maximumRay, const QRect &bounds, FunctionPaneContainerView *)
{
    minimumRay = bounds.top();
    maximumRay = bounds.bottom();
    if (!splitter || splitter->identifier() != PersonListSplitterIdentifier)
        return -1;
    // The offset counts from the default place of the list's left edge, and a negative one widens
    // the list. With bounds 1000 wide, an assumed list width of 300 and an offset of -50, the
    // splitter stands at 650.
    return bounds.width() - ListFixedWidth + splitter->offset();
}

void InteractiveTreePane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                        const QRect &bounds)
{
    // The limited value is stored back, so dragging past a limit does not build up an excess that
    // would have to be dragged back first.
    if (splitter && splitter->identifier() == PersonListSplitterIdentifier)
        splitter->setOffset(limitedSplitterOffset(splitter->offset() + delta));
    BaseFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// Divides the bounds at the same position that positionOfSplitter() computes. With bounds that
// start at 0 and are 1000 wide, an assumed list width of 300 and no offset, the tree covers 0 to
// 699, the splitter has column 700 and the list starts at 701 with a width of 299.
QRect InteractiveTreePane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                                   const QRect &bounds, FunctionPaneContainerView *view)
{
    const QString list = QStringLiteral("InteractiveTreePane_SectionedPersonListView");
    const bool hidden = view && view->isSubViewControllerHidden(list);
    int position = bounds.width() - ListFixedWidth;
    if (view)
        if (FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(PersonListSplitterIdentifier))
            position += splitter->offset();
    // Before the splitter exists its offset is read from the user defaults, so the columns can
    // already be laid out with it. A missing entry counts as 0 and is limited like any other
    // value.
    if (!view || !view->splitterForIdentifier(PersonListSplitterIdentifier)) {
        const QVariantMap stored = UserDefaults::standardUserDefaults()
                                       .dictionaryForKey(QStringLiteral("SplitterUserInfo_%1_%2")
                                                             .arg(ClassName, PersonListSplitterIdentifier));
        position += limitedSplitterOffset(stored.value(QStringLiteral("offset")).toInt());
    }
    const QString name = column ? column->className() : QString();
    if (name == QLatin1String("InteractiveTreePane_InteractiveTreeView"))
        return hidden ? bounds : QRect(bounds.x(), bounds.y(), position, bounds.height());
    if (name == list) {
        // A hidden list keeps its width but lies just beyond the right edge, while the tree takes
        // the whole bounds.
        if (hidden) {
            const int width = column->view() ? column->view()->width() : 0;
            return QRect(bounds.x() + bounds.width(), bounds.y(), width, bounds.height());
        }
        return QRect(position + 1, bounds.y(), bounds.width() - position - 1, bounds.height());
    }
    // A column with another name, or no column at all, gets an empty rectangle.
    return {};
}

// --- Framework answers ---------------------------------------------------------------------

bool InteractiveTreePane::topBarBackgroundIsVisible() const
{
    // The background shows when objects come near the top border, or when the viewer's own
    // background cannot hide that border. Without a viewer it stays off.
    InteractiveTreeView *view = interactiveTreeView();
    InteractiveTreeViewBaseViewer *viewer = view ? view->viewer() : nullptr;
    if (!viewer)
        return false;
    return viewer->objectsNearTopBorderFactor() > 0 || !viewer->hasSuitableBackgroundToHideBorders();
}

QVariant InteractiveTreePane::objectForChangeLog() const
{
    InteractiveTreeView *view = interactiveTreeView();
    return view && !view->selectedObjects().isEmpty() ? view->selectedObjects().first() : QVariant();
}

// A selected family is answered with its representative person, and
// familyToUseForChartAndReportBottomBarButtons() does the reverse for a selected person. A
// selected identifier string or deleted object gives an invalid value. Just the first selected
// object counts.
QVariant InteractiveTreePane::personToUseForChartAndReportBottomBarButtons() const
{
    BaseObject *object = liveObject(objectForChangeLog());
    if (isKind(object, "Person"))
        return interactiveTreeSelectionValue(object);
    if (isKind(object, "Family"))
        return interactiveTreeSelectionValue(static_cast<Family *>(object)->representativePerson());
    return {};
}

QVariant InteractiveTreePane::familyToUseForChartAndReportBottomBarButtons() const
{
    BaseObject *object = liveObject(objectForChangeLog());
    if (isKind(object, "Person"))
        return interactiveTreeSelectionValue(static_cast<Person *>(object)->representativeFamily());
    if (isKind(object, "Family"))
        return interactiveTreeSelectionValue(object);
    return {};
}

bool InteractiveTreePane::hasObjectForPrinting() const
{
    InteractiveTreeView *view = interactiveTreeView();
    return view && view->viewer() && view->viewer()->canCreateHighResolutionScreenshot();
}

QObject *InteractiveTreePane::objectForPrinting() const
{
    if (!hasObjectForPrinting())
        return nullptr;
    // Each call makes a new view. The test above has already shown that the tree view exists.
    return new InteractiveTreePanePrintView(interactiveTreeView());
}

void InteractiveTreePane::pathPaneContainerControllerDidFinishAddingPane()
{
    // What this pane showed last, read before the first builds report cameras of their own.
    const QVariant storedZoom = preferenceValue(ZoomForFlatViewerKey);
    const QVariant storedCamera = descriptionAttribute(LastUsedCameraFlatViewerKey);
    const QVariant stored3DZoom = preferenceValue(ZoomFor3DViewerKey);
    const QVariant stored3DCamera = descriptionAttribute(LastUsedCamera3DViewerKey);
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    InteractiveTreeView *view = interactiveTreeView();
    if (!view)
        return;
    // The observer is added once per stay in the container. paneWillBeRemoved() removes it and
    // clears the flag, so a pane that is added again observes again.
    if (!m_observingSelection) {
        m_observingSelection = true;
        // The notice sent before the change is skipped, because the buttons would still be
        // computed from the old selection.
        view->observable().addObserver(
            this, InteractiveTreeView::SelectedObjectsKey,
            [this](const QString &, bool prior) {
                if (!prior)
                    updateBottomButtonStates();
            },
            Observable::Initial);
    }
    // The list column set the tree's selection; a tree without a root starts at it.
    if (!view->rootObject().isValid()) {
        QVariant root = descriptionAttribute(RootObjectKey);
        // A deleted root object is replaced by an initial choice, while an identifier string is
        // kept, although liveObject() gives null for it too.
        if (!liveObject(root) && root.userType() != QMetaType::QString) {
            const ObjectList initial = initialObjectsToSelect();
            root = initial.empty() ? QVariant() : interactiveTreeSelectionValue(initial.front());
        }
        // If even the initial choice is empty, the root update is skipped, so the rebuild has to
        // be requested directly.
        if (root.isValid())
            updateForChangedRootObjectOfInteractiveTree(root, descriptionAttribute(BuilderClassNameKey).toString());
        else
            view->rebuildNow();
    }
    if (InteractiveTreeViewBaseViewer *viewer = view->viewer()) {
        viewer->disableAnimationsForNextUpdate();
        if (QWidget *first = viewer->viewForFirstResponder())
            first->setFocus(Qt::OtherFocusReason);
    }
    // The flat and the 3D viewer keep their zoom and camera under separate keys, so the pair that
    // fits the current viewer is passed on.
    if (qobject_cast<InteractiveTreeView3DViewer *>(view->viewer()))
        restoreCameraAndZoom(stored3DZoom, stored3DCamera);
    else
        restoreCameraAndZoom(storedZoom, storedCamera);
}

// Applies the given values to whichever viewer is current. Invalid values leave the viewer's own
// camera or zoom in place.
void InteractiveTreePane::restoreCameraAndZoom(const QVariant &zoom, const QVariant &camera)
{
    // From here on camera reports are saved. Reports from the first builds were dropped before
    // this point; the ones caused by the calls below do no harm, since zoom and camera were
    // already read and passed in.
    m_cameraRestored = true;
    InteractiveTreeView *view = interactiveTreeView();
    if (auto *threeD = view ? qobject_cast<InteractiveTreeView3DViewer *>(view->viewer()) : nullptr) {
        if (camera.isValid()) {
            // The point holds x and z of the scene, and the height is 0. A stored point (3, 5)
            // becomes the focus (3, 0, 5), and interactiveTreeViewDidChangeCamera() writes x and z
            // back in the same way.
            const QPointF point = camera.toPointF();
            threeD->setCameraFocusPositionInSceneRelativeToRootObject(QVector3D(float(point.x()), 0, float(point.y())));
        }
        // A zoom of zero or less cannot be shown, so it is treated like a missing one.
        if (zoom.isValid() && zoom.toDouble() > 0)
            threeD->setZoom(float(zoom.toDouble()));
        // Called directly, so that the saved values and the zoom slider match the viewer even if
        // nothing was restored.
        interactiveTreeViewDidChangeCamera(view);
        return;
    }
    auto *flat = view ? qobject_cast<InteractiveTreeViewFlatViewer *>(view->viewer()) : nullptr;
    if (!flat)
        return;
    if (zoom.isValid() && zoom.toDouble() > 0)
        flat->setZoom(float(zoom.toDouble()));
    if (camera.isValid())
        flat->setCameraFocusPosition(camera.toPointF());
    interactiveTreeViewDidChangeCamera(view);
}

void InteractiveTreePane::didEndOrderInPaneAnimation()
{
    BaseFunctionPaneController::didEndOrderInPaneAnimation();
    if (InteractiveTreeView *view = interactiveTreeView())
        if (view->viewer())
            view->viewer()->updateTrackingAreas();
}

void InteractiveTreePane::paneWillBeRemoved()
{
    if (InteractiveTreeView *view = interactiveTreeView())
        view->observable().removeObserver(this);
    // Cleared together with the observer, so that the pane can register again when it is added
    // once more.
    m_observingSelection = false;
    BaseFunctionPaneController::paneWillBeRemoved();
}

void InteractiveTreePane::teardown()
{
    // A repeated call, such as the one from the destructor, skips the pane's own steps and just
    // passes on to the base class.
    if (m_paneTornDown) {
        BaseFunctionPaneController::teardown();
        return;
    }
    m_paneTornDown = true;
    // Done before the base class is torn down, because the tree view is found through the
    // container view. Without observer and delegate, late reports from the tree no longer reach
    // the pane.
    if (InteractiveTreeView *view = interactiveTreeView()) {
        view->observable().removeObserver(this);
        view->setDelegate(nullptr);
    }
    if (m_alert) {
        m_alert->teardown();
        m_alert.reset();
    }
    teardownBottomBar();
    BaseFunctionPaneController::teardown();
}

// --- Deleting ------------------------------------------------------------------------------

void InteractiveTreePane::deletePersonWithSafetyQuestion(Person *person)
{
    // Does nothing for a deleted person or in read-only mode. Otherwise the person is removed at
    // once if the question is suppressed, or after the user has confirmed the alert.
    if (!isLive(person) || isInReadOnlyMode())
        return;
    if (UserDefaults::standardUserDefaults().boolForKey(SuppressDeletePersonAlertKey)) {
        deletePersonWithSafetyQuestionNow(person);
        return;
    }
    // The pane holds one alert at a time, so an open one is ended before it is replaced.
    if (m_alert)
        m_alert->teardown();
    m_alert = std::make_unique<AlertPresenter>();
    m_alert->setMessageText(text("_DeletePersonAlertMessage").arg(person->fullNameWithBirthDateIfAvailable()));
    m_alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_DeleteButton"), QStringLiteral("CoreCommon")));
    m_alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_alert->setShowsSuppressionButton(true);
    QPointer<InteractiveTreePane> self(this);
    AlertPresenter *alert = m_alert.get();
    m_alert->beginSheetModalForWindow(contentView(), [self, alert, person](int response) {
        // The alert belongs to the pane, so the pane has to be checked before the alert is used.
        if (!self)
            return;
        // "Do not ask again" counts only together with Delete.
        if (response == AlertPresenter::FirstButtonReturn) {
            UserDefaults::standardUserDefaults().setBool(SuppressDeletePersonAlertKey,
                                                         alert->isSuppressionButtonChecked());
            self->deletePersonWithSafetyQuestionNow(person);
        }
    });
}

void InteractiveTreePane::deletePersonWithSafetyQuestionNow(Person *person)
{
    ManagedObjectContext *context = managedObjectContext();
    // Checked again, because read-only mode may have changed while the question was open.
    if (!context || !isLive(person) || isInReadOnlyMode())
        return;
    // The group turns everything that removing the person changes into one undo step. Begin and
    // end have to stay paired, so no return may come between them.
    context->beginUndoGrouping(text("_InteractiveTreePane_DeletePersonUndo"));
    context->removePerson(person, true);
    context->endUndoGrouping();
}

// --- Tree view requests --------------------------------------------------------------------

void InteractiveTreePane::bringEditToFrontAndMakeFirstResponder()
{
    InteractiveTreePane_SectionedPersonListView *list = sectionedPersonListView();
    if (!list || !list->segmentedInspectorView() || !list->editContentView())
        return;
    list->segmentedInspectorView()->setSelectedSegmentedInspectorContentView(list->editContentView());
}

void InteractiveTreePane::interactiveTreeViewDidAssignNewViewer(InteractiveTreeView *, bool isReplacement)
{
    // The first viewer is not a replacement and is ignored here; the buttons are refreshed when a
    // later one takes its place.
    if (!isReplacement)
        return;
    updateViewerButtonsState();
    startBottomButtonBarPopulate();
}

void InteractiveTreePane::interactiveTreeViewDidAssignNewBuilder(InteractiveTreeView *, bool isReplacement)
{
    // The navigation bar buttons are refreshed on a change of builder, for example on entering or
    // leaving the associates view, but not for the first builder.
    if (isReplacement && pathPaneContainerController())
        pathPaneContainerController()->updateAdditionalNavigationBarButtonsFromPane();
}

void InteractiveTreePane::interactiveTreeViewDidClickOnInfo(InteractiveTreeView *view,
                                                            InteractiveTreeViewBaseInfo *info, int clickCount,
                                                            const QPointF &)
{
    // A click that has just closed a floating widget is used up by that and must not also change
    // the selection or the root.
    if (!view || !info || clickOnlyClosedAWidget())
        return;
    if (clickCount <= 1) {
        const auto selected = view->selectedInfos();
        // If the info is already the sole selection, the inspector is left alone, so a click on it
        // does not switch away from the content the user has chosen there.
        if (selected.size() == 1 && selected.first() == info)
            return;
        view->setSelectedInfos({info});
        bringEditToFrontAndMakeFirstResponder();
        return;
    }
    // A double click makes a person, a family or an identifier the new root and keeps the builder.
    // Other kinds of objects and further clicks have no effect.
    if (clickCount == 2) {
        const QVariant object = info->objectForSelection();
        BaseObject *o = interactiveTreeObjectFromSelectionValue(object);
        if (isKind(o, "Person") || isKind(o, "Family") || object.userType() == QMetaType::QString)
            updateForChangedRootObjectOfInteractiveTree(object, view->builderClassName());
    }
}

void InteractiveTreePane::interactiveTreeViewDidPressReturnOnInfo(InteractiveTreeView *view,
                                                                  InteractiveTreeViewBaseInfo *info)
{
    if (!view || !info)
        return;
    const QVariant object = info->objectForSelection();
    // Unlike a double click, Return does not make a family the new root.
    if (isKind(interactiveTreeObjectFromSelectionValue(object), "Person")
        || object.userType() == QMetaType::QString)
        updateForChangedRootObjectOfInteractiveTree(object, view->builderClassName());
}

void InteractiveTreePane::interactiveTreeViewDidClickOnFocusOnPersonInfo(InteractiveTreeView *view,
                                                                         InteractiveTreeViewBaseInfo *info)
{
    if (view && info && info->objectForSelection().isValid())
        updateForChangedRootObjectOfInteractiveTree(info->objectForSelection(), view->builderClassName());
}

// Gives null for an empty list; otherwise the caller owns the menu. Submenus are built by the same
// method and belong to their parent menu, so deleting the outer menu deletes them as well.
QMenu *InteractiveTreePane::menuFromInfoActions(const QList<InteractiveTreeViewInfoActionPtr> &actions)
{
    if (actions.isEmpty())
        return nullptr;
    auto *menu = new QMenu;
    for (const InteractiveTreeViewInfoActionPtr &action : actions) {
        if (action->isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction *item = nullptr;
        if (!action->subActions().isEmpty()) {
            // The list was found not to be empty, so the result is not null.
            QMenu *sub = menuFromInfoActions(action->subActions());
            // The window flags are passed along because setParent() without them resets them, and
            // the submenu would no longer be a popup window.
            sub->setParent(menu, sub->windowFlags());
            sub->setTitle(action->title());
            item = menu->addMenu(sub);
        } else {
            item = menu->addAction(action->title());
            QObject::connect(item, &QAction::triggered, menu, [action] { action->perform(); });
        }
        // The icon is fitted into 14 by 14 pixels with its proportions kept, so an image of 28 by
        // 14 becomes 14 by 7.
        if (!action->platformIcon().isNull())
            item->setIcon(QIcon(QPixmap::fromImage(
                action->platformIcon().scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        // Applies to submenus as well as to single entries.
        item->setEnabled(action->isEnabled());
    }
    return menu;
}

// Shows the menu at the mouse position and deletes it when the method ends, so the call that pops
// it up has to last until the menu is closed.
void InteractiveTreePane::popUpMenu(const QList<InteractiveTreeViewInfoActionPtr> &actions)
{
    InteractiveTreeView *view = interactiveTreeView();
    std::unique_ptr<QMenu> menu(menuFromInfoActions(actions));
    if (!menu || !view)
        return;
    if (view->viewer())
        view->viewer()->forceHideOverlayViews();
    // An action chosen in the menu may lead to the tree view being deleted, so the view is checked
    // before its overlays are shown again.
    QPointer<InteractiveTreeView> guard(view);
    ControlsMenuPresenter::popUpMenu(menu.get(), view->mapFromGlobal(QCursor::pos()), view);
    if (guard && guard->viewer())
        guard->viewer()->reshowOverlayViews();
}

void InteractiveTreePane::interactiveTreeViewDidRightClickOnInfo(InteractiveTreeView *,
                                                                 InteractiveTreeViewBaseInfo *info, int)
{
    // While a modal widget is active, a right click in a pane that has a window opens no menu.
    if (info && (!contentView() || !contentView()->window() || !QApplication::activeModalWidget()))
        popUpMenu(info->availableActions());
}

void InteractiveTreePane::interactiveTreeViewWantsToPresentActionInfo(
    InteractiveTreeView *, InteractiveTreeViewBaseInfo *, const QList<InteractiveTreeViewInfoActionPtr> &actions,
    const QPointF &)
{
    popUpMenu(actions);
}

bool InteractiveTreePane::clickOnlyClosedAWidget() const
{
    QWidget *window = contentView() ? contentView()->window() : nullptr;
    return window && BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(window);
}

// Switches between a close and a wide zoom. With an assumed default of 1 and maximum of 4, a zoom
// of 1 becomes 3, and a zoom of 3 becomes 1 in the flat viewer and 0.8 in the 3D viewer. Both
// results are at or below the default, so the next call zooms in again.
float InteractiveTreePane::toggledZoom(float zoom, float defaultZoom, float maximumZoom, bool is3D)
{
    if (zoom <= defaultZoom)
        return 0.75f * maximumZoom;
    return is3D ? 0.8f * defaultZoom : defaultZoom;
}

void InteractiveTreePane::interactiveTreeViewDidClickIntoEmptySpace(InteractiveTreeView *view, int clickCount,
                                                                    const QPointF &screenPoint)
{
    if (!view || clickOnlyClosedAWidget())
        return;
    if (clickCount <= 1) {
        view->setSelectedInfos({});
        return;
    }
    // Further clicks in a row are ignored, so a third one does not undo the zoom of the double
    // click.
    if (clickCount != 2)
        return;
    if (auto *threeD = qobject_cast<InteractiveTreeView3DViewer *>(view->viewer())) {
        // Zoom and focus glide together over the viewer's zoom animation.
        threeD->setNewZoomFactorImmideatlyBypassingUpdateAtTime(
            toggledZoom(threeD->zoom(), InteractiveTreeView3DViewer::defaultZoom(),
                        InteractiveTreeView3DViewer::maximumZoom(), true));
        threeD->setCameraFocusPositionFromScreenPoint(screenPoint);
    } else if (auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(view->viewer()))
        flat->setZoom(toggledZoom(flat->zoom(), InteractiveTreeViewFlatViewer::defaultZoom(),
                                  InteractiveTreeViewFlatViewer::maximumZoom(), false),
                      screenPoint, true);
}

void InteractiveTreePane::interactiveTreeViewWantsToEditAssociatesOfObject(InteractiveTreeView *,
                                                                           const QVariant &object)
{
    // The object may already be the root; then the different builder alone lets the update pass
    // its early return.
    updateForChangedRootObjectOfInteractiveTree(object, InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName);
}

void InteractiveTreePane::interactiveTreeViewWantsToExitAssociatesWithNewRootObject(InteractiveTreeView *,
                                                                                    const QVariant &newRoot)
{
    // Changes back to the normal tree builder, which makes this a real change even if the new root
    // equals the old one.
    updateForChangedRootObjectOfInteractiveTree(newRoot, InteractiveTreeViewBaseBuilder::TreeBuilderClassName);
}

// Saves what the viewer shows now, zoom as a preference and camera in the pane description. The
// camera thus stays with the description, while the zoom does not depend on it.
void InteractiveTreePane::interactiveTreeViewDidChangeCamera(InteractiveTreeView *view)
{
    if (auto *threeD = view ? qobject_cast<InteractiveTreeView3DViewer *>(view->viewer()) : nullptr) {
        // Until the stored camera has been applied, reports come from the first builds and would
        // overwrite it with the viewer's starting values.
        if (!m_cameraRestored)
            return;
        const QVector3D focus = threeD->cameraFocusPositionInSceneRelativeToRootObject();
        setPreferenceValue(ZoomFor3DViewerKey, double(threeD->zoom()));
        // Height is left out: x and z fit into a point, and restoreCameraAndZoom() sets the height
        // to 0.
        setDescriptionAttribute(LastUsedCamera3DViewerKey, QPointF(focus.x(), focus.z()));
        updateZoomSliderFromViewer();
        return;
    }
    auto *flat = view ? qobject_cast<InteractiveTreeViewFlatViewer *>(view->viewer()) : nullptr;
    if (!flat || !m_cameraRestored)
        return;
    setPreferenceValue(ZoomForFlatViewerKey, double(flat->zoom()));
    setDescriptionAttribute(LastUsedCameraFlatViewerKey, flat->cameraFocusPosition());
    updateZoomSliderFromViewer();
}

void InteractiveTreePane::interactiveTreeViewDidChangeObjectsNearTopBorderFactor(InteractiveTreeView *)
{
    // The value is not stored but computed in topBarBackgroundIsVisible(), so the two
    // announcements stand together with no assignment between them.
    announceWillChangeValueForKey(TopBarBackgroundIsVisibleKey);
    announceDidChangeValueForKey(TopBarBackgroundIsVisibleKey);
}

void InteractiveTreePane::interactiveTreeViewDidRebuild(InteractiveTreeView *view, bool rootObjectHasChanged)
{
    // Brings the list to the new root when the tree itself has changed it. If the list reports
    // this selection back, the root update finds the same root and stops. An identifier string
    // leaves the list as it is.
    if (rootObjectHasChanged && view)
        if (InteractiveTreePane_SectionedPersonListView *list = sectionedPersonListView())
            if (SegmentedInspectorView *inspector = list->segmentedInspectorView())
                if (BaseObject *root = liveObject(view->rootObject()))
                    inspector->setSelectedObjects({root});
    updateBottomButtonStates();
}

void InteractiveTreePane::interactiveTreeViewDidShowNewlyUserCreatedInfo(InteractiveTreeView *view,
                                                                         InteractiveTreeViewBaseInfo *info)
{
    // Without a configuration, or with automatic selection turned off in it, a newly created
    // object is shown but not selected.
    if (!view || !info || !view->configuration()
        || !view->configuration()->automaticallySelectInsertedObjects())
        return;
    view->setSelectedInfos({info});
    bringEditToFrontAndMakeFirstResponder();
}

void InteractiveTreePane::interactiveTreeViewDidNotShowNewlyUserCreatedObject(InteractiveTreeView *view,
                                                                              const QVariant &object)
{
    if (!view || !object.isValid())
        return;
    // The new object does not appear in the present tree, so it becomes the root itself.
    updateForChangedRootObjectOfInteractiveTree(object, view->builderClassName());
    // Selected explicitly, because the root update returns early for an unchanged root and keeps
    // an existing selection when the tree had no root before.
    view->setSelectedObjects({object});
    bringEditToFrontAndMakeFirstResponder();
}

void InteractiveTreePane::showPicker(const std::shared_ptr<BaseFloatingWidget> &picker, InteractiveTreeView *view,
                                     InteractiveTreeViewBaseInfo *info)
{
    // Closes an older picker that is being replaced, but not the same picker when it is shown
    // again.
    if (m_picker && m_picker != picker)
        m_picker->close();
    // The shared pointer keeps the picker alive after the requesting method has returned.
    m_picker = picker;
    // A null point means that there is no info or viewer, or that the viewer gave (0, 0). The
    // picker is then attached to the right edge with 80 percent of the view's height, so 560 for a
    // view of 700.
    const QPointF point = info && view->viewer() ? view->viewer()->screenPointOfInfo(info) : QPointF();
    if (!point.isNull())
        picker->showAtPoint(point.toPoint(), view);
    else
        picker->showAttachedToView(view, QSize(PickerWidthWithoutCardPoint, qRound(0.8 * view->height())),
                                   BaseFloatingWidget::Edge::Right);
}

namespace {
// A picker whose commit hands its choice and the request's user info to the return action,
// while the return target lives.
template <typename Widget, typename Chosen>
std::shared_ptr<Widget> makePicker(ManagedObjectContext *context, const QString &entityName, QObject *returnTarget,
                                   std::function<void(Chosen *, const QVariant &)> action, const QVariant &userInfo)
{
    auto picker = std::make_shared<Widget>(context);
    // The callback is stored in the picker itself, so a shared pointer in it would form a cycle
    // and the picker would not be freed.
    std::weak_ptr<Widget> weak = picker;
    QPointer<QObject> target(returnTarget);
    picker->setCommitCallback([weak, target, action, userInfo, entityName] {
        const std::shared_ptr<Widget> widget = weak.lock();
        // The action is called only while its target lives, because it may work on that object.
        if (!widget || !target || !action)
            return;
        BaseObject *chosen = widget->selectedObjects().empty() ? nullptr : widget->selectedObjects().front();
        // This test makes the cast below valid, so entityName has to match the type Chosen. An
        // empty or unfit choice still calls the action, with null, and the action has to accept
        // that.
        const bool fits = chosen && !chosen->isDeleted() && chosen->isKindOfEntity(entityName);
        action(fits ? static_cast<Chosen *>(chosen) : nullptr, userInfo);
    });
    return picker;
}
} // namespace

void InteractiveTreePane::interactiveTreeViewRequestsExistingPersonForAdd(InteractiveTreeView *view,
                                                                          InteractiveTreeViewBaseInfo *info,
                                                                          QObject *returnTarget,
                                                                          PersonReturnAction action,
                                                                          const QVariant &userInfo)
{
    ManagedObjectContext *context = managedObjectContext();
    // A second request while the picker is open only closes it.
    if (!view || !context || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view))
        return;
    showPicker(makePicker<PersonSelectionWidget, Person>(context, QStringLiteral("Person"), returnTarget, action, userInfo), view, info);
}

void InteractiveTreePane::interactiveTreeViewRequestsExistingFamilyForAdd(InteractiveTreeView *view,
                                                                          InteractiveTreeViewBaseInfo *info,
                                                                          QObject *returnTarget,
                                                                          FamilyReturnAction action,
                                                                          const QVariant &userInfo)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!view || !context || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view))
        return;
    showPicker(makePicker<FamilySelectionWidget, Family>(context, QStringLiteral("Family"), returnTarget, action, userInfo), view, info);
}

// Gives false when there is no object, no description for it or no container to add the pane to.
// The attributes have to be set before the description is appended, since the new pane is made
// from it.
bool InteractiveTreePane::appendEditPaneForObject(BaseObject *object, bool forceEnterEditingMode,
                                                  const QString &contentControllerClassName)
{
    FunctionPaneDescriptionPtr description = object ? objectEditFunctionPaneDescription(object) : nullptr;
    if (!description || !pathPaneContainerController())
        return false;
    if (forceEnterEditingMode)
        description->setAttribute(QStringLiteral("forceEnterEditingMode"), true);
    if (!contentControllerClassName.isEmpty())
        description->setAttribute(QStringLiteral("contentControllerClassNameToMakeVisible"),
                                  contentControllerClassName);
    pathPaneContainerController()->appendFunctionPaneWithFunctionPaneDescription(description);
    return true;
}

void InteractiveTreePane::interactiveTreeViewRequestsEditModeForObject(InteractiveTreeView *, const QVariant &object)
{
    // For an identifier string or a deleted object liveObject() gives null, and nothing is opened.
    appendEditPaneForObject(liveObject(object), true);
}

// True means that the request was taken on, not that the person is gone: the question may still be
// open, or read-only mode may have prevented the deletion.
bool InteractiveTreePane::interactiveTreeViewWantsToDeleteObject(InteractiveTreeView *, const QVariant &object)
{
    BaseObject *o = liveObject(object);
    if (!isKind(o, "Person"))
        return false;
    deletePersonWithSafetyQuestion(static_cast<Person *>(o));
    return true;
}

void InteractiveTreePane::interactiveTreeViewWantsToAskQuestion(InteractiveTreeView *, const QString &title,
                                                                const QString &informative, const QImage &,
                                                                const QStringList &options, int cancelOptionIndex,
                                                                int destructiveOptionIndex,
                                                                std::function<void(int index)> callback)
{
    // Shares m_alert with the question about deleting a person, so a new question ends the one
    // that is still open.
    if (m_alert)
        m_alert->teardown();
    m_alert = std::make_unique<AlertPresenter>();
    m_alert->setMessageText(title);
    m_alert->setInformativeText(informative);
    for (const QString &option : options)
        m_alert->addButtonWithTitle(option);
    // Escape chooses the cancel option, and Return never the destructive one.
    if (QMessageBox *box = m_alert->messageBox()) {
        if (QAbstractButton *cancel = m_alert->buttonForResponse(AlertPresenter::FirstButtonReturn + cancelOptionIndex))
            box->setEscapeButton(cancel);
        // The default is the cancel option if there is one. Without it the first option is taken,
        // or the second if the first is destructive: a cancel index of -1 gives 1 for a
        // destructive index of 0, and 0 for a destructive index of 2.
        const int defaultIndex = cancelOptionIndex >= 0 ? cancelOptionIndex
                                                        : (destructiveOptionIndex == 0 ? 1 : 0);
        if (auto *button = qobject_cast<QPushButton *>(
                m_alert->buttonForResponse(AlertPresenter::FirstButtonReturn + defaultIndex)))
            box->setDefaultButton(button);
    }
    m_alert->beginSheetModalForWindow(contentView(), [callback, cancelOptionIndex](int response) {
        if (!callback)
            return;
        // Responses count up from FirstButtonReturn, so the second button gives index 1. An
        // aborted alert counts as the cancel option, which means that the callback can receive a
        // negative index if the caller named none.
        callback(response == AlertPresenter::AbortResponse ? cancelOptionIndex
                                                           : response - AlertPresenter::FirstButtonReturn);
    });
}

void InteractiveTreePane::interactiveTreeViewWantsToDisplayPlaceholder(InteractiveTreeView *, const QString &title,
                                                                       const QString &message,
                                                                       const QString &buttonText,
                                                                       std::function<void()> buttonAction,
                                                                       const QImage &icon)
{
    InteractiveTreePane_InteractiveTreeView *column = interactiveTreeViewSubViewController();
    if (!column)
        return;
    // A placeholder that is already there is used again. That is why all its properties are set
    // below, even those that are empty this time.
    PlaceholderView *placeholder = column->placeholderView();
    if (!placeholder)
        placeholder = new PlaceholderView;
    placeholder->setTitle(title);
    placeholder->setMessage(message);
    placeholder->setButtonTitle(buttonText);
    // The wrapper drops the widget argument and accepts an empty action, so a placeholder without
    // a button needs no special case.
    placeholder->setButtonAction([buttonAction](QWidget *) {
        if (buttonAction)
            buttonAction();
    });
    placeholder->setHasBackground(true);
    placeholder->setIcon(icon);
    column->setPlaceholderView(placeholder);
}

void InteractiveTreePane::interactiveTreeViewWantsToRemovePlaceholder(InteractiveTreeView *)
{
    if (InteractiveTreePane_InteractiveTreeView *column = interactiveTreeViewSubViewController())
        column->setPlaceholderView(nullptr);
}

// --- FamilySearch ----------------------------------------------------------------------------

namespace {
// Gives null unless there is a package with a manager and a valid access token, so callers need
// just one check before they open a sheet.
FamilySearchDocumentManager *signedInManager(ManagedObjectContext *context)
{
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    FamilySearchDocumentManager *manager = package ? package->familySearchDocumentManager() : nullptr;
    return manager && manager->hasValidAccessToken() ? manager : nullptr;
}
} // namespace

// Needs a signed-in manager, a window and at least one of person and identifier; otherwise it
// gives false and opens nothing.
bool InteractiveTreePane::openSectionPersonStatusViewForPerson(Person *person, const QString &familySearchID,
                                                               const QString &frontViewClassName)
{
    FamilySearchDocumentManager *manager = signedInManager(managedObjectContext());
    QWidget *window = contentView() ? contentView()->window() : nullptr;
    if (!manager || !window || (!person && familySearchID.isEmpty()))
        return false;
    return FamilySearchPersonStatusSectionedView::openSheet(window, person, familySearchID, manager,
                                                            frontViewClassName);
}

void InteractiveTreePane::interactiveTreeViewWantsToShowFamilySearchInformation(InteractiveTreeView *,
                                                                                const QString &familySearchID,
                                                                                Person *localPerson)
{
    // A person linked to another FamilySearch person than the one asked about (or to none) is
    // compared with it; otherwise the status of the one person shows.
    if (localPerson && !familySearchID.isEmpty() && localPerson->familySearchID() != familySearchID) {
        FamilySearchDocumentManager *manager = signedInManager(managedObjectContext());
        QWidget *window = contentView() ? contentView()->window() : nullptr;
        if (manager && window)
            FamilySearchPersonCompareSheet::openForLocalPerson(localPerson, familySearchID, manager, window, QSize());
        return;
    }
    // Reached without a local person, with an empty identifier, or when the person is already
    // linked to this identifier.
    openSectionPersonStatusViewForPerson(localPerson, familySearchID);
}

void InteractiveTreePane::interactiveTreeViewWantsToShowMatchesForLocalPerson(InteractiveTreeView *,
                                                                              Person *localPerson)
{
    // The empty identifier is allowed here, because the local person alone is enough to open the
    // sheet.
    if (localPerson)
        openSectionPersonStatusViewForPerson(localPerson, QString(),
                                             QStringLiteral("FamilySearchPersonStatusSectionedViewMatchesView"));
}

void InteractiveTreePane::interactiveTreeViewWantsToShowUploadForLocalPerson(InteractiveTreeView *, Person *localPerson)
{
    if (localPerson)
        openSectionPersonStatusViewForPerson(localPerson, QString(),
                                             QStringLiteral("FamilySearchPersonStatusSectionedViewUploadView"));
}

// --- Person list column ----------------------------------------------------------------------

bool InteractiveTreePane::segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *)
{
    return isInReadOnlyMode();
}

// The first object selected in the list becomes the root and the builder stays the same. An empty
// selection leaves the tree as it is.
void InteractiveTreePane::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &objects)
{
    InteractiveTreeView *view = interactiveTreeView();
    if (view && !objects.empty())
        updateForChangedRootObjectOfInteractiveTree(interactiveTreeSelectionValue(objects.front()),
                                                    view->builderClassName());
}

std::optional<ObjectList> InteractiveTreePane::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *)
{
    return initialObjectsToSelect();
}

void InteractiveTreePane::segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *,
                                                                      const ObjectList &objects)
{
    // Just the first selected object is handled, and only if it is a person. Read-only mode and
    // the question to the user are left to the called method.
    if (!objects.empty() && isKind(objects.front(), "Person"))
        deletePersonWithSafetyQuestion(static_cast<Person *>(objects.front()));
}

// Whatever the list column wants to remember is kept in the pane description, beside the root and
// the camera.
QVariant InteractiveTreePane::auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *)
{
    return descriptionAttribute(key);
}

void InteractiveTreePane::setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *)
{
    // An invalid value removes the entry from the description.
    setDescriptionAttribute(key, value);
}

ALR_REGISTER_FUNCTION_PANE(InteractiveTreePane)
