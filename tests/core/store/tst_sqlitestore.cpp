/*
 * Tests the SQLite store through files in temporary directories: a context is filled and saved,
 * then the file is opened again with a fresh context and compared. Free helpers create and open
 * stores, run raw SQL beside them, and flatten a file into string lists by which two stores are
 * compared. The migration tests turn a current file back into an older one by removing columns,
 * rows or tables and lowering user_version, then migrate it. The template path, the index
 * threshold and the registered migration steps are static settings that outlive a test, so the
 * code that changes one also puts it back.
 */
#include "support/TestSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/SqliteStore.h"
#include "core/store/StoreSchema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <sqlite3.h>

namespace {

// Gives the same value for the same attribute and seed, so a test can work out again what it
// stored. The text for an attribute named title with seed 4 is "title é 4": it names its
// attribute, and its é takes two bytes in UTF-8, so a mixed-up column or a wrong encoding shows.
QVariant sampleValue(const AttributeDescription &a, int seed)
{
    switch (a.type) {
    case AttributeType::String: return QStringLiteral("%1 é %2").arg(a.name).arg(seed);
    // For seeds from 0 up this gives 1, 2 or 3 and not 0, so a stored number differs from a
    // default of zero: seed 5 gives 5 % 3 + 1 = 3.
    case AttributeType::Integer: return qint64(seed % 3 + 1);
    case AttributeType::Boolean: return true;
    // Quarters are exact in binary floating point, so the value can be compared for equality after
    // a round trip: seed 1 gives -11.25.
    case AttributeType::Double: return -12.25 + seed;
    case AttributeType::Date:
        // The odd milliseconds matter: a store that kept whole seconds would lose the 123 and fail
        // the comparison.
        return QDateTime::fromMSecsSinceEpoch(1600000000123LL + seed, Qt::UTC);
    // The years run from 1800 to 1999, and 3 February exists in each of them: seed 250 gives 250 %
    // 200 = 50, so 1850-02-03.
    case AttributeType::DayDate: return QDate(1800 + seed % 200, 2, 3);
    // The literal is in two pieces because the d and a of "data" are hex digits and would be read
    // as part of \x01. The length of 6 is given because the first byte is a NUL, at which a length
    // taken from the C string would stop at 0.
    case AttributeType::Data: return QByteArray("\x00\x01" "data", 6) + QByteArray::number(seed);
    }
    return {};
}

// A context together with the store it points to. Members are destroyed in reverse order, so at
// the end of a scope the store goes before the context. On assignment, as in db = openStore(path),
// the old context is replaced first and the old store after it; objects taken from the old context
// are gone from then on.
struct Opened
{
    std::unique_ptr<ManagedObjectContext> context;
    std::unique_ptr<SqliteStore> store;
};

// Opens the file and loads it into a new context. Both objects are returned even when this fails,
// so that a test can ask the refused store for its state. Without the error argument a failure is
// silent, and the caller gets a context that was not fully loaded.
Opened openStore(const QString &path, Error *error = nullptr)
{
    Opened o;
    o.context = std::make_unique<ManagedObjectContext>();
    o.store = std::make_unique<SqliteStore>(path);
    // An Error counts as true when something went wrong, so loading is tried just when opening
    // succeeded, and the first error is the one reported.
    Error e = o.store->open(false);
    if (!e)
        e = o.store->loadInto(o.context.get());
    if (error)
        *error = e;
    // The context keeps a plain pointer to the store. It stays valid when the Opened is returned
    // or moved, since moving a unique_ptr leaves the object it owns where it is.
    o.context->setStore(o.store.get());
    return o;
}

// Makes an empty store with a random identifier and answers its path, or an empty string when that
// failed. Two stores in one directory need different names.
QString newStore(const QTemporaryDir &dir, const QString &name = QStringLiteral("t.sqlite"))
{
    const QString path = dir.filePath(name);
    const Error e = SqliteStore::createStoreFile(path, QUuid::createUuid().toString(QUuid::WithoutBraces));
    return e ? QString() : path;
}

// Compares addresses, not unique IDs, so the list and the object have to come from the same
// context.
bool contains(const ObjectList &list, const BaseObject *o)
{
    return std::find(list.begin(), list.end(), o) != list.end();
}

void setUserVersion(const QString &path, int version)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(version);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The rows the query answers, their columns joined by '|'. masked: without what differs from one
// making of the same tree to the next, the unique IDs (wherever they appear) and the dates
// objects were made and changed.
QStringList queryRows(sqlite3 *db, const QByteArray &sql, bool masked)
{
    // Matches the 8-4-4-4-12 form in either case, the three middle groups through the repeated
    // bracket. It has no anchors, so an ID inside a longer text is found too.
    static const QRegularExpression uuid(QStringLiteral("[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}"));
    QStringList out;
    sqlite3_stmt *st = nullptr;
    // A statement that cannot be prepared becomes a row of its own instead of an empty answer. A
    // missing table or column thus shows up in a comparison together with the SQL that asked for
    // it.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return QStringList{QStringLiteral("cannot read: ") + QString::fromUtf8(sql)};
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // For a NULL column SQLite returns a null pointer, which becomes an empty string.
            // Unmasked rows therefore show NULL and empty text alike; masked rows tell them apart
            // below.
            QString value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            if (masked) {
                const QByteArray name = sqlite3_column_name(st, i);
                // NULL is looked at before the date columns, so a row whose date is missing still
                // differs from one that has a date, though two different dates count as equal.
                if (sqlite3_column_type(st, i) == SQLITE_NULL)
                    value = QStringLiteral("NULL");
                else if (name == "creationDate" || name == "changeDate")
                    value = QStringLiteral("date");
                value.replace(uuid, QStringLiteral("id"));
            }
            columns << value;
        }
        out << columns.join(u'|');
    }
    sqlite3_finalize(st);
    return out;
}

// What a store holds apart from its identifier: its tables as written, the rows of its key and
// meta tables, how many rows every other table has, and the file's settings.
QStringList storeContents(const QString &path, QString *identifier = nullptr)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // all the same; closing a null pointer does nothing.
        sqlite3_close(db);
        return {QStringLiteral("not opened")};
    }
    const auto rows = [db](const QByteArray &sql) { return queryRows(db, sql, false); };
    QStringList contents = rows("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
    contents << rows("SELECT id, entity, name FROM Z_RELKEY ORDER BY id");
    // These two keys may differ between stores that should otherwise be equal: the identifier
    // belongs to one file, and the mark is put into templates by writeMarkedTemplate(). Any other
    // difference in the meta rows counts.
    contents << rows("SELECT key, value FROM Z_META WHERE key NOT IN ('databaseIdentifier', 'testMark') "
                     "ORDER BY key");
    for (const char *pragma : {"user_version", "page_size", "encoding", "auto_vacuum",
                               "journal_mode", "integrity_check"})
        contents << QString::fromLatin1(pragma) + u'=' + rows(QByteArray("PRAGMA ") + pragma).join(u',');
    // An empty Person table gives "Person#0". Z_META is left out because a copy of a marked
    // template has one row more than a store made table by table, and its rows were compared by
    // key above.
    for (const QString &table : rows("SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name <> 'Z_META' ORDER BY name"))
        contents << table + u'#'
                        + rows("SELECT count(*) FROM \"" + table.toUtf8() + "\"").value(0);
    if (identifier)
        *identifier = rows("SELECT value FROM Z_META WHERE key = 'databaseIdentifier'").value(0);
    sqlite3_close(db);
    return contents;
}

