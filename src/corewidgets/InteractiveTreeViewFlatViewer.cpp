/*
 * Draws the tree as a flat, pannable and zoomable picture and turns mouse, wheel and key input
 * into camera moves, hovers and clicks. The camera is m_focus, the tree point shown at the centre
 * of the unobstructed area, together with m_zoom; painting and hit-testing both derive from these
 * two. A rebuild of the info container must be framed by infoContainerWillRebuild, which saves the
 * old layout, and infoContainerDidRebuild, which places the camera and may start an animation from
 * old to new card positions. Camera moves end in cameraChanged, which tells the tree view once the
 * movement has settled.
 */
#include "InteractiveTreeViewFlatViewer.h"

#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtMath>

namespace {
// Height in viewer units of the band below the top inset in which cards begin to count as near the
// border.
constexpr qreal TopBorderReach = 40;

QPointF lerp(const QPointF &a, const QPointF &b, qreal t)
{
    return a + (b - a) * t;
}

// Blends the two corners separately, so a card whose size differs between layouts grows or shrinks
// smoothly while it moves.
QRectF lerp(const QRectF &a, const QRectF &b, qreal t)
{
    return QRectF(lerp(a.topLeft(), b.topLeft(), t), lerp(a.bottomRight(), b.bottomRight(), t));
}
} // namespace

InteractiveTreeViewFlatViewer::InteractiveTreeViewFlatViewer(InteractiveTreeView *treeView)
    : InteractiveTreeViewBaseViewer(treeView)
    , m_zoom(defaultZoom())
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the widget before painting, so paintInto has to fill the whole
    // background itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

InteractiveTreeViewFlatViewer::~InteractiveTreeViewFlatViewer()
{
    // In a destructor the virtual call resolves to this class's own teardown, which does nothing
    // if it has already run.
    teardown();
}

void InteractiveTreeViewFlatViewer::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Both animations call back into this viewer and its tree view, so they are stopped before the
    // base class tears down.
    stopAnimation();
    if (m_zoomAnimation)
        m_zoomAnimation->stop();
    m_hovered = nullptr;
    InteractiveTreeViewBaseViewer::teardown();
}

QString InteractiveTreeViewFlatViewer::viewerClassName() const
{
    return InteractiveTreeView::FlatViewerClassName;
}

// The screen position at which m_focus appears. In a viewer of 800 by 600 with a left inset of 200
// it is (500, 300), so the tree is centred in the part that is not covered.
QPointF InteractiveTreeViewFlatViewer::unobstructedCenter() const
{
    const QMargins insets = treeView() ? treeView()->edgeInsets() : QMargins();
    return QRectF(rect()).marginsRemoved(QMarginsF(insets)).center();
}

// Falls back to (0, 0) without a root, in which case positions relative to the root are plain tree
// coordinates.
QPointF InteractiveTreeViewFlatViewer::rootCenter() const
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (!container || !container->rootObjectInfo())
        return {};
    return container->rootObjectInfo()->rect().center();
}

// With the centre at (500, 300), focus (100, 100) and zoom 2, tree point (150, 100) lands at (600,
// 300). treePointFromScreenPoint is the exact inverse, and paintInto repeats the same mapping as a
// painter transform; the three must change together.
QPointF InteractiveTreeViewFlatViewer::screenPointFromTreePoint(const QPointF &point) const
{
    return (point - m_focus) * m_zoom + unobstructedCenter();
}

QPointF InteractiveTreeViewFlatViewer::treePointFromScreenPoint(const QPointF &point) const
{
    return (point - unobstructedCenter()) / m_zoom + m_focus;
}

// Spans the whole widget, including what lies under the edge insets, because the tree is drawn
// there too.
QRectF InteractiveTreeViewFlatViewer::visibleTreeRect() const
{
    return QRectF(treePointFromScreenPoint(QPointF(0, 0)),
                  treePointFromScreenPoint(QPointF(width(), height())));
}

QPointF InteractiveTreeViewFlatViewer::screenPointOfInfo(const InteractiveTreeViewBaseInfo *info) const
{
    if (!info)
        return {};
    // Judged by the card's centre alone: a card that is partly visible but has its centre outside
    // the viewer counts as not shown.
    const QPointF p = screenPointFromTreePoint(info->rect().center());
    if (!rect().contains(p.toPoint()))
        return {};
    return p;
}

