// Interactive tree pane benchmark, offscreen in a main window over a synthetic tree: opening the
// pane until the tree and the editor page of the start person are there, re-rooting from the
// person list (until the tree is built again), and resident memory after a hundred re-roots.
//   bench_treepane [persons]      default: 100000

#include "app/MainWindow.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "corewidgets/InteractiveTreeView.h"
#include "panes/PathPaneContainerController.h"
#include "treeviews/InteractiveTreePane.h"
#include "treeviews/InteractiveTreePane_SectionedPersonListView.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_treepane: the interactive tree pane opened and re-rooted in a main window, and its memory after a hundred re-roots (figures, no baseline)");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and databases of a run go to a folder of its own, not the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    QApplication app(argc, argv);
    const int personCount = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = personCount;
    SyntheticTreeGenerator::generate(&context, options);
    context.setUndoRegistrationEnabled(true);
    context.processPendingChanges();
    std::printf("== %d persons ==\n", context.personCountInContext());

    MainWindow window(&context, nullptr, QStringLiteral("Bench"));
    window.resize(1400, 860);
    window.initializeContent();
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    window.pathPaneContainerController()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
        FunctionPaneDescription::create(InteractiveTreePane::ClassName, &context));
    InteractiveTreePane *pane = nullptr;
    while (t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        pane = qobject_cast<InteractiveTreePane *>(window.pathPaneContainerController()->currentPaneController());
        if (pane && pane->interactiveTreeView() && pane->interactiveTreeView()->rootObjectInfo()
            && pane->sectionedPersonListView() && pane->sectionedPersonListView()->editContentView()
            && pane->sectionedPersonListView()->editContentView()->editController())
            break;
    }
    const double openMs = t.nsecsElapsed() / 1e6;
    if (!pane) {
        std::printf("the pane did not open\n");
        return 1;
    }
    InteractiveTreeView *tree = pane->interactiveTreeView();
    std::printf("open the pane (tree and editor page of the start person): %.1f ms, %d cards\n", openMs,
                tree->infoContainer()->cardCount());

    // Re-roots as a choice in the person list makes them, each until the tree is built.
    const ObjectList persons = context.allPersonsInContext();
    std::vector<double> times;
    double firstResident = 0;
    for (int i = 0; i < 100; ++i) {
        BaseObject *person = persons[size_t(i + 1) * persons.size() / 103];
        QElapsedTimer r;
        r.start();
        pane->segmentedInspectorViewDidSelectObjects(nullptr, {person});
        QCoreApplication::processEvents();
        times.push_back(r.nsecsElapsed() / 1e6);
        if (i == 0)
            firstResident = BenchSupport::residentMegabytes();
    }
    const double lastResident = BenchSupport::residentMegabytes();
    std::sort(times.begin(), times.end());
    std::printf("re-root from the list, 100 times: median %.2f ms, slowest %.2f ms\n", times[times.size() / 2],
                times.back());
    std::printf("resident after the first re-root %.1f MB, after a hundred %.1f MB (%+.1f %%)\n", firstResident,
                lastResident, 100.0 * (lastResident - firstResident) / firstResident);
    window.teardown();
    return 0;
}
