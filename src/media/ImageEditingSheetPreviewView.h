#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class ImageEditingSheet;
class ImageEditingSheetPreviewView;
class QAbstractButton;
class QScrollArea;
class QSlider;

// One round corner handle of the crop rectangle: a dark disc with a white ring, 12 x 12 points.
class ImageEditingSheetPreviewViewCropRectLayerHandleLayer
{
public:
    static constexpr double Size = 12;
    QPointF position; // the centre
    QRectF frame() const { return QRectF(position.x() - Size / 2, position.y() - Size / 2, Size, Size); }
    void paint(QPainter &painter) const;
};

// What the crop-and-rotate mode paints over the picture: everything outside the crop rectangle
// darkened, a thin border and the four corner handles. A change of the rectangle made while
// animation is on moves it there over 0.25 seconds.
class ImageEditingSheetPreviewViewCropRectLayer
{
public:
    static constexpr int PathMorphMilliseconds = 250;

    explicit ImageEditingSheetPreviewViewCropRectLayer(QWidget *view);
    ~ImageEditingSheetPreviewViewCropRectLayer();
    void teardown();

    // In the view's coordinates. The shown rectangle follows (animated when asked).
    void setRectToCrop(const QRectF &rect, bool animated = false);
    QRectF rectToCrop() const { return m_rectToCrop; }
    // The rectangle painted now (during an animation, on its way to rectToCrop).
    QRectF shownRect() const { return m_shownRect; }
    bool isAnimating() const;
    void setFrameAndUpdateContents(const QRectF &frame);
    QRectF frame() const { return m_frame; }
    void setContentsScaleForAllLayers(double scale) { m_contentsScale = scale; }
    double contentsScale() const { return m_contentsScale; }
    void updateContents();

    const ImageEditingSheetPreviewViewCropRectLayerHandleLayer &topLeftHandleLayer() const { return m_handles[0]; }
    const ImageEditingSheetPreviewViewCropRectLayerHandleLayer &topRightHandleLayer() const { return m_handles[1]; }
    const ImageEditingSheetPreviewViewCropRectLayerHandleLayer &bottomLeftHandleLayer() const { return m_handles[2]; }
    const ImageEditingSheetPreviewViewCropRectLayerHandleLayer &bottomRightHandleLayer() const { return m_handles[3]; }

    void paint(QPainter &painter) const;

private:
    void placeHandles();

    QPointer<QWidget> m_view;
    QRectF m_rectToCrop;
    QRectF m_shownRect;
    QRectF m_frame;
    double m_contentsScale = 1;
    ImageEditingSheetPreviewViewCropRectLayerHandleLayer m_handles[4];
    std::unique_ptr<QVariantAnimation> m_animation;
};

// The loupe: the picture around the mouse, each pixel as a k x k square, the unedited picture
// on the left half and the result on the right.
class ImageEditingSheetPreviewViewOverlayView : public QWidget
{
    Q_OBJECT
public:
    ImageEditingSheetPreviewViewOverlayView(const QRect &frame, ImageEditingSheetPreviewView *previewView);
    ~ImageEditingSheetPreviewViewOverlayView() override;
    void teardown();

    // In pixels of the before picture, from its left and top edges.
    void setPointInOriginalImage(const QPointF &point);
    QPointF pointInOriginalImage() const { return m_pointInOriginalImage; }
    QPainterPath outerClipPath() const;

    // The size of one picture pixel in the loupe for a preview zoom: trunc(4 z), at least 4.
    static int magnificationForZoomFactor(double zoomFactor);
    // The part of the before picture shown, and where it is drawn so that each pixel covers
    // exactly k x k points with the point in the middle of the loupe.
    struct Geometry
    {
        int magnification = 4;
        QRect sourceRect;
        QRectF destinationRect;
        QRect resultSourceRect;
    };
    static Geometry geometryFor(const QSizeF &bounds, const QPointF &point, double zoomFactor,
                                const QSize &beforeSize, const QSize &resultSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ImageEditingSheetPreviewView> m_previewView;
    QPointF m_pointInOriginalImage;
};

// The zoomable picture of the image editing sheet, the document of a scroll area. It shows the
// edited picture, or the unedited one while the sheet's hover strip is hovered; it keeps the
// zoom factor (zoomFactorChanged tells observers), centres a picture smaller than the visible
// area, zooms by the slider, pinching and Ctrl+wheel around the visible centre, and places the
// loupe next to the mouse. In the crop-and-rotate mode it draws the picture mirrored and turned
// and lets the user drag the crop rectangle; every rectangle it stores is the settings' own
// correction of the one proposed.
//
// Coordinates: y grows downward. Crop rectangles are in pixels of the picture shown in the
// mode, with their origin at the unturned picture's top left corner. Corner numbers: 0 left
// top, 1 right top, 2 left bottom, 3 right bottom.
class ImageEditingSheetPreviewView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double MinZoomFactor = 0.05;
    static constexpr double MaxZoomFactor = 10;