InteractiveTreeViewBaseInfo *InteractiveTreeViewFlatViewer::infoAtScreenPoint(const QPointF &point) const
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    // During a rebuild animation the container already holds the final rectangles while the cards
    // are drawn in between, so a hit test would find cards where none is seen.
    if (!container || isAnimating())
        return nullptr;
    return container->infoAtPoint(treePointFromScreenPoint(point), 0);
}

// Given relative to the root's centre, so that a stored position keeps its meaning when a later
// build puts the root at other coordinates.
QPointF InteractiveTreeViewFlatViewer::cameraFocusPosition() const
{
    return m_focus - rootCenter();
}

void InteractiveTreeViewFlatViewer::setCameraFocusPosition(const QPointF &positionRelativeToRoot)
{
    stopAnimation();
    m_focus = rootCenter() + positionRelativeToRoot;
    // Marks the camera as placed, so that a first build keeps this focus instead of centring on
    // the root.
    m_hasCamera = true;
    cameraChanged();
    update();
}

void InteractiveTreeViewFlatViewer::setZoom(float zoom)
{
    setZoom(zoom, unobstructedCenter(), false);
}

void InteractiveTreeViewFlatViewer::setZoom(float zoom, const QPointF &keepingScreenPointCentered,
                                            bool animated)
{
    const float target = qBound(minimumZoom(), zoom, maximumZoom());
    if (m_zoomAnimation)
        m_zoomAnimation->stop();
    auto apply = [this, keepingScreenPointCentered](float z) {
        // The tree point under the given screen point is read with the old zoom, then the focus is
        // solved so that it stays there. With the centre at (400, 300), focus (0, 0) and the
        // pointer at (500, 300), going from zoom 1 to 2 has anchor (100, 0) and gives focus (50,
        // 0); (100 - 50) * 2 + 400 is 500 again.
        const QPointF anchor = treePointFromScreenPoint(keepingScreenPointCentered);
        m_zoom = z;
        m_focus = anchor - (keepingScreenPointCentered - unobstructedCenter()) / m_zoom;
        update();
    };
    // A hidden viewer or an unchanged zoom gains nothing from an animation, so the target is set
    // at once and reported.
    if (!animated || !isVisible() || qFuzzyCompare(target, m_zoom)) {
        apply(target);
        cameraChanged();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(double(m_zoom));
    animation->setEndValue(double(target));
    animation->setDuration(220);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each frame recomputes the anchor from the current camera, so the steps build on one another
    // and the fixed point holds throughout. The tree view hears of the change at the end only.
    connect(animation, &QVariantAnimation::valueChanged, this,
            [apply](const QVariant &v) { apply(float(v.toDouble())); });
    connect(animation, &QVariantAnimation::finished, this, [this] { cameraChanged(); });
    m_zoomAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void InteractiveTreeViewFlatViewer::forceHideOverlayViews()
{
    // The hovered info is kept, so reshowOverlayViews brings its buttons back. Meanwhile
    // hoveredCardOnScreen is empty, which makes the buttons impossible to click as well as unseen.
    m_overlaysHidden = true;
    update();
}

void InteractiveTreeViewFlatViewer::reshowOverlayViews()
{
    m_overlaysHidden = false;
    update();
}

// Covers the rebuild animation only; an animated zoom leaves hit-testing and camera reports
// working.
bool InteractiveTreeViewFlatViewer::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void InteractiveTreeViewFlatViewer::finishAnimations()
{
    if (m_zoomAnimation) {
        // Jumping to the end runs the last value and the finished handler, so the camera arrives
        // at its target and is reported, which a bare stop would not do.
        m_zoomAnimation->setCurrentTime(m_zoomAnimation->duration());
        m_zoomAnimation->stop();
    }
    if (isAnimating()) {
        m_animation->setCurrentTime(m_animation->duration());
        stopAnimation();
    }
}

// Stops where the animation stands and leaves m_focus there, without the finished handler running.
// Callers that want the end position copy m_animationToFocus first. The animation is started
// without deletion on stop, so it is released here.
void InteractiveTreeViewFlatViewer::stopAnimation()
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
    m_animation = nullptr;
    m_fromRects.clear();
    m_frameRects.clear();
    m_animationProgress = 1;
}

void InteractiveTreeViewFlatViewer::didEndLiveResize()
{
    m_liveResize = false;
    update();
}

void InteractiveTreeViewFlatViewer::infoContainerWillRebuild()
{
    // The hovered info belongs to the layout about to be replaced.
    m_hovered = nullptr;
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    m_oldRects.clear();
    m_hadOldLayout = container && !container->isEmpty() && m_hasCamera;
    if (!m_hadOldLayout)
        return;
    // Where the camera is, as if any animation under way had ended.
    if (isAnimating())
        m_focus = m_animationToFocus;
    stopAnimation();
    // Must be read now, while the container still holds the old layout; infoContainerDidRebuild
    // compares it with the new one.
    m_oldRootCenter = rootCenter();
    m_oldFocus = m_focus;
    // The camera has been saved by this point, so a large tree still keeps its place; the empty
    // m_oldRects merely rules out the animation.
    if (container->count() > MaximumAnimatedInfos)
        return;
    for (const auto &info : container->infos()) {
        const bool kept = info->kind() == InteractiveTreeViewBaseInfo::PersonKind
                          || info->kind() == InteractiveTreeViewBaseInfo::FamilyKind;
        // An object may have several infos. Only the one the container returns for it is
        // remembered, so there is a single starting place per object.
        if (kept && container->infoForObject(info->object()) == info.get())
            m_oldRects.insert(info->object(), info->rect());
    }
}

void InteractiveTreeViewFlatViewer::infoContainerDidRebuild(bool rootObjectHasChanged)
{
    m_hovered = nullptr;
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (!container)
        return;
    const QPointF newRootCenter = rootCenter();
    // The request to skip is used up by this rebuild, whether or not it would have been animated.
    const bool skip = m_skipNextAnimation;
    m_skipNextAnimation = false;
    // With no earlier layout there is nothing to move from. The camera is centred on the root
    // unless one has already been set, and an empty container leaves it unplaced for the next
    // build.
    if (!m_hasCamera || !m_hadOldLayout) {
        if (!container->isEmpty()) {
            if (!m_hasCamera)
                m_focus = newRootCenter;
            m_hasCamera = true;
        }
    } else if (rootObjectHasChanged) {
        const BaseObject *rootObject = container->rootObjectInfo() ? container->rootObjectInfo()->object()
                                                                   : nullptr;
        // Shift between old and new coordinates. If the new root had a card before, the shift maps
        // that card onto its new place, so the first frame looks like the last one before the
        // rebuild. With its centre going from (300, 0) to (0, 0) and the old focus at (0, 0), the
        // shift is (-300, 0) and the camera starts at (-300, 0): the card is still 300 right of
        // the focus. Without an old card the camera starts on the new root.
        QPointF delta = newRootCenter - m_oldFocus;
        const auto old = m_oldRects.constFind(rootObject);
        if (old != m_oldRects.constEnd())
            delta = newRootCenter - old->center();
        const QPointF fromFocus = m_oldFocus + delta;
        const bool animate = !skip && isVisible() && !m_liveResize
                             && container->count() <= MaximumAnimatedInfos && !m_oldRects.isEmpty();
        // Cards found in both layouts get a starting rectangle, moved into the new coordinates and
        // keyed by their index in the new container. The other cards get none.
        if (animate) {
            for (const auto &info : container->infos()) {
                const auto it = m_oldRects.constFind(info->object());
                if (it != m_oldRects.constEnd() && container->infoForObject(info->object()) == info.get())
                    m_fromRects.insert(info->index(), it->translated(delta));
            }
            startRebuildAnimation(fromFocus, newRootCenter);
        } else {
            m_focus = newRootCenter;
        }
    } else {
        // With the same root the camera keeps its distance from it, so the root stays still on
        // screen. If the root moves from (100, 50) to (200, 50), a focus of (140, 50) becomes
        // (240, 50).
        m_focus = newRootCenter + (m_oldFocus - m_oldRootCenter);
    }
    m_oldRects.clear();
    // If an animation has just started, the tree view is not told yet; the finished handler calls
    // this again.
    cameraChanged();
    update();
}

void InteractiveTreeViewFlatViewer::startRebuildAnimation(const QPointF &fromFocus,
                                                          const QPointF &toFocus)
{
    m_animationFromFocus = fromFocus;
    m_animationToFocus = toFocus;
    m_focus = fromFocus;
    m_animationProgress = 0;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(AnimationDuration);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
        if (!container)
            return;
        m_animationProgress = v.toDouble();
        m_focus = lerp(m_animationFromFocus, m_animationToFocus, m_animationProgress);
        m_frameRects.clear();
        // The keys index the current container's infos, so these rectangles must not outlive a
        // rebuild; stopAnimation clears them.
        for (auto it = m_fromRects.constBegin(); it != m_fromRects.constEnd(); ++it)
            m_frameRects.insert(it.key(), lerp(*it, container->infos()[size_t(it.key())]->rect(),
                                               m_animationProgress));
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        m_focus = m_animationToFocus;
        m_fromRects.clear();
        m_frameRects.clear();
        m_animationProgress = 1;
        cameraChanged();
        update();
    });
    m_animation = animation;
    animation->start();
}

