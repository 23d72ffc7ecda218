// The complete book (every person, then every family) of a synthetic tree, written to a PDF file in
// book mode as the book pane saves it, against the least work that makes the same pages in the same
// run: the report mode writing, one after another, the containers of a slice of the same
// persons and families built beforehand (held whole, which the book cannot afford), per page;
// with the process's peak memory, and the book's time per person from the smaller tree to the
// larger one (it stays linear).
//
// Then, on each tree and first on one of 3 000 persons, the book of four reports about the
// founder with most descendants (ahnentafel, descendancy, register and kinship), against the
// report mode writing the same four reports built beforehand.
//
// Bounds: the book of 100 000 persons in under 2 minutes and under 600 MB peak (the tree
// included); per page within 2x the report mode; its time per person at most 1.5x that of the
// smallest tree; the four-report book within 2x the report mode. A miss exits non-zero.
//
// usage: bench_completebook [persons ...]   (default 10000 100000)

#include "support/BenchSupport.h"

#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookController.h"
#include "core/books/BookGenerator.h"
#include "core/books/BookBaseTemplate.h"
#include "core/books/BooksController.h"
#include "core/books/ReportBookWrapper.h"
#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/reports/AhnentafelReportBuilder.h"
#include "core/reports/DescendancyReportBuilder.h"
#include "core/reports/KinshipReportBuilder.h"
#include "core/reports/RegisterReportBuilder.h"
#include "core/reports/ReportWriters.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool g_failed = false;

void verdict(const char *what, double value, double bound, const char *unit)
{
    const bool ok = value <= bound;
    g_failed = g_failed || !ok;
    std::printf("  %-46s %10.2f %s  (bound %.2f %s) %s\n", what, value, unit, bound, unit, ok ? "ok" : "MISS");
    std::fflush(stdout);
}

// Counts the writer's checkpoints, as the pane's progress window shows them.
class Progress : public ReportPDFWriterDelegateProtocol
{
public:
    void reportPDFWriterDidReachLayoutCheckpoint(ReportPDFWriter *, float progress, int total, int index) override
    {
        ++checkpoints;
        last = total > 0 ? (float(index - 1) + progress) / float(total) : 0;
    }
    int checkpoints = 0;
    float last = 0;
};

struct BookRun
{
    double ms = 0;
    int pages = 0;
    double megabytes = 0;
    int checkpoints = 0;
};

BookRun writeBook(BookController &controller)
{
    BookRun run;
    Progress progress;
    QElapsedTimer clock;
    clock.start();
    ReportPDFWriter writer(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                           ReportPageFormat());
    writer.setReportPDFWriterDelegate(&progress);
    Error failure;
    QEventLoop loop;
    // Into a file, as the pane saves it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    bool written = false;
    writer.generatePDFFileAtPathWithCompletionHandler(path, [&](bool done, const Error &error) {
        written = done;
        failure = error;
        loop.quit();
    });
    loop.exec();
    run.megabytes = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    if (!written && failure.isNull()) {
        std::printf("  the book was not written\n");
        g_failed = true;
    }
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    run.pages = writer.countedPageCount();
    run.checkpoints = progress.checkpoints;
    if (!failure.isNull()) {
        std::printf("  the book failed: %s\n", qPrintable(failure.localizedDescription()));
        g_failed = true;
    }
    return run;
}

// The report mode over the containers of the first `objects` rows of each section, built
// before the clock starts.
BookRun writeSlice(BookController &controller, int objects)
{
    BookRun run;
    std::vector<std::unique_ptr<ReportNodesContainer>> containers;
    for (const auto &wrapper : controller.currentReportBookWrappersForPDFExport()) {
        auto *bookWrapper = static_cast<ReportBookWrapper *>(wrapper.get());
        bookWrapper->setMaximumObjectCount(objects);
        if (auto built = bookWrapper->buildNodesContainer(nullptr))
            containers.push_back(std::move(built));
    }
    QList<ReportBaseWrapper> plain;
    for (const auto &container : containers) {
        plain.append(ReportBaseWrapper(container.get()));
        run.pages += ReportLayoutEngine::layoutNodes(*container, ReportPageFormat())->pageCount();
    }
    QElapsedTimer clock;
    clock.start();
    ReportPDFWriter writer(plain, ReportPDFWriter::ReportsMode, ReportPageFormat());
    writer.startExport([&](const Error &, const QByteArray &data) { run.megabytes = double(data.size()) / (1024.0 * 1024.0); });
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    return run;
}

