/*
 * Puts a map and an event selection column side by side and connects one MapsController to the
 * bottom bar, the legend and the configuration popover. User input goes to the controller, and the
 * controller answers through delegate calls that bring the timeframe control, buttons and legend
 * up to date. The controller is made once a managed object context can be had, and it is started
 * after the columns have been attached. Teardown runs the other way: callbacks are cut first, then
 * the widgets and columns go, and the controller is destroyed last.
 */
#include "treeviews/MapsDiagramPane.h"

#include "configuration/ConfigurationView.h"
#include "core/configuration/BaseConfiguration.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "corewidgets/MapCanvasView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/RightListColumnLayout.h"
#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "stats/TovaneStats.h"
#include "treeviews/MapsDiagramPaneColumns.h"

#include <QCursor>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The drawn legend inside its popover; the scroll area around it scrolls, not the legend.
class LegendContentView : public QWidget
{
public:
    LegendContentView(std::shared_ptr<BaseMapsControllerLegendLayer> layer, int width)
        : m_layer(std::move(layer))
    {
        // The height follows from the given width, so the widget has its final size before it goes
        // into the scroll area. A layer that reports 0 still gets a height of 1, which keeps the
        // widget from being empty.
        resize(width, std::max(1, m_layer->requiredHeightForWidth(width)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The appearance is read at each paint, so a repaint after a switch between light and dark
        // draws in the new colours.
        m_layer->draw(painter, QRectF(rect()), CommonColorsHelper::isDarkAppearance());
    }
    // An ignored wheel event passes to the parent widget, and that is how it reaches the scroll
    // area.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    // Shared ownership keeps the layer alive for as long as the popover can paint it, even if the
    // data source has moved on to another one.
    std::shared_ptr<BaseMapsControllerLegendLayer> m_layer;
};

} // namespace

MapsDiagramPane::MapsDiagramPane(const FunctionPaneDescriptionPtr &description)
    : BaseOptionsFunctionPaneController(description)
{
    // The lambda holds a bare this pointer, so the observer must be gone before the pane is.
    // teardown() removes it.
    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) { appearanceChanged(); });
}

MapsDiagramPane::~MapsDiagramPane()
{
    // Does nothing if teardown() has already run. The class name is written out because a
    // destructor can't reach an override in a subclass.
    MapsDiagramPane::teardown();
}

QString MapsDiagramPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_MapDiagramPaneName"));
}

QImage MapsDiagramPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return ImageCatalog::imageNamed(QStringLiteral("MapsMaskIcon"), QSize(16, 16));
}

int MapsDiagramPane::limitedSplitterOffset(int offset)
{
    return columnLayout().limitedOffset(offset);
}

const RightListColumnLayout &MapsDiagramPane::columnLayout()
{
    // Built on the first call and then shared by all panes of this class. It therefore holds only
    // fixed values, and anything that belongs to one pane is passed in with each call.
    static const RightListColumnLayout layout{EventSelectionSplitterIdentifier, MapColumnClassName, EventSelectionColumnClassName,
                                              ListDefaultWidth, MinimumSplitterOffset, MaximumSplitterOffset};
    return layout;
}

// May be called repeatedly: an existing controller is kept. Without a context nothing is made and
// a later call tries again, so users of m_mapsController must allow for null. After teardown no
// new controller can appear.
void MapsDiagramPane::ensureController()
{
    if (m_mapsController || m_mapsPaneTornDown)
        return;
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return;
    m_mapsController = std::make_unique<MapsController>(context, context->coreDataPackageController());
    m_mapsController->setDelegate(this);
    // The observer is called before and after a change. The prior call is skipped because
    // updateSlideshowButton() reads the values back from the controller and would still get the
    // old ones.
    for (const QString &key : {QStringLiteral("slideshowRunning"), QStringLiteral("slideshowPossible")})
        m_mapsController->observable().addObserver(this, key, [this](const QString &, bool isPrior) {
            if (!isPrior)
                updateSlideshowButton();
        });
    // Appearance changes that came before the controller existed had nowhere to go, so the current
    // one is handed over now.
    appearanceChanged();
}

void MapsDiagramPane::appearanceChanged()
{
    if (m_mapsController)
        m_mapsController->setUserInterfaceColorMode(CommonColorsHelper::userInterfaceAppearance() == 1);
}

