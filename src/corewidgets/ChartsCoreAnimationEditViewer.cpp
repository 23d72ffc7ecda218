/*
 * Adds selecting, moving, resizing and rubber-band selection to the chart viewer, with the
 * selection itself kept by the editor object. A mouse press records the selection and the original
 * frames, and a move beyond the threshold picks one kind of drag. Moves and resizes are then
 * applied straight to the objects so that the user sees them live. On release finishDrag()
 * restores the recorded state and repeats the change through the container. While a drag lasts,
 * m_frozenContentRect holds the scrolled area still; endAlteringKeepingView() must clear it
 * afterwards.
 */
#include "ChartsCoreAnimationEditViewer.h"

#include "core/charts/BaseChartCompositorObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorShapeObject.h"
#include "core/charts/ChartsEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include <cmath>

namespace {
constexpr int DragThreshold = 3;
// In viewport pixels, so the handles look the same at every zoom; MinimumObjectSide is in the
// chart's own units.
constexpr double HandleSize = 8;
constexpr double MinimumObjectSide = 4;
constexpr double ExtraPadding = 40;

// Handles: 0 top left, 1 top, 2 top right, 3 right, 4 bottom right, 5 bottom, 6 bottom left, 7 left.
QPointF handlePoint(const QRectF &r, int handle)
{
    switch (handle) {
    case 0: return r.topLeft();
    case 1: return {r.center().x(), r.top()};
    case 2: return r.topRight();
    case 3: return {r.right(), r.center().y()};
    case 4: return r.bottomRight();
    case 5: return {r.center().x(), r.bottom()};
    case 6: return r.bottomLeft();
    default: return {r.left(), r.center().y()};
    }
}
} // namespace

ChartsCoreAnimationEditViewer::ChartsCoreAnimationEditViewer(QWidget *parent)
    : ChartsCoreAnimationViewer(parent)
    , m_editor(new ChartsEditor(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Clicks land on the viewport, but the keys are handled by this widget, so the focus is passed
    // on to it.
    viewport()->setFocusProxy(this);
    connect(m_editor, &ChartsEditor::configurationsToDisplayChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_editor, &ChartsEditor::selectedObjectsNeedDisplay, viewport(), qOverload<>(&QWidget::update));
}

ChartsCoreAnimationEditViewer::~ChartsCoreAnimationEditViewer()
{
    teardown();
}

void ChartsCoreAnimationEditViewer::teardown()
{
    // The destructor calls this again after an explicit teardown(); the flag makes the second call
    // do nothing.
    if (m_editTornDown)
        return;
    m_editTornDown = true;
    // Done before the base class is torn down, because the container is reached through the base
    // class.
    if (const auto container = chartCompositorObjectsContainer())
        container->removeDelegate(this);
    if (m_editor)
        m_editor->teardown();
    ChartsCoreAnimationViewer::teardown();
}

void ChartsCoreAnimationEditViewer::setChartCompositorObjectsContainer(
    std::shared_ptr<ChartCompositorObjectsContainer> container)
{
    if (m_editTornDown)
        return;
    if (const auto old = chartCompositorObjectsContainer())
        old->removeDelegate(this);
    m_drag = NoDrag;
    if (container) {
        // Prepared before this view becomes a delegate, so what the preparation changes is not
        // reported back here.
        container->prepareForEditing();
        container->addDelegate(this);
    }
    // The editor gets the container first: the std::move in the next call leaves this pointer
    // empty.
    m_editor->setChartCompositorObjectsContainer(container);
    ChartsCoreAnimationViewer::setChartCompositorObjectsContainer(std::move(container));
}

void ChartsCoreAnimationEditViewer::setIsInReadOnlyMode(bool readOnly)
{
    m_readOnly = readOnly;
    m_editor->setIsInReadOnlyMode(readOnly);
    viewport()->update();
}

QRectF ChartsCoreAnimationEditViewer::contentRect() const
{
    // Non-null only from the moment a press becomes a drag until endAlteringKeepingView().
    // Otherwise the margin applies on each side: a chart of 200 by 100 gives an area of 280 by
    // 180.
    if (!m_frozenContentRect.isNull())
        return m_frozenContentRect;
    // Room around the chart to drag objects into.
    return ChartsCoreAnimationViewer::contentRect().adjusted(-ExtraPadding, -ExtraPadding, ExtraPadding,
                                                             ExtraPadding);
}

QRectF ChartsCoreAnimationEditViewer::visibleRectInObjectsSpace() const
{
    return QRectF(convertPointToContainerSpace(QPointF(0, 0)),
                  convertPointToContainerSpace(QPointF(viewport()->width(), viewport()->height())));
}

void ChartsCoreAnimationEditViewer::deleteSelection()
{
    // Refused during a drag, because m_originalFrames holds plain pointers to the selected objects
    // and finishDrag() still uses them.
    if (!m_readOnly && !isCurrentlyAlteringObjects())
        m_editor->deleteSelectedObjects();
}

void ChartsCoreAnimationEditViewer::makeChartsViewFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
}

