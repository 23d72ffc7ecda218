#pragma once

#include "BaseReportBuilder.h"
#include "ReportLayout.h"

#include "core/configuration/BaseConfiguration.h"

#include <QByteArray>
#include <QHash>

class QPagedPaintDevice;

#include <functional>
#include <memory>

class CoreDataPackageController;
class ManagedObjectContext;
class ReportCitationsContainer;

// The writers turn built reports into files. Each completes exactly once, with an error or
// with data. Closely bound, so they share this file.
using ReportWriterCompletion = std::function<void(const Error &, const QByteArray &)>;

// One report given to the PDF writer. In book mode the writer asks each wrapper for its nodes
// in turn (retrieveNodesContainer...), once to count its pages and once to draw them, and
// expects the same nodes both times; the base answers a copy of the container it was made
// with. Subclasses build their nodes when asked.
class ReportBaseWrapper
{
public:
    using NodesContainerCompletion =
        std::function<void(std::unique_ptr<ReportNodesContainer> container, const Error &error)>;

    explicit ReportBaseWrapper(const ReportNodesContainer *container = nullptr)
        : m_container(container)
    {
    }
    virtual ~ReportBaseWrapper() = default;
    const ReportNodesContainer *reportNodesContainer() const { return m_container; }

    // Completes exactly once, on the main thread: with a container, or with an error. A book's
    // wrappers number their cited sources with the citations container (none: each on its own).
    virtual void retrieveNodesContainerForBookWithCitationsContainer(ReportCitationsContainer *citationsContainer,
                                                                     int reportCreatorMode,
                                                                     NodesContainerCompletion completion);
    // Who the wrapper stands for in a book (0: nobody), and whether its nodes depend on where
    // the others' pages begin (a table of contents). Such a wrapper is told the first page
    // number of every wrapper and asked for its nodes again before the pages are drawn.
    // A wrapper whose nodes are those of its parts one after another (a section of one report
    // per object) may also hand out a range of parts at a time, ranges asked for in order from
    // the first part; 0: it comes whole only.
    virtual int nodesPartsCount() const { return 0; }
    virtual void retrieveNodesContainerForPartsWithCitationsContainer(ReportCitationsContainer *citationsContainer,
                                                                      int reportCreatorMode, int firstPart, int partCount,
                                                                      NodesContainerCompletion completion);
    virtual quint64 bookItemIdentifier() const { return 0; }
    virtual bool dependsOnStartPagesOfBookItems() const { return false; }
    virtual void setStartPagesOfBookItems(const QHash<quint64, int> &startPages) { Q_UNUSED(startPages) }

private:
    const ReportNodesContainer *m_container;
};

class ReportPDFWriter;

class ReportPDFWriterDelegateProtocol
{
public:
    virtual ~ReportPDFWriterDelegateProtocol() = default;
    virtual void reportPDFWriterDidStartCreatingPagesForReportWrapper(ReportBaseWrapper *wrapper) { Q_UNUSED(wrapper) }
    virtual void reportPDFWriterDidFinishedCreatingPagesForReportWrapper(ReportBaseWrapper *wrapper) { Q_UNUSED(wrapper) }
    // progress: how far the current report is laid out or drawn (0 to 1); the index counts
    // from 1.
    virtual void reportPDFWriterDidReachLayoutCheckpoint(ReportPDFWriter *writer, float progress,
                                                         int totalReportsCount, int currentReportIndex)
    {
        Q_UNUSED(writer)
        Q_UNUSED(progress)
        Q_UNUSED(totalReportsCount)
        Q_UNUSED(currentReportIndex)
    }
};

