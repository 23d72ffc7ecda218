#include "PdfImageExtractor.h"

#include "core/media/PdfStructure.h"
#include "core/media/RasterImageReader.h"
#include "core/media/RegularFileReader.h"
#include "core/model/MediaPicture.h"

#include <QBuffer>
#include <QImage>

QByteArray PdfImageExtractor::extractFirstImageData(const QByteArray &pdfData, int pageIndex)
{
    if (pdfData.isEmpty() || pdfData.size() > MaximumDocumentBytes || pageIndex < 0)
        return {};
    const QByteArray bytes = PdfStructure::firstImageStream(pdfData, pageIndex, MaximumImageStreamBytes);
    if (bytes.isEmpty())
        return {};
    // The stream's bytes are the document's: read as JPEG and nothing else (never a drawing or
    // another document).
    const QImage image = RasterImageReader::readImage(bytes, "image/jpeg", 0,
                                                      MediaPicture::AllocationLimitMegabytes);
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer out(&png);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG"))
        return {};
    return png;
}

QByteArray PdfImageExtractor::extractFirstImageDataFromFile(const QString &pdfPath, int pageIndex)
{
    // Only a regular file, read no further than the limit: a device or a pipe gives nothing.
    bool ok = false;
    const QByteArray data = RegularFileReader::readAll(pdfPath, MaximumDocumentBytes, &ok);
    return ok ? extractFirstImageData(data, pageIndex) : QByteArray();
}
