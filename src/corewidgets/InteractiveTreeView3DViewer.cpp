/*
 * Shows the family tree as cards lying on a flat ground, seen by a tilted OpenGL camera, and turns
 * mouse, wheel and key input into camera moves, hovers and clicks. The surface widget owns the
 * renderer and the overlay; it forwards input to the viewer and reads the camera, options and
 * picture generation back from it when it paints. The viewer keeps the camera twice: the goal
 * (m_zoom, m_focus) and the shown values, which a glide moves towards the goal. Code that starts a
 * glide sets the goal first, because stopping an animation jumps to it. A rebuild needs
 * infoContainerWillRebuild before and infoContainerDidRebuild after, so that the camera can be
 * carried from the old root position to the new one.
 */
#include "InteractiveTreeView3DViewer.h"

#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "corewidgets/VirtualTreeRenderer.h"

#include "platform/L10n.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
// Heights above the ground, in scene units. Lines lie at 0, shadows at 0.005, badges at 0.015 and
// cards at 0.02, so surfaces that overlap have different depths and do not flicker through each
// other.
constexpr float CardLift = 0.02f;
constexpr float BadgeLift = 0.015f;
constexpr float ShadowLift = 0.005f;
// Height in pixels of the band below the top inset in which updateTopBorderFactor raises its
// factor from 0 to 1.
constexpr qreal TopBorderReach = 40;
// Limit for one frame; when more infos are in range, those nearest to the eye are kept.
constexpr int MaximumDrawnInfos = 6000;

// The tree's x stays x and its y becomes the scene's z; the scene's y is the height above the
// ground.
QVector3D scenePoint(const QPointF &treePoint, float lift = 0)
{
    return QVector3D(float(treePoint.x()) * InteractiveTreeView3DViewer::SceneUnitsPerPoint, lift,
                     float(treePoint.y()) * InteractiveTreeView3DViewer::SceneUnitsPerPoint);
}

// The ground point under a viewport point of the camera (false when the ray misses the ground).
bool groundPoint(const VirtualTreeCamera &camera, const QPointF &viewportPoint, QPointF *treePoint)
{
    QVector3D origin, direction;
    camera.rayThroughPoint(viewportPoint, &origin, &direction);
    // Level or upward rays never reach the ground ahead, and a direction close to 0 would make the
    // division below explode.
    if (direction.y() > -1e-4f)
        return false;
    // The ray meets y = 0 at t = -origin.y / direction.y. From height 10 with a direction y of
    // -0.5, t is 20.
    const QVector3D hit = origin + direction * (-origin.y() / direction.y());
    *treePoint = QPointF(hit.x() / InteractiveTreeView3DViewer::SceneUnitsPerPoint,
                         hit.z() / InteractiveTreeView3DViewer::SceneUnitsPerPoint);
    // Very flat rays can still overflow, so the result is checked before a caller may use it.
    return std::isfinite(treePoint->x()) && std::isfinite(treePoint->y());
}

// Gives the bounding box, in tree points, of the ground seen through a viewport rectangle. Corners
// whose ray misses the ground are left out, and if none hits, the result is a null rectangle.
QRectF groundRect(const VirtualTreeCamera &camera, const QRectF &viewportRect)
{
    QRectF result;
    for (const QPointF &corner : {viewportRect.topLeft(), viewportRect.topRight(),
                                  viewportRect.bottomLeft(), viewportRect.bottomRight()}) {
        QPointF p;
        if (!groundPoint(camera, corner, &p))
            continue;
        // The tiny size matters: a rectangle without any size is null, and united() ignores null
        // rectangles, so a bare corner point would be lost.
        result = result.isNull() ? QRectF(p, QSizeF(0.001, 0.001)) : result.united(QRectF(p, QSizeF(0.001, 0.001)));
    }
    return result;
}
} // namespace