// Changed insets move the unobstructed centre, so the whole tree shifts on screen although m_focus
// stays the same.
void InteractiveTreeViewFlatViewer::edgeInsetsDidChange()
{
    update();
    cameraChanged();
}

InteractiveTreeViewRenderOptions InteractiveTreeViewFlatViewer::renderOptions(bool forScreen) const
{
    InteractiveTreeViewRenderOptions options =
        renderOptionsWithZoom(m_zoom, forScreen, m_overlaysHidden ? nullptr : m_hovered);
    if (forScreen) {
        if (isAnimating()) {
            // Points at the member map rather than copying it, so the options are good only for
            // the paint at hand.
            options.animatedRects = &m_frameRects;
            // Squaring holds the opacity back at first: at half the progress it is 0.25, while the
            // kept cards are already halfway.
            options.appearingOpacity = m_animationProgress * m_animationProgress;
        }
    }
    return options;
}

void InteractiveTreeViewFlatViewer::paintInto(QPainter &painter, const QRectF &area, bool forScreen)
{
    const InteractiveTreeViewRenderOptions options = renderOptions(forScreen);
    painter.fillRect(area, InteractiveTreeViewRenderer::backgroundColor(options.dark));
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (!container || container->isEmpty())
        return;
    painter.save();
    // These three steps put m_focus at the unobstructed centre. The saved state is restored before
    // the overlays, which are laid out in viewer coordinates and must not scale with the tree.
    const QPointF center = unobstructedCenter();
    painter.translate(center);
    painter.scale(m_zoom, m_zoom);
    painter.translate(-m_focus);
    m_renderer.paint(&painter, *container, visibleTreeRect(), options);
    painter.restore();

    if (!forScreen)
        return;
    if (!m_overlaysHidden && m_hovered && !isAnimating())
        paintOverlayButtons(painter, m_renderer, focusButtonRect(), actionsButtonRect(), options);
    if (container->isTruncated())
        paintTruncatedNotice(painter, options.dark);
}

