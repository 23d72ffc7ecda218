/*
 * Finds what the key window offers for printing and turns it into printer pages. printDocument()
 * first lets the window or its visible pane print by itself; otherwise
 * printOperationWithSettings() picks a view, the print panel runs, and renderViewToPrinter() tiles
 * or fits that view. PDF data takes a separate path that rasterises each page, while printPages()
 * hands a fresh job printer to a drawing function. These paths share the document's printer, whose
 * settings the panel changes in place, and they emit didPrint() with the page count at the end.
 */
#include "DocumentPrinting.h"

#include "panes/BaseFunctionPaneController.h"
#include "panes/ErrorPresenter.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/ViewForPrintingProtocol.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QPdfDocument>
#include <QTemporaryFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <cmath>

namespace {

// Looks the method up in the meta-object, so it must be a slot, signal or invokable, and the
// signature must be in normalised form, such as "endPrintingOperation()". A null object answers
// false.
bool answers(QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfMethod(signature) >= 0;
}

bool defaultPageSetupPanel(QPrinter *printer, QWidget *window)
{
    QPageSetupDialog dialog(printer, window);
    return dialog.exec() == QDialog::Accepted;
}

bool defaultPrintPanel(QPrinter *printer, QWidget *window)
{
    QPrintDialog dialog(printer, window);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

DocumentPrinting::DocumentPrinting(ErrorPresenter *presenter, QObject *parent)
    : QObject(parent)
    , m_presenter(presenter)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_keyWindow([] { return QApplication::activeWindow(); })
    , m_pageSetupPanel(defaultPageSetupPanel)
    , m_printPanel(defaultPrintPanel)
    , m_horizontalPagination(ViewForPrintingProtocol::AutoPagination)
    , m_verticalPagination(ViewForPrintingProtocol::AutoPagination)
{
    // Pages are printed inside the page setup's margins; a printer that names none gets the
    // usual half inch, which the page setup then shows and lets the user change.
    if (m_printer->pageLayout().margins(QPageLayout::Point).isNull())
        m_printer->setPageMargins(QMarginsF(DefaultMarginPoints, DefaultMarginPoints,
                                            DefaultMarginPoints, DefaultMarginPoints),
                                  QPageLayout::Point);
}

// Searches the document's children recursively, so the printing object must have been given the
// document, or a descendant of it, as its parent.
DocumentPrinting *DocumentPrinting::forDocument(QObject *document)
{
    return document ? document->findChild<DocumentPrinting *>() : nullptr;
}

DocumentPrinting::~DocumentPrinting()
{
    teardown();
}

void DocumentPrinting::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // With no key window there is no protocol to ask: validatePrinting() turns false and a print
    // ends with the nothing-to-print error.
    m_keyWindow = [] { return static_cast<QWidget *>(nullptr); };
}

QWidget *DocumentPrinting::keyWindow() const
{
    return m_keyWindow ? m_keyWindow() : nullptr;
}

// The layout is in place before the notification goes out, so observers that read printInfo() lay
// out with the new values.
void DocumentPrinting::setPrintInfo(const QPageLayout &layout)
{
    m_printInfoChangedManually = true;
    m_printer->setPageLayout(layout);
    NotificationCenter::defaultCenter().postNotification(PrintInfoChangedNotification, nullptr);
}

// A cross-cast from the widget to the protocol; null when there is no key window or its class does
// not implement it.
ViewForPrintingProtocol *DocumentPrinting::windowProtocol() const
{
    return dynamic_cast<ViewForPrintingProtocol *>(keyWindow());
}

ViewForPrintingProtocol *DocumentPrinting::paneProtocol() const
{
    auto *window = qobject_cast<PathPaneContainerWindow *>(keyWindow());
    if (!window)
        return nullptr;
    return dynamic_cast<ViewForPrintingProtocol *>(window->visiblePane());
}

// A window that says no here does not settle the matter; its visible pane is still asked. In
// hasAnyObjectForPrinting() the window's answer is final.
bool DocumentPrinting::checkIfCurrentViewHandlesPrintingWithoutDocument() const
{
    if (ViewForPrintingProtocol *window = windowProtocol())
        if (window->handlesPrintingWithoutDocument())
            return true;
    if (ViewForPrintingProtocol *pane = paneProtocol())
        return pane->handlesPrintingWithoutDocument();
    return false;
}

bool DocumentPrinting::hasAnyObjectForPrinting() const
{
    // A window answers for itself; a pane window answers through its visible pane.
    if (ViewForPrintingProtocol *window = windowProtocol())
        return window->hasObjectForPrinting();
    if (ViewForPrintingProtocol *pane = paneProtocol())
        return pane->hasObjectForPrinting();
    return false;
}

QObject *DocumentPrinting::findObjectForPrinting() const
{
    if (ViewForPrintingProtocol *window = windowProtocol())
        return window->objectForPrinting();
    if (ViewForPrintingProtocol *pane = paneProtocol())
        return pane->objectForPrinting();
    return nullptr;
}

bool DocumentPrinting::validatePrinting() const
{
    return checkIfCurrentViewHandlesPrintingWithoutDocument() || hasAnyObjectForPrinting();
}

void DocumentPrinting::runPageLayout()
{
    if (!m_pageSetupPanel)
        return;
    // The panel works on a throwaway printer with the current layout, so cancelling leaves the
    // document's settings untouched and posts nothing.
    QPrinter proposal(QPrinter::HighResolution);
    proposal.setPageLayout(m_printer->pageLayout());
    if (m_pageSetupPanel(&proposal, keyWindow()))
        setPrintInfo(proposal.pageLayout());
}

void DocumentPrinting::printDocument()
{
    // A true answer means the window or pane has dealt with the print; false falls through to the
    // next candidate and at last to the ordinary print.
    if (ViewForPrintingProtocol *window = windowProtocol())
        if (window->printNowWithoutDocument())
            return;
    if (ViewForPrintingProtocol *pane = paneProtocol())
        if (pane->printNowWithoutDocument())
            return;
    printDocumentWithSettings(true);
}

// The object must be a QWidget; any other object counts as nothing to print.
// printDocumentWithSettings() sends the end call that matches the begin call made here.
QWidget *DocumentPrinting::printOperationWithSettings(Error *error)
{
    QObject *object = findObjectForPrinting();
    auto *view = qobject_cast<QWidget *>(object);
    if (!view) {
        if (error)
            *error = Error(ErrorDomain, NothingToPrintCode);
        return nullptr;
    }
    // Sent before the pagination is read, so an object that prepares itself here can still
    // influence the modes.
    if (answers(object, "beginPrintingOperation()"))
        QMetaObject::invokeMethod(object, "beginPrintingOperation");

    // The pagination of the window, else of the object, else the print info's own.
    if (ViewForPrintingProtocol *window = windowProtocol()) {
        m_horizontalPagination = window->horizontalPagination();
        m_verticalPagination = window->verticalPagination();
    } else if (auto *printable = dynamic_cast<ViewForPrintingProtocol *>(object)) {
        m_horizontalPagination = printable->horizontalPagination();
        m_verticalPagination = printable->verticalPagination();
    } else if (ViewForPrintingProtocol *pane = paneProtocol()) {
        m_horizontalPagination = pane->horizontalPagination();
        m_verticalPagination = pane->verticalPagination();
    }
    return view;
}

Error DocumentPrinting::printDocumentWithSettings(bool showPrintPanel)
{
    Error error;
    QWidget *view = printOperationWithSettings(&error);
    if (!view) {
        if (m_presenter)
            m_presenter->presentError(error);
        return error;
    }
    // The print panel runs an event loop in which the view may be destroyed; the guard then turns
    // null and rendering is skipped.
    QPointer<QWidget> guard(view);
    if (showPrintPanel && m_printPanel && !m_printPanel(m_printer.get(), keyWindow())) {
        // The begin call has already gone out, so a cancelled print must send the end call too.
        documentDidPrint(guard);
        return Error::userCancelled();
    }
    int pages = 0;
    if (guard)
        pages = renderViewToPrinter(guard, m_printer.get(), m_horizontalPagination,
                                    m_verticalPagination);
    documentDidPrint(guard);
    emit didPrint(pages);
    return {};
}

void DocumentPrinting::documentDidPrint(QObject *objectForPrinting)
{
    if (answers(objectForPrinting, "endPrintingOperation()"))
        QMetaObject::invokeMethod(objectForPrinting, "endPrintingOperation");
}

Error DocumentPrinting::printPDFData(const QByteArray &pdfData, bool showPrintPanel)
{
    if (showPrintPanel && m_printPanel && !m_printPanel(m_printer.get(), keyWindow()))
        return Error::userCancelled();
    Error error;
    const int pages = renderPDFDataToPrinter(pdfData, m_printer.get(), &error);
    if (error)
        return error;
    emit didPrint(pages);
    return {};
}

// Without a panel function the answer is true, so the job goes ahead with the current settings.
bool DocumentPrinting::runPrintPanel()
{
    return !m_printPanel || m_printPanel(m_printer.get(), keyWindow());
}

// Copies the settings into a new printer, so the job's resolution, full-page mode and layout do
// not touch the document's own printer. The name is taken over only for native output, since a
// file format has no printer to address.
std::shared_ptr<QPrinter> DocumentPrinting::printerForJob(const QPageLayout &pages) const
{
    const QPrinter *from = m_printer.get();
    auto printer = std::make_shared<QPrinter>(QPrinter::ScreenResolution);
    printer->setOutputFormat(from->outputFormat());
    if (from->outputFormat() == QPrinter::NativeFormat && !from->printerName().isEmpty())
        printer->setPrinterName(from->printerName());
    if (!from->outputFileName().isEmpty())
        printer->setOutputFileName(from->outputFileName());
    printer->setResolution(72); // one device unit per point, as the PDFs are drawn
    // Full page puts the origin at the paper's corner rather than at the margins. At 72 units per
    // inch, a 612 by 792 point page is drawn in a space of those same numbers.
    printer->setFullPage(true);
    printer->setPageLayout(pages);
    printer->setPageMargins(QMarginsF(), QPageLayout::Point);
    printer->setCopyCount(from->copyCount());
    printer->setCollateCopies(from->collateCopies());
    printer->setDuplex(from->duplex());
    printer->setColorMode(from->colorMode());
    printer->setPageOrder(from->pageOrder());
    printer->setPrintRange(from->printRange());
    printer->setFromTo(from->fromPage(), from->toPage());
    printer->setDocName(from->docName());
    printer->setCreator(from->creator());
    return printer;
}

// The panel must come first: it changes the document's printer, and printerForJob() then copies
// the choices made there.
Error DocumentPrinting::printPages(const QPageLayout &pages, const PageDrawing &draw, bool showPrintPanel)
{
    if (showPrintPanel && !runPrintPanel())
        return Error::userCancelled();
    std::shared_ptr<QPrinter> printer = printerForJob(pages);
    // Preset, so a drawing function that returns 0 without filling in an error still yields a
    // failure.
    Error error(ErrorDomain, NothingToPrintCode);
    const int count = draw ? draw(printer.get(), &error) : 0;
    if (count < 1)
        return error;
    printer.reset(); // the job is handed over when its printer goes
    emit didPrint(count);
    return {};
}

int DocumentPrinting::renderPDFDataToPrinter(const QByteArray &pdfData, QPrinter *printer,
                                             Error *error)
{
    // Fills in the error when the caller wants one and returns the 0 pages that mean failure.
    const auto fail = [error](int code) {
        if (error)
            *error = Error(ErrorDomain, code);
        return 0;
    };
    if (!printer)
        return fail(PrinterFailedCode);
    // The PDF engine reads files synchronously; the data goes through a private temporary file.
    QTemporaryFile file;
    // The PDF document opens the file by name, so bytes still waiting in the write buffer would be
    // missing; hence the flush.
    if (!file.open() || file.write(pdfData) != pdfData.size() || !file.flush())
        return fail(UnreadablePDFCode);
    QPdfDocument document;
    if (document.load(file.fileName()) != QPdfDocument::Error::None || document.pageCount() < 1)
        return fail(UnreadablePDFCode);

    // Begun only after the PDF has loaded, because beginning starts the print job and unreadable
    // data should not produce one.
    QPainter painter;
    if (!painter.begin(printer))
        return fail(PrinterFailedCode);
    const QRectF paper = printer->pageLayout().paintRectPixels(printer->resolution());
    // Pages are rasterised at up to 300 dots per inch (and never beyond 10 000 pixels a side).
    const qreal dotsPerPoint = std::min<qreal>(printer->resolution(), 300) / 72.0;
    int count = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QSizeF points = document.pagePointSize(page);
        if (points.isEmpty())
            continue;
        // The painter's start already opened the first page, so a new one is needed only once
        // something has been drawn.
        if (count > 0 && !printer->newPage())
            break;
        const bool paperIsPortrait = paper.height() >= paper.width();
        const bool pageIsPortrait = points.height() >= points.width();
        // A square counts as portrait on both sides. A page of 792 by 612 points on upright paper
        // is turned and measured as 612 by 792.
        const bool rotate = paperIsPortrait != pageIsPortrait;
        const QSizeF placed = rotate ? points.transposed() : points;
        // Device pixels per point, taking the tighter direction. A printable area of 4800 by 6600
        // with a page of 612 by 792 gives 7.84 and 8.33; 7.84 wins, and the page fills the width.
        const qreal fit = std::min(paper.width() / placed.width(), paper.height() / placed.height());
        const qreal dots = std::min(dotsPerPoint, 10000.0 / std::max(points.width(), points.height()));
        const QImage image = document.render(page, (points * dots).toSize());
        if (image.isNull())
            continue;
        painter.save();
        // With the origin in the middle of the printable area, the rotation turns the page about
        // its centre. The image rectangle therefore uses the unturned size, centred on zero.
        painter.translate(paper.width() / 2, paper.height() / 2);
        if (rotate)
            painter.rotate(90);
        const QSizeF drawn = points * fit;
        painter.drawImage(QRectF(-drawn.width() / 2, -drawn.height() / 2, drawn.width(),
                                 drawn.height()),
                          image);
        painter.restore();
        ++count;
    }
    painter.end();
    if (count == 0)
        return fail(UnreadablePDFCode);
    return count;
}