// The OpenGL half of the viewer: draws the cards through the shared renderer, hands input back
// to the viewer and carries the overlay (buttons and notices) drawn over the picture.
class InteractiveTreeView3DSurface : public QOpenGLWidget
{
public:
    explicit InteractiveTreeView3DSurface(InteractiveTreeView3DViewer *viewer)
        : QOpenGLWidget(viewer), m_viewer(viewer), m_overlay(new VirtualTreeOverlay([viewer](QPainter &p) { viewer->paintOverlay(p); }, this))
    {
        // Without tracking, move events arrive only while a button is held, and hovering would not
        // work.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    ~InteractiveTreeView3DSurface() override
    {
        // There is no context if the widget was never initialized. Otherwise it must be current
        // while the renderer gives back its OpenGL objects.
        if (context()) {
            makeCurrent();
            m_renderer.release();
            doneCurrent();
        }
    }
    const VirtualTreeRenderer &renderer() const { return m_renderer; }
    void updateOverlay() { m_overlay->update(); }

    // Draws the current view into an offscreen buffer of the given size. The result is a null
    // image while the widget has no valid context, the renderer is not ready or the buffer can't
    // be made.
    QImage renderToImage(const QSize &size)
    {
        if (!isValid())
            return {};
        makeCurrent();
        QImage image;
        if (m_renderer.isReady()) {
            QOpenGLFramebufferObjectFormat format;
            format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
            QOpenGLFramebufferObject target(size, format);
            if (target.isValid() && target.bind()) {
                // A copy, so the picture's size does not change the viewer's own camera. The
                // distance stays the one computed for the screen, and only the viewport changes.
                VirtualTreeCamera camera = m_viewer->camera();
                const QSizeF viewport = camera.viewportSize();
                camera.setViewportSize(QSizeF(size));
                const QPointF offset = unobstructedOffset();
                // The inset shift is in screen pixels and has to grow with the picture: 100 pixels
                // in a viewport 1000 wide become 300 in a picture 3000 wide.
                const QPointF scaledOffset(offset.x() * size.width() / viewport.width(),
                                           offset.y() * size.height() / viewport.height());
                // A screenshot is a single frame, so the number of new card pictures is not
                // limited as it is in paintGL.
                drawFrame(camera, scaledOffset, size, std::numeric_limits<int>::max());
                target.release();
                // Read back while the context is still current. The buffer object also goes out of
                // scope before doneCurrent, since destroying it needs the context too.
                image = target.toImage();
            }
        }
        doneCurrent();
        return image;
    }

protected:
    void initializeGL() override
    {
        // Also after a context loss or a move to another window: everything is made again here,
        // and given back while the old context is still there.
        m_renderer.initialize();
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            makeCurrent();
            m_renderer.release();
            doneCurrent();
        });
    }
    void resizeGL(int, int) override
    {
        // The viewer gets the size in logical pixels, the same unit as the mouse positions and
        // edge insets it is combined with.
        m_viewer->surfaceResized(size());
        m_overlay->setGeometry(rect());
    }
    void paintGL() override
    {
        // OpenGL's viewport counts device pixels: a widget of 1000 by 600 at a ratio of 2 is drawn
        // as 2000 by 1200.
        const QSize pixels = size() * devicePixelRatio();
        drawFrame(m_viewer->camera(), unobstructedOffset(), pixels, 48);
        m_overlay->update();
        // The next update is posted to the event loop instead of being requested inside the paint,
        // so input is handled between the frames that fill in the remaining pictures.
        if (m_renderer.wantsAnotherFrame())
            QTimer::singleShot(0, this, [this] { update(); });
    }
    void mousePressEvent(QMouseEvent *e) override { m_viewer->surfacePressed(e); }
    void mouseMoveEvent(QMouseEvent *e) override { m_viewer->surfaceMoved(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { m_viewer->surfaceReleased(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { m_viewer->surfaceDoubleClicked(e); }
    void wheelEvent(QWheelEvent *e) override { m_viewer->surfaceWheel(e); }
    void keyPressEvent(QKeyEvent *e) override { m_viewer->surfaceKeyPressed(e); }
    void leaveEvent(QEvent *e) override
    {
        QOpenGLWidget::leaveEvent(e);
        m_viewer->surfaceLeft();
    }

private:
    // Half the difference of opposite insets, which is how far the picture's middle must move to
    // sit in the uncovered part. A left inset of 200 and none on the right give 100 to the right.
    QPointF unobstructedOffset() const
    {
        const QMargins insets = m_viewer->treeView() ? m_viewer->treeView()->edgeInsets() : QMargins();
        return QPointF((insets.left() - insets.right()) / 2.0, (insets.top() - insets.bottom()) / 2.0);
    }

    // Draws one frame into whatever framebuffer is bound, for both the screen and screenshots. The
    // offset is in the camera's viewport units, while pixels is the size of the target.
    void drawFrame(const VirtualTreeCamera &camera, const QPointF &offset, const QSize &pixels,
                   int maximumNewPictures)
    {
        const InteractiveTreeViewRenderOptions options = m_viewer->renderOptions(true);
        const QColor background = InteractiveTreeViewRenderer::backgroundColor(options.dark);
        QOpenGLContext *current = QOpenGLContext::currentContext();
        if (!current)
            return;
        auto *gl = current->functions();
        gl->glViewport(0, 0, pixels.width(), pixels.height());
        gl->glClearColor(float(background.redF()), float(background.greenF()),
                         float(background.blueF()), 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        InteractiveTreeView *view = m_viewer->treeView();
        InteractiveTreeViewInfoContainer *container = view ? view->infoContainer() : nullptr;
        // Tested after the clear, so an empty tree still shows the plain background.
        if (!m_renderer.isReady() || !container || container->isEmpty())
            return;

        const QSizeF viewport = camera.viewportSize();
        // The picture is shifted by the offset at the end, so a screen point p shows what the
        // camera has at p - offset; hence the minus. The extra 200 tree points take in cards just
        // outside the edges.
        const QRectF visible = groundRect(camera, QRectF(QPointF(0, 0), viewport).translated(-offset))
                                   .adjusted(-200, -200, 200, 200);
        const std::vector<InteractiveTreeViewBaseInfo *> infos = container->infosInRect(visible);
        const QVector3D eye = camera.eye();
        m_order.clear();
        m_order.reserve(infos.size());
        // Squared distances give the same order as real ones and save the square root.
        for (InteractiveTreeViewBaseInfo *info : infos)
            m_order.emplace_back((scenePoint(info->rect().center()) - eye).lengthSquared(), info);
        const size_t count = std::min(m_order.size(), size_t(MaximumDrawnInfos));
        // Only the first count entries need sorting. They are the infos nearest to the eye, and
        // what lies beyond them is not drawn in this frame.
        std::partial_sort(m_order.begin(), m_order.begin() + qsizetype(count), m_order.end(),
                          [](const auto &a, const auto &b) { return a.first < b.first; });

        const QSizeF slot = m_renderer.atlas().slotSize();
        const quint64 generation = m_viewer->pictureGeneration();
        const QColor shadow(0, 0, 0, options.dark ? 90 : 40);
        m_quads.clear();
        m_shadows.clear();
        for (size_t k = 0; k < count; ++k) {
            const InteractiveTreeViewBaseInfo *info = m_order[k].second;
            const QRectF r = info->rect();
            // An empty rectangle would lead to a division by zero in the scale below.
            if (r.isEmpty())
                continue;
            const bool selected = std::find(options.selectedInfos.begin(), options.selectedInfos.end(), info)
                                  != options.selectedInfos.end();
            VirtualTreeRenderer::Quad quad;
            quad.center = scenePoint(r.center(), info->isCard() ? CardLift : BadgeLift);
            quad.halfWidth = QVector3D(float(r.width()) / 2 * InteractiveTreeView3DViewer::SceneUnitsPerPoint, 0, 0);
            // Negative because the top of a card is towards smaller tree y, which is smaller z in
            // the scene.
            quad.halfHeight = QVector3D(0, 0, -float(r.height()) / 2 * InteractiveTreeView3DViewer::SceneUnitsPerPoint);
            // The cast to Person relies on the kind being tested first; other kinds take a shade
            // of the background.
            quad.color = info->kind() == InteractiveTreeViewBaseInfo::PersonKind
                             ? InteractiveTreeViewRenderer::genderColor(
                                   static_cast<const Person *>(info->object())->gender(), options.dark)
                             : background.darker(110);
            // The key holds what changes a card's picture: the generation, the card, its selection
            // and the dark mode. A changed value gives a new key and so a newly painted picture.
            // Setting the lowest bit keeps the key from being 0, which the shadows use.
            quad.key = quint64(qHashMulti(generation, info->index(), selected, options.dark)) | 1;
            quad.index = info->index();
            // Fits the card into an atlas slot without distortion, and pictureSize is the share of
            // the slot it fills. A card of 200 by 80 in a slot of 256 by 128 gets min(1.28, 1.6) =
            // 1.28 and fills 1.0 by 0.8.
            const qreal scale = std::min(slot.width() / r.width(), slot.height() / r.height());
            quad.pictureSize = QSizeF(r.width() * scale / slot.width(), r.height() * scale / slot.height());
            m_quads.push_back(quad);
            if (info->isCard()) {
                VirtualTreeRenderer::Quad below = quad;
                // Moved 4 right and 6 down in tree points, so the shadow shows at two edges of the
                // card.
                below.center = scenePoint(r.center() + QPointF(4, 6), ShadowLift);
                below.color = shadow;
                below.key = 0;
                m_shadows.push_back(below);
            }
        }
        // The translucent shadows are appended after the cards and badges, not mixed in between
        // them.
        m_quads.insert(m_quads.end(), m_shadows.begin(), m_shadows.end());

        const QColor lineColor = options.dark ? QColor(0x8a, 0x8f, 0x98) : QColor(0x9a, 0x9e, 0xa6);
        m_lines.clear();
        for (const QLineF *line : container->linesInRect(visible))
            m_lines.push_back({scenePoint(line->p1()), scenePoint(line->p2()), lineColor});

        QMatrix4x4 shift;
        // Clip space runs from -1 to 1 over the viewport, so pixels are multiplied by 2 and
        // divided by the size: 100 pixels of 1000 become 0.2. The y sign flips because clip space
        // points up. Multiplied in front of the projection, this moves the finished picture
        // without changing its perspective.
        shift.translate(float(2 * offset.x() / viewport.width()), float(-2 * offset.y() / viewport.height()));
        VirtualTreeRenderer::Frame frame;
        frame.projection = shift * camera.projectionMatrix();
        frame.view = camera.viewMatrix();
        frame.background = background;
        // The fog distances follow the camera's distance, so the focus stays in front of the fog
        // at any zoom.
        frame.fogStart = camera.mouseScale() * 1.1f;
        frame.fogEnd = camera.mouseScale() * 5.0f;
        frame.maximumNewPictures = maximumNewPictures;
        // A card's picture is reused while zoom and hover change, and neither is part of the key.
        // Both are therefore set to fixed values, or a picture would keep the state of the moment
        // it was painted.
        InteractiveTreeViewRenderOptions pictureOptions = options;
        pictureOptions.zoom = 1;
        pictureOptions.hoveredInfo = nullptr;
        m_renderer.draw(frame, m_quads, m_lines, [&](QPainter *painter, const QSize &size, int index) {
            // Finds the info again by the index stored in its quad. This holds because the quads
            // were made from the same container in this call.
            const InteractiveTreeViewBaseInfo *info = container->infos()[size_t(index)].get();
            const QRectF r = info->rect();
            const qreal scale = std::min(size.width() / r.width(), size.height() / r.height());
            painter->scale(scale, scale);
            painter->translate(-r.topLeft());
            const bool selected = std::find(options.selectedInfos.begin(), options.selectedInfos.end(), info)
                                  != options.selectedInfos.end();
            m_viewer->cardRenderer().paintInfo(painter, info, r, pictureOptions, selected);
        });
    }

    InteractiveTreeView3DViewer *m_viewer;
    VirtualTreeOverlay *m_overlay;
    VirtualTreeRenderer m_renderer {QSize(256, 128)};
    // Scratch lists kept between frames, so their memory is reused. The info pointers in m_order
    // are filled in again by drawFrame and must not be used after a rebuild.
    std::vector<std::pair<float, InteractiveTreeViewBaseInfo *>> m_order;
    std::vector<VirtualTreeRenderer::Quad> m_quads;
    std::vector<VirtualTreeRenderer::Quad> m_shadows;
    std::vector<VirtualTreeRenderer::Line> m_lines;
};

InteractiveTreeView3DViewer::InteractiveTreeView3DViewer(InteractiveTreeView *treeView)
    : InteractiveTreeViewBaseViewer(treeView)
    , m_zoom(defaultZoom())
    , m_shownZoom(defaultZoom())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without OpenGL there is only a message and m_surface stays null, which is why the rest of
    // the viewer tests it before use.
    if (VirtualTreeRenderer::isOpenGLAvailable()) {
        m_surface = new InteractiveTreeView3DSurface(this);
        layout->addWidget(m_surface);
    } else {
        m_message = new QLabel(L10n::core(QStringLiteral("_InteractiveTreeView3DViewer_NoOpenGL"),
                                          QStringLiteral("CoreInteractiveTreeView")),
                               this);
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setWordWrap(true);
        m_message->setMargin(24);
        layout->addWidget(m_message);
    }
}

InteractiveTreeView3DViewer::~InteractiveTreeView3DViewer()
{
    teardown();
}

void InteractiveTreeView3DViewer::teardown()
{
    // Runs once: the destructor calls this again after an explicit teardown. The flag is set
    // before the rest, and from then on cameraChanged no longer calls the tree view.
    if (m_tornDown)
        return;
    m_tornDown = true;
    stopAnimation();
    m_hovered = nullptr;
    InteractiveTreeViewBaseViewer::teardown();
}

QString InteractiveTreeView3DViewer::viewerClassName() const
{
    return InteractiveTreeView::ThreeDViewerClassName;
}

QWidget *InteractiveTreeView3DViewer::viewForFirstResponder()
{
    // The surface takes the keyboard focus because it receives the key events and hands them to
    // surfaceKeyPressed.
    return m_surface ? static_cast<QWidget *>(m_surface) : this;
}

// The origin stands in when there is no root, so positions relative to the root then equal scene
// positions.
QVector3D InteractiveTreeView3DViewer::rootCenter() const
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (!container || !container->rootObjectInfo())
        return {};
    return scenePoint(container->rootObjectInfo()->rect().center());
}

QPointF InteractiveTreeView3DViewer::unobstructedOffset() const
{
    const QMargins insets = treeView() ? treeView()->edgeInsets() : QMargins();
    return QPointF((insets.left() - insets.right()) / 2.0, (insets.top() - insets.bottom()) / 2.0);
}

float InteractiveTreeView3DViewer::distanceForZoom(float zoom) const
{
    // At the focus, one tree point is `zoom` pixels.
    const float focal = float(m_viewport.height()) / 2 / std::tan(qDegreesToRadians(VirtualTreeCamera::FieldOfView) / 2);
    // At distance d one scene unit covers focal / d pixels. Solving for zoom pixels per tree point
    // gives this quotient, so twice the zoom is half the distance. The lower bound is half the
    // minimum zoom because the opening flight may start farther out than a user can zoom.
    return focal * SceneUnitsPerPoint / qBound(minimumZoom() / 2, zoom, maximumZoom());
}

// Built from the shown values, not the goal, so that drawing, hit tests and projections agree with
// what is on screen in the middle of a glide.
VirtualTreeCamera InteractiveTreeView3DViewer::camera() const
{
    VirtualTreeCamera camera;
    camera.setViewportSize(QSizeF(m_viewport));
    camera.setScaleRange(0.5f, 100000.0f);
    camera.setRotation(m_shownYaw, CameraPitch);
    camera.setTarget(m_shownFocus);
    camera.setMouseScale(distanceForZoom(m_shownZoom));
    return camera;
}

QPointF InteractiveTreeView3DViewer::screenPointFromTreePoint(const QPointF &point) const
{
    const QVector3D p = camera().project(scenePoint(point));
    // The camera knows nothing of the insets, so the shift is added here; treePointFromScreenPoint
    // takes it off again.
    return QPointF(p.x(), p.y()) + unobstructedOffset();
}

bool InteractiveTreeView3DViewer::treePointFromScreenPoint(const QPointF &point, QPointF *treePoint) const
{
    // Goes through a local point so that the caller's value stays untouched when the ray misses
    // the ground.
    QPointF p;
    if (!groundPoint(camera(), point - unobstructedOffset(), &p))
        return false;
    if (treePoint)
        *treePoint = p;
    return true;
}

QRectF InteractiveTreeView3DViewer::visibleTreeRect() const
{
    return groundRect(camera(), QRectF(QPointF(0, 0), QSizeF(m_viewport)).translated(-unobstructedOffset()));
}

// The box around the four projected corners, which is larger than the slanted card itself. If one
// corner has no positive depth, the whole result is a null rectangle, since the projection would
// be meaningless there.
QRectF InteractiveTreeView3DViewer::screenRectOfInfo(const InteractiveTreeViewBaseInfo *info) const
{
    if (!info)
        return {};
    const VirtualTreeCamera c = camera();
    const QPointF offset = unobstructedOffset();
    QRectF result;
    const QRectF r = info->rect();
    for (const QPointF &corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        // Uses the height at which cards are drawn, so the overlay buttons line up with the
        // visible card.
        const QVector3D p = c.project(scenePoint(corner, CardLift));
        if (p.z() <= 0)
            return {};
        const QRectF dot(QPointF(p.x(), p.y()) + offset, QSizeF(0.001, 0.001));
        result = result.isNull() ? dot : result.united(dot);
    }
    return result;
}

// Gives a null point when the card's middle is behind the camera or outside the viewport.
QPointF InteractiveTreeView3DViewer::screenPointOfInfo(const InteractiveTreeViewBaseInfo *info) const
{
    if (!info)
        return {};
    const QVector3D p = camera().project(scenePoint(info->rect().center(), CardLift));
    const QPointF point = QPointF(p.x(), p.y()) + unobstructedOffset();
    if (p.z() <= 0 || !QRectF(QPointF(0, 0), QSizeF(m_viewport)).contains(point))
        return {};
    return point;
}

InteractiveTreeViewBaseInfo *InteractiveTreeView3DViewer::infoAtScreenPoint(const QPointF &point) const
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    QPointF treePoint;
    // Nothing is hit during a glide, as the card under a resting pointer would keep changing.
    if (!container || isAnimating() || !treePointFromScreenPoint(point, &treePoint))
        return nullptr;
    return container->infoAtPoint(treePoint, 0);
}

// Jumps to the zoom without a glide; a value that is not finite gives the default zoom.
void InteractiveTreeView3DViewer::setZoom(float zoom)
{
    // Must come first, because it resets the shown values to the old goal.
    stopAnimation();
    m_zoom = m_shownZoom = qBound(minimumZoom(), std::isfinite(zoom) ? zoom : defaultZoom(), maximumZoom());
    m_shownFocus = m_focus;
    m_shownYaw = 0;
    cameraChanged();
    updateSurface();
}

// Sets the goal and glides to it; glideTo jumps instead when the viewer is hidden or a skip is
// pending. Values that are not finite are ignored, while setZoom replaces them with the default.
void InteractiveTreeView3DViewer::setNewZoomFactorImmideatlyBypassingUpdateAtTime(float zoom)
{
    if (!std::isfinite(zoom))
        return;
    m_zoom = qBound(minimumZoom(), zoom, maximumZoom());
    glideTo(m_zoom, m_focus);
}

void InteractiveTreeView3DViewer::setCameraFocusPositionFromScreenPoint(const QPointF &point)
{
    QPointF treePoint;
    if (!treePointFromScreenPoint(point, &treePoint))
        return;
    m_focus = scenePoint(treePoint);
    // Marks the camera as placed, so the first tree to arrive does not move the focus to its root.
    m_hasCamera = true;
    glideTo(m_zoom, m_focus);
}

QVector3D InteractiveTreeView3DViewer::cameraFocusPositionInSceneRelativeToRootObject() const
{
    return m_focus - rootCenter();
}

// Places the camera at once, as an offset from the root, so a stored position still fits after a
// layout has moved the root. The height is dropped because the focus stays on the ground, and
// values that are not finite lead to the root itself.
void InteractiveTreeView3DViewer::setCameraFocusPositionInSceneRelativeToRootObject(const QVector3D &position)
{
    const bool finite = std::isfinite(position.x()) && std::isfinite(position.z());
    stopAnimation();
    const QVector3D root = rootCenter();
    m_focus = finite ? QVector3D(root.x() + position.x(), 0, root.z() + position.z()) : root;
    m_shownFocus = m_focus;
    m_shownZoom = m_zoom;
    m_shownYaw = 0;
    m_hasCamera = true;
    cameraChanged();
    updateSurface();
}

// Moves the shown camera to the given zoom and focus. Callers set m_zoom and m_focus to the same
// values beforehand, since stopAnimation falls back to those.
void InteractiveTreeView3DViewer::glideTo(float zoom, const QVector3D &focus, float fromYaw)
{
    const bool wasRunning = isAnimating();
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
    m_animation = nullptr;
    // A glide that replaces a running one goes on from the current turn, so the picture does not
    // jump; fromYaw counts only when the camera was at rest.
    if (!wasRunning)
        m_shownYaw = fromYaw;
    // A hidden viewer has nothing to animate and goes straight to the end, as does one told to
    // skip. The skip is used up here.
    if (!isVisible() || m_skipNextAnimation) {
        m_skipNextAnimation = false;
        m_shownZoom = zoom;
        m_shownFocus = focus;
        m_shownYaw = 0;
        cameraChanged();
        updateSurface();
        return;
    }
    // The start is what is on screen now, which may be halfway through an earlier glide.
    m_fromZoom = m_shownZoom;
    m_fromFocus = m_shownFocus;
    m_fromYaw = m_shownYaw;
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ZoomAnimationDuration);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, zoom, focus](const QVariant &v) {
        const float t = float(v.toDouble());
        // The distance glides evenly, not the zoom: far out, a zoom step is a long way.
        const float fromDistance = 1 / m_fromZoom;
        const float toDistance = 1 / zoom;
        // From zoom 0.25 to 1 the distances are 4 and 1. Halfway that is 2.5, a zoom of 0.4, where
        // an even change of zoom would already be at 0.625.
        m_shownZoom = 1 / (fromDistance + (toDistance - fromDistance) * t);
        m_shownFocus = m_fromFocus + (focus - m_fromFocus) * t;
        m_shownYaw = m_fromYaw * (1 - t);
        // Only the border factor follows during the glide; the tree view hears of the new camera
        // once, from the finished handler.
        updateTopBorderFactor();
        updateSurface();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, zoom, focus] {
        // Sets the exact goal, free of rounding. The animation has already stopped when this runs,
        // so cameraChanged gets past its isAnimating test and reports.
        m_shownZoom = zoom;
        m_shownFocus = focus;
        m_shownYaw = 0;
        cameraChanged();
        updateSurface();
    });
    // Stored before the start, so that isAnimating is already true when the first value arrives.
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool InteractiveTreeView3DViewer::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void InteractiveTreeView3DViewer::finishAnimations()
{
    if (isAnimating()) {
        // Going to the end of the time ends the animation, which runs the finished handler and
        // reports the camera. A plain stop in the middle would not emit finished.
        m_animation->setCurrentTime(m_animation->duration());
        stopAnimation();
    }
}