// Opens without SQLITE_OPEN_CREATE, so a wrong path makes this fail instead of leaving a new empty
// database behind. True means that the file was opened and all the statements ran.
bool execute(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    const bool done = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
                          == SQLITE_OK
                      && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// A template as the build makes it, with a mark that tells its copies apart from stores made
// table by table.
bool writeMarkedTemplate(const QString &path)
{
    return !StoreSchema::writeEmptyStoreTemplate(path)
           && execute(path, "INSERT INTO Z_META (key, value) VALUES ('testMark', 'copied')");
}

// Also answers false for a file that cannot be opened or has no Z_META. A missing mark therefore
// says nothing about the store being usable, and the tests compare its contents as well.
bool hasTestMark(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    bool marked = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
                  && sqlite3_prepare_v2(db, "SELECT 1 FROM Z_META WHERE key = 'testMark'", -1, &st,
                                        nullptr) == SQLITE_OK
                  && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return marked;
}

// A new store made from the given template (none: an empty path), the build's being used again
// afterwards.
Error newStoreFromTemplate(const QString &templatePath, const QString &path, const QString &identifier)
{
    StoreSchema::setEmptyStoreTemplatePathForTesting(templatePath);
    const Error e = SqliteStore::createStoreFile(path, identifier);
    StoreSchema::setEmptyStoreTemplatePathForTesting({}, false);
    return e;
}

// The two ways of a first fill with its indexes, as the rows of a test's data: dropped and made
// once over the rows written, or kept up row by row (the default for a few rows).
void addWaysOfKeepingIndexes()
{
    QTest::addColumn<qsizetype>("rowsForIndexesMadeOnce"); // 0: the default
    QTest::newRow("indexes made once over the rows") << qsizetype(1);
    QTest::newRow("indexes kept up row by row") << qsizetype(0);
}

// The way of the test's current row, until what this answers goes.
[[nodiscard]] auto useWayOfKeepingIndexes()
{
    QFETCH(qsizetype, rowsForIndexesMadeOnce);
    SqliteStore::setRowsForIndexesMadeOnceForTesting(rowsForIndexesMadeOnce);
    return qScopeGuard([] { SqliteStore::setRowsForIndexesMadeOnceForTesting(0); });
}

// The rows of every table in the order of their first columns, and the indexes, masked as
// queryRows() masks them.
QStringList tableRows(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("not opened")};
    }
    const auto rows = [db](const QByteArray &sql) { return queryRows(db, sql, true); };
    QStringList contents = rows("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
    for (const QString &table : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        if (table == u"Z_META")
            continue;
        // The heading keeps the tables apart, so a row that ended up in the wrong table is a
        // difference.
        contents << u'#' + table;
        // The second column settles the order where the first one repeats. A table of a single
        // column could not be sorted this way: the statement would fail to prepare, and a "cannot
        // read" line would stand in place of its rows.
        contents << rows("SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY 1, 2");
    }
    sqlite3_close(db);
    return contents;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data first
// to get the rows for the test of the same name. Each test works in a temporary directory of its
// own, so none relies on files left by another.
class TestSqliteStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripOfEveryEntity();
    void attributeValuesStayApartThroughSetsAndClears_data();
    void attributeValuesStayApartThroughSetsAndClears();
    void onlyChangedRowsAreWritten();
    void longOrderedListsKeepTheirOrder_data();
    void longOrderedListsKeepTheirOrder();
    void deletionsAndUndoAfterSavePersist();
    void schemaVersionOfFiles_data();
    void schemaVersionOfFiles();
    void openRefusesBadFiles_data();
    void openRefusesBadFiles();
    void migrationMechanism();
    void storySectionsRecordWhatTheyAreAboutAfterMigration();
    void placesAndStoriesGainTheirNewFieldsByMigration();
    void researchAssistantMarksAreStoredAfterMigration();
    void storedChartsGainTheirDateColumn();
    void storedReportsGainTheirDateColumn();
    void templatesGainTagsFlagsAndCitationSettings();
    void diskFullKeepsThePreviousState();
    void aFirstFillMakesItsIndexesOnce_data();
    void aFirstFillMakesItsIndexesOnce();
    void uniqueIDsKeepTheirText_data();
    void uniqueIDsKeepTheirText();
    void aFirstFillStoresWhatAnOrdinarySaveStores_data();
    void aFirstFillStoresWhatAnOrdinarySaveStores();
    void generatedTreeRoundTrip();
    void damagedRowIDs_data();
    void damagedRowIDs();
    void textsAreStoredAsTheirUtf8_data();
    void textsAreStoredAsTheirUtf8();
    void storesCopiedFromTheTemplateAreThoseMadeTableByTable();
    void templatesThatDoNotFitAreNotCopied_data();
    void templatesThatDoNotFitAreNotCopied();
    void theBuildsTemplateFitsTheCurrentTables();
};

// Keeps the filled context alive after the save and uses it as the reference for the reloaded one,
// so no expected values need to be written down. Entities, attributes and relationships come from
// ModelSchema, so one added there is covered without a change here.
void TestSqliteStore::roundTripOfEveryEntity()
{
    QTemporaryDir dir;
    const QString path = newStore(dir);
    QVERIFY(!path.isEmpty());
    Opened db = openStore(path);
    {
        ManagedObjectContext &c = *db.context;
        // One object per concrete entity, every attribute set.
        std::vector<BaseObject *> objects;
        // Counts on across all entities, so texts, numbers and dates of neighbouring attributes
        // differ and a swapped column is noticed.
        int seed = 0;
        for (const EntityDescription *e : ModelSchema::instance().concreteEntities()) {
            BaseObject *o = c.insertNewObject(e->name());
            for (const AttributeDescription &a : e->attributes()) {
                // The unique ID keeps the value it got on insertion. The comparison below finds
                // each object's twin by it.
                if (a.name != QLatin1String("uniqueID"))
                    o->setValue(a.name, sampleValue(a, ++seed));
            }
            objects.push_back(o);
        }
        // Every relationship linked to some object of a fitting entity.
        for (BaseObject *o : objects) {
            for (const RelationshipDescription &r : o->entity()->relationships()) {
                // Takes the first other object of a fitting entity and stops there. A relationship
                // for which no other object fits stays empty, which is then compared as well.
                for (BaseObject *t : objects) {
                    if (t != o && t->entity()->isKindOf(r.target)) {
                        // A to-one that already has a target keeps it. Linking an earlier object
                        // may have filled it in from the other side, and setting it again would
                        // undo that link.
                        if (r.toMany)
                            o->addToMany(&r, t);
                        else if (!o->toOne(&r))
                            o->setToOne(&r, t);
                        break;
                    }
                }
            }
        }
        QVERIFY(c.hasChanges());
        QCOMPARE(c.save(), Error());
        QVERIFY(!c.hasChanges());
    }
    // The reloaded objects agree with the saved ones on every value and relationship.
    Opened first = openStore(path);
    Opened &second = db;
    // Asking for BaseObject counts the objects of all entities. One object was made per concrete
    // entity, so a lost or doubled row changes the total.
    QCOMPARE(first.context->countForEntity(QStringLiteral("BaseObject")),
             int(ModelSchema::instance().concreteEntities().size()));
    for (BaseObject *o : first.context->allObjectsOfEntity(QStringLiteral("BaseObject"))) {
        BaseObject *twin = second.context->objectForUniqueID(o->uniqueID(), o->entityName());
        QVERIFY(twin);
        for (const AttributeDescription &a : o->entity()->attributes()) {
            // Cached attributes may be without a value, but they must still agree with those of
            // the saved object in the line after this check.
            if (!a.name.startsWith(QLatin1String("cached_"))) // recomputed from the events
                QVERIFY2(o->value(a.name).isValid(), qPrintable(o->entityName() + "." + a.name));
            QCOMPARE(o->value(a.name), twin->value(a.name));
        }
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            QStringList mine, theirs;
            // A to-one is treated as a list of one, so both kinds are compared in the same way. An
            // empty to-one becomes an empty string, which also tells a lost link from one that
            // never was.
            const ObjectList a = r.toMany ? o->toMany(&r) : ObjectList{o->toOne(&r)};
            const ObjectList b = r.toMany ? twin->toMany(&r) : ObjectList{twin->toOne(&r)};
            for (BaseObject *x : a)
                mine << (x ? x->uniqueID() : QString());
            for (BaseObject *x : b)
                theirs << (x ? x->uniqueID() : QString());
            // An unordered relationship may come back in another order, so both sides are sorted.
            // For an ordered one the order is part of what was saved and is compared as it is.
            if (!r.ordered) {
                mine.sort();
                theirs.sort();
            }
            QCOMPARE(mine, theirs);
        }
    }
    // The values themselves survived (spot check of each type).
    auto *p = static_cast<Person *>(first.context->anyPersonInContext());
    QCOMPARE(p->value(QStringLiteral("lastName")).toString().isEmpty(), false);
    QVERIFY(p->value(QStringLiteral("firstName")).toString().contains(QStringLiteral("é")));
    QCOMPARE(p->value(QStringLiteral("isBookmarked")).toBool(), true);
    BaseObject *chart = first.context->anyObjectOfEntity(QStringLiteral("SavedChart"));
    // The prefix has a NUL as its first byte, so this fails if the bytes were stored or read as a
    // C string.
    QVERIFY(chart->value(QStringLiteral("thumbnailData")).toByteArray().startsWith(QByteArray("\x00\x01", 2)));
}

