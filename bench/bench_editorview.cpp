// Editor view benchmark: on synthetic trees, shows the person editor of a person with 20
// events, 3 families and 10 media in an editor view (offscreen, 760 × 1100): the swap from
// another person to that one (views built and laid out), then one value typed and the cards
// brought up to date.
//   bench_editorview [persons ...]      default: 10000 100000

#include "core/edit/EditPersonContentControllers.h"
#include "core/edit/EditPersonController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The values are taken by copy, so sorting leaves the caller's samples in round order. The index
// is size / 2: 21 samples give values[10], the eleventh smallest, and an even count gives the
// upper of the two middle values. No samples give 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void run(int persons)
{
    ManagedObjectContext context;
    BenchSupport::generateTreeForEditing(&context, persons);
    Person *busy = BenchSupport::makeBusyPerson(&context);
    Person *other = context.anyPersonInContext();

    EditPersonController controller(&context);
    QWidget window;
    window.resize(760, 1100);
    // The window owns the view as its child. Being declared after the controller and the context,
    // it is destroyed before them, and the view with it.
    auto *view = new EditControllerView(QRect(0, 0, 760, 1100), &controller, 0, &window);
    window.show();
    std::vector<double> swaps;
    std::vector<double> types;
    for (int round = 0; round < 21; ++round) {
        // Each round goes back to the other person first, outside the timing, and drains the
        // events this posts, so that none of that work lands in the timed swap.
        controller.setNewContentProviderWithRootObject(other);
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        controller.setNewContentProviderWithRootObject(busy, {}, true);
        // Layout and updates that were posted rather than done at once run here, so the timer is
        // read only afterwards.
        QCoreApplication::processEvents();
        swaps.push_back(timer.nsecsElapsed() / 1e6);

        auto *names = controller.currentContentProvider()
                          ->contentController<EditPersonNamesContentController>();
        timer.restart();
        // The round number makes each text differ from the last ("Typed 0" to "Typed 20"), so each
        // assignment is a real change.
        names->freeformControlsDescription()
            ->findControlDescriptionForIdentifier(QStringLiteral("firstName"))
            ->assignValue(QStringLiteral("Typed %1").arg(round));
        QCoreApplication::processEvents();
        types.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%7d persons: %zu content views; swap to the editor %.2f ms (median of %zu), "
                "type one value and update %.3f ms; resident %.0f MB\n",
                persons, view->currentContentProviderView()->contentControllerViews().size(),
                median(swaps), swaps.size(), median(types), BenchSupport::residentMegabytes());
    view->teardown();
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_editorview: the person editor view swapped to a busy person and typed into (figures, no baseline)");
    // The platform is chosen when QApplication is constructed, so this must come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {10000, 100000};
    for (int size : sizes)
        run(size);
    return 0;
}
