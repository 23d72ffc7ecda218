// List controller benchmark: on synthetic trees, times building, re-sectioning, reversing,
// searching and following single changes of the person list (and of the event list), each
// against the context's sorted fetch of the same rows in the same run (the event list's change
// to date sections against the fetch sorted by the same two keys, its keystroke against the
// fetch with the same search predicate, as each works out every event's description); the
// builds also against
// raw SQLite reads of the same fields from the same tree saved as a package (unsorted, sorted by
// SQLite with the same collation, and sorted in memory by collation keys), also with every name
// distinct; and reports the
// controller's own memory per listed object; then, offscreen, the single-column list shown against
// the least work that shows the same rows (the controller's rows in a plain table that draws
// their texts); then the relatives of a person and, offscreen, the
// relatives page re-rooted on another person (relatives, list and first paint); then the
// multi-column person list with the default columns against a plain table drawing the same
// columns' texts (and the single-column list), a header click against the sorted fetch and one
// paint of the page. A line and its baselines take their runs in turn.
//   bench_lists [persons ...]      default: 10000 100000

#include "core/lists/PersonRelativesListController.h"
#include "core/lists/SectionedListBaseConnector.h"
#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListSection.h"
#include "core/dates/DateParser.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "controls/AquaSelectionContextualTableView.h"
#include "core/lists/SectionedMultiColumnListInformation.h"
#include "lists/core/SectionedListPersonCellView.h"
#include "lists/core/SectionedListSectionCellView.h"
#include "lists/core/SectionedListView.h"
#include "lists/multicolumn/SectionedMultiColumnListTableView.h"
#include "lists/multicolumn/SectionedMultiColumnListSectionCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListTextCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "lists/inspector/SegmentedInspectorPersonRelativesContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QScrollBar>
#include <QPainter>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// What the raw reads add up, kept so that they are not optimised away.
volatile qint64 readSink = 0;

using BenchSupport::residentMegabytes;

size_t allocatedBytes()
{
    return mallinfo2().uordblks;
}

// Counts what a view would have to do.
class CountingConnector : public SectionedListBaseConnector
{
public:
    int reloads = 0;
    int pushes = 0;
    void reloadData() override { ++reloads; }
    void didInsertObject(BaseObject *, const SectionedListIndexPath &) override { ++pushes; }
    void didRemoveObject(BaseObject *, const SectionedListIndexPath &) override { ++pushes; }
    void didMoveObject(BaseObject *, const SectionedListIndexPath &,
                       const SectionedListIndexPath &) override
    {
        ++pushes;
    }
    void reloadObject(BaseObject *) override { ++pushes; }
};

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The best of a few runs, so that one hiccup of a shared machine does not decide.
double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, milliseconds(work));
    return best;
}

// The context's fetch of the entity's objects that pass a predicate, sorted by key paths.
double fetchSortedBy(ManagedObjectContext &context, const QString &entity, const QStringList &keyPaths,
                     const Predicate &predicate = Predicate::truePredicate())
{
    return bestOf(3, [&] {
        FetchRequest request;
        request.entityName = entity;
        request.predicate = predicate;
        for (const QString &keyPath : keyPaths)
            request.sortDescriptors.push_back({keyPath, true, true});
        const ObjectList rows = context.fetch(request);
        if (rows.empty())
            std::printf("(no rows)\n");
    });
}

double peerFetch(ManagedObjectContext &context, const QString &entity, const QString &keyPath)
{
    return fetchSortedBy(context, entity, {keyPath});
}

// The same tree saved as a package, so that a list can be held against what SQLite itself does
// for the fields the list reads: the least work of reading (and sorting) those rows.
class RawTree
{
public:
    explicit RawTree(int persons)
    {
        const QString package = m_dir.filePath(QStringLiteral("Raw.alrpkg"));
        CoreDataPackageController controller(QUrl::fromLocalFile(package));
        if (controller.open())
            return;
        SyntheticTreeOptions options;
        options.personCount = persons;
        SyntheticTreeGenerator::generate(controller.managedObjectContext(), options);
        if (controller.save())
            return;
        controller.close();
        // As the list collates: case-insensitive, numbers by value.
        m_collator.setNumericMode(true);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        sqlite3_open_v2(QDir(package).filePath(PackageFormat::DatabaseFileName).toUtf8().constData(),
                        &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The list's own order: texts by the collation of the report language.
        sqlite3_create_collation_v2(m_db, "LIST", SQLITE_UTF8, &m_collator,
                                    [](void *collator, int la, const void *a, int lb, const void *b) {
                                        return static_cast<QCollator *>(collator)->compare(
                                            QString::fromUtf8(static_cast<const char *>(a), la),
                                            QString::fromUtf8(static_cast<const char *>(b), lb));
                                    },
                                    nullptr);
    }
    ~RawTree()
    {
        if (m_db)
            sqlite3_close(m_db);
    }
    bool isOpen() const { return m_db; }

    // Runs a query and reads every column of every row once; the rows read.
    qint64 read(const QByteArray &sql) const
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            std::printf("(raw query failed: %s)\n", sqlite3_errmsg(m_db));
            return 0;
        }
        qint64 rows = 0, sum = 0;
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                sum += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c)
                                                                 : sqlite3_column_int64(st, c);
        }
        sqlite3_finalize(st);
        readSink = sum;
        return rows;
    }
    // The rows of a query (its first column the sort text), sorted in memory by collation
    // keys, each distinct text keyed once: the least work of a collated order.
    qint64 readAndSortByKeys(const QByteArray &sql) const
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            return 0;
        std::vector<std::pair<QString, qint64>> rows;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                                sqlite3_column_bytes(st, 0)),
                              sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
        QHash<QString, int> rank;
        std::vector<QString> texts;
        for (const auto &row : rows)
            if (!rank.contains(row.first)) {
                rank.insert(row.first, 0);
                texts.push_back(row.first);
            }
        std::vector<QCollatorSortKey> keys;
        keys.reserve(texts.size());
        for (const QString &text : texts)
            keys.push_back(m_collator.sortKey(text));
        std::vector<int> order(texts.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        for (size_t i = 0; i < order.size(); ++i)
            rank[texts[size_t(order[i])]] = int(i);
        std::vector<std::pair<int, qint64>> ranked;
        ranked.reserve(rows.size());
        for (const auto &row : rows)
            ranked.emplace_back(rank.value(row.first), row.second);
        std::stable_sort(ranked.begin(), ranked.end());
        return qint64(ranked.size());
    }
    void execute(const char *sql) const { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    QTemporaryDir m_dir;
    sqlite3 *m_db = nullptr;
    QCollator m_collator;
};

