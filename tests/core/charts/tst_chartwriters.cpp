/*
 * Runs the bitmap and PDF chart writers over small charts built in memory and checks the images,
 * page counts, errors and pixels that come back. Apart from pdfPages, the tests go through run,
 * which builds a writer, cancels it if asked, and gathers what its completion callback delivers
 * into a Result. PDF output is examined with the external tools pdfinfo and pdftoppm, and a check
 * that needs a tool is skipped when it is not installed. Pixel comparisons sample a grid and allow
 * a small share of differing points, since two renderers draw text and edges differently.
 */
#include "support/TestSupport.h"

#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/charts/ChartRenderer.h"
#include "core/charts/ChartsBitmapCGContextViewer.h"
#include "core/charts/ChartsBitmapCGContextViewerConfiguration.h"
#include "core/charts/ChartsPDFCGContextViewer.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QDir>
#include <QPageSize>
#include <QTemporaryDir>

// QtTest pairs a slot whose name ends in _data with the slot of the same name without it, and runs
// the latter once for each row. Renaming one of a pair means renaming the other too.
class TestChartWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once before the first test function, so the classes are registered before
    // a test sets a value on a configuration.
    void initTestCase() { registerChartConfigurationClasses(); }
    void images_data();
    void images();
    void svgReadsBack();
    void withoutChartCompletesOnceWithError();
    void cancelledCompletesOnceWithError();
    void pdfPages_data();
    void pdfPages();
    void pdfPageLooksLikeImage();
    void cutPagesJoinAtTheChosenScale_data();
    void cutPagesJoinAtTheChosenScale();
};

namespace {
// Three boxes in a row over 600 × 60 points.
std::shared_ptr<ChartCompositorObjectsContainer> chart()
{
    auto c = std::make_shared<ChartCompositorObjectsContainer>();
    c->setTitle(QStringLiteral("Test chart"));
    for (int i = 0; i < 3; ++i) {
        auto *box = c->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QString::number(i));
        // The boxes start at 0, 220 and 440, so the last one ends at 440 + 160 = 600. The image
        // sizes expected below are derived from this width.
        box->setFrame(QRectF(i * 220, 0, 160, 60));
        box->setGender(i % 2);
        box->setTextLines({QStringLiteral("Person %1").arg(i)});
    }
    return c;
}

// Collects what a writer reports. The completions are counted rather than flagged, so that a
// callback that never comes (0) and one that comes twice (2) both fail the comparison with 1. The
// error and data are those of the last call.
struct Result
{
    int completions = 0;
    Error error;
    QList<QByteArray> data;
};

// Works for both writers because they share the constructor arguments, cancel and generate. The
// callback captures r by reference, so a completion counts here when it arrives before generate
// returns. The writer gets the address of the configuration, which has to stay alive for the
// length of this call.
template <typename Writer, typename Configuration>
Result run(std::shared_ptr<ChartCompositorObjectsContainer> container,
           const Configuration &configuration, bool cancel = false)
{
    Result r;
    Writer writer(container, &configuration);
    // The cancellation is set before generate starts, so the test does not depend on timing.
    if (cancel)
        writer.cancel();
    writer.generate([&](const Error &e, const QList<QByteArray> &data) {
        ++r.completions;
        r.error = e;
        r.data = data;
    });
    return r;
}