// Breaks off a glide and puts the shown camera on the goal without any report; callers that need
// one call cameraChanged themselves.
void InteractiveTreeView3DViewer::stopAnimation()
{
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
    m_animation = nullptr;
    m_shownZoom = m_zoom;
    m_shownFocus = m_focus;
    m_shownYaw = 0;
}

void InteractiveTreeView3DViewer::forceHideOverlayViews()
{
    m_overlaysHidden = true;
    updateSurface();
}

void InteractiveTreeView3DViewer::reshowOverlayViews()
{
    m_overlaysHidden = false;
    updateSurface();
}

// Has to run while the old layout still exists: it notes the old root position and whether there
// was a tree to carry the camera over from. The hovered info is dropped because its pointer does
// not outlast the rebuild.
void InteractiveTreeView3DViewer::infoContainerWillRebuild()
{
    m_hovered = nullptr;
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    m_hadOldLayout = container && !container->isEmpty() && m_hasCamera;
    if (isAnimating())
        stopAnimation();
    m_oldRootCenter = rootCenter();
}

void InteractiveTreeView3DViewer::infoContainerDidRebuild(bool rootObjectHasChanged)
{
    m_hovered = nullptr;
    // Picture keys contain the index of an info, which may belong to another card after a rebuild.
    // A new generation keeps old pictures from being taken for it.
    ++m_pictureGeneration;
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (!container)
        return;
    const QVector3D newRoot = rootCenter();
    // First tree, or the first after an empty one. A camera that was placed before the tree
    // arrived keeps its focus; otherwise it goes to the root.
    if (!m_hasCamera || !m_hadOldLayout) {
        if (!container->isEmpty()) {
            if (!m_hasCamera)
                m_focus = newRoot;
            m_hasCamera = true;
            stopAnimation();
            if (isVisible())
                orderIn();
        }
    } else if (rootObjectHasChanged) {
        // The camera keeps its offset from the root for a moment, then glides to the new root.
        const QVector3D offset = m_focus - m_oldRootCenter;
        m_focus = newRoot;
        stopAnimation();
        // Offsets below 0.001 scene units, here squared, are not worth a glide.
        if (!m_skipNextAnimation && isVisible() && offset.lengthSquared() > 1e-6f) {
            // Set after stopAnimation, which would overwrite it. With the old root at x 10, the
            // focus at 12 and the new root at 50, the glide starts at 52 and ends at 50.
            m_shownFocus = newRoot + offset;
            glideTo(m_zoom, m_focus);
        }
    } else {
        // Same root, new layout: the root keeps its place on screen. If it moves from x 10 to 15,
        // a focus at 12 goes to 17.
        m_focus = newRoot + (m_focus - m_oldRootCenter);
        stopAnimation();
    }
    // A skip counts for one rebuild, even if there was no glide to leave out.
    m_skipNextAnimation = false;
    cameraChanged();
    updateSurface();
}