// Mode 0 (report panes): the given containers' pages one after another, written at once into
// memory (startExport); reports of many pages are drawn in ranges of their pages on threads of
// their own, each range into a document of its own with fonts of its own, and the documents
// joined. A book's long report is drawn in ranges of its counted pages the same way. Mode 1 (books): generatePDFDataWithCompletionHandler asks the wrappers
// for their nodes one at a time on the main thread, yielding to the event loop between them,
// and lays each out on a worker to count its pages, keeping only the count. Then it asks them
// again, one at a time, and draws each report's pages (a window of a large report's parts at a
// time) into a temporary file, numbering the pages through the whole book and dropping each
// report once drawn, so that its memory does not grow with the book. A book of many pages is
// drawn on several threads at once, each into a part of the document with fonts of its own,
// and the parts are joined once all are drawn. Cancelling stops at the next page or report and
// completes with neither data nor error.
class ReportPDFWriter
{
public:
    enum Mode { ReportsMode = 0, BookMode = 1 };
    // The file asked for could not be written; the error's description is the system's reason.
    static constexpr int FileNotWrittenError = 14;
    static bool isFileNotWrittenError(const Error &error);
    // A book's report of more parts than this comes, is laid out and drawn this many parts at
    // a time, so that a section of thousands of objects is never held whole.
    static constexpr int PartsPerWindow = 32;
    // A book of one report of at most this many nodes draws its pages from the nodes it was
    // counted with: they are not built again.
    static constexpr int OneReportNodesKeptAtMost = 4000;
    // A book is drawn in a part for each this many of its pages, each part on a thread of its
    // own (at most as many as the machine gives to it) and the parts joined: the parts' pages are
    // drawn and compressed and their fonts embedded at once, which even for a book of a few dozen
    // pages saves more than the join takes.
    static constexpr int PagesPerDrawingThread = 8;
    // Mode 0 into memory: reports of more than this many pages a thread are drawn in ranges of
    // their pages on several threads, each into a document of its own, and joined.
    static constexpr int ReportPagesPerDrawingThread = 8;
    // Mode 0: reports of at most this many pages in all are drawn on the thread that laid them
    // out, with the texts it set then (neither laid out nor set again), never in ranges.
    static constexpr int ReportPagesDrawnWhereLaidOut = 24;
    using PDFCompletion = std::function<void(const QByteArray &data, const Error &error)>;

    ReportPDFWriter(const QList<ReportBaseWrapper> &wrappers, int mode,
                    const ReportPageFormat &pageFormat);
    ReportPDFWriter(const QList<std::shared_ptr<ReportBaseWrapper>> &wrappers, int mode,
                    const ReportPageFormat &pageFormat);
    ~ReportPDFWriter();
    void startExport(const ReportWriterCompletion &completion);
    // Book mode: draws the pages on this device instead of writing a PDF (a printer whose pages
    // are those of the page format, in points); the completion then has no data. A book draws on its
    // worker thread, so the device is not touched elsewhere until the completion. A book given
    // up while drawing calls `abandon` (on that thread) before it ends the device's pages.
    void setTargetDevice(std::shared_ptr<QPagedPaintDevice> device, std::function<void()> abandon = {});

    // Mode 0: draws the containers' pages on the device (pages in points, of the page format)
    // at once; answers the number of pages, 0 and the error when none could be drawn.
    int drawPages(QPagedPaintDevice *device, Error *error) const;

    // Book mode: the most threads a book's pages are drawn on at once (0, the default: as many
    // as the machine gives to it); a book drawn on a target device is drawn on one.
    void setDrawingThreadCount(int count);

    void setReportPDFWriterDelegate(ReportPDFWriterDelegateProtocol *delegate);
    ReportPDFWriterDelegateProtocol *reportPDFWriterDelegate() const;
    void setPdfInfo_Title(const QString &title);
    void setPdfInfo_Author(const QString &author);
    void setPdfInfo_Creator(const QString &creator);
    // Completes exactly once on the main thread (also after cancelPDFGeneration).
    void generatePDFDataWithCompletionHandler(const PDFCompletion &completion);
    // Book mode: the same, the document written into the file at path rather than handed over
    // in memory (a book of many thousand pages is more than memory should hold). Nothing is at
    // the path until the whole document is; written is false after a cancel or an error.
    using PDFFileCompletion = std::function<void(bool written, const Error &error)>;
    void generatePDFFileAtPathWithCompletionHandler(const QString &path, const PDFFileCompletion &completion);
    // Book mode: only counts the pages, as generating does before it draws, and completes
    // exactly once on the main thread with the page where each book item's pages begin
    // (numbered from 1 through the book); empty with the error, or after cancelPDFGeneration.
    using StartPagesCompletion = std::function<void(const QHash<quint64, int> &startPages, const Error &error)>;
    void countPagesOfBookItemsWithCompletionHandler(const StartPagesCompletion &completion);
    // Book mode: the number of pages of the whole book once they have been counted (by either
    // of the above); 0 before.
    int countedPageCount() const;
    void cancelPDFGeneration();
    bool isCancelled() const;
    bool isGenerating() const;
    // Drops the completion and stops the work; nothing is reported afterwards.
    void teardown();

