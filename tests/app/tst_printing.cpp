/*
 * Checks DocumentPrinting without a dialog or a printer. The key window, the page setup and the
 * print panel are replaced by lambdas, and a panel that accepts redirects the output to a PDF
 * file, which is then read back. PrintingWindow plays the window that is asked what to print, and
 * PrintedView the widget that gets painted. Results are observed through returned errors, the
 * didPrint signal, a notification and the PDF's pages. The provider or panel has to be set before
 * the call that uses it.
 */
#include "support/TestSupport.h"
#include "AppTestSupport.h"

#include "panes/DocumentPrinting.h"
#include "panes/ViewForPrintingProtocol.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// A view with something on it: a title and numbered bands down its height.
class PrintedView : public QWidget
{
    Q_OBJECT
public:
    explicit PrintedView(const QSize &size)
    {
        resize(size);
        // Makes Qt fill the widget with its background before paintEvent runs.
        setAutoFillBackground(true);
    }
    // Invokable through the meta-object system, so code that holds the view only as a QObject can
    // still call them. The counters show whether both calls came, and how often.
    Q_INVOKABLE void beginPrintingOperation() { ++begun; }
    Q_INVOKABLE void endPrintingOperation() { ++ended; }
    int begun = 0;
    int ended = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // One band for every 200 pixels of height, 160 high with a gap around it: a view 1800 high
        // gets nine. Their numbers and alternating colours show in the output where a page was
        // cut.
        for (int y = 0, band = 1; y < height(); y += 200, ++band) {
            painter.fillRect(QRect(20, y + 20, width() - 40, 160),
                             band % 2 ? QColor(90, 140, 200) : QColor(220, 160, 60));
            painter.setPen(Qt::black);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
            painter.drawText(QRect(20, y + 20, width() - 40, 160), Qt::AlignCenter,
                             QStringLiteral("Holloway family — band %1").arg(band));
        }
    }
};

// A window that offers a view to print, or prints by itself.
class PrintingWindow : public QWidget, public ViewForPrintingProtocol
{
public:
    bool hasObjectForPrinting() const override { return view != nullptr; }
    QObject *objectForPrinting() const override { return view; }
    bool handlesPrintingWithoutDocument() const override { return printsItself; }
    // Counts each request, including those it declines by returning false. A count of 1 therefore
    // does not mean that anything was printed.
    bool printNowWithoutDocument() override
    {
        ++printNowCount;
        return printsItself;
    }
    int horizontalPagination() const override { return horizontal; }
    int verticalPagination() const override { return vertical; }

    // Not owned, the test keeps the view alive. Null means that the window has nothing to print.
    QWidget *view = nullptr;
    bool printsItself = false;
    int printNowCount = 0;
    int horizontal = FitPagination;
    int vertical = FitPagination;
};

// Counts the page objects in the raw bytes of the file. This works only while their dictionaries
// are uncompressed and written with exactly this spacing. A file that cannot be opened gives -1,
// which matches no expected count.
int pdfPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    int count = 0;
    // The search text is 11 bytes long, so at + 11 is the byte behind it. An "s" there means
    // "/Type /Pages", a node of the page tree and not a page.
    for (qsizetype at = data.indexOf("/Type /Page"); at >= 0;
         at = data.indexOf("/Type /Page", at + 1))
        if (data.mid(at + 11, 1) != "s")
            ++count;
    return count;
}

// A PDF of two pages: portrait with a band across its top, then landscape filled red.
QByteArray twoPagePdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the rectangles below use the same
    // numbers as the page sizes.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(300, 400), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.fillRect(QRectF(0, 0, 300, 60), Qt::blue);
    // The new size applies from the next page on, so it must be set before newPage().
    writer.setPageSize(QPageSize(QSizeF(400, 200), QPageSize::Point));
    writer.newPage();
    painter.fillRect(QRectF(0, 0, 400, 200), Qt::red);
    // Ending the painter completes the PDF. Without it the buffer would be read before the end of
    // the document was written.
    painter.end();
    return buffer.data();
}

