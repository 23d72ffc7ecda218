#include "ReportWriters.h"

#include "ReportCitationsContainer.h"
#include "ReportControlDescriptions.h"
#include "ReportPDFPartsJoiner.h"

#include "ReportPageRenderer.h"

#include "core/configuration/ConfigurationController.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"

#include "core/media/PdfStructure.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSemaphore>
#include <QStringEncoder>
#include <QThread>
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
// A pool of one thread that is never retired, for work that keeps per-thread font set-up.
QThreadPool *keptThread()
{
    auto *pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    return pool;
}

QThreadPool *bookWorker()
{
    static QThreadPool *pool = keptThread();
    return pool;
}

// The threads that draw the pages of a large book, each into a document of its own (a part of
// the book), kept for the life of the process: the first is the book worker. Each thread sets
// up its own fonts; no font, text layout or painter is shared between them.
int drawingThreadsAtMost()
{
    return std::clamp(QThread::idealThreadCount() / 3, 1, 4);
}

// The thread of a document: the documents of a book beyond the threads take turns on them.
QThreadPool *drawingThread(int drawer)
{
    static const std::vector<QThreadPool *> pools = [] {
        std::vector<QThreadPool *> made{bookWorker()};
        for (int i = 1; i < drawingThreadsAtMost(); ++i)
            made.push_back(keptThread());
        return made;
    }();
    return pools[size_t(std::max(0, drawer)) % pools.size()];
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
// to the main thread; everything here except `cancelled` (and the documents, each touched by
// its drawing thread only) is touched on the main thread only.
//
// The count keeps of each report only its number of pages: its nodes and layout are dropped
// once counted, and built again when its pages are drawn; but a book of one report of at most
// OneReportNodesKeptAtMost nodes is drawn from the nodes it was counted with, which the count
// holds in any case. While counting, the nodes of at most two reports (or windows of parts)
// are held: the one on the worker and the next one, built meanwhile on the main thread; only
// one after a large report. While drawing, at most two pieces for each drawing thread. So the
// memory does not grow with the length of the book.
struct ReportPDFWriter::BookState
{
    using NodesArrived = std::function<void(std::shared_ptr<const ReportNodesContainer> container, const Error &error)>;
    enum Pass { Counting = 0, Drawing = 1 };

    // A document being drawn: made, drawn into and closed on its drawing thread only.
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
    // The nodes of a book's only report as counted, until its pages are drawn from them.
    std::shared_ptr<const ReportNodesContainer> countedNodes;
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
    // The documents drawn into, one for each drawing thread (the parts of the book, joined once
    // all are drawn), and the file they are joined into (touched on the book worker only).
    std::vector<std::shared_ptr<Document>> documents;
    std::shared_ptr<Document> joined;
    int drawingThreads = 0; // at most; 0: as many as the machine has for it
    // The drawing hands out pieces (a report, or a window of a report's parts) to the drawing
    // threads in turn, in the order of the book, while few enough are being drawn. A piece's
    // pages and the nodes it carries on to the next window are those counted, so that the next
    // piece can be handed out before it is drawn; a piece whose pages were not counted for the
    // same nodes (or a large one) is waited for.
    struct Piece
    {
        int drawer = 0;
        int pages = -1; // drawn: -1 until then
        int index = 0;
        float progress = -1; // of its report once drawn; -1: none to show
        bool counted = false;
    };
    std::vector<Piece> pieces;
    size_t piecesShown = 0;
    int piecesDrawing = 0;
    int waitingFor = -1;
    bool asking = false;
    int pagesHandedOut = 0;
    int closing = 0;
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
    // The progress of a report drawn in ranges on several threads, whose posts may pass each
    // other: shown only when it goes further.
    int forwardIndex = -1;
    float forwardProgress = -1;
    void checkpointForward(float progress, int reportIndex)
    {
        if (reportIndex == forwardIndex && progress <= forwardProgress)
            return;
        forwardIndex = reportIndex;
        forwardProgress = progress;
        checkpoint(progress, reportIndex);
    }
    // Each document given up on its thread, after whatever it is doing there.
    void giveUpDocument()
    {
        std::vector<std::shared_ptr<Document>> given = std::move(documents);
        documents.clear();
        for (size_t k = 0; k < given.size(); ++k)
            drawingThread(int(k))->start([document = given[k]] { document->discard(); });
        if (joined) {
            std::shared_ptr<Document> file = std::move(joined);
            joined.reset();
            bookWorker()->start([file] { file->discard(); });
        }
    }
    void finish(const QByteArray &data, const Error &error)
    {
        if (finished)
            return;
        finished = true;
        running = false;
        pending = Pending();
        parts.reset();
        pieces.clear();
        pageCounts.clear();
        countedNodes.reset();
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
        // While counting, the next window is built while the worker lays out the one before (the
        // worker takes them in order): the windows on the worker, and whether one is asked for.
        int counting = 0;
        bool asking = false;
        // While counting the worker's only, between windows (while drawing the main thread's):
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
    static void drawNext(const std::shared_ptr<BookState> &state);
    static void drawReport(const std::shared_ptr<BookState> &state, int index,
                           std::shared_ptr<const ReportNodesContainer> container);
    static void drawWindow(const std::shared_ptr<BookState> &state, int index,
                           std::shared_ptr<const ReportNodesContainer> chunk, bool last);
    // What a piece is drawn from, and what it ends with (pages counted: -1 when not known).
    struct PieceWork
    {
        int index = 0;
        std::shared_ptr<const ReportNodesContainer> container;
        ReportPageStart start;
        Found counted;
        int countedPages = -1;
        // A range of a counted report's pages (a report long enough for several documents is
        // drawn in ranges, one on each): its first page, and all the report's pages (-1: the
        // piece is the whole report or window).
        int firstPage = 0;
        int reportPages = -1;
        std::shared_ptr<std::atomic_int> rangesDrawn; // the report's pages drawn by its ranges
        bool window = false;
        bool last = true;
        float progress = -1;
        bool large = false;
    };
    static void drawPiece(const std::shared_ptr<BookState> &state, PieceWork work);
    static void pieceDrawn(const std::shared_ptr<BookState> &state, int piece, int pages,
                           const QList<ReportNode> &carried, const ReportPageStart &start);
    static void closeDocument(const std::shared_ptr<BookState> &state);
    static void documentClosed(const std::shared_ptr<BookState> &state, bool complete);
    static void deliver(const std::shared_ptr<BookState> &state, const std::shared_ptr<Document> &result,
                        const QStringList &parts, const std::vector<ReportPDFPartsJoiner::Run> &runs,
                        const QString &author, const QString &outputPath);
    static bool drawPages(const BookState &state, Document &document, const ReportLayout &layout, int first,
                          int count, int pageOffset, const ReportNodesContainer &container, int total, Error *error,
                          const std::function<void(int page)> &drawn = {});
};

// The document's thread only. Draws `count` pages of the layout from its page `first` on into
// the document after the pages it holds, the layout's page p numbered pageOffset + p + 1 in the
// book, giving the laid-out pages back after each one; `drawn` is told of each page drawn. False
// when cancelled before a page (the error left null) or when a new page could not be begun.
bool ReportPDFWriter::BookState::drawPages(const BookState &state, Document &document, const ReportLayout &layout,
                                           int first, int count, int pageOffset, const ReportNodesContainer &container,
                                           int total, Error *error, const std::function<void(int page)> &drawn)
{
    const int offset = pageOffset;
    for (int p = first; p < first + count; ++p) {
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
    // Drawn as counted when kept, on a later turn as its wrapper would answer.
    if (pass == Drawing && state->countedNodes) {
        post(state, [then = std::move(then), kept = std::move(state->countedNodes)] { then(kept, Error()); });
        state->countedNodes.reset();
        return;
    }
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
    state->countedNodes.reset();
    if (state->wrappers.size() == 1 && !state->countsOnly && container->nodesCount() <= OneReportNodesKeptAtMost)
        state->countedNodes = container;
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
    parts.asking = true;
    state->wrappers[index]->retrieveNodesContainerForPartsWithCitationsContainer(
        &state->citations, 2, first, count,
        [state, index, pass, last, answered](std::unique_ptr<ReportNodesContainer> container, const Error &error) {
            if (*answered || state->finished)
                return;
            *answered = true;
            if (state->parts)
                state->parts->asking = false;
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
    if (pass == Drawing) {
        drawWindow(state, index, std::move(chunk), last);
        return;
    }
    const std::shared_ptr<PartsFlow> parts = state->parts;
    const ReportPageFormat format = state->format;
    const float progress = float(parts->nextPart) / float(std::max(1, parts->partCount));
    ++parts->counting;
    bookWorker()->start([state, index, chunk, last, parts, format, progress]() mutable {
        {
            std::unique_ptr<ReportNodesContainer> window = chunk->copy();
            QList<ReportNode> nodes = std::move(parts->carried);
            parts->carried = {};
            nodes.append(chunk->nodes());
            chunk.reset();
            window->setNodes(nodes);
            std::shared_ptr<ReportLayout> layout = ReportLayoutEngine::prepareLayout(*window, format);
            if (!ReportLayoutEngine::findPagesSettingAhead(*layout, parts->start, &state->cancelled)) {
                post(state, [state] { state->finish({}, Error()); });
                return;
            }
            parts->found.push_back(layout->foundPages());
            const int pages = layout->pageCount();
            const int complete = last ? pages : pages - 1;
            if (!last && pages > 0) {
                const ReportPageStart carried = layout->pageStart(pages - 1);
                parts->carried = nodes.mid(carried.nodeIndex);
                parts->start = ReportPageStart{0, carried.position};
            }
            parts->pages += std::max(0, complete);
        }
        post(state, [state, index, last, parts, progress] {
            if (state->cancelled) {
                state->finish({}, Error());
                return;
            }
            --parts->counting;
            state->checkpoint(progress, index + 1);
            if (!last) {
                if (!parts->asking && parts->counting < 2 && parts->nextPart < parts->partCount)
                    nextWindow(state, index, Counting);
                return;
            }
            state->parts.reset();
            state->pageCounts[size_t(index)] = parts->pages;
            state->foundWindows[size_t(index)] = std::move(parts->found);
            if (state->delegate)
                state->delegate->reportPDFWriterDidFinishedCreatingPagesForReportWrapper(state->wrappers[index].get());
            ++state->index;
            countNext(state);
        });
    });
    // The next window is built meanwhile, one ahead at most.
    if (!last && !parts->asking && parts->counting < 2 && !state->cancelled)
        nextWindow(state, index, Counting);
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
    state->index = 0;
    state->parts.reset();
    state->pieces.clear();
    state->piecesShown = 0;
    state->piecesDrawing = 0;
    state->waitingFor = -1;
    state->asking = false;
    state->pagesHandedOut = 0;
    state->closing = 0;
    if (state->target) {
        // One device: drawn on one thread.
        auto document = std::make_shared<Document>();
        state->documents = {document};
        document->target = state->target;
        document->abandonTarget = state->abandonTarget;
        drawingThread(0)->start([state, document] {
            document->device = document->target.get();
            document->sinceReported.start();
            if (!document->painter.begin(document->device)) {
                document->discard();
                post(state, [state] { state->finish({}, writeFailed()); });
            }
        });
        drawNext(state);
        return;
    }
    // A large book is drawn in parts on several threads, joined once all are drawn.
    const int most = state->drawingThreads > 0 ? state->drawingThreads : drawingThreadsAtMost();
    const int parts = std::clamp(total / PagesPerDrawingThread, 1, std::max(1, most));
    QDir().mkpath(DatabasesManager::pathToArborloreTempFolder());
    const QString name = QDir(DatabasesManager::pathToArborloreTempFolder())
                             .filePath(QStringLiteral("Book-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    if (parts > 1) {
        state->joined = std::make_shared<Document>();
        state->joined->path = name + QStringLiteral(".pdf");
    }
    const ReportPageFormat format = state->format;
    const QString title = state->title, creator = state->creator;
    for (int k = 0; k < parts; ++k) {
        auto document = std::make_shared<Document>();
        document->path = parts > 1 ? QStringLiteral("%1-%2.pdf").arg(name).arg(k + 1) : name + QStringLiteral(".pdf");
        state->documents.push_back(document);
        drawingThread(k)->start([state, document, format, title, creator] {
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
    }
    drawNext(state);
}

void ReportPDFWriter::BookState::drawNext(const std::shared_ptr<BookState> &state)
{
    if (state->finished)
        return;
    if (state->cancelled) {
        state->finish({}, Error());
        return;
    }
    // Two pieces a thread: one drawn, the next ready.
    const int room = 2 * int(state->documents.size());
    while (!state->asking && state->waitingFor < 0 && state->piecesDrawing < room && !state->finished) {
        if (state->index >= state->wrappers.size()) {
            if (state->piecesDrawing == 0 && state->closing == 0)
                closeDocument(state);
            return;
        }
        state->asking = true;
        if (state->parts)
            nextWindow(state, state->index, Drawing);
        else
            pagesOf(state, state->index, Drawing);
    }
}

void ReportPDFWriter::BookState::drawReport(const std::shared_ptr<BookState> &state, int index,
                                            std::shared_ptr<const ReportNodesContainer> container)
{
    state->asking = false;
    PieceWork work;
    work.index = index;
    work.counted = std::move(state->found[size_t(index)]);
    state->found[size_t(index)].reset();
    // Its pages as counted when they were counted for the same nodes.
    if (work.counted && !work.counted->starts.empty()
        && work.counted->nodesPrint == ReportLayoutEngine::nodesPrint(container->nodes()))
        work.countedPages = int(work.counted->starts.size());
    // While a large one is drawn, no other report is built.
    work.large = isLarge(*container);
    work.container = std::move(container);
    ++state->index;
    // A report of counted pages enough for several documents is drawn in ranges of its pages,
    // each on the next document's thread, so that one long report does not wait on one thread.
    const int ranges = work.countedPages > 0 ? std::clamp(work.countedPages / (PagesPerDrawingThread / 2), 1,
                                                          int(state->documents.size()))
                                             : 1;
    if (ranges > 1) {
        const int pages = work.countedPages;
        work.reportPages = pages;
        work.rangesDrawn = std::make_shared<std::atomic_int>(0);
        for (int r = 0; r < ranges; ++r) {
            PieceWork range = work;
            range.firstPage = pages * r / ranges;
            range.countedPages = pages * (r + 1) / ranges - range.firstPage;
            range.large = work.large && r == ranges - 1;
            drawPiece(state, std::move(range));
        }
    } else {
        drawPiece(state, std::move(work));
    }
    post(state, [state] { drawNext(state); });
}

void ReportPDFWriter::BookState::drawWindow(const std::shared_ptr<BookState> &state, int index,
                                            std::shared_ptr<const ReportNodesContainer> chunk, bool last)
{
    state->asking = false;
    PartsFlow &parts = *state->parts;
    std::unique_ptr<ReportNodesContainer> window = chunk->copy();
    QList<ReportNode> nodes = std::move(parts.carried);
    parts.carried = {};
    nodes.append(chunk->nodes());
    chunk.reset();
    window->setNodes(nodes);
    PieceWork work;
    work.index = index;
    work.window = true;
    work.last = last;
    work.start = parts.start;
    const size_t counted = parts.window++;
    if (counted < parts.found.size()) {
        work.counted = std::move(parts.found[counted]);
        parts.found[counted].reset();
    }
    // The window's pages as counted, when counted for the same nodes from the same start: the
    // last page (unless the window ends the report) carries on with its nodes into the next.
    const Found &found = work.counted;
    if (found && !found->starts.empty() && found->starts.front().nodeIndex == parts.start.nodeIndex
        && found->starts.front().position == parts.start.position
        && found->nodesPrint == ReportLayoutEngine::nodesPrint(nodes)) {
        const int pages = int(found->starts.size());
        work.countedPages = last ? pages : pages - 1;
        if (!last) {
            const ReportPageStart carried = found->starts.back();
            parts.carried = nodes.mid(carried.nodeIndex);
            parts.start = ReportPageStart{0, carried.position};
        }
    }
    work.progress = float(parts.nextPart) / float(std::max(1, parts.partCount));
    work.container = std::move(window);
    if (last) {
        state->parts.reset();
        ++state->index;
    }
    drawPiece(state, std::move(work));
    post(state, [state] { drawNext(state); });
}

void ReportPDFWriter::BookState::drawPiece(const std::shared_ptr<BookState> &state, PieceWork work)
{
    const int piece = int(state->pieces.size());
    const int drawer = piece % int(state->documents.size());
    state->pieces.push_back({drawer, -1, work.index, work.progress, work.countedPages >= 0});
    ++state->piecesDrawing;
    // The next piece's pages are numbered after this one's: known now when counted, else once
    // it is drawn. A range of a report's pages numbers them from the report's first.
    const int pageOffset = state->pagesHandedOut - work.firstPage;
    if (work.countedPages >= 0)
        state->pagesHandedOut += work.countedPages;
    if (work.countedPages < 0 || work.large)
        state->waitingFor = piece;
    const std::shared_ptr<Document> document = state->documents[size_t(drawer)];
    const ReportPageFormat format = state->format;
    const int total = state->totalPages;
    drawingThread(drawer)->start([state, document, work, piece, pageOffset, format, total]() mutable {
        if (!document->device)
            return; // given up; the reason has been reported
        auto stop = [&](const Error &error) {
            document->discard();
            post(state, [state, error] { state->finish({}, error); });
        };
        int complete = 0;
        QList<ReportNode> carried;
        ReportPageStart next;
        {
            std::shared_ptr<ReportLayout> layout = ReportLayoutEngine::prepareLayout(*work.container, format);
            // The pages counted for the same nodes, else found again.
            const bool adopted = work.counted && work.counted->starts.front().nodeIndex == work.start.nodeIndex
                                 && work.counted->starts.front().position == work.start.position
                                 && layout->adoptFoundPages(*work.counted);
            work.counted.reset();
            if (!adopted && !ReportLayoutEngine::findPages(*layout, work.start, &state->cancelled)) {
                stop(Error());
                return;
            }
            const int pages = layout->pageCount();
            complete = std::max(0, work.window && !work.last ? pages - 1 : pages);
            if (work.reportPages >= 0) {
                if (complete != work.reportPages) {
                    stop(writeFailed());
                    return;
                }
                complete = work.countedPages;
            } else if (work.countedPages >= 0 && complete != work.countedPages) {
                stop(writeFailed()); // the pages that follow were numbered after the count
                return;
            }
            Error error;
            const int index = work.index;
            const bool drawn = drawPages(*state, *document, *layout, work.firstPage, complete, pageOffset, *work.container,
                                         total, &error,
                                         [&](int p) {
                                             if (work.rangesDrawn) {
                                                 // The report's pages drawn by all its ranges: shown
                                                 // from its first page on, then every 100 ms.
                                                 const int done = ++*work.rangesDrawn;
                                                 if (done > 1 && !document->sinceReported.hasExpired(100))
                                                     return;
                                                 document->sinceReported.start();
                                                 const float progress = float(done) / float(work.reportPages);
                                                 post(state, [state, progress, index] { state->checkpointForward(progress, index + 1); });
                                                 return;
                                             }
                                             if (work.window || !document->sinceReported.hasExpired(100))
                                                 return;
                                             document->sinceReported.start();
                                             const float progress = float(p + 1) / float(complete);
                                             post(state, [state, progress, index] { state->checkpoint(progress, index + 1); });
                                         });
            if (!drawn) {
                stop(error);
                return;
            }
            if (work.window && !work.last && pages > 0) {
                const ReportPageStart at = layout->pageStart(pages - 1);
                carried = layout->nodes.mid(at.nodeIndex);
                next = ReportPageStart{0, at.position};
            }
        }
        // The piece's nodes go as soon as its pages are drawn.
        work.container.reset();
        post(state, [state, piece, complete, carried, next] { pieceDrawn(state, piece, complete, carried, next); });
    });
}

void ReportPDFWriter::BookState::pieceDrawn(const std::shared_ptr<BookState> &state, int piece, int pages,
                                            const QList<ReportNode> &carried, const ReportPageStart &start)
{
    Piece &drawn = state->pieces[size_t(piece)];
    drawn.pages = pages;
    --state->piecesDrawing;
    if (state->waitingFor == piece) {
        state->waitingFor = -1;
        // Not counted for these nodes: the next piece follows what it drew.
        if (!drawn.counted) {
            state->pagesHandedOut += pages;
            if (state->parts) {
                state->parts->carried = carried;
                state->parts->start = start;
            }
        }
    }
    // The progress of the pieces drawn in order.
    float progress = -1;
    int index = 0;
    for (; state->piecesShown < state->pieces.size() && state->pieces[state->piecesShown].pages >= 0; ++state->piecesShown)
        if (state->pieces[state->piecesShown].progress >= 0) {
            progress = state->pieces[state->piecesShown].progress;
            index = state->pieces[state->piecesShown].index;
        }
    if (progress >= 0)
        state->checkpoint(progress, index + 1);
    drawNext(state);
}

void ReportPDFWriter::BookState::closeDocument(const std::shared_ptr<BookState> &state)
{
    // The progress ends at the last report however fast its pages were drawn.
    state->checkpoint(1.0f, int(state->wrappers.size()));
    state->closing = int(state->documents.size());
    for (size_t k = 0; k < state->documents.size(); ++k) {
        const std::shared_ptr<Document> document = state->documents[k];
        drawingThread(int(k))->start([state, document] {
            if (!document->device)
                return;
            const bool complete = document->painter.end();
            if (document->target)
                document->discard(); // drawn on the given device: nothing to read back
            else
                document->pdf.reset();
            post(state, [state, complete] { documentClosed(state, complete); });
        });
    }
}

void ReportPDFWriter::BookState::documentClosed(const std::shared_ptr<BookState> &state, bool complete)
{
    if (!complete) {
        state->finish({}, writeFailed());
        return;
    }
    if (--state->closing > 0)
        return;
    if (state->cancelled || state->target) {
        state->finish({}, Error());
        return;
    }
    // A document no page was drawn into (a book of fewer pieces than documents) holds only the
    // writer's blank first page: it is left out, and a book drawn into one document needs no join.
    std::vector<int> partOfDocument(state->documents.size(), -1);
    std::vector<std::shared_ptr<Document>> drawnInto;
    for (size_t k = 0; k < state->documents.size(); ++k)
        if (state->documents[k]->drawnPages > 0) {
            partOfDocument[k] = int(drawnInto.size());
            drawnInto.push_back(state->documents[k]);
        }
    if (drawnInto.empty())
        drawnInto.push_back(state->documents.front());
    std::vector<ReportPDFPartsJoiner::Run> runs;
    for (const Piece &piece : state->pieces)
        if (piece.pages > 0)
            runs.push_back({partOfDocument[size_t(piece.drawer)], piece.pages});
    const std::shared_ptr<Document> result = drawnInto.size() > 1 ? state->joined : drawnInto.front();
    QStringList parts;
    if (drawnInto.size() > 1)
        for (const std::shared_ptr<Document> &document : drawnInto)
            parts.append(document->path);
    const QString author = state->author;
    const QString outputPath = state->outputPath;
    bookWorker()->start([state, result, parts, runs, author, outputPath] { deliver(state, result, parts, runs, author, outputPath); });
}

// The book worker only: the parts (if drawn in parts) joined into the result's file, then the
// document with its author put where it was asked for, or read back.
void ReportPDFWriter::BookState::deliver(const std::shared_ptr<BookState> &state, const std::shared_ptr<Document> &result,
                                         const QStringList &parts, const std::vector<ReportPDFPartsJoiner::Run> &runs,
                                         const QString &author, const QString &outputPath)
{
    if (result->path.isEmpty())
        return; // given up
    if (!parts.isEmpty()) {
        QString why;
        const bool joined = ReportPDFPartsJoiner::join(parts, runs, result->path, &state->cancelled, &why);
        for (const QString &part : parts)
            QFile::remove(part);
        if (!joined) {
            result->discard();
            post(state, [state] { state->finish({}, state->cancelled ? Error() : writeFailed()); });
            return;
        }
    }
    if (!outputPath.isEmpty()) {
        QString why;
        const bool drawn = author.isEmpty() || addAuthorToPDFFile(result->path, author);
        const bool written = drawn && copyIntoPlace(result->path, outputPath, state->cancelled, &why);
        result->discard();
        post(state, [state, drawn, written, why] {
            state->written = written;
            if (written || state->cancelled)
                state->finish({}, Error());
            else
                state->finish({}, drawn ? writerError(FileNotWrittenError, why) : writeFailed());
        });
        return;
    }
    QFile file(result->path);
    QByteArray data;
    if (file.open(QIODevice::ReadOnly)) {
        // Read once into a buffer with room for the author's few hundred bytes, so that
        // neither reading nor adding the author holds the document twice.
        const qint64 size = file.size();
        data.reserve(qsizetype(size) + 4096);
        data.resize(qsizetype(size));
        if (file.read(data.data(), size) != size)
            data.clear();
    }
    file.close();
    result->discard();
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

void ReportPDFWriter::setDrawingThreadCount(int count)
{
    if (m_book)
        m_book->drawingThreads = std::max(0, count);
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
    QByteArray infoText, kept;
    if (!PdfStructure::authorUpdateParts(data, author, &number, &infoText, &kept))
        return {};
    QByteArray update;
    if (!data.endsWith('\n'))
        update += '\n';
    const qint64 objectOffset = data.size() + update.size();
    update += QByteArray::number(number) + " 0 obj\n" + infoText + "\nendobj\n";
    const qint64 xrefOffset = data.size() + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(number) + " 1\n"
              + QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<< " + kept + "/Info " + QByteArray::number(number) + " 0 R /Prev "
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
    if (appendAuthorAsIncrementalUpdate(data, author))
        return true;
    // Any other form: the document written anew with the author.
    return PdfStructure::rewriteWithAuthor(data, author);
}

void ReportPDFWriter::setTargetDevice(std::shared_ptr<QPagedPaintDevice> device, std::function<void()> abandon)
{
    if (m_book) {
        m_book->target = std::move(device);
        m_book->abandonTarget = std::move(abandon);
    }
}

bool ReportPDFWriter::Layouts::allKept() const
{
    for (size_t w = 0; w < layouts.size(); ++w)
        if (layouts[w] && !(kept[w] && kept[w]->holdsAllOf(*layouts[w])))
            return false;
    return true;
}

// The layout of each wrapper's container (null for a wrapper without one), the texts of a long
// one set ahead on the setting threads (a short one is laid out sooner than they start). The
// pages of short ones are kept as they are found, while the reports come to no more than
// ReportPagesDrawnWhereLaidOut pages, for drawing them here.
ReportPDFWriter::Layouts ReportPDFWriter::layOutReports() const
{
    constexpr int SetAheadFromNodes = 1000;
    Layouts laidOut;
    int keepable = ReportPagesDrawnWhereLaidOut;
    for (const ReportBaseWrapper &wrapper : m_wrappers) {
        std::shared_ptr<ReportLayout> layout;
        std::unique_ptr<ReportKeptPages> kept;
        if (const ReportNodesContainer *container = wrapper.reportNodesContainer()) {
            layout = ReportLayoutEngine::prepareLayout(*container, m_pageFormat);
            if (container->nodesCount() >= SetAheadFromNodes) {
                ReportLayoutEngine::findPagesSettingAhead(*layout, ReportPageStart());
                keepable = 0;
            } else if (keepable > 0) {
                kept = std::make_unique<ReportKeptPages>();
                ReportLayoutEngine::findPagesKeepingThem(*layout, keepable, kept.get());
                if (kept->holdsAllOf(*layout)) {
                    keepable -= layout->pageCount();
                } else {
                    kept.reset();
                    keepable = 0;
                }
            } else {
                ReportLayoutEngine::findPages(*layout);
            }
        }
        laidOut.layouts.push_back(std::move(layout));
        laidOut.kept.push_back(std::move(kept));
    }
    return laidOut;
}

int ReportPDFWriter::drawReportPages(QPagedPaintDevice *device, const Layouts &laidOut, Error *error) const
{
    QPainter painter;
    bool first = true;
    int drawn = 0;
    for (qsizetype w = 0; w < m_wrappers.size(); ++w) {
        const ReportBaseWrapper &wrapper = m_wrappers[w];
        if (!wrapper.reportNodesContainer())
            continue;
        const std::shared_ptr<ReportLayout> &layout = laidOut.layouts[size_t(w)];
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
            ReportPageRenderer::drawPage(&painter, *layout, page, *wrapper.reportNodesContainer(), 0, layout->pageCount(),
                                         laidOut.kept[size_t(w)].get());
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

namespace {

// The threads that draw the ranges of a long report's pages written into memory, kept for the
// life of the process (each sets up its fonts once), apart from the book's: a report written
// while a book is drawn does not wait for the book.
QThreadPool *reportDrawingThread(int drawer)
{
    static const std::vector<QThreadPool *> pools = [] {
        std::vector<QThreadPool *> made;
        for (int i = 0; i < drawingThreadsAtMost(); ++i)
            made.push_back(keptThread());
        return made;
    }();
    return pools[size_t(std::max(0, drawer)) % pools.size()];
}

} // namespace

// Mode 0 into memory, reports of many pages: the pages, laid out here, drawn in ranges on the
// report drawing threads, each into a document of its own (with fonts of its own), then joined
// and read back. False (and nothing done) when they are too few for more than one range, or
// all kept for drawing here.
bool ReportPDFWriter::writeReportPagesInRanges(const Layouts &laidOut, QByteArray *data, Error *error) const
{
    if (laidOut.allKept())
        return false;
    const std::vector<std::shared_ptr<ReportLayout>> &layouts = laidOut.layouts;
    struct Page
    {
        int wrapper;
        int page;
    };
    std::vector<Page> pages;
    QString title;
    for (qsizetype w = 0; w < m_wrappers.size(); ++w) {
        if (!m_wrappers[w].reportNodesContainer())
            continue;
        for (int p = 0; p < layouts[size_t(w)]->pageCount(); ++p) {
            if (pages.empty())
                title = m_wrappers[w].reportNodesContainer()->title();
            pages.push_back({int(w), p});
        }
    }
    const int total = int(pages.size());
    const int ranges = std::clamp(total / ReportPagesPerDrawingThread, 1, drawingThreadsAtMost());
    if (ranges < 2)
        return false;
    QDir().mkpath(DatabasesManager::pathToArborloreTempFolder());
    const QString name = QDir(DatabasesManager::pathToArborloreTempFolder())
                             .filePath(QStringLiteral("Report-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QStringList parts;
    std::vector<ReportPDFPartsJoiner::Run> runs;
    std::vector<char> drawn(size_t(ranges), 0);
    QSemaphore done;
    for (int r = 0; r < ranges; ++r) {
        const int first = total * r / ranges;
        const int count = total * (r + 1) / ranges - first;
        parts.append(QStringLiteral("%1-%2.pdf").arg(name).arg(r + 1));
        runs.push_back({r, count});
        reportDrawingThread(r)->start([this, &layouts, &pages, &drawn, &done, &title, path = parts.last(), r, first, count] {
            {
                QPdfWriter pdf(path);
                pdf.setResolution(72); // one device unit per point: pages draw in points
                pdf.setPageLayout(m_pageFormat.pageLayout());
                pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
                pdf.setCreator(QStringLiteral("Arborlore"));
                pdf.setTitle(title);
                QPainter painter;
                bool ok = painter.begin(&pdf);
                for (int i = first; ok && i < first + count; ++i) {
                    if (i > first)
                        ok = pdf.newPage();
                    const Page &page = pages[size_t(i)];
                    if (ok)
                        ReportPageRenderer::drawPage(&painter, *layouts[size_t(page.wrapper)], page.page,
                                                     *m_wrappers[page.wrapper].reportNodesContainer());
                }
                drawn[size_t(r)] = ok && painter.end();
            }
            done.release();
        });
    }
    done.acquire(ranges);
    const QString joined = name + QStringLiteral(".pdf");
    QString why;
    bool written = std::all_of(drawn.begin(), drawn.end(), [](char ok) { return ok != 0; })
                   && ReportPDFPartsJoiner::join(parts, runs, joined, nullptr, &why);
    for (const QString &part : std::as_const(parts))
        QFile::remove(part);
    QFile file(joined);
    if (written && file.open(QIODevice::ReadOnly))
        *data = file.readAll();
    file.close();
    QFile::remove(joined);
    if (data->isEmpty())
        *error = writerError(10, L10n::core(QStringLiteral("_ReportPDFWriter_WriteFailed"), QStringLiteral("CoreReports")));
    return true;
}

int ReportPDFWriter::drawPages(QPagedPaintDevice *device, Error *error) const
{
    Error failure;
    const int pages = drawReportPages(device, layOutReports(), &failure);
    if (error)
        *error = failure;
    return pages;
}

void ReportPDFWriter::startExport(const ReportWriterCompletion &completion)
{
    Error error;
    QByteArray data;
    const Layouts layouts = layOutReports();
    if (writeReportPagesInRanges(layouts, &data, &error)) {
        if (data.isEmpty())
            completion(error, {});
        else
            completion(Error(), data);
        return;
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72); // one device unit per point: pages draw in points
        pdf.setPageLayout(m_pageFormat.pageLayout());
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        pdf.setCreator(QStringLiteral("Arborlore"));
        if (drawReportPages(&pdf, layouts, &error) == 0) {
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
