#pragma once

#include "core/trees/InteractiveTreeViewRenderer.h"
#include "core/trees/VirtualTreeCamera.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"

#include <QPointer>
#include <QVector3D>

class InteractiveTreeView3DSurface;
class QLabel;
class QVariantAnimation;

// The 3D viewer of the interactive tree: the tree's cards lie on a ground plane that the camera
// looks down on at a slant, drawn with OpenGL through the shared scene renderer. The camera has
// a focus on the ground (kept relative to the root's card, so it means the same after a rebuild)
// and a zoom; zoom and focus changes asked for together glide over 0.75 s. Without a usable
// OpenGL the viewer shows a message and still answers every call.
class InteractiveTreeView3DViewer : public InteractiveTreeViewBaseViewer
{
    Q_OBJECT
public:
    static float defaultZoom() { return 1.0f; }
    static float minimumZoom() { return 0.1f; }
    static float maximumZoom() { return 3.0f; }
    static constexpr int ZoomAnimationDuration = 750; // ms
    // Scene units per tree point: keeps the scene at the camera's usual scale.
    static constexpr float SceneUnitsPerPoint = 0.01f;
    static constexpr float CameraPitch = 55.0f; // degrees above the ground
    // The order-in flight starts this much farther out and turned.
    static constexpr float OrderInZoomFactor = 0.45f;
    static constexpr float OrderInYaw = -30.0f;
    static constexpr int MaximumScreenshotSide = 8192;

    explicit InteractiveTreeView3DViewer(InteractiveTreeView *treeView);
    ~InteractiveTreeView3DViewer() override;

    QString viewerClassName() const override;
    bool isShowingNoOpenGLMessage() const { return m_message != nullptr; }

    // The zoom the camera has or is gliding to; setting it applies it at once.
    float zoom() const override { return m_zoom; }
    void setZoom(float zoom) override;
    // Zooms to the factor over the zoom animation's time (called with a focus change to glide
    // both at once).
    void setNewZoomFactorImmideatlyBypassingUpdateAtTime(float zoom);
    // The ground point under the screen point becomes the focus, gliding there.
    void setCameraFocusPositionFromScreenPoint(const QPointF &point);
    QVector3D cameraFocusPositionInSceneRelativeToRootObject() const;
    void setCameraFocusPositionInSceneRelativeToRootObject(const QVector3D &position);
    // When set, the next build with content shows its camera at once instead of flying in.
    void setSkipCameraOrderInAnimation(bool skip) { m_skipOrderIn = skip; }
    bool skipsCameraOrderInAnimation() const { return m_skipOrderIn; }
    bool isAnimating() const;
    void finishAnimations();

    // The camera as drawn now (during a glide, part of the way).
    VirtualTreeCamera camera() const;
    // Between tree points and the viewer's points, through the ground plane.
    QPointF screenPointFromTreePoint(const QPointF &point) const;
    // False when the point shows no ground.
    bool treePointFromScreenPoint(const QPointF &point, QPointF *treePoint) const;
    QPointF screenPointOfInfo(const InteractiveTreeViewBaseInfo *info) const override;
    InteractiveTreeViewBaseInfo *infoAtScreenPoint(const QPointF &point) const;
    // The bounding rectangle of the ground in view, in tree points.
    QRectF visibleTreeRect() const;

    void forceHideOverlayViews() override;
    void reshowOverlayViews() override;
    bool areOverlayViewsHidden() const { return m_overlaysHidden; }
    void disableAnimationsForNextUpdate() override { m_skipNextAnimation = true; }
    QWidget *viewForFirstResponder() override;

    bool canCreateHighResolutionScreenshot() const override;
    QImage generateHighResolutionScreenshotAsPlatformImage() override;
    // The view drawn into a picture of the size (the same view, more pixels); empty without
    // OpenGL or for a size beyond MaximumScreenshotSide.
    QImage screenshot(const QSize &size);
    // The bytes the card pictures' texture atlas holds on the GPU (0 without OpenGL).
    qint64 textureAtlasBytes() const;
    bool canSizeToFitZoomForAllContent() const override;
    void sizeToFitZoomForAllContent() override;
    qreal objectsNearTopBorderFactor() const override { return m_topBorderFactor; }

    void infoContainerWillRebuild() override;
    void infoContainerDidRebuild(bool rootObjectHasChanged) override;
    void selectionDidChange() override;
    void edgeInsetsDidChange() override;
    void teardown() override;

    InteractiveTreeViewBaseInfo *hoveredInfo() const { return m_hovered; }
    void setHoveredInfo(InteractiveTreeViewBaseInfo *info);
    QRectF focusButtonRect() const;
    QRectF actionsButtonRect() const;
    // The screen rectangle around a card as drawn.
    QRectF screenRectOfInfo(const InteractiveTreeViewBaseInfo *info) const;

    // For the render surface.
    void surfaceResized(const QSize &size);
    void surfacePressed(QMouseEvent *event);
    void surfaceMoved(QMouseEvent *event);
    void surfaceReleased(QMouseEvent *event);
    void surfaceDoubleClicked(QMouseEvent *event);
    void surfaceWheel(QWheelEvent *event);
    void surfaceKeyPressed(QKeyEvent *event);
    void surfaceLeft();
    void paintOverlay(QPainter &painter);
    InteractiveTreeViewRenderOptions renderOptions(bool forScreen) const;
    InteractiveTreeViewRenderer &cardRenderer() { return m_renderer; }
    // Rises with every build and change of looks: the cards' pictures are keyed by it.
    quint64 pictureGeneration() const { return m_pictureGeneration; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QVector3D rootCenter() const;
    QPointF unobstructedOffset() const;
    float distanceForZoom(float zoom) const;
    void glideTo(float zoom, const QVector3D &focus, float fromYaw = 0);
    void stopAnimation();
    void orderIn();
    void cameraChanged();
    void updateTopBorderFactor();
    void updateSurface();
    void handleClick(const QPointF &point, Qt::MouseButton button, int clickCount);

    InteractiveTreeView3DSurface *m_surface = nullptr;
    QLabel *m_message = nullptr;
    InteractiveTreeViewRenderer m_renderer;
    QSize m_viewport {800, 600};

    // Where the camera is going (what zoom() and the stored focus report) …
    float m_zoom = 1.0f;
    QVector3D m_focus;
    // … and where it is drawn now.
    float m_shownZoom = 1.0f;
    QVector3D m_shownFocus;
    float m_shownYaw = 0;
    bool m_hasCamera = false;
    QVector3D m_oldRootCenter;
    bool m_hadOldLayout = false;

    QPointer<QVariantAnimation> m_animation;
    float m_fromZoom = 1.0f;
    QVector3D m_fromFocus;
    float m_fromYaw = 0;
    bool m_skipOrderIn = false;
    bool m_orderedIn = false;
    bool m_skipNextAnimation = false;

    InteractiveTreeViewBaseInfo *m_hovered = nullptr;
    bool m_overlaysHidden = false;
    QPointF m_pressPosition;
    QPointF m_lastDragPosition;
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_topBorderFactor = 0;
    quint64 m_pictureGeneration = 1;
    bool m_tornDown = false;
};
