/*
 * Tints and hue-shifts images through TQDrawing_ImagesHelper, and fills paths and measures text
 * with Qt's painter and font metrics; the functions share no state, and each first answers the
 * input that needs no work.
 */
#include "GraphicsAdditions.h"

#include "TQDrawing_ImagesHelper.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace GraphicsAdditions {

QImage imageTintedWithColor(const QImage &image, const QColor &color)
{
    if (!color.isValid())
        return image.copy();
    return TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(image, color);
}

QImage imageByApplyingHue(const QImage &image, qreal angleRadians)
{
    if (angleRadians == 0.0)
        return image.copy();
    return TQDrawing_ImagesHelper::createColorHueAdjustImage(image, angleRadians);
}

void fillPathWithGradient(QPainter &painter, const QPainterPath &path, const QColor &fromColor,
                          const QColor &toColor, bool horizontal)
{
    if (path.isEmpty())
        return;
    const QRectF bounds = path.boundingRect();
    // Qt's y axis grows downwards, so the vertical gradient starts at the larger y: for a path
    // spanning y 10 to 50, fromColor sits at 50 and toColor at 10.
    QLinearGradient gradient = horizontal
                                   ? QLinearGradient(bounds.topLeft(), bounds.topRight())
                                   : QLinearGradient(bounds.bottomLeft(), bounds.topLeft());
    gradient.setColorAt(0.0, fromColor);
    gradient.setColorAt(1.0, toColor);
    painter.fillPath(path, gradient);
}

qreal heightOfStringWhenDrawingWithWidth(const QString &string, qreal width, const QFont &font)
{
    if (string.isEmpty())
        return 0.0;
    // The rectangle is far taller than ordinary text needs, so only the width makes lines break.
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 100000),
                                                           Qt::TextWordWrap, string);
    return bounds.height();
}

qreal widthOfString(const QString &string, const QFont &font)
{
    if (string.isNull())
        return 0.0;
    return QFontMetricsF(font).horizontalAdvance(string) + 1.0;
}

} // namespace GraphicsAdditions
