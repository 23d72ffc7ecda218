/*
 * Describes the editor's settings with their panel controls, and holds the geometry and pixel work
 * that turn them into a picture. values() takes a plain snapshot of the properties, and the static
 * functions work on that snapshot without touching the object, which is what lets a worker thread
 * use them. Colour adjustments come first and the transform second. Crop rectangles are measured
 * in pixels of the unturned picture's frame with the origin at its top left; the picture turns
 * about its centre inside that frame, so a valid crop may have negative coordinates.
 */
#include "core/media/ImageEditingControllerImageSettings.h"

#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/SliderConfigurationUserInterfaceControlConfiguration.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreImageEditingController"));
}

using Maker = ConfigurationPropertyDescription::ControlConfigurationMaker;

Maker slider(const char *key, double minimum, double maximum)
{
    // The control is built each time the maker is called. Only the pointer to the key is kept, so
    // the key must outlive the maker, as the string literals passed in this file do.
    return [key, minimum, maximum](const BaseConfiguration *) {
        auto control = std::make_shared<SliderConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(key));
        control->setMinimumRange(minimum);
        control->setMaximumRange(maximum);
        control->setSupportedFractionDigits(2);
        control->setIncrement(0.05);
        control->setCanEnterNumericalValue(true);
        control->setControlSize(BaseConfigurationUserInterfaceControlConfiguration::SmallControlSize);
        return control;
    };
}

Maker checkbox(const char *key)
{
    return [key](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(text(key));
        return control;
    };
}

bool isFinite(const QRectF &rect)
{
    // A NaN makes every ordered comparison false and would slip through the range checks further
    // down, so rectangles are tested with this first.
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
           && std::isfinite(rect.height());
}

// The turned picture as four half-planes: a point q is inside when |(q - c) . u| <= w / 2 and
// |(q - c) . v| <= h / 2, with u and v the picture's own axes on screen.
struct RotatedImage
{
    // The centre is the one point that stays put when the picture turns.
    QPointF centre;
    QPointF u, v;
    double halfWidth = 0, halfHeight = 0;

    RotatedImage(const QSizeF &size, double degrees)
    {
        // With y pointing down, positive degrees turn clockwise on screen, the same way as
        // QTransform::rotate. At 90 degrees u is (0, 1) and v is (-1, 0).
        const double radians = degrees / 180.0 * M_PI;
        centre = QPointF(size.width() / 2, size.height() / 2);
        u = QPointF(std::cos(radians), std::sin(radians));
        v = QPointF(-std::sin(radians), std::cos(radians));
        halfWidth = size.width() / 2;
        halfHeight = size.height() / 2;
    }
    static double dot(const QPointF &a, const QPointF &b) { return a.x() * b.x() + a.y() * b.y(); }
    // Slack for rounding, so that a corner computed to lie exactly on an edge still counts as
    // inside. It grows with the picture: 0.0003 pixels for one that is 6000 wide.
    double tolerance() const { return 1e-7 * std::max({1.0, halfWidth, halfHeight}); }
    bool contains(const QPointF &q) const
    {
        // A 100 x 50 picture turned by 90 degrees contains (50, 70): the offset from the centre is
        // (0, 45), which is 45 along u with 50 allowed, and 0 along v.
        const QPointF d = q - centre;
        return std::abs(dot(d, u)) <= halfWidth + tolerance()
               && std::abs(dot(d, v)) <= halfHeight + tolerance();
    }
    // The nearest point that lies at least margin inside (the centre for a picture too thin).
    QPointF pullInside(const QPointF &q, double margin) const
    {
        const QPointF d = q - centre;
        const double mx = std::max(0.0, halfWidth - margin);
        const double my = std::max(0.0, halfHeight - margin);
        // In the picture's own axes it is an upright rectangle, so clamping each axis by itself
        // gives the nearest point. The last line turns the result back to screen directions.
        const double lx = std::clamp(dot(d, u), -mx, mx);
        const double ly = std::clamp(dot(d, v), -my, my);
        return centre + u * lx + v * ly;
    }
    // The largest t in 0 ... 1 for which every anchor + base[i] + t * direction[i] lies inside;
    // -1 when not even t = 0 does.
    double largestScale(const QPointF &anchor, const std::array<QPointF, 4> &base,
                        const std::array<QPointF, 4> &direction) const
    {
        double t = 1.0;
        // Each edge as its outward direction and its distance from the centre.
        const std::array<std::pair<QPointF, double>, 4> planes = {
            std::pair{u, halfWidth}, std::pair{-u, halfWidth}, std::pair{v, halfHeight},
            std::pair{-v, halfHeight}};
        for (int i = 0; i < 4; ++i) {
            const QPointF start = anchor + base[i] - centre;
            for (const auto &[normal, limit] : planes) {
                const double at = dot(start, normal);
                if (at > limit + tolerance())
                    return -1;
                // How fast this corner moves toward the edge as t grows. A corner that moves along
                // the edge or away from it sets no limit. With 30 covered, 50 allowed and a growth
                // of 40, t may be at most 0.5.
                const double growth = dot(direction[i], normal);
                if (growth > 0)
                    t = std::min(t, std::max(0.0, limit - at) / growth);
            }
        }
        return t;
    }
};