// Returns -1 with a reason when pdfinfo is not installed, which the caller turns into a skip. A
// result of 0 means that the tool printed no page count, and that fails the caller's comparison
// instead of skipping it.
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
    // Closing flushes the buffered bytes, without which pdfinfo could read a truncated document.
    file.close();
    QProcess p;
    p.start(pdfinfo, {file.fileName()});
    p.waitForFinished();
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    // Reached when no line starts with "Pages:". A line such as "Pages:   6" has its six-character
    // prefix cut and its blanks trimmed, which leaves 6.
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
    // The scale multiplies the margin as well as the chart: 640 × 100 points become 1280 × 200
    // pixels.
    QTest::newRow("png at twice the scale") << 0 << 2.0 << false << 1 << 1 << QSize(1280, 200);
    QTest::newRow("jpeg") << 1 << 1.0 << false << 1 << 1 << QSize(640, 100);
    QTest::newRow("tiff") << 2 << 1.0 << false << 1 << 1 << QSize(640, 100);
    // With pagination off the four pages across must have no effect: one image of the full size is
    // expected.
    QTest::newRow("pages across ignored unpaginated") << 0 << 1.0 << false << 4 << 1 << QSize(640, 100);
    QTest::newRow("two pages across") << 0 << 1.0 << true << 2 << 1 << QSize(320, 100);
    // The size is that of a single page: 640 / 2 by 100 / 2, with four such images expected.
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
    // The name serves both as the image plugin to look for and as the format that the reader must
    // detect. A value other than JPEG or TIFF counts as PNG here.
    const QByteArray name = format == C::JPEG ? "jpeg" : format == C::TIFF ? "tiff" : "png";
    C configuration;
    configuration.setValue(C::ExportFormatKey, format);
    configuration.setValue(C::ScaleKey, scale);
    configuration.setValue(C::PaginateKey, paginate);
    configuration.setValue(C::PagesAcrossKey, across);
    configuration.setValue(C::PagesDownKey, down);
    const Result r = run<ChartsBitmapCGContextViewer>(chart(), configuration);
    // Checked ahead of the plugin test, because a writer that cannot encode the format still has
    // to complete exactly once.
    QCOMPARE(r.completions, 1);
    if (!QImageWriter::supportedImageFormats().contains(name)) {
        // Without the image plugin the writer says so instead of writing nothing.
        QCOMPARE(r.error.code(), int(ChartsBitmapCGContextViewer::FormatErrorCode));
        QSKIP("image format plugin not installed");
    }
    QVERIFY(!r.error);
    // One byte array per page: the two by two row gives 4, an unpaginated row gives 1 whatever its
    // page counts are.
    QCOMPARE(r.data.size(), paginate ? across * down : 1);
    for (const QByteArray &bytes : r.data) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        // No format is passed to the reader, so it has to recognise it from the bytes. This
        // catches data written in another format than the one asked for.
        QCOMPARE(reader.format(), name);
        const QImage image = reader.read();
        QCOMPARE(image.size(), size);
    }
    // The file suffix differs from the format name for JPEG alone: "jpg" against "jpeg".
    QCOMPARE(C::suffixForExportFormat(format), QString::fromLatin1(format == C::JPEG ? "jpg" : name));
}

// SVG is tested apart from the raster formats because it is read back by QSvgRenderer and has a
// view box instead of a pixel size.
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
    // The same 600 × 60 points plus a margin of 20 on each side as in the PNG row at scale 1.
    QCOMPARE(svg.viewBox(), QRect(0, 0, 640, 100));
    // The label has to stand in the file as plain characters, so a writer that turned text into
    // outlines would fail here.
    QVERIFY(r.data.first().contains("Person 1"));
    QCOMPARE(C::suffixForExportFormat(C::SVG), QStringLiteral("svg"));
}

// Covers the two ways of having nothing to draw, a null container and one without objects. Both
// must give the same error code, and one completion without data.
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
        // Translation keys start with an underscore, so a description that does so is a key for
        // which no text was found.
        QVERIFY(!a.error.localizedDescription().startsWith('_'));
        QVERIFY(a.data.isEmpty() && b.data.isEmpty());
    }
    // A picture too large to allocate is refused, not attempted.
    bitmap.setValue(ChartsBitmapCGContextViewerConfiguration::ScaleKey, 16.0);
    auto huge = chart();
    auto *far = huge->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(QStringLiteral("far"));
    // The bounds now run from 0 to 20010 in both directions. At scale 16 that is more than 320000
    // pixels a side, or over 100 thousand million pixels.
    far->setFrame(QRectF(20000, 20000, 10, 10));
    const Result big = run<ChartsBitmapCGContextViewer>(huge, bitmap);
    QCOMPARE(big.completions, 1);
    QCOMPARE(big.error.code(), int(ChartsBitmapCGContextViewer::TooLargeErrorCode));
}

