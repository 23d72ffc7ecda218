/*
 * Runs the pane for editing places, with a map column and a place list beside the editor. Once the
 * pane is added, the column gives its map and itself as delegate to the pane's edit controller,
 * whose callbacks switch the map between live, dimmed and covered by a placeholder. A user default
 * chooses between two layouts; static functions turn splitter offsets into positions for column
 * rectangles, splitters and drags alike. Lookup and conversion use sheets found by class name, and
 * are offered only while these are registered. Teardown detaches the delegates before the map and
 * the base are released.
 */
#include "editor/panes/EditPlacePane.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/PlaceholderView.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "corewidgets/MKMapViewFactory.h"
#include "corewidgets/MapCanvasView.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/ProgressWindow.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QEvent>
#include <QMessageBox>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include "panes/SheetRegistry.h"

#include <cmath>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("Edit"));
}

// Gives an invalid variant for null, so a receiver can tell "no object" by isValid().
QVariant objectValue(BaseObject *object)
{
    return object ? QVariant::fromValue(object) : QVariant();
}

// Distance of the list splitter from the right edge at offset 0 in the vertical layout;
// HorizontalListWidth is its counterpart in the other layout.
constexpr int VerticalListWidth = 250;

// The sheets are addressed by these names only, so the pane does not depend on their classes. The
// same names serve for the test whether a sheet is registered.
const QString PlaceLookupSheetClassName = QStringLiteral("PlaceLookupSheet");
const QString ConvertSheetClassName = QStringLiteral("PlaceConvertToPlaceDetailSheet");
const QString BatchLookupSheetClassName = QStringLiteral("BatchPlaceLookupSheet");

// Opens a place sheet for the object (or none) and hands the place the sheet ends with to done.
void openPlaceSheet(const QString &className, BaseObject *object, const QVariantMap &arguments,
                    ManagedObjectContext *context, QWidget *window, std::function<void(BaseObject *place)> done)
{
    SheetRequest request;
    request.managedObjectContext = context;
    request.entityName = QStringLiteral("Place");
    // Without an object the request's list stays empty; the lookup of a new place uses that.
    if (object)
        request.objects = {object};
    request.arguments = arguments;
    // The callback holds a copy of done, as the sheet ends long after this function has returned.
    // Callers therefore have to guard what they capture.
    SheetRegistryHelper::openSheet(className, request, window, [done](BaseSheet *sheet, qint64 result) {
        BaseObject *place = sheet ? sheet->userInfo().value<BaseObject *>() : nullptr;
        // Done runs only for result 1 and a place that still exists. A sheet that ends in another
        // way changes nothing, and an empty done is allowed for callers that need no answer.
        if (result == 1 && place && !place->isDeleted() && done)
            done(place);
    });
}
// Used when the map lies below the editor instead of beside it.
constexpr int HorizontalListWidth = 260;

} // namespace

// --- The map column ------------------------------------------------------------------------

EditPlacePane_MapSubView::EditPlacePane_MapSubView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

EditPlacePane_MapSubView::~EditPlacePane_MapSubView()
{
    // Names this class's own version on purpose; the flag in teardown makes the call harmless if
    // the column was already torn down.
    EditPlacePane_MapSubView::teardown();
}

bool EditPlacePane_MapSubView::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("mapViewContainerView"));
    content->resize(300, 300);
    // No layout manages the children. Map and placeholder are fitted to the container in
    // eventFilter.
    content->installEventFilter(this);
    setContentView(content);
    // The map is borrowed from the factory and goes back to it in teardown. Its parent, geometry
    // and controls are set here each time, so they do not depend on the state in which the map
    // arrives.
    m_mapView = MKMapViewFactory::mapViewFactory().getUnusedOrNewMapKitView();
    m_mapView->setParent(content);
    m_mapView->setGeometry(content->rect());
    m_mapView->setShowsCompass(true);
    m_mapView->setShowsScale(true);
    m_mapView->setShowsZoomControls(true);
    m_mapView->setControlOffsets(CompassOffset, ZoomControlOffset, AttributionOffset);
    m_mapView->show();
    return true;
}

// The link to the controller is made here and not when the content view is created, because the
// column needs the finished pane to get at its edit controller.
void EditPlacePane_MapSubView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    auto *pane = qobject_cast<EditPlacePane *>(functionPane());
    EditPlaceController *controller = pane ? pane->placeEditController() : nullptr;
    // A repeated call with the same controller does nothing, so the map is not assigned a second
    // time.
    if (!controller || controller == m_controller || !m_mapView)
        return;
    m_controller = controller;
    // The delegate is set first, so that an update set off by assigning the map already finds its
    // receiver.
    controller->setAssociatedMapKitViewDelegate(this);
    controller->setAssociatedMapKitView(m_mapView);
}

