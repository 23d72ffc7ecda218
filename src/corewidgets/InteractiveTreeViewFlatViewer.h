#pragma once

#include "core/trees/InteractiveTreeViewRenderer.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>

class QTimer;
class QVariantAnimation;

// The flat (2-D) viewer: draws the visible part of the tree with the core's renderer through
// a camera (a focus point in tree coordinates and a zoom), pans by dragging, zooms with the
// wheel around the pointer, shows a focus and an actions button on the card under the
// pointer, moves the selection with the arrow keys, and animates the cards that stay when the
// tree is built around a new root.
class InteractiveTreeViewFlatViewer : public InteractiveTreeViewBaseViewer
{
    Q_OBJECT
public:
    static float defaultZoom() { return 1.0f; }
    static float minimumZoom() { return 0.06f; }
    static float maximumZoom() { return 2.5f; }
    static constexpr int AnimationDuration = 320; // ms
    static constexpr int MaximumAnimatedInfos = 4000;

    explicit InteractiveTreeViewFlatViewer(InteractiveTreeView *treeView);
    ~InteractiveTreeViewFlatViewer() override;

    QString viewerClassName() const override;
    float zoom() const override { return m_zoom; }
    void setZoom(float zoom) override;
    // Keeps the tree point under the screen point where it is.
    void setZoom(float zoom, const QPointF &keepingScreenPointCentered, bool animated);

    // The camera: the tree point shown at the centre of the unobstructed area, relative to the
    // centre of the root's card (so that it means the same after a rebuild).
    QPointF cameraFocusPosition() const;
    void setCameraFocusPosition(const QPointF &positionRelativeToRoot);
    QPointF absoluteFocus() const { return m_focus; }

    QPointF screenPointOfInfo(const InteractiveTreeViewBaseInfo *info) const override;
    QPointF treePointFromScreenPoint(const QPointF &point) const;
    QPointF screenPointFromTreePoint(const QPointF &point) const;
    InteractiveTreeViewBaseInfo *infoAtScreenPoint(const QPointF &point) const;
    QRectF visibleTreeRect() const;

    void forceHideOverlayViews() override;
    void reshowOverlayViews() override;
    bool areOverlayViewsHidden() const { return m_overlaysHidden; }
    void disableAnimationsForNextUpdate() override { m_skipNextAnimation = true; }
    bool isAnimating() const;
    void finishAnimations();
    void willBeginLiveResize() override { m_liveResize = true; }
    void didEndLiveResize() override;
    QWidget *viewForFirstResponder() override { return this; }

    bool canCreateHighResolutionScreenshot() const override;
    QImage generateHighResolutionScreenshotAsPlatformImage() override;
    bool canSizeToFitZoomForAllContent() const override;
    void sizeToFitZoomForAllContent() override;
    bool hasSuitableBackgroundToHideBorders() const override { return true; }
    qreal objectsNearTopBorderFactor() const override { return m_topBorderFactor; }

    void infoContainerWillRebuild() override;
    void infoContainerDidRebuild(bool rootObjectHasChanged) override;
    void edgeInsetsDidChange() override;
    void teardown() override;

    // Draws what the viewer shows into an image of the given size (for tests and benchmarks).
    QImage renderToImage(const QSize &size);
    // The overlay buttons of the hovered card, in viewer coordinates (empty when none).
    QRectF focusButtonRect() const;
    QRectF actionsButtonRect() const;
    InteractiveTreeViewBaseInfo *hoveredInfo() const { return m_hovered; }
    void setHoveredInfo(InteractiveTreeViewBaseInfo *info);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintInto(QPainter &painter, const QRectF &area, bool forScreen);
    QPointF unobstructedCenter() const;
    QRectF hoveredCardOnScreen() const;
    QPointF rootCenter() const;
    InteractiveTreeViewRenderOptions renderOptions(bool forScreen) const;
    void cameraChanged();
    void updateTopBorderFactor();
    void startRebuildAnimation(const QPointF &fromFocus, const QPointF &toFocus);
    void stopAnimation();
    void handleClick(const QPointF &point, Qt::MouseButton button, int clickCount);

    InteractiveTreeViewRenderer m_renderer;
    float m_zoom = 1.0f;
    QPointF m_focus;
    bool m_hasCamera = false;

    // Rebuild animation: the old places of what stays, by object.
    QHash<const BaseObject *, QRectF> m_oldRects;
    QPointF m_oldRootCenter;
    QPointF m_oldFocus;
    bool m_hadOldLayout = false;
    QHash<int, QRectF> m_fromRects;
    QHash<int, QRectF> m_frameRects;
    QPointF m_animationFromFocus;
    QPointF m_animationToFocus;
    qreal m_animationProgress = 1;
    QPointer<QVariantAnimation> m_animation;
    QPointer<QVariantAnimation> m_zoomAnimation;
    bool m_skipNextAnimation = false;

    InteractiveTreeViewBaseInfo *m_hovered = nullptr;
    bool m_overlaysHidden = false;
    bool m_liveResize = false;
    QPoint m_pressPosition;
    QPoint m_lastDragPosition;
    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_topBorderFactor = 0;
    QTimer *m_cameraTimer = nullptr;
    bool m_tornDown = false;
};
