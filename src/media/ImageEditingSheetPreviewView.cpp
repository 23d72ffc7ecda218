/*
 * Draws a picture with zoom, a before-and-after loupe, and a mode for cropping, turning and
 * mirroring it. New pictures, zoom steps and transform changes lead to one relayout method, which
 * sizes the widget to at least fill its scroll area, places the picture and updates the crop
 * outline; painting then uses those stored results. The crop rectangle is kept in unzoomed picture
 * pixels and converted to view coordinates for drawing, and mouse positions are converted back for
 * dragging. Changes made of several steps suspend the relayout, then run it once at the end. The
 * loupe exists only while the mouse is over the picture outside transform mode.
 */
#include "media/ImageEditingSheetPreviewView.h"

#include "media/ImageEditingSheet.h"

#include "core/media/ImageEditingController.h"
#include "core/media/ImageEditingControllerImageSettings.h"

#include "platform/CommonColorsHelper.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QWheelEvent>

#include <cmath>

namespace {

QRectF boundingBoxOfRotatedRect(const QSizeF &size, double degrees)
{
    return ImageEditingControllerImageSettings::boundingRectOfRotatedImage(size, degrees);
}

// Compares identity, not pixels: copies of a QImage share their cache key until one is modified,
// so this is cheap even for large pictures. Two separately loaded pictures with equal pixels count
// as different.
bool sameImage(const QImage &a, const QImage &b)
{
    return a.cacheKey() == b.cacheKey() && a.isNull() == b.isNull();
}

} // namespace

// Handle layer ---------------------------------------------------------------------------------

void ImageEditingSheetPreviewViewCropRectLayerHandleLayer::paint(QPainter &painter) const
{
    const QRectF bounds = frame();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 128));
    // The dark disc is inset by 2/3 so that its rim lies beneath the white ring. That ring is 2
    // wide around an outline inset by 1, so it covers the band from 0 to 2 and just touches the
    // frame.
    painter.drawEllipse(bounds.adjusted(2.0 / 3, 2.0 / 3, -2.0 / 3, -2.0 / 3));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(bounds.adjusted(1, 1, -1, -1));
    painter.restore();
}

// Crop rectangle layer --------------------------------------------------------------------------

ImageEditingSheetPreviewViewCropRectLayer::ImageEditingSheetPreviewViewCropRectLayer(QWidget *view)
    : m_view(view)
{
}

ImageEditingSheetPreviewViewCropRectLayer::~ImageEditingSheetPreviewViewCropRectLayer()
{
    teardown();
}

// Can be called repeatedly; the destructor calls it again and then finds no animation left.
void ImageEditingSheetPreviewViewCropRectLayer::teardown()
{
    if (m_animation)
        m_animation->stop();
    m_animation.reset();
}

bool ImageEditingSheetPreviewViewCropRectLayer::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

// Keeps two rectangles apart: m_rectToCrop is the goal, m_shownRect is what is drawn at the
// moment. Repeating the current goal returns early, so a relayout during an animation doesn't
// restart it or cut it short.
void ImageEditingSheetPreviewViewCropRectLayer::setRectToCrop(const QRectF &rect, bool animated)
{
    if (rect == m_rectToCrop)
        return;
    const QRectF from = m_shownRect;
    m_rectToCrop = rect;
    // A layer that has shown nothing yet has no rectangle to start from, so its first outline
    // appears at once even when animation is asked for.
    if (animated && from.width() > 0 && from.height() != 0) {
        // The outline moves from where it is now to the new rectangle.
        if (!m_animation) {
            m_animation = std::make_unique<QVariantAnimation>();
            m_animation->setEasingCurve(QEasingCurve::InOutQuad);
            // The animation is its own context object, so the connection ends with it. The
            // captured layer owns the animation, so it outlives the callback.
            QObject::connect(m_animation.get(), &QVariantAnimation::valueChanged, m_animation.get(),
                             [this](const QVariant &value) {
                                 m_shownRect = value.toRectF();
                                 placeHandles();
                                 if (m_view)
                                     m_view->update();
                             });
        }
        // The animation object is reused. Because the start value is the rectangle shown now, a
        // change of goal halfway continues from there without a jump.
        m_animation->stop();
        m_animation->setDuration(PathMorphMilliseconds);
        m_animation->setStartValue(from);
        m_animation->setEndValue(rect);
        m_animation->start();
        return;
    }
    // A running animation has to stop first, or its next step would overwrite the rectangle set
    // here.
    if (m_animation)
        m_animation->stop();
    updateContents();
}

// The frame is the area to be darkened around the crop. During an animation it is only stored,
// since updateContents would jump the outline to its goal; the next animation step repaints with
// the new frame.
void ImageEditingSheetPreviewViewCropRectLayer::setFrameAndUpdateContents(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    if (!isAnimating())
        updateContents();
}

void ImageEditingSheetPreviewViewCropRectLayer::updateContents()
{
    // Written as a negated comparison so that a NaN width is refused too. On refusal the outline
    // shown before stays in place.
    if (!(m_rectToCrop.width() > 0) || m_rectToCrop.height() == 0)
        return;
    m_shownRect = m_rectToCrop;
    placeHandles();
    if (m_view)
        m_view->update();
}

// Must follow every change of m_shownRect. The order of the corners matches the numbers used for
// dragging: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
void ImageEditingSheetPreviewViewCropRectLayer::placeHandles()
{
    m_handles[0].position = m_shownRect.topLeft();
    m_handles[1].position = m_shownRect.topRight();
    m_handles[2].position = m_shownRect.bottomLeft();
    m_handles[3].position = m_shownRect.bottomRight();
}