    explicit ImageEditingSheetPreviewView(QWidget *parent = nullptr);
    ~ImageEditingSheetPreviewView() override;
    void teardown();

    void setImageEditingSheet(ImageEditingSheet *sheet) { m_imageEditingSheet = sheet; }
    ImageEditingSheet *imageEditingSheet() const { return m_imageEditingSheet; }
    // Asked by the loupe: no loupe while this answers true. The sheet's controller by default.
    void setIsExecutingFunction(std::function<bool()> function) { m_isExecuting = std::move(function); }

    // Images.
    void setImageRefToDisplay(const QImage &image, const QImage &originalImageWhenHovered);
    QImage imageRefToDisplay() const { return m_imageRefToDisplay; }
    QImage originalImageRefToDisplay() const { return m_originalImageRefToDisplay; }
    QImage imageRefOrOriginalImageRefToDisplayDependingOnHoverState() const;
    bool isTemporarilyDisplayingOriginal() const { return m_temporarilyDisplayOriginalImageRef; }
    void temporarilyShowOriginal();
    void revertTemporarilyShowOriginal();
    void updateImageLayerContents();
    double imageOpacity() const { return m_imageOpacity; }

    // Zoom.
    double zoomFactor() const { return m_zoomFactor; }
    double minZoomFactor() const { return MinZoomFactor; }
    double maxZoomFactor() const { return MaxZoomFactor; }
    void setZoomFactorWithoutLayout(double zoomFactor) { m_zoomFactor = zoomFactor; }
    void setZoomFactor(double zoomFactor) { setZoomFactor(zoomFactor, true); }
    void setZoomFactor(double zoomFactor, bool keepCurrentCenterPointCentered)
    {
        setZoomFactor(zoomFactor, keepCurrentCenterPointCentered, false);
    }
    void setZoomFactor(double zoomFactor, bool keepCurrentCenterPointCentered, bool forceRelayoutEvenIfZoomIsEqual);
    double zoomFactorForSizeToFit() const;
    void sizeToFit() { sizeToFitAndForceRelayoutEvenIfZoomIsEqual(false); }
    void sizeToFitAndForceRelayoutEvenIfZoomIsEqual(bool force);

    // Layout.
    void setFrameAndRelayoutSubViewsAnimated(bool animated);
    void suspendSetFrameAndRelayoutSubViewsAnimated() { ++m_suspendSetFrameAndLayoutCounter; }
    void resumeSetFrameAndRelayoutSubViewsAnimated() { --m_suspendSetFrameAndLayoutCounter; }
    // The rectangle the (zoomed) picture takes, centred in the view; in the mode the bounding
    // box of the turned picture. referencePoint: where the picture's own origin lies in it.
    QRectF outerFrameOfImageLayerZoomed(bool zoomed, QPointF *referencePoint = nullptr) const;
    // Where the picture is drawn (its unturned rectangle) and the transform about its centre.
    QRectF imageLayerRect() const { return m_imageLayerRect; }
    QTransform imageLayerTransform() const { return m_imageLayerTransform; }
    QScrollArea *enclosingScrollArea() const;
    QRect visibleRectangle() const;

    // Loupe.
    void setImageToDisplayAsBeforeInOverlayView(const QImage &image) { m_imageToDisplayAsBeforeInOverlayView = image; }
    QImage imageToDisplayAsBeforeInOverlayView() const { return m_imageToDisplayAsBeforeInOverlayView; }
    void setImageToDisplayAsResultInOverlayView(const QImage &image) { m_imageToDisplayAsResultInOverlayView = image; }
    QImage imageToDisplayAsResultInOverlayView() const { return m_imageToDisplayAsResultInOverlayView; }
    void updateOverlayView();
    ImageEditingSheetPreviewViewOverlayView *overlayView() const { return m_overlayView; }

