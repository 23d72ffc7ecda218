// The FamilySearch task lists over 10 000 found persons in a 100 000-person tree (the sizes can
// be given). Printed, each against the least work doing the same job in the same run:
// - sorting by each key of the list handler (bound 50 ms) against std::sort of the same
//   persons by a precomputed key;
// - filtering on each keystroke of "Berg" (bound 30 ms) against a plain loop over the names;
// - a full reload of the pane's table offscreen, drawn once (bound 50 ms), against drawing an
//   empty table;
// - the heap the tree takes and the process peak.
// The exit code is 1 when a bound is missed.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_familysearch_lists [persons [found]]

#include "support/BenchSupport.h"

#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchLocalPersonMatchesHandler.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchLocalPersonMatchesListPane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Reads nanoseconds and divides, as elapsed() would cut to whole milliseconds and lose the short
// filter times.
double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Hands the result back so that the caller can fold it into its flag with &=; a missed bound is
// printed and the run goes on to the later figures.
bool check(bool holds, const char *what)
{
    std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
    return holds;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_familysearch_lists: the FamilySearch task lists' sorts and filters against std::sort and plain loops over the same persons");
    // A platform set by the caller is kept; offscreen is only the default. It has to be settled
    // before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    KeychainManager::sharedKeychainManager().useInMemoryBackend();
    const int persons = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int found = argc > 2 ? QByteArray(argv[2]).toInt() : 10000;

    // Declared before the package, so the folder is removed only after the package has been
    // destroyed.
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Bench.alrpkg"))));
    // open() answers an error, so a true value here means failure.
    if (package.open())
        return 1;
    ManagedObjectContext *context = package.managedObjectContext();
    const double heapBefore = BenchSupport::heapMegabytesInUse();
    BenchSupport::generateTreeForEditing(context, persons);
    const ObjectList all = context->allObjectsOfEntity(QStringLiteral("Person"));
    // Every tenth person is linked and has possible matches (1 to 5).
    QJsonObject results;
    // Spreads the linked persons over the tree: 100000 persons and 10000 found give a step of 10.
    // Both qMax calls matter: the inner one avoids a division by zero, the outer one keeps the
    // step at 1 or more when there are fewer persons than asked for.
    const int step = qMax(1, int(all.size()) / qMax(1, found));
    int linked = 0;
    // The step is rounded down, so the count needs its own limit: 25000 persons with 10000 found
    // give a step of 2, which would link 12500 without it.
    for (size_t i = 0; i < all.size() && linked < found; i += step) {
        // Built from the index, so no two persons share an identifier and the JSON object keeps
        // one entry for each; index 10 gives KW0000010.
        const QString id = QStringLiteral("KW%1").arg(i, 7, 10, QLatin1Char('0'));
        static_cast<Person *>(all[i])->setFamilySearchID(id);
        results.insert(id, int(1 + i % 5));
        ++linked;
    }
    context->processPendingChanges();
    std::printf("%d persons, %d found (heap for the tree %.1f MB)\n", int(all.size()), linked,
                BenchSupport::heapMegabytesInUse() - heapBefore);
    FamilySearchDocumentManager *manager = package.familySearchDocumentManager();
    // Restoring saved results stands in for a scan, so the lists can be filled without requests to
    // a service.
    manager->matchBackgroundScanner()->restoreFromJson(QJsonObject{{QStringLiteral("results"), results}});

    bool ok = true;
    auto handler = manager->newHandler<FamilySearchLocalPersonMatchesHandler>();
    QElapsedTimer timer;
    timer.start();
    handler->start();
    std::printf("results read: %.1f ms, %d rows\n", msSince(timer), int(handler->sortedAndFilteredResultsToDisplay().size()));
    ok &= check(handler->sortedAndFilteredResultsToDisplay().size() == linked, "every found person is listed");

    // Sorting.
    QList<Person *> plain = handler->sortedAndFilteredResultsToDisplay();
    // The keys are folded before the timer restarts, so the reference pays for comparing and
    // moving only.
    QList<QString> keys;
    for (Person *person : plain)
        keys << person->fullNameForSorting().toCaseFolded();
    timer.restart();
    std::vector<int> order(plain.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Sorts indices and leaves the keys in place, as the comparison looks them up by index: keys
    // c, a, b give the order 1, 2, 0.
    std::sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    const double plainSortMs = msSince(timer);
    for (const bool descending : {true, false}) {
        handler->setSortDescending(descending);
        for (const QString &key : handler->sortKeys()) {
            // The handler is first moved to a different key, untimed, so that the timed call is a
            // change of key. The first key is reached from the last, the others from the first.
            const QString other = key == handler->sortKeys().first() ? handler->sortKeys().last() : handler->sortKeys().first();
            handler->setCurrentSortKey(other);
            timer.restart();
            handler->setCurrentSortKey(key);
            const double ms = msSince(timer);
            std::printf("sort by %s %s: %.1f ms (plain std::sort by name: %.1f ms)\n", qPrintable(key),
                        descending ? "descending" : "ascending", ms, plainSortMs);
            ok &= check(ms <= 50, "sorting within 50 ms");
        }
    }
    // Puts the list into one fixed order, so the filter times do not depend on which key the loop
    // ended with.
    handler->setCurrentSortKey(FamilySearchBaseBackgroundScannerListHandler::NameSortKey);
    handler->setSortDescending(false);

    // Filtering, keystroke by keystroke.
    QStringList names;
    for (Person *person : plain)
        names << person->fullName();
    const QString word = QStringLiteral("Berg");
    // Types B, Be, Ber, Berg without clearing in between, so each filter follows on from the one
    // before, as in real typing.
    for (int length = 1; length <= word.size(); ++length) {
        const QString typed = word.left(length);
        timer.restart();
        handler->setFilterString(typed);
        const double ms = msSince(timer);
        timer.restart();
        int matches = 0;
        for (const QString &name : std::as_const(names))
            matches += name.contains(typed, Qt::CaseInsensitive) ? 1 : 0;
        const double plainMs = msSince(timer);
        std::printf("filter \"%s\": %.1f ms, %d rows (plain loop: %.1f ms, %d)\n", qPrintable(typed), ms,
                    int(handler->sortedAndFilteredResultsToDisplay().size()), plainMs, matches);
        ok &= check(ms <= 30, "filtering within 30 ms");
        ok &= check(matches == handler->sortedAndFilteredResultsToDisplay().size(), "the filter finds what the loop finds");
    }
    // This handler is finished with before the pane is made; the pane is measured through its own
    // handler.
    handler->setFilterString(QString());
    handler->teardownAndReturnToDocumentManager();

    // The pane's table: a full reload and one drawing of the visible rows.
    {
        FamilySearchLocalPersonMatchesListPane pane(
            FunctionPaneDescription::create(QStringLiteral("FamilySearchLocalPersonMatchesListPane"), context));
        pane.loadNib();
        QWidget *view = pane.contentView();
        view->resize(900, 700);
        view->show();
        pane.backgroundScannerListHandler()->start();
        pane.displayContainerViewForContentAsFrontView();
        // Lets the first showing and layout finish, so that the timed part below holds only a
        // reload and a drawing.
        QApplication::processEvents();
        QPixmap canvas(view->size());
        timer.restart();
        // The update is called directly, so the reload runs inside the timed span instead of
        // waiting for the event loop; render() then draws into a pixmap made beforehand.
        pane.familySearchBackgroundScannerListHandlerDidUpdateSortedResults(pane.backgroundScannerListHandler());
        view->render(&canvas);
        const double reloadMs = msSince(timer);
        // Read before the next filter changes the rows, as it is printed after both timings.
        const int rows = pane.tableView()->model()->rowCount();
        pane.backgroundScannerListHandler()->setFilterString(QStringLiteral("zzzz-nobody"));
        QApplication::processEvents();
        // The same two calls are timed again with the filter set, which gives the cost of drawing
        // the pane itself. Only the full reload has a bound.
        timer.restart();
        pane.familySearchBackgroundScannerListHandlerDidUpdateSortedResults(pane.backgroundScannerListHandler());
        view->render(&canvas);
        const double emptyMs = msSince(timer);
        std::printf("table reload and draw: %.1f ms for %d rows (empty table: %.1f ms)\n", reloadMs, rows, emptyMs);
        ok &= check(reloadMs <= 50, "a full table reload within 50 ms");
        // The pane is taken down inside this block, while the package and the context it was
        // created with still exist.
        pane.teardown();
    }

    std::printf("peak resident memory: %.0f MB\n", BenchSupport::peakResidentMegabytes());
    return ok ? 0 : 1;
}
