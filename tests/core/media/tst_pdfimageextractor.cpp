// The first picture of a PDF page: a page wrapping a JPEG gives that picture as PNG; a page
// without picture, one whose picture is in another encoding and a damaged document give none.

#include "core/media/PdfImageExtractor.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

namespace {

QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// A one-page PDF as a scanner writes it: the page draws one image object, stored with the
// given filter (the stream's bytes as they are).
QByteArray pdfWithImage(const QByteArray &stream, const QSize &size, const QByteArray &filter)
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

QByteArray textOnlyPdf()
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

} // namespace

class TestPdfImageExtractor : public QObject
{
    Q_OBJECT

private slots:
    void aWrappedJpegComesBackAsPng()
    {
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        QPainter(&picture).fillRect(60, 0, 60, 80, QColor(40, 40, 200));
        const QByteArray png = PdfImageExtractor::extractFirstImageData(pdfWithImage(jpegOf(picture), picture.size(), "DCTDecode"));
        QVERIFY(png.startsWith("\x89PNG"));
        const QImage back = QImage::fromData(png, "PNG");
        QCOMPARE(back.size(), QSize(120, 80));
        QVERIFY(back.pixelColor(20, 40).red() > 150);
        QVERIFY(back.pixelColor(100, 40).blue() > 150);
    }

    void noPictureGivesNone_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("page");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QTest::newRow("text only") << textOnlyPdf() << 0;
        QTest::newRow("raw pixels, not an image format") << pdfWithImage(QByteArray(40 * 30 * 3, '\x7f'), QSize(40, 30), "FlateDecode") << 0;
        QTest::newRow("damaged") << QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog") << 0;
        QTest::newRow("not a PDF") << QByteArray("just some bytes") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("no such page") << pdfWithImage(jpegOf(picture), picture.size(), "DCTDecode") << 1;
    }
    void noPictureGivesNone()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(int, page);
        QVERIFY(PdfImageExtractor::extractFirstImageData(pdf, page).isEmpty());
    }

    void fromAFile()
    {
        QTemporaryDir dir;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        const QString path = dir.filePath(QStringLiteral("scan.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pdfWithImage(jpegOf(picture), picture.size(), "DCTDecode"));
        file.close();
        QCOMPARE(QImage::fromData(PdfImageExtractor::extractFirstImageDataFromFile(path)).size(), QSize(64, 48));
        QVERIFY(PdfImageExtractor::extractFirstImageDataFromFile(dir.filePath(QStringLiteral("none.pdf"))).isEmpty());
    }
};

QTEST_MAIN(TestPdfImageExtractor)
#include "tst_pdfimageextractor.moc"