// The seed picks the order of the changes, and the flag decides whether they are made to objects
// just inserted or to objects read from a file.
void TestSqliteStore::attributeValuesStayApartThroughSetsAndClears_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("new objects") << false << 7u;
    QTest::newRow("new objects, other order") << false << 1234567u;
    QTest::newRow("objects read from the store") << true << 7u;
    QTest::newRow("objects read from the store, other order") << true << 89u;
}

// Values of every type set and cleared in a scrambled order, on every entity: each change
// reaches its own attribute only, and the store reads back what the objects held.
void TestSqliteStore::attributeValuesStayApartThroughSetsAndClears()
{
    QFETCH(bool, loaded);
    QFETCH(quint32, seed);
    QTemporaryDir dir;
    const QString path = newStore(dir);
    QVERIFY(!path.isEmpty());
    // Worked-out values follow others, and the unique ID is the object's identity.
    const auto isChangeable = [](const AttributeDescription &a) {
        return a.name != QLatin1String("uniqueID") && !a.name.startsWith(QLatin1String("cached_"));
    };
    const auto changeable = [&](const EntityDescription *e) {
        std::vector<const AttributeDescription *> out;
        for (const AttributeDescription &a : e->attributes())
            if (isChangeable(a))
                out.push_back(&a);
        return out;
    };
    // The values of the changeable attributes, by attribute index.
    const auto values = [&](const BaseObject *o) {
        QVariantList out;
        for (const AttributeDescription &a : o->entity()->attributes())
            out << (isChangeable(a) ? o->value(&a) : QVariant());
        return out;
    };
    Opened db = openStore(path);
    QStringList ids;
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities()) {
        BaseObject *o = db.context->insertNewObject(e->name());
        ids << o->uniqueID();
        // Every other attribute has a value before the changes begin.
        const auto attributes = changeable(e);
        // Attributes 0, 2, 4 and so on get a value and those between stay without one, so the
        // changes below meet both states.
        for (size_t i = 0; i < attributes.size(); i += 2)
            o->setValue(attributes[i]->name, sampleValue(*attributes[i], int(i)));
    }
    if (loaded) {
        QCOMPARE(db.context->save(), Error());
        // Replaces context and store together, after which objects of the old context must not be
        // touched. That is why the IDs were collected and the objects are looked up by them
        // afterwards.
        db = openStore(path);
    }
    std::vector<BaseObject *> objects;
    for (const QString &id : std::as_const(ids))
        objects.push_back(db.context->objectForUniqueID(id));
    quint32 random = seed;
    for (BaseObject *o : objects) {
        QVERIFY(o);
        const auto attributes = changeable(o->entity());
        // Four steps per attribute on average, so most are changed more than once. An entity
        // without changeable attributes gets no steps at all, which also keeps the remainder below
        // from dividing by zero.
        for (size_t step = 0; step < 4 * attributes.size(); ++step) {
            // A simple number generator that wraps at 32 bits and gives the same run for the same
            // seed. From seed 7 the first number is 1025555898. Shifted by 8 it is 4006077, which
            // would pick number 7 of 10 attributes; shifted by 4 it is 64097243, which leaves 2
            // after division by 3, so the value is set and not cleared.
            random = random * 1664525u + 1013904223u;
            const AttributeDescription *a = attributes[(random >> 8) % attributes.size()];
            const bool clear = (random >> 4) % 3 == 0;
            const QVariant value = clear ? QVariant() : sampleValue(*a, int(step));
            QVariantList expected = values(o);
            o->setValue(a->name, value);
            if (!clear)
                expected[a->index] = value;
            QVariantList now = values(o);
            // What a cleared attribute reads as is left open, so its present value is accepted.
            // All the others must be unchanged, which is the point of the check.
            if (clear)
                expected[a->index] = now[a->index];
            QVERIFY2(now == expected, qPrintable(o->entityName() + u'.' + a->name));
        }
    }
    // For loaded objects this save updates existing rows, for new ones it writes them for the
    // first time; the reading back below is the same for both.
    QCOMPARE(db.context->save(), Error());
    Opened again = openStore(path);
    for (BaseObject *o : objects) {
        BaseObject *twin = again.context->objectForUniqueID(o->uniqueID());
        QVERIFY(twin);
        for (const AttributeDescription *a : changeable(o->entity()))
            QVERIFY2(o->value(a) == twin->value(a), qPrintable(o->entityName() + u'.' + a->name));
    }
}

// Uses the statistics of the last save to show that the work follows the changes and not the size
// of the tree.
void TestSqliteStore::onlyChangedRowsAreWritten()
{
    QTemporaryDir dir;
    const QString path = newStore(dir);
    {
        Opened db = openStore(path);
        ManagedObjectContext &c = *db.context;
        c.addStandardObjectsIfMissing();
        for (int i = 0; i < 50; ++i) {
            Person *p = c.createNewPerson();
            p->setFirstName(QStringLiteral("P%1").arg(i));
            p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
                ->setDate(QStringLiteral("%1").arg(1800 + i));
        }
        QCOMPARE(c.save(), Error());
        // Fifty persons with one birth event each are already 100 rows, and the standard objects
        // come on top.
        QVERIFY(db.store->lastSaveStatistics().rowsInserted > 100);
    }
    Opened db = openStore(path);
    ManagedObjectContext &c = *db.context;
    // Loading fills in every object but must not mark any of them as changed, or the next save
    // would write the whole file again.
    QVERIFY(!c.hasChanges());
    QCOMPARE(c.save(), Error());
    QCOMPARE(db.store->lastSaveStatistics().total(), 0);

    auto *p = static_cast<Person *>(c.allPersonsInContext()[7]);
    p->setLastName(QStringLiteral("Changed"));
    QCOMPARE(c.save(), Error());
    // The numbers belong to one save alone: after the family is added, one updated row is expected
    // again, not two.
    QCOMPARE(db.store->lastSaveStatistics().rowsUpdated, 1);
    QCOMPARE(db.store->lastSaveStatistics().total(), 1);

    // A new family with one child: the family row, its child list, and the child's row is
    // untouched because its membership lives in the family's ordered list.
    Family *f = c.createNewFamily();
    auto *kid = static_cast<Person *>(c.allPersonsInContext()[3]);
    f->addChildToFamily(kid);
    QCOMPARE(c.save(), Error());
    QCOMPARE(db.store->lastSaveStatistics().rowsInserted, 1);
    QCOMPARE(db.store->lastSaveStatistics().relationRowsWritten, 1);
    QCOMPARE(db.store->lastSaveStatistics().rowsUpdated, 1); // the child (change date)

    Opened again = openStore(path);
    auto *reloaded = static_cast<Person *>(again.context->objectForUniqueID(kid->uniqueID(), QStringLiteral("Person")));
    QCOMPARE(reloaded->familiesWithPersonAsChild().size(), size_t(1));
    QCOMPARE(static_cast<Person *>(again.context->objectForUniqueID(p->uniqueID()))->lastName(),
             QStringLiteral("Changed"));
}

void TestSqliteStore::longOrderedListsKeepTheirOrder_data()
{
    QTest::addColumn<int>("children");
    // The list rows are written many at a time: around and across the size of such a batch.
    for (const int n : {1, 63, 64, 65, 130, 200})
        QTest::addRow("%d children", n) << n;
}