void InteractiveTreeView3DViewer::orderIn()
{
    // Once, when the tree is first shown: a flight from farther out and turned, down to it.
    if (m_orderedIn)
        return;
    // Set even when the flight is skipped, so that it does not come later at a surprising moment.
    m_orderedIn = true;
    const bool skip = m_skipOrderIn || m_skipNextAnimation;
    m_skipOrderIn = false;
    if (skip)
        return;
    // Changes only the shown zoom; the goal stays, and the glide leads back to it.
    m_shownZoom = m_zoom * OrderInZoomFactor;
    m_shownFocus = m_focus;
    glideTo(m_zoom, m_focus, OrderInYaw);
}

void InteractiveTreeView3DViewer::showEvent(QShowEvent *event)
{
    InteractiveTreeViewBaseViewer::showEvent(event);
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    // Waits for the next turn of the event loop, after the show event is done. By then the viewer
    // may be hidden or torn down again, so both are tested once more.
    if (m_hasCamera && container && !container->isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (!m_tornDown && isVisible())
                orderIn();
        });
}

void InteractiveTreeView3DViewer::selectionDidChange()
{
    updateSurface();
}

void InteractiveTreeView3DViewer::edgeInsetsDidChange()
{
    // The insets shift the whole picture, so for the tree view this counts as a camera change.
    cameraChanged();
    updateSurface();
}

