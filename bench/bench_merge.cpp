// Merge engine figures: a synthetic tree is merged into a copy of itself in which 30 % of the
// persons are altered (a typo in a name, a shifted birth date, an extra event), at 10 000 and
// 100 000 persons by default. A scripted user merges every question whose best counterpart
// scores 0.8 or more and adds the rest. Printed: the time of the merge against the time of a
// GEDCOM import of the same tree in the same run, the scores computed against the N x M pairs a
// plain loop over all pairs would score, and the resident memory the blocking index adds to the
// open tree. Each bound is checked; the exit code is 1 when one is missed.
//
//   build/bin/bench_merge [persons ...]

#include "support/BenchSupport.h"

#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/merge/MergeBlockingIndex.h"
#include "core/merge/MergeController.h"
#include "core/merge/MergeControllerDelegateProtocol.h"
#include "core/merge/MergeMatchingObjectUserQuery.h"
#include "core/merge/MergeSelectCorrectObjectUserQuery.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Answers the merge's questions without a person at the screen. runSize starts the controller and
// pumps events; the controller calls presentUserQuery, which chooses an answer and hands it back
// in the same call, so no question is left waiting. A query that is not a select query is cast
// unchecked to the matching kind, so a new kind of question needs its own branch here. finished is
// set on success alone, which is how runSize tells a completed merge from a failed one.
class ScriptedUser : public MergeControllerDelegateProtocol
{
public:
    explicit ScriptedUser(CoreDataPackageController *package) : m_package(package) {}
    CoreDataPackageController *currentCoreDataPackageController() override { return m_package; }
    void mergeControllerStartedMerging(MergeController *) override {}
    void presentUserQuery(MergeUserQuery *query, MergeController *controller) override
    {
        ++questions;
        if (auto *select = dynamic_cast<MergeSelectCorrectObjectUserQuery *>(query)) {
            select->selectPossibleObjectInformationAtIndex(0);
        } else {
            auto *matching = static_cast<MergeMatchingObjectUserQuery *>(query);
            // The count is tested first because a question may come without candidates, and then
            // there is no score at index 0. A best score of 0.80 merges, 0.79 adds.
            const bool merge = matching->compareObjectCount() > 0 && matching->compareScoreAtIndex(0) >= 0.8;
            matching->selectCompareObjectInformationAtIndex(merge ? 0 : -1);
            matching->setResult(merge ? MergeUserQuery::MergeWithSelectedObject : MergeUserQuery::AddAsNewObject);
        }
        controller->delegateDidFinishUserQuery(query, false);
    }
    void mergeControllerFinishedMerging(MergeController *) override { finished = true; }
    void mergeControllerFailedMerging(MergeController *, const Error &e) override
    {
        std::printf("merge failed: %s\n", qPrintable(e.localizedDescription()));
    }
    void mergeControllerWillCancelMerging(MergeController *) override {}
    void mergeControllerCanceledMerging(MergeController *) override {}
    void mergeControllerRequestsClose(MergeController *) override {}

    int questions = 0;
    bool finished = false;

private:
    CoreDataPackageController *m_package;
};

// A letter of the name swapped with its neighbour.
QString withTypo(const QString &name, QRandomGenerator &rng)
{
    // Shorter names stay as they are: for a length of 0 or 1 the unsigned size - 2 below would
    // wrap to a huge range.
    if (name.size() < 3)
        return name;
    QString out = name;
    // For a name of 5 letters i is 1 to 3 and its partner 2 to 4, so the first letter keeps its
    // place. Two equal neighbours give the same name back: Anna with i = 1 is still Anna.
    const int i = 1 + int(rng.bounded(quint32(name.size() - 2)));
    std::swap(out[i], out[i + 1 < out.size() ? i + 1 : i - 1]);
    return out;
}

// All draws come from one generator in the order of the persons, so one draw more or less changes
// what happens to everyone after it. Draws 0 to 29 of 100 select a person, which gives 30 % on
// average, not exactly; a selected person without a usable birth date may still end up unaltered.
void alter(ManagedObjectContext *context, QRandomGenerator &rng)
{
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
    for (BaseObject *o : persons) {
        if (rng.bounded(100) >= 30)
            continue;
        auto *p = static_cast<Person *>(o);
        switch (rng.bounded(3)) {
        case 0:
            p->setValue(QStringLiteral("lastName"), withTypo(p->lastName(), rng));
            break;
        case 1:
            if (PersonEvent *birth = p->birthEvent()) {
                const QDate d = birth->value(QStringLiteral("dateForSorting")).toDate();
                // The new date is a bare year one or two later: a birth on 12 March 1850 becomes
                // 1851 or 1852, and loses its day and month too.
                if (d.isValid())
                    birth->setDate(QString::number(d.year() + 1 + int(rng.bounded(2))));
            }
            break;
        default: {
            PersonEvent *e = p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Residence"));
            e->setDate(QStringLiteral("1900"));
            break;
        }
        }
    }
    context->processPendingChanges();
}