QRectF rectFromCorners(double x1, double y1, double x2, double y2)
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
}

// The corner at a screen position: 0 left top, 1 right top, 2 left bottom, 3 right bottom.
QPointF cornerOf(const QRectF &rect, int corner)
{
    // The numbering makes 3 - corner the opposite corner: 0 and 3 face each other, as do 1 and 2.
    const bool left = corner == 0 || corner == 2;
    const bool top = corner == 0 || corner == 1;
    return QPointF(left ? rect.left() : rect.right(), top ? rect.top() : rect.bottom());
}

// A rectangle spanned from a fixed corner toward a dragged one, at least one pixel each way, on
// the dragged corner's side.
QRectF spanFromFixedCorner(const QPointF &fixed, const QPointF &dragged, int corner)
{
    const bool left = corner == 0 || corner == 2;
    const bool top = corner == 0 || corner == 1;
    // Dragging past the fixed corner does not flip the rectangle. With the fixed corner at x = 100
    // and a left corner dragged to 120, x becomes 99 and the width stays one pixel.
    const double x = left ? std::min(dragged.x(), fixed.x() - 1) : std::max(dragged.x(), fixed.x() + 1);
    const double y = top ? std::min(dragged.y(), fixed.y() - 1) : std::max(dragged.y(), fixed.y() + 1);
    return rectFromCorners(fixed.x(), fixed.y(), x, y);
}

QRectF atLeastOnePixelAboutCentre(QRectF rect)
{
    rect = rect.normalized();
    // setWidth() and setHeight() move only the right and bottom edges, so the centre is remembered
    // and put back afterwards.
    const QPointF centre = rect.center();
    rect.setWidth(std::max(1.0, rect.width()));
    rect.setHeight(std::max(1.0, rect.height()));
    rect.moveCenter(centre);
    return rect;
}

std::array<QPointF, 4> cornersOffsetFrom(const QRectF &rect, const QPointF &anchor)
{
    // Same order as the corner numbers, so entry 0 is the left top and entry 3 the right bottom
    // corner.
    return {rect.topLeft() - anchor, rect.topRight() - anchor, rect.bottomLeft() - anchor,
            rect.bottomRight() - anchor};
}

// Shrinks rect about anchor (which lies inside) until its corners are inside; keeps at least one
// pixel each way where the picture allows it, by shrinking one side alone once the other
// reached one pixel.
QRectF shrinkIntoRotatedImage(const RotatedImage &image, const QRectF &rect, const QPointF &anchor)
{
    const std::array<QPointF, 4> offsets = cornersOffsetFrom(rect, anchor);
    const std::array<QPointF, 4> none = {};
    // With a base of zero all corners start at the anchor and move out to their places, so the
    // result is the scale at which the first one meets an edge. A negative answer means that the
    // anchor itself is outside.
    double t = image.largestScale(anchor, none, offsets);
    if (t < 0)
        t = 0;
    double sx = t, sy = t;
    const double w = rect.width(), h = rect.height();
    // Scaling both sides alike would make one thinner than a pixel. A 200 x 10 rectangle at t =
    // 0.05 would be 10 x 0.5; instead its height is set to 1 and the width is measured anew.
    if (t * w < 1 || t * h < 1) {
        // One side at one pixel, the other as long as it may be.
        std::array<QPointF, 4> base{}, direction{};
        const bool widthFirst = t * w < 1;
        const double fixedScale = widthFirst ? 1.0 / w : 1.0 / h;
        for (int i = 0; i < 4; ++i) {
            const QPointF fixedPart = widthFirst ? QPointF(offsets[i].x() * fixedScale, 0)
                                                 : QPointF(0, offsets[i].y() * fixedScale);
            // The base holds the side that is fixed at one pixel and the direction holds the free
            // side, so largestScale() now stretches the free side alone.
            base[i] = fixedPart;
            direction[i] = widthFirst ? QPointF(0, offsets[i].y()) : QPointF(offsets[i].x(), 0);
        }
        // This is -1 when even the one-pixel strip sticks out. The free side then gets one pixel
        // too, and the corners may lie outside; the caller tests for that.
        const double other = image.largestScale(anchor, base, direction);
        if (widthFirst) {
            sx = fixedScale;
            sy = std::max(other, 1.0 / h);
        } else {
            sy = fixedScale;
            sx = std::max(other, 1.0 / w);
        }
        sx = std::min(sx, 1.0);
        sy = std::min(sy, 1.0);
    }
    QRectF result;
    // Two opposite corners are enough, as the sides stay parallel to the axes.
    const QPointF a = anchor + QPointF(offsets[0].x() * sx, offsets[0].y() * sy);
    const QPointF b = anchor + QPointF(offsets[3].x() * sx, offsets[3].y() * sy);
    result = rectFromCorners(a.x(), a.y(), b.x(), b.y());
    return result;
}

