#pragma once

#include "core/charts/ChartRenderer.h"

#include <QAbstractScrollArea>
#include <QMarginsF>
#include <QPointer>

#include <memory>

class BaseChartCompositorObject;
class ChartCompositorObjectsContainer;
class ChartsCoreAnimationViewerDelegate;
class QVariantAnimation;

// Shows a chart container: paints only the exposed part through the core's renderer, zooms
// (wheel, slider, fit) around a point that stays where it is, pans by dragging, marks the
// person box under the pointer and briefly flashes a clicked one, and reports clicks to its
// delegate. Positions given to and answered by it are in container coordinates unless said.
class ChartsCoreAnimationViewer : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(double zoomFactor READ zoomFactor WRITE setZoomFactor NOTIFY zoomFactorChanged)
public:
    // sizeToFit modes: the whole chart; the chart's height with scrolling across; the height
    // of a very wide chart, starting at its left end.
    enum SizeToFitMode { FitAll = 0, FitHeightScrollAcross = 1, FitHeightOfWideChart = 2 };

    explicit ChartsCoreAnimationViewer(QWidget *parent = nullptr);
    ~ChartsCoreAnimationViewer() override;

    void setChartCompositorObjectsContainer(std::shared_ptr<ChartCompositorObjectsContainer> container);
    std::shared_ptr<ChartCompositorObjectsContainer> chartCompositorObjectsContainer() const
    {
        return m_container;
    }
    void setDelegate(ChartsCoreAnimationViewerDelegate *delegate) { m_delegate = delegate; }

    double zoomFactor() const { return m_zoom; }
    // Keeps the centre of the view where it is.
    void setZoomFactor(double zoom);
    // Keeps the container point at the same place in the view.
    void setZoomFactor(double zoom, const QPointF &fixedContainerPoint);
    double minimumZoomFactor() const { return m_minimumZoom; }
    double maximumZoomFactor() const { return m_maximumZoom; }
    void setMinimumZoomFactor(double z);
    void setMaximumZoomFactor(double z);

    void sizeToFit(int mode = FitAll);
    // Scrolls (animated or at once) so that the object is in view, centred; with a zoom > 0
    // also zooms to it.
    void revealObjectToBeVisible(const BaseChartCompositorObject *object, bool animated = true,
                                 double zoom = 0);
    // Room kept around the chart, in view points at every zoom (bars lying over the view and a
    // border); Fit fits the chart into the view less them.
    void setMargins(const QMarginsF &margins);
    QMarginsF margins() const { return m_margins; }
    // How far below the top border the chart's first objects are drawn, in view points.
    double distanceOfObjectsToTopBorder() const;

    // Shows a spinner over the chart after a short delay, until switched off.
    void setShowsProgressIndicator(bool on);
    bool isProgressIndicatorVisible() const { return m_spinnerVisible; }

    QPointF convertPointToContainerSpace(const QPointF &viewportPoint) const;
    QPointF convertPointFromContainerSpace(const QPointF &containerPoint) const;
    // The centre of the visible part, in container coordinates.
    QPointF visibleCentre() const;
    BaseChartCompositorObject *hoveredObject() const { return m_hovered; }
    // Where the click that is being reported happened, in viewport coordinates.
    QPoint lastClickViewportPoint() const { return m_pressPosition; }
    BaseChartCompositorObject *objectAtViewportPoint(const QPointF &point) const;

    void teardown();

Q_SIGNALS:
    void zoomFactorChanged(double zoomFactor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

    // Chart bounds plus margins, container coordinates.
    virtual QRectF contentRect() const;
    void updateScrollBars();
    void centreOn(const QPointF &containerPoint);
    const ChartRenderer &renderer() const { return m_renderer; }
    // After objects of the chart changed: a new index for drawing and hit tests, and a repaint.
    void invalidateChartObjects();
    bool isPanning() const { return m_dragging; }

private:
    // Sets the zoom as given (the callers bound it), keeping the container point in place.
    void applyZoomFactor(double zoom, const QPointF &fixedContainerPoint);
    void handleClick(const QPointF &viewportPoint, int clickCount);
    void setHoveredObject(BaseChartCompositorObject *object);

    std::shared_ptr<ChartCompositorObjectsContainer> m_container;
    ChartRenderer m_renderer;
    ChartsCoreAnimationViewerDelegate *m_delegate = nullptr;
    double m_zoom = 1.0;
    double m_minimumZoom = 0.05;
    double m_maximumZoom = 5.0;
    QMarginsF m_margins{40, 40, 40, 40};
    BaseChartCompositorObject *m_hovered = nullptr;
    const BaseChartCompositorObject *m_flashed = nullptr;
    QPoint m_pressPosition;
    QPoint m_lastDragPosition;
    bool m_dragging = false;
    bool m_spinnerWanted = false;
    bool m_spinnerVisible = false;
    int m_spinnerAngle = 0;
    QPointer<QVariantAnimation> m_revealAnimation;
    class QTimer *m_spinnerDelayTimer = nullptr;
    class QTimer *m_spinnerTimer = nullptr;
    class QTimer *m_flashTimer = nullptr;
    bool m_tornDown = false;
};
