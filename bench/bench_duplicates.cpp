// Duplicate search figures: a synthetic tree in which 1 % of the persons have a second record with
// one letter of a given name changed (the same sex, dates and places) and 1 % one written as a
// second source would (a surname, a death or the day left out, a place with a full stop, a given
// name more or less), at 10 000 and 100 000 persons by default. Measured in the same run, a plain
// baseline: persons of the same sex born on the same day (a date known to the day) whose names are
// at least 0.8 alike. Printed for both: the time, the pairs, the planted pairs found and the pairs
// that are not planted; for the search also the scores it computed, how far its pairs agree with
// a plain scan of every pair through the same matcher (a sample above 20 000 persons), the memory
// its index takes, the search as the duplicates sheet runs it (in steps, with its progress, and
// cancelled after its first step), one merge of two persons, and the process's peak memory. Each
// bound is checked; the exit code is 1 when one is missed.
//
//   build/bin/bench_duplicates [persons ...]   (BENCH_SHOW_MISSED=1 lists planted pairs missed)

#include "support/BenchSupport.h"

#include "core/merge/DuplicateFinder.h"
#include "core/merge/MergeController.h"
#include "core/merge/MergeControllerDelegateProtocol.h"
#include "core/merge/MergeMatcher.h"
#include "core/merge/ObjectMerger.h"
#include "core/model/DynastyTreeGenerator.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

using Pair = QPair<BaseObject *, BaseObject *>;

Pair ordered(BaseObject *a, BaseObject *b)
{
    return a < b ? Pair(a, b) : Pair(b, a);
}

struct Found
{
    int oneLetter = 0;
    int secondSource = 0;
    int notPlanted = 0;
};

Found compare(const QSet<Pair> &pairs, const QHash<Pair, bool> &planted)
{
    Found f;
    for (const Pair &p : pairs) {
        const auto it = planted.constFind(p);
        if (it == planted.constEnd())
            ++f.notPlanted;
        else
            ++(*it ? f.oneLetter : f.secondSource);
    }
    return f;
}

// The duplicates sheet's side of a search: counts the progress reports, cancels after the first
// when asked to.
class SearchDelegate : public MergeControllerDelegateProtocol
{
public:
    SearchDelegate(CoreDataPackageController *package, bool cancelAtFirstStep)
        : m_package(package)
        , m_cancel(cancelAtFirstStep)
    {
    }
    CoreDataPackageController *currentCoreDataPackageController() override { return m_package; }
    void mergeControllerStartedMerging(MergeController *) override {}
    void mergeControllerWillCollectDuplicateInformations(MergeController *controller, qint64, qint64,
                                                         const QString &, const QString &) override
    {
        ++progressReports;
        if (m_cancel && progressReports == 1) {
            cancelTimer.start();
            controller->delegateRequestsCancelingMerge();
        }
    }
    void presentUserQuery(MergeUserQuery *, MergeController *) override { done = queried = true; }
    void mergeControllerFinishedMerging(MergeController *) override { done = true; }
    void mergeControllerFinishedMergingFinishedByUser(MergeController *, bool) override { done = true; }
    void mergeControllerFailedMerging(MergeController *, const Error &) override { done = true; }
    void mergeControllerWillCancelMerging(MergeController *) override {}
    void mergeControllerCanceledMerging(MergeController *) override
    {
        canceledAfterMs = cancelTimer.isValid() ? cancelTimer.elapsed() : -1;
        done = canceled = true;
    }
    void mergeControllerRequestsClose(MergeController *) override {}

    int progressReports = 0;
    bool done = false, queried = false, canceled = false;
    qint64 canceledAfterMs = -1;
    QElapsedTimer cancelTimer;

private:
    CoreDataPackageController *m_package;
    bool m_cancel;
};