// The bounding box of the clearly red pixels.
QRect redArea(const QImage &image)
{
    // Starts as a null rectangle, which takes on the first red pixel when united with it and grows
    // from there. An image without red returns it unchanged, with width and height 0.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The thresholds leave room for colour and edge blending when the page is rendered.
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void acceptingPageSetupPostsPrintInfoChangedOnce()
    {
        DocumentPrinting printing;
        int posts = 0;
        // The notification centre is shared by the process and the lambda refers to a local
        // counter, so the observer is removed by its token at the end of the test.
        const auto token = NotificationCenter::defaultCenter().addObserver(
            this, DocumentPrinting::PrintInfoChangedNotification,
            [&posts](const Notification &) { ++posts; });
        // The panel's return value says whether the user accepted, and it may change the printer
        // it is given.
        printing.setPageSetupPanel([](QPrinter *printer, QWidget *) {
            printer->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        QVERIFY(!printing.printInfoHasBeenChangedManually());
        printing.runPageLayout();
        QCOMPARE(posts, 1);
        QVERIFY(printing.printInfoHasBeenChangedManually());
        QCOMPARE(printing.printInfo()->pageLayout().orientation(), QPageLayout::Landscape);

        // A cancelled page setup changes nothing and keeps the flag.
        printing.setPageSetupPanel([](QPrinter *printer, QWidget *) {
            // Changes the orientation although it then reports a cancel. The print info must still
            // be landscape afterwards, so such changes may not reach it.
            printer->setPageOrientation(QPageLayout::Portrait);
            return false;
        });
        printing.runPageLayout();
        QCOMPARE(posts, 1);
        QVERIFY(printing.printInfoHasBeenChangedManually());
        QCOMPARE(printing.printInfo()->pageLayout().orientation(), QPageLayout::Landscape);
        NotificationCenter::defaultCenter().removeObserverToken(token);
    }

    // A window that prints by itself is asked first, and its true ends the matter: the document's
    // own panel must not open.
    void aPaneThatPrintsItselfSkipsTheDocumentsPanel()
    {
        PrintingWindow window;
        window.printsItself = true;
        DocumentPrinting printing;
        printing.setKeyWindowProvider([&window] { return &window; });
        int panels = 0;
        printing.setPrintPanel([&panels](QPrinter *, QWidget *) {
            ++panels;
            return false;
        });
        QVERIFY(printing.checkIfCurrentViewHandlesPrintingWithoutDocument());
        QVERIFY(printing.validatePrinting()); // nothing to print, but it prints itself
        printing.printDocument();
        // Exactly one request also shows that the two checks above only ask whether the window
        // could print and do not start it.
        QCOMPARE(window.printNowCount, 1);
        QCOMPARE(panels, 0);
    }

    // Covers two ways of having nothing to print, a window without the protocol and one whose view
    // is null, and then an object of the wrong type.
    void nothingToPrint()
    {
        ScriptedPresenter presenter;
        QWidget plain;
        PrintingWindow empty;
        DocumentPrinting printing(&presenter);
        for (QWidget *window : {static_cast<QWidget *>(&plain), static_cast<QWidget *>(&empty)}) {
            // The loop variable is captured by value because the provider stays in place after the
            // iteration. After the loop it still returns the empty PrintingWindow, which the next
            // call tries to print.
            printing.setKeyWindowProvider([window] { return window; });
            QVERIFY(!printing.validatePrinting());
            Error error;
            QVERIFY(!printing.printOperationWithSettings(&error));
            QCOMPARE(error.domain(), QStringLiteral("Arborlore"));
            QCOMPARE(error.code(), -100);
        }
        // Printing anyway (a shortcut) presents that error.
        QVERIFY(printing.printDocumentWithSettings(true).is("Arborlore", -100));
        // One error in total: the printOperationWithSettings calls in the loop handed theirs back
        // through the parameter and presented nothing.
        QCOMPARE(presenter.presentedErrors.size(), 1);
        QVERIFY(presenter.presentedErrors.first().is("Arborlore", -100));

        // Something that is not a view cannot be printed either.
        QObject notAView;
        // Reports an object without looking at its type, which PrintingWindow cannot do because
        // its view is a QWidget pointer.
        struct ObjectWindow : PrintingWindow
        {
            QObject *object = nullptr;
            bool hasObjectForPrinting() const override { return true; }
            QObject *objectForPrinting() const override { return object; }
        } objectWindow;
        objectWindow.object = &notAView;
        printing.setKeyWindowProvider([&objectWindow] { return &objectWindow; });
        // Validation passes because an object is offered. That it is no widget shows only when
        // printing is attempted.
        QVERIFY(printing.validatePrinting());
        QVERIFY(printing.printDocumentWithSettings(false).is("Arborlore", -100));
    }

    void pagesHaveMarginsFromTheStart()
    {
        DocumentPrinting printing;
        const QMarginsF margins = printing.printInfo()->pageLayout().margins(QPageLayout::Point);
        QVERIFY(margins.left() > 0 && margins.top() > 0 && margins.right() > 0
                && margins.bottom() > 0);
        // The same margins in device pixels: the printable area has to start away from the paper's
        // left and top edge.
        const QRect paint = printing.printInfo()->pageLayout().paintRectPixels(
            printing.printInfo()->resolution());
        QVERIFY(paint.left() > 0 && paint.top() > 0);
    }

    // The view is 600 by 1800 pixels and goes on A4 paper with 20 mm margins, which leaves 170 by
    // 257 mm. Fitted to the width it becomes 510 mm high, just under twice 257, hence two pages.
    // Fitting the height too squeezes it onto one page, and clipping keeps the first page and
    // drops the rest.
    void printingToAPdfFileProducesPages_data()
    {
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<QSize>("viewSize");
        QTest::addColumn<int>("pages");
        QTest::newRow("fitted to one page")
            << int(ViewForPrintingProtocol::FitPagination)
            << int(ViewForPrintingProtocol::FitPagination) << QSize(600, 1800) << 1;
        QTest::newRow("width fitted, height over pages")
            << int(ViewForPrintingProtocol::FitPagination)
            << int(ViewForPrintingProtocol::AutoPagination) << QSize(600, 1800) << 2;
        QTest::newRow("clipped") << int(ViewForPrintingProtocol::FitPagination)
                                 << int(ViewForPrintingProtocol::ClipPagination) << QSize(600, 1800)
                                 << 1;
    }
    void printingToAPdfFileProducesPages()
    {
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        QFETCH(QSize, viewSize);
        QFETCH(int, pages);

        PrintedView view(viewSize);
        PrintingWindow window;
        window.view = &view;
        window.horizontal = horizontal;
        window.vertical = vertical;
        DocumentPrinting printing;
        printing.setKeyWindowProvider([&window] { return &window; });
        printing.printInfo()->setPageSize(QPageSize(QPageSize::A4));
        printing.printInfo()->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);

        // Gives each row its own file name without spaces or commas: "width fitted, height over
        // pages" becomes "printing-width-fitted-height-over-pages".
        const QString name = QStringLiteral("printing-%1")
                                 .arg(QTest::currentDataTag())
                                 .replace(QLatin1Char(' '), QLatin1Char('-'))
                                 .replace(QLatin1Char(','), QString());
        const QString pdf = QDir(TestSupport::outputDirectory()).filePath(name + ".pdf");
        // A file left by an earlier run could otherwise pass for the result of this one.
        QFile::remove(pdf);
        bool panelShown = false;
        printing.setPrintPanel([&](QPrinter *printer, QWidget *parent) {
            // The panel has to receive the key window as its parent.
            panelShown = parent == &window;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        });
        // Set up before printing, because a spy records only what is emitted after its creation.
        // The signal's first argument is the number of pages.
        QSignalSpy printed(&printing, &DocumentPrinting::didPrint);
        QVERIFY(printing.validatePrinting());
        printing.printDocument();
        QVERIFY(panelShown);
        QCOMPARE(window.printNowCount, 1); // asked, declined
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.first().first().toInt(), pages);
        QCOMPARE(pdfPageCount(pdf), pages);
        // The two calls frame the whole job, not each page: they come once even when two pages are
        // printed.
        QCOMPARE(view.begun, 1);
        QCOMPARE(view.ended, 1);
        // Printed inside the page setup's margins, which printing leaves as they were.
        QCOMPARE(printing.printInfo()->pageLayout().margins(QPageLayout::Millimeter),
                 QMarginsF(20, 20, 20, 20));
        // The pagination modes were set on the window only, so printing must have taken them over
        // from there.
        QCOMPARE(printing.horizontalPagination(), horizontal);
        QCOMPARE(printing.verticalPagination(), vertical);

        // Pages as a person sees them.
        const QString converter = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (converter.isEmpty())
            QSKIP("pdftoppm is not installed; the PDF was checked without looking at it");
        const QString prefix = QDir(TestSupport::outputDirectory()).filePath(name);
        // pdftoppm adds the page number to the prefix, "-1.png" and "-2.png" for the page counts
        // used here. The loop checks that each of them exists.
        QCOMPARE(QProcess::execute(converter, {"-png", "-r", "40", pdf, prefix}), 0);
        for (int page = 1; page <= pages; ++page)
            QVERIFY(QFile::exists(prefix + QStringLiteral("-%1.png").arg(page)));
    }

    // The second source page is 400 by 200 points, landscape, while the paper is portrait A4 with
    // a printable area of 190 by 277 mm. Turned, it can grow to the full 277 mm in height at a
    // width of 138.5 mm, so the height is the limit that the test measures.
    void pdfDataIsPrintedFittedAndTurnedToThePaper()
    {
        DocumentPrinting printing;
        printing.printInfo()->setPageSize(QPageSize(QPageSize::A4));
        printing.printInfo()->setPageOrientation(QPageLayout::Portrait);
        printing.printInfo()->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        const QString pdf = QDir(TestSupport::outputDirectory()).filePath("printed-pdf-data.pdf");
        QFile::remove(pdf);
        printing.setPrintPanel([&](QPrinter *printer, QWidget *) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        });
        QSignalSpy printed(&printing, &DocumentPrinting::didPrint);
        QVERIFY(printing.printPDFData(twoPagePdf()).isNull());
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.first().first().toInt(), 2);

        QPdfDocument result;
        QCOMPARE(result.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(result.pageCount(), 2);
        // Page indexes start at 0, so this is the second page, the one filled red. The size is in
        // points.
        const QSizeF paper = result.pagePointSize(1);
        QVERIFY(paper.height() > paper.width());
        // The landscape page lies turned on the portrait paper and fills its printable height.
        const QImage page = result.render(1, (paper / 2).toSize());
        const QRect red = redArea(page);
        QVERIFY2(red.height() > red.width(), qPrintable(QStringLiteral("%1x%2").arg(red.width()).arg(red.height())));
        // The margins of 10 mm at top and bottom are converted to points, 25.4 mm being 72 of
        // them, and the result is halved because the page was rendered at half its point size. For
        // A4 that is about (842 - 56.7) / 2 = 393 pixels, of which the red area must cover more
        // than 95 %.
        const double printableHeight = (paper.height() - 2 * 10 / 25.4 * 72) / 2;
        QVERIFY(red.height() > 0.95 * printableHeight);
        page.save(QDir(TestSupport::outputDirectory()).filePath("printed-pdf-data-page2.png"));
    }

    void pdfDataThatCannotBePrinted_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("panelAccepts");
        QTest::addColumn<int>("code");
        QTest::newRow("not a PDF") << QByteArray("%PDF-1.4 garbage") << true
                                   << int(DocumentPrinting::UnreadablePDFCode);
        QTest::newRow("empty") << QByteArray() << true << int(DocumentPrinting::UnreadablePDFCode);
        // The data is valid here, so the refusal by the panel is the only thing that can stop the
        // job.
        QTest::newRow("print panel cancelled") << twoPagePdf() << false
                                               << int(Error::UserCancelledCode);
    }
    void pdfDataThatCannotBePrinted()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, panelAccepts);
        QFETCH(int, code);
        DocumentPrinting printing;
        const QString pdf = QDir(TestSupport::outputDirectory()).filePath("unprinted.pdf");
        // Sets up the file output in all rows, so a job that went ahead by mistake would go to a
        // file and not to a printer.
        printing.setPrintPanel([&](QPrinter *printer, QWidget *) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return panelAccepts;
        });
        QSignalSpy printed(&printing, &DocumentPrinting::didPrint);
        const Error error = printing.printPDFData(data);
        QCOMPARE(error.code(), code);
        // didPrint stands for a finished job: neither unreadable data nor a cancel may emit it.
        QCOMPARE(printed.size(), 0);
    }
};

ALR_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
