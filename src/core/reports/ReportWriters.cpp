#include "ReportWriters.h"

#include "ReportCitationsContainer.h"
#include "ReportControlDescriptions.h"

#include "ReportPageRenderer.h"

#include "core/configuration/ConfigurationController.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringEncoder>
#include <QThreadPool>
#include <QUuid>

#include <atomic>
#include <exception>
#include <vector>

namespace {

Error writerError(int code, const QString &description)
{
    return Error(QStringLiteral("ArborloreReportErrorDomain"), code, description);
}

// The one thread that lays out and draws books, kept for the life of the process. Fonts are
// set up per thread (a thread's first texts load every font engine they need), so laying out
// and drawing on the same thread, book after book, sets them up once.
QThreadPool *bookWorker()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        made->setExpiryTimeout(-1);
        return made;
    }();
    return pool;
}

bool addAuthorToPDFFile(const QString &path, const QString &author);
bool copyIntoPlace(const QString &from, const QString &path, const std::atomic_bool &cancelled, QString *why);

} // namespace

// PDF

void ReportBaseWrapper::retrieveNodesContainerForBookWithCitationsContainer(ReportCitationsContainer *, int,
                                                                            NodesContainerCompletion completion)
{
    if (completion)
        completion(m_container ? m_container->copy() : std::make_unique<ReportNodesContainer>(), Error());
}

void ReportBaseWrapper::retrieveNodesContainerForPartsWithCitationsContainer(ReportCitationsContainer *, int, int, int,
                                                                             NodesContainerCompletion completion)
{
    if (completion)
        completion(nullptr, writerError(13, L10n::core(QStringLiteral("_ReportPDFWriter_NoPages"), QStringLiteral("CoreReports"))));
}

// What one book generation shares between the main thread and its workers. Workers only post
// to the main thread; everything here except `cancelled` (and the document, which only the
// worker touches) is touched on the main thread only.
//
// The count keeps of each report only its number of pages: its nodes and layout are dropped
// once counted, and built again when its pages are drawn. At any time the nodes of at most two
// reports are held (the one on the worker and the next one, built meanwhile on the main
// thread; only one after a large report), so that the memory does not grow with the length of
// the book.
struct ReportPDFWriter::BookState
{
    using NodesArrived = std::function<void(std::shared_ptr<const ReportNodesContainer> container, const Error &error)>;
    enum Pass { Counting = 0, Drawing = 1 };

    // The document being drawn: made, drawn into and closed on the worker only.
    struct Document
    {
        QString path;
        std::unique_ptr<QPdfWriter> pdf;
        // A device given to draw on instead of the file (a printer).
        std::shared_ptr<QPagedPaintDevice> target;
        std::function<void()> abandonTarget;
        // What is drawn on: the file's writer or the target; null once given up.
        QPagedPaintDevice *device = nullptr;
        QPainter painter;
        int drawnPages = 0;
        QElapsedTimer sinceReported;
        // Ends the drawing and removes the file; nothing once done.
        void discard()
        {
            // A target given up while drawing is abandoned before its pages are ended.
            if (painter.isActive() && target && abandonTarget)
                abandonTarget();
            if (painter.isActive())
                painter.end();
            device = nullptr;
            abandonTarget = {};
            pdf.reset();
            target.reset();
            if (!path.isEmpty())
                QFile::remove(path);
            path.clear();
        }
        ~Document() { discard(); }
    };

    QList<std::shared_ptr<ReportBaseWrapper>> wrappers;
    ReportPageFormat format;
    ReportPDFWriter *writer = nullptr;
    ReportPDFWriterDelegateProtocol *delegate = nullptr;
    QString title, author, creator;
    PDFCompletion completion;
    // Where the document goes when it is not handed over in memory, and whether it got there.
    QString outputPath;
    bool written = false;
    std::atomic_bool cancelled{false};
    bool running = false;
    bool finished = false;
    std::vector<int> pageCounts;
    // Where the pages of each report (of each window of a report's parts) begin, as counted:
    // the drawing lays out the same nodes, so it takes them rather than finding them again.
    using Found = std::shared_ptr<const ReportLayout::FoundPages>;
    std::vector<Found> found;
    std::vector<std::vector<Found>> foundWindows;
    // The numbers of the sources cited, running through the book in the order of its reports;
    // a report built again finds its citations numbered as before.
    ReportCitationsContainer citations;
    int index = 0;
    bool renumbered = false;
    QList<int> askedAgain;
    // Counting only: the start pages are the result, and nothing is drawn.
    bool countsOnly = false;
    QHash<quint64, int> startPages;
    int totalPages = 0;
    std::shared_ptr<Document> document;
    std::shared_ptr<QPagedPaintDevice> target;
    std::function<void()> abandonTarget;
    // The nodes asked for last: the next wrapper's are asked for while the worker lays out or
    // draws the current one, and wait here until they are taken.
    struct Pending
    {
        int pass = -1;
        int index = -1;
        quint64 ticket = 0;
        bool answered = false;
        std::shared_ptr<const ReportNodesContainer> container;
        Error error;
        NodesArrived waiting;
    } pending;
    quint64 tickets = 0;