bool EditPlacePane_MapSubView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize) {
        if (m_mapView)
            m_mapView->setGeometry(contentView()->rect());
        // The placeholder exists only while coordinates are missing, hence the test of its own.
        if (m_placeholderView)
            m_placeholderView->setFrameAndLayoutInRect(contentView()->rect());
    }
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void EditPlacePane_MapSubView::setMapInteractive(bool interactive)
{
    if (!m_mapView)
        return;
    // Scrolling, zooming and the dimming are switched together, so a map without a position to
    // show also looks inactive.
    m_mapView->setScrollEnabled(interactive);
    m_mapView->setZoomEnabled(interactive);
    m_mapView->setMapAlpha(interactive ? 1.0 : DimmedAlpha);
}

void EditPlacePane_MapSubView::removePlaceholder()
{
    if (!m_placeholderView)
        return;
    // The placeholder is torn down before it is deleted. Calling this without a placeholder is
    // allowed, and the callbacks below rely on that.
    m_placeholderView->teardown();
    delete m_placeholderView.data();
}

void EditPlacePane_MapSubView::editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoPlacePresent(EditPlaceController *)
{
    // With no place there is nothing to look up, so the offer to do so is removed and only the
    // dimmed map remains.
    removePlaceholder();
    setMapInteractive(false);
}

// The second of three states: a place is there, but no coordinate. The placeholder covers the map
// and offers the lookup.
void EditPlacePane_MapSubView::editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoCoordinatePresent(
    EditPlaceController *, Place *place, BaseObject *placeDetail)
{
    // Created on the first call and then kept while further places without coordinates follow, so
    // the appearance animation does not run again for each of them.
    if (!m_placeholderView && contentView()) {
        auto *placeholder = new PlaceholderView(contentView());
        placeholder->setHasBackground(true);
        placeholder->setTitle(coreEditText(QStringLiteral("_EditPlacePane_Map_PlaceholderTitle")));
        placeholder->setMessage(coreEditText(placeDetail ? QStringLiteral("_EditPlacePane_Map_PlaceholderMessagePlaceDetail")
                                                         : QStringLiteral("_EditPlacePane_Map_PlaceholderMessage")));
        placeholder->setButtonTitle(coreEditText(QStringLiteral("_EditPlacePane_Map_PlaceholderButton")));
        QPointer<EditPlacePane_MapSubView> self(this);
        // The guarded pointer covers the case that the column is gone when the button is pressed.
        placeholder->setButtonAction([self](QWidget *) {
            if (self)
                self->lookupCoordinatesFromPlaceholderView();
        });
        // The button stays usable after a click, since a lookup can end without a coordinate and
        // may be tried again.
        placeholder->setDisablesButtonOnceActionHasFired(false);
        m_placeholderView = placeholder;
        placeholder->setFrameAndLayoutInRect(contentView()->rect());
        placeholder->show();
        placeholder->raise();
        placeholder->addOrderInAnimation();
    }
    if (m_placeholderView) {
        // Without the lookup sheet the button says so instead of doing nothing.
        if (QPushButton *button = m_placeholderView->button()) {
            // Checked at every update and not just at creation, because the sheet may be
            // registered later.
            button->setEnabled(isCoordinateLookupAvailable());
            button->setToolTip(isCoordinateLookupAvailable() ? QString() : text("_EditPlacePane_NotAvailable"));
        }
        // Refreshed on each call, also for a placeholder that already existed, so the button acts
        // on the place shown now and not on the one for which the placeholder was made.
        QVariantMap info;
        if (place) {
            info.insert(QStringLiteral("place"), objectValue(place));
            if (placeDetail)
                info.insert(QStringLiteral("placeDetail"), objectValue(placeDetail));
        }
        m_placeholderView->setUserInfo(info);
    }
    setMapInteractive(false);
}

void EditPlacePane_MapSubView::editPlaceControllerWantsAssociatedMapKitViewToUpdateForCoordinatePresent(
    EditPlaceController *, Place *, BaseObject *)
{
    // The third state: the placeholder goes and the map can be moved again at full opacity.
    removePlaceholder();
    setMapInteractive(true);
}

bool EditPlacePane_MapSubView::isCoordinateLookupAvailable()
{
    return SheetRegistryHelper::isRegistered(PlaceLookupSheetClassName);
}

void EditPlacePane_MapSubView::lookupCoordinatesFromPlaceholderView()
{
    if (!m_placeholderView || !isCoordinateLookupAvailable())
        return;
    // The target is read at the click from what the last update stored.
    const QVariantMap info = m_placeholderView->userInfo().toMap();
    // The more specific object wins: with a place detail stored, the lookup is for the detail, and
    // the place is used only without one.
    BaseObject *object = info.value(QStringLiteral("placeDetail")).value<BaseObject *>();
    if (!object)
        object = info.value(QStringLiteral("place")).value<BaseObject *>();
    if (!object || object->isDeleted() || !contentView())
        return;
    // No callback is passed, because the selection stays where it is.
    openPlaceSheet(PlaceLookupSheetClassName, object, {}, object->managedObjectContext(), contentView()->window(), {});
}

