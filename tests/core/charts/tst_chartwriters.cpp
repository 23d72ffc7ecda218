#include "support/TestSupport.h"

#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartsBitmapCGContextViewer.h"
#include "core/charts/ChartsBitmapCGContextViewerConfiguration.h"
#include "core/charts/ChartsPDFCGContextViewer.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

class TestChartWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerChartConfigurationClasses(); }
    void images_data();
    void images();
    void svgReadsBack();
    void withoutChartCompletesOnceWithError();
    void cancelledCompletesOnceWithError();
    void pdfPages_data();
    void pdfPages();
    void pdfPageLooksLikeImage();
};

namespace {
// Three boxes in a row over 600 × 60 points.
std::shared_ptr<ChartCompositorObjectsContainer> chart()
{
    auto c = std::make_shared<ChartCompositorObjectsContainer>();
    c->setTitle(QStringLiteral("Test chart"));
    for (int i = 0; i < 3; ++i) {
        auto *box = c->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QString::number(i));
        box->setFrame(QRectF(i * 220, 0, 160, 60));
        box->setGender(i % 2);
        box->setTextLines({QStringLiteral("Person %1").arg(i)});
    }
    return c;
}

struct Result
{
    int completions = 0;
    Error error;
    QList<QByteArray> data;
};

template <typename Writer, typename Configuration>
Result run(std::shared_ptr<ChartCompositorObjectsContainer> container,
           const Configuration &configuration, bool cancel = false)
{
    Result r;
    Writer writer(container, &configuration);
    if (cancel)
        writer.cancel();
    writer.generate([&](const Error &e, const QList<QByteArray> &data) {
        ++r.completions;
        r.error = e;
        r.data = data;
    });
    return r;
}

int pdfPageCount(const QByteArray &pdf, QString *why)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) {
        *why = QStringLiteral("pdfinfo missing");
        return -1;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath("c.pdf"));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    QProcess p;
    p.start(pdfinfo, {file.fileName()});
    p.waitForFinished();
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}
} // namespace

void TestChartWriters::images_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("paginate");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QSize>("size");
    // The chart is 600 × 60 points; a margin of 20 makes 640 × 100.
    QTest::newRow("png") << 0 << 1.0 << false << 1 << 1 << QSize(640, 100);
    QTest::newRow("png at twice the scale") << 0 << 2.0 << false << 1 << 1 << QSize(1280, 200);
    QTest::newRow("jpeg") << 1 << 1.0 << false << 1 << 1 << QSize(640, 100);
    QTest::newRow("tiff") << 2 << 1.0 << false << 1 << 1 << QSize(640, 100);
    QTest::newRow("pages across ignored unpaginated") << 0 << 1.0 << false << 4 << 1 << QSize(640, 100);
    QTest::newRow("two pages across") << 0 << 1.0 << true << 2 << 1 << QSize(320, 100);
    QTest::newRow("two by two pages") << 0 << 1.0 << true << 2 << 2 << QSize(320, 50);
}

void TestChartWriters::images()
{
    QFETCH(int, format);
    QFETCH(double, scale);
    QFETCH(bool, paginate);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QSize, size);
    using C = ChartsBitmapCGContextViewerConfiguration;
    const QByteArray name = format == C::JPEG ? "jpeg" : format == C::TIFF ? "tiff" : "png";
    C configuration;
    configuration.setValue(C::ExportFormatKey, format);
    configuration.setValue(C::ScaleKey, scale);
    configuration.setValue(C::PaginateKey, paginate);
    configuration.setValue(C::PagesAcrossKey, across);
    configuration.setValue(C::PagesDownKey, down);
    const Result r = run<ChartsBitmapCGContextViewer>(chart(), configuration);
    QCOMPARE(r.completions, 1);
    if (!QImageWriter::supportedImageFormats().contains(name)) {
        // Without the image plugin the writer says so instead of writing nothing.
        QCOMPARE(r.error.code(), int(ChartsBitmapCGContextViewer::FormatErrorCode));
        QSKIP("image format plugin not installed");
    }
    QVERIFY(!r.error);
    QCOMPARE(r.data.size(), paginate ? across * down : 1);
    for (const QByteArray &bytes : r.data) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), name);
        const QImage image = reader.read();
        QCOMPARE(image.size(), size);
    }
    QCOMPARE(C::suffixForExportFormat(format), QString::fromLatin1(format == C::JPEG ? "jpg" : name));
}

void TestChartWriters::svgReadsBack()
{
    using C = ChartsBitmapCGContextViewerConfiguration;
    C configuration;
    configuration.setValue(C::ExportFormatKey, int(C::SVG));
    const Result r = run<ChartsBitmapCGContextViewer>(chart(), configuration);
    QCOMPARE(r.completions, 1);
    QCOMPARE(r.data.size(), 1);
    QSvgRenderer svg(r.data.first());
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(0, 0, 640, 100));
    QVERIFY(r.data.first().contains("Person 1"));
    QCOMPARE(C::suffixForExportFormat(C::SVG), QStringLiteral("svg"));
}