// A list held against the raw reads of its fields: unsorted, sorted by SQLite with the same
// collation, and sorted in memory by collation keys; the ratio is to the cheaper sorted one.
void rawLine(const char *what, double ms, double unsorted, double sqliteSorted, double keySorted,
             double goal)
{
    const double bound = std::min(sqliteSorted, keySorted);
    std::printf("  %-44s %9.1f ms   raw %7.1f, SQLite-sorted %7.1f, key-sorted %7.1f ms   "
                "ratio %5.2fx to the sorted read (%5.2fx to the unsorted)   (goal <= %.1fx: %s)\n",
                what, ms, unsorted, sqliteSorted, keySorted, ms / bound, ms / unsorted, goal,
                BenchSupport::atMost(ms / bound, goal, what));
}

// A time against its peer's: met within maxRatio times the peer's time, or (where given) within
// orWithinMs; a maxRatio of 0 prints the figure without a bound.
void line(const char *what, double ms, double peer, double maxRatio, double orWithinMs = -1)
{
    const double ratio = peer > 0 ? ms / peer : 0.0;
    if (maxRatio <= 0) {
        std::printf("  %-44s %9.3f ms   peer %8.1f ms   ratio %7.4f\n", what, ms, peer, ratio);
        return;
    }
    const bool met = ratio <= maxRatio || (orWithinMs >= 0 && ms <= orWithinMs);
    if (orWithinMs >= 0)
        std::printf("  %-44s %9.3f ms   peer %8.1f ms   ratio %7.4f   (<= %gx or < %g ms: %s)\n", what,
                    ms, peer, ratio, maxRatio, orWithinMs, BenchSupport::verdict(met, what));
    else
        std::printf("  %-44s %9.3f ms   peer %8.1f ms   ratio %7.4f   (<= %gx: %s)\n", what, ms, peer,
                    ratio, maxRatio, BenchSupport::verdict(met, what));
}

// A figure against a fixed bound (value <= bound), in unit (ms, bytes ...).
void bound(const char *what, double value, double limit, const char *unit)
{
    std::printf("  %-44s %9.3f %s   (<= %g %s: %s)\n", what, value, unit, limit, unit,
                BenchSupport::atMost(value, limit, what));
}

// A synthetic tree with the standard objects, made without undo.
void fillBenchContext(ManagedObjectContext &context, int persons)
{
    context.setUndoRegistrationEnabled(false);
    context.setDatabaseIdentifier(QStringLiteral("BENCH"));
    context.addStandardObjectsIfMissing();
    SyntheticTreeOptions options;
    options.personCount = persons;
    SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
}

// Scrolls a page at a time, painting each time, and prints the median of 40 pages.
void printPageScrollMedian(QScrollBar *bar, QWidget *view, QImage *canvas)
{
    const auto scrollPage = [&] {
        bar->setValue(bar->value() + bar->pageStep());
        QPainter painter(canvas);
        view->render(&painter);
    };
    for (int i = 0; i < 5; ++i)
        scrollPage();
    std::vector<double> scrolls;
    for (int i = 0; i < 40; ++i)
        scrolls.push_back(milliseconds(scrollPage));
    std::sort(scrolls.begin(), scrolls.end());
    bound("page scroll repaint", scrolls[scrolls.size() / 2], 16, "ms");
}

struct ChangeTimes
{
    double insert = 0, rename = 0, remove = 0;
};