void ImageEditingSheetPreviewViewCropRectLayer::paint(QPainter &painter) const
{
    if (!(m_shownRect.width() > 0) || m_shownRect.height() == 0)
        return;
    painter.save();
    QPainterPath outside;
    // With the odd-even rule the crop area lies inside both rectangles and is left unfilled, so
    // only the surroundings are darkened.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(m_frame);
    outside.addRect(m_shownRect);
    painter.fillPath(outside, QColor(0, 0, 0, 178));
    painter.setPen(QPen(QColor(255, 255, 255, 178), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_shownRect);
    for (const auto &handle : m_handles)
        handle.paint(painter);
    painter.restore();
}

// Loupe -------------------------------------------------------------------------------------------

ImageEditingSheetPreviewViewOverlayView::ImageEditingSheetPreviewViewOverlayView(
    const QRect &frame, ImageEditingSheetPreviewView *previewView)
    : QWidget(previewView), m_previewView(previewView)
{
    setObjectName(QStringLiteral("ImageEditingSheetPreviewViewOverlayView"));
    setGeometry(frame);
    // The loupe is a child lying close to the pointer. Without this attribute it would take mouse
    // moves that the preview needs to keep it following.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setBlurRadius(6);
    shadow->setOffset(1, 3);
    setGraphicsEffect(shadow);
}

ImageEditingSheetPreviewViewOverlayView::~ImageEditingSheetPreviewViewOverlayView()
{
    teardown();
}

void ImageEditingSheetPreviewViewOverlayView::teardown()
{
    // After this, paintEvent works with null pictures and a zoom of 1, so a late repaint draws
    // only the background and border.
    m_previewView = nullptr;
}

void ImageEditingSheetPreviewViewOverlayView::setPointInOriginalImage(const QPointF &point)
{
    // In pixels of the before picture, fractions included, whatever the zoom of the preview.
    m_pointInOriginalImage = point;
    update();
}

QPainterPath ImageEditingSheetPreviewViewOverlayView::outerClipPath() const
{
    QPainterPath path;
    // Inset by 1 because the same path is stroked with a pen 2 wide as the border, which then
    // reaches exactly to the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    return path;
}

// Gives a whole number from 4 to 400, so that each picture pixel becomes an equal square. A zoom
// of 0.5 or 1 gives 4, 1.25 gives 5 and 2.6 gives 10; from a zoom of 100 upwards it stays at 400.
int ImageEditingSheetPreviewViewOverlayView::magnificationForZoomFactor(double zoomFactor)
{
    const double scaled = std::trunc(4 * zoomFactor);
    return scaled >= 5 ? int(std::min(scaled, 400.0)) : 4;
}

// Finds which picture pixels the loupe shows and where they go, with the given point in the
// middle. For bounds of 200 x 100, zoom 1 and point (50.5, 30.25), k is 4 and the loupe spans 50 x
// 25 pixels from (25.5, 17.75). The source becomes (25, 17, 51, 26) and the destination (-2, -3,
// 204, 104), which puts the point at (100, 50).
ImageEditingSheetPreviewViewOverlayView::Geometry ImageEditingSheetPreviewViewOverlayView::geometryFor(
    const QSizeF &bounds, const QPointF &point, double zoomFactor, const QSize &beforeSize, const QSize &resultSize)
{
    Geometry g;
    g.magnification = magnificationForZoomFactor(zoomFactor);
    const double k = g.magnification;
    const QSizeF m(bounds.width() / k, bounds.height() / k);
    const QPointF o(point.x() - m.width() / 2, point.y() - m.height() / 2);
    const int x0 = int(std::floor(o.x())), y0 = int(std::floor(o.y()));
    const int x1 = int(std::ceil(o.x() + m.width())), y1 = int(std::ceil(o.y() + m.height()));
    // Widened to whole pixels on all sides, so pixels cut by the loupe's edge are included.
    g.sourceRect = QRect(x0, y0, x1 - x0, y1 - y0);
    // The part of a pixel lost by rounding down is given back as a negative offset. Without it the
    // picture would move in jumps of whole pixels.
    const double fx = o.x() - std::floor(o.x());
    const double fy = o.y() - std::floor(o.y());
    g.destinationRect = QRectF(-fx * k, -fy * k, g.sourceRect.width() * k, g.sourceRect.height() * k);
    // The result may have another resolution than the before picture. Only the widths are
    // compared, which presumes equal proportions: widths of 1000 and 2000 give 2, so source (25,
    // 17, 51, 26) becomes (50, 34, 102, 52). An empty before picture gives 1.
    const double factor = beforeSize.width() > 0 ? double(resultSize.width()) / beforeSize.width() : 1.0;
    const QRectF scaled(g.sourceRect.x() * factor, g.sourceRect.y() * factor, g.sourceRect.width() * factor,
                        g.sourceRect.height() * factor);
    // Rounded outwards to whole pixels. With a factor that isn't whole, this area can be slightly
    // larger than the exact one, yet it is drawn to the same destination.
    g.resultSourceRect = scaled.toAlignedRect();
    return g;
}

void ImageEditingSheetPreviewViewOverlayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    const QImage before = m_previewView ? m_previewView->imageToDisplayAsBeforeInOverlayView() : QImage();
    const QImage result = m_previewView ? m_previewView->imageToDisplayAsResultInOverlayView() : QImage();
    const double zoom = m_previewView ? m_previewView->zoomFactor() : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(outerClipPath());
    painter.fillRect(bounds, CommonColorsHelper::predominentBackgroundColor());
    // One geometry serves both pictures, which keeps the two halves aligned at the dividing line.
    const Geometry g = geometryFor(bounds.size(), m_pointInOriginalImage, zoom, before.size(), result.size());
    const QSize destinationSize = g.destinationRect.size().toSize();
    if (g.sourceRect.width() > 0 && g.sourceRect.height() > 0 && destinationSize.width() > 0
        && destinationSize.height() > 0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Copies of the small part only, enlarged without interpolation: every picture pixel
        // becomes a k x k square.
        if (!before.isNull())
            painter.drawImage(g.destinationRect.topLeft(),
                              before.copy(g.sourceRect).scaled(destinationSize, Qt::IgnoreAspectRatio,
                                                               Qt::FastTransformation));
        if (!result.isNull()) {
            painter.save();
            const QRectF rightHalf(bounds.x() + bounds.width() / 2, bounds.y(), bounds.width() / 2, bounds.height());
            // The before picture was drawn across the full loupe. The black fill covers it here,
            // so it can't show through transparent parts of the result.
            painter.fillRect(rightHalf, Qt::black);
            // Intersecting keeps the rounded clip set earlier; replacing it would let the result
            // spill over the corners.
            painter.setClipRect(rightHalf, Qt::IntersectClip);
            painter.drawImage(g.destinationRect.topLeft(),
                              result.copy(g.resultSourceRect).scaled(destinationSize, Qt::IgnoreAspectRatio,
                                                                     Qt::FastTransformation));
            painter.restore();
        }
    }
    // Drops the clip before the border is drawn, since clipping to the same path would cut off the
    // outer half of the stroke.
    painter.restore();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CommonColorsHelper::colorWithAlpha(CommonColorsHelper::tertiarySeparatorColor(), 0.4), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outerClipPath());
    painter.setPen(QPen(CommonColorsHelper::colorWithAlpha(CommonColorsHelper::tertiarySeparatorColor(), 0.3), 1));
    painter.drawLine(QPointF(bounds.width() / 2, 1), QPointF(bounds.width() / 2, bounds.height() - 1));
}

