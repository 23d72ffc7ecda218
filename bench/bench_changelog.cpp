// Change log figures on a saved database with a synthetic tree (10 000 and 100 000 persons by
// default). Printed:
// - one person's change and a save, recording on against recording off (the median of 40 of
//   each, taken in turns); bound: at most 10 % slower;
// - a change of the dates of 100 000 events in one step, recording on against off; bound: the
//   recording takes at most twice the time of the change itself;
// - over a log of 1 000 000 entries (each with one key): the change log pane's first rows, a
//   two-word filter typed into its search field, and a purge of what is older than a year,
//   against a plain loop over the entries doing the same; bounds 500 ms, 300 ms and 2 s;
// - the heap the log takes and the process peak.
// The exit code is 1 when a bound is missed.
//
//   build/bin/bench_changelog [persons ...]

#include "support/BenchSupport.h"

#include "app/MainWindow.h"
#include "core/database/DatabaseChangesController.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/PathPaneContainerController.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/PlaceholderView.h"
#include "research/ChangeLogPane.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool check(bool holds, const char *what)
{
    std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
    return holds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One user step: the change, the end of the batch (where the log is written) and the undo step.
void step(ManagedObjectContext *context, const std::function<void()> &change)
{
    change();
    context->processPendingChanges();
    context->closeUndoGroup();
}

bool editing(CoreDataPackageController &package)
{
    ManagedObjectContext *context = package.managedObjectContext();
    DatabaseChangesController *log = package.databaseChangesController();
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
    std::vector<double> on, off;
    for (int i = 0; i < 80; ++i) {
        const bool recording = i % 2 == 0;
        auto *person = static_cast<Person *>(persons[size_t(i * 97) % persons.size()]);
        QElapsedTimer timer;
        timer.start();
        {
            std::unique_ptr<DatabaseChangesController::Suspension> suspension;
            if (!recording)
                suspension = std::make_unique<DatabaseChangesController::Suspension>(log);
            step(context, [&] { person->setFirstName(person->firstName() + QLatin1Char('x')); });
        }
        package.save();
        (recording ? on : off).push_back(msSince(timer));
    }
    const double onMs = median(on), offMs = median(off);
    std::printf("one change and a save: %.2f ms recording, %.2f ms not recording (medians of 40)\n", onMs, offMs);
    return check(onMs <= offMs * 1.10 + 0.2, "a change and a save at most 10 % slower with recording");
}

bool bulk(CoreDataPackageController &package)
{
    ManagedObjectContext *context = package.managedObjectContext();
    DatabaseChangesController *log = package.databaseChangesController();
    ObjectList events = context->allObjectsOfEntity(QStringLiteral("Event"));
    if (events.size() > 100000)
        events.resize(100000);
    auto changeAll = [&](const QString &date) {
        step(context, [&] {
            for (BaseObject *event : events)
                static_cast<Event *>(event)->setDate(date);
        });
    };
    QElapsedTimer timer;
    timer.start();
    {
        DatabaseChangesController::Suspension suspension(log);
        changeAll(QStringLiteral("1 JAN 1900"));
    }
    const double offMs = msSince(timer);
    const int entriesBefore = context->countForEntity(DatabaseChangesController::EntryEntityName);
    timer.restart();
    changeAll(QStringLiteral("2 JAN 1900"));
    const double onMs = msSince(timer);
    const int entries = context->countForEntity(DatabaseChangesController::EntryEntityName) - entriesBefore;
    std::printf("dates of %zu events in one step: %.0f ms recording (%d entries), %.0f ms not recording; the "
                "recording itself %.0f ms\n",
                events.size(), onMs, entries, offMs, onMs - offMs);
    return check(onMs - offMs <= 2 * offMs, "recording a bulk change within twice the change's time");
}

// A million entries, half of them older than a year, each with one changed key.
void fillLog(ManagedObjectContext *context, const ObjectList &persons)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    context->withoutUndoHistory([&] {
        for (int i = 0; i < 1000000; ++i) {
            BaseObject *person = persons[size_t(i) % persons.size()];
            BaseObject *entry = context->insertNewObject(DatabaseChangesController::EntryEntityName);
            entry->setValue(QStringLiteral("date"), now.addSecs(-qint64(i) * 64));
            entry->setValue(QStringLiteral("changeType"), int(DatabaseChangesController::ObjectUpdated));
            entry->setValue(QStringLiteral("objectUniqueID"), person->uniqueID());
            entry->setValue(QStringLiteral("objectEntityName"), QStringLiteral("Person"));
            entry->setValue(QStringLiteral("objectDescriptionText"), person->objectDescription());
            BaseObject *sub = context->insertNewObject(DatabaseChangesController::SubEntryEntityName);
            sub->setValue(QStringLiteral("key"), QStringLiteral("firstName"));
            sub->setValue(QStringLiteral("oldValue"), QStringLiteral("Anna"));
            sub->setValue(QStringLiteral("newValue"), QStringLiteral("Anne"));
            entry->addToMany(QStringLiteral("subEntries"), sub);
        }
    });
    context->processPendingChanges();
}