void ChartsCoreAnimationEditViewer::chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *,
                                                                             int,
                                                                             const QList<BaseChartCompositorObject *> &)
{
    // Changes reported during a drag only refresh the picture; the scroll bars catch up in
    // endAlteringKeepingView().
    invalidateChartObjects();
    if (m_frozenContentRect.isNull()) {
        // The chart's bounds may have changed: the view keeps showing the same place.
        const QPointF centre = visibleCentre();
        updateScrollBars();
        centreOn(centre);
    }
}

// Selection handles -----------------------------------------------------------------------------

BaseChartCompositorObject *ChartsCoreAnimationEditViewer::resizableSelectedObject() const
{
    const QList<BaseChartCompositorObject *> movable = m_editor->movableSelectedObjects();
    // Both counts must be 1: with two objects selected, one of them not movable, there are no
    // handles.
    return movable.size() == 1 && m_editor->selectedObjects().size() == 1 ? movable.first() : nullptr;
}

QList<QRectF> ChartsCoreAnimationEditViewer::selectionHandleRectsInViewport() const
{
    QList<QRectF> rects;
    BaseChartCompositorObject *object = m_readOnly ? nullptr : resizableSelectedObject();
    if (!object)
        return rects;
    // The frame is converted to viewport coordinates before the handles are laid out, so zooming
    // moves them but does not scale them. A corner at (100, 50) gets the square from (96, 46) to
    // (104, 54).
    const QRectF frame(convertPointFromContainerSpace(object->frame().topLeft()),
                       convertPointFromContainerSpace(object->frame().bottomRight()));
    for (int h = 0; h < 8; ++h) {
        const QPointF p = handlePoint(frame, h);
        rects << QRectF(p.x() - HandleSize / 2, p.y() - HandleSize / 2, HandleSize, HandleSize);
    }
    return rects;
}

int ChartsCoreAnimationEditViewer::handleAtViewportPoint(const QPointF &point) const
{
    const QList<QRectF> rects = selectionHandleRectsInViewport();
    // Each handle can be hit 2 pixels beyond its edge, which makes 12 by 12 pixels. On a small
    // object the handles overlap and the lowest index wins, so the top left corner goes before the
    // others. The result is -1 when no handle is hit or none is shown.
    for (int h = 0; h < rects.size(); ++h)
        if (rects[h].adjusted(-2, -2, 2, 2).contains(point))
            return h;
    return -1;
}

// Painting --------------------------------------------------------------------------------------