    // Crop-and-rotate mode.
    using CropValidator = std::function<QRectF(const QRectF &proposed, const QSizeF &imageSize, double rotation,
                                               bool restrict, bool expand, int draggingEdge)>;
    // The correction asked for every new rectangle (the settings' own by default); tests watch
    // the questions through it.
    void setCropValidator(CropValidator validator) { m_cropValidator = std::move(validator); }
    void enterTransformMode(const QRectF &cropRect, double centerRotation, bool flipX, bool flipY,
                            bool makeSureThatCropRectIsCompletelyInImageRect);
    void exitTransformMode();
    bool isInTransformMode() const { return m_isInTransformMode; }
    QRectF fullCropRectForRotation0() const;
    QRectF currentCropRect() const { return m_currentCropRect; }
    void setCurrentCropRect(const QRectF &rect);
    double currentCenterRotation() const { return m_currentCenterRotation; }
    void setCurrentCenterRotation(double degrees);
    bool currentFlipX() const { return m_currentFlipX; }
    void setCurrentFlipX(bool flip);
    bool currentFlipY() const { return m_currentFlipY; }
    void setCurrentFlipY(bool flip);
    bool currentMakeSureThatCropRectIsCompletelyInImageRect() const
    {
        return m_currentMakeSureThatCropRectIsCompletelyInImageRect;
    }
    void setCurrentMakeSureThatCropRectIsCompletelyInImageRect(bool keepInside)
    {
        m_currentMakeSureThatCropRectIsCompletelyInImageRect = keepInside;
    }
    bool cropRectHasBeenManuallyChanged() const { return m_cropRectHasBeenManuallyChanged; }
    void updateCropRectLayerAnimated(bool animated);
    // The 20-point handle squares of the four corners, in crop coordinates.
    std::map<int, QRectF> cropRectEdgeEnumNumberToCropEdgeHandleRectWithZoom(double zoom) const;
    void updateTransformModeControls();
    QPointF unzoomedPointInImageLayerRect(const QPointF &pointInView) const;
    // The crop rectangle on screen.
    QRectF cropRectInView() const;
    ImageEditingSheetPreviewViewCropRectLayer *cropRectLayer() const { return m_cropRectLayer.get(); }
    int currentlyDraggingCropRectEdge() const { return m_currentlyDraggingCropRectEdge; }
    bool isDraggingWholeCropRect() const { return m_currentlyDraggingWholeCropRect; }

    // The transform controls (made by the sheet).
    void setTransformControls(QSlider *rotationSlider, QAbstractButton *resetButton,
                              QAbstractButton *makeSureThatCropRectIsCompletelyInImageRectButton);
    // Their actions.
    void transformRotationChanged(int degrees);
    void transformFlipX();
    void transformFlipY();
    void resetAllTransforms();
    void rotateBy90Degrees();
    void rotateByMinus90Degrees();
    void makeSureThatCropRectIsCompletelyInImageRectChanged(bool keepInside);

Q_SIGNALS:
    void zoomFactorChanged(double zoomFactor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF validate(const QRectF &proposed, bool restrict, bool expand, int draggingEdge) const;
    void updateMousePosition(const QPointF &position);
    void followScrollArea();

    QPointer<ImageEditingSheet> m_imageEditingSheet;
    std::function<bool()> m_isExecuting;
    QImage m_imageRefToDisplay;
    QImage m_originalImageRefToDisplay;
    bool m_temporarilyDisplayOriginalImageRef = false;
    QImage m_imageToDisplayAsBeforeInOverlayView;
    QImage m_imageToDisplayAsResultInOverlayView;
    QImage m_layerContents;
    double m_imageOpacity = 1;
    std::unique_ptr<QVariantAnimation> m_opacityAnimation;
    QRectF m_imageLayerRect;
    QTransform m_imageLayerTransform;
    double m_zoomFactor = 1;
    qint64 m_suspendSetFrameAndLayoutCounter = 0;
    bool m_mouseIsInside = false;
    QPointF m_mousePosition;
    QPointer<ImageEditingSheetPreviewViewOverlayView> m_overlayView;
    QPointer<QScrollArea> m_followedScrollArea;

    bool m_isInTransformMode = false;
    QRectF m_currentCropRect;
    double m_currentCenterRotation = 0;
    bool m_currentFlipX = false;
    bool m_currentFlipY = false;
    bool m_currentMakeSureThatCropRectIsCompletelyInImageRect = true;
    bool m_cropRectHasBeenManuallyChanged = false;
    std::unique_ptr<ImageEditingSheetPreviewViewCropRectLayer> m_cropRectLayer;
    int m_currentlyDraggingCropRectEdge = -1;
    bool m_currentlyDraggingWholeCropRect = false;
    QPointF m_wholeCropRectDragStartPointInRect;
    QRectF m_cropRectAtDragStart;
    CropValidator m_cropValidator;
    QPointer<QSlider> m_transformRotationSlider;
    QPointer<QAbstractButton> m_transformResetButton;
    QPointer<QAbstractButton> m_transformMakeSureThatCropRectIsCompletelyInImageRectButton;
};