// Saves two lists at once, then one of them again in reverse. What the objects hold in memory
// afterwards is the expectation for the reopened file.
void TestSqliteStore::longOrderedListsKeepTheirOrder()
{
    QFETCH(int, children);
    QTemporaryDir dir;
    const QString path = newStore(dir);
    const auto names = [](const Family *f) {
        QStringList out;
        for (const BaseObject *c : f->children())
            out << static_cast<const Person *>(c)->firstName();
        return out;
    };
    QString uidA, uidB;
    QStringList expectedA, expectedB;
    {
        Opened db = openStore(path);
        ManagedObjectContext &c = *db.context;
        Family *a = c.createNewFamily();
        Family *b = c.createNewFamily();
        // Filled in turn, so that the rows of the two lists are written interleaved.
        for (int i = 0; i < children; ++i) {
            for (Family *f : {a, b}) {
                Person *p = c.createNewPerson();
                p->setFirstName((f == a ? QStringLiteral("A%1") : QStringLiteral("B%1")).arg(i));
                f->addChildToFamily(p);
            }
        }
        QCOMPARE(c.save(), Error());
        // Each of the two families has one list row per child, so 64 children make at least 128.
        // Other links may add to that, hence no exact number.
        QVERIFY(db.store->lastSaveStatistics().relationRowsWritten >= 2 * children);
        // A saved list replaced by a new order: the old rows go, the new ones come.
        ObjectList reversed(a->children().rbegin(), a->children().rend());
        a->setToMany(QStringLiteral("children"), reversed);
        QCOMPARE(c.save(), Error());
        uidA = a->uniqueID();
        uidB = b->uniqueID();
        expectedA = names(a);
        expectedB = names(b);
    }
    QCOMPARE(expectedA.size(), children);
    // Makes sure that the reversal took place before the file is compared with it: with 64
    // children the first is now A63. With a single child the list is the same either way.
    QCOMPARE(expectedA.value(0), QStringLiteral("A%1").arg(children - 1));
    Opened db = openStore(path);
    QCOMPARE(names(static_cast<Family *>(db.context->objectForUniqueID(uidA))), expectedA);
    QCOMPARE(names(static_cast<Family *>(db.context->objectForUniqueID(uidB))), expectedB);
}

void TestSqliteStore::deletionsAndUndoAfterSavePersist()
{
    QTemporaryDir dir;
    const QString path = newStore(dir);
    QString uid;
    {
        Opened db = openStore(path);
        ManagedObjectContext &c = *db.context;
        Person *p = c.createNewPerson();
        uid = p->uniqueID();
        QCOMPARE(c.save(), Error());
        // Ends the group that holds the creation, so the one undo() below takes back the deletion
        // and not the person as well.
        c.closeUndoGroup();
        c.deleteObject(p);
        QCOMPARE(c.save(), Error());
        QCOMPARE(db.store->lastSaveStatistics().rowsDeleted, 1);
        // A second store reads the file while the first is still open. It goes at the end of this
        // statement, before the undo.
        QVERIFY(!openStore(path).context->objectForUniqueID(uid));
        c.undo(); // the deleted row comes back with its id
        QVERIFY(c.hasChanges());
        QCOMPARE(c.save(), Error());
        // The row had left the file with the save before, so undoing the deletion leads to an
        // insert and not to an update.
        QCOMPARE(db.store->lastSaveStatistics().rowsInserted, 1);
    }
    Opened db = openStore(path);
    QVERIFY(db.context->objectForUniqueID(uid, QStringLiteral("Person")));
    // Row ids are not reused after a deletion.
    BaseObject *n = db.context->createNewPerson();
    QVERIFY(n->rowID() > db.context->objectForUniqueID(uid)->rowID());
}

// Files that are missing or not ours answer -1, which is different from 0, the version of our own
// file with the oldest stamp.
void TestSqliteStore::schemaVersionOfFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("ours") << "ours" << StoreSchema::currentVersion();
    QTest::newRow("missing") << "missing" << -1;
    QTest::newRow("foreign sqlite") << "foreign" << -1;
    QTest::newRow("not sqlite") << "text" << -1;
    QTest::newRow("older stamp") << "older" << 0;
}

// Makes the file for a kind named in the test data. For "missing", as for any unknown word,
// nothing is written and the path leads nowhere. An "older" file has the current tables and
// differs from "ours" in its stamp alone.
static QString makeFile(const QTemporaryDir &dir, const QString &kind)
{
    const QString path = dir.filePath(kind + QStringLiteral(".sqlite"));
    if (kind == QLatin1String("ours") || kind == QLatin1String("older")) {
        SqliteStore::createStoreFile(path, QStringLiteral("id"));
        if (kind == QLatin1String("older"))
            setUserVersion(path, 0);
    } else if (kind == QLatin1String("foreign")) {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        // A database of another program with a plausible user_version, so the stamp alone must not
        // be enough to recognise a store.
        sqlite3_exec(db, "CREATE TABLE t(x); PRAGMA user_version = 1;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    } else if (kind == QLatin1String("text") || kind == QLatin1String("damaged")) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // The damaged file starts with the 16 bytes that open every SQLite database, the closing
        // NUL included, and goes on with 4000 bytes of rubbish. It looks right at first sight and
        // fails when it is read, while the text file lacks even the header.
        f.write(kind == QLatin1String("damaged") ? QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\x5a')
                                                 : QByteArray("just some text\n"));
    }
    return path;
}

void TestSqliteStore::schemaVersionOfFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(makeFile(dir, kind)), expected);
}

void TestSqliteStore::openRefusesBadFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("missing") << "missing" << int(StoreSchema::PackageMissingError);
    QTest::newRow("foreign sqlite") << "foreign" << int(StoreSchema::NotOurDatabaseError);
    QTest::newRow("not sqlite") << "text" << int(StoreSchema::DamagedDatabaseError);
    QTest::newRow("damaged") << "damaged" << int(StoreSchema::DamagedDatabaseError);
    QTest::newRow("older") << "older" << int(StoreSchema::NeedsMigrationError);
}

// Checks that a refusal is reported with the right code, leaves the store closed and does not
// alter a file that was there.
void TestSqliteStore::openRefusesBadFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString path = makeFile(dir, kind);
    // The lambda is run on the spot to read the whole file. A missing file gives an empty array,
    // and the comparison at the end is then skipped.
    const QByteArray before = QFile::exists(path) ? [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }() : QByteArray();
    Error e;
    Opened db = openStore(path, &e);
    QCOMPARE(e.domain(), StoreSchema::ErrorDomain);
    QCOMPARE(e.code(), code);
    QVERIFY(!e.localizedDescription().isEmpty());
    QVERIFY(!db.store->isOpen());
    if (!before.isEmpty()) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), before); // nothing was written to the file
    }
}

// Takes one copy through a missing step, a failing step and a working one in turn. Each failure
// must leave the copy at version 0, or the next attempt would start from a different file.
void TestSqliteStore::migrationMechanism()
{
    QTemporaryDir dir;
    const QString original = makeFile(dir, QStringLiteral("older"));
    {
        Opened db = openStore(original);
        QVERIFY(!db.store->isOpen());
    }
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    QVERIFY(QFile::copy(original, copy));

    // Without a registered step the copy stays as it was.
    Error e = StoreSchema::migrateDatabaseFile(copy, {});
    QCOMPARE(e.code(), int(StoreSchema::MissingMigrationError));
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(copy), 0);

    // A failing step rolls back.
    StoreSchema::registerMigration(0, [](sqlite3 *db) {
        StoreSchema::execute(db, "CREATE TABLE Z_HALF (x)");
        return Error(StoreSchema::ErrorDomain, 99, QStringLiteral("step failed"));
    });
    e = StoreSchema::migrateDatabaseFile(copy, {});
    QCOMPARE(e.code(), int(StoreSchema::MigrationFailedError));
    // The migration reports its own code and carries the step's error inside, so the cause is not
    // lost.
    QCOMPARE(e.underlyingError()->code(), 99);
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(copy), 0);

    // Registering for version 0 again puts this step in place of the failing one.
    StoreSchema::registerMigration(0, [](sqlite3 *db) {
        return StoreSchema::execute(db, "CREATE TABLE Z_MIGRATED (x)");
    });
    QList<double> progress;
    e = StoreSchema::migrateDatabaseFile(copy, [&](double f) { progress << f; });
    // Taken out before the results are checked, as a failing QCOMPARE leaves the function at once
    // and the step would stay registered for later tests.
    StoreSchema::unregisterMigration(0);
    QCOMPARE(e, Error());
    // One report per step, the built-in steps after the first included.
    QCOMPARE(progress.size(), StoreSchema::currentVersion());
    QCOMPARE(progress.last(), 1.0);
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(copy), StoreSchema::currentVersion());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(original), 0); // the original is untouched
    // The file already had the current tables when the built-in steps ran over it, so a step has
    // to cope with a column or table that is there before it.
    Opened migrated = openStore(copy, &e);
    QCOMPARE(e, Error());

    // Newer files are refused.
    setUserVersion(copy, StoreSchema::currentVersion() + 1);
    QCOMPARE(StoreSchema::migrateDatabaseFile(copy, {}).code(), int(StoreSchema::NewerVersionError));
}