    static void post(const std::shared_ptr<BookState> &state, std::function<void()> work)
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [state, work = std::move(work)] {
            if (!state->finished)
                work();
        }, Qt::QueuedConnection);
    }
    static Error writeFailed()
    {
        return writerError(10, L10n::core(QStringLiteral("_ReportPDFWriter_WriteFailed"), QStringLiteral("CoreReports")));
    }
    void checkpoint(float progress, int reportIndex)
    {
        if (delegate)
            delegate->reportPDFWriterDidReachLayoutCheckpoint(writer, progress, int(wrappers.size()), reportIndex);
    }
    // The document given up on the worker, after whatever it is doing there.
    void giveUpDocument()
    {
        if (!document)
            return;
        std::shared_ptr<Document> given = std::move(document);
        document.reset();
        bookWorker()->start([given] { given->discard(); });
    }
    void finish(const QByteArray &data, const Error &error)
    {
        if (finished)
            return;
        finished = true;
        running = false;
        pending = Pending();
        parts.reset();
        pageCounts.clear();
        found.clear();
        foundWindows.clear();
        giveUpDocument();
        PDFCompletion done = std::move(completion);
        completion = {};
        if (done)
            done(data, error);
    }
    // A report of this many nodes (thousands of pages) is laid out or drawn before the next one
    // is built, so that two such reports are never held at once.
    static constexpr int LargeReportNodeCount = 20000;
    static bool isLarge(const ReportNodesContainer &container) { return container.nodesCount() > LargeReportNodeCount; }
    // A report of more than PartsPerWindow parts (a section of one report per object) is built,
    // laid out and drawn a window of parts at a time: the window's nodes after those carried over from
    // the window before, flowed from where the carried page began. Every page of a window but
    // its last is complete, since the next one began within the window, and is the page the
    // whole report has there (a page depends only on the nodes from where it begins); the last
    // one is carried on with its nodes, unless the window ends the report.
    struct PartsFlow
    {
        int partCount = 0;
        int nextPart = 0;
        // Worker only, between windows:
        QList<ReportNode> carried;
        ReportPageStart start;
        int pages = 0;
        // The pages of each window: found while counting, taken while drawing.
        std::vector<Found> found;
        size_t window = 0;
    };
    std::shared_ptr<PartsFlow> parts;
    bool inWindows(int index) const { return wrappers[index]->nodesPartsCount() > PartsPerWindow; }
    static void nextWindow(const std::shared_ptr<BookState> &state, int index, int pass);
    static void flowWindow(const std::shared_ptr<BookState> &state, int index, int pass,
                           std::shared_ptr<const ReportNodesContainer> chunk, bool last);
    static void ask(const std::shared_ptr<BookState> &state, int pass, int index, NodesArrived then);
    static void nodes(const std::shared_ptr<BookState> &state, int pass, int index, NodesArrived then);
    static void countNext(const std::shared_ptr<BookState> &state);
    // The wrapper's pages counted or drawn, as the pass says: a window of its parts at a time
    // when it has many, else from its nodes built whole.
    static void pagesOf(const std::shared_ptr<BookState> &state, int index, int pass);
    static void count(const std::shared_ptr<BookState> &state, int index,
                      std::shared_ptr<const ReportNodesContainer> container);
    static void numberPages(const std::shared_ptr<BookState> &state);
    static void startDrawing(const std::shared_ptr<BookState> &state);
    static void drawNext(const std::shared_ptr<BookState> &state, int index);
    static void drawReport(const std::shared_ptr<BookState> &state, int index,
                           std::shared_ptr<const ReportNodesContainer> container);
    static void closeDocument(const std::shared_ptr<BookState> &state);
    static bool drawPages(const BookState &state, Document &document, const ReportLayout &layout, int count,
                          const ReportNodesContainer &container, int total, Error *error,
                          const std::function<void(int page)> &drawn = {});
};

// Worker only. Draws the layout's first `count` pages into the document after the pages it
// holds, giving the laid-out pages back after each one; `drawn` is told of each page drawn. False
// when cancelled before a page (the error left null) or when a new page could not be begun.
bool ReportPDFWriter::BookState::drawPages(const BookState &state, Document &document, const ReportLayout &layout,
                                           int count, const ReportNodesContainer &container, int total, Error *error,
                                           const std::function<void(int page)> &drawn)
{
    const int offset = document.drawnPages;
    for (int p = 0; p < count; ++p) {
        if (state.cancelled) {
            *error = Error();
            return false;
        }
        if (document.drawnPages > 0 && !document.device->newPage()) {
            *error = writeFailed();
            return false;
        }
        ReportPageRenderer::drawPage(&document.painter, layout, p, container, offset, total);
        ++document.drawnPages;
        layout.releasePages();
        if (drawn)
            drawn(p);
    }
    return true;
}

void ReportPDFWriter::BookState::ask(const std::shared_ptr<BookState> &state, int pass, int index, NodesArrived then)
{
    state->pending = Pending();
    state->pending.pass = pass;
    state->pending.index = index;
    state->pending.ticket = ++state->tickets;
    state->pending.waiting = std::move(then);
    const quint64 ticket = state->pending.ticket;
    // A wrapper answers once; a second answer, one no longer waited for, or one after the
    // writer finished is ignored.
    auto answered = std::make_shared<bool>(false);
    state->wrappers[index]->retrieveNodesContainerForBookWithCitationsContainer(
        &state->citations, 2, [state, ticket, answered](std::unique_ptr<ReportNodesContainer> container, const Error &error) {
            if (*answered || state->finished || state->pending.ticket != ticket)
                return;
            *answered = true;
            std::shared_ptr<const ReportNodesContainer> built(container ? container.release() : new ReportNodesContainer);
            Pending &pending = state->pending;
            if (pending.waiting) {
                NodesArrived waiting = std::move(pending.waiting);
                pending = Pending();
                waiting(std::move(built), error);
                return;
            }
            pending.answered = true;
            pending.container = std::move(built);
            pending.error = error;
        });
}

void ReportPDFWriter::BookState::nodes(const std::shared_ptr<BookState> &state, int pass, int index, NodesArrived then)
{
    Pending &pending = state->pending;
    if (pending.pass != pass || pending.index != index) {
        ask(state, pass, index, std::move(then));
        return;
    }
    if (!pending.answered) {
        pending.waiting = std::move(then);
        return;
    }
    Pending taken = std::move(pending);
    state->pending = Pending();
    then(std::move(taken.container), taken.error);
}

void ReportPDFWriter::BookState::countNext(const std::shared_ptr<BookState> &state)
{
    if (state->cancelled) {
        state->finish({}, Error());
        return;
    }
    if (state->index >= state->wrappers.size()) {
        numberPages(state);
        return;
    }
    const int index = state->index;
    if (state->delegate)
        state->delegate->reportPDFWriterDidStartCreatingPagesForReportWrapper(state->wrappers[index].get());
    state->checkpoint(0, index + 1);
    pagesOf(state, index, Counting);
}

