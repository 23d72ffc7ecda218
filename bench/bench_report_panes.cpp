// Report pane benchmark: on synthetic trees, a main window opens the person report and the
// family group report from the sidebar (until the first page is shown), chooses another person
// (until the new report is shown) and writes the shown report as PDF. Then the person list report
// of every person is opened from the list reports' overview: its first page, what it adds to the
// memory while shown, its PDF, and what stays once the overview is shown again; its first page
// against the least work showing the same page, the median of five interleaved pairs.
//   bench_report_panes [persons ...]      default: 10000 100000

#include "app/MainWindow.h"
#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/model/EntityDescription.h"
#include "core/dates/DateParser.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportCreator.h"
#include "corewidgets/ReportView.h"
#include "panes/PathPaneContainerController.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCollator>
#include <QFont>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <numeric>
#include <vector>

namespace {

BaseReportViewerFunctionPaneController *currentReportPane(MainWindow &window)
{
    return qobject_cast<BaseReportViewerFunctionPaneController *>(
        window.pathPaneContainerController()->currentPaneController());
}

// Runs the event loop until the current report pane shows its pages; the milliseconds taken.
double waitForReport(MainWindow &window, QElapsedTimer &timer)
{
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        BaseReportViewerFunctionPaneController *pane = currentReportPane(window);
        if (pane && pane->reportView() && pane->reportView()->layout()
            && !pane->reportCreator()->isRebuilding())
            return timer.nsecsElapsed() / 1e6;
        if (timer.elapsed() > 60000)
            return -1;
    }
}

// The application, noting when a report view has first painted a page.
class BenchApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool paint = event->type() == QEvent::Paint;
        const bool done = QApplication::notify(receiver, event);
        if (paint && firstPagePaintedNs < 0 && watched && receiver == watched->viewport() && watched->layout()
            && watched->layout()->pageCount() > 0)
            firstPagePaintedNs = clock ? clock->nsecsElapsed() : 0;
        return done;
    }
    QPointer<ReportView> watched;
    const QElapsedTimer *clock = nullptr;
    qint64 firstPagePaintedNs = -1;
};

// Runs the event loop until the current report pane has painted its first page; the
// milliseconds taken until it was painted.
double waitForFirstPage(MainWindow &window, QElapsedTimer &timer)
{
    auto *app = static_cast<BenchApplication *>(QCoreApplication::instance());
    app->clock = &timer;
    app->firstPagePaintedNs = -1;
    for (;;) {
        BaseReportViewerFunctionPaneController *pane = currentReportPane(window);
        app->watched = pane ? pane->reportView() : nullptr;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (app->firstPagePaintedNs >= 0)
            return app->firstPagePaintedNs / 1e6;
        if (timer.elapsed() > 60000)
            return -1;
    }
}

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