void ChartsCoreAnimationEditViewer::paintEvent(QPaintEvent *event)
{
    // The chart is painted first, so that pages, outlines, handles and guides lie on top of it.
    ChartsCoreAnimationViewer::paintEvent(event);
    const auto container = chartCompositorObjectsContainer();
    if (!container)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const auto toView = [this](const QRectF &r) {
        return QRectF(convertPointFromContainerSpace(r.topLeft()), convertPointFromContainerSpace(r.bottomRight()));
    };
    // The pages a paginated chart is printed on.
    const QList<QRectF> pages =
        container->printInfo()->pageRectsForChartBounds(container->boundsOfTopLevelObjects());
    if (!pages.isEmpty()) {
        QColor pageColor = palette().color(QPalette::Mid);
        painter.setPen(QPen(pageColor, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        for (const QRectF &page : pages)
            painter.drawRect(toView(page));
    }
    const QColor accent = palette().color(QPalette::Highlight);
    for (BaseChartCompositorObject *o : m_editor->selectedObjects()) {
        painter.setPen(QPen(accent, o->kind() == BaseChartCompositorObject::BackgroundKind ? 3 : 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toView(o->frame()).adjusted(-1, -1, 1, 1));
    }
    painter.setPen(QPen(accent, 1));
    painter.setBrush(Qt::white);
    for (const QRectF &handle : selectionHandleRectsInViewport())
        painter.drawRect(handle);
    if (!m_snapGuides.isEmpty()) {
        // The guides are kept in container coordinates and converted here, so they stay on their
        // objects when the view scrolls.
        painter.setPen(QPen(QColor(230, 60, 150), 1));
        for (const QLineF &line : std::as_const(m_snapGuides))
            painter.drawLine(QLineF(convertPointFromContainerSpace(line.p1()), convertPointFromContainerSpace(line.p2())));
    }
    if (m_drag == RubberBandDrag && !m_rubberBand.isNull()) {
        QColor fill = accent;
        fill.setAlpha(40);
        painter.setPen(QPen(accent, 1));
        painter.setBrush(fill);
        painter.drawRect(toView(m_rubberBand));
    }
}

// Mouse -----------------------------------------------------------------------------------------

void ChartsCoreAnimationEditViewer::mousePressEvent(QMouseEvent *event)
{
    if (m_readOnly || !chartCompositorObjectsContainer())
        return ChartsCoreAnimationViewer::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const QPointF point = event->position();
    // Panning returns before any of the drag fields are touched, so m_drag and the selection keep
    // their values.
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::AltModifier))) {
        m_panning = true;
        m_lastPanPoint = point.toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The press is kept twice: in viewport pixels for the drag threshold, and in container
    // coordinates for the distance the objects move.
    m_pressViewportPoint = point.toPoint();
    m_pressContainerPoint = convertPointToContainerSpace(point);
    m_appliedDelta = {};
    m_originalFrames.clear();
    m_snapGuides.clear();
    m_selectionAtPress = m_editor->selectedObjects();
    // Handles are tried before objects, since they reach outside the frame, where a neighbouring
    // object could be hit instead.
    m_resizeHandle = handleAtViewportPoint(point);
    if (m_resizeHandle >= 0) {
        BaseChartCompositorObject *object = resizableSelectedObject();
        // A resize records exactly one frame, which applyLiveResize() relies on. The object is not
        // null here, because handles exist only when resizableSelectedObject() finds one.
        m_originalFrames.insert(object, object->frame());
        m_drag = PendingDrag;
        return;
    }
    BaseChartCompositorObject *hit = objectAtViewportPoint(point);
    const bool extend = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier);
    if (hit) {
        QList<BaseChartCompositorObject *> selection = m_editor->selectedObjects();
        if (extend) {
            if (selection.contains(hit))
                selection.removeAll(hit);
            else
                selection << hit;
        } else if (!selection.contains(hit)) {
            // Reached only when the object was not yet selected. With A and B selected, pressing B
            // keeps both so that they can be dragged together, while pressing C selects C alone.
            selection = {hit};
        }
        m_editor->setSelectedObjects(selection);
        // With a modifier the press may just have taken the object out of the selection; then no
        // frames are recorded and the press cannot become a move.
        if (m_editor->isObjectSelected(hit))
            for (BaseChartCompositorObject *o : m_editor->movableSelectedObjects())
                m_originalFrames.insert(o, o->frame());
    } else if (!extend) {
        m_editor->setSelectedObjects({});
        // Without a modifier a rubber band starts from nothing; with one it adds to the selection
        // that was there at the press.
        m_selectionAtPress.clear();
    }
    // Nothing moves yet: a release before the threshold is passed leaves all frames as they were.
    m_drag = PendingDrag;
    viewport()->update();
}