void InteractiveTreeViewFlatViewer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    paintInto(painter, rect(), true);
}

QImage InteractiveTreeViewFlatViewer::renderToImage(const QSize &size)
{
    // The widget itself is resized, and stays so, because the centre and the visible part of the
    // tree are derived from its size.
    if (size != this->size())
        resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintInto(painter, QRectF(QPointF(0, 0), size), true);
    return image;
}

void InteractiveTreeViewFlatViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The focus stays at the centre when the size changes, but the cards near the top border may
    // be others.
    updateTopBorderFactor();
}

QRectF InteractiveTreeViewFlatViewer::hoveredCardOnScreen() const
{
    // Below full detail the card has no rectangle here, so its buttons are neither drawn nor
    // clickable.
    if (!m_hovered || m_overlaysHidden || m_zoom < InteractiveTreeViewRenderer::FullDetailZoom)
        return {};
    return QRectF(screenPointFromTreePoint(m_hovered->rect().topLeft()),
                  screenPointFromTreePoint(m_hovered->rect().bottomRight()));
}

QRectF InteractiveTreeViewFlatViewer::focusButtonRect() const
{
    return focusButtonRectOnCard(m_hovered, hoveredCardOnScreen());
}

QRectF InteractiveTreeViewFlatViewer::actionsButtonRect() const
{
    return actionsButtonRectOnCard(m_hovered, hoveredCardOnScreen());
}

void InteractiveTreeViewFlatViewer::setHoveredInfo(InteractiveTreeViewBaseInfo *info)
{
    // Mouse moves come in a stream, so repaints and reports are limited to real changes.
    if (info == m_hovered)
        return;
    m_hovered = info;
    update();
    reportHover(info);
}

void InteractiveTreeViewFlatViewer::cameraChanged()
{
    updateTopBorderFactor();
    // While dragging or animating only the border factor is kept current; the end of the movement
    // calls this again with the flag cleared.
    if (m_dragging || isAnimating() || !treeView())
        return;
    treeView()->viewerDidChangeCamera();
}

