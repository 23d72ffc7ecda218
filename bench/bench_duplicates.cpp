// Duplicate search figures: a synthetic tree in which 2 % of the persons have a second record
// (a typo in the surname, a birth a year or two off, or the given names swapped), at 10 000 and
// 100 000 persons by default. Printed: the time of the whole search, the scores it computed
// against the pairs a plain scan over every pair would score, how many seeded duplicates it
// found, how far its pairs above the threshold agree with the plain scan's, the heap the index
// and the resident size the index adds, and the time of one merge of two persons. The plain scan
// scores every pair up to 20 000 persons; above, a sample of 1 000 persons against all,
// extrapolated. Each bound is checked; the exit code is 1 when one is missed.
//
//   build/bin/bench_duplicates [persons ...]   (BENCH_SHOW_MISSED=1 lists the first plain-scan
//   pairs the search left out)

#include "support/BenchSupport.h"

#include "core/merge/DuplicateFinder.h"
#include "core/merge/MergeMatcher.h"
#include "core/merge/ObjectMerger.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

QString withTypo(const QString &name, QRandomGenerator &rng)
{
    if (name.size() < 3)
        return name;
    QString out = name;
    const int i = 1 + int(rng.bounded(quint32(name.size() - 2)));
    std::swap(out[i], out[i + 1 < out.size() ? i + 1 : i - 1]);
    return out;
}

using Pair = QPair<BaseObject *, BaseObject *>;

Pair ordered(BaseObject *a, BaseObject *b)
{
    return a < b ? Pair(a, b) : Pair(b, a);
}

// Second records of 2 % of the persons; answers the seeded pairs.
QSet<Pair> seedDuplicates(ManagedObjectContext *context, QRandomGenerator &rng)
{
    QSet<Pair> seeded;
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
    for (BaseObject *o : persons) {
        if (rng.bounded(100) >= 2)
            continue;
        auto *p = static_cast<Person *>(o);
        auto *copy = context->insertNew<Person>(QStringLiteral("Person"));
        copy->setFirstName(p->firstName());
        copy->setLastName(p->lastName());
        copy->setGender(p->gender());
        int shift = 0;
        switch (rng.bounded(3)) {
        case 0:
            copy->setLastName(withTypo(p->lastName(), rng));
            break;
        case 1:
            shift = 1 + int(rng.bounded(2));
            break;
        default: {
            QStringList given = p->firstName().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (given.size() > 1)
                std::reverse(given.begin(), given.end());
            else
                shift = 1;
            copy->setFirstName(given.join(QLatin1Char(' ')));
            break;
        }
        }
        if (PersonEvent *birth = p->birthEvent()) {
            const QDate d = birth->value(QStringLiteral("dateForSorting")).toDate();
            if (d.isValid())
                copy->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
                    ->setDate(QString::number(d.year() + shift));
        }
        seeded.insert(ordered(p, copy));
    }
    context->processPendingChanges();
    context->updatePendingCachedValues();
    return seeded;
}

