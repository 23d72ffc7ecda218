#include "support/ScannedPdf.h"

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
    objects << "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width()) + " /Height "
                   + QByteArray::number(size.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /"
                   + filter + " /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream
                   + "\nendstream";
    const QByteArray content = "q 612 0 0 792 0 0 cm /Im0 Do Q";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray ScannedPdf::textOnlyPdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Only text"));
    painter.end();
    return bytes;
}

