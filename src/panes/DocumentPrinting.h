#pragma once

#include "platform/Error.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class ErrorPresenter;
class QPageLayout;
class QPrinter;
class QWidget;
class ViewForPrintingProtocol;

// Page setup and printing of one document. What is printed is decided by the key window: the
// window itself when it offers something to print (ViewForPrintingProtocol), else the pane
// visible in it; a pane may also print by itself. The document's printer settings (its "print
// info") live here; accepting a page setup replaces them and posts "PrintInfoChanged" so that
// paged panes lay out again.
class DocumentPrinting : public QObject
{
    Q_OBJECT
public:
    // Margin of pages whose printer names none, in points.
    static constexpr qreal DefaultMarginPoints = 36;
    static inline const QString PrintInfoChangedNotification = QStringLiteral("PrintInfoChanged");
    static inline const QString ErrorDomain = QStringLiteral("Arborlore");
    static constexpr int NothingToPrintCode = -100;
    static constexpr int UnreadablePDFCode = -101;
    static constexpr int PrinterFailedCode = -102;

    // The window whose content is printed (default: the application's active window).
    using KeyWindowProvider = std::function<QWidget *()>;
    // Shows the page setup for the printer; true when the user accepted it.
    using PageSetupPanel = std::function<bool(QPrinter *printer, QWidget *window)>;
    // Shows the print panel for the printer; true when the user chose to print.
    using PrintPanel = std::function<bool(QPrinter *printer, QWidget *window)>;

    explicit DocumentPrinting(ErrorPresenter *presenter = nullptr, QObject *parent = nullptr);
    // The printing of the document (a QObject the document owns), or null.
    static DocumentPrinting *forDocument(QObject *document);
    ~DocumentPrinting() override;
    void teardown();

    void setKeyWindowProvider(KeyWindowProvider provider) { m_keyWindow = std::move(provider); }
    void setPageSetupPanel(PageSetupPanel panel) { m_pageSetupPanel = std::move(panel); }
    void setPrintPanel(PrintPanel panel) { m_printPanel = std::move(panel); }
    QWidget *keyWindow() const;

    // The document's print settings.
    QPrinter *printInfo() const { return m_printer.get(); }
    void setPrintInfo(const QPageLayout &layout);
    bool printInfoHasBeenChangedManually() const { return m_printInfoChangedManually; }
    // The pagination the next print uses (ViewForPrintingProtocol::PaginationMode).
    int horizontalPagination() const { return m_horizontalPagination; }
    int verticalPagination() const { return m_verticalPagination; }

    bool checkIfCurrentViewHandlesPrintingWithoutDocument() const;
    bool hasAnyObjectForPrinting() const;
    QObject *findObjectForPrinting() const;
    // Print and Page Setup are enabled.
    bool validatePrinting() const;

    // The menu commands.
    void runPageLayout();
    void printDocument();
    // Prints with the document's print info, after the print panel when asked. The error of
    // a failed print is presented and answered.
    Error printDocumentWithSettings(bool showPrintPanel);
    // Prepares the print: the view to print (null and the error when there is none), with the
    // pagination copied into the print info and the margins set to 0.
    QWidget *printOperationWithSettings(Error *error);
    // Prints a PDF document with the document's print info, after the print panel when asked:
    // each page scaled to fit the printable area and turned when it lies the other way than
    // the paper. A failure is answered (not presented).
    Error printPDFData(const QByteArray &pdfData, bool showPrintPanel = true);
    // Draws the PDF's pages onto the printer; answers the number of pages (0 and the error
    // when the data is no PDF or the printer fails).
    static int renderPDFDataToPrinter(const QByteArray &pdfData, QPrinter *printer,
                                      Error *error = nullptr);
    // Shows the print panel for the document's printer when there is one; false when the user
    // cancelled.
    bool runPrintPanel();
    // A printer for one print job: the destination and options of the document's printer (as
    // the print panel left them), drawing in points from the corner of the paper onto pages of
    // that layout. Text and shapes are drawn on it as they are into a PDF, not as pictures.
    std::shared_ptr<QPrinter> printerForJob(const QPageLayout &pages) const;
    // Prints pages that `draw` draws on a job printer of those pages (after the print panel
    // when asked) and answers the number of pages drawn; a failure is answered (not
    // presented), a cancel as the user's cancel.
    using PageDrawing = std::function<int(QPrinter *printer, Error *error)>;
    Error printPages(const QPageLayout &pages, const PageDrawing &draw, bool showPrintPanel = true);
    // Tells of a job that printed on a job printer by itself (the number of pages).
    void jobDidPrint(int pageCount) { emit didPrint(pageCount); }
    // Draws the view onto the printer's pages; answers the number of pages.
    static int renderViewToPrinter(QWidget *view, QPrinter *printer, int horizontalPagination,
                                   int verticalPagination);

signals:
    void didPrint(int pageCount);

private:
    ViewForPrintingProtocol *windowProtocol() const;
    ViewForPrintingProtocol *paneProtocol() const;
    void documentDidPrint(QObject *objectForPrinting);

    ErrorPresenter *m_presenter = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    KeyWindowProvider m_keyWindow;
    PageSetupPanel m_pageSetupPanel;
    PrintPanel m_printPanel;
    int m_horizontalPagination = 0;
    int m_verticalPagination = 0;
    bool m_printInfoChangedManually = false;
    bool m_tornDown = false;
};
