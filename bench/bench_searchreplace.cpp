// Search-and-replace benchmark: on synthetic trees saved in a package, an "e" replaced by "é"
// in every person's last name and an "o" by "ø" in every place name through the controller
// (finding the objects and replacing, both counted), against a raw loop that finds and replaces
// with setValue over the same objects with undo registration off, in the same run; then the one
// undo step, the memory that step holds (what the heap takes back when the step is dropped), and
// a save of the replacement. The largest tree is run once more with 100 000 places.
//   bench_searchreplace [persons ...]      default: 10000 100000

#include "core/model/ManagedObjectContext.h"
#include "core/query/SearchAndReplaceController.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/SqliteStore.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>

#include <cstdio>

namespace {

struct Case
{
    const char *entity;
    const char *action;
    const char *key;
    const char *search;
    const char *replacement;
};

// Replaces in every object of the entity by hand: the same texts, no undo.
double rawLoop(ManagedObjectContext *context, const Case &c, const QString &from, const QString &to,
               int *changed)
{
    QElapsedTimer timer;
    timer.start();
    const QString key = QString::fromLatin1(c.key);
    int n = 0;
    context->withoutUndoRecording([&] {
        for (BaseObject *object : context->allObjectsOfEntity(QString::fromLatin1(c.entity))) {
            const QString value = object->value(key).toString();
            if (!value.contains(from, Qt::CaseInsensitive))
                continue;
            QString replaced = value;
            replaced.replace(from, to, Qt::CaseInsensitive);
            object->setValue(key, replaced);
            ++n;
        }
        context->processPendingChanges();
    });
    *changed = n;
    return timer.nsecsElapsed() / 1e6;
}

int runCase(CoreDataPackageController &package, const Case &c)
{
    ManagedObjectContext *context = package.managedObjectContext();
    const QString search = QString::fromUtf8(c.search);
    const QString replacement = QString::fromUtf8(c.replacement);
    int rawChanged = 0, back = 0;
    const double raw = rawLoop(context, c, search, replacement, &rawChanged);
    rawLoop(context, c, replacement, search, &back); // the tree as it was

    SearchAndReplaceController controller(context);
    controller.selectSearchAndReplaceActionWithIdentifier(QString::fromLatin1(c.action),
                                                          QString::fromLatin1(c.entity));
    controller.setTextComparisonMode(SearchAndReplaceController::Contains);
    controller.setTextSearchCaseInsensitive(true);
    controller.setReplaceString(replacement);
    QElapsedTimer timer;
    timer.start();
    controller.setSearchString(search);
    const double find = timer.nsecsElapsed() / 1e6;
    const ObjectList found = controller.objectsToSearchAndReplace();
    controller.setSelectedObjects(QSet<BaseObject *>(found.begin(), found.end()));
    const int stepsBefore = context->undoStack()->count();
    const double rssBefore = BenchSupport::residentMegabytes();
    timer.restart();
    const int changed = controller.performReplace();
    const double replace = timer.nsecsElapsed() / 1e6;
    const double rssAfter = BenchSupport::residentMegabytes();
    const int steps = context->undoStack()->count() - stepsBefore;

    const QString key = QString::fromLatin1(c.key);
    timer.restart();
    context->undo();
    const double undo = timer.nsecsElapsed() / 1e6;
    int restored = 0;
    for (BaseObject *object : found)
        restored += object->value(key).toString().contains(replacement) ? 0 : 1;
    context->redo();
    // The step dropped: what the heap takes back is what the step held.
    const double heapWithStep = BenchSupport::heapBytesInUse();
    context->undoStack()->clear();
    const double heldByStep = heapWithStep - BenchSupport::heapBytesInUse();

    timer.restart();
    if (Error e = package.save()) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(e.localizedDescription()));
        return 1;
    }
    const double save = timer.nsecsElapsed() / 1e6;
    const int written = package.store()->lastSaveStatistics().rowsUpdated;

    const double rssPerValue = changed > 0 ? (rssAfter - rssBefore) * 1024 * 1024 / changed : 0;
    const double undoPerValue = changed > 0 && heapWithStep >= 0 ? heldByStep / changed : -1;
    std::printf(
        "  %-6s found=%zu (find %.1f ms) changed=%d raw=%.1f ms (%d) replace=%.1f ms "
        "ratio=%.2f (find and replace against the raw loop, which finds too) "
        "undo-steps=%d undo=%.1f ms (%.2f of replace) restored=%d/%zu undo-memory=%.0f B/value "
        "(rss growth %.0f B/value) save=%.1f ms rows-updated=%d rss=%.1f MB\n",
        c.entity, found.size(), find, changed, raw, rawChanged, replace,
        raw > 0 ? (find + replace) / raw : 0, steps, undo, replace > 0 ? undo / replace : 0, restored,
        found.size(), undoPerValue, rssPerValue, save, written, BenchSupport::residentMegabytes());
    // Bounds: the controller finds and replaces within 5x the raw loop (it records the undo step
    // and tells the lists, which the raw loop does not) or within a frame (16 ms); the undo
    // within 1.25x the replace's time (or a frame); every value restored; the step holds at most
    // 200 bytes a value.
    const double ratio = raw > 0 ? (find + replace) / raw : 0;
    std::printf("         find and replace %.2fx the raw loop (<= 5x or < 16 ms: %s), undo %.2fx the replace "
                "(<= 1.25x or < 16 ms: %s), restored (all: %s), undo memory (<= 200 B/value: %s)\n",
                ratio,
                BenchSupport::verdict(ratio <= 5 || find + replace < 16, "find and replace against the raw loop"),
                replace > 0 ? undo / replace : 0,
                BenchSupport::verdict(undo <= 1.25 * replace || undo < 16, "undo against the replace"),
                BenchSupport::verdict(restored == int(found.size()), "every value restored by undo"),
                BenchSupport::verdict(undoPerValue >= 0 && undoPerValue <= 200, "undo memory per value"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchSupport::headline("bench_searchreplace: search and replace through the controller against a raw "
                           "find-and-setValue loop over the same objects with undo off; its undo against the replace");
    const Case cases[] = {{"Person", "Person_LastName", "lastName", "e", "é"},
                          {"Place", "Place_Name", "placeName", "o", "ø"}};
    QList<std::pair<int, int>> runs; // persons, places (-1: the generator's share)
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        runs.append({persons, -1});
    runs.append({runs.last().first, 100000});
    for (const auto &[persons, places] : runs) {
        QTemporaryDir dir;
        CoreDataPackageController package(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Bench.alrpkg"))));
        if (Error e = package.open()) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(e.localizedDescription()));
            return 1;
        }
        BenchSupport::generateTreeForEditing(package.managedObjectContext(), persons, places);
        if (Error e = package.save()) {
            std::fprintf(stderr, "first save failed: %s\n", qPrintable(e.localizedDescription()));
            return 1;
        }
        std::printf("persons=%d places=%d\n", persons,
                    package.managedObjectContext()->countForEntity(QStringLiteral("Place")));
        for (const Case &c : cases)
            if (runCase(package, c) != 0)
                return 1;
        package.close();
    }
    return BenchSupport::finish();
}