void ChartsCoreAnimationEditViewer::mouseMoveEvent(QMouseEvent *event)
{
    if (m_panning) {
        const QPoint pos = event->position().toPoint();
        const QPoint delta = pos - m_lastPanPoint;
        // The scroll value goes against the pointer, so the chart follows the hand: 10 pixels to
        // the right lowers the value by 10.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        m_lastPanPoint = pos;
        return;
    }
    if (m_readOnly || m_drag == NoDrag || !(event->buttons() & Qt::LeftButton)) {
        if (!m_readOnly && m_drag == NoDrag)
            viewport()->setCursor(handleAtViewportPoint(event->position()) >= 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
        return ChartsCoreAnimationViewer::mouseMoveEvent(event);
    }
    const QPointF point = event->position();
    if (m_drag == PendingDrag) {
        // The horizontal and vertical distances are added: 2 and 1 give 3 and still count as a
        // click, 2 and 2 start the drag.
        if ((point.toPoint() - m_pressViewportPoint).manhattanLength() <= DragThreshold)
            return;
        // The order matters: a resize has a recorded frame too, so the handle must be checked
        // before the frames.
        m_drag = m_resizeHandle >= 0 ? ResizeDrag : !m_originalFrames.isEmpty() ? MoveDrag : RubberBandDrag;
        // The scrolled area stays as it is while objects move beyond the chart's edges.
        m_frozenContentRect = contentRect();
    }
    const QPointF containerPoint = convertPointToContainerSpace(point);
    if (m_drag == MoveDrag) {
        // The distance is measured from the press and not from the last event, so snapping does
        // not add up and an object can be pulled loose again.
        applyLiveMove(snappedDelta(containerPoint - m_pressContainerPoint));
    } else if (m_drag == ResizeDrag) {
        applyLiveResize(containerPoint);
    } else if (m_drag == RubberBandDrag) {
        m_rubberBand = QRectF(m_pressContainerPoint, containerPoint).normalized();
        // Each move starts again from the selection at the press, so objects the band no longer
        // touches drop out; the set keeps those already selected from being added twice.
        QList<BaseChartCompositorObject *> selection = m_selectionAtPress;
        const QSet<BaseChartCompositorObject *> before(m_selectionAtPress.begin(), m_selectionAtPress.end());
        for (BaseChartCompositorObject *o : renderer().objectsInRect(m_rubberBand))
            if (o->selectableByClickingOnCanvas() && !before.contains(o))
                selection << o;
        m_editor->setSelectedObjects(selection);
        viewport()->update();
    }
}

QPointF ChartsCoreAnimationEditViewer::snappedDelta(const QPointF &delta)
{
    m_snapGuides.clear();
    QRectF moving;
    // The recorded frames are united, not the current ones, because those already contain the live
    // movement.
    for (auto it = m_originalFrames.cbegin(); it != m_originalFrames.cend(); ++it)
        moving = moving.isNull() ? it.value() : moving.united(it.value());
    if (moving.isNull())
        return delta;
    moving.translate(delta);
    // SnapDistance is divided by the zoom to get chart units, so at zoom 2 the reach is half as
    // long in the chart but equal on screen. The lower limit avoids a division by zero.
    const double reach = SnapDistance / std::max(0.001, zoomFactor());
    const QRectF visible = visibleRectInObjectsSpace();
    // Starting just beyond the reach means that "nothing found" fails the comparisons with reach
    // below.
    double bestX = reach + 1, bestY = reach + 1, snapX = 0, snapY = 0, lineX = 0, lineY = 0;
    const double xs[] = {moving.left(), moving.center().x(), moving.right()};
    const double ys[] = {moving.top(), moving.center().y(), moving.bottom()};
    for (BaseChartCompositorObject *o : renderer().objectsInRect(visible)) {
        // The dragged objects are left out, as they would otherwise snap to their own positions.
        if (m_originalFrames.contains(o) || o->kind() == BaseChartCompositorObject::BackgroundKind)
            continue;
        const QRectF f = o->frame();
        // Left, centre and right are each compared with left, centre and right. If the moving
        // edges are at 10, 30 and 50 and a target is at 52, the distance is 2, snapX becomes 2 and
        // the guide stands at 52. On equal distances the first one found stays.
        for (double target : {f.left(), f.center().x(), f.right()})
            for (double x : xs)
                if (std::abs(target - x) < bestX)
                    bestX = std::abs(target - x), snapX = target - x, lineX = target;
        for (double target : {f.top(), f.center().y(), f.bottom()})
            for (double y : ys)
                if (std::abs(target - y) < bestY)
                    bestY = std::abs(target - y), snapY = target - y, lineY = target;
    }
    QPointF result = delta;
    // The axes are decided separately, so a move can snap horizontally, vertically, both ways or
    // not at all.
    if (bestX <= reach) {
        result.rx() += snapX;
        m_snapGuides << QLineF(lineX, visible.top(), lineX, visible.bottom());
    }
    if (bestY <= reach) {
        result.ry() += snapY;
        m_snapGuides << QLineF(visible.left(), lineY, visible.right(), lineY);
    }
    return result;
}

void ChartsCoreAnimationEditViewer::applyLiveMove(const QPointF &delta)
{
    // delta is the whole way from the press, while the objects have already gone m_appliedDelta:
    // with 12 wanted and 10 applied they move 2 more.
    const QPointF step = delta - m_appliedDelta;
    if (step.isNull())
        return;
    // The lines to the moved boxes follow them while the drag lasts.
    if (const auto container = chartCompositorObjectsContainer())
        for (const auto &[line, points] : container->connectorsFollowingObjects(m_originalFrames.keys(), step)) {
            // Points are saved only the first time a line is touched, before they are overwritten;
            // a later save would store a position from the middle of the drag.
            if (!m_originalConnectorPoints.contains(line))
                m_originalConnectorPoints.insert(line, line->points());
            line->setPoints(points);
        }
    // The boxes move after the lines have been worked out, since connectorsFollowingObjects() was
    // given the step still to come.
    for (auto it = m_originalFrames.cbegin(); it != m_originalFrames.cend(); ++it)
        it.key()->moveByDelta(step);
    m_appliedDelta = delta;
    invalidateChartObjects();
}

void ChartsCoreAnimationEditViewer::applyLiveResize(const QPointF &p)
{
    BaseChartCompositorObject *object = m_originalFrames.isEmpty() ? nullptr : m_originalFrames.cbegin().key();
    if (!object)
        return;
    // Starts from the frame at the press each time, so the size limit leaves no trace when the
    // pointer comes back.
    QRectF f = m_originalFrames.value(object);
    const int h = m_resizeHandle;
    // A corner handle belongs to one horizontal and one vertical group and so moves two edges. The
    // opposite edge stays fixed: with edges at 10 and 50, dragging the left one to 60 stops at 46,
    // leaving the minimum width of 4.
    if (h == 0 || h == 6 || h == 7)
        f.setLeft(std::min(p.x(), f.right() - MinimumObjectSide));
    if (h == 2 || h == 3 || h == 4)
        f.setRight(std::max(p.x(), f.left() + MinimumObjectSide));
    if (h == 0 || h == 1 || h == 2)
        f.setTop(std::min(p.y(), f.bottom() - MinimumObjectSide));
    if (h == 4 || h == 5 || h == 6)
        f.setBottom(std::max(p.y(), f.top() + MinimumObjectSide));
    object->setFrame(f);
    invalidateChartObjects();
}

void ChartsCoreAnimationEditViewer::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_panning) {
        m_panning = false;
        viewport()->unsetCursor();
        return;
    }
    // Releasing another button does not end a drag made with the left one.
    if (m_readOnly || event->button() != Qt::LeftButton)
        return ChartsCoreAnimationViewer::mouseReleaseEvent(event);
    finishDrag();
}