void runPersons(int persons, ChangeTimes *changes)
{
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = persons;
    const SyntheticTreeStatistics stats = SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
    std::printf("\n%d persons, %d families, %d events, %d places (rss %.0f MB)\n", stats.persons,
                stats.families, stats.events, stats.places, residentMegabytes());

    const double peer =
        peerFetch(context, QStringLiteral("Person"), QStringLiteral("cached_fullNameForSorting"));
    const RawTree raw(persons);
    // The fields the person list reads: its sort text, its section text and the row.
    const QByteArray personFields =
        "SELECT cached_fullNameForSorting, Z_ID, lastName, firstName, nameMiddle FROM Person";
    auto rawPersons = [&raw, &personFields](double *unsorted, double *sqliteSorted, double *keySorted) {
        *unsorted = bestOf(3, [&] { raw.read(personFields); });
        *sqliteSorted = bestOf(3, [&] { raw.read(personFields + " ORDER BY cached_fullNameForSorting COLLATE LIST"); });
        *keySorted = bestOf(3, [&] { raw.readAndSortByKeys(personFields); });
    };
    double rawUnsorted = 0, rawSqliteSorted = 0, rawKeySorted = 0;
    if (raw.isOpen())
        rawPersons(&rawUnsorted, &rawSqliteSorted, &rawKeySorted);
    CountingConnector connector;
    std::unique_ptr<SectionedListController> controller;
    const size_t before = allocatedBytes();
    const double rssBefore = residentMegabytes();
    const double build = milliseconds([&] {
        controller =
            std::make_unique<SectionedListController>(&context, QStringLiteral("Person"), 0);
        controller->setListConnector(&connector);
    });
    const size_t after = allocatedBytes();
    const int listed = controller->numberOfListedObjects();
    line("build, sort and section by last name", build, peer, 2.5);
    if (persons >= 100000)
        bound("build at 100 000 persons", build, 400, "ms");
    if (raw.isOpen())
        rawLine("build, sort and section, against raw SQLite", build, rawUnsorted, rawSqliteSorted,
                rawKeySorted, 2.5);
    std::printf("  controller memory: %d listed, rss +%.1f MB\n", listed, residentMegabytes() - rssBefore);
    bound("controller memory per listed object", double(after - before) / listed, 200, "bytes");

    // Rebuild timings: the best of three runs, each from the last-name list.
    const double peerFirst =
        peerFetch(context, QStringLiteral("Person"), QStringLiteral("firstName"));
    const auto resectioned = [&controller](const QString &name) {
        double best = 1e300;
        for (int i = 0; i < 3; ++i) {
            controller->selectObjectAttributeInformationWithName(QStringLiteral("lastName"));
            best = std::min(best, milliseconds([&] { controller->selectObjectAttributeInformationWithName(name); }));
        }
        return best;
    };
    const double sectioning = resectioned(QStringLiteral("firstName"));
    line("change sectioning to first name", sectioning, peerFirst, 2.5);
    // The list sorts by the birth date, then by the name (most persons share their birth date
    // with others, many have none), and sections by decade; the fair peer reads and sorts by
    // the same two keys.
    const double birthYear = resectioned(QStringLiteral("birthYear"));
    line("change sectioning to birth year", birthYear,
         fetchSortedBy(context, QStringLiteral("Person"),
                       controller->currentObjectAttributeInformation().sortKeyPaths()),
         2.5);
    line("  (against the fetch sorted by birth date alone)", birthYear,
         peerFetch(context, QStringLiteral("Person"), QStringLiteral("cached_birthDateAsDate")), 0);
    controller->selectObjectAttributeInformationWithName(QStringLiteral("lastName"));
    bool reversed = false;
    const double reverse = bestOf(3, [&] {
        reversed = !reversed;
        controller->setUseReversedSorting(reversed);
    });
    controller->setUseReversedSorting(false);
    line("reverse the order", reverse, peer, 0.2);

    SectionedListSearchOptions *search = controller->searchOptions();
    const double firstKey = bestOf(3, [&] {
        search->setSearchString(QString());
        search->setSearchString(QStringLiteral("a"));
    });
    const int afterA = controller->numberOfListedObjects();
    const double secondKey = milliseconds([&] { search->setSearchString(QStringLiteral("an")); });
    const int afterAn = controller->numberOfListedObjects();
    const double clear = milliseconds([&] { search->setSearchString(QString()); });
    line("search: first keystroke (incl. clearing)", firstKey, peer, 1);
    line("search: second keystroke (narrowing)", secondKey, peer, 1);
    line("search: clearing", clear, peer, 1);
    std::printf("  (listed: %d with \"a\", %d with \"an\", %d cleared)\n", afterA, afterAn,
                controller->numberOfListedObjects());

    // Single changes, each pushed: the mean over many.
    const int rounds = 200;
    std::vector<Person *> made;
    connector.pushes = 0;
    const double insert = milliseconds([&] {
                              for (int i = 0; i < rounds; ++i) {
                                  Person *p = context.createNewPerson();
                                  p->setFirstName(QStringLiteral("Bench"));
                                  p->setLastName(QStringLiteral("Person%1").arg(i));
                                  made.push_back(p);
                                  context.processPendingChanges();
                              }
                          }) /
                          rounds;
    const double rename =
        milliseconds([&] {
            for (int i = 0; i < rounds; ++i) {
                made[size_t(i)]->setLastName(QStringLiteral("Renamed%1").arg(rounds - i));
                context.processPendingChanges();
            }
        }) /
        rounds;
    const double remove = milliseconds([&] {
                              for (Person *p : made) {
                                  context.deleteObject(p);
                                  context.processPendingChanges();
                              }
                          }) /
                          rounds;
    line("one person inserted and pushed", insert, peer, 0.01, 1);
    line("one person renamed and pushed", rename, peer, 0.01, 1);
    line("one person deleted and pushed", remove, peer, 0.01, 1);
    std::printf("  (%d pushes, %d reloads in all)\n", connector.pushes, connector.reloads);
    *changes = {insert, rename, remove};

    if (persons >= 100000) {
        const double eventPeer =
            peerFetch(context, QStringLiteral("Event"),
                      QStringLiteral("conclusionType.localizedTypeNameStringForDisplay"));
        CountingConnector eventConnector;
        std::unique_ptr<SectionedListController> events;
        const size_t eventsBefore = allocatedBytes();
        const double eventBuild = milliseconds([&] {
            events =
                std::make_unique<SectionedListController>(&context, QStringLiteral("Event"), 0);
            events->setListConnector(&eventConnector);
        });
        const size_t eventsAfter = allocatedBytes();
        line("event list: build by event type", eventBuild, eventPeer, 2.5);
        if (raw.isOpen()) {
            // Every event with its type's identifier and its date, in type and date order.
            const QByteArray eventFields =
                "SELECT t.identifier, e.Z_ID, e.date, e.dateForSorting FROM PersonEvent e "
                "LEFT JOIN ConclusionPersonEventType t ON t.Z_ID = e.conclusionType "
                "UNION ALL SELECT t.identifier, e.Z_ID, e.date, e.dateForSorting FROM FamilyEvent e "
                "LEFT JOIN ConclusionFamilyEventType t ON t.Z_ID = e.conclusionType";
            const double unsorted = bestOf(3, [&] { raw.read(eventFields); });
            const double sqliteSorted = bestOf(3, [&] { raw.read(eventFields + " ORDER BY 1 COLLATE LIST, 4"); });
            const double keySorted = bestOf(3, [&] { raw.readAndSortByKeys(eventFields); });
            rawLine("event list: build, against raw SQLite", eventBuild, unsorted, sqliteSorted,
                    keySorted, 2.5);
        }
        std::printf("  event list: %d listed\n", events->numberOfListedObjects());
        bound("event list memory per listed object",
              double(eventsAfter - eventsBefore) / events->numberOfListedObjects(), 200, "bytes");
        const double eventDatePeer =
            peerFetch(context, QStringLiteral("Event"), QStringLiteral("dateForSorting"));
        const double eventDate = milliseconds(
            [&] { events->selectObjectAttributeInformationWithName(QStringLiteral("date")); });
        // The list sorts by the date, then by the description ("Birth - 1 Jan 1850"), which is
        // worked out for every event; the fair peer reads and sorts by the same two keys.
        const double eventDateKeysPeer = fetchSortedBy(context, QStringLiteral("Event"),
                                                       events->currentObjectAttributeInformation().sortKeyPaths());
        line("event list: change sectioning to date", eventDate, eventDateKeysPeer, 2.5);
        line("  (against the fetch sorted by date alone)", eventDate, eventDatePeer, 0);
        const double eventReverse = milliseconds([&] { events->setUseReversedSorting(true); });
        line("event list: reverse", eventReverse, eventDatePeer, 0.2);
        // The best of three, each from the cleared search, as for the persons.
        const double eventSearch = bestOf(3, [&] {
            events->searchOptions()->setSearchString(QString());
            events->searchOptions()->setSearchString(QStringLiteral("b"));
        });
        // A keystroke looks for the word in every event's description and date: the fair peer
        // is the context's fetch with the same predicate (unsorted).
        const double eventSearchPeer = fetchSortedBy(context, QStringLiteral("Event"), {},
                                                     events->searchOptions()->searchPredicate());
        line("event list: first keystroke (incl. clearing)", eventSearch, eventSearchPeer, 1.25);
        line("  (against the fetch sorted by type)", eventSearch, eventPeer, 0);
        events->teardown();
    }
    controller->teardown();
    controller.reset();

    // The synthetic names repeat, and equal texts share their collation key; a tree in which
    // every name differs is the worst case.
    int serial = 0;
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *p = static_cast<Person *>(o);
        p->setLastName(p->lastName() + QString::number(++serial, 36));
    }
    context.processPendingChanges();
    CountingConnector distinctConnector;
    const size_t distinctBefore = allocatedBytes();
    std::unique_ptr<SectionedListController> distinctList;
    const double distinctBuild = milliseconds([&] {
        distinctList = std::make_unique<SectionedListController>(&context, QStringLiteral("Person"), 0);
        distinctList->setListConnector(&distinctConnector);
    });
    SectionedListController &distinct = *distinctList;
    if (raw.isOpen()) {
        // The same names made distinct in the file, as in the context.
        raw.execute("UPDATE Person SET lastName = lastName || Z_ID, "
                    "cached_fullNameForSorting = cached_fullNameForSorting || Z_ID");
        rawPersons(&rawUnsorted, &rawSqliteSorted, &rawKeySorted);
        rawLine("every name distinct: build, against raw SQLite", distinctBuild, rawUnsorted,
                rawSqliteSorted, rawKeySorted, 2.5);
    }
    bound("controller memory per listed object, every name distinct",
          double(allocatedBytes() - distinctBefore) / distinct.numberOfListedObjects(), 200, "bytes");
    distinct.teardown();
    distinctList.reset();
}

