/*
 * Makes PDF files for tests of image extraction: one with a single image stream placed unchanged
 * on its page, and one with text alone. The image file is laid out by hand through HandMadePdf,
 * the text file by Qt's own writer.
 */
#include "support/ScannedPdf.h"

#include "support/HandMadePdf.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPdfWriter>

QByteArray ScannedPdf::jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

QByteArray ScannedPdf::pdfWithImage(const QByteArray &stream, const QSize &size, const QByteArray &filter)
{
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /Im0 4 0 R >> >> "
               "/Contents 5 0 R >>";
    // The filter name comes without its slash, such as "DCTDecode" for the bytes of jpegOf. The
    // dictionary declares 8-bit RGB whatever the stream holds, so the caller supplies data that
    // fits.
    objects << "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width()) + " /Height "
                   + QByteArray::number(size.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /"
                   + filter + " /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream
                   + "\nendstream";
    // An image is drawn into a unit square, so this matrix stretches it over the whole 612 by 792
    // page whatever its proportions.
    const QByteArray content = "q 612 0 0 792 0 0 cm /Im0 Do Q";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
    return HandMadePdf::fromObjects(objects);
}

QByteArray ScannedPdf::textOnlyPdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Only text"));
    // Ending the painter finishes the document in the buffer, so it has to come before the bytes
    // are returned.
    painter.end();
    return bytes;
}

