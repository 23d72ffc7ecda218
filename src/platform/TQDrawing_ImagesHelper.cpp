/*
 * Fetches images from ImageCatalog and recolours them, either by tinting a template, whose alpha
 * serves as a mask, or by rotating the hue. Whether an image is a template travels with it as a
 * text entry, so it survives copying the QImage. The display path instead asks the catalogue by
 * name and returns the image already tinted.
 */
#include "TQDrawing_ImagesHelper.h"

#include "ImageCatalog.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QImage TQDrawing_ImagesHelper::imageNamed(const QString &name, const QSize &size)
{
    if (name.isEmpty())
        return QImage();
    QImage image = ImageCatalog::imageNamed(name, size, 1.0);
    if (!image.isNull() && ImageCatalog::isTemplate(name))
        image.setText(TemplateImageTextKey, QStringLiteral("1"));
    return image;
}

QImage TQDrawing_ImagesHelper::imageNamed(const QString &name, bool configuredAsTemplate,
                                          const QSize &size)
{
    return imageConfiguredAsTemplate(imageNamed(name, size), configuredAsTemplate);
}

QImage TQDrawing_ImagesHelper::systemImageNamed(const QString &name, const QSize &size)
{
    if (name.isEmpty())
        return QImage();
    // A catalogue entry under the prefixed name wins and is marked as a template; otherwise the
    // plain name is used, with the mark the catalogue gives it.
    const QString systemName = SystemImagePrefix + name;
    if (ImageCatalog::contains(systemName))
        return imageNamed(systemName, true, size);
    return imageNamed(name, size);
}

QImage TQDrawing_ImagesHelper::imageForDisplayNamed(const QString &name, const QSize &size,
                                                    const QColor &templateColor,
                                                    qreal devicePixelRatio)
{
    if (name.isEmpty())
        return QImage();
    QImage image = ImageCatalog::imageNamed(name, size, devicePixelRatio);
    if (image.isNull() || !ImageCatalog::isTemplate(name) || !templateColor.isValid())
        return image;
    image = colorizedImageFromPlatformImage(image, templateColor);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

bool TQDrawing_ImagesHelper::isTemplateImage(const QImage &image)
{
    return image.text(TemplateImageTextKey) == QLatin1String("1");
}

QImage TQDrawing_ImagesHelper::imageConfiguredAsTemplate(const QImage &image, bool isTemplate)
{
    if (image.isNull())
        return image;
    // The copy shares its pixels until setText() detaches it, so the caller's image keeps its own
    // mark.
    QImage copy = image;
    copy.setText(TemplateImageTextKey, isTemplate ? QStringLiteral("1") : QString());
    return copy;
}

QImage TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(const QImage &image,
                                                               const QColor &color)
{
    if (image.isNull() || !color.isValid())
        return image.copy();
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(image.devicePixelRatio());
    result.fill(Qt::transparent);
    {
        // Source copies the mask with its alpha, then SourceIn replaces the colour and keeps that
        // alpha: under opaque red, a pixel of alpha 128 becomes half-transparent red. Rectangles
        // are in logical units, so 40 x 40 pixels at ratio 2 cover 20 x 20. The block ends the
        // painter before the image is returned.
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(QPointF(0, 0), image.deviceIndependentSize()), image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), color);
    }
    // The result is a coloured picture, no longer a mask to be tinted again.
    return result;
}

QImage TQDrawing_ImagesHelper::createColorHueAdjustImage(const QImage &image, qreal angleRadians)
{
    if (image.isNull())
        return image;
    // Gives the loop below 32-bit pixels to work on, whatever format came in.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // No longer the catalogue's image: drawing code must not render it again from its name.
    result.setText(ImageCatalog::ImageNameTextKey, QString());
    if (angleRadians == 0.0)
        return result;

    // Rotation about the grey axis, weighted by luminance so that greys stay grey.
    const double c = std::cos(angleRadians);
    const double s = std::sin(angleRadians);
    // Each row sums to 1 at any angle, as the cosine and sine terms cancel, so a grey of 100 stays
    // 100.
    const double m[3][3] = {
        {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715,
         0.072 - c * 0.072 + s * 0.928},
        {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140,
         0.072 - c * 0.072 - s * 0.283},
        {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715,
         0.072 + c * 0.928 + s * 0.072},
    };
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 0)
                continue;
            const double r = qRed(p), g = qGreen(p), b = qBlue(p);
            auto channel = [&](int row) {
                // The matrix is linear, so it can work on premultiplied values directly.
                // Half-transparent red (128, 0, 0) with alpha 128, turned by pi, gives about -73,
                // 55 and 55, and the clamp makes that (0, 55, 55).
                const double v = m[row][0] * r + m[row][1] * g + m[row][2] * b;
                // Premultiplied: no channel may exceed the alpha.
                return std::clamp(int(std::lround(v)), 0, a);
            };
            line[x] = qRgba(channel(0), channel(1), channel(2), a);
        }
    }
    return result;
}