void EditPlacePane_MapSubView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (contentView())
        contentView()->removeEventFilter(this);
    // The controller lets go of delegate and map before the map is returned; otherwise it could
    // still work on a map that has been given back.
    if (m_controller) {
        m_controller->setAssociatedMapKitViewDelegate(nullptr);
        m_controller->setAssociatedMapKitView(nullptr);
    }
    removePlaceholder();
    if (m_mapView)
        MKMapViewFactory::mapViewFactory().returnMapKitView(m_mapView);
    // Cleared after the return, so the checks on m_mapView elsewhere stop further use of it.
    m_mapView = nullptr;
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditPlacePane_MapSubView)

// --- The pane ------------------------------------------------------------------------------

EditPlacePane::EditPlacePane(const FunctionPaneDescriptionPtr &description) : BaseEditFunctionPaneController(description)
{
    m_editPlacePaneUserDefaultsObserversAdded = true;
    // The callback captures this. Teardown removes the observer with the same object and key,
    // which has to happen before the pane is gone.
    UserDefaults::standardUserDefaults().addObserver(this, VerticalLayoutDefaultsKey,
                                                     [this](const QString &, const QVariant &) { layoutDefaultChanged(); });
}

EditPlacePane::~EditPlacePane()
{
    EditPlacePane::teardown();
}

QString EditPlacePane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    return EditPlaceController::localizedTitleForRootObject(liveObject(description.attribute(RootObjectKey)));
}

QImage EditPlacePane::displayIconWithDescription(const FunctionPaneDescription &description)
{
    return ImageCatalog::imageNamed(
        EditPlaceController::titlePlatformIconForRootObject(liveObject(description.attribute(RootObjectKey))),
        QSize(16, 16));
}

std::unique_ptr<BaseEditController> EditPlacePane::createEditController(ManagedObjectContext *context,
                                                                        CoreDataPackageController *package) const
{
    return std::make_unique<EditPlaceController>(context, package);
}

EditPlaceController *EditPlacePane::placeEditController() const
{
    // Null before the editor exists, so each caller tests the result.
    return qobject_cast<EditPlaceController *>(editController());
}

EditPlacePane_MapSubView *EditPlacePane::mapView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    // The cast also gives null if the column found under this name is of another class.
    return view ? qobject_cast<EditPlacePane_MapSubView *>(view->functionPaneSubViewControllerWithName(MapColumnClassName))
                : nullptr;
}

Place *EditPlacePane::selectedPlace() const
{
    BaseObject *object = selectedObject();
    return object && object->isKindOfEntity(QStringLiteral("Place")) ? static_cast<Place *>(object) : nullptr;
}

void EditPlacePane::sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object)
{
    // Acts on the object the list names, which may differ from the place being edited.
    if (EditPlaceController *controller = placeEditController(); controller && object
                                                                  && object->isKindOfEntity(QStringLiteral("Place")))
        controller->deletePlace(static_cast<Place *>(object));
}

BaseObject *EditPlacePane::objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const
{
    ManagedObjectContext *context = managedObjectContext();
    BaseObject *place = context ? context->anyPlaceInContext() : nullptr;
    // A place that is deleted or no longer belongs to a context is refused, and the pane then
    // starts without a selection.
    return place && !place->isDeleted() && place->managedObjectContext() ? place : nullptr;
}

void EditPlacePane::editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                              EditControllerContentProvider *provider)
{
    BaseEditFunctionPaneController::editControllerDidAssignNewContentProvider(controller, provider);
    // Several buttons depend on whether a place is selected, so their states are worked out again
    // after each change of content.
    updateBottomBarButtonStates();
}

// --- Layout --------------------------------------------------------------------------------

bool EditPlacePane::hasVerticalLayout()
{
    // Read as an object and not as a bool, to tell a missing value from false: with nothing stored
    // the vertical layout applies.
    const QVariant value = UserDefaults::standardUserDefaults().objectForKey(VerticalLayoutDefaultsKey);
    return !value.isValid() || value.toBool();
}

int EditPlacePane::limitedPlaceListOffset(bool vertical, int offset)
{
    // The lower limit depends on the layout: -150 stays in the horizontal layout but becomes -50
    // in the vertical one. The upper limit is 70 in both.
    return std::clamp(offset, vertical ? -50 : -200, 70);
}

int EditPlacePane::placeListSplitterPosition(bool vertical, int width, int offset)
{
    // A larger offset moves the splitter right and makes the list narrower. At width 1200 and
    // offset 0 it is at 950 in the vertical and 940 in the horizontal layout; with offset 100,
    // limited to 70, it is at 1020 and 1010.
    return width - (vertical ? VerticalListWidth : HorizontalListWidth) + limitedPlaceListOffset(vertical, offset);
}