void InteractiveTreeViewFlatViewer::updateTopBorderFactor()
{
    qreal factor = 0;
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (container && !container->isEmpty()) {
        const qreal topInset = treeView()->edgeInsets().top();
        const QRectF strip(treePointFromScreenPoint(QPointF(0, 0)),
                           treePointFromScreenPoint(QPointF(width(), topInset + TopBorderReach)));
        // Starts at the lower edge of the band, which stands for no card. With an inset of 50 the
        // band ends at 90: a highest card top at 70 gives (90 - 70) / 40 = 0.5, and one at 50 or
        // above gives 1.
        qreal top = topInset + TopBorderReach;
        for (InteractiveTreeViewBaseInfo *info : container->infosInRect(strip))
            if (info->isCard())
                top = std::min(top, screenPointFromTreePoint(info->rect().topLeft()).y());
        factor = qBound<qreal>(0, (topInset + TopBorderReach - top) / TopBorderReach, 1);
    }
    // qFuzzyCompare is of no use when a value is 0, which is common here, hence the 1 added to
    // both sides.
    if (!qFuzzyCompare(factor + 1, m_topBorderFactor + 1)) {
        m_topBorderFactor = factor;
        if (treeView())
            treeView()->viewerDidChangeObjectsNearTopBorderFactor();
    }
}

void InteractiveTreeViewFlatViewer::handleClick(const QPointF &point, Qt::MouseButton button,
                                                int clickCount)
{
    // The buttons lie over the card, so they are asked first; otherwise the click would reach the
    // card beneath.
    if (button == Qt::LeftButton && clickCount == 1
        && reportOverlayButtonClick(m_hovered, focusButtonRect(), actionsButtonRect(), point))
        return;
    reportClick(infoAtScreenPoint(point), point, button, clickCount);
}

void InteractiveTreeViewFlatViewer::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton) {
        handleClick(event->position(), Qt::RightButton, 1);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A left press only records where it began, since it may turn into a drag. The click is
    // decided on release.
    m_pressed = true;
    m_dragging = false;
    m_pressPosition = event->position().toPoint();
    m_lastDragPosition = m_pressPosition;
}

void InteractiveTreeViewFlatViewer::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (m_pressed) {
        // Small jitter still counts as a click: a move by (3, 1) sums to 4 and is ignored, (3, 2)
        // starts a drag. m_lastDragPosition is still the press position then, so the distance
        // covered so far is not lost.
        if (!m_dragging && (position - m_pressPosition).manhattanLength() > 4) {
            m_dragging = true;
            setCursor(Qt::ClosedHandCursor);
            if (isAnimating()) {
                // A drag takes the camera over from a running rebuild animation, which would
                // otherwise overwrite m_focus on its next frame.
                m_focus = m_animationToFocus;
                stopAnimation();
            }
        }
        if (m_dragging) {
            // Pointer distance is in screen units, so it is divided by the zoom to keep the tree
            // under the pointer: 10 pixels at zoom 2 move the focus by 5.
            m_focus -= QPointF(position - m_lastDragPosition) / m_zoom;
            m_lastDragPosition = position;
            updateTopBorderFactor();
            update();
        }
        return;
    }
    const QPointF p = event->position();
    // Over a button the hover is kept without a hit test, so the button cannot vanish just as the
    // pointer reaches it.
    if (m_hovered && (focusButtonRect().contains(p) || actionsButtonRect().contains(p)))
        return;
    InteractiveTreeViewBaseInfo *info = infoAtScreenPoint(p);
    if (info && info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind)
        info = nullptr;
    setHoveredInfo(info);
}

void InteractiveTreeViewFlatViewer::mouseReleaseEvent(QMouseEvent *event)
{
    // After a double click m_pressed is already false, so the release that follows is not taken
    // for another click.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        // Cleared before cameraChanged, which would otherwise hold the report back.
        m_dragging = false;
        setCursor(Qt::ArrowCursor);
        cameraChanged();
        return;
    }
    handleClick(event->position(), Qt::LeftButton, 1);
}

void InteractiveTreeViewFlatViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    m_dragging = false;
    handleClick(event->position(), Qt::LeftButton, 2);
}