QRectF largestRectOfAspectInside(const QSizeF &size, double degrees, double aspect)
{
    const double radians = degrees / 180.0 * M_PI;
    // Absolute values pick the corner that reaches farthest for any angle.
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // Half the height is t and half the width t * aspect, and the farthest corner must stay within
    // the half sides along both picture axes. A 200 x 100 picture at 90 degrees with aspect 2
    // gives min(100 / 1, 50 / 2) = 25, hence a rectangle of 100 x 50.
    const double t = std::min((size.width() / 2) / (aspect * c + s), (size.height() / 2) / (aspect * s + c));
    QRectF rect(0, 0, 2 * t * aspect, 2 * t);
    rect.moveCenter(QPointF(size.width() / 2, size.height() / 2));
    return rect;
}

bool cornersInside(const RotatedImage &image, const QRectF &rect)
{
    // The turned picture is convex, so a rectangle whose four corners are inside lies inside as a
    // whole.
    return image.contains(rect.topLeft()) && image.contains(rect.topRight())
           && image.contains(rect.bottomLeft()) && image.contains(rect.bottomRight());
}

// The largest rectangle of the aspect inside the turned picture, centred on it; for an aspect
// that leaves less than a pixel across, the largest square; never larger than limit (when
// given).
QRectF centredRectInside(const QSizeF &size, double degrees, double aspect, const QSizeF &limit = QSizeF())
{
    QRectF rect = largestRectOfAspectInside(size, degrees, aspect);
    // In a 100 x 100 picture an aspect of 1000 leaves a height of 0.1, so the shape is given up in
    // favour of a usable square.
    if (rect.width() < 1 || rect.height() < 1)
        rect = largestRectOfAspectInside(size, degrees, 1.0);
    // A default QSizeF is invalid and means no limit. Width and height are cut separately, each
    // down to one pixel at the least.
    if (limit.isValid() && rect.width() >= 1 && rect.height() >= 1) {
        const QPointF centre = rect.center();
        rect.setWidth(std::max(1.0, std::min(rect.width(), limit.width())));
        rect.setHeight(std::max(1.0, std::min(rect.height(), limit.height())));
        rect.moveCenter(centre);
    }
    return atLeastOnePixelAboutCentre(rect);
}

QRectF clampIntoBox(QRectF rect, const QRectF &box)
{
    // The size must be cut before the position: for a rectangle larger than the box the upper
    // bound of std::clamp would lie below the lower one, which is undefined.
    rect.setWidth(std::min(rect.width(), box.width()));
    rect.setHeight(std::min(rect.height(), box.height()));
    rect.moveLeft(std::clamp(rect.left(), box.left(), box.right() - rect.width()));
    rect.moveTop(std::clamp(rect.top(), box.top(), box.bottom() - rect.height()));
    return rect;
}

} // namespace

bool ImageEditingControllerImageSettings::Values::wouldResultInAnyChangesIgnoringTransform() const
{
    // These are the values that make imageByApplyingAdjustments() touch pixels; with all of them
    // neutral it hands the picture back as it is.
    return exposure != 0 || contrast != 0 || highlights != 0 || shadows != 0 || saturation != 0
           || warmth != 0 || sharpness != 0 || blackAndWhite || autoEnhance;
}

bool ImageEditingControllerImageSettings::Values::hasTransform() const
{
    // An empty crop rectangle stands for the whole picture and is no transform by itself.
    return !transformCropRect.isEmpty() || transformCenterRotation != 0 || transformFlipX
           || transformFlipY;
}