void ReportPDFWriter::BookState::pagesOf(const std::shared_ptr<BookState> &state, int index, int pass)
{
    if (state->inWindows(index)) {
        state->parts = std::make_shared<PartsFlow>();
        state->parts->partCount = state->wrappers[index]->nodesPartsCount();
        if (pass == Drawing)
            state->parts->found = std::move(state->foundWindows[size_t(index)]);
        nextWindow(state, index, pass);
        return;
    }
    nodes(state, pass, index, [state, index, pass](std::shared_ptr<const ReportNodesContainer> container, const Error &error) {
        if (!error.isNull())
            state->finish({}, error);
        else if (pass == Drawing)
            drawReport(state, index, std::move(container));
        else
            count(state, index, std::move(container));
    });
}

void ReportPDFWriter::BookState::count(const std::shared_ptr<BookState> &state, int index,
                                       std::shared_ptr<const ReportNodesContainer> container)
{
    const bool large = isLarge(*container);
    const ReportPageFormat format = state->format;
    bookWorker()->start([state, index, container, format]() mutable {
        int pages = -1;
        Found found;
        {
            std::shared_ptr<ReportLayout> layout = ReportLayoutEngine::prepareLayout(*container, format);
            const double nodeCount = std::max(1, container->nodesCount());
            QElapsedTimer sinceReported;
            sinceReported.start();
            const bool complete = ReportLayoutEngine::findPagesSettingAhead(*layout, ReportPageStart(), &state->cancelled, [&](int pageIndex) {
                if (!sinceReported.hasExpired(100))
                    return;
                sinceReported.start();
                const float progress = float(layout->pageStart(pageIndex).nodeIndex / nodeCount);
                post(state, [state, progress, index] { state->checkpoint(progress, index + 1); });
            });
            if (complete) {
                pages = layout->pageCount();
                found = layout->foundPages();
            }
        }
        // Only the number of pages and where they begin are kept.
        container.reset();
        post(state, [state, index, pages, found] {
            if (pages < 0 || state->cancelled) {
                state->finish({}, Error());
                return;
            }
            state->pageCounts[size_t(index)] = pages;
            state->found[size_t(index)] = found;
            if (state->delegate)
                state->delegate->reportPDFWriterDidFinishedCreatingPagesForReportWrapper(state->wrappers[index].get());
            // A wrapper asked again (contents) carries on with the numbering, not the count.
            if (state->index == index) {
                ++state->index;
                countNext(state);
            } else {
                numberPages(state);
            }
        });
    });
    // While the worker counts this one, the next wrapper builds its nodes (unless this one is
    // large). Only after this one answered, so that a failing wrapper still stops the chain
    // before the next is asked.
    if (state->index == index && index + 1 < state->wrappers.size() && !state->cancelled && !large
        && !state->inWindows(index + 1))
        ask(state, Counting, index + 1, {});
}

void ReportPDFWriter::BookState::nextWindow(const std::shared_ptr<BookState> &state, int index, int pass)
{
    if (state->cancelled) {
        state->finish({}, Error());
        return;
    }
    PartsFlow &parts = *state->parts;
    const int first = parts.nextPart;
    const int count = std::min(PartsPerWindow, parts.partCount - first);
    parts.nextPart += count;
    const bool last = parts.nextPart >= parts.partCount;
    auto answered = std::make_shared<bool>(false);
    state->wrappers[index]->retrieveNodesContainerForPartsWithCitationsContainer(
        &state->citations, 2, first, count,
        [state, index, pass, last, answered](std::unique_ptr<ReportNodesContainer> container, const Error &error) {
            if (*answered || state->finished)
                return;
            *answered = true;
            if (!error.isNull()) {
                state->finish({}, error);
                return;
            }
            flowWindow(state, index, pass,
                       std::shared_ptr<const ReportNodesContainer>(container ? container.release() : new ReportNodesContainer),
                       last);
        });
}

void ReportPDFWriter::BookState::flowWindow(const std::shared_ptr<BookState> &state, int index, int pass,
                                            std::shared_ptr<const ReportNodesContainer> chunk, bool last)
{
    const std::shared_ptr<PartsFlow> parts = state->parts;
    const std::shared_ptr<Document> document = pass == Drawing ? state->document : nullptr;
    const ReportPageFormat format = state->format;
    const int total = state->totalPages;
    bookWorker()->start([state, index, pass, chunk, last, parts, document, format, total]() mutable {
        if (document && !document->device)
            return; // given up; the reason has been reported
        auto stop = [&](const Error &error) {
            if (document)
                document->discard();
            post(state, [state, error] { state->finish({}, error); });
        };
        {
            std::unique_ptr<ReportNodesContainer> window = chunk->copy();
            QList<ReportNode> nodes = std::move(parts->carried);
            parts->carried = {};
            nodes.append(chunk->nodes());
            chunk.reset();
            window->setNodes(nodes);
            std::shared_ptr<ReportLayout> layout = ReportLayoutEngine::prepareLayout(*window, format);
            // Drawing takes the pages counted for the same nodes from the same start.
            const size_t windowIndex = parts->window++;
            const Found counted = pass == Drawing && windowIndex < parts->found.size() ? parts->found[windowIndex] : nullptr;
            const bool adopted = counted && counted->starts.front().nodeIndex == parts->start.nodeIndex
                                 && counted->starts.front().position == parts->start.position
                                 && layout->adoptFoundPages(*counted);
            if (counted)
                parts->found[windowIndex].reset();
            if (!adopted && !ReportLayoutEngine::findPagesSettingAhead(*layout, parts->start, &state->cancelled)) {
                stop(Error());
                return;
            }
            if (pass == Counting)
                parts->found.push_back(layout->foundPages());
            const int pages = layout->pageCount();
            const int complete = last ? pages : pages - 1;
            if (document) {
                Error error;
                if (!drawPages(*state, *document, *layout, complete, *window, total, &error)) {
                    stop(error);
                    return;
                }
            }
            if (!last && pages > 0) {
                const ReportPageStart carried = layout->pageStart(pages - 1);
                parts->carried = nodes.mid(carried.nodeIndex);
                parts->start = ReportPageStart{0, carried.position};
            }
            parts->pages += std::max(0, complete);
        }
        post(state, [state, index, pass, last, parts] {
            if (state->cancelled) {
                state->finish({}, Error());
                return;
            }
            state->checkpoint(float(parts->nextPart) / float(std::max(1, parts->partCount)), index + 1);
            if (!last) {
                nextWindow(state, index, pass);
                return;
            }
            state->parts.reset();
            if (pass == Drawing) {
                drawNext(state, index + 1);
                return;
            }
            state->pageCounts[size_t(index)] = parts->pages;
            state->foundWindows[size_t(index)] = std::move(parts->found);
            if (state->delegate)
                state->delegate->reportPDFWriterDidFinishedCreatingPagesForReportWrapper(state->wrappers[index].get());
            ++state->index;
            countNext(state);
        });
    });
}

