/*
 * Shows a chart in a scroll area and turns mouse input into panning, zooming, hover marks and
 * clicks for a delegate. Points are either in view points or in container coordinates;
 * contentRect, the zoom and the scroll bar values together define the mapping, and painting, hit
 * testing and scrolling go through it. Code that changes the zoom, margins or container therefore
 * first notes a container point, then calls updateScrollBars, then scrolls back to that point,
 * because scroll bars clamp values to their current range. The hover and flash marks are plain
 * pointers into the container and are cleared whenever it is replaced.
 */
#include "ChartsCoreAnimationViewer.h"

#include "ChartsCoreAnimationViewerDelegate.h"

#include "core/charts/ChartCompositorLinkObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace {
// Manhattan distance in view points that a press may wander and still count as a click: 2 right
// and 2 down makes 4 and is a click, 3 and 2 makes 5 and starts a pan.
constexpr int DragThreshold = 4;
constexpr int SpinnerDelayMs = 400;
} // namespace

ChartsCoreAnimationViewer::ChartsCoreAnimationViewer(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Without tracking, Qt sends move events only while a button is down, and boxes could not be
    // marked under a free pointer.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    m_spinnerDelayTimer = new QTimer(this);
    m_spinnerDelayTimer->setSingleShot(true);
    m_spinnerDelayTimer->setInterval(SpinnerDelayMs);
    // Runs once the indicator has been wanted for the whole delay; work that finishes sooner never
    // shows it.
    connect(m_spinnerDelayTimer, &QTimer::timeout, this, [this] {
        m_spinnerVisible = m_spinnerWanted;
        if (m_spinnerVisible)
            m_spinnerTimer->start();
        viewport()->update();
    });
    m_spinnerTimer = new QTimer(this);
    m_spinnerTimer->setInterval(80);
    // One step of 30 degrees every 80 ms moves the pattern on by one of the twelve spokes, so a
    // full turn takes 960 ms.
    connect(m_spinnerTimer, &QTimer::timeout, this, [this] {
        m_spinnerAngle = (m_spinnerAngle + 30) % 360;
        viewport()->update();
    });
    m_flashTimer = new QTimer(this);
    m_flashTimer->setSingleShot(true);
    m_flashTimer->setInterval(250);
    // Ends the mark on a clicked object. A further click restarts the timer, so the newest mark
    // gets its full 250 ms.
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        m_flashed = nullptr;
        viewport()->update();
    });
}

ChartsCoreAnimationViewer::~ChartsCoreAnimationViewer()
{
    teardown();
}

// Can be called ahead of destruction; the destructor calls it again and the flag turns that second
// run into a no-op. Afterwards no new container is accepted.
void ChartsCoreAnimationViewer::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_revealAnimation)
        m_revealAnimation->stop();
    m_spinnerDelayTimer->stop();
    m_spinnerTimer->stop();
    m_flashTimer->stop();
    m_delegate = nullptr;
    m_hovered = nullptr;
    m_flashed = nullptr;
    // The renderer holds a bare pointer, so it has to let go before the shared container is
    // released.
    m_renderer.setContainer(nullptr);
    m_container.reset();
}

void ChartsCoreAnimationViewer::setChartCompositorObjectsContainer(
    std::shared_ptr<ChartCompositorObjectsContainer> container)
{
    if (m_tornDown)
        return;
    // Has to be read while the old container is still in place, because the conversion uses that
    // chart's bounds.
    const QPointF centre = m_container ? visibleCentre() : QPointF();
    const bool hadContainer = bool(m_container);
    // Set directly rather than through setHoveredObject, so the delegate gets no hover call for a
    // chart that is being swapped out.
    m_hovered = nullptr;
    m_flashed = nullptr;
    m_container = std::move(container);
    m_renderer.setContainer(m_container.get());
    updateScrollBars();
    // A rebuilt chart keeps the place the user looked at; a first one starts at its root.
    if (m_container && hadContainer)
        centreOn(centre);
    else if (const BaseChartCompositorObject *root =
                 m_container ? m_container->findObjectToUseAsRoot() : nullptr)
        centreOn(root->frame().center());
    viewport()->update();
}

void ChartsCoreAnimationViewer::invalidateChartObjects()
{
    if (m_tornDown)
        return;
    m_renderer.invalidate();
    viewport()->update();
}