InteractiveTreeViewRenderOptions InteractiveTreeView3DViewer::renderOptions(bool forScreen) const
{
    return renderOptionsWithZoom(m_shownZoom, forScreen, m_overlaysHidden ? nullptr : m_hovered);
}

void InteractiveTreeView3DViewer::changeEvent(QEvent *event)
{
    InteractiveTreeViewBaseViewer::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // Card pictures are painted with the old colors and style, so a new generation has them
        // painted again.
        ++m_pictureGeneration;
        updateSurface();
    }
}

void InteractiveTreeView3DViewer::updateSurface()
{
    if (m_surface) {
        // The overlay is a widget of its own and needs its own update.
        m_surface->update();
        m_surface->updateOverlay();
    }
}

// Reports the camera to the tree view only when it is at rest. A drag reports on release and a
// glide when it finishes, so the steps between cause no calls.
void InteractiveTreeView3DViewer::cameraChanged()
{
    updateTopBorderFactor();
    if (m_dragging || isAnimating() || !treeView() || m_tornDown)
        return;
    treeView()->viewerDidChangeCamera();
}

// Works out how close the cards come to the top edge: 0 when none reaches the band, 1 when one
// touches or passes the top inset. The tree view is told only of changes.
void InteractiveTreeView3DViewer::updateTopBorderFactor()
{
    qreal factor = 0;
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (container && !container->isEmpty()) {
        const qreal topInset = treeView()->edgeInsets().top();
        const qreal reach = topInset + TopBorderReach;
        // Asks the container only for infos near the ground seen in the strip, so that not every
        // card has to be projected. The margin catches cards whose edge just reaches in.
        const QRectF strip = groundRect(camera(), QRectF(0, 0, m_viewport.width(), reach)
                                                      .translated(-unobstructedOffset()));
        qreal top = reach;
        if (!strip.isNull())
            for (InteractiveTreeViewBaseInfo *info : container->infosInRect(strip.adjusted(-200, -200, 200, 200)))
                if (info->isCard()) {
                    const QRectF onScreen = screenRectOfInfo(info);
                    // Cards entirely outside the viewport do not count, even if they lie above the
                    // band.
                    if (!onScreen.isNull() && onScreen.bottom() > 0
                        && onScreen.intersects(QRectF(0, 0, m_viewport.width(), m_viewport.height())))
                        top = std::min(top, onScreen.top());
                }
        // With a top inset of 50 the reach is 90. A card whose top is at 70 gives (90 - 70) / 40 =
        // 0.5; without a card, top is still the reach and the factor 0.
        factor = qBound<qreal>(0, (reach - top) / TopBorderReach, 1);
    }
    // qFuzzyCompare does not work against 0, so both values are raised by 1. The new factor is
    // stored before the call, so the tree view reads the current one.
    if (!qFuzzyCompare(factor + 1, m_topBorderFactor + 1)) {
        m_topBorderFactor = factor;
        if (treeView())
            treeView()->viewerDidChangeObjectsNearTopBorderFactor();
    }
}