void ReportPDFWriter::BookState::numberPages(const std::shared_ptr<BookState> &state)
{
    if (state->cancelled) {
        state->finish({}, Error());
        return;
    }
    // Where every wrapper's pages begin, numbered from 1 through the book.
    QHash<quint64, int> startPages;
    int page = 1;
    for (int i = 0; i < state->wrappers.size(); ++i) {
        const quint64 identifier = state->wrappers[i]->bookItemIdentifier();
        if (identifier && !startPages.contains(identifier))
            startPages.insert(identifier, page);
        page += state->pageCounts[size_t(i)];
    }
    state->totalPages = page - 1;
    if (state->countsOnly) {
        state->startPages = startPages;
        state->finish({}, Error());
        return;
    }
    // A wrapper that shows those numbers is told them and counted again, once; its page count
    // does not change with the numbers.
    if (!state->renumbered) {
        state->renumbered = true;
        for (int i = 0; i < state->wrappers.size(); ++i)
            if (state->wrappers[i]->dependsOnStartPagesOfBookItems())
                state->askedAgain.append(i);
    }
    if (!state->askedAgain.isEmpty()) {
        const int index = state->askedAgain.takeFirst();
        state->wrappers[index]->setStartPagesOfBookItems(startPages);
        nodes(state, Counting, index, [state, index](std::shared_ptr<const ReportNodesContainer> container, const Error &error) {
            if (!error.isNull())
                state->finish({}, error);
            else
                count(state, index, std::move(container));
        });
        return;
    }
    startDrawing(state);
}