// Answers the inspector's questions for the relatives page.
class BenchInspectorHost : public SegmentedInspectorViewSelectionDelegateProtocol
{
public:
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return false; }
};

// Persons of the tree that have parents, partners and children, spread over the tree.
ObjectList wellConnectedPersons(ManagedObjectContext &context, int count)
{
    ObjectList found;
    const ObjectList all = context.allObjectsOfEntity(QStringLiteral("Person"));
    const size_t step = std::max<size_t>(1, all.size() / size_t(count * 4));
    for (size_t i = 0; i < all.size() && int(found.size()) < count; i += step) {
        auto *p = static_cast<Person *>(all[i]);
        if (!p->allParents().empty() && !p->allChildren().empty() && !p->allPartners().empty())
            found.push_back(p);
    }
    return found;
}

// The least work that shows the same list: the controller's sections read into one row per
// header and person at the list's row heights, in a plain table whose delegate draws the texts
// of the visible cells with the table's font, and nothing else: no pictures, marks, eliding,
// separators or selection look. Without columns, a row shows a person's name over the birth
// date (as the single-column list); with columns, each column's text under a header of their
// titles (as the multi-column list). A header row shows the section's name.
class PlainListTable
{
public:
    struct Column
    {
        QString title;
        int width = 0;
        std::function<QString(BaseObject *)> text;
    };