void TestChartWriters::cancelledCompletesOnceWithError()
{
    // The temporary configuration lives until the end of the full statement, which is long enough
    // because run finishes with its writer before it returns.
    const Result a = run<ChartsBitmapCGContextViewer>(chart(), ChartsBitmapCGContextViewerConfiguration(), true);
    const Result b = run<ChartsPDFCGContextViewer>(chart(), ChartsPDFCGContextViewerConfiguration(), true);
    QCOMPARE(a.completions, 1);
    QCOMPARE(b.completions, 1);
    QCOMPARE(a.error.code(), int(ChartsBitmapCGContextViewer::CancelledErrorCode));
    QCOMPARE(b.error.code(), int(ChartsPDFCGContextViewer::CancelledErrorCode));
}

// The pages column holds the expected number of pages in the document. The rows vary which of the
// two sources of pagination applies: the configuration's page counts or the pages laid out in the
// chart itself.
void TestChartWriters::pdfPages_data()
{
    QTest::addColumn<bool>("paginate");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("containerAcross"); // 0: the chart is not laid onto pages
    QTest::addColumn<bool>("respect");
    // Three by two is set but pagination is off, so one page is expected and not six.
    QTest::newRow("unpaginated") << false << 3 << 2 << 1 << 0 << false;
    QTest::newRow("one page") << true << 1 << 1 << 1 << 0 << false;
    QTest::newRow("three across, two down") << true << 3 << 2 << 6 << 0 << false;
    // The chart's own four pages win although the configuration does not paginate and names one
    // page.
    QTest::newRow("the chart's own pages") << false << 1 << 1 << 4 << 4 << true;
    QTest::newRow("the chart's pages not asked for") << false << 1 << 1 << 1 << 4 << false;
    // Respecting the chart's pages has no effect when it has none. The configuration's two by one
    // pages apply instead.
    QTest::newRow("a chart without pages") << true << 2 << 1 << 2 << 0 << true;
}