// The conversions and scroll ranges all start from this rectangle, so a subclass that overrides it
// moves the whole mapping. With nothing to show it is a 1 by 1 placeholder, never an empty size. A
// margin of 20 view points at zoom 0.5 adds 40 container units, which again cover 20 points on
// screen.
QRectF ChartsCoreAnimationViewer::contentRect() const
{
    if (!m_container || !m_container->hasAnyContentInRootNode())
        return QRectF(0, 0, 1, 1);
    // The margins are view points (bars lying over the view, a border): in container units
    // they shrink as the zoom grows, so the chart keeps clear of the bars at every zoom.
    const QMarginsF margins = m_margins / std::max(m_zoom, 1e-6);
    return m_container->boundsOfTopLevelObjects().marginsAdded(margins);
}

// Scroll bar values are view points from the content's top left; when the content is smaller
// than the view it is centred.
QPointF ChartsCoreAnimationViewer::convertPointToContainerSpace(const QPointF &viewportPoint) const
{
    // The offset is where the content's top left lies in the view. Content 100 units wide at zoom
    // 2 in a view 300 wide is scaled to 200, so it starts at 50, and view x 150 maps to (150 - 50)
    // / 2 = 50 units, its middle. For larger content, a scroll value of 30 gives an offset of -30.
    const QRectF content = contentRect();
    const QSizeF scaled = content.size() * m_zoom;
    const QSizeF view = viewport()->size();
    const double ox = scaled.width() < view.width() ? (view.width() - scaled.width()) / 2
                                                    : -horizontalScrollBar()->value();
    const double oy = scaled.height() < view.height() ? (view.height() - scaled.height()) / 2
                                                      : -verticalScrollBar()->value();
    return content.topLeft() + (viewportPoint - QPointF(ox, oy)) / m_zoom;
}

QPointF ChartsCoreAnimationViewer::convertPointFromContainerSpace(const QPointF &containerPoint) const
{
    // The mapping is one scale and one shift, so knowing which container point lies at the view's
    // corner is enough to invert it.
    const QPointF origin = convertPointToContainerSpace(QPointF(0, 0));
    return (containerPoint - origin) * m_zoom;
}

QPointF ChartsCoreAnimationViewer::visibleCentre() const
{
    return convertPointToContainerSpace(QPointF(viewport()->width(), viewport()->height()) / 2);
}

