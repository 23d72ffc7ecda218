// Choosing persons: on synthetic trees, times the chooser's lists (the controller's collections,
// then the whole chooser offscreen with both lists filled) and add-all; the descendants of the
// founder with most descendants and the ancestors of the person with the deepest ancestry in
// every partner mode, each against a plain breadth-first walk of the same families in the same
// run (both warmed by one run, then the best of three); and one keystroke of the group members sheet's search. Reports the memory.
//   bench_personselection [persons ...]      default: 10000 100000

#include "core/edit/ManagePersonGroupPersonsController.h"
#include "core/lists/PersonGroupSelectionController.h"
#include "core/lists/PersonRelativesSelectionController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonGroup.h"
#include "entry/PersonGroupSelectionView.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Both the plain walk and the controller: one run to warm the caches, then the best of three.
double warmedMilliseconds(const std::function<void()> &work)
{
    work();
    double best = 1e300;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, milliseconds(work));
    return best;
}

// The plain walk the relatives are measured against: parents or children by key.
size_t plainWalk(Person *start, bool descendants)
{
    ObjectList queue{start};
    QSet<BaseObject *> seen{start};
    for (size_t i = 0; i < queue.size(); ++i) {
        auto *person = static_cast<Person *>(queue[i]);
        const ObjectList next = descendants ? person->allChildren() : person->allParents();
        for (BaseObject *other : next)
            if (!seen.contains(other)) {
                seen.insert(other);
                queue.push_back(other);
            }
    }
    return queue.size();
}

void benchRelatives(const char *what, Person *person, int mode, int partnerModes)
{
    const bool descendants = mode == PersonRelativesSelectionController::DescendantsMode;
    size_t plainCount = 0;
    const double plain = warmedMilliseconds([&] { plainCount = plainWalk(person, descendants); });
    std::printf("  %s of %s: plain walk %.2f ms (%zu persons)\n", what,
                qPrintable(person->fullName()), plain, plainCount);
    for (int partnerMode = 0; partnerMode < partnerModes; ++partnerMode) {
        size_t count = 0;
        const double ms = warmedMilliseconds([&] {
            PersonRelativesSelectionController controller(person, mode);
            if (descendants)
                controller.setDescendantsPartnerMode(partnerMode);
            else
                controller.setAncestorsPartnerMode(partnerMode);
            count = controller.selectedRelatives().size();
        });
        std::printf("    partner mode %d: %.2f ms (%zu persons, %.2fx the plain walk)\n",
                    partnerMode, ms, count, plain > 0 ? ms / plain : 0.0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int size : BenchSupport::treeSizesFromArguments(argc, argv)) {
        ManagedObjectContext context;
        context.setDatabaseIdentifier(QStringLiteral("bench"));
        BenchSupport::generateTreeForEditing(&context, size);
        std::printf("%d persons (%.0f MB resident after the tree)\n", size,
                    BenchSupport::residentMegabytes());

        // The chooser's collections alone, then the whole chooser with its two lists.
        double lists = milliseconds([&] {
            PersonGroupSelectionController controller(&context);
            (void)controller.availablePersons().size();
        });
        std::printf("  controller's collections: %.1f ms\n", lists);
        {
            PersonGroupSelectionController controller(&context);
            const ObjectList all = context.allPersonsInContext();
            const double moved = milliseconds([&] {
                controller.selectPersons(all);
                (void)controller.availablePersons().size();
                (void)controller.selectedPersons().size();
            });
            std::printf("  controller's add all: %.1f ms\n", moved);
        }
        QWidget window;
        window.resize(1100, 700);
        window.show();
        PersonGroupSelectionView *chooser = nullptr;
        lists = milliseconds([&] {
            chooser = new PersonGroupSelectionView(QRect(0, 0, 1100, 700), &context, &window);
            chooser->show();
            QCoreApplication::processEvents();
        });
        std::printf("  chooser with both lists filled: %.1f ms\n", lists);
        const double addAll = milliseconds([&] {
            chooser->addAllPersons();
            QCoreApplication::processEvents();
        });
        std::printf("  add all (%zu persons chosen): %.1f ms\n", chooser->selectedPersons().size(),
                    addAll);
        const double removeAll = milliseconds([&] {
            chooser->removeAllPersons();
            QCoreApplication::processEvents();
        });
        std::printf("  remove all: %.1f ms\n", removeAll);
        chooser->teardown();
        delete chooser;
        std::printf("  resident after the chooser: %.0f MB\n", BenchSupport::residentMegabytes());

        if (Person *founder = BenchSupport::founderWithMostDescendants(&context))
            benchRelatives("descendants", founder, PersonRelativesSelectionController::DescendantsMode,
                           3);
        const QList<Person *> deepest = BenchSupport::personsWithDeepestAncestry(&context, 1);
        if (!deepest.isEmpty())
            benchRelatives("ancestors", deepest.first(), PersonRelativesSelectionController::AncestorsMode,
                           5);

        // The members sheet's search, one keystroke at a time.
        PersonGroup *group = nullptr;
        context.withoutUndoRecording([&] {
            group = static_cast<PersonGroup *>(context.insertNewObject(QStringLiteral("PersonGroup")));
        });
        ManagePersonGroupPersonsController members(group, nullptr);
        const double start = milliseconds([&] { members.start(); });
        std::printf("  members sheet lists: %.1f ms\n", start);
        QString typed;
        double worst = 0;
        for (const QChar c : QStringLiteral("an ma")) {
            typed += c;
            worst = std::max(worst, milliseconds([&] { members.setSearchStringForAvailablePersons(typed); }));
        }
        std::printf("  members search, worst keystroke of \"an ma\": %.2f ms (%zu listed)\n", worst,
                    members.sortedPersonsAvailableToDisplay().size());
        members.teardown();
        std::printf("  resident at the end: %.0f MB\n\n", BenchSupport::residentMegabytes());
    }
    return 0;
}