int EditPlacePane::mapVerticalSplitterPosition(int width, int offset, int placeListPosition)
{
    // Starts at 40 percent of the width plus the offset. Width 1200 gives 480 at offset 0; with
    // offset 300 the 780 is cut to 650, which is 1200 - 550.
    int position = int(0.4 * width) + offset;
    if (position < 300)
        position = 300;
    else if (position > width - 550)
        position = width - 550;
    // The map keeps a usable width even in a narrow pane: the splitter gives way to the left.
    if (placeListPosition - position - 1 < MinimumMapWidth)
        position = std::max(0, placeListPosition - 1 - MinimumMapWidth);
    return position;
}

int EditPlacePane::mapSplitterPosition(int height, int offset)
{
    // Half the height plus the offset, with at least 200 kept on either side when the height
    // allows it. Height 800 gives 400 at offset 0, and offset 300 would give 700 but stops at 600.
    int position = int(0.5 * height) + offset;
    if (position < 200)
        position = 200;
    else if (position > height - 200)
        position = height - 200;
    return position;
}

// Converts a drag into a new offset and cuts it at the limits, so the offset does not run on while
// the splitter stands still. With offset 0, position 480, upper limit 650 and a drag of 250, the
// result is 170 and not 250; a drag back then takes effect at once.
int EditPlacePane::draggedMapSplitterOffset(int offset, int delta, int position, int lowerLimit, int upperLimit)
{
    if (position + delta < lowerLimit)
        return offset + (lowerLimit - position);
    if (position + delta > upperLimit)
        return offset + (upperLimit - position);
    return offset + delta;
}

int EditPlacePane::storedOffset(const QString &identifier) const
{
    // A splitter on screen has the current offset and is asked first. The saved value is used
    // while the splitter does not exist, for instance when the list is hidden or the columns are
    // laid out before the splitters are made.
    if (FunctionPaneContainerView *view = functionPaneContainerView())
        if (FunctionPaneContainerViewSplitterView *splitter = view->splitterForIdentifier(identifier))
            return splitter->offset();
    const QVariantMap stored = UserDefaults::standardUserDefaults().dictionaryForKey(
        QStringLiteral("SplitterUserInfo_%1_%2").arg(className(), identifier));
    // Without a saved entry the value is invalid and toInt() gives 0, the default position.
    return stored.value(QStringLiteral("offset")).toInt();
}

bool EditPlacePane::isListHidden(FunctionPaneContainerView *view) const
{
    return view && view->isSubViewControllerHidden(sectionedListSubViewControllerNameForSide());
}

QStringList EditPlacePane::subViewControllerClassNames() const
{
    QStringList names = BaseEditFunctionPaneController::subViewControllerClassNames();
    // The map is always part of the pane; the layouts differ only in where it goes.
    names.append(MapColumnClassName);
    return names;
}

// Computes each column's rectangle from the splitter offsets, with the same functions that place
// the splitters, so columns and splitters meet.
QRect EditPlacePane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                             FunctionPaneContainerView *view)
{
    const QString name = column ? column->className() : QString();
    const bool vertical = hasVerticalLayout();
    const bool hidden = isListHidden(view);
    const int x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    const int p = placeListSplitterPosition(vertical, w, storedOffset(PlaceListSplitterIdentifier));
    const int currentWidth = column && column->view() ? column->view()->width() : 0;
    if (name == sectionedListSubViewControllerNameForSide()) {
        // A hidden list is placed just beyond the right edge with the width it has now, instead of
        // being squeezed to nothing.
        if (hidden)
            return QRect(x + w, y, currentWidth, h);
        // One pixel is left for the splitter: with width 1200 and the splitter at 950, the list
        // starts at 951 and is 249 wide.
        return QRect(p + 1, y, w - p - 1, h);
    }
    if (vertical) {
        // With the list hidden, the full width takes the place of the list's position, so the map
        // may extend to the right edge. At width 1200 and v = 480 the map gets 469 pixels with the
        // list shown and 719 without it.
        const int v = mapVerticalSplitterPosition(w, storedOffset(MapVerticalSplitterIdentifier), hidden ? w : p);
        if (name == EditColumnClassName)
            return QRect(x, y, v, h);
        if (name == MapColumnClassName)
            return hidden ? QRect(v + 1, y, w - v - 1, h) : QRect(v + 1, y, p - v - 1, h);
        return {};
    }
    // Here editor and map lie one above the other, both as wide as the list leaves them. With
    // height 800 and m = 400 the editor is 399 high and the map starts at 400, which leaves row
    // 399 for the splitter.
    const int m = mapSplitterPosition(h, storedOffset(MapSplitterIdentifier));
    if (name == EditColumnClassName)
        return hidden ? QRect(x, y, w, m - 1) : QRect(x, y, p, m - 1);
    if (name == MapColumnClassName)
        return hidden ? QRect(x, m, w, h - m) : QRect(x, m, p, h - m);
    return {};
}