void ChartsCoreAnimationViewer::updateScrollBars()
{
    const QSizeF scaled = contentRect().size() * m_zoom;
    const QSize view = viewport()->size();
    // Rounding up keeps the last fraction of a point reachable: 400.2 points in a view of 300 give
    // a range of 0 to 101. Content that fits gets the empty range 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(scaled.width())) - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(scaled.height())) - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

// The scroll bars clamp the result, so a point near the chart's edge ends up off centre, and
// content smaller than the view does not move. The ranges must already match the current zoom and
// margins.
void ChartsCoreAnimationViewer::centreOn(const QPointF &containerPoint)
{
    const QRectF content = contentRect();
    const QPointF scaled = (containerPoint - content.topLeft()) * m_zoom;
    horizontalScrollBar()->setValue(int(std::lround(scaled.x() - viewport()->width() / 2.0)));
    verticalScrollBar()->setValue(int(std::lround(scaled.y() - viewport()->height() / 2.0)));
    viewport()->update();
}

void ChartsCoreAnimationViewer::setZoomFactor(double zoom)
{
    setZoomFactor(zoom, visibleCentre());
}

// Limits the zoom to the user's range; sizeToFit calls applyZoomFactor directly to go below the
// minimum.
void ChartsCoreAnimationViewer::setZoomFactor(double zoom, const QPointF &fixedContainerPoint)
{
    applyZoomFactor(std::clamp(zoom, m_minimumZoom, m_maximumZoom), fixedContainerPoint);
}

void ChartsCoreAnimationViewer::applyZoomFactor(double zoom, const QPointF &fixedContainerPoint)
{
    // A NaN passes through std::clamp unchanged, so it is stopped here before it can spoil every
    // later conversion. An unchanged zoom emits no signal.
    if (!std::isfinite(zoom) || qFuzzyCompare(zoom, m_zoom))
        return;
    // Must be measured with the old zoom, before the next line replaces it.
    const QPointF before = convertPointFromContainerSpace(fixedContainerPoint);
    m_zoom = zoom;
    updateScrollBars();
    // Scroll so that the point lands where it was in the view.
    const QRectF content = contentRect();
    // The content rectangle is read again because its margins depend on the zoom. A point 100
    // units from the left that was shown at x 50 lies at 200 once the zoom is 2; scrolling to 150
    // puts it back at 50.
    const QPointF scaled = (fixedContainerPoint - content.topLeft()) * m_zoom;
    horizontalScrollBar()->setValue(int(std::lround(scaled.x() - before.x())));
    verticalScrollBar()->setValue(int(std::lround(scaled.y() - before.y())));
    viewport()->update();
    // Emitted last, so that listeners find the zoom and the scroll position already in step.
    Q_EMIT zoomFactorChanged(m_zoom);
}

void ChartsCoreAnimationViewer::setMinimumZoomFactor(double z)
{
    // The floor keeps the minimum above zero, since the conversions divide by the zoom.
    m_minimumZoom = std::max(0.001, z);
    if (m_zoom < m_minimumZoom)
        setZoomFactor(m_minimumZoom);
}

void ChartsCoreAnimationViewer::setMaximumZoomFactor(double z)
{
    // A value below the minimum is raised to it, because std::clamp needs its bounds in order.
    m_maximumZoom = std::max(m_minimumZoom, z);
    if (m_zoom > m_maximumZoom)
        setZoomFactor(m_maximumZoom);
}

// FitAll takes the smaller of the two ratios, so both directions fit; the other modes look at the
// height alone and differ in which part of a wide chart they show.
void ChartsCoreAnimationViewer::sizeToFit(int mode)
{
    if (!m_container || !m_container->hasAnyContentInRootNode())
        return;
    // The chart's own extent fitted into the view less the margins (view points).
    const QRectF bounds = contentRect().marginsRemoved(m_margins / std::max(m_zoom, 1e-6));
    // With 50 points of margin on each side, a view of 800 by 600 leaves 700 by 500. A chart of
    // 1000 by 1000 then gives 0.5 by height and 0.7 by width, and FitAll picks 0.5.
    const QSizeF view = QSizeF(viewport()->size()).shrunkBy(m_margins);
    const double byHeight = std::max(1.0, view.height()) / std::max(1.0, bounds.height());
    const double byWidth = std::max(1.0, view.width()) / std::max(1.0, bounds.width());
    // A small chart is shown at most at twice its size rather than blown up to the view.
    const double zoom = std::min(2.0, mode == FitAll ? std::min(byHeight, byWidth) : byHeight);
    // A chart too large for the smallest zoom the user can choose is still shown whole: Fit
    // may go below that zoom (the slider then stays at its end).
    applyZoomFactor(std::clamp(zoom, 0.001, m_maximumZoom), visibleCentre());
    // Read after the zoom is applied, since the margins in container units have changed with it.
    const QRectF content = contentRect();
    // Half a view width to the right of the left edge is the centre that brings that edge to the
    // view's left: a view of 800 at zoom 0.5 gives 800 units, which centreOn turns into scroll
    // value 0.
    if (mode == FitHeightOfWideChart)
        centreOn(QPointF(content.left() + viewport()->width() / 2.0 / m_zoom, content.center().y()));
    else if (mode == FitHeightScrollAcross) {
        // Starts at the root's horizontal position, or at the middle of the content if there is no
        // root.
        const BaseChartCompositorObject *root = m_container->findObjectToUseAsRoot();
        centreOn(QPointF(root ? root->frame().center().x() : content.center().x(),
                         content.center().y()));
    } else
        centreOn(content.center());
}

void ChartsCoreAnimationViewer::revealObjectToBeVisible(const BaseChartCompositorObject *object,
                                                        bool animated, double zoom)
{
    if (!object || !m_container)
        return;
    // Zero or a negative zoom means keep the present one. The zoom comes first so that the
    // scrolling below works with the final scale.
    if (zoom > 0)
        setZoomFactor(zoom, visibleCentre());
    const QPointF target = object->frame().center();
    // A running animation would go on calling centreOn and pull the view away from the new target.
    if (m_revealAnimation)
        m_revealAnimation->stop();
    if (!animated) {
        centreOn(target);
        return;
    }
    // It runs between container points, and centreOn converts each step with the zoom of that
    // moment, so zooming meanwhile does not make it miss the target.
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(visibleCentre());
    animation->setEndValue(target);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { centreOn(v.toPointF()); });
    m_revealAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChartsCoreAnimationViewer::setMargins(const QMarginsF &margins)
{
    // New margins move the content's top left, so the same scroll values would show another place;
    // the old centre is noted first and restored last.
    const QPointF centre = visibleCentre();
    m_margins = margins;
    updateScrollBars();
    centreOn(centre);
}

double ChartsCoreAnimationViewer::distanceOfObjectsToTopBorder() const
{
    if (!m_container || !m_container->hasAnyContentInRootNode())
        return 0;
    // Uses the bounds without margins. The result is in view points and turns negative once the
    // top of the chart is scrolled out of sight.
    return convertPointFromContainerSpace(m_container->boundsOfTopLevelObjects().topLeft()).y();
}

void ChartsCoreAnimationViewer::setShowsProgressIndicator(bool on)
{
    m_spinnerWanted = on;
    if (on) {
        // Repeated calls while the delay is running do not restart it, so frequent requests cannot
        // postpone the indicator.
        if (!m_spinnerVisible && !m_spinnerDelayTimer->isActive())
            m_spinnerDelayTimer->start();
    } else {
        m_spinnerDelayTimer->stop();
        m_spinnerTimer->stop();
        m_spinnerVisible = false;
        viewport()->update();
    }
}

// The result points into the container and is valid only as long as the container keeps that
// object.
BaseChartCompositorObject *ChartsCoreAnimationViewer::objectAtViewportPoint(const QPointF &point) const
{
    if (!m_container)
        return nullptr;
    return m_renderer.objectAtPoint(convertPointToContainerSpace(point));
}

void ChartsCoreAnimationViewer::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QColor background = m_container
                                  ? m_container->chartCompositorStyle().predominantBackgroundColor()
                                  : palette().color(QPalette::Base);
    painter.fillRect(event->rect(), background);
    if (m_container) {
        const QPointF origin = convertPointToContainerSpace(QPointF(0, 0));
        // Scaling first and translating second maps a point p to (p - origin) * zoom, the same as
        // convertPointFromContainerSpace, so drawing and hit testing agree.
        painter.scale(m_zoom, m_zoom);
        painter.translate(-origin);
        // QRect's bottom right is the last pixel inside, hence the extra point; without it the
        // final row and column would be left out of the exposed area.
        const QRectF exposed(convertPointToContainerSpace(event->rect().topLeft()),
                             convertPointToContainerSpace(event->rect().bottomRight() + QPoint(1, 1)));
        m_renderer.draw(&painter, exposed, false);
        // The marks over the chart: the hovered person box and the one just clicked.
        const QColor accent = palette().color(QPalette::Highlight);
        painter.setBrush(Qt::NoBrush);
        if (m_hovered) {
            painter.setPen(QPen(accent, 2 / m_zoom));
            painter.drawRoundedRect(m_hovered->frame().adjusted(-2, -2, 2, 2), 7, 7);
        }
        if (m_flashed) {
            QColor flash = accent;
            flash.setAlpha(90);
            painter.setPen(Qt::NoPen);
            painter.setBrush(flash);
            painter.drawRoundedRect(m_flashed->frame(), 6, 6);
        }
        // The indicator below is laid out in view points.
        painter.resetTransform();
    }
    if (m_spinnerVisible) {
        const QPointF c(viewport()->width() / 2.0, viewport()->height() / 2.0);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 12; ++i) {
            QColor color = palette().color(QPalette::Text);
            // The added 12 keeps the remainder from going negative. At angle 90 the shift is 3:
            // spoke 3 gets 0 and is faintest at 0.15, spoke 2 gets 11 and is strongest at about
            // 0.93, so the bright end leads round to the next spoke as the angle grows.
            color.setAlphaF(0.15 + 0.85 * ((12 + i - m_spinnerAngle / 30) % 12) / 12.0);
            painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
            const double a = qDegreesToRadians(i * 30.0);
            painter.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 8,
                             c + QPointF(std::cos(a), std::sin(a)) * 16);
        }
    }
}