// Does not use run, because the progress callback has to be set between constructing the writer
// and starting it.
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
        // The number of pages is set before the chart is scaled to fit them.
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
    // Progress is reported once per page and ends at exactly 1, so six pages give six calls.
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
    // The bitmap takes over the margin of the unpaginated PDF, so that both pictures have the same
    // size and the chart lies at the same place in them.
    pngConfiguration.setValue(ChartsBitmapCGContextViewerConfiguration::MarginKey,
                              P::UnpaginatedBoundsMargin);
    const Result png = run<ChartsBitmapCGContextViewer>(chart(), pngConfiguration);
    QTemporaryDir dir;
    QFile file(dir.filePath("c.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf.data.first());
    file.close();
    QProcess p;
    // At 72 dpi one point becomes one pixel. The -singlefile option writes page.png without a page
    // number in its name.
    p.start(pdftoppm, {"-r", "72", "-png", "-singlefile", file.fileName(), dir.filePath("page")});
    QVERIFY(p.waitForFinished());
    const QImage page(dir.filePath("page.png"));
    const QImage image = QImage::fromData(png.data.first());
    QVERIFY(!page.isNull());
    // Rounding may make the sizes differ by a pixel. The sampling below stays 10 pixels inside the
    // image, so its coordinates are valid in the smaller picture too.
    QVERIFY(qAbs(page.width() - image.width()) <= 1 && qAbs(page.height() - image.height()) <= 1);
    page.save(TestSupport::outputDirectory() + "/chart_writer_pdf_page.png");
    int different = 0, samples = 0;
    for (int y = 10; y < image.height() - 10; y += 7)
        for (int x = 10; x < image.width() - 10; x += 7) {
            ++samples;
            const QColor a = image.pixelColor(x, y), b = page.pixelColor(x, y);
            // The sum is compared before it is added, so a point counts as 1 when its three
            // channels differ by more than 60 in total, and as 0 otherwise.
            different += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 60;
        }
    QVERIFY2(different < samples / 20, qPrintable(QStringLiteral("%1 of %2").arg(different).arg(samples)));
}

namespace {
// Two rows of six boxes, the second shifted half a box: 1370 × 260 points.
std::shared_ptr<ChartCompositorObjectsContainer> wideChart()
{
    auto c = std::make_shared<ChartCompositorObjectsContainer>();
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i) {
            auto *box = c->rootNode()->addNewSubObject<ChartCompositorPersonItemObject>(
                QStringLiteral("%1-%2").arg(row).arg(i));
            // The last box of the second row ends at 5 × 220 + 110 + 160 = 1370, and its bottom is
            // at 200 + 60 = 260.
            box->setFrame(QRectF(i * 220 + row * 110, row * 200, 160, 60));
            box->setGender((i + row) % 2);
            box->setTextLines({QStringLiteral("Person %1").arg(i)});
        }
    return c;
}

// The pages rasterised at 72 dpi, their paint rects set side by side as the pages join.
QImage joinedPages(const QByteArray &pdf, int across, int down, const QRectF &paint, QString *why)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        *why = QStringLiteral("pdftoppm missing");
        return {};
    }
    QTemporaryDir dir;
    QFile file(dir.filePath("c.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess p;
    p.start(pdftoppm, {"-r", "72", "-png", file.fileName(), dir.filePath("page")});
    p.waitForFinished(60000);
    // The size of a page inside its margins. The margins are left out of the joined picture, since
    // the chart continues from one paint rect straight into the next.
    const QSize cell = paint.size().toSize();
    QImage joined(cell.width() * across, cell.height() * down, QImage::Format_RGB32);
    joined.fill(Qt::white);
    QPainter painter(&joined);
    for (int n = 0; n < across * down; ++n) {
        QImage page;
        // The tool pads page numbers with zeros to a common width, so page 1 can be page-1.png or
        // page-01.png. The pattern page-*1.png matches both, but page-11.png as well, which the
        // comparison of the whole number then drops.
        for (const QString &name : QDir(dir.path()).entryList({QStringLiteral("page-*%1.png").arg(n + 1)}))
            if (name.section('-', -1).section('.', 0, 0).toInt() == n + 1)
                page.load(dir.filePath(name));
        if (page.isNull()) {
            *why = QStringLiteral("page %1 missing").arg(n + 1);
            return {};
        }
        // Pages run row by row: with four across, n = 5 goes to column 1 of row 1. The source
        // rectangle cuts away the page margins.
        painter.drawImage(QPoint((n % across) * cell.width(), (n / across) * cell.height()), page,
                          QRect(paint.topLeft().toPoint(), cell));
    }
    return joined;
}
} // namespace

void TestChartWriters::cutPagesJoinAtTheChosenScale_data()
{
    QTest::addColumn<bool>("fit");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("across");
    QTest::addColumn<double>("scale"); // 0: fitted to the 4 × 2 pages
    // 4 × 2 landscape A4 pages (770 × 523 points inside the margins): the chart at half size
    // lies in the middle of the eight pages, across both of their inner edges.
    QTest::newRow("at 50 %") << false << 50 << 4 << 0.5;
    // Scaled to fill the pages, it spans all four across.
    QTest::newRow("fitted") << true << 50 << 4 << 0.0;
    // At 400 % it needs eight pages across (5480 points); the pages grow to hold it.
    QTest::newRow("more pages than asked") << false << 400 << 8 << 4.0;
}