void InteractiveTreeView3DViewer::surfaceResized(const QSize &size)
{
    // At least one pixel each way, since the width and height are divisors in the camera and frame
    // calculations.
    m_viewport = size.expandedTo(QSize(1, 1));
    updateTopBorderFactor();
}

// The single way in for pointer hovers; an unchanged info causes neither a repaint nor another
// report.
void InteractiveTreeView3DViewer::setHoveredInfo(InteractiveTreeViewBaseInfo *info)
{
    if (info == m_hovered)
        return;
    m_hovered = info;
    updateSurface();
    reportHover(info);
}

QRectF InteractiveTreeView3DViewer::focusButtonRect() const
{
    // No button while the card moves or is drawn too small for full detail. Painting, hovering and
    // clicking share this rectangle, so what is seen is also what reacts.
    if (m_overlaysHidden || isAnimating() || m_shownZoom < InteractiveTreeViewRenderer::FullDetailZoom)
        return {};
    return focusButtonRectOnCard(m_hovered, screenRectOfInfo(m_hovered));
}

QRectF InteractiveTreeView3DViewer::actionsButtonRect() const
{
    if (m_overlaysHidden || isAnimating() || m_shownZoom < InteractiveTreeViewRenderer::FullDetailZoom)
        return {};
    return actionsButtonRectOnCard(m_hovered, screenRectOfInfo(m_hovered));
}