MapsDiagramPane_MapView *MapsDiagramPane::mapView() const
{
    // The column is looked up by class name on each call and not kept. The result is null before
    // the container view exists or when the column has another type, so callers check it.
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<MapsDiagramPane_MapView *>(view->functionPaneSubViewControllerWithName(MapColumnClassName))
                : nullptr;
}

MapsDiagramPane_EventSelectionView *MapsDiagramPane::eventSelectionView() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<MapsDiagramPane_EventSelectionView *>(
                      view->functionPaneSubViewControllerWithName(EventSelectionColumnClassName))
                : nullptr;
}

// Returns true even when no controller could be made; the pane then has its columns, and
// pathPaneContainerControllerDidFinishAddingPane() tries for the controller again.
bool MapsDiagramPane::manuallyCreateContentView()
{
    ensureController();
    auto *view = new FunctionPaneContainerView;
    view->setFunctionPaneController(this);
    view->resize(1000, 700);
    setContentView(view);
    return true;
}

// --- Columns ---------------------------------------------------------------------------------

QStringList MapsDiagramPane::subViewControllerClassNames() const
{
    // These names are also the keys for the layout and for mapView() and eventSelectionView(), so
    // they must stay the same in all of these places.
    return {MapColumnClassName, EventSelectionColumnClassName};
}

int MapsDiagramPane::storedSplitterOffset() const
{
    return columnLayout().storedOffset(this);
}

QRect MapsDiagramPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                               FunctionPaneContainerView *)
{
    // The stored offset is read anew for each column, so map and list are laid out from the same
    // saved value. A null column is passed on as an empty name.
    return columnLayout().rectOfColumn(column ? column->className() : QString(), bounds, storedSplitterOffset());
}

QList<FunctionPaneContainerViewSplitterView *> MapsDiagramPane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerViewSplitterView *splitter = columnLayout().makeSplitter(this);
    // When the layout makes no splitter the list is empty, so the container doesn't get a null
    // entry.
    return splitter ? QList<FunctionPaneContainerViewSplitterView *>{splitter} : QList<FunctionPaneContainerViewSplitterView *>{};
}

int MapsDiagramPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &, int &, const QRect &bounds,
                                        FunctionPaneContainerView *)
{
    // The two unnamed reference parameters are left as the caller set them.
    return columnLayout().positionOfSplitter(splitter, bounds);
}

void MapsDiagramPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                    const QRect &bounds)
{
    columnLayout().splitterDragged(splitter, delta);
    BaseOptionsFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// --- Bottom bar ------------------------------------------------------------------------------

void MapsDiagramPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseOptionsFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    // The actions hold a guarded pointer because the bar's buttons can outlive the pane. A click
    // after that finds null and does nothing.
    QPointer<MapsDiagramPane> self(this);
    // Makes a button only if its pointer is empty, so filling a bar again reuses the existing
    // buttons. For a reused button the image, label and action passed here are dropped, and it
    // keeps its earlier state.
    auto make = [](QPointer<ButtonBarButton> &button, const char *image, const QString &label, ButtonBarButton::Action action) {
        if (!button)
            button = PaneBarButtons::makeButton(QLatin1String(image), label, QString(), std::move(action),
                                                ButtonBarButton::EdgeInsets());
        return button.data();
    };
    bar->addView(make(m_configurationButton, "OptionsIcon", L10n::app(QStringLiteral("_BaseOptionsFunctionPaneController_OptionsButton")),
                      [self](QWidget *sender) {
                          if (self)
                              self->openConfigurationWidget(sender);
                      }),
                 true, ButtonBar::Right);
    bar->addView(make(m_slideshowButton, "BottomBarPlayButton", L10n::app(QStringLiteral("_MapDiagramPane_StartSlideshow")),
                      [self](QWidget *) {
                          if (self)
                              self->toggleSlideshow();
                      }),
                 true, ButtonBar::Center);
    // The button is made with the play image, which is wrong if a slideshow is already running;
    // this call sets the actual state.
    updateSlideshowButton();
    if (!m_timeframeControl) {
        m_timeframeControl = new MapsDiagramPaneTimeframeControl;
        m_timeframeControl->setDelegate(this);
        // If there is no controller yet, the control is filled later, when the pane has been
        // added.
        if (m_mapsController)
            m_timeframeControl->updateWithDataSource(m_mapsController->currentDataSource());
    }
    bar->addView(m_timeframeControl, true, ButtonBar::Center);
    bar->addView(make(m_showAllYearsButton, "MapShowAllYearsButton", L10n::app(QStringLiteral("_MapDiagramPane_ShowAllYearsButton")),
                      [self](QWidget *) {
                          if (self)
                              self->showAllYears();
                      }),
                 true, ButtonBar::Center);
    updateShowAllYearsButton();
    bar->addView(make(m_sizeToFitButton, "SizeToFitButton",
                      L10n::app(QStringLiteral("_BaseChartFunctionPaneController_SizeToFitButton"), QStringLiteral("ChartPanes")),
                      [self](QWidget *) {
                          if (self)
                              self->sizeToFit();
                      }),
                 true, ButtonBar::Left);
}