// Auto pagination tiles a direction over as many pages as it needs, fit scales it to one page, and
// any other mode prints one page and cuts off the rest. Both directions share one scale, so
// fitting the width also changes how many rows are needed.
int DocumentPrinting::renderViewToPrinter(QWidget *view, QPrinter *printer,
                                          int horizontalPagination, int verticalPagination)
{
    if (!view || !printer)
        return 0;
    // At least one pixel each way, because the size divides the page extent below.
    const QSize viewSize = view->size().expandedTo(QSize(1, 1));
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    if (page.isEmpty())
        return 0;
    // One pixel of the view is one point on paper, unless a direction is fitted to the page.
    const qreal natural = printer->resolution() / 72.0;
    const qreal fitWidth = qreal(page.width()) / viewSize.width();
    const qreal fitHeight = qreal(page.height()) / viewSize.height();
    const bool fitH = horizontalPagination == ViewForPrintingProtocol::FitPagination;
    const bool fitV = verticalPagination == ViewForPrintingProtocol::FitPagination;
    qreal scale = natural;
    if (fitH && fitV)
        scale = std::min(fitWidth, fitHeight);
    else if (fitH)
        scale = fitWidth;
    else if (fitV)
        scale = fitHeight;

    // The small subtraction absorbs rounding: an extent of 2.0000000001 pages stays at 2 instead
    // of adding an almost empty third.
    const auto pagesFor = [](qreal extent, int pageExtent, bool tiled) {
        if (!tiled)
            return 1;
        return std::max(1, int(std::ceil(extent / pageExtent - 1e-6)));
    };
    // Example at 600 dpi with a 4500 by 6300 pixel page and a view of 1000 by 800: the natural
    // scale 8.33 gives 8333 by 6667 pixels, so 2 columns and 2 rows. With the width fitted, the
    // scale is 4.5 and the height 3600, so one page is enough.
    const int columns = pagesFor(viewSize.width() * scale, page.width(),
                                 horizontalPagination == ViewForPrintingProtocol::AutoPagination);
    const int rows = pagesFor(viewSize.height() * scale, page.height(),
                              verticalPagination == ViewForPrintingProtocol::AutoPagination);

    QPainter painter;
    if (!painter.begin(printer))
        return 0;
    int count = 0;
    // Pages come out row by row, left to right and then down.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (count > 0)
                printer->newPage();
            painter.save();
            // Set before the transforms, so it is in page pixels and cuts off the parts that
            // belong to neighbouring tiles.
            painter.setClipRect(QRect(QPoint(0, 0), page.size()));
            // Moved before scaling, so the offset counts in whole device pages: column 1 of a 4500
            // pixel wide page shifts the view left by exactly 4500.
            painter.translate(-column * page.width(), -row * page.height());
            painter.scale(scale, scale);
            view->render(&painter, QPoint(), QRegion(),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
            painter.restore();
            ++count;
        }
    }
    painter.end();
    return count;
}