// The book of four reports about the founder with most descendants.
void fourReportBook(ManagedObjectContext &context)
{
    Person *person = BenchSupport::founderWithMostDescendants(&context);
    if (!person)
        return;
    const std::unique_ptr<Book> book = BenchSupport::fourReportBook(&context, person);
    BookController controller(book.get(), &context);
    const BookRun run = writeBook(controller);
    const BookRun plain = writeSlice(controller, 0);
    std::printf("  four-report book: %d pages, %.1f MB in %.0f ms; report mode %d pages in %.0f ms (built beforehand)\n",
                run.pages, run.megabytes, run.ms, plain.pages, plain.ms);
    verdict("four-report book (x the report mode)", plain.ms > 0 ? run.ms / plain.ms : 0, 2.0, "x");
    controller.teardown();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    DateParser::initDateParser();
    {
        ManagedObjectContext context;
        BenchSupport::generateTreeForEditing(&context, 3000);
        std::printf("3000 persons (the four-report book only)\n");
        fourReportBook(context);
    }
    double firstPerPerson = 0;
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv, {10000, 100000})) {
        ManagedObjectContext context;
        BenchSupport::generateTreeForEditing(&context, persons);
        std::printf("%d persons, %d families; open tree %.0f MB\n", persons, context.countForEntity(QStringLiteral("Family")),
                    BenchSupport::residentMegabytes());
        std::fflush(stdout);
        BooksController books(&context);
        BookGenerator *generator = books.configuredBookGeneratorWithTemplateClassName(BookBaseTemplate::ClassicTemplateClassName);
        generator->setBookType(BookGenerator::CompleteBook);
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<Book> book(generator->generateBook());
        const double generated = double(clock.nsecsElapsed()) / 1e6;
        if (!book) {
            std::printf("  no book\n");
            return 1;
        }
        BookController controller(book.get(), &context);
        const BookRun run = writeBook(controller);
        const double peak = BenchSupport::peakResidentMegabytes();
        std::printf("  complete book: generated in %.0f ms, written in %.1f s: %d pages, %.1f MB, %.0f pages/s, "
                    "%d progress checkpoints; peak %.0f MB\n",
                    generated, run.ms / 1000, run.pages, run.megabytes, run.ms > 0 ? run.pages * 1000.0 / run.ms : 0,
                    run.checkpoints, peak);
        const BookRun slice = writeSlice(controller, 500);
        const double bookPerPage = run.pages > 0 ? run.ms / run.pages : 0;
        const double slicePerPage = slice.pages > 0 ? slice.ms / slice.pages : 0;
        std::printf("  report mode over 500 persons and 500 families built beforehand: %d pages in %.0f ms\n", slice.pages,
                    slice.ms);
        verdict("book mode per page (x the report mode)", slicePerPage > 0 ? bookPerPage / slicePerPage : 0, 2.0, "x");
        const double perPerson = run.ms / persons;
        if (firstPerPerson == 0)
            firstPerPerson = perPerson;
        else
            verdict("time per person (x the smallest tree)", perPerson / firstPerPerson, 1.5, "x");
        if (persons >= 100000) {
            verdict("complete book of 100 000 persons", run.ms / 1000, 120, "s");
            verdict("peak memory", peak, 600, "MB");
        }
        controller.teardown();
        fourReportBook(context);
    }
    return g_failed ? 1 : 0;
}