void ChartsCoreAnimationEditViewer::finishDrag()
{
    // The kind is copied because m_drag is reset before the container is changed.
    const DragKind drag = m_drag;
    m_drag = NoDrag;
    m_snapGuides.clear();
    m_rubberBand = {};
    const auto container = chartCompositorObjectsContainer();
    if (container && (drag == MoveDrag || drag == ResizeDrag)) {
        // The live changes are taken back and made again as one undoable step.
        QHash<BaseChartCompositorObject *, QRectF> finalFrames;
        for (auto it = m_originalFrames.cbegin(); it != m_originalFrames.cend(); ++it) {
            // The final frame must be read before the next lines take the live change back.
            finalFrames.insert(it.key(), it.key()->frame());
            if (drag == MoveDrag)
                it.key()->moveByDelta(-m_appliedDelta);
            else
                it.key()->setFrame(it.value());
        }
        // The lines go back to their points at the press as well, so the container starts from the
        // state before the drag.
        for (auto it = m_originalConnectorPoints.cbegin(); it != m_originalConnectorPoints.cend(); ++it)
            it.key()->setPoints(it.value());
        if (drag == MoveDrag) {
            container->moveObjects(m_originalFrames.keys(), m_appliedDelta);
        } else {
            // A resize goes through setFrameOfObject(), with the transaction around the loop; a
            // move is a single call with the total distance.
            container->beginTransaction();
            for (auto it = finalFrames.cbegin(); it != finalFrames.cend(); ++it)
                container->setFrameOfObject(it.key(), it.value());
            container->endTransaction();
        }
    }
    // Cleared only now, because the container calls above still need the objects and the distance.
    m_originalFrames.clear();
    m_originalConnectorPoints.clear();
    m_appliedDelta = {};
    endAlteringKeepingView();
}