// Preview -----------------------------------------------------------------------------------------

ImageEditingSheetPreviewView::ImageEditingSheetPreviewView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageEditingSheetPreviewView"));
    // Without tracking, Qt sends moves only while a button is pressed, and the loupe could not
    // follow a free mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    // All crop checks go through this function object by way of validate(). The last argument is
    // the dragged corner from 0 to 3, or -1 when none is being dragged.
    m_cropValidator = [](const QRectF &proposed, const QSizeF &imageSize, double rotation, bool restrict,
                         bool expand, int draggingEdge) {
        return ImageEditingControllerImageSettings::validateNewCropRectAndClampToImage(
            proposed, imageSize, rotation, restrict, expand, draggingEdge);
    };
}

ImageEditingSheetPreviewView::~ImageEditingSheetPreviewView()
{
    teardown();
}

// Also run by the destructor, so each step tolerates having been done before. The event filter is
// taken off the viewport, which would otherwise go on reporting to this view.
void ImageEditingSheetPreviewView::teardown()
{
    if (m_opacityAnimation)
        m_opacityAnimation->stop();
    m_opacityAnimation.reset();
    m_cropRectLayer.reset();
    if (m_overlayView)
        delete m_overlayView;
    if (m_followedScrollArea)
        m_followedScrollArea->viewport()->removeEventFilter(this);
    m_followedScrollArea = nullptr;
    m_imageRefToDisplay = QImage();
    m_originalImageRefToDisplay = QImage();
    m_imageToDisplayAsBeforeInOverlayView = QImage();
    m_imageToDisplayAsResultInOverlayView = QImage();
    m_layerContents = QImage();
}

QScrollArea *ImageEditingSheetPreviewView::enclosingScrollArea() const
{
    // QScrollArea makes its widget a child of the viewport, so the area is the grandparent.
    // Outside a scroll area the result is null, and callers fall back to the view's own size or a
    // zoom of 1.
    QWidget *viewport = parentWidget();
    return viewport ? qobject_cast<QScrollArea *>(viewport->parentWidget()) : nullptr;
}

// Runs at each relayout because the view may have been moved into another scroll area since. The
// old viewport loses the filter before the new one gets it, so only one is watched.
void ImageEditingSheetPreviewView::followScrollArea()
{
    QScrollArea *area = enclosingScrollArea();
    if (area == m_followedScrollArea)
        return;
    if (m_followedScrollArea)
        m_followedScrollArea->viewport()->removeEventFilter(this);
    m_followedScrollArea = area;
    // The clip view's own size: it changes after its scroll area's.
    if (area)
        area->viewport()->installEventFilter(this);
}

bool ImageEditingSheetPreviewView::eventFilter(QObject *watched, QEvent *event)
{
    // The view has to fill the viewport at least, so a resized viewport needs a new layout. The
    // event is only observed and goes on to its receiver.
    if (m_followedScrollArea && watched == m_followedScrollArea->viewport() && event->type() == QEvent::Resize)
        setFrameAndRelayoutSubViewsAnimated(false);
    return QWidget::eventFilter(watched, event);
}

QRect ImageEditingSheetPreviewView::visibleRectangle() const
{
    QScrollArea *area = enclosingScrollArea();
    if (!area)
        return rect();
    // Scrolling moves this widget to a negative position: at pos() (-100, 0) the visible part
    // starts at x = 100.
    return QRect(-pos(), area->viewport()->size()).intersected(rect());
}

// The first picture is fitted to the viewport, while later ones keep the zoom, so an edit doesn't
// disturb the user's view. Passing the same two images again does nothing.
void ImageEditingSheetPreviewView::setImageRefToDisplay(const QImage &image, const QImage &originalImageWhenHovered)
{
    if (sameImage(image, m_imageRefToDisplay) && sameImage(originalImageWhenHovered, m_originalImageRefToDisplay))
        return;
    // Has to be read before the new picture is stored.
    const bool hadImage = !m_imageRefToDisplay.isNull();
    m_imageRefToDisplay = image;
    m_originalImageRefToDisplay = originalImageWhenHovered;
    updateImageLayerContents();
    if (hadImage)
        setFrameAndRelayoutSubViewsAnimated(true);
    else
        sizeToFitAndForceRelayoutEvenIfZoomIsEqual(true);
}

QImage ImageEditingSheetPreviewView::imageRefOrOriginalImageRefToDisplayDependingOnHoverState() const
{
    // Transform mode always shows the edited picture, even if the hover flag is still set. A
    // missing original falls back to it as well.
    if (m_temporarilyDisplayOriginalImageRef && !m_originalImageRefToDisplay.isNull() && !m_isInTransformMode)
        return m_originalImageRefToDisplay;
    return m_imageRefToDisplay;
}

