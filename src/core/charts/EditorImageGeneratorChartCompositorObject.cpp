/*
 * Keeps a picture and its encoded bytes as a pair that changes together. Bytes that decode within
 * the limits are stored as they came, while a picture handed over as a QImage is encoded to PNG
 * here. Either way an empty frame takes the picture's pixel size, and a frame that already has a
 * size stays as it is.
 */
#include "EditorImageGeneratorChartCompositorObject.h"

#include "ChartCompositorObjectsContainer.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

EditorImageGeneratorChartCompositorObject::EditorImageGeneratorChartCompositorObject(
    const ChartCompositorObjectsContainer *container, const QString &identifier)
    : BaseChartCompositorObject(identifier)
    , m_borderColor(container ? container->chartCompositorStyle().lineColor() : QColor(Qt::black))
{
}

QImage EditorImageGeneratorChartCompositorObject::decodeImageData(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > MaximumImageBytes)
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A small compressed file can unpack to a very large picture, so the byte limit alone does not
    // bound the memory used.
    reader.setAllocationLimit(MaximumImageAllocationMegabytes);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "jpg")
        return {};
    // For PNG and JPEG the size comes from the header, so an oversized picture is turned down
    // before its pixels are decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaximumImageSide || size.height() > MaximumImageSide)
        return {};
    return reader.read();
}

void EditorImageGeneratorChartCompositorObject::setImage(const QImage &image)
{
    m_image = image;
    // Cleared first, so a null image leaves no bytes of the previous picture behind.
    m_imageData.clear();
    if (!image.isNull()) {
        QBuffer buffer(&m_imageData);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    if (frame().isEmpty() && !image.isNull())
        setFrame(QRectF(frame().topLeft(), QSizeF(image.size())));
}

bool EditorImageGeneratorChartCompositorObject::setImageData(const QByteArray &data)
{
    const QImage image = decodeImageData(data);
    if (image.isNull())
        return false;
    m_image = image;
    m_imageData = data;
    if (frame().isEmpty())
        setFrame(QRectF(frame().topLeft(), QSizeF(image.size())));
    return true;
}

void EditorImageGeneratorChartCompositorObject::setOpacity(double opacity)
{
    m_opacity = std::clamp(opacity, 0.0, 1.0);
}

void EditorImageGeneratorChartCompositorObject::setBorderWidth(double width)
{
    m_borderWidth = std::clamp(width, 0.0, 100.0);
}