    PlainListTable(ManagedObjectContext *context, const QSize &size, int rowHeight, int sectionRowHeight,
                   std::vector<Column> columns = {})
        : m_controller(context, QStringLiteral("Person"), 0)
        , m_model(std::move(columns))
    {
        m_controller.setListConnector(&m_connector);
        const bool grouped = m_controller.usesSections();
        for (int i = 0; i < m_connector.numberOfSections(); ++i) {
            SectionedListSection *section = m_connector.sectionAtIndex(i);
            if (grouped)
                m_model.rows.push_back({section, nullptr});
            for (BaseObject *object : section->objects())
                m_model.rows.push_back({nullptr, object});
        }
        if (m_model.columns.empty()) {
            m_table.horizontalHeader()->hide();
            m_table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        m_table.setFrameShape(QFrame::NoFrame);
        m_table.horizontalHeader()->setStretchLastSection(true);
        m_table.verticalHeader()->hide();
        m_table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_table.verticalHeader()->setMinimumSectionSize(1);
        m_table.verticalHeader()->setDefaultSectionSize(rowHeight);
        m_table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_table.setShowGrid(false);
        m_table.setItemDelegate(&m_painter);
        m_table.setModel(&m_model);
        for (size_t column = 0; column < m_model.columns.size(); ++column)
            m_table.setColumnWidth(int(column), m_model.columns[column].width);
        m_table.verticalHeader()->setUpdatesEnabled(false);
        for (size_t row = 0; row < m_model.rows.size(); ++row)
            if (m_model.rows[row].section)
                m_table.setRowHeight(int(row), sectionRowHeight);
        m_table.verticalHeader()->setUpdatesEnabled(true);
        m_table.resize(size);
    }
    ~PlainListTable()
    {
        m_table.setModel(nullptr);
        m_controller.teardown();
    }
    QWidget *widget() { return &m_table; }

private:
    struct Rows : QAbstractTableModel
    {
        explicit Rows(std::vector<Column> shown)
            : columns(std::move(shown))
        {
        }
        struct Row
        {
            SectionedListSection *section;
            BaseObject *object;
        };
        std::vector<Row> rows;
        std::vector<Column> columns;
        int rowCount(const QModelIndex &parent) const override
        {
            return parent.isValid() ? 0 : int(rows.size());
        }
        int columnCount(const QModelIndex &parent) const override
        {
            return parent.isValid() ? 0 : std::max(1, int(columns.size()));
        }
        QVariant data(const QModelIndex &, int) const override { return {}; }
        QVariant headerData(int section, Qt::Orientation orientation, int role) const override
        {
            if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= int(columns.size()))
                return {};
            return columns[size_t(section)].title;
        }
    };
    struct RowPainter : QAbstractItemDelegate
    {
        explicit RowPainter(const Rows *rows)
            : model(rows)
        {
        }
        const Rows *model;
        void paint(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override
        {
            const Rows::Row &row = model->rows[size_t(index.row())];
            if (row.section) {
                if (index.column() == 0)
                    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, row.section->sectionName());
                return;
            }
            if (!model->columns.empty()) {
                painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter,
                                  model->columns[size_t(index.column())].text(row.object));
                return;
            }
            auto *person = static_cast<Person *>(row.object);
            QRect top = option.rect, bottom = option.rect;
            top.setBottom(option.rect.center().y());
            bottom.setTop(option.rect.center().y());
            painter->drawText(top, Qt::AlignLeft | Qt::AlignBottom, person->fullNameWithAllConfiguredAdditionalNames());
            painter->drawText(bottom, Qt::AlignLeft | Qt::AlignTop,
                              DateParser::displayStringForDateString(person->cachedBirthDate()));
        }
        QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {}; }
    };
    CountingConnector m_connector;
    SectionedListController m_controller;
    Rows m_model;
    RowPainter m_painter{&m_model};
    QTableView m_table;
};