// Chooses the picture to paint and fades it in only when there was none before. Swapping between
// edited and original is immediate, which makes them easy to compare.
void ImageEditingSheetPreviewView::updateImageLayerContents()
{
    const bool hadContents = !m_layerContents.isNull();
    m_layerContents = imageRefOrOriginalImageRefToDisplayDependingOnHoverState();
    if (!hadContents && !m_layerContents.isNull()) {
        if (!m_opacityAnimation) {
            m_opacityAnimation = std::make_unique<QVariantAnimation>();
            connect(m_opacityAnimation.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
                m_imageOpacity = value.toDouble();
                update();
            });
        }
        m_opacityAnimation->setDuration(400);
        m_opacityAnimation->setStartValue(0.0);
        m_opacityAnimation->setEndValue(1.0);
        // Set before the update below, so that no fully opaque frame can flash up ahead of the
        // fade.
        m_imageOpacity = 0;
        m_opacityAnimation->start();
    }
    update();
}

void ImageEditingSheetPreviewView::temporarilyShowOriginal()
{
    if (m_isInTransformMode)
        return;
    m_temporarilyDisplayOriginalImageRef = true;
    updateImageLayerContents();
}

void ImageEditingSheetPreviewView::revertTemporarilyShowOriginal()
{
    // Unlike the switching on, this is not tied to the mode, so a hover that ends during transform
    // mode still clears the flag.
    m_temporarilyDisplayOriginalImageRef = false;
    updateImageLayerContents();
}

// Returns the area the picture takes up, centred in the widget; in transform mode this is the
// upright box around the turned picture. The reference point leads from that box's corner to the
// origin of the crop coordinates: a box starting at (100, -100) gives (-100, 100). The size comes
// from the edited picture even while the original is shown.
QRectF ImageEditingSheetPreviewView::outerFrameOfImageLayerZoomed(bool zoomed, QPointF *referencePoint) const
{
    QSizeF s = m_imageRefToDisplay.size();
    if (zoomed)
        s = QSizeF(float(std::round(float(s.width() * m_zoomFactor))), float(std::round(float(s.height() * m_zoomFactor))));
    QPointF reference(0, 0);
    if (m_isInTransformMode) {
        const QRectF box = boundingBoxOfRotatedRect(s, m_currentCenterRotation);
        reference = -box.topLeft();
        s = box.size();
    }
    if (referencePoint)
        *referencePoint = reference;
    const QRectF bounds = rect();
    return QRectF(bounds.x() + (bounds.width() - s.width()) / 2, bounds.y() + (bounds.height() - s.height()) / 2,
                  s.width(), s.height());
}

// Derives widget size, picture rectangle, transform and crop outline from the current state. The
// flag animates only the crop outline; the picture itself moves at once.
void ImageEditingSheetPreviewView::setFrameAndRelayoutSubViewsAnimated(bool animated)
{
    // Done ahead of the early return, so that the viewport is followed even before there is a
    // picture.
    followScrollArea();
    if (m_imageRefToDisplay.isNull() || m_suspendSetFrameAndLayoutCounter > 0)
        return;
    const QSizeF s(std::round(m_imageRefToDisplay.width() * m_zoomFactor),
                   std::round(m_imageRefToDisplay.height() * m_zoomFactor));
    QSizeF content = s;
    if (m_isInTransformMode)
        content = boundingBoxOfRotatedRect(s, m_currentCenterRotation).size();
    QSize clip = size();
    if (QScrollArea *area = enclosingScrollArea())
        clip = area->viewport()->size();
    // At least as large as the viewport, which gives room for centring. A 1000 x 400 picture in an
    // 800 x 600 viewport makes the widget 1000 x 600, with the picture at y = 100; the width
    // scrolls.
    const QSize frame(std::max(int(std::ceil(content.width())), clip.width()),
                      std::max(int(std::ceil(content.height())), clip.height()));
    if (frame != size())
        resize(frame);
    // This is the unturned rectangle. Rotation and mirroring are kept apart in the transform,
    // which paintEvent applies to it.
    m_imageLayerRect = QRectF(std::round(width() / 2.0 - s.width() / 2), std::round(height() / 2.0 - s.height() / 2),
                              s.width(), s.height());
    QTransform transform;
    if (m_isInTransformMode) {
        // Mirrored in the picture's own axes, then turned about its centre.
        const QPointF centre = m_imageLayerRect.center();
        // QTransform applies the call made last first, so these read from the bottom up: centre to
        // origin, mirror, turn, move back. Mirroring after the turn would flip along the screen's
        // axes instead.
        transform.translate(centre.x(), centre.y());
        transform.rotate(m_currentCenterRotation);
        transform.scale(m_currentFlipX ? -1 : 1, m_currentFlipY ? -1 : 1);
        transform.translate(-centre.x(), -centre.y());
    }
    m_imageLayerTransform = transform;
    // Must come after the resize, because the outline's position is worked out from the widget's
    // new size.
    updateCropRectLayerAnimated(animated);
    update();
}

// Leaves a margin of 16 on each side and never goes above 2. An 832 x 632 viewport offers 800 x
// 600, so a 1600 x 600 picture gets min(0.5, 1, 2) = 0.5, while a tiny one stops at 2. In
// transform mode the box of the turned picture is fitted. Without picture, scroll area or usable
// space the answer is 1.
double ImageEditingSheetPreviewView::zoomFactorForSizeToFit() const
{
    QScrollArea *area = enclosingScrollArea();
    if (m_imageRefToDisplay.isNull() || !area)
        return 1;
    const QRectF available = QRectF(area->viewport()->rect()).adjusted(16, 16, -16, -16);
    const QSizeF size = outerFrameOfImageLayerZoomed(false).size();
    if (size.width() <= 0 || size.height() <= 0 || available.width() <= 0 || available.height() <= 0)
        return 1;
    return std::min({available.width() / size.width(), available.height() / size.height(), 2.0});
}