void MapsDiagramPane::updateSlideshowButton()
{
    if (!m_slideshowButton)
        return;
    const bool running = m_mapsController && m_mapsController->slideshowRunning();
    m_slideshowButton->setMaskImage(ImageCatalog::imageNamed(
        running ? QStringLiteral("BottomBarStopButton") : QStringLiteral("BottomBarPlayButton"), QSize(24, 24)));
    m_slideshowButton->setLabel(L10n::app(running ? QStringLiteral("_MapDiagramPane_StopSlideshow")
                                                  : QStringLiteral("_MapDiagramPane_StartSlideshow")));
    m_slideshowButton->setGlows(running);
    // A running slideshow keeps the button enabled even if slideshowPossible() is false, since
    // otherwise it couldn't be stopped from here.
    m_slideshowButton->setEnabled(running || (m_mapsController && m_mapsController->slideshowPossible()));
}

void MapsDiagramPane::updateShowAllYearsButton()
{
    if (!m_showAllYearsButton)
        return;
    BaseMapsControllerDataSource *source = m_mapsController ? m_mapsController->currentDataSource() : nullptr;
    // Enabled only when the chosen years are narrower than the data. With data from 1800 to 1950,
    // a choice of 1850 to 1950 enables the button and 1800 to 1950 disables it. A fromYear of 0 or
    // less disables it whatever the other years are.
    m_showAllYearsButton->setEnabled(source && source->fromYear() > 0
                                     && (source->fromYear() != source->minYear() || source->toYear() != source->maxYear()));
}

void MapsDiagramPane::toggleSlideshow()
{
    if (!m_mapsController)
        return;
    // The button isn't changed here. The observers set in ensureController() do that once the
    // controller's values have changed.
    if (m_mapsController->slideshowRunning())
        m_mapsController->stopSlideshow();
    else if (m_mapsController->slideshowPossible())
        m_mapsController->startSlideshow();
}

void MapsDiagramPane::showAllYears()
{
    if (!m_mapsController)
        return;
    m_mapsController->showAllYears();
    // The fit is requested after the years are widened, so that it isn't based on the narrower
    // range.
    sizeToFit();
}

void MapsDiagramPane::sizeToFit()
{
    if (m_mapsController)
        m_mapsController->sizeToFit();
}

