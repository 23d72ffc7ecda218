#pragma once

#include <QByteArray>
#include <QSize>

class QImage;

// Documents as a scanner writes them, built byte by byte so that tests control the image stream.
namespace ScannedPdf {
// The picture saved as JPEG.
QByteArray jpegOf(const QImage &image);
// A one-page PDF whose page draws one image object, stored with the given filter (the stream's
// bytes as they are).
QByteArray pdfWithImage(const QByteArray &stream, const QSize &size, const QByteArray &filter);
// A one-page PDF with a line of text and no image.
QByteArray textOnlyPdf();
} // namespace ScannedPdf