void ImageEditingSheetPreviewView::sizeToFitAndForceRelayoutEvenIfZoomIsEqual(bool force)
{
    setZoomFactor(zoomFactorForSizeToFit(), true, force);
}

void ImageEditingSheetPreviewView::setZoomFactor(double zoomFactor, bool keepCurrentCenterPointCentered,
                                                 bool forceRelayoutEvenIfZoomIsEqual)
{
    if (!forceRelayoutEvenIfZoomIsEqual && zoomFactor == m_zoomFactor)
        return;
    // Tested before clamping, since a NaN would pass through std::clamp unchanged.
    if (!std::isfinite(zoomFactor))
        zoomFactor = m_zoomFactor;
    zoomFactor = std::clamp(zoomFactor, MinZoomFactor, MaxZoomFactor);
    // The old visible area and picture frame must be taken before m_zoomFactor changes, as both
    // depend on the current layout.
    const QRect v0 = visibleRectangle();
    const QRectF f0 = outerFrameOfImageLayerZoomed(true);
    const QPointF c0 = QRectF(v0).center();
    m_zoomFactor = zoomFactor;
    setFrameAndRelayoutSubViewsAnimated(false);
    const QRectF f1 = outerFrameOfImageLayerZoomed(true);
    QScrollArea *area = enclosingScrollArea();
    if (keepCurrentCenterPointCentered && area && f0.width() > 0 && f0.height() > 0) {
        // The picture point that was in the middle of the visible area stays there.
        const QPointF p((c0.x() - f0.x()) / f0.width() * f1.width() + f1.x(),
                        (c0.y() - f0.y()) / f0.height() * f1.height() + f1.y());
        const QSize viewport = area->viewport()->size();
        // Only useful after the relayout: scroll bars limit values to their range, and that range
        // follows the widget's size.
        area->horizontalScrollBar()->setValue(int(std::round(p.x() - viewport.width() / 2.0)));
        area->verticalScrollBar()->setValue(int(std::round(p.y() - viewport.height() / 2.0)));
    }
    // Reports the value after clamping, which may differ from the one asked for.
    Q_EMIT zoomFactorChanged(m_zoomFactor);
    updateOverlayView();
}

void ImageEditingSheetPreviewView::updateMousePosition(const QPointF &position)
{
    m_mousePosition = position;
}

// Creates, moves or removes the loupe to suit the current state. It is called on mouse movement,
// entering, leaving and zooming, and works from the last stored mouse position.
void ImageEditingSheetPreviewView::updateOverlayView()
{
    const QPoint m(int(std::round(m_mousePosition.x())), int(std::round(m_mousePosition.y())));
    const QRectF frame = outerFrameOfImageLayerZoomed(true);
    bool executing = false;
    // If a function has been supplied it decides alone; the sheet's controller is asked only
    // without one.
    if (m_isExecuting)
        executing = m_isExecuting();
    else if (m_imageEditingSheet && m_imageEditingSheet->imageEditingController())
        executing = m_imageEditingSheet->imageEditingController()->isCurrentlyExecuting();
    // An empty frame contains no point, so this test also keeps the divisions by the frame's size
    // below from dividing by zero.
    const bool wanted = m_mouseIsInside && frame.contains(m) && !m_isInTransformMode
                        && !m_imageToDisplayAsBeforeInOverlayView.isNull()
                        && !m_imageToDisplayAsResultInOverlayView.isNull() && !executing;
    if (!wanted) {
        // The member is not reset here, so the later tests of it depend on it becoming null when
        // the widget is deleted.
        if (m_overlayView)
            delete m_overlayView;
        return;
    }
    if (!m_overlayView) {
        m_overlayView = new ImageEditingSheetPreviewViewOverlayView(QRect(), this);
        m_overlayView->show();
    }
    const QSize before = m_imageToDisplayAsBeforeInOverlayView.size();
    // Scales from the frame on screen to pixels of the before picture, which may have another
    // resolution. With a frame at x = 100 and 500 wide, a mouse at 350 is halfway, or pixel 1000
    // of 2000.
    const QPointF point((m.x() - frame.x()) / frame.width() * before.width(),
                        (m.y() - frame.y()) / frame.height() * before.height());
    QScrollArea *area = enclosingScrollArea();
    const QSize areaSize = area ? area->size() : size();
    const int w = int(std::round(0.4 * areaSize.width()));
    const int h = int(std::round(0.4 * areaSize.height()));
    const QRect visible = visibleRectangle();
    // Beside and below the mouse; to the left near the right edge, above near the bottom.
    int x = m.x() + 20;
    // With the visible edge at 1000, a loupe 400 wide and the mouse at 700, the right side would
    // need 1120, so it goes to 700 - 400 - 20 = 280.
    if (visible.x() + visible.width() < m.x() + 20 + w)
        x = m.x() - w - 20;
    int y = m.y() + 20;
    if (m.y() + 20 + h > visible.y() + visible.height())
        y = m.y() - h - 20;
    m_overlayView->setGeometry(x, y, w, h);
    m_overlayView->setPointInOriginalImage(point);
    m_overlayView->raise();
}

// Crop-and-rotate mode ----------------------------------------------------------------------------

QRectF ImageEditingSheetPreviewView::fullCropRectForRotation0() const
{
    return QRectF(QPointF(0, 0), QSizeF(m_imageRefToDisplay.size()));
}

QRectF ImageEditingSheetPreviewView::validate(const QRectF &proposed, bool restrict, bool expand, int draggingEdge) const
{
    // Uses the rotation stored at this moment, so callers that change the rotation must do so
    // before validating.
    return m_cropValidator(proposed, QSizeF(m_imageRefToDisplay.size()), m_currentCenterRotation, restrict, expand,
                           draggingEdge);
}

// This view only writes to the controls and doesn't connect their signals here. Each may be null,
// as it is tested before use.
void ImageEditingSheetPreviewView::setTransformControls(QSlider *rotationSlider, QAbstractButton *resetButton,
                                                        QAbstractButton *keepInsideButton)
{
    m_transformRotationSlider = rotationSlider;
    m_transformResetButton = resetButton;
    m_transformMakeSureThatCropRectIsCompletelyInImageRectButton = keepInsideButton;
}