void ReportPDFWriter::BookState::startDrawing(const std::shared_ptr<BookState> &state)
{
    // Summed by numberPages() over the last count.
    const int total = state->totalPages;
    if (total == 0) {
        state->finish({}, writerError(11, L10n::core(QStringLiteral("_ReportPDFWriter_NoPages"), QStringLiteral("CoreReports"))));
        return;
    }
    auto document = std::make_shared<Document>();
    state->document = document;
    const ReportPageFormat format = state->format;
    const QString title = state->title, creator = state->creator;
    if (state->target) {
        document->target = state->target;
        document->abandonTarget = state->abandonTarget;
        bookWorker()->start([state, document] {
            document->device = document->target.get();
            document->sinceReported.start();
            if (!document->painter.begin(document->device)) {
                document->discard();
                post(state, [state] { state->finish({}, writeFailed()); });
            }
        });
        drawNext(state, 0);
        return;
    }
    QDir().mkpath(DatabasesManager::pathToArborloreTempFolder());
    document->path = QDir(DatabasesManager::pathToArborloreTempFolder())
                         .filePath(QStringLiteral("Book-%1.pdf").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    bookWorker()->start([state, document, format, title, creator] {
        document->pdf = std::make_unique<QPdfWriter>(document->path);
        QPdfWriter *pdf = document->pdf.get();
        document->device = pdf;
        pdf->setResolution(72); // one device unit per point: pages draw in points
        pdf->setPageLayout(format.pageLayout());
        pdf->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        pdf->setTitle(title);
        pdf->setCreator(creator);
        document->sinceReported.start();
        if (!document->painter.begin(pdf)) {
            document->discard();
            post(state, [state] { state->finish({}, writeFailed()); });
        }
    });
    drawNext(state, 0);
}

void ReportPDFWriter::BookState::drawNext(const std::shared_ptr<BookState> &state, int index)
{
    if (state->cancelled) {
        state->finish({}, Error());
        return;
    }
    if (index >= state->wrappers.size()) {
        closeDocument(state);
        return;
    }
    pagesOf(state, index, Drawing);
}

void ReportPDFWriter::BookState::drawReport(const std::shared_ptr<BookState> &state, int index,
                                            std::shared_ptr<const ReportNodesContainer> container)
{
    const bool large = isLarge(*container);
    const std::shared_ptr<Document> document = state->document;
    const ReportPageFormat format = state->format;
    const int total = state->totalPages;
    Found counted = std::move(state->found[size_t(index)]);
    state->found[size_t(index)].reset();
    bookWorker()->start([state, document, index, container, format, total, counted]() mutable {
        if (!document->device)
            return; // given up; the reason has been reported
        auto stop = [&](const Error &error) {
            document->discard();
            post(state, [state, error] { state->finish({}, error); });
        };
        {
            std::shared_ptr<ReportLayout> layout = ReportLayoutEngine::prepareLayout(*container, format);
            // The pages counted for the same nodes, else found again.
            const bool adopted = counted && layout->adoptFoundPages(*counted);
            counted.reset();
            if (!adopted && !ReportLayoutEngine::findPages(*layout, &state->cancelled)) {
                stop(Error());
                return;
            }
            const int pages = layout->pageCount();
            Error error;
            const bool drawn = drawPages(*state, *document, *layout, pages, *container, total, &error, [&](int p) {
                if (document->sinceReported.hasExpired(100)) {
                    document->sinceReported.start();
                    const float progress = float(p + 1) / float(pages);
                    post(state, [state, progress, index] { state->checkpoint(progress, index + 1); });
                }
            });
            if (!drawn) {
                stop(error);
                return;
            }
        }
        // The report's nodes go as soon as its pages are drawn.
        container.reset();
        post(state, [state, index] { drawNext(state, index + 1); });
    });
    // While the worker draws this one, the next wrapper builds its nodes again (unless this
    // one is large).
    if (index + 1 < state->wrappers.size() && !state->cancelled && !large && !state->inWindows(index + 1))
        ask(state, Drawing, index + 1, {});
}

void ReportPDFWriter::BookState::closeDocument(const std::shared_ptr<BookState> &state)
{
    // The progress ends at the last report however fast its pages were drawn.
    state->checkpoint(1.0f, int(state->wrappers.size()));
    const std::shared_ptr<Document> document = state->document;
    const QString author = state->author;
    const QString outputPath = state->outputPath;
    bookWorker()->start([state, document, author, outputPath] {
        if (!document->device)
            return;
        const bool complete = document->painter.end();
        if (document->target) {
            // Drawn on the given device: nothing to read back.
            document->discard();
            post(state, [state, complete] {
                if (state->cancelled)
                    state->finish({}, Error());
                else
                    state->finish({}, complete ? Error() : writeFailed());
            });
            return;
        }
        document->pdf.reset();
        if (!outputPath.isEmpty()) {
            QString why;
            const bool drawn = complete && (author.isEmpty() || addAuthorToPDFFile(document->path, author));
            const bool written = drawn && copyIntoPlace(document->path, outputPath, state->cancelled, &why);
            document->discard();
            post(state, [state, drawn, written, why] {
                state->written = written;
                if (written || state->cancelled)
                    state->finish({}, Error());
                else
                    state->finish({}, drawn ? writerError(FileNotWrittenError, why) : writeFailed());
            });
            return;
        }
        QFile file(document->path);
        QByteArray data;
        if (complete && file.open(QIODevice::ReadOnly)) {
            // Read once into a buffer with room for the author's few hundred bytes, so that
            // neither reading nor adding the author holds the document twice.
            const qint64 size = file.size();
            data.reserve(qsizetype(size) + 4096);
            data.resize(qsizetype(size));
            if (file.read(data.data(), size) != size)
                data.clear();
        }
        file.close();
        document->discard();
        if (data.isEmpty() || (!author.isEmpty() && !setAuthorOfPDFData(&data, author))) {
            post(state, [state] { state->finish({}, writeFailed()); });
            return;
        }
        post(state, [state, data] {
            if (state->cancelled)
                state->finish({}, Error());
            else
                state->finish(data, Error());
        });
    });
}

ReportPDFWriter::ReportPDFWriter(const QList<ReportBaseWrapper> &wrappers, int mode,
                                 const ReportPageFormat &pageFormat)
    : m_wrappers(wrappers)
    , m_pageFormat(pageFormat)
    , m_mode(mode)
{
}

ReportPDFWriter::ReportPDFWriter(const QList<std::shared_ptr<ReportBaseWrapper>> &wrappers, int mode,
                                 const ReportPageFormat &pageFormat)
    : m_pageFormat(pageFormat)
    , m_mode(mode)
    , m_book(std::make_shared<BookState>())
{
    m_book->wrappers = wrappers;
    m_book->format = pageFormat;
    m_book->writer = this;
    for (const auto &wrapper : wrappers)
        if (wrapper)
            m_wrappers.append(ReportBaseWrapper(wrapper->reportNodesContainer()));
}

ReportPDFWriter::~ReportPDFWriter()
{
    teardown();
}

void ReportPDFWriter::setReportPDFWriterDelegate(ReportPDFWriterDelegateProtocol *delegate)
{
    if (m_book)
        m_book->delegate = delegate;
}

ReportPDFWriterDelegateProtocol *ReportPDFWriter::reportPDFWriterDelegate() const
{
    return m_book ? m_book->delegate : nullptr;
}

void ReportPDFWriter::setPdfInfo_Title(const QString &title)
{
    if (m_book)
        m_book->title = title;
}

void ReportPDFWriter::setPdfInfo_Author(const QString &author)
{
    if (m_book)
        m_book->author = author;
}

void ReportPDFWriter::setPdfInfo_Creator(const QString &creator)
{
    if (m_book)
        m_book->creator = creator;
}

bool ReportPDFWriter::isGenerating() const
{
    return m_book && m_book->running;
}

void ReportPDFWriter::generatePDFDataWithCompletionHandler(const PDFCompletion &completion)
{
    if (!m_book) {
        // Made with report containers: their pages, at once.
        startExport([completion](const Error &error, const QByteArray &data) {
            if (completion)
                completion(data, error);
        });
        return;
    }
    if (m_book->running || m_book->finished) {
        if (completion)
            completion({}, writerError(12, L10n::core(QStringLiteral("_ReportPDFWriter_Busy"), QStringLiteral("CoreReports"))));
        return;
    }
    m_book->countsOnly = false;
    m_book->completion = completion;
    m_book->running = true;
    m_book->index = 0;
    m_book->citations = ReportCitationsContainer();
    m_book->pageCounts.assign(size_t(m_book->wrappers.size()), 0);
    m_book->found.assign(size_t(m_book->wrappers.size()), nullptr);
    m_book->foundWindows.assign(size_t(m_book->wrappers.size()), {});
    for (const auto &wrapper : m_book->wrappers)
        if (!wrapper) {
            m_book->finish({}, writerError(13, L10n::core(QStringLiteral("_ReportPDFWriter_NoPages"), QStringLiteral("CoreReports"))));
            return;
        }
    const std::shared_ptr<BookState> state = m_book;
    BookState::post(state, [state] { BookState::countNext(state); });
}

void ReportPDFWriter::countPagesOfBookItemsWithCompletionHandler(const StartPagesCompletion &completion)
{
    if (!m_book) {
        if (completion)
            completion({}, writerError(13, L10n::core(QStringLiteral("_ReportPDFWriter_NoPages"), QStringLiteral("CoreReports"))));
        return;
    }
    // The state hands itself to the completion weakly: it owns the completion.
    std::weak_ptr<BookState> weak = m_book;
    generatePDFDataWithCompletionHandler([weak, completion](const QByteArray &, const Error &error) {
        const std::shared_ptr<BookState> state = weak.lock();
        if (completion)
            completion(state && error.isNull() ? state->startPages : QHash<quint64, int>(), error);
    });
    if (m_book->running)
        m_book->countsOnly = true;
}

void ReportPDFWriter::generatePDFFileAtPathWithCompletionHandler(const QString &path, const PDFFileCompletion &completion)
{
    if (!m_book) {
        startExport([completion, path](const Error &error, const QByteArray &data) {
            QSaveFile file(path);
            const bool written = error.isNull() && !data.isEmpty() && file.open(QIODevice::WriteOnly)
                                 && file.write(data) == data.size() && file.commit();
            if (completion)
                completion(written, error.isNull() && !written ? writerError(FileNotWrittenError, file.errorString()) : error);
        });
        return;
    }
    if (!m_book->running && !m_book->finished)
        m_book->outputPath = path;
    std::weak_ptr<BookState> weak = m_book;
    generatePDFDataWithCompletionHandler([weak, completion, path](const QByteArray &, const Error &error) {
        const std::shared_ptr<BookState> state = weak.lock();
        if (completion)
            completion(state && state->outputPath == path && state->written && error.isNull(), error);
    });
}

bool ReportPDFWriter::isFileNotWrittenError(const Error &error)
{
    return error.code() == FileNotWrittenError && error.domain() == QLatin1String("ArborloreReportErrorDomain");
}

int ReportPDFWriter::countedPageCount() const
{
    return m_book ? m_book->totalPages : 0;
}

bool ReportPDFWriter::isCancelled() const
{
    return m_book && m_book->cancelled;
}

void ReportPDFWriter::cancelPDFGeneration()
{
    if (m_book)
        m_book->cancelled = true;
}

void ReportPDFWriter::teardown()
{
    if (!m_book)
        return;
    m_book->cancelled = true;
    m_book->delegate = nullptr;
    m_book->completion = {};
    m_book->finish({}, Error()); // nobody left to tell; the document is given up
    m_book->writer = nullptr;
}

namespace {

QByteArray authorUpdate(QByteArrayView data, const QString &author);

// The author added as an incremental update: a new information dictionary (the old one's
// entries and the author), a cross-reference section for it and a trailer pointing back to the
// previous section. The document's own bytes stay as they are, so the cost does not grow with
// the pages. False when the document is not in a form this handles (then nothing is changed).
bool appendAuthorAsIncrementalUpdate(QByteArray *data, const QString &author)
{
    const QByteArray update = authorUpdate(QByteArrayView(*data), author);
    if (update.isEmpty())
        return false;
    data->append(update);
    return true;
}

// The bytes of that update for the document (empty when it is not in a form this handles).
QByteArray authorUpdate(QByteArrayView data, const QString &author)
{
    const qsizetype at = data.lastIndexOf(QByteArrayView("startxref"));
    if (at < 0)
        return {};
    bool ok = false;
    const qint64 previous =
        data.sliced(at + 9, std::min<qsizetype>(40, data.size() - at - 9)).toByteArray().simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok || previous <= 0 || previous >= at || data.sliced(previous, std::min<qsizetype>(4, data.size() - previous)) != QByteArrayView("xref"))
        return {}; // a cross-reference stream, or no table where it should be
    // Read (only the cross-reference table, the trailer and the old dictionary) before the data
    // grows: the reader points into it.
    long long number = 0;
    std::string infoText, kept;
    {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("book.pdf", data.constData(), size_t(data.size()));
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle size = trailer.getKey("/Size");
        if (!trailer.isDictionary() || !size.isInteger() || size.getIntValue() <= 0)
            return {};
        number = size.getIntValue();
        QPDFObjectHandle oldInfo = trailer.getKey("/Info");
        QPDFObjectHandle info = oldInfo.isDictionary() ? oldInfo.shallowCopy() : QPDFObjectHandle::newDictionary();
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        infoText = info.unparse();
        for (const std::string &key : trailer.getKeys())
            if (key != "/Info" && key != "/Prev" && key != "/Size")
                kept += key + " " + trailer.getKey(key).unparse() + " ";
    }
    QByteArray update;
    if (!data.endsWith('\n'))
        update += '\n';
    const qint64 objectOffset = data.size() + update.size();
    update += QByteArray::number(number) + " 0 obj\n" + QByteArray::fromStdString(infoText) + "\nendobj\n";
    const qint64 xrefOffset = data.size() + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(number) + " 1\n"
              + QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<< " + QByteArray::fromStdString(kept) + "/Info " + QByteArray::number(number) + " 0 R /Prev "
              + QByteArray::number(previous) + " /Size " + QByteArray::number(number + 1) + " >>\nstartxref\n"
              + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return update;
}

// The author added to a document file as that update, read from the file mapped (not held).
bool addAuthorToPDFFile(const QString &path, const QString &author)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() <= 0)
        return false;
    QByteArray update;
    try {
        const uchar *mapped = file.map(0, file.size());
        if (!mapped)
            return false;
        update = authorUpdate(QByteArrayView(reinterpret_cast<const char *>(mapped), qsizetype(file.size())), author);
        file.unmap(const_cast<uchar *>(mapped));
    } catch (const std::exception &) {
        return false;
    }
    return !update.isEmpty() && file.seek(file.size()) && file.write(update) == update.size();
}