// Starts from a current store and takes away just the part its step adds. The later steps
// therefore meet a file that already has what they bring, and must still succeed. The tests for
// the other versions are built the same way.
void TestSqliteStore::storedChartsGainTheirDateColumn()
{
    // A database of the first version: its stored charts have no date yet.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v1.sqlite"));
    SqliteStore::createStoreFile(path, QStringLiteral("id"));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "ALTER TABLE SavedChart DROP COLUMN date", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Stamped after the connection above is closed, because setUserVersion() opens its own.
    setUserVersion(path, 1);

    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), StoreSchema::currentVersion());
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The table is empty, but preparing the statement fails if the column does not exist, so the
    // result code is proof enough.
    QCOMPARE(sqlite3_exec(db, "SELECT date FROM SavedChart", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Error e;
    Opened migrated = openStore(path, &e);
    QCOMPARE(e, Error());
}

void TestSqliteStore::storedReportsGainTheirDateColumn()
{
    // A database of the second version: its stored reports have no date yet.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v2.sqlite"));
    SqliteStore::createStoreFile(path, QStringLiteral("id"));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // A row put in before the change shows that the step keeps what the table holds.
    QCOMPARE(sqlite3_exec(db, "INSERT INTO SavedReport (Z_ID, title) VALUES (7, 'Kept')", nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "ALTER TABLE SavedReport DROP COLUMN date", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    setUserVersion(path, 2);

    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), StoreSchema::currentVersion());
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT title, date FROM SavedReport", -1, &st, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), QByteArray("Kept"));
    // The step adds the column without inventing a date, so a report from before has NULL.
    QCOMPARE(sqlite3_column_type(st, 1), SQLITE_NULL);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void TestSqliteStore::templatesGainTagsFlagsAndCitationSettings()
{
    // A database of the fifth version: template keys without tags, relations without citation
    // settings. After the step an older relation appears in every citation mode.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v5.sqlite"));
    SqliteStore::createStoreFile(path, QStringLiteral("id"));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The order counts: the relations are inserted after their citation columns have gone, so the
    // values found later can come just from the migration.
    for (const char *sql : {"ALTER TABLE SourceTemplateKey DROP COLUMN gedcomTag",
                            "ALTER TABLE PlaceTemplate DROP COLUMN countryIdentifier",
                            "ALTER TABLE SourceTemplateKeyRelation DROP COLUMN citationEnabled_1",
                            "ALTER TABLE PlaceTemplateKeyRelation DROP COLUMN citationEnabled_2",
                            "INSERT INTO SourceTemplateKeyRelation (Z_ID) VALUES (3)",
                            "INSERT INTO PlaceTemplateKeyRelation (Z_ID) VALUES (4)"})
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    setUserVersion(path, 5);

    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), StoreSchema::currentVersion());
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    for (const char *sql : {"SELECT gedcomTag FROM SourceTemplateKey", "SELECT countryIdentifier FROM PlaceTemplate"})
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char *sql : {"SELECT citationEnabled_1 FROM SourceTemplateKeyRelation WHERE Z_ID = 3",
                            "SELECT citationEnabled_2 FROM PlaceTemplateKeyRelation WHERE Z_ID = 4"}) {
        sqlite3_stmt *st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        // Here the step does fill in a value for older rows, unlike the date of a report, which
        // stays NULL.
        QCOMPARE(sqlite3_column_int(st, 0), 1);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    Error e;
    Opened migrated = openStore(path, &e);
    QCOMPARE(e, Error());
}

void TestSqliteStore::storySectionsRecordWhatTheyAreAboutAfterMigration()
{
    // A database of the seventh version has no key for the rows linking story sections to what
    // they are about; after the step the links are stored and read back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v7.sqlite"));
    SqliteStore::createStoreFile(path, QStringLiteral("id"));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // No table changes in this version. What goes is the key row under which links of this name
    // are stored.
    QCOMPARE(sqlite3_exec(db, "DELETE FROM Z_RELKEY WHERE name = 'storySections'", nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
    sqlite3_close(db);
    setUserVersion(path, 7);

    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), StoreSchema::currentVersion());
    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error()); // a second run changes nothing
    QString personID;
    {
        Error e;
        Opened migrated = openStore(path, &e);
        QCOMPARE(e, Error());
        BaseObject *story = migrated.context->insertNewObject(QStringLiteral("Story"));
        BaseObject *section = migrated.context->insertNewObject(QStringLiteral("StorySection"));
        story->addToMany(QStringLiteral("sections"), section);
        Person *person = migrated.context->createNewPerson();
        personID = person->uniqueID();
        section->addToMany(QStringLiteral("referencedObjects"), person);
        QCOMPARE(migrated.context->save(), Error());
    }
    Opened reopened = openStore(path);
    const ObjectList sections = reopened.context->allObjectsOfEntity(QStringLiteral("StorySection"));
    QCOMPARE(int(sections.size()), 1);
    const ObjectList about = sections.front()->toMany(QStringLiteral("referencedObjects"));
    QCOMPARE(int(about.size()), 1);
    QCOMPARE(about.front()->uniqueID(), personID);
    // The link was set from the section's side and is read here from the person's, so both
    // directions must be there after loading.
    QCOMPARE(int(about.front()->toMany(QStringLiteral("storySections")).size()), 1);
}

void TestSqliteStore::placesAndStoriesGainTheirNewFieldsByMigration()
{
    // A database of the eighth version lacks the geographic-names IDs, the story dates and the
    // date of associate relations; what it holds survives the step.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v8.sqlite"));
    QString placeID;
    {
        SqliteStore::createStoreFile(path, QStringLiteral("id"));
        Opened old = openStore(path);
        BaseObject *place = old.context->createNewPlace();
        place->setValue(QStringLiteral("placeName"), QStringLiteral("Bern"));
        placeID = place->uniqueID();
        BaseObject *story = old.context->insertNewObject(QStringLiteral("Story"));
        story->setValue(QStringLiteral("title"), QStringLiteral("Early years"));
        QCOMPARE(old.context->save(), Error());
    }
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The statement itself is the failure message, so a column that could not be dropped is named.
    for (const char *sql : {"ALTER TABLE Place DROP COLUMN geoNameID", "ALTER TABLE PlaceDetail DROP COLUMN geoNameID",
                            "ALTER TABLE Story DROP COLUMN fromDate", "ALTER TABLE Story DROP COLUMN toDate",
                            "ALTER TABLE Story DROP COLUMN cached_fromDateAsDate",
                            "ALTER TABLE Story DROP COLUMN cached_toDateAsDate",
                            "ALTER TABLE AssociateRelation DROP COLUMN date"})
        QVERIFY2(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    sqlite3_close(db);
    setUserVersion(path, 8);

    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), StoreSchema::currentVersion());
    {
        Opened migrated = openStore(path);
        BaseObject *place = migrated.context->objectForUniqueID(placeID, QStringLiteral("Place"));
        QVERIFY(place);
        QCOMPARE(place->value(QStringLiteral("placeName")).toString(), QStringLiteral("Bern"));
        // Empty after the step; the value set next shows that the new column is also written and
        // read, not merely present.
        QVERIFY(place->value(QStringLiteral("geoNameID")).isNull());
        place->setValue(QStringLiteral("geoNameID"), QStringLiteral("2661552"));
        BaseObject *story = migrated.context->anyObjectOfEntity(QStringLiteral("Story"));
        QCOMPARE(story->value(QStringLiteral("title")).toString(), QStringLiteral("Early years"));
        story->setValue(QStringLiteral("fromDate"), QStringLiteral("1850"));
        QCOMPARE(migrated.context->save(), Error());
    }
    Opened reopened = openStore(path);
    QCOMPARE(reopened.context->objectForUniqueID(placeID, QStringLiteral("Place"))
                 ->value(QStringLiteral("geoNameID")).toString(),
             QStringLiteral("2661552"));
    QCOMPARE(reopened.context->anyObjectOfEntity(QStringLiteral("Story"))->value(QStringLiteral("fromDate")).toString(),
             QStringLiteral("1850"));
}