// A null crop rectangle means that there is no crop yet: the whole picture is taken, and the
// rectangle counts as untouched by the user. Does nothing if the mode is already on.
void ImageEditingSheetPreviewView::enterTransformMode(const QRectF &cropRect, double centerRotation, bool flipX,
                                                      bool flipY, bool makeSureThatCropRectIsCompletelyInImageRect)
{
    if (m_isInTransformMode)
        return;
    // The flag and the rotation have to be set before the zoom is fitted, because the fitting
    // measures the turned picture's box only in this mode.
    m_isInTransformMode = true;
    m_currentCropRect = cropRect.isNull() ? fullCropRectForRotation0() : cropRect;
    if (cropRect.isNull())
        m_cropRectHasBeenManuallyChanged = false;
    m_currentCenterRotation = centerRotation;
    m_currentFlipX = flipX;
    m_currentFlipY = flipY;
    m_currentMakeSureThatCropRectIsCompletelyInImageRect = makeSureThatCropRectIsCompletelyInImageRect;
    if (m_overlayView)
        delete m_overlayView;
    setZoomFactorWithoutLayout(zoomFactorForSizeToFit());
    // A new layer has no shown rectangle, so the first outline appears in place in spite of the
    // animated relayout below.
    m_cropRectLayer = std::make_unique<ImageEditingSheetPreviewViewCropRectLayer>(this);
    m_cropRectLayer->setContentsScaleForAllLayers(devicePixelRatioF());
    // Brings back the edited picture if the original was being shown for a hover.
    updateImageLayerContents();
    setFrameAndRelayoutSubViewsAnimated(true);
    updateTransformModeControls();
    Q_EMIT zoomFactorChanged(m_zoomFactor);
}

// Crop, rotation and mirroring values stay stored after the mode ends; only the outline and any
// drag in progress are dropped.
void ImageEditingSheetPreviewView::exitTransformMode()
{
    if (!m_isInTransformMode)
        return;
    m_isInTransformMode = false;
    m_cropRectLayer.reset();
    m_currentlyDraggingCropRectEdge = -1;
    m_currentlyDraggingWholeCropRect = false;
    sizeToFit();
    // Needed even if the fitted zoom is the same as before, since the picture has to lose its
    // rotation and mirroring.
    setFrameAndRelayoutSubViewsAnimated(true);
}

void ImageEditingSheetPreviewView::setCurrentCropRect(const QRectF &rect)
{
    // A null rectangle gets past this test, as it is a request to return to the whole picture.
    if (rect == m_currentCropRect && !rect.isNull())
        return;
    if (rect.isNull()) {
        m_currentCropRect = fullCropRectForRotation0();
        m_cropRectHasBeenManuallyChanged = false;
    } else {
        m_currentCropRect = rect;
    }
    setFrameAndRelayoutSubViewsAnimated(false);
    updateTransformModeControls();
}

// Brings the angle into -180 to 180, both ends allowed: 190 becomes -170 and 270 becomes -90.
// Non-finite values are refused first, because subtracting 360 from infinity would never end the
// loop.
void ImageEditingSheetPreviewView::setCurrentCenterRotation(double degrees)
{
    if (degrees == m_currentCenterRotation || !std::isfinite(degrees))
        return;
    while (degrees > 180)
        degrees -= 360;
    while (degrees < -180)
        degrees += 360;
    m_currentCenterRotation = degrees;
    setFrameAndRelayoutSubViewsAnimated(false);
    updateTransformModeControls();
}

void ImageEditingSheetPreviewView::setCurrentFlipX(bool flip)
{
    if (flip == m_currentFlipX)
        return;
    m_currentFlipX = flip;
    setFrameAndRelayoutSubViewsAnimated(true);
    updateTransformModeControls();
}

void ImageEditingSheetPreviewView::setCurrentFlipY(bool flip)
{
    if (flip == m_currentFlipY)
        return;
    m_currentFlipY = flip;
    setFrameAndRelayoutSubViewsAnimated(true);
    updateTransformModeControls();
}

// Copies the state to the controls. Reset is available as soon as mirroring, crop or rotation
// differs from the untouched picture.
void ImageEditingSheetPreviewView::updateTransformModeControls()
{
    if (m_transformResetButton)
        m_transformResetButton->setEnabled(m_currentFlipX || m_currentFlipY
                                           || m_currentCropRect != fullCropRectForRotation0()
                                           || m_currentCenterRotation != 0);
    if (m_transformRotationSlider) {
        // Without the blocker, setting the slider would be signalled like a user's move. An angle
        // of 12.4 is shown as 12, and that rounded value could then come back as the new rotation.
        const QSignalBlocker blocker(m_transformRotationSlider);
        m_transformRotationSlider->setValue(int(std::round(m_currentCenterRotation)));
    }
    if (m_transformMakeSureThatCropRectIsCompletelyInImageRectButton) {
        const QSignalBlocker blocker(m_transformMakeSureThatCropRectIsCompletelyInImageRectButton);
        m_transformMakeSureThatCropRectIsCompletelyInImageRectButton->setChecked(
            m_currentMakeSureThatCropRectIsCompletelyInImageRect);
    }
}

void ImageEditingSheetPreviewView::transformRotationChanged(int degrees)
{
    if (!m_isInTransformMode)
        return;
    setCurrentCenterRotation(degrees);
    // Validated after the new angle is stored, as the limits depend on it. Expansion is asked for
    // only until the user has dragged the rectangle, so a crop chosen by hand isn't enlarged.
    setCurrentCropRect(validate(m_currentCropRect, true, !m_cropRectHasBeenManuallyChanged, -1));
    sizeToFit();
}

