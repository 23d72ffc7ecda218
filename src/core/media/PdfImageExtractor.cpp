// qpdf before the Qt headers, as its own headers expect.
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "PdfImageExtractor.h"

#include "core/media/RasterImageReader.h"
#include "core/media/RegularFileReader.h"
#include "core/model/MediaPicture.h"

#include <QBuffer>
#include <QImage>

#include <exception>

namespace {

QByteArray imageStreamAsPng(QPDFObjectHandle stream)
{
    std::shared_ptr<Buffer> raw = stream.getRawStreamData();
    if (!raw || raw->getSize() == 0 || qint64(raw->getSize()) > PdfImageExtractor::MaximumImageStreamBytes)
        return {};
    const QByteArray bytes(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize()));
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

} // namespace

QByteArray PdfImageExtractor::extractFirstImageData(const QByteArray &pdfData, int pageIndex)
{
    if (pdfData.isEmpty() || pdfData.size() > MaximumDocumentBytes || pageIndex < 0)
        return {};
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document.pdf", pdfData.constData(), size_t(pdfData.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pageIndex >= int(pages.size()))
            return {};
        // The page's resources, also when the page inherits them.
        QPDFObjectHandle resources = pages[size_t(pageIndex)].getAttribute("/Resources", false);
        if (!resources.isDictionary())
            return {};
        QPDFObjectHandle objects = resources.getKey("/XObject");
        if (!objects.isDictionary())
            return {};
        for (const std::string &key : objects.getKeys()) {
            QPDFObjectHandle object = objects.getKey(key);
            if (!object.isStream())
                continue;
            QPDFObjectHandle subtype = object.getDict().getKey("/Subtype");
            if (subtype.isName() && subtype.getName() == "/Image")
                return imageStreamAsPng(object);
        }
    } catch (const std::exception &) {
        return {};
    } catch (...) {
        return {};
    }
    return {};
}

QByteArray PdfImageExtractor::extractFirstImageDataFromFile(const QString &pdfPath, int pageIndex)
{
    // Only a regular file, read no further than the limit: a device or a pipe gives nothing.
    bool ok = false;
    const QByteArray data = RegularFileReader::readAll(pdfPath, MaximumDocumentBytes, &ok);
    return ok ? extractFirstImageData(data, pageIndex) : QByteArray();
}