void TestSqliteStore::researchAssistantMarksAreStoredAfterMigration()
{
    // A database of the ninth version has no table for the research assistant's marks; after
    // the step a mark is saved and read back.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v9.sqlite"));
    SqliteStore::createStoreFile(path, QStringLiteral("id"));
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // Removes the whole table, so the step has to create it again and not just add a column.
    QCOMPARE(sqlite3_exec(db, "DROP TABLE \"ResearchAssistantMark\"", nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
    setUserVersion(path, 9);

    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error());
    QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), StoreSchema::currentVersion());
    QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error()); // a second run changes nothing
    {
        Error e;
        Opened migrated = openStore(path, &e);
        QCOMPARE(e, Error());
        BaseObject *mark = migrated.context->insertNewObject(QStringLiteral("ResearchAssistantMark"));
        mark->setValue(QStringLiteral("questionClassName"), QStringLiteral("SomeQuestion"));
        mark->setValue(QStringLiteral("objectUniqueID"), QStringLiteral("abc"));
        mark->setValue(QStringLiteral("markType"), 1);
        // Noon UTC falls on the same day in nearly all time zones, so the comparison of the day
        // below does not depend on where the test runs.
        mark->setValue(QStringLiteral("date"), QDateTime(QDate(2020, 5, 1), QTime(12, 0), Qt::UTC));
        QCOMPARE(migrated.context->save(), Error());
    }
    Opened reopened = openStore(path);
    const ObjectList marks = reopened.context->allObjectsOfEntity(QStringLiteral("ResearchAssistantMark"));
    QCOMPARE(int(marks.size()), 1);
    QCOMPARE(marks.front()->value(QStringLiteral("questionClassName")).toString(), QStringLiteral("SomeQuestion"));
    QCOMPARE(marks.front()->value(QStringLiteral("objectUniqueID")).toString(), QStringLiteral("abc"));
    QCOMPARE(marks.front()->value(QStringLiteral("markType")).toInt(), 1);
    QCOMPARE(marks.front()->value(QStringLiteral("date")).toDateTime().date(), QDate(2020, 5, 1));
}

// Lets a large save fail halfway and checks both sides: the file still has the one person saved
// before, and the context still has its unsaved changes.
void TestSqliteStore::diskFullKeepsThePreviousState()
{
    QTemporaryDir dir;
    const QString path = newStore(dir);
    QString keptUniqueID;
    {
        Opened db = openStore(path);
        keptUniqueID = db.context->createNewPerson()->uniqueID();
        QCOMPARE(db.context->save(), Error());
    }
    Opened db = openStore(path);
    // The limit has to leave less room than the save needs: 2000 names of 200 characters are
    // 400,000 bytes for the text alone.
    db.store->setMaximumPageCountForTesting(0);
    for (int i = 0; i < 2000; ++i)
        db.context->createNewPerson()->setFirstName(QString(200, QLatin1Char('x')));
    const Error e = db.context->save();
    QCOMPARE(e.code(), int(StoreSchema::DiskFullError));
    QVERIFY(db.context->hasChanges()); // nothing is lost in memory either
    // Read by a second store while the first is still open, so the failed save must have been
    // rolled back by now and not just when the store closes.
    Opened check = openStore(path);
    QCOMPARE(check.context->personCountInContext(), 1);
    QVERIFY(check.context->objectForUniqueID(keptUniqueID));
}

// Mostly spellings that a conversion to QUuid and back would alter, such as capitals and braces,
// or texts that resemble a UUID without being one. The two malformed ones have the usual 36
// characters, so a check of the length alone would let them through.
void TestSqliteStore::uniqueIDsKeepTheirText_data()
{
    QTest::addColumn<QString>("uniqueID");
    QTest::newRow("upper uuid") << "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
    QTest::newRow("lower uuid") << "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    QTest::newRow("mixed case uuid") << "3f2504e0-4F89-11d3-9a0c-0305e82c3301";
    QTest::newRow("braced uuid") << "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}";
    QTest::newRow("nil uuid") << "00000000-0000-0000-0000-000000000000";
    QTest::newRow("uuid form, not hex") << "3f2504e0-4f89-11d3-9a0c-0305e82c330g";
    QTest::newRow("uuid form, dash misplaced") << "3f2504e04-f89-11d3-9a0c-0305e82c3301";
    QTest::newRow("gedcom id") << "I0042";
    QTest::newRow("non-ascii") << "Ahnentafel-Ü1";
}

void TestSqliteStore::uniqueIDsKeepTheirText()
{
    QFETCH(QString, uniqueID);
    QTemporaryDir dir;
    const QString path = newStore(dir);
    {
        Opened db = openStore(path);
        Person *p = db.context->createNewPerson();
        p->setValue(QStringLiteral("uniqueID"), uniqueID);
        QCOMPARE(p->uniqueID(), uniqueID);
        // Changing the ID has to update the context's lookup as well, even before anything is
        // saved.
        QCOMPARE(db.context->objectForUniqueID(uniqueID), p);
        QCOMPARE(db.context->save(), Error());
    }
    Opened db = openStore(path);
    BaseObject *p = db.context->objectForUniqueID(uniqueID, QStringLiteral("Person"));
    QVERIFY(p);
    QCOMPARE(p->uniqueID(), uniqueID);
}