void InteractiveTreeViewFlatViewer::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    // Devices that send pixel distances pan the tree; holding Ctrl, or a wheel without them, zooms
    // instead.
    if (!pixels.isNull() && !(event->modifiers() & Qt::ControlModifier)) {
        m_focus -= QPointF(pixels) / m_zoom;
        cameraChanged();
        update();
        event->accept();
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // An exponential factor makes equal turns back and forth cancel out, short of the zoom limits.
    // A usual notch of 120 gives about 1.2, and the point under the pointer stays in place.
    setZoom(m_zoom * float(qPow(1.0015, delta)), event->position(), false);
    event->accept();
}

void InteractiveTreeViewFlatViewer::keyPressEvent(QKeyEvent *event)
{
    InteractiveTreeView *view = treeView();
    if (!view) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (view->moveSelection(event->key()) && !view->selectedInfos().isEmpty()) {
            // Keep the newly selected card in view.
            const QRectF card = view->selectedInfos().first()->rect();
            // The margin is 40 screen units whatever the zoom, which at zoom 2 is 20 in tree
            // coordinates. A card not wholly inside gets centred.
            const QRectF visible = visibleTreeRect().adjusted(40 / m_zoom, 40 / m_zoom,
                                                               -40 / m_zoom, -40 / m_zoom);
            if (!visible.contains(card)) {
                m_focus = card.center();
                cameraChanged();
                update();
            }
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (view->delegate() && !view->selectedInfos().isEmpty())
            view->delegate()->interactiveTreeViewDidPressReturnOnInfo(view, view->selectedInfos().first());
        return;
    case Qt::Key_Plus:
    // On many keyboards plus shares its key with the equals sign, so zooming in works without
    // Shift.
    case Qt::Key_Equal:
        setZoom(m_zoom * 1.25f, unobstructedCenter(), true);
        return;
    case Qt::Key_Minus:
        setZoom(m_zoom / 1.25f, unobstructedCenter(), true);
        return;
    case Qt::Key_0:
        setZoom(defaultZoom(), unobstructedCenter(), true);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void InteractiveTreeViewFlatViewer::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHoveredInfo(nullptr);
}

void InteractiveTreeViewFlatViewer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

bool InteractiveTreeViewFlatViewer::canCreateHighResolutionScreenshot() const
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    // True also means that the tree view exists, which the screenshot code relies on when it uses
    // treeView() unchecked.
    return container && !container->isEmpty();
}

QImage InteractiveTreeViewFlatViewer::generateHighResolutionScreenshotAsPlatformImage()
{
    if (!canCreateHighResolutionScreenshot())
        return {};
    InteractiveTreeViewInfoContainer *container = treeView()->infoContainer();
    const QRectF area = container->bounds().adjusted(-40, -40, 40, 40);
    // Twice the screen's detail, within a picture that stays printable.
    const qreal scale = std::min<qreal>(2.0, 12000.0 / std::max(area.width(), area.height()));
    const QSize size(qCeil(area.width() * scale), qCeil(area.height() * scale));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    InteractiveTreeViewRenderOptions options = renderOptions(false);
    // Keeps the cards in full detail even when the limit on size forces a smaller scale. The
    // painter's own scale sets the size.
    options.zoom = std::max<qreal>(scale, InteractiveTreeViewRenderer::FullDetailZoom);
    options.dark = false;
    image.fill(Qt::white); // paper, not the screen's background
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    InteractiveTreeViewRenderer renderer;
    renderer.paint(&painter, *container, area, options);
    return image;
}

bool InteractiveTreeViewFlatViewer::canSizeToFitZoomForAllContent() const
{
    return canCreateHighResolutionScreenshot();
}

void InteractiveTreeViewFlatViewer::sizeToFitZoomForAllContent()
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (!container || container->isEmpty())
        return;
    // A running animation would overwrite the zoom and focus set below on its next frame.
    finishAnimations();
    const QMargins insets = treeView()->edgeInsets();
    const QRectF available = QRectF(rect()).marginsRemoved(QMarginsF(insets)).adjusted(30, 30, -30, -30);
    const QRectF bounds = container->bounds();
    // The tighter direction decides: 1000 by 600 available for a tree of 2000 by 600 gives 0.5.
    // The lower bound of 1 avoids dividing by zero, and since the result is clamped afterwards, a
    // very large tree may still reach beyond the view.
    const float z = float(std::min(available.width() / std::max<qreal>(bounds.width(), 1),
                                   available.height() / std::max<qreal>(bounds.height(), 1)));
    m_zoom = qBound(minimumZoom(), z, maximumZoom());
    m_focus = bounds.center();
    cameraChanged();
    update();
}
