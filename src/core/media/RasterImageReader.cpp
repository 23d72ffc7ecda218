/*
 * Decides a picture's format from its leading bytes, compares it with the declared type, and only
 * on a match connects the bytes to a QImageReader fixed to that format. The constructor does the
 * matching; readImage() adds the memory limit, the scaling and the decoding. An empty m_format
 * marks a refusal.
 */
#include "RasterImageReader.h"

RasterImageReader::RasterImageReader(const QByteArray &data, const QByteArray &declaredType)
    : m_data(data)
{
    const QByteArray format = formatOfData(m_data);
    const QByteArray declared = formatOfDeclaredType(declaredType);
    if (format.isEmpty() || (declared != "*" && declared != format))
        return;
    // The buffer points at this object's own copy of the bytes and the reader at the buffer, so
    // reader() must not be used after the object is gone.
    m_buffer.setBuffer(&m_data);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setFormat(format);
    m_reader.setAutoDetectImageFormat(false);
    m_reader.setDecideFormatFromContent(false);
    m_format = format;
}

QImage RasterImageReader::readImage(const QByteArray &data, const QByteArray &declaredType,
                                   int maximumSide, int allocationLimitMegabytes)
{
    RasterImageReader raster(data, declaredType);
    if (!raster.isValid())
        return {};
    QImageReader &reader = raster.reader();
    reader.setAllocationLimit(allocationLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // 4000 x 3000 with a maximumSide of 1000 becomes 1000 x 750. For 5000 x 2 the height would
    // come out as 0, which expandedTo() lifts to 1.
    if (maximumSide > 0 && (size.width() > maximumSide || size.height() > maximumSide))
        reader.setScaledSize(size.scaled(maximumSide, maximumSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

QByteArray RasterImageReader::formatOfData(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (data.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "gif";
    // Bytes 4 to 7 hold the RIFF length, which varies, so they are skipped.
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return "webp";
    if (data.size() >= 26 && data.startsWith("BM"))
        return "bmp";
    // The length is given because these signatures contain a zero byte.
    if (data.startsWith(QByteArray("II*\0", 4)) || data.startsWith(QByteArray("MM\0*", 4)))
        return "tiff";
    return {};
}

QByteArray RasterImageReader::formatOfDeclaredType(const QByteArray &declaredType)
{
    QByteArray type = declaredType;
    if (const qsizetype semicolon = type.indexOf(';'); semicolon >= 0)
        type.truncate(semicolon);
    type = type.trimmed().toLower();
    if (type.isEmpty() || type == "application/octet-stream" || type == "binary/octet-stream")
        return "*";
    if (type.startsWith("image/"))
        type = type.mid(6);
    // "image/x-ms-bmp" has become "x-ms-bmp" here and goes on as "ms-bmp".
    if (type.startsWith("x-"))
        type = type.mid(2);
    if (type == "jpg" || type == "jpeg" || type == "pjpeg")
        return "jpeg";
    if (type == "tif" || type == "tiff")
        return "tiff";
    if (type == "bmp" || type == "ms-bmp")
        return "bmp";
    if (type == "png" || type == "gif" || type == "webp")
        return type;
    return {};
}