void MapsDiagramPane::openConfigurationWidget(QWidget *sender)
{
    // The order of the checks matters: the last one closes an open floating widget, so it runs
    // only when there is something to show. It also makes a second click on the button close the
    // popover instead of opening it again.
    if (!sender || !m_mapsController
        || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The list is fetched at each opening, so the popover follows the controller's present
    // configurations.
    const QList<BaseConfiguration *> configurations = m_mapsController->allConfigurations();
    ConfigurationView::showKeptPopover(m_configurationView,
                                       ConfigurationView::Objects(configurations.begin(), configurations.end()), sender,
                                       BaseFloatingWidget::Edge::Top, OptionsPopoverWidth);
}

void MapsDiagramPane::showFullLegend()
{
    BaseMapsControllerDataSource *source = m_mapsController ? m_mapsController->currentDataSource() : nullptr;
    MapsDiagramPane_MapView *column = mapView();
    // The popover hangs on the legend view, so the point is left null and isn't used.
    if (source && column && column->legendView())
        showLegendLayerInPopover(source->legendLayer(), column->legendView(), QPointF(), FullLegendWidth);
}

// Serves two cases. With a view, the popover is attached to it; without one, the map becomes the
// anchor and the popover appears at pointInMap. A layer that is null or has no information returns
// early, before any open popover is closed.
void MapsDiagramPane::showLegendLayerInPopover(const std::shared_ptr<BaseMapsControllerLegendLayer> &layer, QWidget *view,
                                               const QPointF &pointInMap, int width)
{
    if (!layer || !layer->hasAnyInformation())
        return;
    QWidget *anchor = view;
    MapsDiagramPane_MapView *column = mapView();
    if (!anchor && column)
        anchor = column->mapView();
    if (!anchor || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(anchor))
        return;
    auto *content = new LegendContentView(layer, width);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the content and, as it isn't set to resize its widget,
    // leaves it at the size from its constructor.
    scroll->setWidget(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    // Room for the scroll bar is added only when the legend is too tall, so the bar doesn't cover
    // it. With a width of 300 and a bar of 15, a tall legend gives 315 by the maximum height, and
    // a short one gives 300 by its own height.
    scroll->resize(width + (content->height() > LegendPopoverMaximumHeight ? scroll->verticalScrollBar()->sizeHint().width() : 0),
                   std::min(content->height(), LegendPopoverMaximumHeight));
    auto widget = std::make_shared<ExternalViewWidget>(scroll, this);
    m_legendPopover = widget;
    // A point of exactly (0, 0) counts as null and is treated as no position, so the popover is
    // then attached to the map as a whole.
    if (view || pointInMap.isNull()) {
        widget->showAttachedToView(anchor, QSize(), BaseFloatingWidget::Edge::Top);
    } else {
        widget->showAtPoint(pointInMap.toPoint(), anchor);
    }
}

// --- The controller's calls ------------------------------------------------------------------

BaseMapsControllerDataSource *MapsDiagramPane::mapsControllerRequestsDataSourceToSelectFirst(MapsController *controller)
{
    const QString identifier = preferenceValue(LastDataSourceIdentifierKey).toString();
    // Null means there is no remembered choice, as when the preference has never been written.
    return identifier.isEmpty() ? nullptr : controller->dataSourceForIdentifier(identifier);
}

void MapsDiagramPane::mapsControllerDidChangeCurrentDataSourceTo(MapsController *, BaseMapsControllerDataSource *source)
{
    if (m_timeframeControl)
        m_timeframeControl->updateWithDataSource(source);
    // A null source or an empty identifier isn't stored, so the last real choice stays available
    // for the next start.
    if (source && !source->dataSourceIdentifier().isEmpty())
        setPreferenceValue(LastDataSourceIdentifierKey, source->dataSourceIdentifier());
    updateShowAllYearsButton();
}

void MapsDiagramPane::mapsControllerDidMinAndMaxYearForDataSource(MapsController *, BaseMapsControllerDataSource *source)
{
    if (m_timeframeControl)
        m_timeframeControl->updateWithDataSource(source);
}

void MapsDiagramPane::mapsControllerDidFromAndToYearForDataSource(MapsController *, BaseMapsControllerDataSource *source)
{
    if (m_timeframeControl)
        m_timeframeControl->updateWithDataSource(source);
    updateShowAllYearsButton();
}

void MapsDiagramPane::mapsControllerDidFinishRebuildForDataSource(MapsController *, BaseMapsControllerDataSource *source)
{
    // The legend view is refreshed at the end of a rebuild, when the source's data is complete.
    if (MapsDiagramPane_MapView *column = mapView(); column && column->legendView())
        column->legendView()->updateWithDataSource(source);
    updateShowAllYearsButton();
}

void MapsDiagramPane::mapsControllerDidStartSlideshow(MapsController *)
{
    // A repaint is enough: the years haven't changed here, but
    // canTimeframeControlChangeTimeframe() now gives a different answer.
    if (m_timeframeControl)
        m_timeframeControl->update();
}

void MapsDiagramPane::mapsControllerDidStopSlideshow(MapsController *)
{
    if (m_timeframeControl)
        m_timeframeControl->update();
}

void MapsDiagramPane::mapsControllerDidSelectAnnotation(MapsController *controller, const MapMarker &marker,
                                                        const QPointF &viewPoint)
{
    BaseMapsControllerDataSource *source = controller->currentDataSource();
    MapsDiagramPane_MapView *column = mapView();
    if (!source || !column || !column->mapView())
        return;
    // The null view makes the map the anchor, with the popover at the marker's position.
    showLegendLayerInPopover(source->legendLayerForAnnotation(marker), nullptr, viewPoint);
}

void MapsDiagramPane::mapsControllerDidClickOnPointInMapView(MapsController *controller, const QPointF &viewPoint,
                                                             const MapPoint &point)
{
    BaseMapsControllerDataSource *source = controller->currentDataSource();
    MapsDiagramPane_MapView *column = mapView();
    if (!source || !column || !column->mapView())
        return;
    // Turns half the grouping distance from pixels into map units, so a click reaches equally far
    // on screen at each zoom. If GroupingPixels were 40 and zoomScale 8, the tolerance would be 20
    // * 8 = 160.
    const double tolerance = MapsController::GroupingPixels / 2 * column->mapView()->zoomScale();
    showLegendLayerInPopover(source->legendLayerForMKMapPoint(point, tolerance), nullptr, viewPoint);
}

void MapsDiagramPane::mapsControllerDisplayMessage(MapsController *, const QString &message)
{
    if (MapsDiagramPane_MapView *column = mapView())
        column->displayWarningMessage(message);
}

void MapsDiagramPane::mapsControllerRequestsEditForObject(MapsController *, BaseObject *object)
{
    FunctionPaneDescriptionPtr description = object ? objectEditFunctionPaneDescription(object) : nullptr;
    // Checked before anything is closed, so a request that can't be met leaves open popovers
    // alone.
    if (!description || !pathPaneContainerController())
        return;
    // Popovers are closed while this pane's content is still in place, because the next call
    // changes the path and may take their anchors away.
    if (QWidget *content = contentView())
        BaseFloatingWidget::closeCurrentWidgetsInWindow(content->window());
    pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

void MapsDiagramPane::timeframeControlDidChangeFromYearTo(MapsDiagramPaneTimeframeControl *, int year)
{
    // Only the controller is told. The button for all years follows when the controller reports
    // the new range back.
    if (m_mapsController)
        m_mapsController->setFromYear(year);
}

void MapsDiagramPane::timeframeControlDidChangeToYearTo(MapsDiagramPaneTimeframeControl *, int year)
{
    if (m_mapsController)
        m_mapsController->setToYear(year);
}

bool MapsDiagramPane::canTimeframeControlChangeTimeframe(MapsDiagramPaneTimeframeControl *)
{
    // The years are locked during a slideshow, and also while there is no controller to take them.
    return m_mapsController && !m_mapsController->slideshowRunning();
}

// --- Life cycle ------------------------------------------------------------------------------

void MapsDiagramPane::pathPaneContainerControllerDidFinishAddingPane()
{
    // Second attempt, for the case that no context was available when the content view was made.
    ensureController();
    // The columns attach to the controller here; then the controller reads the tree.
    BaseOptionsFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_mapsController)
        m_mapsController->start();
    // The control may have been created before the controller or its data source existed, so it is
    // filled again after the start.
    if (m_timeframeControl && m_mapsController)
        m_timeframeControl->updateWithDataSource(m_mapsController->currentDataSource());
    updateSlideshowButton();
    updateShowAllYearsButton();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("MapsDiagramPane"));
}

void MapsDiagramPane::teardown()
{
    if (m_mapsPaneTornDown)
        return;
    // Set before any other step, so a nested call returns at once and ensureController() can't
    // build a new controller during the shutdown.
    m_mapsPaneTornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_mapsController) {
        // Observers and delegate are cut before the controller shuts down, so nothing it does
        // while stopping calls back into this half-dismantled pane.
        m_mapsController->observable().removeObserver(this);
        m_mapsController->setDelegate(nullptr);
        m_mapsController->teardown();
    }
    if (m_configurationView) {
        m_configurationView->teardown();
        // Deletion waits for the event loop, so a handler of this view that is still running can
        // finish first.
        m_configurationView->deleteLater();
    }
    if (m_timeframeControl) {
        m_timeframeControl->setDelegate(nullptr);
        // A control that sits in a bar is deleted by its parent. One without a parent has no other
        // owner and would leak.
        if (!m_timeframeControl->parentWidget())
            delete m_timeframeControl.data();
    }
    // The same rule holds for the buttons. A guarded pointer is already null if the bar has
    // deleted its button.
    for (const QPointer<ButtonBarButton> &button :
         {m_slideshowButton, m_showAllYearsButton, m_sizeToFitButton, m_configurationButton})
        if (button && !button->parentWidget())
            delete button.data();
    BaseOptionsFunctionPaneController::teardown();
    // The controller object is kept until the base class has finished, because the columns were
    // attached to it and may still refer to it while they are taken down.
    m_mapsController.reset();
}

ALR_REGISTER_FUNCTION_PANE(MapsDiagramPane)
