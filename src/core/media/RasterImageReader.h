#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

// Reads a picture that came from outside the program (an address book, a web server). Only
// the plain raster formats PNG, JPEG, GIF, WebP, BMP and TIFF are read, each told by its first
// bytes and read by that format's reader alone: never SVG or another format that can refer to
// files of this computer. A declared type (a MIME type or a vCard TYPE) must fit the bytes.
class RasterImageReader
{
public:
    // declaredType: "image/png", "PNG", "image/jpeg; charset=…"; empty (or a generic binary
    // type) leaves the choice to the bytes.
    explicit RasterImageReader(const QByteArray &data, const QByteArray &declaredType = {});
    RasterImageReader(const RasterImageReader &) = delete;
    RasterImageReader &operator=(const RasterImageReader &) = delete;

    // False when the bytes are no picture of those formats or contradict the declared type;
    // reader() then reads nothing.
    bool isValid() const { return !m_format.isEmpty(); }
    // "png", "jpeg", "gif", "webp", "bmp" or "tiff"; empty when not valid.
    QByteArray format() const { return m_format; }
    QImageReader &reader() { return m_reader; }

    // The picture the bytes hold, read as above and scaled down to at most maximumSide (0: as
    // it is), as stored (not turned by its EXIF orientation); null for anything else, for a
    // picture larger than allocationLimitMegabytes decoded, or one that fails to decode.
    static QImage readImage(const QByteArray &data, const QByteArray &declaredType = {},
                            int maximumSide = 0, int allocationLimitMegabytes = 256);

    // The format the bytes start like, or empty.
    static QByteArray formatOfData(const QByteArray &data);
    // The format a declared type names ("jpeg" for "image/jpg"), empty for one not read here,
    // "*" for none or a generic type.
    static QByteArray formatOfDeclaredType(const QByteArray &declaredType);

private:
    QByteArray m_data;
    QBuffer m_buffer;
    QImageReader m_reader;
    QByteArray m_format;
};