// The columns of the plain table for a multi-column list: the text columns it shows by default,
// at their default widths, each cell the text the list's cell shows.
std::vector<PlainListTable::Column> plainTextColumns(const SectionedMultiColumnListInformation &information)
{
    std::vector<PlainListTable::Column> columns;
    for (const QString &identifier : information.columnOrder()) {
        if (!information.columnIsShownByDefault(identifier) ||
            information.tableCellViewClassForColumnWithIdentifier(identifier) !=
                SectionedMultiColumnListInformation::TextCellClass)
            continue;
        const QVariantMap column = information.columnInformationForColumnWithIdentifier(identifier);
        const QString keyPath = column.value(SectionedMultiColumnListInformation::KeyPathToDisplayKey).toString();
        const bool date = column.value(SectionedMultiColumnListInformation::ShowsDateTextKey).toBool();
        columns.push_back({information.columnHeaderTitleForColumnWithIdentifier(identifier),
                           information.columnDefaultWidthForColumnWithIdentifier(identifier),
                           [keyPath, date](BaseObject *object) {
                               const QString text = SectionedMultiColumnListTextCellView::displayStringForValue(
                                   object->valueForKeyPath(keyPath));
                               return date ? DateParser::displayStringForDateString(text) : text;
                           }});
    }
    return columns;
}

// Work timed from nothing to its result: make() is timed, drop() (what one run made is no part
// of the next run's work) is not.
struct MadeWork
{
    std::function<void()> make;
    std::function<void()> drop;
};

// The best of runs of each piece of work, the runs of all taken in turn, so that a line and its
// baseline see the same load of a shared machine.
std::vector<double> bestOfMadeInTurn(int runs, const std::vector<MadeWork> &works)
{
    std::vector<double> best(works.size(), 1e300);
    for (int i = 0; i < runs; ++i)
        for (size_t w = 0; w < works.size(); ++w) {
            works[w].drop();
            best[w] = std::min(best[w], milliseconds(works[w].make));
            works[w].drop();
        }
    return best;
}