bool runSize(int persons, const QString &folder)
{
    std::printf("== %d persons\n", persons);
    SyntheticTreeOptions options;
    options.personCount = persons;

    // The other tree: the same tree with other identifiers, 30 % altered, saved as a package.
    const QString pathB = QDir(folder).filePath(QStringLiteral("Other %1.alrpkg").arg(persons));
    const QString gedcom = QDir(folder).filePath(QStringLiteral("other-%1.ged").arg(persons));
    {
        // Open and save return an error that tests true on failure, hence the return inside the
        // plain if. The block ends the package's life before the merge opens the same path.
        CoreDataPackageController b{QUrl::fromLocalFile(pathB)};
        if (b.open())
            return false;
        b.managedObjectContext()->addStandardObjectsIfMissing();
        SyntheticTreeGenerator::generate(b.managedObjectContext(), options);
        // The fixed seed makes repeated runs alter the same tree in the same way, so their figures
        // can be compared.
        QRandomGenerator rng(11);
        b.managedObjectContext()->withoutUndoRecording([&] { alter(b.managedObjectContext(), rng); });
        if (b.save())
            return false;
        // Exported after the alterations, so the import reads the same content that the merge
        // takes from the package.
        GedcomExporter exporter(gedcom, &b);
        exporter.useAllSources();
        if (exporter.exportGedcom())
            return false;
        b.close();
    }
    // The yardstick: importing the same tree from its GEDCOM file.
    qint64 importMs = 0;
    {
        CoreDataPackageController target;
        target.open();
        GedcomImporter importer(target.managedObjectContext());
        importer.setShouldImportMedia(false);
        // Started once the target is open, so opening is not charged to the import; the pending
        // changes are processed before the clock is read, as they are part of its work.
        QElapsedTimer t;
        t.start();
        if (importer.importFileAtPath(gedcom))
            return false;
        target.managedObjectContext()->processPendingChanges();
        importMs = t.elapsed();
        target.close();
    }

    // Read after the two packages above are gone and before the open tree exists, so that withTree
    // - baseline is the open tree alone.
    const double baseline = BenchSupport::heapBytesInUse() / 1048576.0;
    CoreDataPackageController open;
    open.open();
    ManagedObjectContext *context = open.managedObjectContext();
    BenchSupport::generateTreeForEditing(context, persons);
    // Done before withTree is read, so that memory taken by the cached values counts as tree and
    // not as index.
    context->updatePendingCachedValues();
    const double withTree = BenchSupport::heapBytesInUse() / 1048576.0;
    const double residentWithTree = BenchSupport::residentMegabytes();
    double indexMB = 0;
    qint64 indexBytes = 0;
    {
        // This index serves the measurement only and is gone before the merge starts. Its size has
        // to be read inside the block, while it is alive: with a baseline of 20 MB, 400 MB with
        // the tree and 430 MB with the index, the index takes 30 MB of a 380 MB tree, 7.9 %.
        MergeBlockingIndex index;
        for (const QString &entity : {QStringLiteral("PlaceTemplate"), QStringLiteral("Place"),
                                      QStringLiteral("SourceRepository"), QStringLiteral("Source"),
                                      QStringLiteral("Person"), QStringLiteral("Family")})
            index.indexEntity(context, entity);
        indexMB = BenchSupport::heapBytesInUse() / 1048576.0 - withTree;
        indexBytes = index.approximateBytes();
    }
    const double treeMB = withTree - baseline;

    MergeController controller;
    ScriptedUser user(&open);
    controller.setMergeControllerDelegate(&user);
    controller.setMergeMode(MergeController::DatabasePackageMode);
    controller.setFileURL(QUrl::fromLocalFile(pathB));
    // The figure is the merge's; the backup of an untitled tree is skipped anyway.
    controller.setBackupFunction([](CoreDataPackageController *) { return Error(); });
    QElapsedTimer t;
    t.start();
    controller.startMergingDatabases();
    // The merge advances through the event loop, so this thread has to keep serving it. The loop
    // also ends when the merge fails, which is why finished is tested after it.
    while (controller.isRunning())
        QCoreApplication::processEvents();
    const qint64 mergeMs = t.elapsed();
    if (!user.finished)
        return false;

    // Multiplied as doubles because 100 000 x 100 000 is 10 000 000 000, more than an int holds.
    const double pairs = double(persons) * double(persons);
    const double scores = double(controller.matcher().scoreComputations());
    int merged = 0, added = 0;
    for (const QVariant &v : controller.mergeDatabasesResults()) {
        const QVariantMap m = v.toMap();
        if (m.value("entityName") == QLatin1String("Person")) {
            merged = m.value("merged").toInt();
            added = m.value("added").toInt();
        }
    }
    std::printf("persons merged %d, added %d, questions %d\n", merged, added, user.questions);
    std::printf("merge %lld ms, GEDCOM import of the same tree %lld ms, ratio %.2f (bound 3)\n",
                (long long)mergeMs, (long long)importMs, double(mergeMs) / double(std::max<qint64>(1, importMs)));
    std::printf("scores computed %.0f, all pairs %.0f, share %.4f %% (bound 1 %%)\n", scores, pairs,
                100.0 * scores / pairs);
    std::printf("memory: tree %.1f MB on the heap (process resident %.1f MB), blocking index +%.1f MB "
                "(%.1f %%; its own count %.1f MB), bound 15 %%\n",
                treeMB, residentWithTree, indexMB, 100.0 * indexMB / treeMB, double(indexBytes) / 1048576.0);
    bool ok = true;
    // Uses &= so that a missed bound does not keep the later ones from being checked and printed.
    auto check = [&ok](bool holds, const char *what) {
        std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
        ok &= holds;
    };
    check(scores <= 0.01 * pairs, "at most 1 % of the N x M scores");
    // An import too quick for the millisecond clock counts as 1 ms, which leaves the merge 3 ms
    // instead of none. An import of 2000 ms allows 6000 ms.
    check(mergeMs <= 3 * std::max<qint64>(1, importMs), "at most 3x the GEDCOM import");
    check(indexMB <= 0.15 * treeMB, "blocking index at most 15 % of the tree's resident size");
    context->undo();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_merge: a merge of a tree into an altered copy against a GEDCOM import of the same tree; the pairs it scores against every pair");
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    bool ok = true;
    // The sizes share one temporary folder, and their file names carry the person count to keep
    // them apart. A size that fails does not stop the next; it only turns the exit code to 1.
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        ok &= runSize(persons, folder.path());
    return ok ? 0 : 1;
}