// Checks the page layout first, then the pixels: the PDF pages are joined at their paint rects and
// compared with the same chart drawn in one piece. An offset, a gap or a wrong scale on a page
// shows up as differing points.
void TestChartWriters::cutPagesJoinAtTheChosenScale()
{
    QFETCH(bool, fit);
    QFETCH(int, percent);
    QFETCH(int, across);
    QFETCH(double, scale);
    const int down = 2;
    using C = ChartsPDFCGContextViewerConfiguration;
    C configuration;
    configuration.setValue(C::PaginateKey, true);
    configuration.setValue(C::PagesAcrossKey, 4);
    configuration.setValue(C::PagesDownKey, 2);
    configuration.setValue(C::PageSizeKey, int(QPageSize::A4));
    configuration.setValue(C::LandscapeKey, true);
    configuration.setValue(C::PageMarginKey, 36.0);
    // The fitted row also sets 50 %, so it shows that fitting overrides the percentage.
    configuration.setValue(C::FitToPagesKey, fit);
    configuration.setValue(C::PageScaleKey, percent);
    auto container = wideChart();
    ChartsPDFCGContextViewer writer(container, &configuration);
    const ChartsPDFCGContextViewer::Pages pages = writer.pages(nullptr);
    QCOMPARE(pages.bounds.size(), QSizeF(1370, 260));
    // The width decides: 4 × 770 / 1370 is about 2.25, while the height alone would allow 2 × 523
    // / 260, about 4.02.
    if (fit)
        scale = 4 * 770.0 / 1370;
    QCOMPARE(pages.across, across);
    QCOMPARE(pages.down, down);
    QVERIFY(qAbs(pages.scale - scale) < 1e-6);

    const Result r = run<ChartsPDFCGContextViewer>(container, configuration);
    QVERIFY(!r.error);
    const QRectF paint = pages.layout.paintRect(QPageLayout::Point);
    // A4 landscape is 842 × 595 points, and a margin of 36 on each side leaves 770 × 523.
    QCOMPARE(paint.size().toSize(), QSize(770, 523));
    QString why;
    const QImage joined = joinedPages(r.data.first(), across, down, paint, &why);
    if (joined.isNull())
        QSKIP(qPrintable(why));
    joined.save(TestSupport::outputDirectory() + "/chart_writer_joined_pages_" + QString::number(percent)
                + (fit ? "_fit" : "") + ".png");

    // The uncut chart drawn at the same scale over the same place.
    QImage uncut(joined.size(), QImage::Format_RGB32);
    uncut.fill(Qt::white);
    {
        const QRectF bounds = container->boundsOfTopLevelObjects();
        QPainter painter(&uncut);
        painter.setRenderHint(QPainter::Antialiasing);
        // A point passes through these transforms from the last to the first: moved to the origin,
        // scaled, then centred. At 50 % the chart is 685 × 130 in a picture of 3080 × 1046, so it
        // starts at 1197.5, 458.
        painter.translate((uncut.width() - bounds.width() * scale) / 2, (uncut.height() - bounds.height() * scale) / 2);
        painter.scale(scale, scale);
        painter.translate(-bounds.topLeft());
        ChartRenderer(container.get()).draw(&painter, {}, true);
    }
    // Fills and frames line up on every page, across the edges between them.
    int different = 0, samples = 0, inked = 0;
    for (int y = 2; y < uncut.height() - 2; y += 5)
        for (int x = 2; x < uncut.width() - 2; x += 5) {
            ++samples;
            const QColor a = uncut.pixelColor(x, y), b = joined.pixelColor(x, y);
            inked += a != Qt::white;
            different += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 60;
        }
    QVERIFY(inked > 100);
    // Measured against the inked points rather than the samples. At 50 % the chart covers less
    // than 3 % of the picture, so even a missing chart would stay below a twentieth of the
    // samples.
    QVERIFY2(different < inked / 20, qPrintable(QStringLiteral("%1 of %2 inked").arg(different).arg(inked)));
    // The chart reaches across the edges between the pages (pages joined, not each centred).
    const int edgeX = (across / 2) * int(paint.width()), edgeY = int(paint.height());
    const auto inkAt = [&](int x, int y) { return joined.pixelColor(x, y) != Qt::white; };
    bool crossesVertical = false, crossesHorizontal = false;
    // The cut falls at x = 685 of the chart, inside a box of the first row (660 to 820) and one of
    // the second (550 to 710). Ink is wanted 2 pixels to either side of it at the same height.
    for (int y = 0; y < joined.height(); ++y)
        crossesVertical |= inkAt(edgeX - 2, y) && inkAt(edgeX + 2, y);
    for (int x = 0; x < joined.width(); ++x)
        crossesHorizontal |= inkAt(x, edgeY - 2) && inkAt(x, edgeY + 2);
    QVERIFY(crossesVertical);
    if (!fit) {
        QVERIFY(crossesHorizontal);
        // Paper outside the chart stays white: the theme's background is under the chart only.
        QCOMPARE(joined.pixelColor(5, 5), QColor(Qt::white));
    }
}

ALR_TEST_MAIN(TestChartWriters)
#include "tst_chartwriters.moc"