void ChartsCoreAnimationViewer::resizeEvent(QResizeEvent *event)
{
    // Read before updateScrollBars, whose new ranges may clamp the scroll values it is computed
    // from.
    const QPointF centre = m_container ? visibleCentre() : QPointF();
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (m_container)
        centreOn(centre);
}

// The offsets are not needed, because painting reads the scroll bars afresh.
void ChartsCoreAnimationViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ChartsCoreAnimationViewer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_pressPosition = event->position().toPoint();
    m_lastDragPosition = m_pressPosition;
    m_dragging = false;
}

void ChartsCoreAnimationViewer::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // Until the threshold is passed the move still counts as hovering. On the first pan step
        // the last position is still the press position, so the distance already covered is made
        // up and the chart does not lag behind the pointer.
        if (!m_dragging && (pos - m_pressPosition).manhattanLength() > DragThreshold) {
            m_dragging = true;
            viewport()->setCursor(Qt::ClosedHandCursor);
        }
        if (m_dragging) {
            const QPoint delta = pos - m_lastDragPosition;
            // Subtracting makes the chart follow the hand: 10 points to the right lowers the value
            // by 10.
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
            m_lastDragPosition = pos;
            return;
        }
    }
    BaseChartCompositorObject *hit = objectAtViewportPoint(event->position());
    // Only person boxes are marked under the pointer.
    setHoveredObject(hit && hit->kind() == BaseChartCompositorObject::PersonItemKind ? hit : nullptr);
}