void ImageEditingSheetPreviewView::rotateBy90Degrees()
{
    if (!m_isInTransformMode)
        return;
    // Until the crop has been turned too, rotation and crop don't match; suspending keeps that
    // state from being laid out.
    suspendSetFrameAndRelayoutSubViewsAnimated();
    // The crop rectangle turns with the picture, so that a quarter turn of the whole picture
    // keeps the whole turned picture.
    const QPointF centre = fullCropRectForRotation0().center();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(90);
    turn.translate(-centre.x(), -centre.y());
    // Turned about the picture's centre, as the picture itself is. For a 400 x 200 picture, the
    // full rectangle (0, 0, 400, 200) becomes (100, -100, 200, 400); negative coordinates are
    // normal here, since the origin stays that of the unturned picture.
    const QRectF turned = turn.mapRect(m_currentCropRect);
    setCurrentCenterRotation(m_currentCenterRotation + 90);
    setCurrentCropRect(validate(turned, true, !m_cropRectHasBeenManuallyChanged, -1));
    sizeToFit();
    resumeSetFrameAndRelayoutSubViewsAnimated();
    setFrameAndRelayoutSubViewsAnimated(true);
}

void ImageEditingSheetPreviewView::rotateByMinus90Degrees()
{
    if (!m_isInTransformMode)
        return;
    suspendSetFrameAndRelayoutSubViewsAnimated();
    const QPointF centre = fullCropRectForRotation0().center();
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(-90);
    turn.translate(-centre.x(), -centre.y());
    // Mirrors the positive turn. In a 400 x 200 picture the corner crop (0, 0, 100, 50) moves to
    // (100, 200, 50, 100), the bottom left of the turned picture.
    const QRectF turned = turn.mapRect(m_currentCropRect);
    setCurrentCenterRotation(m_currentCenterRotation - 90);
    setCurrentCropRect(validate(turned, true, !m_cropRectHasBeenManuallyChanged, -1));
    sizeToFit();
    resumeSetFrameAndRelayoutSubViewsAnimated();
    setFrameAndRelayoutSubViewsAnimated(true);
}

void ImageEditingSheetPreviewView::makeSureThatCropRectIsCompletelyInImageRectChanged(bool keepInside)
{
    if (!m_isInTransformMode)
        return;
    suspendSetFrameAndRelayoutSubViewsAnimated();
    m_currentMakeSureThatCropRectIsCompletelyInImageRect = keepInside;
    // Switching the option on corrects the rectangle straight away, without waiting for the next
    // drag. Expansion is not requested, as the user didn't ask for a larger crop.
    setCurrentCropRect(validate(m_currentCropRect, keepInside, false, -1));
    resumeSetFrameAndRelayoutSubViewsAnimated();
    setFrameAndRelayoutSubViewsAnimated(true);
}

void ImageEditingSheetPreviewView::transformFlipX()
{
    if (m_isInTransformMode)
        setCurrentFlipX(!m_currentFlipX);
}

void ImageEditingSheetPreviewView::transformFlipY()
{
    if (m_isInTransformMode)
        setCurrentFlipY(!m_currentFlipY);
}

void ImageEditingSheetPreviewView::resetAllTransforms()
{
    if (!m_isInTransformMode)
        return;
    suspendSetFrameAndRelayoutSubViewsAnimated();
    // The null rectangle selects the whole picture and also clears the mark of a manual change, so
    // later rotations may expand the crop again.
    setCurrentCropRect(QRectF());
    setCurrentCenterRotation(0);
    setCurrentFlipX(false);
    setCurrentFlipY(false);
    // Fitted only after the rotation is back at 0, because the box to be fitted depends on it.
    setZoomFactorWithoutLayout(zoomFactorForSizeToFit());
    resumeSetFrameAndRelayoutSubViewsAnimated();
    setFrameAndRelayoutSubViewsAnimated(true);
    updateTransformModeControls();
    Q_EMIT zoomFactorChanged(m_zoomFactor);
}

// The inverse of cropRectInView: takes off frame and reference offset, then the zoom. With the
// frame at (50, 40), no offset and zoom 2, the view point (150, 140) becomes (50, 50).
QPointF ImageEditingSheetPreviewView::unzoomedPointInImageLayerRect(const QPointF &pointInView) const
{
    QPointF reference;
    const QRectF frame = outerFrameOfImageLayerZoomed(true, &reference);
    return (pointInView - frame.topLeft() - reference) / m_zoomFactor;
}

QRectF ImageEditingSheetPreviewView::cropRectInView() const
{
    QPointF reference;
    const QRectF frame = outerFrameOfImageLayerZoomed(true, &reference);
    // Only the crop's own coordinates are multiplied by the zoom; reference and frame were already
    // computed at zoomed size.
    return QRectF(m_currentCropRect.topLeft() * m_zoomFactor + reference + frame.topLeft(),
                  m_currentCropRect.size() * m_zoomFactor);
}

void ImageEditingSheetPreviewView::updateCropRectLayerAnimated(bool animated)
{
    if (!m_cropRectLayer)
        return;
    // The frame goes first, so that a repaint during the outline's animation darkens the right
    // area.
    m_cropRectLayer->setFrameAndUpdateContents(rect());
    m_cropRectLayer->setRectToCrop(cropRectInView(), animated);
    update();
}

std::map<int, QRectF> ImageEditingSheetPreviewView::cropRectEdgeEnumNumberToCropEdgeHandleRectWithZoom(double zoom) const
{
    // Gives 20 units on screen at any zoom: at 0.5 the square is 40 picture pixels wide. Handles
    // are thus as easy to grab in a small view as in an enlarged one.
    const double side = 20 / zoom;
    const auto square = [side](const QPointF &centre) {
        return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
    };
    return {{0, square(m_currentCropRect.topLeft())},
            {1, square(m_currentCropRect.topRight())},
            {2, square(m_currentCropRect.bottomLeft())},
            {3, square(m_currentCropRect.bottomRight())}};
}