    // Writes the author into the document information of a PDF (Qt's writer has no field for
    // it); false when the data is no PDF.
    static bool setAuthorOfPDFData(QByteArray *data, const QString &author);

    struct BookState;

private:
    // The layout of each wrapper's container, and its pages when they were all kept by the
    // thread that laid them out (for that thread only).
    struct Layouts
    {
        std::vector<std::shared_ptr<ReportLayout>> layouts;
        std::vector<std::unique_ptr<ReportKeptPages>> kept;
        bool allKept() const;
    };
    Layouts layOutReports() const;
    int drawReportPages(QPagedPaintDevice *device, const Layouts &layouts, Error *error) const;
    bool writeReportPagesInRanges(const Layouts &layouts, QByteArray *data, Error *error) const;

    QList<ReportBaseWrapper> m_wrappers;
    ReportPageFormat m_pageFormat;
    int m_mode = ReportsMode;
    std::shared_ptr<BookState> m_book;
};

class ReportTextWriter
{
public:
    enum Mode { PlainTextMode = 0, RTFMode = 1 };
    ReportTextWriter(const QString &builderClassName, const QList<BaseConfiguration *> &configurations,
                     CoreDataPackageController *packageController, int mode);
    // For books and tests: a context instead of a package controller.
    ReportTextWriter(const QString &builderClassName, const QList<BaseConfiguration *> &configurations,
                     ManagedObjectContext *context, int mode);
    void startExport(const ReportWriterCompletion &completion);
    void teardown() {}

    static QByteArray plainTextFromNodesContainer(const ReportNodesContainer &container);
    static QByteArray rtfFromNodesContainer(const ReportNodesContainer &container);
    // The text escaped for RTF: "\", "{" and "}" escaped, line breaks as \line, everything
    // beyond ASCII (and control characters) as \uN?.
    static QByteArray rtfEscaped(const QString &text);

private:
    QString m_builderClassName;
    QList<BaseConfiguration *> m_configurations;
    ManagedObjectContext *m_context = nullptr;
    int m_mode = PlainTextMode;
};

class ReportCSVWriterConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ReportCSVWriterConfiguration");
    static inline const QString SeparatorKey = QStringLiteral("separator");       // 0 , 1 ; 2 tab
    static inline const QString QuoteAllKey = QStringLiteral("quoteAllFields");
    static inline const QString HeaderRowKey = QStringLiteral("includeHeaderRow");
    static inline const QString WindowsLineEndsKey = QStringLiteral("windowsLineEnds");
    static inline const QString EncodingKey = QStringLiteral("encoding");         // 0 UTF-8, 1 UTF-8 BOM, 2 UTF-16 LE
    static inline const QString FormulaGuardKey = QStringLiteral("guardFormulas");
    static void registerConfigurationClass();
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

class ReportCSVWriter
{
public:
    ReportCSVWriter(std::shared_ptr<ReportBuilderItemsContainer> items,
                    BaseConfiguration *configuration, BaseConfiguration *stylerConfiguration);
    void startExport(const ReportWriterCompletion &completion);
    void teardown() {}

    // One field as written: formula guard, then RFC 4180 quoting.
    static QString csvField(const QString &value, QChar separator, bool quoteAll, bool guard);

private:
    std::shared_ptr<ReportBuilderItemsContainer> m_items;
    BaseConfiguration *m_configuration;
};