void ChartsCoreAnimationViewer::setHoveredObject(BaseChartCompositorObject *object)
{
    // The delegate hears only of changes, not of every move within a box; a null object tells it
    // that the pointer is over no person box.
    if (object == m_hovered)
        return;
    m_hovered = object;
    viewport()->update();
    if (m_delegate)
        m_delegate->chartsViewerDidHoverOverObject(this, object);
}

void ChartsCoreAnimationViewer::leaveEvent(QEvent *event)
{
    setHoveredObject(nullptr);
    QAbstractScrollArea::leaveEvent(event);
}

void ChartsCoreAnimationViewer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    // The end of a pan is not a click, so nothing is reported to the delegate.
    if (m_dragging) {
        m_dragging = false;
        viewport()->unsetCursor();
        return;
    }
    handleClick(event->position(), 1);
}

// Qt delivers the first press and release of a double click as usual, so a delegate gets a count
// of 1 before this count of 2.
void ChartsCoreAnimationViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        handleClick(event->position(), 2);
}

// A hit is reported first as a chart object, then once more by kind for person boxes and links; a
// click on empty space reports only the container point.
void ChartsCoreAnimationViewer::handleClick(const QPointF &viewportPoint, int clickCount)
{
    BaseChartCompositorObject *hit = objectAtViewportPoint(viewportPoint);
    if (!hit) {
        if (m_delegate && m_container)
            m_delegate->chartsViewerDidClickAtPointInObjectsContainerSpace(
                this, convertPointToContainerSpace(viewportPoint));
        return;
    }
    m_flashed = hit;
    m_flashTimer->start();
    viewport()->update();
    // The delegate may replace the container while it handles a click: hold on to it.
    const std::shared_ptr<ChartCompositorObjectsContainer> keep = m_container;
    // The delegate is tested before each call, since an earlier call may have led to its being
    // cleared.
    if (m_delegate)
        m_delegate->chartsViewerDidClickOnChartObject(this, hit, clickCount);
    if (hit->kind() == BaseChartCompositorObject::PersonItemKind) {
        if (m_delegate)
            m_delegate->chartsViewerDidClickOnDatabaseObjectWithUniqueID(
                this, static_cast<ChartCompositorPersonItemObject *>(hit)->personUniqueID(),
                clickCount);
    } else if (hit->kind() == BaseChartCompositorObject::LinkKind) {
        auto *link = static_cast<ChartCompositorLinkObject *>(hit);
        // The delegate's answer decides whether the viewer scrolls to the link's target; without a
        // delegate it does. If the container was swapped during the calls, the view is left alone.
        const bool reveal = !m_delegate || m_delegate->chartsViewerDidClickOnLinkObject(this, link);
        if (reveal && m_container == keep && m_container)
            revealObjectToBeVisible(
                m_container->rootNode()->findSubObjectWithIdentifier(link->targetObjectIdentifier()));
    }
}

void ChartsCoreAnimationViewer::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 units per notch of a common wheel; finer devices give fractions. Purely
    // horizontal movement goes to the base class as scrolling.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return QAbstractScrollArea::wheelEvent(event);
    const QPointF anchor = convertPointToContainerSpace(event->position());
    // A power makes steps cancel out: two notches up from 1 give 1.3225 and two down lead back to
    // 1, within the zoom limits. The anchor keeps the chart point under the pointer in place where
    // the scroll range allows.
    setZoomFactor(m_zoom * std::pow(1.15, steps), anchor);
    event->accept();
}