bool runSize(int persons)
{
    std::printf("== %d persons\n", persons);
    CoreDataPackageController package;
    package.open();
    ManagedObjectContext *context = package.managedObjectContext();
    context->addStandardObjectsIfMissing();
    SyntheticTreeOptions options;
    options.personCount = persons;
    QSet<Pair> seeded;
    context->withoutUndoRecording([&] {
        SyntheticTreeGenerator::generate(context, options);
        QRandomGenerator rng(7);
        seeded = seedDuplicates(context, rng);
    });
    const ObjectList all = context->allObjectsOfEntity(QStringLiteral("Person"));
    const double n = double(all.size());

    const double heapBefore = BenchSupport::heapBytesInUse() / 1048576.0;
    const double residentBefore = BenchSupport::residentMegabytes();
    DuplicateFinder finder;
    QElapsedTimer t;
    t.start();
    finder.begin(context, QStringLiteral("Person"));
    const double indexMB = BenchSupport::heapBytesInUse() / 1048576.0 - heapBefore;
    finder.run();
    const qint64 searchMs = t.elapsed();
    // What the search holds (its index and its results) against the process with the tree open.
    const double residentAdded = BenchSupport::residentMegabytes() - residentBefore;
    const double residentRatio = residentBefore > 0 ? residentAdded / residentBefore : 1.0;
    QSet<Pair> found;
    for (const auto &[object, possible] : finder.results())
        for (const auto &[score, other] : possible)
            found.insert(ordered(object, other));
    int seededFound = 0;
    for (const Pair &p : seeded)
        seededFound += found.contains(p);

    // The plain scan: a sample of persons scored against every other person.
    MergeMatcher matcher;
    matcher.setCounterpartLookup([](BaseObject *o) { return o; });
    std::vector<MergeFingerprint> prints;
    prints.reserve(all.size());
    for (BaseObject *o : all)
        prints.push_back(MergeMatcher::fingerprint(o));
    // Up to 20 000 persons every pair is scored, each once; above, a sample against all.
    const bool fullScan = all.size() <= 20000;
    const size_t sample = fullScan ? all.size() : std::min<size_t>(all.size(), 1000);
    const size_t stride = fullScan ? 1 : std::max<size_t>(1, all.size() / sample);
    const QString person = QStringLiteral("Person");
    QElapsedTimer scanTimer;
    scanTimer.start();
    int scanPairs = 0, scanAgreed = 0;
    size_t sampled = 0;
    for (size_t i = 0; i < all.size() && sampled < sample; i += stride, ++sampled)
        for (size_t j = fullScan ? i + 1 : 0; j < all.size(); ++j) {
            if (i == j)
                continue;
            if (matcher.score(person, prints[i], prints[j]) >= finder.threshold()) {
                ++scanPairs;
                const bool agreed = found.contains(ordered(all[i], all[j]));
                scanAgreed += agreed;
                if (!agreed && qEnvironmentVariableIsSet("BENCH_SHOW_MISSED") && scanPairs - scanAgreed <= 12)
                    std::printf("missed: %s %d | %s %d  (%s/%s)\n", qPrintable(static_cast<Person *>(all[i])->fullName()),
                                prints[i].year1, qPrintable(static_cast<Person *>(all[j])->fullName()), prints[j].year1,
                                qPrintable(prints[i].primaryCode), qPrintable(prints[j].primaryCode));
            }
        }
    const double scanMs = fullScan ? double(scanTimer.elapsed())
                                   : double(scanTimer.elapsed()) * (n / double(sampled)) / 2.0;
    const double allPairs = n * (n - 1) / 2.0;
    const double scores = double(finder.matcher().scoreComputations());
    const double agreement = scanPairs ? double(scanAgreed) / double(scanPairs) : 1.0;

    // One merge of two persons, as the search's answer does it.
    const Pair first = *seeded.begin();
    QElapsedTimer mergeTimer;
    mergeTimer.start();
    context->beginUndoGrouping(QStringLiteral("Merge"));
    ObjectMerger::merge(first.first, first.second);
    context->processPendingChanges();
    context->endUndoGrouping();
    const qint64 mergeMs = mergeTimer.elapsed();

    if (fullScan)
        std::printf("search %lld ms; plain scan of every pair %.0f ms (measured, all %zu persons)\n",
                    (long long)searchMs, scanMs, sampled);
    else
        std::printf("search %lld ms; plain scan of every pair %.0f ms (extrapolated from %zu persons)\n",
                    (long long)searchMs, scanMs, sampled);
    std::printf("scores computed %.0f, all pairs %.0f, %.0fx fewer (bound 200x at 100 000)\n", scores, allPairs,
                allPairs / std::max(1.0, scores));
    std::printf("seeded duplicates %lld, found %d (%.1f %%, bound 98 %%); pairs found %lld\n",
                (long long)seeded.size(), seededFound, 100.0 * seededFound / std::max<qsizetype>(1, seeded.size()),
                (long long)found.size());
    std::printf("plain scan's %spairs above the threshold %d, also found by the search %.1f %% (bound 98 %%)\n",
                fullScan ? "" : "sampled ", scanPairs, 100.0 * agreement);
    std::printf("memory: index +%.1f MB on the heap (its own count %.1f MB); resident %.1f MB with the tree, "
                "+%.1f MB with the search (%.1f %%, bound 20 %%); process peak %.1f MB\n",
                indexMB, double(finder.blockingIndex().approximateBytes()) / 1048576.0, residentBefore, residentAdded,
                100.0 * residentRatio, BenchSupport::peakResidentMegabytes());
    std::printf("one merge of two persons %lld ms (bound 20 ms)\n", (long long)mergeMs);
    bool ok = true;
    auto check = [&ok](bool holds, const char *what) {
        std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
        ok &= holds;
    };
    if (persons >= 100000) {
        check(scores * 200 <= allPairs, "at least 200x fewer scores than the plain scan");
        check(searchMs <= 10000, "the whole search within 10 s");
    }
    check(seededFound >= 0.98 * double(seeded.size()), "at least 98 % of the seeded duplicates found");
    check(agreement >= 0.98, "pairs agree with the plain scan's to within 2 %");
    check(residentRatio <= 0.20, "the search adds at most 20 % to the resident size");
    check(mergeMs < 20, "one merge under 20 ms");
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_duplicates: the duplicate search against a plain scan over every pair of persons");
    QCoreApplication app(argc, argv);
    bool ok = true;
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        ok &= runSize(persons);
    return ok ? 0 : 1;
}