// The indexes of a file, each with the statement that made it.
QStringList indexesOf(const QString &path)
{
    sqlite3 *db = nullptr;
    QStringList out;
    sqlite3_stmt *st = nullptr;
    // Indexes that SQLite makes by itself for a key or a UNIQUE constraint have no SQL text and
    // are left out. A file that cannot be read gives an empty list.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                              "ORDER BY name", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) + u'|'
                       + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

void TestSqliteStore::aFirstFillMakesItsIndexesOnce_data()
{
    addWaysOfKeepingIndexes();
}

// A new file's first fill makes its indexes over the rows it wrote, or keeps them up where the
// rows are few: either way they are all there after it and find what was written; a first fill
// that fails (in mid-statement, as the disk fills) leaves the file as it was.
void TestSqliteStore::aFirstFillMakesItsIndexesOnce()
{
    // Has to be kept to the end of the test, as both saves below are meant to run with the chosen
    // way.
    const auto restore = useWayOfKeepingIndexes();
    QTemporaryDir dir;
    const QString path = newStore(dir);
    const QStringList indexes = indexesOf(path);
    // Without this, two empty lists from an unreadable file would compare as equal further down.
    QVERIFY(indexes.size() >= 5);
    const QStringList before = storeContents(path);
    {
        Opened db = openStore(path);
        // Tells the store that this save is its first fill. Without it the save would be an
        // ordinary one and the case under test would not arise.
        db.store->setHoldsNoUserData(true);
        db.store->setMaximumPageCountForTesting(0);
        for (int i = 0; i < 2000; ++i)
            db.context->createNewPerson()->setFirstName(QString(200, QLatin1Char('x')));
        QCOMPARE(db.context->save().code(), int(StoreSchema::DiskFullError));
    }
    QCOMPARE(indexesOf(path), indexes);
    QCOMPARE(storeContents(path), before);
    QString uniqueID;
    {
        Opened db = openStore(path);
        db.store->setHoldsNoUserData(true);
        SyntheticTreeOptions options;
        options.personCount = 300;
        options.seed = 3;
        SyntheticTreeGenerator::generate(db.context.get(), options);
        uniqueID = db.context->allPersonsInContext().at(150)->uniqueID();
        QCOMPARE(db.context->save(), Error());
    }
    QCOMPARE(indexesOf(path), indexes);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    // With INDEXED BY, SQLite refuses to prepare the statement unless it can use that very index.
    // Preparing it thus shows that the index exists, and the count of 1 that it contains the row.
    QCOMPARE(sqlite3_prepare_v2(db, "SELECT count(*) FROM Person INDEXED BY Z_Person_uniqueID WHERE uniqueID = ?1",
                                -1, &st, nullptr), SQLITE_OK);
    // Kept in a variable of its own because SQLITE_STATIC makes SQLite use these bytes in place:
    // they must live until the statement is finished with.
    const QByteArray id = uniqueID.toUtf8();
    sqlite3_bind_text(st, 1, id.constData(), int(id.size()), SQLITE_STATIC);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    Opened reopened = openStore(path);
    QVERIFY(reopened.context->objectForUniqueID(uniqueID, QStringLiteral("Person")));
}

void TestSqliteStore::aFirstFillStoresWhatAnOrdinarySaveStores_data()
{
    addWaysOfKeepingIndexes();
}

// The same tree saved as the first fill of a new store (copied from the template) and by an
// ordinary save into a store made table by table: every table holds the same rows and values.
void TestSqliteStore::aFirstFillStoresWhatAnOrdinarySaveStores()
{
    const auto restore = useWayOfKeepingIndexes();
    QTemporaryDir dir;
    const QString filled = newStore(dir, QStringLiteral("filled.sqlite"));
    const QString saved = dir.filePath(QStringLiteral("saved.sqlite"));
    QCOMPARE(newStoreFromTemplate(QString(), saved, QStringLiteral("id")), Error());
    // The same options and seed give the same tree in both stores. What still differs, the unique
    // IDs and the dates of making and changing, is masked by tableRows().
    for (const QString &path : {filled, saved}) {
        Opened db = openStore(path);
        db.store->setHoldsNoUserData(path == filled);
        SyntheticTreeOptions options;
        options.personCount = 400;
        options.seed = 11;
        SyntheticTreeGenerator::generate(db.context.get(), options);
        QCOMPARE(db.context->save(), Error());
        // The first save ends the state of a first fill, so later saves into the same store are
        // ordinary ones.
        QCOMPARE(db.store->holdsNoUserData(), false);
    }
    const QStringList rows = tableRows(filled);
    // Rules out that two short lists, such as two "not opened" answers, pass as equal.
    QVERIFY(rows.size() > 2000);
    QCOMPARE(rows, tableRows(saved));
}

void TestSqliteStore::generatedTreeRoundTrip()
{
    QTemporaryDir dir;
    const QString path = newStore(dir);
    SyntheticTreeStatistics stats;
    QHash<QString, QString> birthDates;
    {
        Opened db = openStore(path);
        SyntheticTreeOptions options;
        options.personCount = 3000;
        options.seed = 7;
        stats = SyntheticTreeGenerator::generate(db.context.get(), options);
        // Noted while the generated objects are still in memory. After loading, the cached dates
        // must come out the same.
        for (BaseObject *o : db.context->allPersonsInContext())
            birthDates.insert(o->uniqueID(), o->value(QStringLiteral("cached_birthDate")).toString());
        QCOMPARE(db.context->save(), Error());
    }
    Opened db = openStore(path); // several threads read the bigger tables
    ManagedObjectContext &c = *db.context;
    QCOMPARE(c.personCountInContext(), stats.persons);
    QCOMPARE(c.familyCountInContext(), stats.families);
    QCOMPARE(c.countForEntity(QStringLiteral("Event")), stats.events);
    QCOMPARE(c.countForEntity(QStringLiteral("SourceRelation")), stats.citations);
    for (BaseObject *o : c.allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        QCOMPARE(p->cachedBirthDate(), birthDates.value(p->uniqueID()));
        // Links are checked from both ends by address: each event must point back to this very
        // person, and each family must list it among its children.
        for (BaseObject *e : p->events())
            QCOMPARE(static_cast<PersonEvent *>(e)->person(), p);
        for (BaseObject *f : p->familiesWithPersonAsChild())
            QVERIFY(contains(static_cast<Family *>(f)->children(), p));
    }
    // Working out cached values during loading must not count as a change by the user.
    QVERIFY(!c.hasChanges());
}

void TestSqliteStore::damagedRowIDs_data()
{
    // SQL run on a saved store of three persons; the code expected on open, 0 for none.
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<int>("code");
    QTest::newRow("negative row id")
        << QByteArray("UPDATE Person SET Z_ID = -5 WHERE Z_ID = (SELECT max(Z_ID) FROM Person)")
        << int(StoreSchema::DamagedDatabaseError);
    QTest::newRow("row id zero")
        << QByteArray("UPDATE Person SET Z_ID = 0 WHERE Z_ID = (SELECT max(Z_ID) FROM Person)")
        << int(StoreSchema::DamagedDatabaseError);
    QTest::newRow("negative stored maximum")
        << QByteArray("UPDATE Z_META SET value = -1 WHERE key = 'maxRowID'")
        << int(StoreSchema::DamagedDatabaseError);
    // This is the largest signed 64-bit number, so there is no next ID to give out after it.
    QTest::newRow("stored maximum beyond counting")
        << QByteArray("UPDATE Z_META SET value = 9223372036854775807 WHERE key = 'maxRowID'")
        << int(StoreSchema::DamagedDatabaseError);
    // Far-off ids are kept without memory to match them.
    QTest::newRow("far-off row id")
        << QByteArray("UPDATE Person SET Z_ID = 2000000000 WHERE Z_ID = (SELECT max(Z_ID) FROM Person)")
        << 0;
    QTest::newRow("far-off stored maximum")
        << QByteArray("INSERT OR REPLACE INTO Z_META (key, value) VALUES ('maxRowID', 3000000000)")
        << 0;
}

// Damages a saved file with raw SQL and opens it again. Where an error is expected the test ends
// there; otherwise all persons must be found and a new one must be saved beside them.
void TestSqliteStore::damagedRowIDs()
{
    QFETCH(QByteArray, damage);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString path = newStore(dir);
    {
        Opened db = openStore(path);
        for (const char *name : {"Ann", "Bob", "Cid"})
            Person::createNewPerson(db.context.get())->setFirstName(QString::fromLatin1(name));
        QVERIFY(!db.context->save());
    }
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        char *message = nullptr;
        const int rc = sqlite3_exec(db, damage.constData(), nullptr, nullptr, &message);
        QVERIFY2(rc == SQLITE_OK, message);
        sqlite3_close(db);
    }
    Error e;
    Opened db = openStore(path, &e);
    if (code) {
        QCOMPARE(e.domain(), StoreSchema::ErrorDomain);
        QCOMPARE(e.code(), code);
        return;
    }
    QVERIFY2(!e, qPrintable(e.localizedDescription()));
    QCOMPARE(db.context->allPersonsInContext().size(), size_t(3));
    // Looks each person up by its row ID, including the one that was moved far away from the
    // others.
    for (BaseObject *o : db.context->allPersonsInContext())
        QCOMPARE(db.context->objectForRowID(o->rowID()), o);
    // New objects take ids above the largest, are saved and come back.
    Person *added = Person::createNewPerson(db.context.get());
    added->setFirstName(QStringLiteral("Dee"));
    // Holds for both harmless rows: the new ID lies above the moved row in one case and above the
    // stored maximum in the other.
    QVERIFY(added->rowID() > 2000000000);
    QVERIFY(!db.context->save());
    Opened again = openStore(path, &e);
    QVERIFY(!e);
    QCOMPARE(again.context->allPersonsInContext().size(), size_t(4));
    QCOMPARE(static_cast<Person *>(again.context->objectForRowID(added->rowID()))->firstName(),
             QStringLiteral("Dee"));
}