void ChartsCoreAnimationEditViewer::endAlteringKeepingView()
{
    // Null means that the press never became a drag, so the scroll range has not been held and a
    // repaint is enough.
    if (m_frozenContentRect.isNull()) {
        viewport()->update();
        return;
    }
    // The centre is read while the frozen area still applies; clearing it changes contentRect()
    // and with it the range of the scroll bars.
    const QPointF centre = visibleCentre();
    m_frozenContentRect = {};
    updateScrollBars();
    centreOn(centre);
    invalidateChartObjects();
}

void ChartsCoreAnimationEditViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_readOnly)
        return ChartsCoreAnimationViewer::mouseDoubleClickEvent(event);
    // Qt sends a double click in place of the second press, so without this call a drag could not
    // start from it.
    mousePressEvent(event);
}

void ChartsCoreAnimationEditViewer::keyPressEvent(QKeyEvent *event)
{
    // Keys do not move or delete objects during a drag, as finishDrag() would put the recorded
    // frames back over such a change.
    if (m_readOnly || isCurrentlyAlteringObjects())
        return ChartsCoreAnimationViewer::keyPressEvent(event);
    const double step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left: m_editor->moveSelectedObjectsByDelta({-step, 0}); break;
    case Qt::Key_Right: m_editor->moveSelectedObjectsByDelta({step, 0}); break;
    case Qt::Key_Up: m_editor->moveSelectedObjectsByDelta({0, -step}); break;
    case Qt::Key_Down: m_editor->moveSelectedObjectsByDelta({0, step}); break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: deleteSelection(); break;
    case Qt::Key_Escape: m_editor->setSelectedObjects({}); break;
    default: return ChartsCoreAnimationViewer::keyPressEvent(event);
    }
    event->accept();
}
