// Report pane benchmark: on synthetic trees, a main window opens the person report and the
// family group report from the sidebar (until the first page is shown), chooses another person
// (until the new report is shown) and writes the shown report as PDF. Then the person list report
// of every person is opened from the list reports' overview: its first page, what it adds to the
// memory while shown, its PDF, and what stays once the overview is shown again.
//   bench_report_panes [persons ...]      default: 10000 100000

#include "app/MainWindow.h"
#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/ReportCreator.h"
#include "corewidgets/ReportView.h"
#include "panes/PathPaneContainerController.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <cstdio>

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

// Runs the event loop until the current report pane shows its first page; the milliseconds
// taken.
double waitForFirstPage(MainWindow &window, QElapsedTimer &timer)
{
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        BaseReportViewerFunctionPaneController *pane = currentReportPane(window);
        if (pane && pane->reportView() && pane->reportView()->layout()
            && pane->reportView()->layout()->pageCount() > 0)
            return timer.nsecsElapsed() / 1e6;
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

// The person list report of every person: what it adds while it is shown (resident and the
// heap's own count), how soon its first page shows, a PDF of all its pages, and what is left
// once the list reports' overview is shown again.
void personListReport(MainWindow &window)
{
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
        return;
    }
    ReportView *view = pane->reportView();
    const int pages = view->layout() ? view->layout()->pageCount() : 0;
    // Paged through from the first page to the last, as a reader pages down.
    view->show();
    for (int step = 0; step < 200; ++step) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() * step / 199);
        view->viewport()->repaint();
    }
    settle(500);
    const double rssShown = BenchSupport::residentMegabytes();
    const double heapShown = heapMegabytes();
    std::printf("  person list report of every person: first page shown after %.1f ms, all %d "
                "pages found after %.1f ms; adds %.1f MB resident, %.1f MB heap while shown and "
                "paged through (%d pages kept; goal: under 80 MB, first page under 200 ms)\n",
                firstPage, pages, allPages, rssShown - rssBefore, heapShown - heapBefore,
                view->layout() ? view->layout()->keptPageCount() : 0);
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
    std::printf("  back on the overview: resident %.1f MB above where it was (%.1f MB of it not "
                "backed by files), heap %.1f MB (goal: within 50 MB)\n",
                BenchSupport::residentMegabytes() - rssBefore,
                BenchSupport::residentAnonymousMegabytes() - anonymousBefore, heapMegabytes() - heapBefore);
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
    personListReport(window);
    window.teardown();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    for (int size : BenchSupport::treeSizesFromArguments(argc, argv))
        run(size);
    return 0;
}
