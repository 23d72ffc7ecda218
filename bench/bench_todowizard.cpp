// To-do wizard benchmark: on synthetic trees, the time from choosing a creator to its count
// (gathering on the main thread, the query on a worker) for each creator, and the main thread's
// share alone.
//   bench_todowizard [persons ...]      default: 10000 100000

#include "core/edit/ToDoWizard.h"
#include "core/model/ManagedObjectContext.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds one context and one wizard for this tree size and reuses both for every creator, so later
// creators run on a context that earlier queries have already touched.
void run(int persons)
{
    ManagedObjectContext context;
    BenchSupport::generateTreeForEditing(&context, persons);
    ToDoWizardConfiguration::registerClass();
    auto *configuration = new ToDoWizardConfiguration;
    ToDoWizard wizard(&context, configuration);
    configuration->returnConfiguration();
    wizard.start();
    for (const QString &name : ToDoWizardConfiguration::availableCreatorClassNamesIncludingNSNullForSeparators(false)) {
        std::vector<double> totals;
        std::vector<double> mains;
        size_t found = 0;
        for (int round = 0; round < 7; ++round) {
            QElapsedTimer timer;
            timer.start();
            configuration->setCurrentCreatorClassName(name);
            wizard.requery();
            // Taken as soon as requery() returns, while the query may still be running; the same
            // timer runs on, so the total below includes this share.
            mains.push_back(timer.nsecsElapsed() / 1e6);
            // Given a time limit, processEvents ignores WaitForMoreEvents, so this loop polls
            // isQuerying() while still delivering events.
            while (wizard.isQuerying())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            totals.push_back(timer.nsecsElapsed() / 1e6);
            found = wizard.objectsToBeUsedForToDos().size();
        }
        // Each list is sorted on its own, so the two medians may come from different rounds; with
        // seven rounds, index 7 / 2 = 3 is the true middle.
        std::sort(totals.begin(), totals.end());
        std::sort(mains.begin(), mains.end());
        std::printf("%7d persons, %-44s %6zu objects: %.2f ms to the count (median of %zu), main thread %.2f ms\n",
                    persons, qPrintable(name), found, totals[totals.size() / 2], totals.size(),
                    mains[mains.size() / 2]);
    }
    wizard.teardown();
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_todowizard: each to-do creator's count against the main thread's share alone");
    QCoreApplication app(argc, argv);
    // Points QStandardPaths at its test locations, away from the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    for (int size : BenchSupport::treeSizesFromArguments(argc, argv))
        run(size);
    // No time is held to a bound here, so slow results do not change the exit code.
    return 0;
}
