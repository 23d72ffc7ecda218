/*
 * Builds the chart column around one viewer and turns the viewer's signals and delegate calls into
 * work for the chart pane or for popovers. Content creation comes first; zoom limits and zoom
 * observation wait until the pane has been added, because the limits come from the pane. Scrolling
 * and zooming share one routine that closes popovers hanging on the chart, while the click
 * handlers check their input, resolve an object, year or article and then pass it to the pane or
 * open a registered widget. The viewer is held through a guarded pointer, so layout, popover
 * closing and teardown test it before use.
 */
#include "BaseChartViewerFunctionPaneControllerChartView.h"

#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "core/charts/BaseChartCompositorObject.h"
#include "core/charts/ChartCompositorGroupObject.h"
#include "core/charts/ChartCompositorLinkObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/GridGeneratorChartCompositorObject.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/SheetRegistry.h"
#include "panes/UnavailableFeatureAlert.h"
#include "panes/ViewFiller.h"
#include "platform/L10n.h"
#include "platform/widgets/PlatformAdditions.h"

#include <QScrollBar>

#include <cmath>

BaseChartViewerFunctionPaneControllerChartView::BaseChartViewerFunctionPaneControllerChartView(
    FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

BaseChartViewerFunctionPaneControllerChartView::~BaseChartViewerFunctionPaneControllerChartView()
{
    // Inside a destructor this call resolves to this class's own teardown, not to an override
    // further down. A teardown that already ran is harmless for the viewer part, which is guarded
    // by m_columnTornDown.
    teardown();
}

// Null when the column has no pane or sits in a pane of another class, so callers test the result
// before using it.
BaseChartViewerFunctionPaneController *BaseChartViewerFunctionPaneControllerChartView::chartPane() const
{
    return qobject_cast<BaseChartViewerFunctionPaneController *>(functionPane());
}

bool BaseChartViewerFunctionPaneControllerChartView::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(100, 100);
    // The viewer is a child of the plain widget and is deleted with it; the guarded member then
    // reads as null.
    m_chartsView = new ChartsCoreAnimationViewer(view);
    m_chartsView->resize(100, 100);
    m_chartsView->setDelegate(this);
    ViewFiller::fill(m_chartsView, view);
    // Scrolling or zooming closes the popovers that point into the chart.
    QPointer<BaseChartViewerFunctionPaneControllerChartView> self(this);
    // One handler serves both scroll bars. It stores nothing itself: the will/did pair only
    // announces that the visibility of the top bar background may have changed, so that observers
    // read it again.
    const auto scrolled = [self] {
        if (!self)
            return;
        self->closeAllWidgetsAttachedToChartView();
        if (BaseChartViewerFunctionPaneController *pane = self->chartPane()) {
            pane->announceWillChangeValueForKey(BaseFunctionPaneController::TopBarBackgroundIsVisibleKey);
            pane->announceDidChangeValueForKey(BaseFunctionPaneController::TopBarBackgroundIsVisibleKey);
        }
    };
    connect(m_chartsView->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(m_chartsView->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    setContentView(view);
    return true;
}

void BaseChartViewerFunctionPaneControllerChartView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    BaseChartViewerFunctionPaneController *pane = chartPane();
    if (!pane || !m_chartsView)
        return;
    // The limits are set before the zoom signal is connected, so on the first pass a zoom change
    // they cause does not reach the handler below. The slider update at the end covers that case.
    m_chartsView->setMinimumZoomFactor(pane->minimumZoomFactor());
    m_chartsView->setMaximumZoomFactor(pane->maximumZoomFactor());
    // A lambda connection cannot be made unique by Qt, so without this flag a second call would
    // connect again and each zoom change would run the handler twice.
    if (!m_observingZoom) {
        m_observingZoom = true;
        QPointer<BaseChartViewerFunctionPaneControllerChartView> self(this);
        connect(m_chartsView, &ChartsCoreAnimationViewer::zoomFactorChanged, this, [self] {
            if (!self)
                return;
            self->closeAllWidgetsAttachedToChartView();
            if (BaseChartViewerFunctionPaneController *p = self->chartPane())
                p->updateZoomSlider();
        });
    }
    pane->updateZoomSlider();
}

void BaseChartViewerFunctionPaneControllerChartView::layoutMarginsChanged()
{
    BaseFunctionPaneContainerSubViewController::layoutMarginsChanged();
    if (!m_chartsView)
        return;
    // Each side gets 40 of free space, and the left, top and bottom add the pane's layout margin.
    // With margins of left 0, top 50 and bottom 30 the chart gets 40, 90, 40 and 70 (left, top,
    // right, bottom), while the scroll bar insets take the bare 50 and 30.
    m_chartsView->setMargins(QMarginsF(leftLayoutMargin() + 40, topLayoutMargin() + 40, 40,
                                       bottomLayoutMargin() + 40));
    // The chart scrolls on under the bars; its scroll bar stays between them.
    PlatformAdditions::setScrollerInsets(m_chartsView, QMargins(0, topLayoutMargin(), 0, bottomLayoutMargin()));
}

void BaseChartViewerFunctionPaneControllerChartView::closeAllWidgetsAttachedToChartView()
{
    if (!m_chartsView || !m_chartsView->window())
        return;
    // The topmost widget decides for the whole window: if it hangs on the viewer or on something
    // inside it, the window's current widgets are closed, otherwise they all stay. The equality
    // test is needed because isAncestorOf does not count a widget as its own ancestor.
    BaseFloatingWidget *top = BaseFloatingWidget::currentTopmostWidgetInWindow(m_chartsView->window());
    if (top && top->attachedToView() &&
        (top->attachedToView() == m_chartsView || m_chartsView->isAncestorOf(top->attachedToView())))
        BaseFloatingWidget::closeCurrentWidgetsInWindow(m_chartsView->window());
}

void BaseChartViewerFunctionPaneControllerChartView::chartsViewerDidClickOnDatabaseObjectWithUniqueID(
    ChartsCoreAnimationViewer *viewer, const QString &uniqueID, int clickCount)
{
    (void)clickCount;
    // The click count is ignored, so a double click is handled like a single one. Without a pane
    // or a database context the click has no effect.
    BaseChartViewerFunctionPaneController *pane = chartPane();
    ManagedObjectContext *context = managedObjectContext();
    if (!pane || !context || !viewer)
        return;
    // An object deleted since the chart was built still flashes but opens nothing.
    BaseObject *object = context->objectForUniqueID(uniqueID, QStringLiteral("BaseObject"));
    if (!object || object->isDeleted())
        return;
    // The point is in viewport coordinates, hence the viewport and not the viewer is passed as the
    // view it belongs to.
    pane->coreDataObjectsHaveBeenClickedInView(QList<BaseObject *>{object}, viewer->viewport(),
                                               viewer->lastClickViewportPoint());
}

bool BaseChartViewerFunctionPaneControllerChartView::chartsViewerDidClickOnLinkObject(
    ChartsCoreAnimationViewer *viewer, ChartCompositorLinkObject *link)
{
    // The viewer reveals the box the link repeats when it is found.
    return viewer && link && viewer->chartCompositorObjectsContainer() &&
           viewer->chartCompositorObjectsContainer()->rootNode()->findSubObjectWithIdentifier(
               link->targetObjectIdentifier());
}

// Walks the object tree depth first with an explicit stack. The last child pushed is looked at
// first, and the first grid that gives a finite date for the point settles the answer.
std::optional<int> BaseChartViewerFunctionPaneControllerChartView::yearOfGridAtPoint(ChartsCoreAnimationViewer *viewer,
                                                                                   const QPointF &point)
{
    if (!viewer || !viewer->chartCompositorObjectsContainer())
        return std::nullopt;
    std::vector<BaseChartCompositorObject *> stack{viewer->chartCompositorObjectsContainer()->rootNode()};
    while (!stack.empty()) {
        BaseChartCompositorObject *object = stack.back();
        stack.pop_back();
        if (auto *grid = dynamic_cast<GridGeneratorChartCompositorObject *>(object)) {
            const double date = grid->dateAtPoint(point);
            // Floor, not a plain cast, keeps dates below zero in the right year: 1850.75 gives
            // 1850 and -0.5 gives -1, where a cast would give 0.
            if (std::isfinite(date))
                return int(std::floor(date));
            // A grid that does not cover the point is passed over together with its children, and
            // the search goes on with the others.
            continue;
        }
        // Grids are groups near the top: shapes and boxes hold none.
        if (object->kind() == BaseChartCompositorObject::GroupKind)
            for (const auto &sub : object->subObjects())
                stack.push_back(sub.get());
    }
    return std::nullopt;
}

void BaseChartViewerFunctionPaneControllerChartView::chartsViewerDidClickAtPointInObjectsContainerSpace(
    ChartsCoreAnimationViewer *viewer, const QPointF &point)
{
    // The year is looked up before the popover check, so a click off the grid returns without
    // touching an open popover here.
    const std::optional<int> year = yearOfGridAtPoint(viewer, point);
    if (!year)
        return;
    // A click while a popover was just open only closes it.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(viewer))
        return;
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    // Both ends of the range carry the same year, so a click at 1850.75 asks for 1850 to 1850.
    request.arguments.insert(QStringLiteral("startYear"), qint64(*year));
    request.arguments.insert(QStringLiteral("endYear"), qint64(*year));
    std::unique_ptr<BaseFloatingWidget> made =
        WidgetRegistry::instance().create(QStringLiteral("HistoryEventsWidget"), request);
    // A null result means the registry made no widget; the user then gets an alert naming the year
    // instead of a click without effect.
    if (!made) {
        UnavailableFeatureAlert::show(viewer, L10n::app("_BaseChartViewerFunctionPaneController_HistoricalEventsOfYear",
                                                        QStringLiteral("ChartPanes"))
                                                  .arg(*year));
        return;
    }
    std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
    widget->showAtCursorPositionInView(viewer);
}

void BaseChartViewerFunctionPaneControllerChartView::chartsViewerDidClickOnChartObject(
    ChartsCoreAnimationViewer *viewer, BaseChartCompositorObject *object, int clickCount)
{
    Q_UNUSED(clickCount)
    // A historical event along a timeline names its article after "history:".
    static const QString HistoryPrefix = QStringLiteral("history:");
    // A null object gives an empty identifier, which fails the prefix test. A bare prefix with no
    // article after it is turned away by the size comparison.
    const QString identifier = object ? object->identifier() : QString();
    if (!viewer || !identifier.startsWith(HistoryPrefix) || identifier.size() == HistoryPrefix.size())
        return;
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(viewer))
        return;
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    // The prefix has 8 characters, so "history:Steam_engine" yields "Steam_engine" as the article.
    request.arguments.insert(QStringLiteral("wikiLink"), identifier.mid(HistoryPrefix.size()));
    std::unique_ptr<BaseFloatingWidget> made = WidgetRegistry::instance().create(QStringLiteral("WebBrowserWidget"), request);
    if (!made) {
        UnavailableFeatureAlert::show(viewer, L10n::app(QStringLiteral("_EditControllerView_Feature_WebBrowserWidget")));
        return;
    }
    std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
    widget->resizeToSize(QSize(900, 500), false);
    widget->showAtCursorPositionInView(viewer);
}

// Can be called repeatedly: the flag lets the viewer part run once, while the base class is called
// every time. The zoom connection and the delegate are dropped before the viewer tears down, so
// that neither calls back into this column while it is going away.
void BaseChartViewerFunctionPaneControllerChartView::teardown()
{
    if (!m_columnTornDown) {
        m_columnTornDown = true;
        if (m_chartsView) {
            disconnect(m_chartsView, nullptr, this, nullptr);
            m_chartsView->setDelegate(nullptr);
            m_chartsView->teardown();
        }
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(BaseChartViewerFunctionPaneControllerChartView)