QList<ConfigurationPropertyDescription> ImageEditingControllerImageSettings::propertyDescriptions() const
{
    const Maker cropAndRotate = [](const BaseConfiguration *configuration) {
        // The maker gets the base type, so it may only be used with configurations of this class.
        const auto *settings = static_cast<const ImageEditingControllerImageSettings *>(configuration);
        auto control = std::make_shared<ActionsConfigurationUserInterfaceControlConfiguration>();
        ActionItemConfigurationUserInterfaceControlConfiguration item;
        item.setTitle(text("_ImageEditingController_CropAndRotate"));
        item.setPlatformIcon(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ImageEditingSheetCropIcon"), true, QSize(16, 16)),
            CommonColorsHelper::labelColor()));
        item.setTarget(settings->m_cropAndRotateTarget);
        const std::function<void()> action = settings->m_cropAndRotateAction;
        item.setAction([action](QObject *, ActionItemConfigurationUserInterfaceControlConfiguration::Sender) {
            if (action)
                action();
        });
        control->setActions({item});
        control->setPreferresLargerMarginAfterControl(true);
        return control;
    };
    // The zero, false and empty values leave the picture unchanged. The last five entries have no
    // control: the crop-and-rotate mode sets them, not a slider. Exposure counts in powers of two,
    // so -2 to 2 runs from a quarter to four times the brightness.
    return {
        {CropAndRotateKey, QVariant(), cropAndRotate},
        {AutoEnhanceKey, false, checkbox("_ImageEditingController_AutoEnhance")},
        {ExposureKey, 0.0, slider("_ImageEditingController_Exposure", -2, 2)},
        {ContrastKey, 0.0, slider("_ImageEditingController_Contrast", -1, 1)},
        {HighlightsKey, 0.0, slider("_ImageEditingController_Highlights", -1, 1)},
        {ShadowsKey, 0.0, slider("_ImageEditingController_Shadows", -1, 1)},
        {SaturationKey, 0.0, slider("_ImageEditingController_Saturation", -1, 1)},
        {WarmthKey, 0.0, slider("_ImageEditingController_Warmth", -1, 1)},
        {SharpnessKey, 0.0, slider("_ImageEditingController_Sharpness", 0, 1)},
        {BlackAndWhiteKey, false, checkbox("_ImageEditingController_BlackAndWhite")},
        {TransformCropRectKey, QRectF()},
        {TransformCenterRotationKey, 0.0},
        {TransformFlipXKey, false},
        {TransformFlipYKey, false},
        {MakeSureThatCropRectIsCompletelyInImageRectKey, true},
    };
}

void ImageEditingControllerImageSettings::setCropAndRotateTarget(QObject *target, std::function<void()> action)
{
    m_cropAndRotateTarget = target;
    m_cropAndRotateAction = std::move(action);
}

ImageEditingControllerImageSettings::Values ImageEditingControllerImageSettings::values() const
{
    // A plain copy that no longer depends on the configuration. The transform values go through
    // their getters, so a non-finite number does not get into the snapshot.
    Values v;
    v.exposure = value(ExposureKey).toDouble();
    v.contrast = value(ContrastKey).toDouble();
    v.highlights = value(HighlightsKey).toDouble();
    v.shadows = value(ShadowsKey).toDouble();
    v.saturation = value(SaturationKey).toDouble();
    v.warmth = value(WarmthKey).toDouble();
    v.sharpness = value(SharpnessKey).toDouble();
    v.blackAndWhite = value(BlackAndWhiteKey).toBool();
    v.autoEnhance = value(AutoEnhanceKey).toBool();
    v.transformCropRect = transformCropRect();
    v.transformCenterRotation = transformCenterRotation();
    v.transformFlipX = transformFlipX();
    v.transformFlipY = transformFlipY();
    v.makeSureThatCropRectIsCompletelyInImageRect = makeSureThatCropRectIsCompletelyInImageRect();
    return v;
}

QRectF ImageEditingControllerImageSettings::transformCropRect() const
{
    const QRectF rect = value(TransformCropRectKey).toRectF();
    // Checked on reading as well as in the setter, so that a bad value stored by another way
    // cannot reach the geometry. The empty rectangle it becomes means the whole picture.
    return isFinite(rect) ? rect : QRectF();
}

void ImageEditingControllerImageSettings::setTransformCropRect(const QRectF &rect)
{
    setValue(TransformCropRectKey, isFinite(rect) ? rect : QRectF());
}

double ImageEditingControllerImageSettings::transformCenterRotation() const
{
    const double degrees = value(TransformCenterRotationKey).toDouble();
    // A NaN or infinite angle reads as not turned.
    return std::isfinite(degrees) ? degrees : 0.0;
}