void TestChartWriters::withoutChartCompletesOnceWithError()
{
    ChartsBitmapCGContextViewerConfiguration bitmap;
    ChartsPDFCGContextViewerConfiguration pdf;
    for (auto container : {std::shared_ptr<ChartCompositorObjectsContainer>(),
                           std::make_shared<ChartCompositorObjectsContainer>()}) {
        const Result a = run<ChartsBitmapCGContextViewer>(container, bitmap);
        const Result b = run<ChartsPDFCGContextViewer>(container, pdf);
        QCOMPARE(a.completions, 1);
        QCOMPARE(b.completions, 1);
        QCOMPARE(a.error.code(), int(ChartsBitmapCGContextViewer::NoContainerErrorCode));
        QCOMPARE(b.error.code(), int(ChartsPDFCGContextViewer::NoContainerErrorCode));
        QVERIFY(!a.error.localizedDescription().startsWith('_'));
        QVERIFY(a.data.isEmpty() && b.data.isEmpty());
    }
    // A picture too large to allocate is refused, not attempted.
    bitmap.setValue(ChartsBitmapCGContextViewerConfiguration::ScaleKey, 16.0);
    auto huge = chart();
    auto *far = huge->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("far"));
    far->setFrame(QRectF(20000, 20000, 10, 10));
    const Result big = run<ChartsBitmapCGContextViewer>(huge, bitmap);
    QCOMPARE(big.completions, 1);
    QCOMPARE(big.error.code(), int(ChartsBitmapCGContextViewer::TooLargeErrorCode));
}

void TestChartWriters::cancelledCompletesOnceWithError()
{
    const Result a = run<ChartsBitmapCGContextViewer>(chart(), ChartsBitmapCGContextViewerConfiguration(), true);
    const Result b = run<ChartsPDFCGContextViewer>(chart(), ChartsPDFCGContextViewerConfiguration(), true);
    QCOMPARE(a.completions, 1);
    QCOMPARE(b.completions, 1);
    QCOMPARE(a.error.code(), int(ChartsBitmapCGContextViewer::CancelledErrorCode));
    QCOMPARE(b.error.code(), int(ChartsPDFCGContextViewer::CancelledErrorCode));
}

void TestChartWriters::pdfPages_data()
{
    QTest::addColumn<bool>("paginate");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("containerAcross"); // 0: the chart is not laid onto pages
    QTest::addColumn<bool>("respect");
    QTest::newRow("unpaginated") << false << 3 << 2 << 1 << 0 << false;
    QTest::newRow("one page") << true << 1 << 1 << 1 << 0 << false;
    QTest::newRow("three across, two down") << true << 3 << 2 << 6 << 0 << false;
    QTest::newRow("the chart's own pages") << false << 1 << 1 << 4 << 4 << true;
    QTest::newRow("the chart's pages not asked for") << false << 1 << 1 << 1 << 4 << false;
    QTest::newRow("a chart without pages") << true << 2 << 1 << 2 << 0 << true;
}

void TestChartWriters::pdfPages()
{
    QFETCH(bool, paginate);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(int, pages);
    QFETCH(int, containerAcross);
    QFETCH(bool, respect);
    using C = ChartsPDFCGContextViewerConfiguration;
    C configuration;
    configuration.setValue(C::PaginateKey, paginate);
    configuration.setValue(C::PagesAcrossKey, across);
    configuration.setValue(C::PagesDownKey, down);
    configuration.setValue(C::RespectPaginationFromContainerKey, respect);
    auto container = chart();
    if (containerAcross > 0) {
        container->printInfo()->setUserPages(containerAcross, 1);
        container->printInfo()->scaleToFitAllObjectsOnUserPages(container->boundsOfTopLevelObjects());
    }
    QList<double> progress;
    Result r;
    ChartsPDFCGContextViewer writer(container, &configuration);
    writer.setProgressCallback([&](double f) { progress << f; });
    writer.generate([&](const Error &e, const QList<QByteArray> &data) {
        ++r.completions;
        r.error = e;
        r.data = data;
    });
    QCOMPARE(r.completions, 1);
    QVERIFY(!r.error);
    QCOMPARE(r.data.size(), 1);
    QVERIFY(r.data.first().startsWith("%PDF"));
    QCOMPARE(progress.size(), pages);
    QCOMPARE(progress.last(), 1.0);
    QString why;
    const int count = pdfPageCount(r.data.first(), &why);
    if (count < 0)
        QSKIP(qPrintable(why));
    QCOMPARE(count, pages);
}

void TestChartWriters::pdfPageLooksLikeImage()
{
    // The PDF page, rasterized, shows the same chart as the PNG: compare a coarse grid of
    // colours (fonts are rasterized differently, boxes and fills are not).
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm missing");
    using P = ChartsPDFCGContextViewerConfiguration;
    P pdfConfiguration;
    const Result pdf = run<ChartsPDFCGContextViewer>(chart(), pdfConfiguration);
    ChartsBitmapCGContextViewerConfiguration pngConfiguration;
    pngConfiguration.setValue(ChartsBitmapCGContextViewerConfiguration::MarginKey,
                              P::UnpaginatedBoundsMargin);
    const Result png = run<ChartsBitmapCGContextViewer>(chart(), pngConfiguration);
    QTemporaryDir dir;
    QFile file(dir.filePath("c.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf.data.first());
    file.close();
    QProcess p;
    p.start(pdftoppm, {"-r", "72", "-png", "-singlefile", file.fileName(), dir.filePath("page")});
    QVERIFY(p.waitForFinished());
    const QImage page(dir.filePath("page.png"));
    const QImage image = QImage::fromData(png.data.first());
    QVERIFY(!page.isNull());
    QVERIFY(qAbs(page.width() - image.width()) <= 1 && qAbs(page.height() - image.height()) <= 1);
    page.save(TestSupport::outputDirectory() + "/chart_writer_pdf_page.png");
    int different = 0, samples = 0;
    for (int y = 10; y < image.height() - 10; y += 7)
        for (int x = 10; x < image.width() - 10; x += 7) {
            ++samples;
            const QColor a = image.pixelColor(x, y), b = page.pixelColor(x, y);
            different += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 60;
        }
    QVERIFY2(different < samples / 20, qPrintable(QStringLiteral("%1 of %2").arg(different).arg(samples)));
}

ALR_TEST_MAIN(TestChartWriters)
#include "tst_chartwriters.moc"
