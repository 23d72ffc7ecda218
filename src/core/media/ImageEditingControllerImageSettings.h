#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>

// The options of one picture edit: the adjustments shown in the options panel and the crop and
// rotation chosen in the crop-and-rotate mode. The values are kept locally (never stored in
// the database); the editing controller follows every change.
//
// Geometry of the transform: the picture is first mirrored in its own axes (flip x, flip y),
// then turned by transformCenterRotation degrees about its centre (positive turns clockwise on
// screen, as QTransform::rotate does with y growing downward). transformCropRect is measured in
// pixels of the picture the crop was chosen on, with the screen's axes and its origin at the
// unturned picture's top left corner; the turned picture lies beneath it. An empty crop
// rectangle means the whole picture.
class ImageEditingControllerImageSettings : public BaseConfiguration
{
public:
    static inline const QString ExposureKey = QStringLiteral("exposure");
    static inline const QString ContrastKey = QStringLiteral("contrast");
    static inline const QString HighlightsKey = QStringLiteral("highlights");
    static inline const QString ShadowsKey = QStringLiteral("shadows");
    static inline const QString SaturationKey = QStringLiteral("saturation");
    static inline const QString WarmthKey = QStringLiteral("warmth");
    static inline const QString SharpnessKey = QStringLiteral("sharpness");
    static inline const QString BlackAndWhiteKey = QStringLiteral("blackAndWhite");
    static inline const QString AutoEnhanceKey = QStringLiteral("autoEnhance");
    static inline const QString CropAndRotateKey = QStringLiteral("cropAndRotate");
    static inline const QString TransformCropRectKey = QStringLiteral("transformCropRect");
    static inline const QString TransformCenterRotationKey = QStringLiteral("transformCenterRotation");
    static inline const QString TransformFlipXKey = QStringLiteral("transformFlipX");
    static inline const QString TransformFlipYKey = QStringLiteral("transformFlipY");
    static inline const QString MakeSureThatCropRectIsCompletelyInImageRectKey =
        QStringLiteral("makeSureThatCropRectIsCompletelyInImageRect");

    // A copy of every value, for work on another thread.
    struct Values
    {
        double exposure = 0;   // stops, -2 ... 2
        double contrast = 0;   // -1 ... 1
        double highlights = 0; // -1 ... 1
        double shadows = 0;    // -1 ... 1
        double saturation = 0; // -1 ... 1
        double warmth = 0;     // -1 ... 1
        double sharpness = 0;  // 0 ... 1
        bool blackAndWhite = false;
        bool autoEnhance = false;
        QRectF transformCropRect;
        double transformCenterRotation = 0;
        bool transformFlipX = false;
        bool transformFlipY = false;
        bool makeSureThatCropRectIsCompletelyInImageRect = true;

        bool wouldResultInAnyChangesIgnoringTransform() const;
        bool hasTransform() const;
    };

    ImageEditingControllerImageSettings() = default;

    QString configurationClassName() const override
    {
        return QStringLiteral("ImageEditingControllerImageSettings");
    }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    // The object the "Crop and Rotate" command of the panel is sent to (the editing controller).
    void setCropAndRotateTarget(QObject *target, std::function<void()> action);

    Values values() const;

    QRectF transformCropRect() const;
    void setTransformCropRect(const QRectF &rect);
    double transformCenterRotation() const;
    void setTransformCenterRotation(double degrees);
    bool transformFlipX() const;
    void setTransformFlipX(bool flip);
    bool transformFlipY() const;
    void setTransformFlipY(bool flip);
    bool makeSureThatCropRectIsCompletelyInImageRect() const;
    void setMakeSureThatCropRectIsCompletelyInImageRect(bool keepInside);

    // True when an adjustment differs from its neutral value; the transform does not count.
    bool wouldResultInAnyChangesIgnoringTransform() const;

    // Corrects a proposed crop rectangle for a picture of imageSize turned by rotation degrees.
    // The answer is always finite, at least one pixel wide and high, and never reaches beyond
    // the turned picture's bounding box. draggingEdge is the corner being dragged (0 left top,
    // 1 right top, 2 left bottom, 3 right bottom, in screen terms) or -1 for none; a proposal
    // whose dragged corner passed the fixed one keeps a one-pixel rectangle at the fixed corner.
    //  - restrict: the rectangle shrinks, keeping the corner opposite the dragged one (or its
    //    centre for -1), until all four corners lie inside the turned picture;
    //  - expand: the largest rectangle of the proposal's aspect inside the turned picture,
    //    centred on it (the picture's own aspect when the proposal has none).
    // A non-finite or empty proposal stands for the whole picture.
    static QRectF validateNewCropRectAndClampToImage(const QRectF &proposedRect,
                                                     const QSizeF &imageSize,
                                                     double transformCenterRotation,
                                                     bool restrictCropToRotatedImageRect,
                                                     bool expandToMaxImageRect, int draggingEdge);
    static QRectF validateNewCropRectAndClampToImage(const QRectF &proposedRect,
                                                     const QImage &image,
                                                     double transformCenterRotation,
                                                     bool restrictCropToRotatedImageRect,
                                                     bool expandToMaxImageRect, int draggingEdge);
    // Whether a point lies inside the picture of imageSize turned by rotation degrees (with a
    // small tolerance for rounding).
    static bool rotatedImageContainsPoint(const QSizeF &imageSize, double transformCenterRotation,
                                          const QPointF &point);
    // The bounding box of the turned picture, in crop coordinates.
    static QRectF boundingRectOfRotatedImage(const QSizeF &imageSize, double transformCenterRotation);

    // The adjustments applied to a picture (any format in; 32-bit premultiplied out). progress
    // is told fractions 0 ... 1 and may answer false to stop: the answer is then a null image.
    // Touches nothing but the images, so it runs on any thread.
    using ProgressFunction = std::function<bool(double fraction)>;
    static QImage imageByApplyingAdjustments(const QImage &source, const Values &values,
                                             const ProgressFunction &progress = {});
    // The transform applied: mirrored, turned and cropped (the crop rectangle scaled by
    // cropScale, for a picture larger than the one it was chosen on). Outside the turned
    // picture the result is transparent.
    static QImage imageByApplyingTransform(const QImage &source, const Values &values,
                                           double cropScale = 1.0);

private:
    QPointer<QObject> m_cropAndRotateTarget;
    std::function<void()> m_cropAndRotateAction;
};
