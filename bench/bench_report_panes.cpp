// Report pane benchmark: on synthetic trees, a main window opens the person report and the
// family group report from the sidebar (until the first page is shown), chooses another person
// (until the new report is shown) and writes the shown report as PDF.
//   bench_report_panes [persons ...]      default: 10000 100000

#include "app/MainWindow.h"
#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/ReportCreator.h"
#include "panes/PathPaneContainerController.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>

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