double heapMegabytes()
{
    return BenchSupport::heapBytesInUse() / 1048576.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The least work that shows the same first page: every person's sort name and stored dates read
// typed, the names collated and sorted, and the first page's rows (as many as the report's first
// page holds) given their dates in the date format and set in the page's font, one text per
// cell. Milliseconds.
double plainFirstPageMilliseconds(ManagedObjectContext &context, int rowsOnPage)
{
    QElapsedTimer timer;
    timer.start();
    const ObjectList persons = context.allObjectsOfEntity(QStringLiteral("Person"));
    const EntityDescription *entity = persons.empty() ? nullptr : persons.front()->entity();
    if (!entity)
        return 0;
    const AttributeDescription *name = entity->attribute(QStringLiteral("cached_fullNameForSorting"));
    const AttributeDescription *birth = entity->attribute(QStringLiteral("cached_birthDate"));
    const AttributeDescription *death = entity->attribute(QStringLiteral("cached_deathDate"));
    struct Row
    {
        const BaseObject *person;
        QString name;
    };
    std::vector<Row> rows;
    rows.reserve(persons.size());
    for (const BaseObject *person : persons) {
        const QString *text = person->stringAttribute(name);
        rows.push_back({person, text ? *text : QString()});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const Row &row : rows)
        keys.push_back(collator.sortKey(row.name));
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const size_t shown = std::min(order.size(), size_t(rowsOnPage));
    std::partial_sort(order.begin(), order.begin() + qsizetype(shown), order.end(),
                      [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(10);
    int lines = 0;
    for (size_t k = 0; k < shown; ++k) {
        const BaseObject *person = rows[order[k]].person;
        for (const AttributeDescription *date : {birth, death}) {
            const QString *text = person->stringAttribute(date);
            QTextLayout layout(text ? DateParser::displayStringForDateString(*text) : QString(), font);
            layout.beginLayout();
            lines += layout.createLine().isValid();
            layout.endLayout();
        }
        QTextLayout layout(rows[order[k]].name, font);
        layout.beginLayout();
        lines += layout.createLine().isValid();
        layout.endLayout();
    }
    return lines > 0 ? timer.nsecsElapsed() / 1e6 : 0;
}

// The person list report of every person: what it adds while it is shown (resident and the
// heap's own count), how soon its first page shows against the least work showing the same
// page (the median of interleaved pairs), a PDF of all its pages, and what is left once the
// list reports' overview is shown again.
void personListReport(MainWindow &window, ManagedObjectContext &context)
{
    constexpr int Pairs = 5;
    std::vector<double> firstPages, plains, ratios;
    for (int pair = 0; pair < Pairs; ++pair) {
        window.selectFunctionWithIdentifier(QStringLiteral("ListReportsFunctionsPlaceholder"));
        settle(1000);
        const double rssBefore = BenchSupport::residentMegabytes();
        const double anonymousBefore = BenchSupport::residentAnonymousMegabytes();
        const double heapBefore = heapMegabytes();
        QElapsedTimer timer;
        timer.start();
        window.selectFunctionWithIdentifier(QStringLiteral("PersonListReport"));
        const double firstPage = waitForFirstPage(window, timer);
        const double allPages = waitForReport(window, timer);
        BaseReportViewerFunctionPaneController *pane = currentReportPane(window);
        if (!pane || firstPage < 0 || allPages < 0) {
            std::printf("  person list report: not shown\n");
            BenchSupport::verdict(false, "person list report shown");
            return;
        }
        ReportView *view = pane->reportView();
        const int pages = view->layout() ? view->layout()->pageCount() : 0;
        const int rowsOnFirstPage = [&] {
            int rows = 0;
            for (const ReportPlacedItem &item : view->layout()->page(0)->items)
                rows += item.kind == ReportPlacedItem::TableRow && !item.isHeaderRow;
            return rows;
        }();
        const double plain = plainFirstPageMilliseconds(context, rowsOnFirstPage);
        firstPages.push_back(firstPage);
        plains.push_back(plain);
        ratios.push_back(plain > 0 ? firstPage / plain : 0);
        std::printf("  pair %d: first page %.1f ms, the least work for it %.1f ms (%d rows); all %d pages "
                    "after %.1f ms\n",
                    pair + 1, firstPage, plain, rowsOnFirstPage, pages, allPages);
        if (pair > 0)
            continue;
        // Paged through from the first page to the last, as a reader pages down.
        view->show();
        for (int step = 0; step < 200; ++step) {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() * step / 199);
            view->viewport()->repaint();
        }
        settle(500);
        const double rssShown = BenchSupport::residentMegabytes();
        const double heapShown = heapMegabytes();
        std::printf("  person list report of every person: adds %.1f MB resident, %.1f MB heap while "
                    "shown and paged through (%d pages kept; goal: under 80 MB: %s)\n",
                    rssShown - rssBefore, heapShown - heapBefore,
                    view->layout() ? view->layout()->keptPageCount() : 0,
                    BenchSupport::verdict(rssShown - rssBefore < 80, "person list report shown, resident added"));
        timer.restart();
        qint64 bytes = 0;
        pane->createPDFDataFromReportNodesContainer(
            pane->reportView()->reportNodesContainer(),
            [&bytes](const QByteArray &data, const QString &, const Error &) { bytes = data.size(); });
        std::printf("  its PDF: %.1f ms, %lld KB; heap after %.1f MB above the start, peak resident "
                    "%.1f MB\n",
                    timer.nsecsElapsed() / 1e6, bytes / 1024, heapMegabytes() - heapBefore,
                    BenchSupport::peakResidentMegabytes());
        window.selectFunctionWithIdentifier(QStringLiteral("ListReportsFunctionsPlaceholder"));
        settle(2000);
        const double left = BenchSupport::residentMegabytes() - rssBefore;
        std::printf("  back on the overview: resident %.1f MB above where it was (%.1f MB of it not "
                    "backed by files), heap %.1f MB (goal: within 50 MB: %s)\n",
                    left, BenchSupport::residentAnonymousMegabytes() - anonymousBefore,
                    heapMegabytes() - heapBefore,
                    BenchSupport::atMost(left, 50, "person list report closed, resident left"));
#if defined(__GLIBC__)
        // Where the rest is: what the C library keeps free for reuse, and what a trim now would
        // still give back.
        const struct mallinfo2 info = mallinfo2();
        const double residentBeforeTrim = BenchSupport::residentMegabytes();
        malloc_trim(0);
        std::printf("  of it, the C library keeps %.1f MB free in %.1f MB it holds; a trim now gives back %.1f MB\n",
                    info.fordblks / 1048576.0, (info.arena + info.hblkhd) / 1048576.0,
                    residentBeforeTrim - BenchSupport::residentMegabytes());
#endif
    }
    std::printf("  person list report, first page: %.1f ms, the least work %.1f ms, %.2f x (medians of %d "
                "interleaved pairs; goal: under 200 ms: %s)\n",
                median(firstPages), median(plains), median(ratios), Pairs,
                BenchSupport::verdict(median(firstPages) < 200, "person list report, first page"));
}

void run(int personCount)
{
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = personCount;
    const SyntheticTreeStatistics stats = SyntheticTreeGenerator::generate(&context, options);
    std::printf("tree: %d persons, %d families\n", stats.persons, stats.families);
    MainWindow window(&context, nullptr, QStringLiteral("Bench"));
    window.resize(1180, 820);
    window.initializeContent();
    window.show();
    QCoreApplication::processEvents();

    for (const char *function : {"PersonReport", "FamilyGroupReport"}) {
        QElapsedTimer timer;
        timer.start();
        window.selectFunctionWithIdentifier(QString::fromLatin1(function));
        const double ms = waitForReport(window, timer);
        BaseReportViewerFunctionPaneController *pane = currentReportPane(window);
        std::printf("  %s pane opened and shown: %.1f ms, %d page(s)\n", function, ms,
                    pane ? pane->reportView()->layout()->pageCount() : 0);
    }

    window.selectFunctionWithIdentifier(QStringLiteral("PersonReport"));
    QElapsedTimer settle;
    settle.start();
    waitForReport(window, settle);
    auto *pane = qobject_cast<BasePersonSelectReportViewerFunctionPaneController *>(currentReportPane(window));
    if (!pane)
        return;
    BaseObject *other = nullptr;
    for (BaseObject *object : context.allObjectsOfEntity(QStringLiteral("Person")))
        if (object != pane->selectedPerson() && static_cast<Person *>(object)->events().size() > 4) {
            other = object;
            break;
        }
    QElapsedTimer timer;
    timer.start();
    pane->setSelectedPerson(other);
    std::printf("  another person chosen, report shown: %.1f ms\n", waitForReport(window, timer));

    timer.restart();
    int bytes = 0;
    pane->createPDFDataFromReportNodesContainer(
        pane->reportView()->reportNodesContainer(),
        [&bytes](const QByteArray &data, const QString &, const Error &) { bytes = int(data.size()); });
    std::printf("  PDF of the shown report: %.1f ms, %d KB\n", timer.nsecsElapsed() / 1e6, bytes / 1024);
    std::printf("  resident: %.0f MB\n", BenchSupport::residentMegabytes());
    personListReport(window, context);
    window.teardown();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    BenchApplication app(argc, argv);
    BenchSupport::headline("bench_report_panes: report panes of a main window (open, re-choose, PDF); the person "
                           "list report's first page against the least work that shows the same page");
    for (int size : BenchSupport::treeSizesFromArguments(argc, argv))
        run(size);
    return BenchSupport::finish();
}