QList<FunctionPaneContainerViewSplitterView *> EditPlacePane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    if (!view)
        return {};
    const bool vertical = hasVerticalLayout();
    QList<FunctionPaneContainerViewSplitterView *> splitters;
    // A hidden list gets no splitter, as there would be nothing to drag.
    if (!isListHidden(view)) {
        auto *list = new FunctionPaneContainerViewSplitterView(PlaceListSplitterIdentifier,
                                                               FunctionPaneContainerViewSplitterView::Vertical, this);
        list->setAttachedSubViewControllerForVisualization(
            view->functionPaneSubViewControllerWithName(sectionedListSubViewControllerNameForSide()),
            FunctionPaneContainerViewSplitterView::MinXEdge);
        list->setSetsRightMarginForBars(true);
        // Both layouts share this splitter's identifier and so its offset, while their limits
        // differ. An offset of -150 from the horizontal layout is therefore brought to -50 when
        // the vertical one is shown.
        if (list->offset() != limitedPlaceListOffset(vertical, list->offset()))
            list->setOffset(limitedPlaceListOffset(vertical, list->offset()));
        splitters.append(list);
    }
    // The map splitter has an identifier for each layout, so both keep an offset of their own and
    // switching the layout does not carry a height over into a width.
    auto *map = new FunctionPaneContainerViewSplitterView(
        vertical ? MapVerticalSplitterIdentifier : MapSplitterIdentifier,
        vertical ? FunctionPaneContainerViewSplitterView::Vertical : FunctionPaneContainerViewSplitterView::Horizontal, this);
    map->setAttachedSubViewControllerForVisualization(view->functionPaneSubViewControllerWithName(MapColumnClassName),
                                                      vertical ? FunctionPaneContainerViewSplitterView::MinXEdge
                                                               : FunctionPaneContainerViewSplitterView::MinYEdge);
    splitters.append(map);
    return splitters;
}

int EditPlacePane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                                      const QRect &bounds, FunctionPaneContainerView *view)
{
    Q_UNUSED(minimumRay)
    if (!splitter)
        return -1;
    const bool vertical = hasVerticalLayout();
    // The list splitter's position is needed for the map splitters too: it bounds the map on the
    // right in one layout and ends the splitter line in the other.
    const int p = placeListSplitterPosition(vertical, bounds.width(), storedOffset(PlaceListSplitterIdentifier));
    const QString identifier = splitter->identifier();
    if (identifier == PlaceListSplitterIdentifier)
        return p;
    // A map splitter is answered for only in the layout it belongs to; in the other one the method
    // falls through to -1.
    if (identifier == MapVerticalSplitterIdentifier && vertical)
        return mapVerticalSplitterPosition(bounds.width(), splitter->offset(), isListHidden(view) ? bounds.width() : p);
    if (identifier == MapSplitterIdentifier && !vertical) {
        // While the list is shown, the horizontal line ends at the list's splitter and does not
        // run across the list.
        if (view && view->splitterForIdentifier(PlaceListSplitterIdentifier))
            maximumRay = p;
        return mapSplitterPosition(bounds.height(), splitter->offset());
    }
    return -1;
}