// The file copied to the path, a piece at a time: nothing is at the path until all of it is.
// False when it could not be written (why says why), or when cancelled before the end.
bool copyIntoPlace(const QString &from, const QString &path, const std::atomic_bool &cancelled, QString *why)
{
    QFile source(from);
    QSaveFile target(path);
    if (!source.open(QIODevice::ReadOnly)) {
        *why = source.errorString();
        return false;
    }
    if (!target.open(QIODevice::WriteOnly)) {
        *why = target.errorString();
        return false;
    }
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        if (cancelled) {
            target.cancelWriting();
            return false;
        }
        const qint64 read = source.read(piece.data(), piece.size());
        if (read < 0) {
            *why = source.errorString();
            target.cancelWriting();
            return false;
        }
        if (read == 0)
            break;
        if (target.write(piece.constData(), read) != read) {
            *why = target.errorString();
            return false;
        }
    }
    if (!target.commit()) {
        *why = target.errorString();
        return false;
    }
    return true;
}

} // namespace

bool ReportPDFWriter::setAuthorOfPDFData(QByteArray *data, const QString &author)
{
    if (!data || data->isEmpty())
        return false;
    try {
        if (appendAuthorAsIncrementalUpdate(data, author))
            return true;
        // Any other form: the document written anew with the author.
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("book.pdf", data->constData(), size_t(data->size()));
        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        std::unique_ptr<Buffer> buffer(writer.getBuffer());
        *data = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void ReportPDFWriter::setTargetDevice(std::shared_ptr<QPagedPaintDevice> device, std::function<void()> abandon)
{
    if (m_book) {
        m_book->target = std::move(device);
        m_book->abandonTarget = std::move(abandon);
    }
}

int ReportPDFWriter::drawReportPages(QPagedPaintDevice *device, Error *error) const
{
    QPainter painter;
    bool first = true;
    int drawn = 0;
    for (const ReportBaseWrapper &wrapper : m_wrappers) {
        if (!wrapper.reportNodesContainer())
            continue;
        auto layout = ReportLayoutEngine::layoutNodes(*wrapper.reportNodesContainer(), m_pageFormat);
        for (int page = 0; page < layout->pageCount(); ++page) {
            if (first) {
                if (QPdfWriter *pdf = dynamic_cast<QPdfWriter *>(device))
                    pdf->setTitle(wrapper.reportNodesContainer()->title());
                if (!painter.begin(device)) {
                    *error = writerError(10, L10n::core(QStringLiteral("_ReportPDFWriter_WriteFailed"), QStringLiteral("CoreReports")));
                    return 0;
                }
                first = false;
            } else {
                device->newPage();
            }
            ReportPageRenderer::drawPage(&painter, *layout, page, *wrapper.reportNodesContainer());
            ++drawn;
        }
    }
    if (first) {
        *error = writerError(11, L10n::core(QStringLiteral("_ReportPDFWriter_NoPages"), QStringLiteral("CoreReports")));
        return 0;
    }
    if (!painter.end()) {
        *error = writerError(10, L10n::core(QStringLiteral("_ReportPDFWriter_WriteFailed"), QStringLiteral("CoreReports")));
        return 0;
    }
    return drawn;
}

int ReportPDFWriter::drawPages(QPagedPaintDevice *device, Error *error) const
{
    Error failure;
    const int pages = drawReportPages(device, &failure);
    if (error)
        *error = failure;
    return pages;
}

void ReportPDFWriter::startExport(const ReportWriterCompletion &completion)
{
    Error error;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72); // one device unit per point: pages draw in points
        pdf.setPageLayout(m_pageFormat.pageLayout());
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        pdf.setCreator(QStringLiteral("Arborlore"));
        if (drawReportPages(&pdf, &error) == 0) {
            completion(error, {});
            return;
        }
    }
    completion(Error(), data);
}