// The single-column list shown offscreen: building and first paint against the least work that
// shows the same rows (and, for its figure, the controller alone), page scrolls, one insertion,
// and the view's memory beyond the controller.
void runListView(int persons)
{
    ManagedObjectContext context;
    fillBenchContext(context, persons);
    std::printf("\nperson list view, %d persons\n", persons);

    // The heap is measured in runs of their own: reading its figures walks the whole heap, which
    // takes the longer the more a process has freed, and is no part of showing a list.
    // Each is timed from nothing to its first paint, the best of five runs taken in turn with the
    // others' (the lines are short, and the machine may be shared); tearing down is not timed.
    CountingConnector connector;
    size_t controllerBytes = 0;
    std::unique_ptr<SectionedListController> controller;
    const auto controllerWork = [&](size_t *bytes) {
        const size_t before = bytes ? allocatedBytes() : 0;
        controller = std::make_unique<SectionedListController>(&context, QStringLiteral("Person"), 0);
        controller->setListConnector(&connector);
        if (bytes)
            *bytes = allocatedBytes() - before;
    };
    const auto dropController = [&] {
        if (controller)
            controller->teardown();
        controller.reset();
    };
    controllerWork(&controllerBytes);
    dropController();
    QImage canvas(QSize(320, 800), QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<PlainListTable> plain;
    const auto plainWork = [&] {
        plain = std::make_unique<PlainListTable>(&context, canvas.size(), SectionedListPersonCellView::cellHeight(),
                                                 SectionedListSectionCellView::cellHeight());
        QPainter painter(&canvas);
        plain->widget()->render(&painter);
    };
    std::unique_ptr<SectionedListView> view;
    size_t viewBytes = 0;
    const auto showWork = [&](size_t *bytes) {
        const size_t before = bytes ? allocatedBytes() : 0;
        view = SectionedListView::create({}, QStringLiteral("Person"), false, &context);
        view->resize(320, 800);
        QPainter painter(&canvas);
        view->render(&painter);
        if (bytes)
            *bytes = allocatedBytes() - before;
    };
    const auto dropView = [&] {
        if (view)
            view->teardown();
        view.reset();
    };
    const std::vector<double> best = bestOfMadeInTurn(
        5, {{[&] { controllerWork(nullptr); }, dropController},
            {plainWork, [&] { plain.reset(); }},
            {[&] { showWork(nullptr); }, dropView}});
    const double controllerOnly = best[0], plainShown = best[1], shown = best[2];
    showWork(&viewBytes);
    const int rows = view->tableView()->model()->rowCount();
    line("show the list: controller, rows, first paint", shown, plainShown, 1.3);
    line("  (against the controller alone)", shown, controllerOnly, 0);
    std::printf("  view rows: %d\n", rows);
    bound("view memory beyond the controller per row",
          double(qint64(viewBytes) - qint64(controllerBytes)) / std::max(1, rows), 100, "bytes");

    printPageScrollMedian(view->tableView()->verticalScrollBar(), view.get(), &canvas);

    std::vector<double> inserts, repaints;
    for (int i = 0; i < 20; ++i) {
        Person *p = context.createNewPerson();
        p->setFirstName(QStringLiteral("Inserted"));
        p->setLastName(QStringLiteral("Person%1").arg(i));
        inserts.push_back(milliseconds([&] { context.processPendingChanges(); }));
        repaints.push_back(milliseconds([&] {
            QPainter painter(&canvas);
            view->render(&painter);
        }));
    }
    std::sort(inserts.begin(), inserts.end());
    std::sort(repaints.begin(), repaints.end());
    bound("one person inserted, rows updated", inserts[inserts.size() / 2], 2, "ms");
    std::printf("  %-44s %9.3f ms median\n", "  and the whole view painted again", repaints[repaints.size() / 2]);
    view->teardown();
}

double runRelatives(int persons)
{
    ManagedObjectContext context;
    context.setUndoRegistrationEnabled(false);
    SyntheticTreeOptions options;
    options.personCount = persons;
    SyntheticTreeGenerator::generate(&context, options);
    context.processPendingChanges();
    const ObjectList roots = wellConnectedPersons(context, 20);
    std::printf("\nrelatives, %d persons (%zu roots)\n", persons, roots.size());
    if (roots.empty())
        return 0;
    auto *configuration = PersonRelativesListController::configurationForContext(&context, {});
    PersonRelativesListController controller(&context, configuration);
    configuration->returnConfiguration();
    size_t relatives = 0;
    const double each = bestOf(5, [&] {
        for (BaseObject *root : roots) {
            controller.selectPersonAsRootPerson(static_cast<Person *>(root));
            relatives += controller.relatives().size();
        }
    }) / double(roots.size());
    std::printf("  relatives, default configuration: %.1f relatives each\n",
                double(relatives) / (5.0 * roots.size()));
    bound("relatives, default configuration", each, 5, "ms");
    controller.teardown();

    BenchInspectorHost host;
    SegmentedInspectorView inspector(QRect(0, 0, 320, 800));
    inspector.setInspectorViewSelectionDelegate(&host);
    auto *page = new SegmentedInspectorPersonRelativesContentView(QRect(0, 0, 100, 100), &inspector, false,
                                                                 false, false, &context);
    inspector.setSegmentedInspectorContentViews({page});
    page->setRootObject(roots.front());
    QImage canvas(inspector.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (size_t i = 1; i < roots.size(); ++i) {
        times.push_back(milliseconds([&] {
            page->selectObjects({roots[i]});
            QPainter painter(&canvas);
            inspector.render(&painter);
        }));
    }
    std::sort(times.begin(), times.end());
    std::printf("  re-root the shown page, list and first paint: %.3f ms worst\n",
                times.empty() ? 0 : times.back());
    bound("re-root the shown page, list and first paint", times.empty() ? 0 : times[times.size() / 2], 20, "ms");
    inspector.teardown();
    return each;
}

} // namespace

// The multi-column person list at 1280 x 700 with the default columns: opening against the
// least work that shows the same columns (a plain table drawing their texts; the single-column
// list's opening for its figure), a header click re-sorting by birth date (and painting the page)
// against the context's sorted fetch by the same keys (the date, then the name) and one paint of
// the page, a page scroll, and memory beyond the controller.
void runMultiColumnListView(int persons)
{
    ManagedObjectContext context;
    fillBenchContext(context, persons);
    std::printf("\nmulti-column person list, %d persons\n", persons);

    QImage canvas(QSize(1280, 700), QImage::Format_ARGB32_Premultiplied);
    // Each opening is timed from nothing to its first paint, the best of five runs taken in turn;
    // tearing down is not timed (see runListView()).
    std::unique_ptr<SectionedListView> list;
    const MadeWork singleWork{[&] {
                                  list = SectionedListView::create({}, QStringLiteral("Person"), false, &context);
                                  list->resize(1280, 700);
                                  QPainter painter(&canvas);
                                  list->render(&painter);
                              },
                              [&] {
                                  if (list)
                                      list->teardown();
                                  list.reset();
                              }};
    size_t controllerBytes = 0;
    {
        const size_t before = allocatedBytes();
        SectionedListController controller(&context, QStringLiteral("Person"), 0);
        CountingConnector connector;
        controller.setListConnector(&connector);
        controllerBytes = allocatedBytes() - before;
        controller.teardown();
    }
    std::unique_ptr<SectionedMultiColumnListView> view;
    size_t viewBytes = 0;
    // The heap is measured in a run of its own (see runListView()).
    const auto openWork = [&](size_t *bytes) {
        const size_t before = bytes ? allocatedBytes() : 0;
        view = std::make_unique<SectionedMultiColumnListView>(
            QRect(0, 0, 1280, 700),
            SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(QStringLiteral("Person")),
            false, &context);
        QPainter painter(&canvas);
        view->render(&painter);
        if (bytes)
            *bytes = allocatedBytes() - before;
    };
    const auto dropView = [&] {
        if (view)
            view->teardown();
        view.reset();
    };
    const SectionedMultiColumnListInformation information =
        SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(QStringLiteral("Person"));
    // The list's row height, from a list made once before the timed runs.
    const int rowHeight = [&] {
        SectionedMultiColumnListView made(QRect(0, 0, 1280, 700), information, false, &context);
        const int height = made.rowHeight();
        made.teardown();
        return height;
    }();
    std::unique_ptr<PlainListTable> plain;
    const MadeWork plainWork{[&] {
                                 plain = std::make_unique<PlainListTable>(
                                     &context, canvas.size(), rowHeight,
                                     SectionedMultiColumnListSectionCellView::cellHeight(),
                                     plainTextColumns(information));
                                 QPainter painter(&canvas);
                                 plain->widget()->render(&painter);
                             },
                             [&] { plain.reset(); }};
    const std::vector<double> best =
        bestOfMadeInTurn(5, {singleWork, plainWork, {[&] { openWork(nullptr); }, dropView}});
    const double single = best[0], plainOpened = best[1], opened = best[2];
    openWork(&viewBytes);
    const int rows = view->tableView()->model()->rowCount();
    line("open: controller, columns, first paint", opened, plainOpened, 1.5);
    line("  (against the single-column list)", opened, single, 0);
    std::printf("  rows: %d\n", rows);
    bound("multi-column memory beyond the controller per row",
          double(qint64(viewBytes) - qint64(controllerBytes)) / std::max(1, rows), 150, "bytes");

    const double fetch = peerFetch(context, QStringLiteral("Person"), QStringLiteral("cached_birthDateAsDate"));
    // The column sorts by the birth date, then by the name: the fair peer sorts by the same keys.
    const double fetchBothKeys = fetchSortedBy(
        context, QStringLiteral("Person"),
        view->multiColumnListInformation().objectAttributeInformationForColumnWithIdentifier(QStringLiteral("BirthDate"))
            .sortKeyPaths());
    // The first click sorts by the new key; a second click on the same header only reverses.
    // The best of three clicks, each from the list sorted by last name again.
    double sort = 1e300;
    for (int i = 0; i < 3; ++i) {
        view->sortAfterColumnWithIdentifier(QStringLiteral("LastName"), true);
        sort = std::min(sort, milliseconds([&] {
                            view->sortAfterColumnWithIdentifier(QStringLiteral("BirthDate"), true);
                            QPainter painter(&canvas);
                            view->render(&painter);
                        }));
    }
    const double reverse = milliseconds([&] {
        view->sortAfterColumnWithIdentifier(QStringLiteral("BirthDate"), false);
        QPainter painter(&canvas);
        view->render(&painter);
    });
    // A click ends with the page painted sorted anew: the least work of that job is the fetch
    // sorted by the same keys and one paint of the page (the view painted again as it stands,
    // the median of nine).
    std::vector<double> paints;
    for (int i = 0; i < 9; ++i)
        paints.push_back(milliseconds([&] {
            QPainter painter(&canvas);
            view->render(&painter);
        }));
    std::sort(paints.begin(), paints.end());
    const double pagePaint = paints[paints.size() / 2];
    line("header click re-sorting by birth date", sort, fetchBothKeys + pagePaint, 2.5);
    line("  (against that fetch alone, no paint)", sort, fetchBothKeys, 0);
    line("  (against the fetch sorted by birth date alone)", sort, fetch, 0);
    line("second click on the header, reversing", reverse, fetch, 0);
    printPageScrollMedian(view->tableView()->verticalScrollBar(), view.get(), &canvas);
    std::printf("  resident memory %.1f MB\n", residentMegabytes());
    view->teardown();
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::headline("bench_lists: the person and event lists (build, re-section, reverse, search, single "
                           "changes, views) against the context's sorted fetch and raw SQLite reads of the "
                           "same rows, the list views against plain tables showing the same rows, in the "
                           "same run");
    QList<int> sizes;
    for (const QString &arg : app.arguments().mid(1))
        sizes << arg.toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    std::vector<ChangeTimes> times;
    for (int persons : sizes) {
        ChangeTimes t;
        runPersons(persons, &t);
        times.push_back(t);
    }
    if (times.size() >= 2) {
        const ChangeTimes &a = times.front(), &b = times.back();
        const double worst = std::max({b.insert / a.insert, b.rename / a.rename, b.remove / a.remove});
        std::printf(
            "\nsingle changes, %d against %d persons: insert %.2fx, rename %.2fx, delete %.2fx   "
            "(within 2x: %s)\n",
            sizes.back(), sizes.front(), b.insert / a.insert, b.rename / a.rename,
            b.remove / a.remove, BenchSupport::atMost(worst, 2, "single changes against the tree size"));
    }
    for (int persons : sizes)
        runListView(persons);
    for (int persons : sizes)
        runMultiColumnListView(persons);
    std::vector<double> relatives;
    for (int persons : sizes)
        relatives.push_back(runRelatives(persons));
    if (relatives.size() >= 2 && relatives.front() > 0)
        std::printf("\nrelatives, %d against %d persons: %.2fx   (within 1.5x: %s)\n", sizes.back(),
                    sizes.front(), relatives.back() / relatives.front(),
                    BenchSupport::atMost(relatives.back() / relatives.front(), 1.5,
                                         "relatives against the tree size"));
    return BenchSupport::finish();
}
