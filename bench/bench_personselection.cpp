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
        // The controller walks the same families and adds partners: within 4x the plain walk,
        // or within 2 ms where the walk is short.
        const bool met = ms <= 4 * plain || ms <= 2;
        std::printf("    partner mode %d: %.2f ms (%zu persons, %.2fx the plain walk)   (<= 4x or < 2 ms: %s)\n",
                    partnerMode, ms, count, plain > 0 ? ms / plain : 0.0,
                    BenchSupport::verdict(met, what));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::headline("bench_personselection: the person chooser's lists against the context's sorted fetch of "
                           "every person; relatives in each partner mode against a plain breadth-first walk; the "
                           "members search against a plain loop over the same names");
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
        // The least work of the same list: every person fetched in name order.
        const double sortedFetch = warmedMilliseconds([&] {
            FetchRequest request;
            request.entityName = QStringLiteral("Person");
            request.sortDescriptors = {{QStringLiteral("cached_fullNameForSorting"), true, true}};
            (void)context.fetch(request).size();
        });
        std::printf("  controller's collections: %.1f ms, %.2fx the sorted fetch (%.1f ms)   (<= 2.5x: %s)\n",
                    lists, lists / sortedFetch, sortedFetch,
                    BenchSupport::atMost(lists, 2.5 * sortedFetch, "chooser collections"));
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
        std::printf("  chooser with both lists filled: %.1f ms, %.2fx the sorted fetch   (<= 4x: %s)\n", lists,
                    lists / sortedFetch, BenchSupport::atMost(lists, 4 * sortedFetch, "chooser shown"));
        const double addAll = milliseconds([&] {
            chooser->addAllPersons();
            QCoreApplication::processEvents();
        });
        std::printf("  add all (%zu persons chosen): %.1f ms, %.2fx the sorted fetch   (<= 2.5x: %s)\n",
                    chooser->selectedPersons().size(), addAll, addAll / sortedFetch,
                    BenchSupport::atMost(addAll, 2.5 * sortedFetch, "chooser add all"));
        const double removeAll = milliseconds([&] {
            chooser->removeAllPersons();
            QCoreApplication::processEvents();
        });
        std::printf("  remove all: %.1f ms, %.2fx the sorted fetch   (<= 2.5x: %s)\n", removeAll,
                    removeAll / sortedFetch, BenchSupport::atMost(removeAll, 2.5 * sortedFetch, "chooser remove all"));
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
        std::printf("  members sheet lists: %.1f ms, %.2fx the sorted fetch   (<= 2.5x: %s)\n", start,
                    start / sortedFetch, BenchSupport::atMost(start, 2.5 * sortedFetch, "members sheet lists"));
        QString typed;
        double worst = 0;
        for (const QChar c : QStringLiteral("an ma")) {
            typed += c;
            worst = std::max(worst, milliseconds([&] { members.setSearchStringForAvailablePersons(typed); }));
        }
        // The least work of a keystroke: every person's name folded and searched for the text.
        const ObjectList everyone = context.allPersonsInContext();
        const double plainSearch = warmedMilliseconds([&] {
            size_t hits = 0;
            for (BaseObject *o : everyone)
                hits += static_cast<Person *>(o)->fullName().contains(typed, Qt::CaseInsensitive);
            if (hits == size_t(-1))
                std::printf("-");
        });
        std::printf("  members search, worst keystroke of \"an ma\": %.2f ms (%zu listed), %.2fx a plain "
                    "loop over the names (%.2f ms)   (<= 3x or < 16 ms: %s)\n",
                    worst, members.sortedPersonsAvailableToDisplay().size(), worst / plainSearch, plainSearch,
                    BenchSupport::verdict(worst <= 3 * plainSearch || worst < 16, "members search keystroke"));
        members.teardown();
        std::printf("  resident at the end: %.0f MB\n\n", BenchSupport::residentMegabytes());
    }
    return BenchSupport::finish();
}