// Text

ReportTextWriter::ReportTextWriter(const QString &builderClassName,
                                   const QList<BaseConfiguration *> &configurations,
                                   CoreDataPackageController *packageController, int mode)
    : ReportTextWriter(builderClassName, configurations,
                       packageController ? packageController->managedObjectContext() : nullptr,
                       mode)
{
}

ReportTextWriter::ReportTextWriter(const QString &builderClassName,
                                   const QList<BaseConfiguration *> &configurations,
                                   ManagedObjectContext *context, int mode)
    : m_builderClassName(builderClassName)
    , m_configurations(configurations)
    , m_context(context)
    , m_mode(mode)
{
}

void ReportTextWriter::startExport(const ReportWriterCompletion &completion)
{
    std::unique_ptr<BaseReportBuilder> builder =
        ReportBuilderRegistry::createReportBuilder(m_builderClassName);
    if (!builder || !builder->itemContainerIsSuitableForPlainTextExport()) {
        completion(writerError(20, L10n::core(QStringLiteral("_ReportTextWriter_NotSuitable"), QStringLiteral("CoreReports"))), {});
        return;
    }
    for (BaseConfiguration *configuration : m_configurations)
        if (configuration && configuration->configurationClassName()
                                 == builder->configurationClassName())
            builder->setConfiguration(configuration);
    ReportBuildResult result = builder->buildReport(m_context);
    if (!result.container) {
        completion(result.error.isNull() ? writerError(21, L10n::core(QStringLiteral("_ReportTextWriter_Empty"), QStringLiteral("CoreReports")))
                                         : result.error,
                   {});
        return;
    }
    completion(Error(), m_mode == RTFMode ? rtfFromNodesContainer(*result.container)
                                          : plainTextFromNodesContainer(*result.container));
}

QByteArray ReportTextWriter::plainTextFromNodesContainer(const ReportNodesContainer &container)
{
    QString out;
    for (const ReportNode &node : container.nodes()) {
        switch (node.kind) {
        case ReportNode::Heading:
            if (!out.isEmpty())
                out += QLatin1Char('\n');
            out += node.plainText() + QLatin1Char('\n');
            if (node.level == 1)
                out += QString(node.plainText().size(), QLatin1Char('=')) + QLatin1Char('\n');
            break;
        case ReportNode::Paragraph:
            out += node.plainText() + QLatin1Char('\n');
            break;
        case ReportNode::Table:
            for (const QStringList &row : node.rows)
                out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return out.toUtf8();
}

QByteArray ReportTextWriter::rtfEscaped(const QString &text)
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // RTF counts in UTF-16 units: both halves go out as signed 16-bit \u values.
            for (QChar half : {text.at(i), text.at(i + 1)})
                out += "\\u" + QByteArray::number(qint16(half.unicode())) + '?';
            ++i;
            continue;
        }
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += char(code);
        } else if (code == '\n' || code == QChar::LineSeparator) {
            out += "\\line ";
        } else if (code == '\t') {
            out += "\\tab ";
        } else if (code < 0x20 || code >= 0x7f) {
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
        } else {
            out += char(code);
        }
    }
    return out;
}

