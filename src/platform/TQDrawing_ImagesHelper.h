#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Named images and the pixel work done on them: colouring mask images and rotating hues.
// Images carry a "template" mark (QImage text key TemplateImageTextKey) telling the drawing code
// that the alpha is the shape and the colour is chosen at drawing time.
class TQDrawing_ImagesHelper
{
public:
    static inline const QString TemplateImageTextKey = QStringLiteral("ArborloreTemplateImage");
    // System symbols are kept in the image catalogue under this prefix and the symbol's name,
    // e.g. "system.exclamationmark.triangle.fill".
    static inline const QString SystemImagePrefix = QStringLiteral("system.");

    // The catalogue's image (marked as template when the catalogue says so); null when the name
    // is unknown. An empty size takes the image's own size.
    static QImage imageNamed(const QString &name, const QSize &size = QSize());
    // The same, with the template mark set or cleared as asked.
    static QImage imageNamed(const QString &name, bool configuredAsTemplate,
                             const QSize &size = QSize());
    // The catalogue's system symbol of that name (always a template); falls back to imageNamed.
    static QImage systemImageNamed(const QString &name, const QSize &size = QSize());

    // The image as shown in a dialog or list: rendered at the size and pixel ratio, and a mask
    // image filled with the colour (the text colour of where it is shown), so that it is seen
    // in light and dark appearance alike.
    static QImage imageForDisplayNamed(const QString &name, const QSize &size,
                                       const QColor &templateColor, qreal devicePixelRatio = 1.0);

    static bool isTemplateImage(const QImage &image);
    static QImage imageConfiguredAsTemplate(const QImage &image, bool isTemplate);

    // The image filled with the colour where it is opaque: each pixel takes the colour, and its
    // alpha is the image's alpha times the colour's. An invalid colour answers a copy.
    static QImage colorizedImageFromPlatformImage(const QImage &image, const QColor &color);
    // The image with its hue rotated by the angle (radians) around the grey axis; alpha kept.
    static QImage createColorHueAdjustImage(const QImage &image, qreal angleRadians);
};