void ImageEditingControllerImageSettings::setTransformCenterRotation(double degrees)
{
    setValue(TransformCenterRotationKey, std::isfinite(degrees) ? degrees : 0.0);
}

bool ImageEditingControllerImageSettings::transformFlipX() const
{
    return value(TransformFlipXKey).toBool();
}

void ImageEditingControllerImageSettings::setTransformFlipX(bool flip)
{
    setValue(TransformFlipXKey, flip);
}

bool ImageEditingControllerImageSettings::transformFlipY() const
{
    return value(TransformFlipYKey).toBool();
}

void ImageEditingControllerImageSettings::setTransformFlipY(bool flip)
{
    setValue(TransformFlipYKey, flip);
}

bool ImageEditingControllerImageSettings::makeSureThatCropRectIsCompletelyInImageRect() const
{
    return value(MakeSureThatCropRectIsCompletelyInImageRectKey).toBool();
}

void ImageEditingControllerImageSettings::setMakeSureThatCropRectIsCompletelyInImageRect(bool keepInside)
{
    setValue(MakeSureThatCropRectIsCompletelyInImageRectKey, keepInside);
}

bool ImageEditingControllerImageSettings::wouldResultInAnyChangesIgnoringTransform() const
{
    return values().wouldResultInAnyChangesIgnoringTransform();
}

bool ImageEditingControllerImageSettings::rotatedImageContainsPoint(const QSizeF &imageSize,
                                                                    double transformCenterRotation,
                                                                    const QPointF &point)
{
    return RotatedImage(imageSize, transformCenterRotation).contains(point);
}

QRectF ImageEditingControllerImageSettings::boundingRectOfRotatedImage(const QSizeF &imageSize,
                                                                       double transformCenterRotation)
{
    // QTransform applies the last call first: the centre moves to the origin, the picture turns,
    // then it moves back. For 200 x 100 at 90 degrees the result runs from 50 to 150 across and
    // from -50 to 150 down.
    QTransform turn;
    turn.translate(imageSize.width() / 2, imageSize.height() / 2);
    turn.rotate(transformCenterRotation);
    turn.translate(-imageSize.width() / 2, -imageSize.height() / 2);
    return turn.mapRect(QRectF(QPointF(0, 0), imageSize));
}

QRectF ImageEditingControllerImageSettings::validateNewCropRectAndClampToImage(
    const QRectF &proposedRect, const QImage &image, double transformCenterRotation,
    bool restrictCropToRotatedImageRect, bool expandToMaxImageRect, int draggingEdge)
{
    return validateNewCropRectAndClampToImage(proposedRect, QSizeF(image.size()), transformCenterRotation,
                                              restrictCropToRotatedImageRect, expandToMaxImageRect,
                                              draggingEdge);
}

