// The first picture of a PDF page: a page wrapping a JPEG gives that picture as PNG; a page
// without picture, one whose picture is in another encoding and a damaged document give none.

#include "core/media/PdfImageExtractor.h"
#include "support/ScannedPdf.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <sys/stat.h>

using namespace ScannedPdf;

// Every test hands over bytes or a path and looks at the returned PNG bytes alone. An empty array
// stands for "no picture", whatever the reason was.
class TestPdfImageExtractor : public QObject
{
    Q_OBJECT

private slots:
    void aWrappedJpegComesBackAsPng()
    {
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        // The right half turns blue, so the samples at x = 20 and x = 100 fall into different
        // halves, and a mirrored or colour-swapped result fails. The painter is a temporary that
        // ends with this statement, before the picture is encoded.
        QPainter(&picture).fillRect(60, 0, 60, 80, QColor(40, 40, 200));
        const QByteArray png = PdfImageExtractor::extractFirstImageData(pdfWithImage(jpegOf(picture), picture.size(), "DCTDecode"));
        QVERIFY(png.startsWith("\x89PNG"));
        const QImage back = QImage::fromData(png, "PNG");
        QCOMPARE(back.size(), QSize(120, 80));
        // JPEG is lossy, so the painted value of 200 is checked as "above 150" and not exactly.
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
        // The 3600 bytes are three for each of the 40 by 30 pixels.
        QTest::newRow("raw pixels, not an image format") << pdfWithImage(QByteArray(40 * 30 * 3, '\x7f'), QSize(40, 30), "FlateDecode") << 0;
        QTest::newRow("damaged") << QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog") << 0;
        QTest::newRow("not a PDF") << QByteArray("just some bytes") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        // Pages count from 0, so page 1 lies past the end, although the picture on page 0 is a
        // readable one.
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
        // Closing writes out what QFile still buffers; the extractor opens the path for itself and
        // could otherwise see a shortened document.
        file.close();
        QCOMPARE(QImage::fromData(PdfImageExtractor::extractFirstImageDataFromFile(path)).size(), QSize(64, 48));
        QVERIFY(PdfImageExtractor::extractFirstImageDataFromFile(dir.filePath(QStringLiteral("none.pdf"))).isEmpty());
    }

    // Only regular files are read, and no further than the limit: a device that never ends
    // and a pipe without a writer give nothing, at once.
    void devicesAndPipesGiveNothingAtOnce()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe.pdf"));
        // Opening a pipe for reading normally blocks until a writer opens the other end, so the
        // kind of file has to be found out without such an open.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = dir.filePath(QStringLiteral("zero.pdf"));
        // The link has a harmless name ending in .pdf; what counts is the device it leads to.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
        QElapsedTimer timer;
        timer.start();
        for (const QString &path : {QStringLiteral("/dev/zero"), fifo, link, dir.path()})
            QVERIFY2(PdfImageExtractor::extractFirstImageDataFromFile(path).isEmpty(), qPrintable(path));
        // The limit holds for all four paths together, the directory included.
        QVERIFY(timer.elapsed() < 2000);
    }
};

ALR_TEST_MAIN(TestPdfImageExtractor)
#include "tst_pdfimageextractor.moc"