QByteArray ReportTextWriter::rtfFromNodesContainer(const ReportNodesContainer &container)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\n";
    auto runs = [](const ReportNode &node) {
        QByteArray text;
        for (const ReportTextRun &run : node.runs) {
            QByteArray escaped = rtfEscaped(run.text);
            if (run.bold)
                escaped = "{\\b " + escaped + "}";
            if (run.italic)
                escaped = "{\\i " + escaped + "}";
            text += escaped;
        }
        return text;
    };
    for (const ReportNode &node : container.nodes()) {
        switch (node.kind) {
        case ReportNode::Heading:
            out += "{\\pard\\sb120\\sa60\\b\\fs" + QByteArray::number(40 - 6 * node.level) + ' '
                   + runs(node) + "\\par}\n";
            break;
        case ReportNode::Paragraph:
            out += "{\\pard\\fs20 " + runs(node) + "\\par}\n";
            break;
        case ReportNode::Table:
            for (int r = 0; r < node.rows.size(); ++r) {
                QByteArray line;
                for (const QString &cell : node.rows[r])
                    line += (line.isEmpty() ? "" : "\\tab ") + rtfEscaped(cell);
                out += "{\\pard\\fs20" + QByteArray(r < node.headerRowCount ? "\\b " : " ") + line
                       + "\\par}\n";
            }
            break;
        default:
            break;
        }
    }
    out += "}\n";
    return out;
}

// CSV

void ReportCSVWriterConfiguration::registerConfigurationClass()
{
    if (!ConfigurationController::isConfigurationClassRegistered(ClassName))
        ConfigurationController::registerConfigurationClass(
            ClassName, [] { return new ReportCSVWriterConfiguration; });
}

QList<ConfigurationPropertyDescription> ReportCSVWriterConfiguration::propertyDescriptions() const
{
    using namespace ReportControlDescriptions;
    return {{SeparatorKey, 0,
             popup("_ReportCSV_Separator",
                   {"_ReportCSV_SeparatorComma", "_ReportCSV_SeparatorSemicolon", "_ReportCSV_SeparatorTab"})},
            {QuoteAllKey, false, checkbox("_ReportCSV_QuoteAll")},
            {HeaderRowKey, true, checkbox("_ReportCSV_HeaderRow")},
            {WindowsLineEndsKey, true, checkbox("_ReportCSV_WindowsLineEnds")},
            {EncodingKey, 0,
             popup("_ReportCSV_Encoding",
                   {"_ReportCSV_EncodingUTF8", "_ReportCSV_EncodingUTF8BOM", "_ReportCSV_EncodingUTF16"})},
            {FormulaGuardKey, true, checkbox("_ReportCSV_FormulaGuard")}};
}

ReportCSVWriter::ReportCSVWriter(std::shared_ptr<ReportBuilderItemsContainer> items,
                                 BaseConfiguration *configuration,
                                 BaseConfiguration *stylerConfiguration)
    : m_items(std::move(items))
    , m_configuration(configuration)
{
    Q_UNUSED(stylerConfiguration) // CSV carries no styling
}

QString ReportCSVWriter::csvField(const QString &value, QChar separator, bool quoteAll, bool guard)
{
    QString field = value;
    // A spreadsheet reads these leads as the start of a formula.
    static const QString formulaLeads = QStringLiteral("=+-@\t\r");
    if (guard && !field.isEmpty() && formulaLeads.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    const bool needsQuotes = quoteAll || field.contains(separator) || field.contains(QLatin1Char('"'))
                             || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return field;
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

void ReportCSVWriter::startExport(const ReportWriterCompletion &completion)
{
    if (!m_items) {
        completion(writerError(30, L10n::core(QStringLiteral("_ReportCSVWriter_NoTable"), QStringLiteral("CoreReports"))), {});
        return;
    }
    auto option = [this](const QString &key) {
        return m_configuration ? m_configuration->value(key)
                               : ReportCSVWriterConfiguration().defaultValueForPropertyName(key);
    };
    static const QChar separators[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    const QChar separator = separators[qBound(0, option(ReportCSVWriterConfiguration::SeparatorKey).toInt(), 2)];
    const bool quoteAll = option(ReportCSVWriterConfiguration::QuoteAllKey).toBool();
    const bool guard = option(ReportCSVWriterConfiguration::FormulaGuardKey).toBool();
    const QString lineEnd = option(ReportCSVWriterConfiguration::WindowsLineEndsKey).toBool()
                                ? QStringLiteral("\r\n")
                                : QStringLiteral("\n");
    QString out;
    auto writeRow = [&](const QStringList &row) {
        QStringList fields;
        for (const QString &cell : row)
            fields.append(csvField(cell, separator, quoteAll, guard));
        out += fields.join(separator) + lineEnd;
    };
    if (option(ReportCSVWriterConfiguration::HeaderRowKey).toBool() && !m_items->headerRow.isEmpty())
        writeRow(m_items->headerRow);
    for (const QStringList &row : m_items->rows)
        writeRow(row);
    QByteArray data;
    switch (option(ReportCSVWriterConfiguration::EncodingKey).toInt()) {
    case 1:
        data = QByteArray("\xEF\xBB\xBF") + out.toUtf8();
        break;
    case 2: {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        data = encoder.encode(out);
        break;
    }
    default:
        data = out.toUtf8();
    }
    completion(Error(), data);
}