QRectF ImageEditingControllerImageSettings::validateNewCropRectAndClampToImage(
    const QRectF &proposedRect, const QSizeF &imageSize, double transformCenterRotation,
    bool restrictCropToRotatedImageRect, bool expandToMaxImageRect, int draggingEdge)
{
    // Sizes below one pixel or not finite are raised to 1, so the divisions and clamps below have
    // something to work with.
    const double width =
        std::isfinite(imageSize.width()) ? std::max(1.0, imageSize.width()) : 1.0;
    const double height =
        std::isfinite(imageSize.height()) ? std::max(1.0, imageSize.height()) : 1.0;
    const QSizeF size(width, height);
    // Brings the angle into -180 to 180: 370 becomes 10 and 350 becomes -10.
    const double degrees = std::isfinite(transformCenterRotation)
                               ? std::remainder(transformCenterRotation, 360.0)
                               : 0.0;
    // Any number outside 0 to 3 means that no corner is being dragged and the rectangle is moved
    // or checked as a whole.
    const int corner = draggingEdge >= 0 && draggingEdge <= 3 ? draggingEdge : -1;
    const RotatedImage turned(size, degrees);
    const QRectF box = boundingRectOfRotatedImage(size, degrees);

    QRectF proposal = proposedRect;
    if (!isFinite(proposal) || (proposal.width() == 0 && proposal.height() == 0))
        proposal = QRectF(QPointF(0, 0), size);

    // The aspect the proposal asks for, before any cut.
    const QRectF normalProposal = atLeastOnePixelAboutCentre(proposal);
    // Clamping to the box could change the shape, so the wanted aspect is taken from the untouched
    // proposal.
    const double proposedAspect = normalProposal.width() / normalProposal.height();

    QRectF rect;
    QPointF fixed;
    if (corner >= 0) {
        // While a corner is dragged the opposite one is the point that should not move.
        fixed = cornerOf(proposal, 3 - corner);
        QPointF dragged = cornerOf(proposal, corner);
        // Both corners within the bounding box, with room for one pixel on the dragged side.
        const bool left = corner == 0 || corner == 2;
        const bool top = corner == 0 || corner == 1;
        fixed.setX(left ? std::clamp(fixed.x(), box.left() + 1, box.right())
                        : std::clamp(fixed.x(), box.left(), box.right() - 1));
        fixed.setY(top ? std::clamp(fixed.y(), box.top() + 1, box.bottom())
                       : std::clamp(fixed.y(), box.top(), box.bottom() - 1));
        dragged.setX(std::clamp(dragged.x(), box.left(), box.right()));
        dragged.setY(std::clamp(dragged.y(), box.top(), box.bottom()));
        rect = spanFromFixedCorner(fixed, dragged, corner);
    } else {
        rect = clampIntoBox(atLeastOnePixelAboutCentre(proposal), box);
    }

    // Only the shape of the proposal counts here, not its place or size: the answer is centred on
    // the picture. This branch goes first and so wins when both flags are set.
    if (expandToMaxImageRect) {
        rect = centredRectInside(size, degrees, corner >= 0 ? rect.width() / rect.height() : proposedAspect);
    } else if (restrictCropToRotatedImageRect) {
        // The point to hold in place: the fixed corner during a drag, otherwise the centre.
        // Shrinking toward it keeps the rectangle from wandering under the pointer.
        const QPointF wanted = corner >= 0 ? fixed : rect.center();
        // A one-pixel square has a half diagonal of 0.71, so at 0.75 from the edges it fits around
        // the anchor at any angle. For a picture only 2 pixels wide the margin drops to 0.5.
        const double margin = std::min({0.75, width / 4, height / 4});
        QPointF anchor = wanted;
        if (!turned.contains(anchor))
            anchor = turned.pullInside(anchor, margin);
        // The rectangle follows its anchor with its size unchanged, because
        // shrinkIntoRotatedImage() expects the two to belong together.
        rect.translate(anchor - wanted);
        // Kept from before the shrinking, as the fallback below needs the wanted shape and its
        // upper size limit.
        const QSizeF proposedSize = rect.size();
        rect = shrinkIntoRotatedImage(turned, rect, anchor);
        // Near an edge of a small picture no pixel fits at the anchor: the middle of the
        // picture takes the rectangle then.
        if (rect.width() < 1 - 1e-9 || rect.height() < 1 - 1e-9 || !cornersInside(turned, rect))
            rect = centredRectInside(size, degrees, proposedSize.width() / proposedSize.height(), proposedSize);
    }

    // Catches a side that rounding left a hair under one pixel, and numbers that are not finite.
    // Callers can therefore count on a finite rectangle.
    if (!isFinite(rect) || rect.width() < 1 || rect.height() < 1)
        rect = clampIntoBox(atLeastOnePixelAboutCentre(isFinite(rect) ? rect : QRectF(0, 0, 1, 1)), box);
    return rect;
}

