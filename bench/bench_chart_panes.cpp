// Chart pane benchmark: the ancestor chart pane of a main window over a synthetic tree; ten
// times another person is chosen and the time until the new chart is shown is measured, with
// the number of event-loop turns meanwhile (the pane stays responsive while the worker lays
// the chart out) and the resident memory after the first and after the tenth change.
//   bench_chart_panes [persons]      default: 100000

#include "app/MainWindow.h"
#include "charts_reports/BasePersonSelectChartViewerFunctionPaneController.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartsCreator.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/charts/ChartCompositorPersonItemObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "panes/PathPaneContainerController.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Reads the chart through the viewer and its container. When there is no viewer, container or root
// yet, the answer is an empty string, so callers can poll from the moment the pane opens. The cast
// is unchecked: the object answered as root must be a person item.
QString shownRootID(BasePersonSelectChartViewerFunctionPaneController *pane)
{
    ChartsCoreAnimationViewer *viewer = pane->chartsView();
    auto container = viewer ? viewer->chartCompositorObjectsContainer() : nullptr;
    auto *root = container ? static_cast<ChartCompositorPersonItemObject *>(container->findObjectToUseAsRoot())
                           : nullptr;
    return root ? root->personUniqueID() : QString();
}

// The condition is tested before the first turn, so one that already holds returns true with no
// turns counted. The timeout is looked at between turns only, so a long event handler can overrun
// it. The counter is added to, not reset; callers start it at 0.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int *turns = nullptr)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs)
            return false;
        // Without WaitForMoreEvents this call returns at once when nothing is pending, so the loop
        // spins while a worker runs and empty passes count as turns too. The 5 ms limit brings the
        // condition back under test soon when many events are queued.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (turns)
            ++*turns;
    }
    return true;
}

} // namespace

// Exit code 1 means that the pane did not open, a change timed out or no change was measured. The
// 300 ms target is only printed and does not affect the exit code.
int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_chart_panes: the ancestor chart pane re-chosen ten times in a main window: time to the new chart, event-loop turns meanwhile, resident memory (figures, no baseline)");
    // Must be set before the QApplication is constructed, because Qt picks its platform plugin
    // there. This replaces whatever the environment asked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which the lower bound turns into 100 persons.
    const int persons = argc > 1 ? std::max(100, atoi(argv[1])) : 100000;

    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = persons;
    QElapsedTimer t;
    t.start();
    SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
    std::printf("tree: %d persons in %.0f ms\n", persons, double(t.elapsed()));

    MainWindow window(&context, nullptr, QStringLiteral("Bench"));
    window.resize(1280, 800);
    window.initializeContent();
    window.show();
    QCoreApplication::processEvents();
    // Restarted after the window is shown, so the pane's opening time leaves out building the
    // window.
    t.restart();
    window.selectFunctionWithIdentifier(QStringLiteral("AncestorChart"));
    auto *pane = qobject_cast<BasePersonSelectChartViewerFunctionPaneController *>(
        window.pathPaneContainerController()->currentPaneController());
    if (!pane) {
        std::printf("the ancestor chart pane did not open\n");
        return 1;
    }
    waitUntil([pane] { return !shownRootID(pane).isEmpty(); }, 30000);
    std::printf("pane opened with its first chart: %.1f ms\n", t.nsecsElapsed() / 1e6);
    // Ten generations, as deep as the tree goes.
    if (BaseConfiguration *configuration = pane->chartsCreator()->chartBuilder()->configuration())
        configuration->setValue(QStringLiteral("generations"), 10);

    // Eleven candidates for ten changes: the one already shown may be among them and is skipped
    // below.
    const QList<Person *> subjects = BenchSupport::personsWithDeepestAncestry(&context, 11);
    std::vector<double> times;
    double firstMB = 0, lastMB = 0;
    int minimumTurns = 1 << 30;
    for (qsizetype i = 0; i < subjects.size() && times.size() < 10; ++i) {
        Person *person = subjects[i];
        // Choosing the shown person again would meet the wait condition at once and add a time
        // near zero.
        if (person->uniqueID() == shownRootID(pane))
            continue;
        int turns = 0;
        t.restart();
        pane->selectPersonInCurrentPane(person);
        const QString id = person->uniqueID();
        if (!waitUntil([pane, id] { return shownRootID(pane) == id; }, 30000, &turns)) {
            std::printf("change %zu: no chart within 30 s\n", times.size() + 1);
            return 1;
        }
        times.push_back(t.nsecsElapsed() / 1e6);
        minimumTurns = std::min(minimumTurns, turns);
        // Lets work queued behind the new chart run before memory is read; the time was already
        // taken above.
        QCoreApplication::processEvents();
        if (times.size() == 1)
            firstMB = BenchSupport::residentMegabytes();
        lastMB = BenchSupport::residentMegabytes();
        std::printf("change %zu: %.1f ms (%d event-loop turns while building, %d objects)\n",
                    times.size(), times.back(), turns,
                    pane->chartsView()->chartCompositorObjectsContainer()->objectsCount());
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty())
        return 1;
    // With ten times the index is 5, the sixth smallest, so the upper of the two middle values is
    // printed.
    std::printf("another person: median %.1f ms, max %.1f ms (target <= 300 ms)\n",
                sorted[sorted.size() / 2], sorted.back());
    std::printf("resident memory: %.1f MB after the first change, %.1f MB after the last (%+.1f %%)\n",
                firstMB, lastMB, firstMB > 0 ? (lastMB - firstMB) / firstMB * 100 : 0.0);
    window.teardown();
    return 0;
}