void EditPlacePane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                  const QRect &bounds)
{
    if (!splitter)
        return;
    const bool vertical = hasVerticalLayout();
    const QString identifier = splitter->identifier();
    const int offset = splitter->offset();
    if (identifier == PlaceListSplitterIdentifier) {
        // The sum is limited and not the delta: in the vertical layout a drag by 50 from offset 40
        // stops at 70.
        splitter->setOffset(limitedPlaceListOffset(vertical, offset + delta));
    } else if (identifier == MapVerticalSplitterIdentifier) {
        const int p = placeListSplitterPosition(vertical, bounds.width(), storedOffset(PlaceListSplitterIdentifier));
        const int position = mapVerticalSplitterPosition(bounds.width(), offset, p);
        // The limits repeat those in mapVerticalSplitterPosition. If they differed, the stored
        // offset could move past the point where the splitter stops, so both places have to be
        // changed together.
        splitter->setOffset(draggedMapSplitterOffset(offset, delta, position, 300, bounds.width() - 550));
    } else if (identifier == MapSplitterIdentifier) {
        const int position = mapSplitterPosition(bounds.height(), offset);
        // The same holds for the 200 pixels at either end, which come from mapSplitterPosition.
        splitter->setOffset(draggedMapSplitterOffset(offset, delta, position, 200, bounds.height() - 200));
    }
    // The inherited handling lays the columns out again; the list splitter's own limits are ours.
    BaseFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

QMargins EditPlacePane::contentInsetsToUseForEditControllerView() const
{
    QMargins insets = BaseEditFunctionPaneController::contentInsetsToUseForEditControllerView();
    if (!hasVerticalLayout())
        insets.setBottom(0); // the map separates the editor from the bottom bar
    return insets;
}

void EditPlacePane::layoutDefaultChanged()
{
    // Ignored without a container to reload, and after the first change, as one reload is enough
    // to bring in the new layout.
    if (m_didAlreadyCallRebuildPanesForChangedUserDefaults || !pathPaneContainerController())
        return;
    m_didAlreadyCallRebuildPanesForChangedUserDefaults = true;
    pathPaneContainerController()->reloadCurrentPane();
}

// --- Bars ----------------------------------------------------------------------------------

void EditPlacePane::populateBottomButtonBar(ButtonBar *bar)
{
    // The base's buttons are added first; on a read-only database they are the only ones.
    BaseEditFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || isReadOnlyForEditing())
        return;
    QPointer<EditPlacePane> self(this);
    // Makes a button only if the member is still empty and otherwise returns the one from an
    // earlier population. The new action is then dropped, which does no harm, as it would do the
    // same as the one in place.
    auto make = [](QPointer<ButtonBarButton> &button, const char *image, const QString &label,
                   ButtonBarButton::Action action) {
        if (!button)
            button = PaneBarButtons::makeButton(QLatin1String(image), label, QString(), std::move(action),
                                                ButtonBarButton::EdgeInsets());
        return button.data();
    };
    // The lookup and convert buttons open their sheets once they are registered; until then
    // they are disabled and say why.
    bar->addView(make(m_findMissingCoordinatesButton, "LookingGlassButton",
                      text("_EditPlacePane_FindMissingCoordinatesForCurrentPlace"),
                      [self](QWidget *) {
                          if (self)
                              self->lookUpCoordinatesOfSelectedPlace();
                      }),
                 true, ButtonBar::Center);
    bar->addView(make(m_duplicatePlacesButton, "FindDuplicatePlacesButton", text("_EditPlacePane_FindPlaces"),
                      [self](QWidget *) {
                          if (self)
                              self->findDuplicatePlaces();
                      }),
                 true, ButtonBar::Center);
    bar->addView(make(m_lookupNewPlaceButton, "LookupNewButton", text("_EditPlacePane_LookupNewPlaceButton"),
                      [self](QWidget *) {
                          if (self)
                              self->lookUpNewPlace();
                      }),
                 true, ButtonBar::Left);
    // This label is looked up without naming the "Edit" table, unlike the labels of its
    // neighbours.
    bar->addView(make(m_associatedMapKitConfigurationButton, "OptionsIcon",
                      L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButton")),
                      [self](QWidget *sender) {
                          if (self)
                              self->showAssociatedMapKitConfiguration(sender);
                      }),
                 true, ButtonBar::Right);
    bar->addView(make(m_convertToPlaceDetailButton, "ConvertToPlaceDetailButton",
                      text("_EditPlacePane_ConvertPlaceToPlaceDetail"),
                      [self](QWidget *) {
                          if (self)
                              self->convertSelectedPlaceToPlaceDetail();
                      }),
                 true, ButtonBar::Center);
    // A first tool tip only: updateBottomBarButtonStates right below clears it again on the
    // buttons that turn out to be enabled.
    for (ButtonBarButton *button : unavailableButtons())
        button->setToolTip(text("_EditPlacePane_NotAvailable"));
    updateBottomBarButtonStates();
}

// Collects the buttons whose sheet may not be registered. Those not made yet are left out, so the
// result can be empty.
QList<ButtonBarButton *> EditPlacePane::unavailableButtons() const
{
    QList<ButtonBarButton *> buttons;
    for (const QPointer<ButtonBarButton> &button :
         {m_findMissingCoordinatesButton, m_lookupNewPlaceButton, m_convertToPlaceDetailButton})
        if (button)
            buttons.append(button.data());
    return buttons;
}

void EditPlacePane::updateBottomBarButtonStates()
{
    const bool writable = !isReadOnlyForEditing();
    const bool hasPlace = selectedPlace() != nullptr;
    // Registration is asked on every update, so a sheet registered later enables its button at the
    // next one.
    const bool lookup = writable && SheetRegistryHelper::isRegistered(PlaceLookupSheetClassName);
    const bool convert = writable && hasPlace && SheetRegistryHelper::isRegistered(ConvertSheetClassName);
    // Ties the tool tip to the state: a disabled button explains itself and an enabled one has no
    // tip. Buttons that were never made, as on a read-only database, are skipped.
    auto apply = [this](ButtonBarButton *button, bool enabled) {
        if (!button)
            return;
        button->setEnabled(enabled);
        button->setToolTip(enabled ? QString() : text("_EditPlacePane_NotAvailable"));
    };
    apply(m_findMissingCoordinatesButton, lookup && hasPlace);
    // Looking up a new place needs no selection, in contrast to finding the coordinates of the
    // current one.
    apply(m_lookupNewPlaceButton, lookup);
    apply(m_convertToPlaceDetailButton, convert);
    // Handled apart from the others because it depends on no sheet name here, and its tool tip is
    // left alone.
    if (m_duplicatePlacesButton)
        m_duplicatePlacesButton->setEnabled(canSearchForDuplicates() && hasPlace);
}