QImage ImageEditingControllerImageSettings::imageByApplyingAdjustments(const QImage &source,
                                                                      const Values &values,
                                                                      const ProgressFunction &progress)
{
    // The conversion may share its pixels with source. The first scanLine() on it makes an own
    // copy, so the caller's picture stays unchanged.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A false answer from the progress function asks to stop, and a null image is then returned at
    // each place that reports.
    const auto report = [&progress](double fraction) { return !progress || progress(fraction); };
    if (!values.wouldResultInAnyChangesIgnoringTransform()) {
        if (!report(1.0))
            return {};
        return image;
    }
    const int width = image.width(), height = image.height();

    // Auto enhance: each channel stretched so that its darkest and brightest 0.5 % reach the
    // ends of the range.
    std::array<float, 3> low = {0, 0, 0}, gain = {1, 1, 1};
    // The counts are taken from true colours without alpha, and fully transparent pixels are
    // skipped because they have no visible colour.
    if (values.autoEnhance) {
        std::array<std::array<quint64, 256>, 3> histogram{};
        quint64 counted = 0;
        for (int y = 0; y < height; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = qUnpremultiply(line[x]);
                if (qAlpha(pixel) == 0)
                    continue;
                ++histogram[0][qRed(pixel)];
                ++histogram[1][qGreen(pixel)];
                ++histogram[2][qBlue(pixel)];
                ++counted;
            }
        }
        // One two-hundredth is 0.5 percent: of 20000 counted pixels, 100 may be cut off at each
        // end.
        const quint64 cut = counted / 200;
        for (int c = 0; c < 3; ++c) {
            int lo = 0, hi = 255;
            quint64 sum = 0;
            // Stops at the first level where the running count exceeds the cut, so a few stray
            // black pixels do not hold the range open.
            while (lo < 255 && (sum += histogram[c][lo]) <= cut)
                ++lo;
            sum = 0;
            while (hi > 0 && (sum += histogram[c][hi]) <= cut)
                --hi;
            // A channel of a single level, or a picture with no counted pixel, keeps gain 1; this
            // also rules out a division by zero.
            if (hi > lo) {
                low[c] = lo / 255.0f;
                // With ends at 20 and 220 the gain is 1.275, and the level 120 lands at 100 / 255
                // * 1.275 = 0.5.
                gain[c] = 255.0f / float(hi - lo);
            }
        }
    }

    // +1 doubles the values and -1 halves them.
    const float exposure = float(std::exp2(values.exposure));
    // A factor around the middle grey: 1 changes nothing, and 0 at the lower end of the slider
    // makes everything grey.
    const float contrast = float(1.0 + values.contrast);
    const float highlights = float(values.highlights), shadows = float(values.shadows);
    // Black and white overrides the saturation slider.
    const float saturation = values.blackAndWhite ? 0.0f : float(1.0 + values.saturation);
    const float warmth = float(values.warmth) * 0.12f;
    const auto smoothstep = [](float edge0, float edge1, float x) {
        // 0 below the first edge, 1 above the second and a soft rise between them, so the tone
        // ranges have no visible border. Between 0.5 and 1, the input 0.75 gives 0.5.
        const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    };
    // With sharpening a second pass follows, so this one takes only the first 60 percent of the
    // progress.
    const double toneShare = values.sharpness > 0 ? 0.6 : 1.0;
    for (int y = 0; y < height; ++y) {
        // Asked every 64 rows: often enough to stop soon, seldom enough to cost little.
        if ((y & 63) == 0 && !report(toneShare * y / height))
            return {};
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The curves need the real colour. In premultiplied form a half-transparent white
            // would look like mid grey to them.
            const QRgb pixel = qUnpremultiply(line[x]);
            const int alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            float rgb[3] = {qRed(pixel) / 255.0f, qGreen(pixel) / 255.0f, qBlue(pixel) / 255.0f};
            // Results may pass 1 and are not cut before the end, so lower contrast can bring back
            // what exposure pushed too far: 1.2 at a contrast factor of 0.5 becomes 0.85.
            for (int c = 0; c < 3; ++c)
                rgb[c] = (rgb[c] - low[c]) * gain[c] * exposure;
            if (highlights != 0 || shadows != 0) {
                const float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
                const float l = std::clamp(luma, 0.0f, 1.0f);
                // Raising works in proportion to the distance from white and lowering in
                // proportion to the brightness, so the change fades out toward the end it moves
                // to.
                const float towards = highlights > 0 ? 1 - l : l;
                const float towardsDark = shadows > 0 ? 1 - l : l;
                // With highlights at -1 and a brightness of 0.75 the target is 0.75 - 0.6 * 0.5 *
                // 0.75 = 0.525. Below 0.5 the highlights term is 0, and above 0.5 the shadows term
                // is.
                const float target = luma + 0.6f * highlights * smoothstep(0.5f, 1.0f, l) * towards
                                     + 0.6f * shadows * (1 - smoothstep(0.0f, 0.5f, l)) * towardsDark;
                if (luma > 1e-4f) {
                    // One factor for all three channels keeps the hue. Near black the division
                    // would blow up, so there the difference is added instead.
                    const float ratio = target / luma;
                    for (float &c : rgb)
                        c *= ratio;
                } else {
                    for (float &c : rgb)
                        c += target - luma;
                }
            }
            for (float &c : rgb)
                c = (c - 0.5f) * contrast + 0.5f;
            // Warmer or cooler at the same brightness.
            const float neutral = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
            // Red rises and blue falls, then all three move together to restore the brightness. A
            // shift of 0.1 ends as about +0.086 red, -0.014 green and -0.114 blue.
            rgb[0] += warmth;
            rgb[2] -= warmth;
            const float shifted = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
            for (float &c : rgb)
                c += neutral - shifted;
            // At saturation 0 all channels become this brightness. As the warmth step preserves
            // it, warmth does not tint a black and white picture.
            const float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
            for (float &c : rgb)
                c = luma + (c - luma) * saturation;
            const auto channel = [alpha](float c) {
                // Multiplying by alpha goes back to premultiplied form, in which no colour may
                // exceed its alpha; the clamp before it ensures that.
                return int(std::lround(std::clamp(c, 0.0f, 1.0f) * alpha));
            };
            line[x] = qRgba(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), alpha);
        }
    }

    if (values.sharpness > 0) {
        // Unsharp mask over the 3 x 3 neighbourhood, on the premultiplied values.
        const QImage adjusted = image.copy();
        // Up to twice the difference from the surroundings is added. The pass reads from the copy,
        // because rows already sharpened in image would otherwise feed into their neighbours.
        const float amount = float(2.0 * values.sharpness);
        for (int y = 0; y < height; ++y) {
            if ((y & 63) == 0 && !report(toneShare + (1 - toneShare) * y / height))
                return {};
            // At the top and bottom the edge row is used again in place of the missing one, as the
            // columns are below, so each sum has nine entries.
            const QRgb *rows[3] = {
                reinterpret_cast<const QRgb *>(adjusted.constScanLine(std::max(0, y - 1))),
                reinterpret_cast<const QRgb *>(adjusted.constScanLine(y)),
                reinterpret_cast<const QRgb *>(adjusted.constScanLine(std::min(height - 1, y + 1)))};
            QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int xs[3] = {std::max(0, x - 1), x, std::min(width - 1, x + 1)};
                int sum[4] = {0, 0, 0, 0};
                for (const QRgb *row : rows)
                    for (int xi : xs) {
                        sum[0] += qRed(row[xi]);
                        sum[1] += qGreen(row[xi]);
                        sum[2] += qBlue(row[xi]);
                    }
                const QRgb centre = rows[1][x];
                const int alpha = qAlpha(centre);
                const int own[3] = {qRed(centre), qGreen(centre), qBlue(centre)};
                int sharpened[3];
                for (int c = 0; c < 3; ++c) {
                    const float blurred = sum[c] / 9.0f;
                    // With a value of 120, surroundings averaging 100 and amount 1, the result is
                    // 140. The upper limit is alpha rather than 255, to keep the pixel validly
                    // premultiplied.
                    sharpened[c] = std::clamp(int(std::lround(own[c] + amount * (own[c] - blurred))), 0, alpha);
                }
                out[x] = qRgba(sharpened[0], sharpened[1], sharpened[2], alpha);
            }
        }
    }
    if (!report(1.0))
        return {};
    return image;
}

