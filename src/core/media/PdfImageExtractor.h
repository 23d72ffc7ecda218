#pragma once

#include <QByteArray>
#include <QString>

// The first picture embedded in a PDF page: the page's first image object, opened as an image
// (JPEG-encoded images open; other encodings give none) and answered as PNG data. A document
// that cannot be read, a page without image, an image too large (over the allocation limit) or
// a document over MaximumDocumentBytes give empty data; from a file, only a regular one is
// read (never a device or a pipe). Any thread.
namespace PdfImageExtractor {

inline constexpr qint64 MaximumDocumentBytes = 256LL * 1024 * 1024;
inline constexpr qint64 MaximumImageStreamBytes = 64LL * 1024 * 1024;

QByteArray extractFirstImageData(const QByteArray &pdfData, int pageIndex = 0);
QByteArray extractFirstImageDataFromFile(const QString &pdfPath, int pageIndex = 0);

} // namespace PdfImageExtractor