void ImageEditingSheetPreviewView::mousePressEvent(QMouseEvent *event)
{
    if (!m_isInTransformMode || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_currentlyDraggingCropRectEdge = -1;
    m_currentlyDraggingWholeCropRect = false;
    const QPointF p = unzoomedPointInImageLayerRect(event->position());
    // Corners are tested before the interior, because each square reaches into the rectangle and
    // would otherwise start a move of the whole. Where squares overlap, the lowest corner number
    // wins.
    for (const auto &[corner, square] : cropRectEdgeEnumNumberToCropEdgeHandleRectWithZoom(m_zoomFactor))
        if (square.contains(p)) {
            m_currentlyDraggingCropRectEdge = corner;
            return;
        }
    if (m_currentCropRect.contains(p)) {
        m_currentlyDraggingWholeCropRect = true;
        // Remembers where the rectangle was grabbed, so it doesn't jump with its corner to the
        // pointer on the first move.
        m_wholeCropRectDragStartPointInRect = p - m_currentCropRect.topLeft();
        m_cropRectAtDragStart = m_currentCropRect;
    }
}

void ImageEditingSheetPreviewView::mouseMoveEvent(QMouseEvent *event)
{
    updateMousePosition(event->position());
    if (m_isInTransformMode && (event->buttons() & Qt::LeftButton)
        && (m_currentlyDraggingCropRectEdge >= 0 || m_currentlyDraggingWholeCropRect)) {
        const QPointF p = unzoomedPointInImageLayerRect(event->position());
        // Each corner case holds the opposite corner still. Dragging the top left of (10, 10, 100,
        // 80) to (30, 20) gives (30, 20, 80, 70), with right and bottom remaining at 110 and 90.
        QRectF r = m_currentCropRect;
        const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
        switch (m_currentlyDraggingCropRectEdge) {
        case 0: // left top; the right bottom corner stays
            r = QRectF(p.x(), p.y(), w + (x - p.x()), h + (y - p.y()));
            break;
        case 1: // right top
            r = QRectF(x, p.y(), p.x() - x, h + (y - p.y()));
            break;
        case 2: // left bottom
            r = QRectF(p.x(), y, w + (x - p.x()), p.y() - y);
            break;
        case 3: // right bottom
            r = QRectF(x, y, p.x() - x, p.y() - y);
            break;
        default:
            // Takes the size from the start of the drag, so that adjustments made by validation
            // along the way don't add up.
            r = QRectF(p - m_wholeCropRectDragStartPointInRect, m_cropRectAtDragStart.size());
            break;
        }
        // The rectangle isn't held to the keep-inside option during the drag; mouseReleaseEvent
        // applies that option when the button is let go.
        m_currentCropRect = validate(r, false, false, m_currentlyDraggingCropRectEdge);
        // The picture's layout doesn't depend on the crop, so moving just the outline is enough
        // here.
        updateCropRectLayerAnimated(false);
        m_cropRectHasBeenManuallyChanged = true;
        return;
    }
    updateOverlayView();
}

void ImageEditingSheetPreviewView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_isInTransformMode) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Runs only after a real drag, so a mere click leaves the crop alone. A correction made here
    // is then shown as a glide of the outline to its final place.
    if (m_currentlyDraggingCropRectEdge >= 0 || m_currentlyDraggingWholeCropRect)
        m_currentCropRect = validate(m_currentCropRect, m_currentMakeSureThatCropRectIsCompletelyInImageRect, false, -1);
    m_currentlyDraggingCropRectEdge = -1;
    m_currentlyDraggingWholeCropRect = false;
    m_wholeCropRectDragStartPointInRect = QPointF();
    m_cropRectAtDragStart = QRectF();
    updateCropRectLayerAnimated(true);
    updateTransformModeControls();
}

void ImageEditingSheetPreviewView::enterEvent(QEnterEvent *event)
{
    m_mouseIsInside = true;
    updateMousePosition(event->position());
    updateOverlayView();
}

void ImageEditingSheetPreviewView::leaveEvent(QEvent *)
{
    // The last position stays stored, so this flag is what makes updateOverlayView remove the
    // loupe.
    m_mouseIsInside = false;
    updateOverlayView();
}

void ImageEditingSheetPreviewView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Without the modifier the base class leaves the event unaccepted, so it reaches the
        // scroll area and scrolls.
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // Momentum events are accepted but not used, so that zooming ends when the fingers leave the
    // trackpad.
    if (event->phase() == Qt::ScrollMomentum)
        return;
    // Trackpads give points; wheels give notches of 120, taken as lines.
    const bool precise = !event->pixelDelta().isNull();
    const double delta = precise ? event->pixelDelta().y() : event->angleDelta().y() / 120.0;
    const double k = precise ? 1 : 6;
    // The step is proportional to the current zoom, so it feels the same at any size. One wheel
    // notch changes it by 1 / 150 * 6 = 4 %, a trackpad move of 15 points by 10 %.
    setZoomFactor(m_zoomFactor + m_zoomFactor * (delta / 150.0) * k);
}

bool ImageEditingSheetPreviewView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Here the change is added and not multiplied: a gesture value of 0.05 raises the zoom
            // by 0.1 whatever it was. setZoomFactor limits the result.
            setZoomFactor(double(float(m_zoomFactor + 2 * gesture->value())));
            return true;
        }
    }
    return QWidget::event(event);
}

void ImageEditingSheetPreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_layerContents.isNull() && !m_imageLayerRect.isEmpty()) {
        painter.save();
        painter.setOpacity(m_imageOpacity);
        // Above 100 % every picture pixel stays a sharp square.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoomFactor <= 1.0);
        // Smooth edges of a turned picture.
        painter.setRenderHint(QPainter::Antialiasing, !m_imageLayerTransform.isIdentity());
        painter.setTransform(m_imageLayerTransform, true);
        // Scales whichever picture was chosen into the same rectangle, so an original of another
        // size still lines up with the edited one.
        painter.drawImage(m_imageLayerRect, m_layerContents);
        painter.restore();
    }
    // Painted after the restore, so the outline stays upright and fully opaque while the picture
    // beneath is turned or still fading in.
    if (m_cropRectLayer)
        m_cropRectLayer->paint(painter);
}