QImage ImageEditingControllerImageSettings::imageByApplyingTransform(const QImage &source,
                                                                    const Values &values,
                                                                    double cropScale)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Without a transform the picture comes back whole, in the format the callers work with.
    if (image.isNull() || !values.hasTransform())
        return image;
    const QSizeF size = image.size();
    // Written with a negation so that a NaN is caught too.
    if (!(cropScale > 0) || !std::isfinite(cropScale))
        cropScale = 1.0;
    // The stored rectangle is in preview pixels, and cropScale brings it to the size of source. An
    // empty one becomes the whole picture, which needs no scaling.
    QRectF crop = values.transformCropRect;
    if (crop.isEmpty() || !isFinite(crop))
        crop = QRectF(QPointF(0, 0), size);
    else
        crop = QRectF(crop.x() * cropScale, crop.y() * cropScale, crop.width() * cropScale,
                      crop.height() * cropScale);
    // Never larger than the turned picture's bounding box, whatever was stored.
    const QRectF box = boundingRectOfRotatedImage(size, values.transformCenterRotation);
    // One pixel of slack keeps rounding from shaving a crop that touches the box. The cut bounds
    // the memory taken below; a crop that misses the picture altogether ends as a single pixel.
    crop = crop.intersected(box.adjusted(-1, -1, 1, 1));
    const QSize outSize(std::max(1, int(std::lround(crop.width()))), std::max(1, int(std::lround(crop.height()))));
    QImage result(outSize, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return {};
    // A new QImage has undefined content. What the turned picture does not cover stays
    // transparent.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QTransform transform;
    // Read from the last call to the first: the centre goes to the origin, the picture is
    // mirrored, turned, put back and shifted so that the crop's corner lands at 0, 0. Mirroring
    // before turning flips the picture along its own axes, not the screen's.
    transform.translate(-crop.x(), -crop.y());
    transform.translate(size.width() / 2, size.height() / 2);
    transform.rotate(values.transformCenterRotation);
    transform.scale(values.transformFlipX ? -1 : 1, values.transformFlipY ? -1 : 1);
    transform.translate(-size.width() / 2, -size.height() / 2);
    painter.setTransform(transform);
    painter.drawImage(QPointF(0, 0), image);
    painter.end();
    return result;
}