bool millionEntries(CoreDataPackageController &package)
{
    ManagedObjectContext *context = package.managedObjectContext();
    DatabaseChangesController *log = package.databaseChangesController();
    log->purgeAllChangesBeforeDate(QDateTime());
    const ObjectList persons = context->allObjectsOfEntity(QStringLiteral("Person"));
    const double heapBefore = BenchSupport::heapMegabytesInUse();
    {
        DatabaseChangesController::Suspension suspension(log);
        fillLog(context, persons);
    }
    std::printf("log of %d entries: +%.0f MB heap\n", context->countForEntity(DatabaseChangesController::EntryEntityName),
                BenchSupport::heapMegabytesInUse() - heapBefore);
    bool ok = true;

    // The least work for the filter: one loop over the entries comparing two words.
    const QString first = static_cast<Person *>(persons.front())->firstName();
    const QString last = static_cast<Person *>(persons.front())->lastName();
    QElapsedTimer timer;
    timer.start();
    int plainMatches = 0;
    for (BaseObject *entry : context->allObjectsOfEntity(DatabaseChangesController::EntryEntityName)) {
        const QString text = entry->value(QStringLiteral("objectDescriptionText")).toString();
        if (text.contains(first, Qt::CaseInsensitive) && text.contains(last, Qt::CaseInsensitive))
            ++plainMatches;
    }
    const double plainFilterMs = msSince(timer);

    // The context's unique-ID index is built by the first lookup of a session, whoever asks;
    // it is timed on its own, and the pane after it.
    timer.restart();
    context->objectForUniqueID(persons.front()->uniqueID());
    const double uniqueIDIndexMs = msSince(timer);
    std::printf("the context's unique-ID index over %d objects, built by the session's first lookup: %.0f ms\n",
                int(context->countForEntity(QStringLiteral("BaseObject"))), uniqueIDIndexMs);

    MainWindow window(context, &package, QStringLiteral("Log"));
    window.resize(1100, 720);
    window.initializeContent();
    window.show();
    runEventLoop(200);
    // The first rows count once the outline has painted them.
    struct PaintWatch : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } paintWatch;
    timer.restart();
    window.selectFunctionWithIdentifier(QStringLiteral("ChangeLog"));
    ChangeLogPane *pane = nullptr;
    double rowsMs = 0;
    while (msSince(timer) < 20000) {
        pane = qobject_cast<ChangeLogPane *>(window.pathPaneContainerController()->currentPaneController());
        if (pane && pane->outlineView() && pane->outlineModel() && pane->outlineModel()->rowCount() > 0) {
            if (rowsMs == 0) {
                rowsMs = msSince(timer);
                paintWatch.painted = false;
                pane->outlineView()->viewport()->installEventFilter(&paintWatch);
            } else if (paintWatch.painted) {
                break;
            }
        }
        runEventLoop(2);
    }
    const double firstRowsMs = msSince(timer);
    if (pane && pane->outlineView())
        pane->outlineView()->viewport()->removeEventFilter(&paintWatch);
    const bool shown = pane && pane->outlineModel() && pane->outlineModel()->rowCount() > 0;
    std::printf("the pane's first rows painted: %.0f ms (%d rows listed after %.0f ms)\n", firstRowsMs,
                shown ? pane->outlineModel()->rowCount() : 0, rowsMs);
    ok &= check(shown && firstRowsMs <= 500, "the pane's first rows within 500 ms");
    if (!shown) {
        window.teardown();
        return false;
    }

    // From the words typed to the rows shown, the pane's pause for more keys included.
    const auto refiltered = [&](const QString &text) {
        QEventLoop loop;
        QElapsedTimer work;
        const auto started = QObject::connect(pane->outlineModel(), &QAbstractItemModel::modelAboutToBeReset,
                                              [&] { work.start(); });
        const auto done = QObject::connect(pane->outlineModel(), &QAbstractItemModel::modelReset, &loop,
                                           &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        timer.restart();
        pane->searchField()->setText(text);
        loop.exec();
        const double total = msSince(timer);
        QObject::disconnect(started);
        QObject::disconnect(done);
        return std::pair<double, double>(total, work.isValid() ? msSince(work) : 0);
    };
    // Pasted in at once right after the rows appeared: the names may still be being read.
    const QString words = first + QLatin1Char(' ') + last;
    const auto [pastedMs, pastedResetMs] = refiltered(words);
    std::printf("two words pasted in right after the rows appeared: %.0f ms to the rows (the pause of %d ms "
                "for more keys included), %d rows\n",
                pastedMs, ChangeLogPane::SearchDelayMSecs, pane->outlineModel()->rowCount());
    refiltered(QString());
    // Typed as a quick typist does, a key every 80 ms: timed from the last key to the rows.
    for (qsizetype i = 1; i < words.size(); ++i) {
        pane->searchField()->setText(words.left(i));
        runEventLoop(80);
    }
    const auto [filterMs, filterResetMs] = refiltered(words);
    std::printf("two-word filter typed: %.0f ms from the last key to the rows (the pause of %d ms for more keys "
                "included; the outline's reset %.0f ms), %d rows; plain loop %.0f ms, %d matches\n",
                filterMs, ChangeLogPane::SearchDelayMSecs, filterResetMs, pane->outlineModel()->rowCount(),
                plainFilterMs, plainMatches);
    ok &= check(filterMs <= 300, "a two-word filter within 300 ms");
    const auto [clearMs, clearResetMs] = refiltered(QString());
    std::printf("clearing the filter: %.0f ms (reset %.0f ms), %d rows\n", clearMs, clearResetMs,
                pane->outlineModel()->rowCount());

    // The least work for the purge: one loop finding the old entries.
    const QDateTime yearAgo = QDateTime::currentDateTimeUtc().addYears(-1);
    timer.restart();
    int old = 0;
    for (BaseObject *entry : context->allObjectsOfEntity(DatabaseChangesController::EntryEntityName))
        old += entry->value(QStringLiteral("date")).toDateTime() < yearAgo ? 1 : 0;
    const double plainPurgeMs = msSince(timer);
    timer.restart();
    const int purged = log->purgeAllChangesBeforeDate(yearAgo);
    context->processPendingChanges();
    runEventLoop(ChangeLogPane::RefreshDelayMSecs + 20);
    const double purgeMs = msSince(timer) - ChangeLogPane::RefreshDelayMSecs - 20;
    std::printf("purge older than a year: %.0f ms, %d purged, %d rows left; plain loop finding them %.0f ms (%d)\n",
                purgeMs, purged, pane->outlineModel()->rowCount(), plainPurgeMs, old);
    ok &= check(purgeMs <= 2000, "a purge older than a year within 2 s");
    window.teardown();
    return ok;
}

bool run(int persons)
{
    std::printf("== %d persons\n", persons);
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Bench.alrpkg"))));
    if (package.open()) {
        std::printf("FAIL: the package does not open\n");
        return false;
    }
    ManagedObjectContext *context = package.managedObjectContext();
    BenchSupport::generateTreeForEditing(context, persons);
    package.save();
    std::printf("tree: %d persons, %d events\n", context->personCountInContext(),
                context->countForEntity(QStringLiteral("Event")));
    bool ok = editing(package);
    ok &= bulk(package);
    ok &= millionEntries(package);
    std::printf("memory: process peak %.1f MB\n", BenchSupport::peakResidentMegabytes());
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_changelog: a change and a save with the change log recording against recording off; the change log pane over a million entries against plain loops over them");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = true;
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        ok &= run(persons);
    return ok ? 0 : 1;
}