void EditPlacePane::findDuplicatePlaces()
{
    openDuplicatesSheet(QStringLiteral("Place"), selectedPlace());
}

void EditPlacePane::lookUpNewPlace()
{
    QPointer<EditPlacePane> self(this);
    // No object is passed; the mode tells the sheet that a new place is wanted. The place it ends
    // with is then selected in the list.
    openPlaceSheet(PlaceLookupSheetClassName, nullptr, {{QStringLiteral("mode"), QStringLiteral("newPlace")}},
                   managedObjectContext(), contentView() ? contentView()->window() : nullptr, [self](BaseObject *place) {
                       if (self)
                           self->selectObjectInList(place);
                   });
}

void EditPlacePane::lookUpCoordinatesOfSelectedPlace()
{
    // Without a selected place nothing opens. No callback is needed, because the selection does
    // not change.
    if (Place *place = selectedPlace())
        openPlaceSheet(PlaceLookupSheetClassName, place, {}, managedObjectContext(),
                       contentView() ? contentView()->window() : nullptr, {});
}

void EditPlacePane::convertSelectedPlaceToPlaceDetail()
{
    Place *place = selectedPlace();
    if (!place)
        return;
    QPointer<EditPlacePane> self(this);
    openPlaceSheet(ConvertSheetClassName, place, {}, managedObjectContext(), contentView() ? contentView()->window() : nullptr,
                   [self](BaseObject *target) {
                       // The place the sheet ends with becomes the selection, since the one that
                       // was converted may no longer be there to show.
                       if (self)
                           self->selectObjectInList(target);
                   });
}

void EditPlacePane::showAssociatedMapKitConfiguration(QWidget *sender)
{
    // If a floating widget at this button was open a moment ago, the click was meant to close it,
    // so it must not be opened again straight away.
    if (!sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    EditPlaceController *controller = placeEditController();
    BaseConfiguration *configuration = controller ? controller->associatedMapKitConfiguration() : nullptr;
    if (!configuration)
        return;
    // The view is handed over by its member, so it is kept for the next click; teardown disposes
    // of it.
    ConfigurationView::showKeptPopover(m_associatedMapKitConfigurationView, {configuration}, sender,
                                       BaseFloatingWidget::Edge::Top, MapOptionsPopoverWidth);
}

void EditPlacePane::matchGeoNameIDs()
{
    if (isReadOnlyForEditing())
        return;
    if (EditPlaceController *controller = placeEditController()) {
        // The delegate is set before the search starts, because the search asks it for a progress
        // window and reports its result to it.
        controller->setFindPlaceGeoNameIDsDelegate(this);
        controller->findPlaceGeoNameIDs();
    }
}

QMenu *EditPlacePane::menuForFurtherActionsBottomBarButton()
{
    auto *menu = new QMenu;
    const bool writable = !isReadOnlyForEditing();
    EditPlaceController *controller = placeEditController();
    // Removing acts on the place in the controller, so this is tested and not the selection in the
    // list.
    const bool hasRoot = controller && controller->place();
    ManagedObjectContext *context = managedObjectContext();
    // The menu can outlive the pane, so every action checks this pointer first.
    QPointer<EditPlacePane> self(this);
    menu->addAction(text("_EditPlacePane_AddEmptyButton"), [self] {
            if (self)
                self->addPlace();
        })->setEnabled(writable);
    menu->addAction(text("_EditPlacePane_RemoveButton"), [self] {
            if (self)
                self->removePlace();
        })->setEnabled(writable && hasRoot);
    menu->addSeparator();
    QAction *findAll = menu->addAction(text("_EditPlacePane_FindMissingCoordinatesForAllPlace"), [self, context] {
        if (self && context)
            openPlaceSheet(BatchLookupSheetClassName, nullptr, {}, context,
                           self->contentView() ? self->contentView()->window() : nullptr, {});
    });
    // The batch lookup covers all places and therefore needs no current one, just a context to
    // work in.
    findAll->setEnabled(writable && context && SheetRegistryHelper::isRegistered(BatchLookupSheetClassName));
    QAction *match = menu->addAction(text("_EditPlacePane_FindGeoNameIDsButton"));
    // The object name gives this entry an identity that does not change with the language.
    match->setObjectName(QStringLiteral("_EditPlacePane_FindGeoNameIDsButton"));
    match->setEnabled(writable && controller && controller->anySuitablePlaceOrPlaceDetailForMatchPresent());
    // Connected with the pane as context object, so Qt drops the connection when the pane is
    // destroyed.
    connect(match, &QAction::triggered, this, [self] {
        if (self)
            self->matchGeoNameIDs();
    });
    return menu;
}

void EditPlacePane::addPlace()
{
    if (EditPlaceController *controller = placeEditController())
        controller->addNewPlace();
}

void EditPlacePane::removePlace()
{
    if (EditPlaceController *controller = placeEditController())
        controller->deleteCurrentPlace();
}

QVariant EditPlacePane::objectForChangeLog() const
{
    return objectValue(selectedPlace());
}

void EditPlacePane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseEditFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // Registered as soon as the pane is in place, so the controller can reach the pane for
    // questions about matching before the user has chosen the menu entry.
    if (EditPlaceController *controller = placeEditController())
        controller->setFindPlaceGeoNameIDsDelegate(this);
}