void TestSqliteStore::textsAreStoredAsTheirUtf8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("objects");
    QString loneHigh = QStringLiteral("a");
    loneHigh += QChar(0xD800);
    QString loneLow = QStringLiteral("b");
    loneLow += QChar(0xDC00);
    loneLow += QStringLiteral("c");
    QTest::newRow("plain") << QStringLiteral("Smith") << 3;
    QTest::newRow("beyond latin") << QStringLiteral("Dvořák 日本 \U0001F600") << 3;
    // The NUL is in the middle, so a text whose length is taken from its terminator would end
    // after the a.
    QTest::newRow("with a nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << 3;
    // Written as QString::toUtf8() writes it: a question mark.
    QTest::newRow("lone high surrogate at the end") << loneHigh << 3;
    QTest::newRow("lone low surrogate") << loneLow << 3;
    // The texts of one batch of rows fill several blocks, or one alone is larger than a block.
    QTest::newRow("many long texts") << QString(20000, u'ü') << 100;
    QTest::newRow("one very long text") << QString(300000, u'x') + QStringLiteral("ß") << 2;
}

void TestSqliteStore::textsAreStoredAsTheirUtf8()
{
    QFETCH(QString, text);
    QFETCH(int, objects);
    QTemporaryDir dir;
    const QString path = newStore(dir);
    {
        Opened db = openStore(path);
        for (int i = 0; i < objects; ++i) {
            Person *p = db.context->createNewPerson();
            // The number makes each name different and puts the text once at the start and once at
            // the end. A lone high surrogate is thus the last character in the last name, while a
            // digit follows it in the first name.
            p->setFirstName(text + QString::number(i));
            p->setLastName(QString::number(i) + text);
        }
        QCOMPARE(db.context->save(), Error());
    }
    Opened again = openStore(path);
    QStringList firstNames, lastNames, expectedFirst, expectedLast;
    for (BaseObject *o : again.context->allPersonsInContext()) {
        firstNames << static_cast<Person *>(o)->firstName();
        lastNames << static_cast<Person *>(o)->lastName();
    }
    for (int i = 0; i < objects; ++i) {
        // The expectation goes through UTF-8 and back like the stored text, so a lone surrogate is
        // expected as its replacement. Well-formed texts come out unchanged.
        expectedFirst << QString::fromUtf8((text + QString::number(i)).toUtf8());
        expectedLast << QString::fromUtf8((QString::number(i) + text).toUtf8());
    }
    // The persons may be read in any order, so both sides are sorted before they are compared.
    firstNames.sort();
    lastNames.sort();
    expectedFirst.sort();
    expectedLast.sort();
    QCOMPARE(firstNames, expectedFirst);
    QCOMPARE(lastNames, expectedLast);
}

void TestSqliteStore::storesCopiedFromTheTemplateAreThoseMadeTableByTable()
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("EmptyStore.sqlite"));
    QVERIFY(writeMarkedTemplate(templatePath));
    const QString copied = dir.filePath(QStringLiteral("copied.sqlite"));
    const QString made = dir.filePath(QStringLiteral("made.sqlite"));
    QCOMPARE(newStoreFromTemplate(templatePath, copied, QStringLiteral("id-of-the-copy")), Error());
    QCOMPARE(newStoreFromTemplate(QString(), made, QStringLiteral("id-of-the-made")), Error());
    // Shows that the template was really used. Without the mark, a store quietly made table by
    // table would pass the comparison of contents just as well.
    QVERIFY(hasTestMark(copied));
    QVERIFY(!hasTestMark(made));
    QString copiedID, madeID;
    const QStringList contents = storeContents(copied, &copiedID);
    // The identifiers differ on purpose and are not part of the contents; each is fetched
    // separately and checked below.
    QCOMPARE(contents, storeContents(made, &madeID));
    QVERIFY(contents.contains(QStringLiteral("integrity_check=ok")));
    QCOMPARE(copiedID, QStringLiteral("id-of-the-copy"));
    QCOMPARE(madeID, QStringLiteral("id-of-the-made"));
    // The template itself is left as it was, and the copy is a store like any other.
    QVERIFY(storeContents(templatePath).contains(QStringLiteral("emptyStoreDigest|")
                                                 + QString::fromLatin1(StoreSchema::emptyStoreDigest())));
    {
        Opened db = openStore(copied);
        QCOMPARE(db.store->databaseIdentifier(), QStringLiteral("id-of-the-copy"));
        db.context->createNewPerson()->setFirstName(QStringLiteral("Ada"));
        QCOMPARE(db.context->save(), Error());
    }
    Opened again = openStore(copied);
    QCOMPARE(static_cast<Person *>(again.context->anyPersonInContext())->firstName(), QStringLiteral("Ada"));
}

void TestSqliteStore::templatesThatDoNotFitAreNotCopied_data()
{
    QTest::addColumn<QByteArray>("change"); // SQL run on the template; "missing", "folder" or "bytes"
    QTest::newRow("made for other tables") << QByteArray("UPDATE Z_META SET value = '0' WHERE key = 'emptyStoreDigest'");
    QTest::newRow("without its digest") << QByteArray("DELETE FROM Z_META WHERE key = 'emptyStoreDigest'");
    QTest::newRow("an older version") << QByteArray("PRAGMA user_version = 1");
    QTest::newRow("not our format") << QByteArray("DELETE FROM Z_META WHERE key = 'storeFormat'");
    QTest::newRow("without the identifier row") << QByteArray("DELETE FROM Z_META WHERE key = 'databaseIdentifier'");
    QTest::newRow("missing") << QByteArray("missing");
    QTest::newRow("a folder") << QByteArray("folder");
    QTest::newRow("not a database") << QByteArray("bytes");
}

// An unfit template must not make creation fail: the store is then made table by table and equals
// one made without any template.
void TestSqliteStore::templatesThatDoNotFitAreNotCopied()
{
    QFETCH(QByteArray, change);
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("EmptyStore.sqlite"));
    if (change == "folder") {
        QVERIFY(QDir().mkpath(templatePath));
    } else if (change == "bytes") {
        QFile f(templatePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    } else if (change != "missing") {
        QVERIFY(writeMarkedTemplate(templatePath));
        QVERIFY(execute(templatePath, change.constData()));
    }
    const QString made = dir.filePath(QStringLiteral("made.sqlite"));
    const QString reference = dir.filePath(QStringLiteral("reference.sqlite"));
    QCOMPARE(newStoreFromTemplate(templatePath, made, QStringLiteral("the-id")), Error());
    QCOMPARE(newStoreFromTemplate(QString(), reference, QStringLiteral("the-id")), Error());
    // Has its weight where the template carried the mark. For the missing file, the folder and the
    // plain bytes it is the comparison with the reference store that counts.
    QVERIFY(!hasTestMark(made));
    QString identifier;
    QCOMPARE(storeContents(made, &identifier), storeContents(reference));
    QCOMPARE(identifier, QStringLiteral("the-id"));
}

void TestSqliteStore::theBuildsTemplateFitsTheCurrentTables()
{
    // The build makes the template again whenever the tables change: a stale one would make
    // every new store the slow way.
    const QString path = StoreSchema::emptyStoreTemplatePath();
    // The path is the failure message, so it is plain where the template was expected.
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QVERIFY(storeContents(path).contains(QStringLiteral("emptyStoreDigest|")
                                         + QString::fromLatin1(StoreSchema::emptyStoreDigest())));
    QTemporaryDir dir;
    const QString copied = dir.filePath(QStringLiteral("copied.sqlite"));
    const QString made = dir.filePath(QStringLiteral("made.sqlite"));
    // Called directly and not through newStoreFromTemplate(), so the build's own template is the
    // one in effect here.
    QCOMPARE(SqliteStore::createStoreFile(copied, QStringLiteral("a")), Error());
    QCOMPARE(newStoreFromTemplate(QString(), made, QStringLiteral("b")), Error());
    QCOMPARE(storeContents(copied), storeContents(made));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included below, after the class.
ALR_TEST_MAIN(TestSqliteStore)
#include "tst_sqlitestore.moc"