void InteractiveTreeView3DViewer::paintOverlay(QPainter &painter)
{
    const InteractiveTreeViewRenderOptions options = renderOptions(true);
    if (!m_overlaysHidden && m_hovered && !isAnimating())
        paintOverlayButtons(painter, m_renderer, focusButtonRect(), actionsButtonRect(), options);
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    // Drawn even when the overlays are hidden, because it concerns the tree itself and not the
    // hovered card.
    if (container && container->isTruncated())
        paintTruncatedNotice(painter, options.dark);
}

void InteractiveTreeView3DViewer::handleClick(const QPointF &point, Qt::MouseButton button, int clickCount)
{
    // The buttons lie on a card, so they are asked first; a click they take must not also count as
    // a click on the card. Right and double clicks skip them.
    if (button == Qt::LeftButton && clickCount == 1
        && reportOverlayButtonClick(m_hovered, focusButtonRect(), actionsButtonRect(), point))
        return;
    reportClick(infoAtScreenPoint(point), point, button, clickCount);
}

void InteractiveTreeView3DViewer::surfacePressed(QMouseEvent *event)
{
    if (m_surface)
        m_surface->setFocus(Qt::MouseFocusReason);
    // A right click acts on the press. A left press only notes its position, because it may still
    // turn into a drag.
    if (event->button() == Qt::RightButton) {
        handleClick(event->position(), Qt::RightButton, 1);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressPosition = m_lastDragPosition = event->position();
}

void InteractiveTreeView3DViewer::surfaceMoved(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_pressed) {
        // A small jitter still counts as a click: a move of 2 and 2 pixels adds up to 4 and is not
        // a drag, one of 3 and 2 is.
        if (!m_dragging && (position - m_pressPosition).manhattanLength() > 4) {
            m_dragging = true;
            if (m_surface)
                m_surface->setCursor(Qt::ClosedHandCursor);
            // The glide is ended before ground points are measured. With m_dragging already set,
            // this causes no camera report.
            finishAnimations();
        }
        if (m_dragging) {
            // The ground under the pointer moves with it.
            QPointF from, to;
            if (treePointFromScreenPoint(m_lastDragPosition, &from) && treePointFromScreenPoint(position, &to)) {
                // Moves the focus against the pointer: if the ground under it goes from x 3 to x
                // 5, the focus goes 2 to the left. When either position is above the horizon the
                // focus stays.
                m_focus += scenePoint(from) - scenePoint(to);
                m_shownFocus = m_focus;
            }
            m_lastDragPosition = position;
            updateTopBorderFactor();
            updateSurface();
        }
        return;
    }
    // Over a button the hover is left alone, or a hit test there could take away the button the
    // pointer is heading for.
    if (m_hovered && (focusButtonRect().contains(position) || actionsButtonRect().contains(position)))
        return;
    InteractiveTreeViewBaseInfo *info = infoAtScreenPoint(position);
    // Connections between families take clicks but no hover.
    if (info && info->kind() == InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind)
        info = nullptr;
    setHoveredInfo(info);
}

void InteractiveTreeView3DViewer::surfaceReleased(QMouseEvent *event)
{
    // After a double click m_pressed is already false, so the release that follows it does not
    // count as another click.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        if (m_surface)
            m_surface->setCursor(Qt::ArrowCursor);
        // The report held back during the drag; m_dragging must be false by now or cameraChanged
        // would return early.
        cameraChanged();
        return;
    }
    handleClick(event->position(), Qt::LeftButton, 1);
}

void InteractiveTreeView3DViewer::surfaceDoubleClicked(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt has already delivered the first press and release, so a double click arrives as a click
    // with count 1 and then this one with count 2.
    m_pressed = false;
    m_dragging = false;
    handleClick(event->position(), Qt::LeftButton, 2);
}