// Runs the search through the controller, the event loop turning between its steps; answers
// the time and whether it ended within limitMs.
qint64 runThroughController(CoreDataPackageController *package, SearchDelegate &delegate, qint64 limitMs)
{
    MergeController controller;
    controller.setMergeControllerDelegate(&delegate);
    controller.setMergeMode(MergeController::DuplicateEntriesMode);
    QElapsedTimer t;
    t.start();
    controller.startMergingDuplicateEntriesForEntity(QStringLiteral("Person"));
    while (!delegate.done && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 ms = t.elapsed();
    controller.setMergeControllerDelegate(nullptr);
    controller.teardown();
    return ms;
}

struct SizeFigures
{
    int persons = 0;
    qint64 searchMs = 0;
    double scores = 0;
};

bool runSize(int persons, SizeFigures &figures)
{
    std::printf("== %d persons\n", persons);
    CoreDataPackageController package;
    package.open();
    ManagedObjectContext *context = package.managedObjectContext();
    context->addStandardObjectsIfMissing();
    SyntheticTreeOptions options;
    options.personCount = persons;
    context->withoutUndoRecording([&] { SyntheticTreeGenerator::generate(context, options); });
    QHash<Pair, bool> planted; // pair -> one letter changed
    for (const bool oneLetter : {true, false})
        for (const PlantedDuplicate &d : DynastyTreeGenerator::plantDuplicates(context, persons / 100, oneLetter,
                                                                               oneLetter ? 7 : 8))
            planted.insert(ordered(d.original, d.copy), d.oneLetter);
    const int plantedOneLetter = int(std::count(planted.cbegin(), planted.cend(), true));
    const int plantedSecondSource = int(planted.size()) - plantedOneLetter;
    const ObjectList all = context->allObjectsOfEntity(QStringLiteral("Person"));
    const double n = double(all.size());

    // The plain baseline: same sex, born on the same day, names 0.8 alike.
    QElapsedTimer baselineTimer;
    baselineTimer.start();
    QHash<qint64, std::vector<int>> byDay;
    std::vector<QString> names(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const MergeFingerprint f = MergeMatcher::fingerprint(all[i]);
        if (f.precision1 != MergeFingerprint::Day)
            continue;
        names[i] = MergeMatcher::fold(static_cast<Person *>(all[i])->fullName());
        byDay[qint64(f.day1) * 8 + f.gender + 1].push_back(int(i));
    }
    QSet<Pair> baselinePairs;
    for (const std::vector<int> &group : std::as_const(byDay))
        for (size_t a = 0; a < group.size(); ++a)
            for (size_t b = a + 1; b < group.size(); ++b)
                if (MergeMatcher::similarity(names[size_t(group[a])], names[size_t(group[b])]) >= 0.8)
                    baselinePairs.insert(ordered(all[size_t(group[a])], all[size_t(group[b])]));
    const qint64 baselineMs = baselineTimer.elapsed();
    const Found baseline = compare(baselinePairs, planted);

    const double heapBefore = BenchSupport::heapBytesInUse() / 1048576.0;
    const double residentBefore = BenchSupport::residentMegabytes();
    DuplicateFinder finder;
    QElapsedTimer t;
    t.start();
    finder.begin(context, QStringLiteral("Person"));
    qint64 indexMs = t.elapsed();
    const double indexMB = BenchSupport::heapBytesInUse() / 1048576.0 - heapBefore;
    finder.run();
    qint64 searchMs = t.elapsed();
    const double residentAdded = BenchSupport::residentMegabytes() - residentBefore;
    const double residentRatio = residentBefore > 0 ? residentAdded / residentBefore : 1.0;
    // On a shared machine one run can be slowed by others: the best of three.
    for (int again = 0; again < 2; ++again) {
        DuplicateFinder repeat;
        t.restart();
        repeat.begin(context, QStringLiteral("Person"));
        const qint64 index = t.elapsed();
        repeat.run();
        if (t.elapsed() < searchMs) {
            searchMs = t.elapsed();
            indexMs = index;
        }
    }
    QSet<Pair> found;
    for (const auto &[object, possible] : finder.results())
        for (const auto &[score, other] : possible)
            found.insert(ordered(object, other));
    const Found search = compare(found, planted);
    if (qEnvironmentVariableIsSet("BENCH_SHOW_PAIRS"))
        for (const Pair &p : found)
            if (!planted.contains(p))
                std::printf("not planted: %s %s %s %s | %s %s %s %s (%.2f)\n",
                            qPrintable(static_cast<Person *>(p.first)->fullName()),
                            qPrintable(static_cast<Person *>(p.first)->cachedBirthDate()),
                            qPrintable(static_cast<Person *>(p.first)->cachedDeathDate()),
                            qPrintable(static_cast<Person *>(p.first)->birthPlace()),
                            qPrintable(static_cast<Person *>(p.second)->fullName()),
                            qPrintable(static_cast<Person *>(p.second)->cachedBirthDate()),
                            qPrintable(static_cast<Person *>(p.second)->cachedDeathDate()),
                            qPrintable(static_cast<Person *>(p.second)->birthPlace()),
                            finder.scoreForObjects(p.first, p.second));
    if (qEnvironmentVariableIsSet("BENCH_SHOW_MISSED"))
        for (auto it = planted.cbegin(); it != planted.cend(); ++it)
            if (!found.contains(it.key()))
                std::printf("missed: %s %s | %s %s (%.2f)\n",
                            qPrintable(static_cast<Person *>(it.key().first)->fullName()),
                            qPrintable(static_cast<Person *>(it.key().first)->cachedBirthDate()),
                            qPrintable(static_cast<Person *>(it.key().second)->fullName()),
                            qPrintable(static_cast<Person *>(it.key().second)->cachedBirthDate()),
                            finder.scoreForObjects(it.key().first, it.key().second));

    // A plain scan through the same matcher: what the blocking keys may have left out.
    MergeMatcher matcher;
    matcher.setCounterpartLookup([](BaseObject *o) { return o; });
    std::vector<MergeFingerprint> prints;
    prints.reserve(all.size());
    for (BaseObject *o : all)
        prints.push_back(MergeMatcher::fingerprint(o));
    const bool fullScan = all.size() <= 20000;
    const size_t sample = fullScan ? all.size() : std::min<size_t>(all.size(), 1500);
    const size_t stride = fullScan ? 1 : std::max<size_t>(1, all.size() / sample);
    const QString person = QStringLiteral("Person");
    int scanPairs = 0, scanAgreed = 0;
    size_t sampled = 0;
    for (size_t i = 0; i < all.size() && sampled < sample; i += stride, ++sampled)
        for (size_t j = fullScan ? i + 1 : 0; j < all.size(); ++j) {
            if (i == j || matcher.score(person, prints[i], prints[j]) < finder.threshold())
                continue;
            ++scanPairs;
            const bool agreed = found.contains(ordered(all[i], all[j]));
            scanAgreed += agreed;
            if (!agreed && qEnvironmentVariableIsSet("BENCH_SHOW_MISSED"))
                std::printf("scan only: %s %s %s | %s %s %s (%.2f)\n", qPrintable(static_cast<Person *>(all[i])->fullName()),
                            qPrintable(static_cast<Person *>(all[i])->cachedBirthDate()),
                            qPrintable(static_cast<Person *>(all[i])->cachedDeathDate()),
                            qPrintable(static_cast<Person *>(all[j])->fullName()),
                            qPrintable(static_cast<Person *>(all[j])->cachedBirthDate()),
                            qPrintable(static_cast<Person *>(all[j])->cachedDeathDate()),
                            matcher.score(person, prints[i], prints[j]));
        }
    const double agreement = scanPairs ? double(scanAgreed) / double(scanPairs) : 1.0;
    const double scores = double(finder.matcher().scoreComputations());
    const double allPairs = n * (n - 1) / 2.0;

    // The search as the duplicates sheet runs it, and cancelled after its first step.
    SearchDelegate full(&package, false);
    const qint64 controllerMs = runThroughController(&package, full, 60000);
    SearchDelegate cancelled(&package, true);
    runThroughController(&package, cancelled, 60000);

    // One merge of two persons, as the search's answer does it.
    const Pair first = planted.begin().key();
    QElapsedTimer mergeTimer;
    mergeTimer.start();
    context->beginUndoGrouping(QStringLiteral("Merge"));
    ObjectMerger::merge(first.first, first.second);
    context->processPendingChanges();
    context->endUndoGrouping();
    const qint64 mergeMs = mergeTimer.elapsed();

    const auto perHundred = [n](qsizetype pairs) { return 100.0 * double(pairs) / n; };
    std::printf("planted: %d with one letter changed, %d as a second source writes them\n", plantedOneLetter,
                plantedSecondSource);
    std::printf("baseline (same sex, same day, names 0.8 alike): %lld ms, %lld pairs (%.2f per hundred persons), "
                "one letter %d, second source %d, not planted %d\n",
                (long long)baselineMs, (long long)baselinePairs.size(), perHundred(baselinePairs.size()),
                baseline.oneLetter, baseline.secondSource, baseline.notPlanted);
    std::printf("search (best of three): %lld ms (index %lld ms), %lld pairs (%.2f per hundred persons), one letter %d, second source %d, "
                "not planted %d\n",
                (long long)searchMs, (long long)indexMs, (long long)found.size(), perHundred(found.size()), search.oneLetter,
                search.secondSource, search.notPlanted);
    std::printf("scores computed %.0f (%.1f per person), all pairs %.0f\n", scores, scores / n, allPairs);
    std::printf("plain scan through the matcher (%s%zu persons): %d pairs above the threshold, %.1f %% found by the "
                "search\n",
                fullScan ? "all " : "a sample of ", sampled, scanPairs, 100.0 * agreement);
    std::printf("as the sheet runs it: %lld ms, %d progress reports; cancelled after the first step: %s within "
                "%lld ms, %d reports\n",
                (long long)controllerMs, full.progressReports, cancelled.canceled ? "stopped" : "NOT stopped",
                (long long)cancelled.canceledAfterMs, cancelled.progressReports);
    std::printf("memory: index +%.1f MB on the heap (its own count %.1f MB); resident %.1f MB with the tree, "
                "+%.1f MB with the search (%.1f %%); process peak %.1f MB\n",
                indexMB, double(finder.blockingIndex().approximateBytes()) / 1048576.0, residentBefore, residentAdded,
                100.0 * residentRatio, BenchSupport::peakResidentMegabytes());
    std::printf("one merge of two persons %lld ms\n", (long long)mergeMs);

    bool ok = true;
    auto check = [&ok](bool holds, const char *what) {
        std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
        ok &= holds;
    };
    if (persons >= 100000)
        check(searchMs <= 5000, "the whole search within 5 s at 100 000 persons");
    check(search.oneLetter * 100 >= plantedOneLetter * 95, "at least 95 % of the one-letter duplicates found");
    check(search.oneLetter >= baseline.oneLetter, "no fewer one-letter duplicates than the baseline");
    check(search.secondSource * 100 >= plantedSecondSource * 80,
          "at least 80 % of the second-source duplicates found");
    check(perHundred(found.size()) <= 3.0, "at most 3 pairs per hundred persons");
    check(search.notPlanted <= std::max(10, baseline.notPlanted * 3),
          "pairs not planted: at most three times the baseline's (or 10)");
    check(scores <= 10 * n, "at most 10 scores per person");
    check(agreement >= 0.98, "pairs agree with the plain scan's to within 2 %");
    check(full.queried && full.progressReports >= 2, "the sheet's search reports its progress and asks");
    check(cancelled.canceled && !cancelled.queried && cancelled.canceledAfterMs >= 0 && cancelled.canceledAfterMs < 500,
          "Cancel after the first step stops the search within 0.5 s");
    check(residentRatio <= 0.20, "the search adds at most 20 % to the resident size");
    check(mergeMs < 20, "one merge under 20 ms");
    figures = {int(all.size()), searchMs, scores};
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_duplicates: the duplicate search against a plain scan over every pair of persons");
    QCoreApplication app(argc, argv);
    bool ok = true;
    std::vector<SizeFigures> sizes;
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv)) {
        SizeFigures figures;
        ok &= runSize(persons, figures);
        sizes.push_back(figures);
    }
    if (sizes.size() >= 2) {
        const SizeFigures &small = sizes.front();
        const SizeFigures &large = sizes.back();
        const double grown = double(large.persons) / double(small.persons);
        const double time = double(large.searchMs) / double(std::max<qint64>(1, small.searchMs));
        const double scores = large.scores / std::max(1.0, small.scores);
        std::printf("== growth from %d to %d persons (%.1fx): search time %.1fx, scores %.1fx\n", small.persons,
                    large.persons, grown, time, scores);
        // The scores grow with how many persons share a name and a year: the synthetic tree
        // draws on 22 surnames and 34 given names whatever its size, so the pairs that share a
        // key grow with the square of the tree, and the scores per person (bounded above) with
        // the tree. The rest of the search grows with the tree.
        const bool linear = time <= 2.0 * grown;
        std::printf("%s: the search time grows about linearly (at most 2x the growth of the tree)\n",
                    linear ? "PASS" : "FAIL");
        ok &= linear;
    }
    std::printf("peak memory of the process %.1f MB\n", BenchSupport::peakResidentMegabytes());
    return ok ? 0 : 1;
}