bool EditPlacePane::canEditPlaceControllerAskUserToMatchGeoNameIDs(EditPlaceController *)
{
    auto *window = contentView() ? qobject_cast<PathPaneContainerWindow *>(contentView()->window()) : nullptr;
    // A window can be asked only if it is a pane window without a sheet at the moment; a question
    // would otherwise have to compete with the sheet that is open.
    return window && !window->hasAttachedSheet();
}

std::shared_ptr<ProgressWindowProtocol> EditPlacePane::editPlaceControllerWantsProgressWindowForFindPlaceGeoNameIDs(
    EditPlaceController *)
{
    // Made anew for every search and handed over as a shared pointer; the pane keeps no reference
    // to it.
    return std::make_shared<ProgressWindow>(contentView() ? contentView()->window() : nullptr);
}

void EditPlacePane::editPlaceControllerReturnsProgressWindowForFindPlaceGeoNameIDs(
    EditPlaceController *, std::shared_ptr<ProgressWindowProtocol>, const QString &localizedCompletionMessage,
    const QString &completionInformative)
{
    // Both texts are required. If either is empty the search ends without an alert.
    if (localizedCompletionMessage.isEmpty() || completionInformative.isEmpty() || !contentView())
        return;
    // An alert from an earlier search is taken down before the new one replaces it, so at most one
    // is kept.
    if (m_geoNameIDsAlert)
        m_geoNameIDsAlert->teardown();
    m_geoNameIDsAlert = std::make_shared<AlertPresenter>();
    m_geoNameIDsAlert->setMessageText(localizedCompletionMessage);
    m_geoNameIDsAlert->setInformativeText(completionInformative);
    if (QMessageBox *box = m_geoNameIDsAlert->messageBox()) {
        // The icon is drawn in the box's own text colour and for its pixel ratio, so it suits
        // light and dark palettes as well as dense screens.
        const QImage icon = TQDrawing_ImagesHelper::imageForDisplayNamed(
            QStringLiteral("EditPlaceMaskIcon"), QSize(64, 64), box->palette().color(QPalette::WindowText),
            box->devicePixelRatioF());
        if (!icon.isNull())
            box->setIconPixmap(QPixmap::fromImage(icon));
    }
    // The alert is held in a member because it has to live on after this method returns, for as
    // long as the sheet is open.
    m_geoNameIDsAlert->beginSheetModalForWindow(contentView()->window(), {});
}

void EditPlacePane::teardown()
{
    if (m_placePaneTornDown)
        return;
    m_placePaneTornDown = true;
    // The delegate is cleared only if it is still this pane, so one set by someone else stays in
    // place. This comes before the base teardown, while the controller can still be reached.
    if (EditPlaceController *controller = placeEditController(); controller && controller->findPlaceGeoNameIDsDelegate() == this)
        controller->setFindPlaceGeoNameIDsDelegate(nullptr);
    if (m_geoNameIDsAlert) {
        // An alert still open is closed along with the pane.
        m_geoNameIDsAlert->teardown();
        m_geoNameIDsAlert.reset();
    }
    if (m_editPlacePaneUserDefaultsObserversAdded) {
        UserDefaults::standardUserDefaults().removeObserver(this, VerticalLayoutDefaultsKey);
        m_editPlacePaneUserDefaultsObserversAdded = false;
    }
    if (m_associatedMapKitConfigurationView) {
        m_associatedMapKitConfigurationView->teardown();
        // The view is torn down now but deleted through the event loop, so events still being
        // handled for it can finish.
        m_associatedMapKitConfigurationView->deleteLater();
    }
    // Buttons a bar holds belong to that bar; only those never placed are ours.
    for (const QPointer<ButtonBarButton> &button : {m_findMissingCoordinatesButton, m_duplicatePlacesButton,
                                                   m_lookupNewPlaceButton, m_associatedMapKitConfigurationButton,
                                                   m_convertToPlaceDetailButton})
        if (button && !button->parentWidget())
            delete button.data();
    // The base comes last, because the steps above still use what it provides.
    BaseEditFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(EditPlacePane)