void InteractiveTreeView3DViewer::surfaceWheel(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // Ends a glide first, so that both measurements below use a camera at rest.
    finishAnimations();
    // The ground under the pointer stays under it.
    const QPointF pointer = event->position();
    QPointF before, after;
    const bool anchored = treePointFromScreenPoint(pointer, &before);
    // The power makes equal turns equal factors: a usual notch of 120 gives 1.0015^120, about 1.2,
    // and a notch back undoes it. Within the limits, the order of steps does not matter.
    m_zoom = m_shownZoom = qBound(minimumZoom(), m_zoom * float(qPow(1.0015, delta)), maximumZoom());
    if (anchored && treePointFromScreenPoint(pointer, &after)) {
        // Shifts the focus by as much as the ground slid away under the pointer. With the pointer
        // above the horizon this is left out, and the zoom goes towards the focus.
        m_focus += scenePoint(before) - scenePoint(after);
        m_shownFocus = m_focus;
    }
    cameraChanged();
    updateSurface();
    event->accept();
}

void InteractiveTreeView3DViewer::surfaceKeyPressed(QKeyEvent *event)
{
    InteractiveTreeView *view = treeView();
    if (!view)
        return;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (view->moveSelection(event->key()) && !view->selectedInfos().isEmpty()) {
            // Keep the newly selected card in view.
            InteractiveTreeViewBaseInfo *info = view->selectedInfos().first();
            const QRectF visible = QRectF(QPointF(0, 0), QSizeF(m_viewport)).adjusted(40, 40, -40, -40);
            // A card behind the camera has a null rectangle, which is never contained, so the
            // camera glides to that card as well.
            if (!visible.contains(screenRectOfInfo(info))) {
                m_focus = scenePoint(info->rect().center());
                glideTo(m_zoom, m_focus);
            }
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (view->delegate() && !view->selectedInfos().isEmpty())
            view->delegate()->interactiveTreeViewDidPressReturnOnInfo(view, view->selectedInfos().first());
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // Starts from the goal and not from the shown zoom, so quick presses add up: from 1 two
        // presses lead to 1.5625 even while the first glide is running.
        setNewZoomFactorImmideatlyBypassingUpdateAtTime(m_zoom * 1.25f);
        return;
    case Qt::Key_Minus:
        setNewZoomFactorImmideatlyBypassingUpdateAtTime(m_zoom / 1.25f);
        return;
    case Qt::Key_0:
        setNewZoomFactorImmideatlyBypassingUpdateAtTime(defaultZoom());
        return;
    default:
        // Lets keys not used here go on to the parent widgets.
        event->ignore();
    }
}

void InteractiveTreeView3DViewer::surfaceLeft()
{
    setHoveredInfo(nullptr);
}

bool InteractiveTreeView3DViewer::canCreateHighResolutionScreenshot() const
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    return m_surface && container && !container->isEmpty();
}

QImage InteractiveTreeView3DViewer::screenshot(const QSize &size)
{
    // Gives a null image for an empty size or a side above the limit, instead of shrinking the
    // request.
    if (!m_surface || size.isEmpty() || size.width() > MaximumScreenshotSide
        || size.height() > MaximumScreenshotSide)
        return {};
    return m_surface->renderToImage(size);
}

QImage InteractiveTreeView3DViewer::generateHighResolutionScreenshotAsPlatformImage()
{
    if (!canCreateHighResolutionScreenshot())
        return {};
    // Three times the screen's pixels, within the largest picture made.
    QSize size = QSize(m_viewport) * 3;
    // Both sides shrink by the same factor, so the picture keeps the proportions of the viewport.
    if (size.width() > MaximumScreenshotSide || size.height() > MaximumScreenshotSide)
        size.scale(MaximumScreenshotSide, MaximumScreenshotSide, Qt::KeepAspectRatio);
    return screenshot(size);
}

qint64 InteractiveTreeView3DViewer::textureAtlasBytes() const
{
    return m_surface ? m_surface->renderer().atlas().byteSize() : 0;
}

bool InteractiveTreeView3DViewer::canSizeToFitZoomForAllContent() const
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    return container && !container->isEmpty();
}

// Glides to the middle of the tree at a zoom that fits its bounds into the part of the viewport
// left by the insets and a margin of 30 pixels.
void InteractiveTreeView3DViewer::sizeToFitZoomForAllContent()
{
    InteractiveTreeViewInfoContainer *container = treeView() ? treeView()->infoContainer() : nullptr;
    if (!container || container->isEmpty())
        return;
    const QMargins insets = treeView()->edgeInsets();
    const QRectF available = QRectF(QPointF(0, 0), QSizeF(m_viewport))
                                 .marginsRemoved(QMarginsF(insets))
                                 .adjusted(30, 30, -30, -30);
    const QRectF bounds = container->bounds();
    // The ground is seen at a slant: its depth looks shorter by the sine of the pitch, and the
    // far half farther away.
    const qreal slant = std::sin(qDegreesToRadians(qreal(CameraPitch)));
    // The tighter direction decides, and a fifth is kept free because perspective enlarges the
    // near half. With 1000 by 600 available, bounds of 2000 by 1000 and a slant of 0.5, that is
    // 0.8 * min(0.5, 1.2) = 0.4. Bounds below 1 count as 1 to avoid dividing by zero.
    const float z = float(0.8 * std::min(available.width() / std::max<qreal>(bounds.width(), 1),
                                         available.height() / std::max<qreal>(bounds.height() * slant, 1)));
    // If the insets leave no room the value is negative, and the lower limit takes over.
    m_zoom = qBound(minimumZoom(), z, maximumZoom());
    m_focus = scenePoint(bounds.center());
    glideTo(m_zoom, m_focus);
}
