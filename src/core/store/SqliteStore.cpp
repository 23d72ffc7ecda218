#include "SqliteStore.h"

#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/ObjectArena.h"
#include "core/store/StoreSchema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// The reading threads each open a connection of their own. Sqlite's count of the memory it holds
// takes one lock for every allocation of every connection, which the readers would queue on;
// nothing here asks for that count. It is turned off before the library is first used (later
// it cannot be), when the library is loaded.
[[maybe_unused]] const int sqliteMemoryStatusOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

Error storeError(int code, const QString &text)
{
    return Error(StoreSchema::ErrorDomain, code, text);
}

// The column must not be NULL.
QVariant columnValue(sqlite3_stmt *st, int column, AttributeType type)
{
    switch (type) {
    case AttributeType::String: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(st, column));
    }
    case AttributeType::Integer:
        return QVariant(qint64(sqlite3_column_int64(st, column)));
    case AttributeType::Boolean:
        return QVariant(sqlite3_column_int64(st, column) != 0);
    case AttributeType::Double:
        return QVariant(sqlite3_column_double(st, column));
    case AttributeType::Date:
        return QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(st, column), Qt::UTC);
    case AttributeType::DayDate:
        return QDate::fromJulianDay(sqlite3_column_int64(st, column));
    case AttributeType::Data: {
        const void *blob = sqlite3_column_blob(st, column);
        return QByteArray(static_cast<const char *>(blob), sqlite3_column_bytes(st, column));
    }
    }
    return {};
}

// The bytes of the build's template of the empty store copied to path (which must not exist);
// false (and nothing left at path) when there is no template or the copy fails.
bool copyEmptyStoreTemplate(const QString &path)
{
    const QString templatePath = StoreSchema::emptyStoreTemplatePath();
    if (templatePath.isEmpty())
        return false;
    QFile source(templatePath);
    // An empty store is a few hundred KB: anything far larger is not the template.
    constexpr qint64 LargestTemplate = 16 * 1024 * 1024;
    if (!QFileInfo(templatePath).isFile() || !source.open(QIODevice::ReadOnly)
        || source.size() > LargestTemplate)
        return false;
    const QByteArray bytes = source.readAll();
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (target.write(bytes) != bytes.size() || !target.flush()) {
        target.close();
        target.remove();
        return false;
    }
    return true;
}

// The first column of the pragma's first row as text; empty when it cannot be read.
QByteArray pragmaText(sqlite3 *db, const char *pragma)
{
    sqlite3_stmt *st = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return value;
}

// Makes the template's copy open on db a new store: it must be a template of the current
// tables, and it takes the identifier in place of what the template adds to a new store.
bool takeTemplateCopy(sqlite3 *db, const QString &databaseIdentifier)
{
    if (!StoreSchema::hasFormatMarker(db) || StoreSchema::userVersion(db) != StoreSchema::currentVersion())
        return false;
    sqlite3_stmt *st = nullptr;
    bool made = sqlite3_prepare_v2(db, "SELECT value FROM Z_META WHERE key = ?1", -1, &st, nullptr)
                == SQLITE_OK;
    if (made) {
        sqlite3_bind_text(st, 1, StoreSchema::TemplateDigestKey, -1, SQLITE_STATIC);
        made = sqlite3_step(st) == SQLITE_ROW
               && QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                      == StoreSchema::emptyStoreDigest();
    }
    sqlite3_finalize(st);
    if (!made)
        return false;
    // As the schema of a store made table by table, the copy's identifier is not waited for on
    // the disk, nor journalled beyond what undoes a failed statement: the file holds nothing of
    // the user's. The connection goes on as any other afterwards.
    const QByteArray synchronous = pragmaText(db, "PRAGMA synchronous");
    const QByteArray journal = pragmaText(db, "PRAGMA journal_mode");
    made = !synchronous.isEmpty() && !journal.isEmpty() && !StoreSchema::execute(db, "PRAGMA synchronous = OFF")
           && !StoreSchema::execute(db, "PRAGMA journal_mode = MEMORY") && !StoreSchema::execute(db, "BEGIN IMMEDIATE");
    const QByteArray identifier = databaseIdentifier.toUtf8();
    made = made && sqlite3_prepare_v2(db, "DELETE FROM Z_META WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK;
    if (made) {
        sqlite3_bind_text(st, 1, StoreSchema::TemplateDigestKey, -1, SQLITE_STATIC);
        made = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
    }
    sqlite3_finalize(st);
    made = made
           && sqlite3_prepare_v2(db, "UPDATE Z_META SET value = ?1 WHERE key = 'databaseIdentifier'", -1, &st,
                                 nullptr)
                  == SQLITE_OK;
    if (made) {
        sqlite3_bind_text(st, 1, identifier.constData(), int(identifier.size()), SQLITE_STATIC);
        made = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
    }
    sqlite3_finalize(st);
    made = !StoreSchema::execute(db, made ? "COMMIT" : "ROLLBACK") && made;
    // The connection's own settings again (a copy that failed is removed anyway).
    return made && !StoreSchema::execute(db, ("PRAGMA journal_mode = " + journal).constData())
           && !StoreSchema::execute(db, ("PRAGMA synchronous = " + synchronous).constData());
}

qsizetype rowsForIndexesMadeOnce = SqliteStore::RowsForIndexesMadeOnce;

std::function<void(int)> &rowWrittenHook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

void SqliteStore::setRowWrittenHookForTesting(std::function<void(int)> hook)
{
    rowWrittenHook() = std::move(hook);
}

Error SqliteStore::backupToFile(const QString &path) const
{
    if (!m_db)
        return storeError(StoreSchema::NotOpenError, QStringLiteral("The database is not open."));
    sqlite3 *target = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Error e = StoreSchema::sqliteError(target, rc, QString());
        sqlite3_close(target);
        return e;
    }
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", m_db, "main");
    if (!backup) {
        Error e = StoreSchema::sqliteError(target, sqlite3_errcode(target), QString());
        sqlite3_close(target);
        return e;
    }
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    Error e;
    if (rc != SQLITE_DONE)
        e = StoreSchema::sqliteError(target, rc, QString());
    sqlite3_close(target);
    return e;
}

SqliteStore::SqliteStore(const QString &path)
    : m_path(path)
{
}

SqliteStore::~SqliteStore()
{
    close();
}

Error SqliteStore::createStoreFile(const QString &path, const QString &databaseIdentifier)
{
    SqliteStore store(path);
    return store.create(databaseIdentifier);
}

Error SqliteStore::create(const QString &databaseIdentifier)
{
    close();
    if (QFileInfo::exists(m_path))
        return storeError(StoreSchema::PackageExistsError,
                          QStringLiteral("A database file already exists at this place."));
    // The template's copy is checked and takes its identifier on the connection that then stays
    // open, which so reads the tables once.
    if (copyEmptyStoreTemplate(m_path)) {
        if (!openConnection(false) && takeTemplateCopy(m_db, databaseIdentifier) && !readStoreDescription())
            return {};
        close();
        QFile::remove(m_path);
    }
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Error e;
    if (rc != SQLITE_OK) {
        e = StoreSchema::sqliteError(db, rc, QString());
    } else {
        // The file is new and holds nothing of the user's: as for the first save into it, the
        // schema is not waited for on the disk, nor journalled beyond what undoes a failed
        // statement.
        StoreSchema::execute(db, "PRAGMA synchronous = OFF");
        StoreSchema::execute(db, "PRAGMA journal_mode = MEMORY");
        e = StoreSchema::createSchema(db, databaseIdentifier);
    }
    sqlite3_close(db);
    return e ? e : open(false);
}

Error SqliteStore::open(bool readOnly)
{
    close();
    if (!QFileInfo(m_path).isFile())
        return storeError(StoreSchema::PackageMissingError,
                          QStringLiteral("The database file is missing."));
    if (Error e = openConnection(readOnly))
        return e;
    return readStoreDescription();
}

Error SqliteStore::openConnection(bool readOnly)
{
    m_readOnly = readOnly;
    // One connection per store, used by one thread at a time: no per-call locking needed.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Error e = StoreSchema::sqliteError(m_db, rc, QString());
        close();
        return e;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // A write-protected file opens for reading only even when writing was asked for.
    m_readOnly = m_readOnly || sqlite3_db_readonly(m_db, "main") == 1;
    return {};
}

Error SqliteStore::readStoreDescription()
{
    // Reading the schema first tells a damaged or foreign file apart from ours.
    int rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Error e = StoreSchema::sqliteError(m_db, rc, QString());
        close();
        return e;
    }
    if (!StoreSchema::hasFormatMarker(m_db)) {
        close();
        return storeError(StoreSchema::NotOurDatabaseError,
                          QStringLiteral("The file is not an Arborlore database."));
    }
    const int version = StoreSchema::userVersion(m_db);
    if (version != StoreSchema::currentVersion()) {
        close();
        if (version > StoreSchema::currentVersion())
            return storeError(StoreSchema::NewerVersionError,
                              QStringLiteral("The database was written by a newer version of "
                                             "Arborlore."));
        return storeError(StoreSchema::NeedsMigrationError,
                          QStringLiteral("The database must be migrated before it can be opened."));
    }
    sqlite3_stmt *st = nullptr;
    if (Error e = prepare("SELECT value FROM Z_META WHERE key = 'databaseIdentifier'", &st)) {
        close();
        return e;
    }
    if (sqlite3_step(st) == SQLITE_ROW)
        m_databaseIdentifier = QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);

    if (Error e = prepare("SELECT id, entity, name FROM Z_RELKEY", &st)) {
        close();
        return e;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString entity = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        const RelationshipDescription *r = ModelSchema::relationship(entity, name);
        if (r && r->storesRows) {
            m_relKeyByRelationship.insert(r->storeKey, sqlite3_column_int(st, 0));
            m_relationshipByKey.insert(sqlite3_column_int(st, 0), r);
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        Error e = StoreSchema::sqliteError(m_db, rc, QString());
        close();
        return e;
    }
    return {};
}

void SqliteStore::finalizeStatements()
{
    for (auto &[entity, s] : m_statements) {
        sqlite3_finalize(s.insert);
        sqlite3_finalize(s.insertBatch);
        sqlite3_finalize(s.update);
        sqlite3_finalize(s.remove);
    }
    m_statements.clear();
    for (sqlite3_stmt **st : {&m_relInsert, &m_relInsertBatch, &m_relDeleteOwnerRel,
                              &m_relDeleteOwner, &m_metaUpsert}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

void SqliteStore::close()
{
    finalizeStatements();
    for (sqlite3_stmt *st : std::as_const(m_readingStatements))
        sqlite3_finalize(st);
    m_readingStatements.clear();
    for (sqlite3_stmt *st : std::as_const(m_lookUpStatements))
        sqlite3_finalize(st);
    m_lookUpStatements.clear();
    if (m_readingDb) {
        sqlite3_close_v2(m_readingDb);
        m_readingDb = nullptr;
    }
    m_relKeyByRelationship.clear();
    m_relationshipByKey.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

Error SqliteStore::prepare(const QByteArray &sql, sqlite3_stmt **statement)
{
    const int rc = sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), statement, nullptr);
    if (rc != SQLITE_OK) {
        *statement = nullptr;
        return StoreSchema::sqliteError(m_db, rc, QString());
    }
    return {};
}

void SqliteStore::setMaximumPageCountForTesting(int extraPages)
{
    if (!m_db)
        return;
    sqlite3_stmt *st = nullptr;
    int pages = 0;
    if (prepare("PRAGMA page_count", &st).isNull() && sqlite3_step(st) == SQLITE_ROW)
        pages = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    const QByteArray pragma = "PRAGMA max_page_count = " + QByteArray::number(pages + extraPages);
    sqlite3_exec(m_db, pragma.constData(), nullptr, nullptr, nullptr);
}

void SqliteStore::linkLoadedToOnes(BaseObject *object, ManagedObjectContext *context,
                                   std::vector<RowsLoadedOnDemand::ToOne> *deferred,
                                   std::vector<RowsLoadedOnDemand::ToOne> *deferredFirst)
{
    // While loading, a to-one slot holds the target's row id (see readChunk); a dangling
    // reference, or one to an object of the wrong kind, is dropped, not trusted.
    for (const RelationshipDescription &rel : object->entity()->relationships()) {
        if (rel.toMany)
            continue;
        BaseObject *&slot = object->m_toOne[rel.index];
        if (!slot)
            continue;
        const qint64 row = qint64(reinterpret_cast<quintptr>(slot));
        BaseObject *target = context->loadedObjectForRowID(row);
        if (!target && deferred && rel.reachesObjectsLoadedOnDemand)
            deferred->push_back({object, &rel, row});
        if (!target && deferredFirst && rel.target && rel.target->reachesFirstPart())
            deferredFirst->push_back({object, &rel, row});
        slot = target && target->entity()->isKindOf(rel.target) ? target : nullptr;
    }
}

void SqliteStore::linkLoadedInverses(BaseObject *object)
{
    for (const RelationshipDescription &rel : object->entity()->relationships()) {
        if (BaseObject *target = rel.toMany ? nullptr : object->m_toOne[rel.index])
            linkInverse(object, rel, target);
    }
}

void SqliteStore::linkInverse(BaseObject *object, const RelationshipDescription &rel, BaseObject *target)
{
    const RelationshipDescription *inv = rel.inverse;
    if (inv->toMany) {
        if (!inv->storesRows)
            target->mutableToMany(inv->index).push_back(object);
    } else {
        target->m_toOne[inv->index] = object;
    }
}

// Texts repeat across rows (given names, dates, citation pages): the equal texts a reader
// meets share one copy. A column whose texts hardly repeat stops being pooled after a sample
// of each part, so that the pool costs little where it saves nothing; the pool starts again
// once it holds many texts, so that it stays small. Texts are looked up by their UTF-8, so
// that a repeated one is not converted again.
class SqliteStore::LoadTextPool
{
public:
    // The columns of the next part: each is sampled anew.
    void beginPart(int columns)
    {
        m_tried.assign(size_t(columns), 0);
        m_found.assign(size_t(columns), 0);
        if (m_texts.size() >= MaximumTexts) {
            m_texts = {};
            m_hashes = {};
            m_slots = {};
        }
    }

    QString text(int column, const char *utf8, int size)
    {
        int &tried = m_tried[size_t(column)];
        if (tried < 0)
            return QString::fromUtf8(utf8, size);
        ++tried;
        if (m_texts.size() * 2 >= m_slots.size())
            grow();
        const quint32 hash = quint32(qHashBits(utf8, size_t(size)));
        const QUtf8StringView wanted(utf8, size);
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        for (; m_slots[i].text; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.hash == hash && QAnyStringView::equal(m_texts[slot.text - 1], wanted)) {
                ++m_found[size_t(column)];
                return m_texts[slot.text - 1];
            }
        }
        QString text = QString::fromUtf8(utf8, size);
        if (tried == Sample && m_found[size_t(column)] < Sample / 8) {
            tried = -1;
        } else {
            m_texts.push_back(text);
            m_hashes.push_back(hash);
            m_slots[i] = {hash, quint32(m_texts.size())};
        }
        return text;
    }

private:
    static constexpr int Sample = 2048;
    static constexpr size_t MaximumTexts = 65536;
    struct Slot
    {
        quint32 hash = 0;
        quint32 text = 0; // index + 1 in m_texts; 0: free
    };

    void grow()
    {
        const size_t size = std::max<size_t>(1024, m_slots.size() * 2);
        m_slots.assign(size, Slot{});
        const size_t mask = size - 1;
        for (size_t t = 0; t < m_texts.size(); ++t) {
            size_t i = m_hashes[t] & mask;
            while (m_slots[i].text)
                i = (i + 1) & mask;
            m_slots[i] = {m_hashes[t], quint32(t + 1)};
        }
    }

    std::vector<QString> m_texts;
    std::vector<quint32> m_hashes; // of each text's UTF-8
    std::vector<Slot> m_slots; // open addressing, a power of two in size, at most half used
    std::vector<int> m_tried; // -1: not pooled
    std::vector<int> m_found;
};

// A part of one table, read on a worker thread with a connection of its own.
struct SqliteStore::LoadChunk
{
    explicit LoadChunk(const RowsLoadedOnDemand::TablePart &part)
        : entity(part.entity)
        , fromID(part.fromID)
        , toID(part.toID)
        , expectedRows(part.expectedRows)
    {
    }
    const EntityDescription *entity = nullptr;
    qint64 fromID = 0;
    qint64 toID = 0;
    qint64 expectedRows = 0;
    std::vector<BaseObject *> objects;
    Error error;
    std::vector<RowsLoadedOnDemand::ToOne> deferredToOnes;
    std::vector<RowsLoadedOnDemand::ToOne> deferredToOnesFirst;
    std::vector<bool> kept; // objects read before, kept in place of their rows read again
};

namespace {

// The queries of one object share one read transaction: the file is locked and checked once,
// not for each of them.
struct ReadTransaction
{
    sqlite3 *db;
    bool begun = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    ~ReadTransaction()
    {
        if (begun)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

const auto targetOf = [](const RowsLoadedOnDemand::ToOne &t) { return quintptr(t.target); };
const auto objectOf = [](const RowsLoadedOnDemand::ToOne &t) { return quintptr(t.object); };

// Indexes into the to-ones, by target and by object, each in the order of the to-ones.
void sortToOnes(const std::vector<RowsLoadedOnDemand::ToOne> &toOnes, std::vector<size_t> *byTarget,
                std::vector<size_t> *byObject)
{
    auto byField = [&toOnes](std::vector<size_t> &order, auto field) {
        order.resize(toOnes.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return field(toOnes[a]) < field(toOnes[b]); });
    };
    byField(*byTarget, targetOf);
    byField(*byObject, objectOf);
}

// The entries of the to-ones whose field (of the order's sort) is the value.
template <typename Field>
std::pair<std::vector<size_t>::const_iterator, std::vector<size_t>::const_iterator>
toOnesWith(const std::vector<RowsLoadedOnDemand::ToOne> &toOnes, const std::vector<size_t> &order, Field field,
           quintptr value)
{
    const auto low = std::lower_bound(order.begin(), order.end(), value,
                                      [&](size_t i, quintptr v) { return quintptr(field(toOnes[i])) < v; });
    const auto high = std::upper_bound(low, order.end(), value,
                                       [&](quintptr v, size_t i) { return v < quintptr(field(toOnes[i])); });
    return {low, high};
}

// The kept to-many rows of the owner (the rows are in the order of their owners).
std::pair<std::vector<RowsLoadedOnDemand::Row>::const_iterator, std::vector<RowsLoadedOnDemand::Row>::const_iterator>
rowsOfOwner(const std::vector<RowsLoadedOnDemand::Row> &rows, qint64 owner)
{
    return std::equal_range(rows.begin(), rows.end(), RowsLoadedOnDemand::Row{owner, nullptr, 0},
                            [](const RowsLoadedOnDemand::Row &a, const RowsLoadedOnDemand::Row &b) {
                                return a.owner < b.owner;
                            });
}

bool loadEverythingWhenOpening = false;
// Persons and families are left for later from this many rows on.
qint64 FirstPartRowsLeftForLater = 16384;
// Tables are read in parts of about this many rows, several at a time.
constexpr qint64 RowsPerPart = 5000;
constexpr qint64 MaximumParts = 32;
}

void SqliteStore::setLoadsEverythingWhenOpening(bool on)
{
    loadEverythingWhenOpening = on;
}

void SqliteStore::setLeavesPersonsAndFamiliesForLaterFromRows(qint64 rows)
{
    FirstPartRowsLeftForLater = rows > 0 ? rows : 16384;
}

void SqliteStore::readChunks(const QString &path, std::vector<LoadChunk *> &chunks,
                             std::atomic<size_t> &next, ObjectArena &arena)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // Row-id ranges read in order: a small cache of pages does, and leaves little memory behind.
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    LoadTextPool texts;
    for (size_t i = next++; i < chunks.size(); i = next++) {
        if (rc != SQLITE_OK)
            chunks[i]->error = StoreSchema::sqliteError(db, rc, QString());
        else
            readChunk(db, *chunks[i], arena, texts);
    }
    sqlite3_close(db);
}

Error SqliteStore::readRelationRows(const QString &path, qint64 fromOwner, qint64 toOwner,
                                    std::vector<RelationRow> *rows)
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // A walk over the table in order: a small cache of pages does, and leaves little memory behind.
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db,
                                "SELECT owner, rel, target FROM Z_REL WHERE owner BETWEEN ?1 AND ?2 "
                                "ORDER BY owner, rel, pos",
                                -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, fromOwner);
        sqlite3_bind_int64(st, 2, toOwner);
    }
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        rows->push_back({sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int64(st, 2)});
        rc = SQLITE_OK;
    }
    Error error;
    if (rc != SQLITE_DONE)
        error = StoreSchema::sqliteError(db, rc, QString());
    sqlite3_finalize(st);
    sqlite3_close(db);
    return error;
}

void SqliteStore::readChunk(sqlite3 *db, LoadChunk &chunk, ObjectArena &arena, LoadTextPool &texts,
                            sqlite3_stmt **statement)
{
    int rc = SQLITE_OK;
    const EntityDescription *entity = chunk.entity;
    std::vector<const RelationshipDescription *> toOneColumns;
    for (const RelationshipDescription &r : entity->relationships()) {
        if (!r.toMany)
            toOneColumns.push_back(&r);
    }
    sqlite3_stmt *st = statement ? *statement : nullptr;
    if (!st) {
        QByteArray sql = "SELECT Z_ID";
        for (const AttributeDescription &a : entity->attributes())
            sql += ", \"" + a.name.toUtf8() + '"';
        for (const RelationshipDescription *r : toOneColumns)
            sql += ", \"" + r->name.toUtf8() + '"';
        sql += " FROM \"" + entity->name().toUtf8() + "\" WHERE Z_ID BETWEEN ?1 AND ?2";
        rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            chunk.error = StoreSchema::sqliteError(db, rc, QString());
            return;
        }
        if (statement)
            *statement = st;
    }
    sqlite3_bind_int64(st, 1, chunk.fromID);
    sqlite3_bind_int64(st, 2, chunk.toID);
    const std::vector<AttributeDescription> &attributes = entity->attributes();
    const int attributeCount = int(attributes.size());
    const ModelSchema &schema = ModelSchema::instance();
    chunk.objects.reserve(size_t(chunk.expectedRows));
    texts.beginPart(attributeCount);
    const int columns = sqlite3_column_count(st);
    std::vector<int> types(static_cast<size_t>(columns));
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            types[size_t(c)] = sqlite3_column_type(st, c);
        // The object gets cells for the values the row has, in the same piece of memory.
        quint64 cellMask = 0;
        for (int i = BaseObjectSlots::Count; i < attributeCount; ++i) {
            if (types[size_t(i + 1)] != SQLITE_NULL)
                cellMask |= quint64(1) << (i - BaseObjectSlots::Count);
        }
        BaseObject *o = schema.createObject(entity, &arena, cellMask);
        chunk.objects.push_back(o);
        o->m_rowID = sqlite3_column_int64(st, 0);
        o->m_inStore = true;
        if (types[1] != SQLITE_NULL)
            o->setUniqueIDFromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)),
                                   sqlite3_column_bytes(st, 1));
        for (int i = 1; i < attributeCount; ++i) {
            if (types[size_t(i + 1)] == SQLITE_NULL)
                continue;
            const AttributeType type = attributes[size_t(i)].type;
            if (type == AttributeType::String)
                o->setRawAttribute(
                    i, texts.text(i, reinterpret_cast<const char *>(sqlite3_column_text(st, i + 1)),
                                  sqlite3_column_bytes(st, i + 1)));
            else
                o->setRawAttribute(i, columnValue(st, i + 1, type));
        }
        // The target's row id waits in the slot until every object is read.
        for (size_t j = 0; j < toOneColumns.size(); ++j) {
            const int column = attributeCount + 1 + int(j);
            if (types[size_t(column)] != SQLITE_NULL) {
                const qint64 target = sqlite3_column_int64(st, column);
                if (target > 0)
                    o->m_toOne[toOneColumns[j]->index] = reinterpret_cast<BaseObject *>(quintptr(target));
            }
        }
    }
    if (rc != SQLITE_DONE)
        chunk.error = StoreSchema::sqliteError(db, rc, QString());
    if (statement)
        sqlite3_reset(st);
    else
        sqlite3_finalize(st);
}

Error SqliteStore::readChunksAndRelationRows(const QString &path, std::vector<LoadChunk> &chunks,
                                             std::vector<std::vector<RelationRow>> *relationRows,
                                             std::vector<ObjectArena> *arenas, qint64 maxRowID)
{
    // A few readers, each with a connection of its own (every connection reads the schema
    // first), take the next chunk until none is left: the largest first, so that the last ones
    // to finish are small, the work of a chunk counted as its cells (and a few for the
    // statement).
    const auto work = [](const LoadChunk *c) {
        return (c->expectedRows + 16) * qint64(c->entity->attributes().size() + c->entity->relationships().size());
    };
    std::vector<LoadChunk *> order;
    order.reserve(chunks.size());
    for (LoadChunk &c : chunks)
        order.push_back(&c);
    std::stable_sort(order.begin(), order.end(),
                     [&](const LoadChunk *a, const LoadChunk *b) { return work(a) > work(b); });
    // A reader for every part of a table's size at most: each places its objects in blocks of
    // its own, which a reader of a few rows would leave nearly empty.
    qint64 rows = 0;
    for (const LoadChunk &c : chunks)
        rows += c.expectedRows;
    const int readers = int(std::min<size_t>({size_t(std::clamp(QThread::idealThreadCount(), 1, 8)),
                                              std::max<size_t>(order.size(), 1),
                                              size_t(std::max<qint64>(rows / RowsPerPart, 1))}));
    std::atomic<size_t> next = 0;
    *arenas = std::vector<ObjectArena>(size_t(readers));
    QThreadPool pool;
    // The to-many rows are read meanwhile, by owner range on a few connections of their own;
    // they are linked once every object is there.
    const int relationReaders = !relationRows ? 0 : maxRowID > 4 * RowsPerPart ? 4 : 1;
    pool.setMaxThreadCount(readers + relationReaders);
    auto relationErrors = std::vector<Error>(size_t(relationReaders));
    std::vector<std::vector<RelationRow>> relationParts(static_cast<size_t>(relationReaders));
    std::vector<QFuture<void>> relations;
    for (int r = 0; r < relationReaders; ++r) {
        const qint64 span = maxRowID / relationReaders + 1;
        const qint64 from = r == 0 ? std::numeric_limits<qint64>::min() : r * span;
        const qint64 to = r == relationReaders - 1 ? std::numeric_limits<qint64>::max() : (r + 1) * span - 1;
        relations.push_back(QtConcurrent::run(&pool, [&, r, from, to] {
            relationErrors[size_t(r)] = readRelationRows(path, from, to, &relationParts[size_t(r)]);
        }));
    }
    std::vector<QFuture<void>> reading;
    for (ObjectArena &arena : *arenas)
        reading.push_back(QtConcurrent::run(&pool, [&path, &order, &next, reader = &arena] {
            readChunks(path, order, next, *reader);
        }));
    for (QFuture<void> &f : reading)
        f.waitForFinished();
    for (QFuture<void> &f : relations)
        f.waitForFinished();
    Error relationError;
    for (const Error &e : relationErrors)
        if (e && !relationError)
            relationError = e;
    // The parts in the order of their owners.
    if (relationRows && !relationError)
        *relationRows = std::move(relationParts);
    for (const LoadChunk &c : chunks) {
        if (c.error) {
            for (const LoadChunk &d : chunks)
                for (BaseObject *o : d.objects)
                    o->~BaseObject(); // their memory goes with the arenas
            return c.error;
        }
    }
    return relationError;
}

void SqliteStore::adoptChunks(ManagedObjectContext *context, std::vector<LoadChunk> &chunks,
                              std::vector<ObjectArena> &arenas, qint64 objectCount, bool deferring,
                              bool keepingObjectsRead, bool firstPart, bool deferringFirst)
{
    context->reserveRows(objectCount);
    for (LoadChunk &c : chunks) {
        c.kept.assign(c.objects.size(), false);
        for (size_t i = 0; i < c.objects.size(); ++i) {
            BaseObject *&o = c.objects[i];
            // An object read before for another keeps its place and its values: the row read
            // again is dropped, and the kept object takes its place in the order of its kind.
            BaseObject *known = keepingObjectsRead ? context->loadedObjectForRowID(o->rowID()) : nullptr;
            if (known && (firstPart || known->m_readOnDemand) && known->entity() == o->entity()) {
                o->~BaseObject(); // its memory goes with the arena
                o = known;
                c.kept[i] = true;
                context->registerLoadedObjectAgain(known);
            } else {
                context->adoptLoadedObject(o);
            }
        }
    }
    for (ObjectArena &arena : arenas)
        context->adoptArena(arena);
    // Each object's own slots, against the finished table of row ids: the chunks in parallel.
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
    QtConcurrent::blockingMap(&pool, chunks, [context, deferring, deferringFirst](LoadChunk &c) {
        for (size_t i = 0; i < c.objects.size(); ++i)
            if (!c.kept[i])
                linkLoadedToOnes(c.objects[i], context, deferring ? &c.deferredToOnes : nullptr,
                                 deferringFirst ? &c.deferredToOnesFirst : nullptr);
    });
}

void SqliteStore::linkToOnesNaming(ManagedObjectContext *context, const std::vector<RowsLoadedOnDemand::ToOne> &toOnes,
                                   bool firstPart)
{
    for (const RowsLoadedOnDemand::ToOne &t : toOnes) {
        BaseObject *target = context->loadedObjectForRowID(t.target);
        if (!target || !target->entity()->isKindOf(t.rel->target) || t.object->isDeleted()
            || !(firstPart ? target->entity()->isLoadedInFirstPart() : target->entity()->isLoadedOnDemand()))
            continue;
        t.object->m_toOne[t.rel->index] = target;
        linkInverse(t.object, *t.rel, target);
    }
}

bool SqliteStore::filledWithRest(const RelationshipDescription &rel, const EntityDescription *entity)
{
    return rel.reachesObjectsLoadedOnDemand || entity->isLoadedOnDemand();
}

bool SqliteStore::filledWithFirstPart(const RelationshipDescription &rel, const EntityDescription *entity)
{
    return !filledWithRest(rel, entity) && (rel.reachesFirstPart || entity->isLoadedInFirstPart());
}

void SqliteStore::linkRelationRows(ManagedObjectContext *context, const std::vector<std::vector<RelationRow>> &parts,
                                   RowsPart part, std::vector<RowsLoadedOnDemand::Row> *kept, bool firstLater) const
{
    const bool all = part == RowsPart::All;
    const bool onDemandPart = part == RowsPart::OnDemand || part == RowsPart::FirstPartAndRest;
    const bool withFirstPart = part == RowsPart::FirstPartAndRest;
    // A list that can hold objects loaded on demand is filled wholly from the rows once they
    // are loaded, so that it keeps the stored order; so is every list of such an object. The
    // same holds for persons and families when they are left for later too.
    const auto now = [all, onDemandPart, withFirstPart, firstLater](const RelationshipDescription &r,
                                                                     const EntityDescription *e) {
        if (all)
            return true;
        if (onDemandPart)
            return filledWithRest(r, e) || (withFirstPart && filledWithFirstPart(r, e));
        return !filledWithRest(r, e) && !(firstLater && filledWithFirstPart(r, e));
    };
    std::vector<const RelationshipDescription *> byKey;
    for (auto it = m_relationshipByKey.cbegin(); it != m_relationshipByKey.cend(); ++it)
        if (it.key() >= 0 && it.key() < (1 << 16)) {
            if (size_t(it.key()) >= byKey.size())
                byKey.resize(size_t(it.key()) + 1, nullptr);
            byKey[size_t(it.key())] = it.value();
        }
    // With persons and families left for later, nearly every row waits for them.
    if (kept && firstLater) {
        size_t rows = 0;
        for (const std::vector<RelationRow> &part : parts)
            rows += part.size();
        kept->reserve(rows);
    }
    for (const std::vector<RelationRow> &rows : parts) {
        for (const RelationRow &row : rows) {
            const RelationshipDescription *rel = row.rel >= 0 && size_t(row.rel) < byKey.size() ? byKey[size_t(row.rel)] : nullptr;
            BaseObject *owner = context->loadedObjectForRowID(row.owner);
            if (!owner) {
                if (kept && rel)
                    kept->push_back({row.owner, rel, row.target});
                continue;
            }
            BaseObject *target = context->loadedObjectForRowID(row.target);
            if (kept && rel
                && (!owner || !target || rel->reachesObjectsLoadedOnDemand || owner->entity()->isLoadedOnDemand()
                    || (firstLater && (rel->reachesFirstPart || rel->inverse->reachesFirstPart))))
                kept->push_back({row.owner, rel, row.target});
            if (!rel || !owner || !target || !owner->entity()->isKindOf(rel->owner)
                || !target->entity()->isKindOf(rel->target))
                continue;
            if (now(*rel, owner->entity()))
                owner->mutableToMany(rel->index).push_back(target);
            const RelationshipDescription *inv = rel->inverse;
            if (inv->toMany && !inv->storesRows && now(*inv, target->entity()))
                target->mutableToMany(inv->index).push_back(owner);
        }
    }
}

Error SqliteStore::countTables(const QString &path, const std::vector<const EntityDescription *> &entities,
                               std::vector<TableCount> *counts)
{
    // The large tables take most of the time, each its own walk: a few connections count the
    // next table until none is left. Apart, the least and greatest row ids are each found in
    // the table's tree; asked together with the count they would cost a walk over every row.
    counts->assign(entities.size(), TableCount());
    std::vector<Error> errors(4);
    std::atomic<size_t> next = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(int(errors.size()));
    std::vector<QFuture<void>> counting;
    for (Error &error : errors)
        counting.push_back(QtConcurrent::run(&pool, [&, out = &error] {
            sqlite3 *db = nullptr;
            int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
            if (rc == SQLITE_OK)
                sqlite3_exec(db, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
            for (size_t i = next++; rc == SQLITE_OK && i < entities.size(); i = next++) {
                const QByteArray table = '"' + entities[i]->name().toUtf8() + '"';
                const QByteArray sql = "SELECT (SELECT count(*) FROM " + table + "), (SELECT min(Z_ID) FROM "
                                       + table + "), (SELECT max(Z_ID) FROM " + table + ")";
                sqlite3_stmt *st = nullptr;
                rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
                if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
                    (*counts)[i] = {sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                                    sqlite3_column_int64(st, 2)};
                    rc = SQLITE_OK;
                }
                sqlite3_finalize(st);
            }
            if (rc != SQLITE_OK)
                *out = StoreSchema::sqliteError(db, rc, QString());
            sqlite3_close(db);
        }));
    for (QFuture<void> &f : counting)
        f.waitForFinished();
    for (const Error &e : errors)
        if (e)
            return e;
    return {};
}

Error SqliteStore::loadNewStoreInto(ManagedObjectContext *context)
{
    if (!m_db)
        return storeError(StoreSchema::NotOpenError, QStringLiteral("The database is not open."));
    context->setDatabaseIdentifier(m_databaseIdentifier);
    context->finishLoading(0);
    return {};
}

Error SqliteStore::loadInto(ManagedObjectContext *context)
{
    if (!m_db)
        return storeError(StoreSchema::NotOpenError, QStringLiteral("The database is not open."));
    context->setDatabaseIdentifier(m_databaseIdentifier);
    qint64 maxRowID = 0;
    sqlite3_stmt *st = nullptr;
    if (Error e = prepare("SELECT value FROM Z_META WHERE key = 'maxRowID'", &st))
        return e;
    if (sqlite3_step(st) == SQLITE_ROW)
        maxRowID = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    // Row ids are positive and leave room to count on; anything else comes from a damaged file.
    constexpr qint64 RowIDLimit = qint64(1) << 62;
    const Error damaged = storeError(StoreSchema::DamagedDatabaseError,
                                     QStringLiteral("The database file is damaged or is not a database."));
    if (maxRowID < 0 || maxRowID > RowIDLimit)
        return damaged;
    qint64 objectCount = 0;

    // Tables are split by row-id range so that several threads read them. The tables of the
    // kinds loaded on demand are only counted and split now.
    const bool everything = loadEverythingWhenOpening;
    const bool defersFirst = ModelSchema::instance().defersFirstPart();
    std::vector<LoadChunk> chunks;
    auto rest = std::make_unique<RowsLoadedOnDemand>();
    const std::vector<const EntityDescription *> entities = ModelSchema::instance().concreteEntities();
    std::vector<TableCount> counts;
    if (Error e = countTables(m_path, entities, &counts))
        return e;
    for (size_t t = 0; t < entities.size(); ++t) {
        const EntityDescription *entity = entities[t];
        const qint64 count = counts[t].count;
        const qint64 low = counts[t].low;
        const qint64 high = counts[t].high;
        if (count == 0)
            continue;
        if (low < 1 || high > RowIDLimit || high - low + 1 < count || count > INT_MAX)
            return damaged;
        maxRowID = std::max(maxRowID, high);
        const bool later = !everything && entity->isLoadedOnDemand();
        const bool firstLater = !everything && entity->isLoadedInFirstPart() && defersFirst;
        if (later)
            rest->storedCounts.insert(entity, int(count));
        else if (firstLater)
            rest->first.storedCounts.insert(entity, int(count));
        else
            objectCount += count;
        // Parts small enough that the readers share out even a small tree's tables.
        const qint64 parts = std::clamp<qint64>(count / RowsPerPart, 1, MaximumParts);
        const qint64 span = (high - low) / parts + 1;
        for (qint64 i = 0; i < parts; ++i) {
            RowsLoadedOnDemand::TablePart part;
            part.entity = entity;
            part.fromID = low + i * span;
            part.toID = i == parts - 1 ? high : low + (i + 1) * span - 1;
            part.expectedRows = count / parts + 1;
            if (later)
                rest->parts.push_back(part);
            else if (firstLater)
                rest->first.parts.push_back(part);
            else
                chunks.emplace_back(part);
        }
    }
    // Persons and families are left for later only with the rest, and only when there are so
    // many that reading them takes a while: a smaller tree reads them at the open.
    qint64 firstCount = 0;
    for (int n : std::as_const(rest->first.storedCounts))
        firstCount += n;
    if (!rest->first.parts.empty() && (rest->parts.empty() || firstCount < FirstPartRowsLeftForLater)) {
        for (const RowsLoadedOnDemand::TablePart &part : rest->first.parts)
            chunks.emplace_back(part);
        objectCount += firstCount;
        rest->first = {};
        // The chunks in the order of the tables, as the objects reach the context.
        std::vector<LoadChunk> ordered;
        ordered.reserve(chunks.size());
        for (const EntityDescription *entity : ModelSchema::instance().concreteEntities())
            for (LoadChunk &c : chunks)
                if (c.entity == entity)
                    ordered.push_back(std::move(c));
        chunks = std::move(ordered);
    }
    const bool firstLater = !rest->first.parts.empty();
    // A file without objects (a new package) has no rows to read either: no readers are started.
    if (chunks.empty() && rest->parts.empty()) {
        context->finishLoading(maxRowID);
        return {};
    }
    std::vector<std::vector<RelationRow>> relationRows;
    std::vector<ObjectArena> arenas;
    if (Error e = readChunksAndRelationRows(m_path, chunks, &relationRows, &arenas, maxRowID))
        return e;

    // Row ids of every table share one range: the table by row id is sized for all of them.
    qint64 laterCount = 0;
    for (int n : std::as_const(rest->storedCounts))
        laterCount += n;
    for (int n : std::as_const(rest->first.storedCounts))
        laterCount += n;
    const bool deferring = !rest->parts.empty();
    adoptChunks(context, chunks, arenas, objectCount + laterCount, deferring, false, false, firstLater);
    // The inverses of the to-ones, on a thread of their own, while the to-many rows are linked
    // here: the lists each fills are not the other's (a list is the inverse of a to-one or of a
    // list, not both), and each fills its lists in the order one of them alone would.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QFuture<void> inverses = QtConcurrent::run(&pool, [&chunks] {
        for (const LoadChunk &c : chunks)
            for (BaseObject *o : c.objects)
                linkLoadedInverses(o);
    });
    linkRelationRows(context, relationRows, deferring ? RowsPart::AtOpen : RowsPart::All,
                     deferring ? &rest->rows : nullptr, firstLater);
    relationRows = {};
    inverses.waitForFinished();
    for (LoadChunk &c : chunks) {
        c.objects = {};
        rest->toOnes.insert(rest->toOnes.end(), c.deferredToOnes.begin(), c.deferredToOnes.end());
        c.deferredToOnes = {};
        rest->first.toOnes.insert(rest->first.toOnes.end(), c.deferredToOnesFirst.begin(), c.deferredToOnesFirst.end());
        c.deferredToOnesFirst = {};
    }
    context->finishLoading(maxRowID);
    if (deferring)
        context->setRowsToLoadOnDemand(std::move(rest));
    return {};
}

Error SqliteStore::loadOnDemandInto(ManagedObjectContext *context, RowsLoadedOnDemand &rest)
{
    // The rows kept for objects read alone are read again with the rest.
    rest.rows = {};
    rest.first.rowsByTarget = {};
    // Persons and families still left (none was read one by one) are read with the rest, in
    // one read of both, linked as the open of everything links them.
    const bool withFirstPart = !rest.first.parts.empty();
    std::vector<LoadChunk> chunks;
    qint64 objectCount = 0;
    for (const auto *parts : {&rest.first.parts, &rest.parts})
        for (const RowsLoadedOnDemand::TablePart &part : *parts) {
            chunks.emplace_back(part);
            objectCount += part.expectedRows;
        }
    std::vector<std::vector<RelationRow>> relationRows;
    std::vector<ObjectArena> arenas;
    if (Error e = readChunksAndRelationRows(m_path, chunks, &relationRows, &arenas, context->m_nextRowID - 1))
        return e;
    // What was read for single objects is filled again with the rest, in the order of one read
    // of everything: the lists of those objects that the rest fills are emptied, and the
    // objects of the kinds read now join their kind's list again in the order of the rows.
    const bool keepingObjectsRead = !rest.readAlone.empty();
    if (keepingObjectsRead) {
        for (BaseObject *o : rest.readAlone) {
            const bool readNow = o->entity()->isLoadedOnDemand();
            for (const RelationshipDescription &r : o->entity()->relationships())
                if (r.toMany && (readNow || r.reachesObjectsLoadedOnDemand)) {
                    delete o->m_toMany[r.index];
                    o->m_toMany[r.index] = nullptr;
                }
        }
        context->forgetRegisteredObjectsLoadedOnDemand(false);
    }
    adoptChunks(context, chunks, arenas, objectCount, false, keepingObjectsRead);
    // The to-ones of the objects read at the open that name objects read now, in the order
    // the open met them, then the inverses of the objects read now.
    // (A person or family named by the rest's to-ones was linked when they were read, or with
    // the first part's.)
    linkToOnesNaming(context, rest.first.toOnes, true);
    linkToOnesNaming(context, rest.toOnes, false);
    rest.toOnes = {};
    rest.first = {};
    for (LoadChunk &c : chunks) {
        for (BaseObject *o : c.objects)
            linkLoadedInverses(o);
        c.objects = {};
    }
    linkRelationRows(context, relationRows, withFirstPart ? RowsPart::FirstPartAndRest : RowsPart::OnDemand);
    return {};
}

Error SqliteStore::openReadingConnection()
{
    if (m_readingDb)
        return {};
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &m_readingDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc == SQLITE_OK)
        return {};
    Error e = StoreSchema::sqliteError(m_readingDb, rc, QString());
    sqlite3_close(m_readingDb);
    m_readingDb = nullptr;
    return e;
}

Error SqliteStore::lookUpStatement(const QByteArray &sql, sqlite3_stmt **statement)
{
    if (Error e = openReadingConnection())
        return e;
    sqlite3_stmt *&st = m_lookUpStatements[sql];
    if (!st) {
        const int rc = sqlite3_prepare_v2(m_readingDb, sql.constData(), int(sql.size()), &st, nullptr);
        if (rc != SQLITE_OK) {
            m_lookUpStatements.remove(sql);
            return StoreSchema::sqliteError(m_readingDb, rc, QString());
        }
    }
    *statement = st;
    return {};
}

Error SqliteStore::membersOfOwner(const std::vector<RowsLoadedOnDemand::TablePart> &parts,
                                  const RelationshipDescription &list, qint64 owner, std::vector<qint64> *members)
{
    const EntityDescription *previous = nullptr;
    for (const RowsLoadedOnDemand::TablePart &part : parts) {
        if (part.entity == previous || !part.entity->isKindOf(list.inverse->owner))
            continue;
        previous = part.entity;
        const QByteArray sql = "SELECT Z_ID FROM \"" + part.entity->name().toUtf8() + "\" WHERE \""
                               + list.inverse->name.toUtf8() + "\" = ?1 ORDER BY Z_ID";
        sqlite3_stmt *st = nullptr;
        if (Error e = lookUpStatement(sql, &st))
            return e;
        sqlite3_bind_int64(st, 1, owner);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            members->push_back(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return StoreSchema::sqliteError(m_readingDb, rc, QString());
    }
    return {};
}

bool SqliteStore::rowIDsWithUniqueID(const EntityDescription *entity, const QString &uniqueID,
                                     std::vector<qint64> *rowIDs, Error *error)
{
    if (!m_db)
        return false;
    std::vector<const EntityDescription *> tables;
    for (const EntityDescription *e : entity->selfAndAllSubEntities()) {
        if (e->isAbstract())
            continue;
        if (!StoreSchema::uniqueIDIsIndexed(e))
            return false;
        tables.push_back(e);
    }
    const QByteArray text = uniqueID.toUtf8();
    for (const EntityDescription *e : tables) {
        const QByteArray sql = "SELECT Z_ID FROM \"" + e->name().toUtf8() + "\" WHERE \""
                               + e->attributes()[BaseObjectSlots::UniqueID].name.toUtf8() + "\" = ?1 ORDER BY Z_ID";
        sqlite3_stmt *st = nullptr;
        if ((*error = lookUpStatement(sql, &st)))
            return true;
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            rowIDs->push_back(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) {
            *error = StoreSchema::sqliteError(m_readingDb, rc, QString());
            return true;
        }
    }
    return true;
}

BaseObject *SqliteStore::storedObjectForUniqueID(const ManagedObjectContext *context, const QString &uniqueID,
                                                 const EntityDescription *entity, bool *answered)
{
    *answered = false;
    // The objects changed or made since the last save are looked through, unless there are so
    // many that the context's index of every ID costs no more.
    constexpr size_t MostChangedObjects = 4096;
    const std::vector<BaseObject *> &changed = context->objectsToSave();
    if (uniqueID.isEmpty() || changed.size() > MostChangedObjects)
        return nullptr;
    std::vector<qint64> rows;
    Error error;
    {
        // The reading connection is shared with the reads of single objects.
        std::lock_guard<std::recursive_mutex> lock(context->m_loadOnDemandMutex);
        if (!rowIDsWithUniqueID(entity, uniqueID, &rows, &error) || error)
            return nullptr;
        // A person or family not read yet is read now.
        RowsLoadedOnDemand *rest = context->m_rowsToLoad.get();
        if (rest && !rest->first.parts.empty() && !rest->first.reading) {
            std::vector<std::pair<qint64, const EntityDescription *>> ids;
            for (qint64 row : rows)
                if (!context->loadedObjectForRowID(row))
                    ids.emplace_back(row, entity);
            if (!ids.empty() && readFirstPartRows(const_cast<ManagedObjectContext *>(context), *rest, std::move(ids)))
                return nullptr;
        }
    }
    // One stored object that still has the ID, and no changed one besides it, is the answer;
    // anything else (an ID two objects share, a row whose object is gone) is left to the index.
    BaseObject *found = nullptr;
    for (qint64 row : rows) {
        BaseObject *o = context->loadedObjectForRowID(row);
        if (!o || found || o->uniqueID() != uniqueID)
            return nullptr;
        found = o;
    }
    for (const BaseObject *o : changed)
        if (o != found && !o->isDeleted() && o->entity()->isKindOf(entity) && o->uniqueID() == uniqueID)
            return nullptr;
    *answered = true;
    return found;
}

Error SqliteStore::readRowsByID(ManagedObjectContext *context, const std::vector<RowsLoadedOnDemand::TablePart> &parts,
                                std::vector<std::pair<qint64, const EntityDescription *>> ids,
                                std::vector<BaseObject *> *made)
{
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [context](const auto &id) { return id.first <= 0 || context->loadedObjectForRowID(id.first); }),
              ids.end());
    if (ids.empty())
        return {};
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (Error e = openReadingConnection())
        return e;
    // Each id is looked for in the tables of its kind whose parts span it; runs of following
    // ids are read at once.
    LoadTextPool texts;
    std::vector<LoadChunk> chunks;
    for (const RowsLoadedOnDemand::TablePart &part : parts) {
        const auto wanted = [&part](const std::pair<qint64, const EntityDescription *> &id) {
            return id.first >= part.fromID && id.first <= part.toID && part.entity->isKindOf(id.second);
        };
        for (size_t i = 0; i < ids.size(); ++i) {
            if (!wanted(ids[i]))
                continue;
            size_t end = i + 1;
            while (end < ids.size() && ids[end].first == ids[end - 1].first + 1 && wanted(ids[end]))
                ++end;
            RowsLoadedOnDemand::TablePart run = part;
            run.fromID = ids[i].first;
            run.toID = ids[end - 1].first;
            run.expectedRows = qint64(end - i);
            chunks.emplace_back(run);
            i = end - 1;
        }
    }
    Error error;
    for (LoadChunk &chunk : chunks) {
        readChunk(m_readingDb, chunk, context->m_arena, texts, &m_readingStatements[chunk.entity]);
        for (BaseObject *o : chunk.objects) {
            if (context->loadedObjectForRowID(o->rowID())) {
                o->~BaseObject(); // a row id in two tables: the first read keeps it
                continue;
            }
            context->adoptLoadedObject(o);
            o->m_readOnDemand = o->entity()->isLoadedOnDemand();
            made->push_back(o);
        }
        if (chunk.error && !error)
            error = chunk.error;
    }
    return error;
}

Error SqliteStore::loadOnDemandFor(ManagedObjectContext *context, RowsLoadedOnDemand &rest, BaseObject *object)
{
    // The queries of one object share one read transaction: the file is locked and checked
    // once, not for each of them.
    if (Error e = openReadingConnection())
        return e;
    ReadTransaction transaction{m_readingDb};
    if (!rest.toOnesSorted) {
        rest.toOnesSorted = true;
        sortToOnes(rest.toOnes, &rest.toOnesByTarget, &rest.toOnesByObject);
    }
    const auto rowsOf = [&rest](qint64 owner) { return rowsOfOwner(rest.rows, owner); };
    const auto toOnesOf = [&rest](const std::vector<size_t> &order, auto field, quintptr value) {
        return toOnesWith(rest.toOnes, order, field, value);
    };
    // The members of the object's lists read by owner, by the index of their owner column.
    std::vector<std::pair<const RelationshipDescription *, std::vector<qint64>>> members;
    for (const RelationshipDescription &r : object->entity()->relationships())
        if (r.reachesObjectsLoadedOnDemand && r.readsMembersOfOneOwner) {
            members.emplace_back(&r, std::vector<qint64>());
            if (Error e = membersOfOwner(rest.parts, r, object->rowID(), &members.back().second))
                return e;
        }
    const auto membersOf = [&members](const RelationshipDescription &list) -> const std::vector<qint64> & {
        for (const auto &[r, rows] : members)
            if (r == &list)
                return rows;
        static const std::vector<qint64> none;
        return none;
    };

    // What the object reaches, then what that reaches, until nothing new is found.
    std::vector<std::pair<qint64, const EntityDescription *>> wanted;
    for (const RelationshipDescription &r : object->entity()->relationships()) {
        if (!r.reachesObjectsLoadedOnDemand)
            continue;
        if (!r.toMany) {
            const auto [from, to] = toOnesOf(rest.toOnesByObject, objectOf, quintptr(object));
            for (auto i = from; i != to; ++i)
                if (rest.toOnes[*i].rel->index == r.index)
                    wanted.emplace_back(rest.toOnes[*i].target, r.target);
        } else if (r.storesRows) {
            const auto [from, to] = rowsOf(object->rowID());
            for (auto row = from; row != to; ++row)
                if (row->rel->storeKey == r.storeKey)
                    wanted.emplace_back(row->target, r.target);
        } else if (r.readsMembersOfOneOwner) {
            for (qint64 member : membersOf(r))
                wanted.emplace_back(member, r.target);
        }
    }
    std::vector<BaseObject *> made;
    Error error;
    for (size_t from = 0; !wanted.empty() && !error; from = made.size()) {
        error = readRowsByID(context, rest.parts, std::move(wanted), &made);
        wanted.clear();
        // A read object's to-one still holds the row id of its target.
        for (size_t i = from; i < made.size(); ++i) {
            const BaseObject *x = made[i];
            for (const RelationshipDescription &r : x->entity()->relationships()) {
                if (!r.reachesObjectsLoadedOnDemand)
                    continue;
                if (!r.toMany) {
                    wanted.emplace_back(qint64(reinterpret_cast<quintptr>(x->m_toOne[r.index])), r.target);
                } else if (r.storesRows) {
                    const auto [rowsFrom, rowsTo] = rowsOf(x->rowID());
                    for (auto row = rowsFrom; row != rowsTo; ++row)
                        if (row->rel->storeKey == r.storeKey)
                            wanted.emplace_back(row->target, r.target);
                }
            }
        }
    }
    // The persons and families they name, when those are not all read.
    if (!error && !rest.first.parts.empty())
        error = readFirstPartTargetsOf(context, rest, made);
    // Linked as the whole read links them: their to-ones, their lists (the kept rows, and the
    // objects read at the open whose to-ones name them), the inverse to-ones.
    for (BaseObject *x : made) {
        linkLoadedToOnes(x, context, nullptr);
        x->m_firstPartRead = true;
    }
    for (BaseObject *x : made) {
        for (const RelationshipDescription &r : x->entity()->relationships())
            if (!r.toMany && r.inverse && !r.inverse->toMany)
                if (BaseObject *target = x->m_toOne[r.index])
                    linkInverse(x, r, target);
        const auto [rowsFrom, rowsTo] = rowsOf(x->rowID());
        for (auto row = rowsFrom; row != rowsTo; ++row) {
            BaseObject *target = context->loadedObjectForRowID(row->target);
            if (target && x->entity()->isKindOf(row->rel->owner) && target->entity()->isKindOf(row->rel->target))
                x->mutableToMany(row->rel->index).push_back(target);
        }
        const auto [namingFrom, namingTo] = toOnesOf(rest.toOnesByTarget, targetOf, quintptr(x->rowID()));
        for (auto i = namingFrom; i != namingTo; ++i) {
            const RowsLoadedOnDemand::ToOne &t = rest.toOnes[*i];
            if (!x->entity()->isKindOf(t.rel->target) || t.object->isDeleted())
                continue;
            t.object->m_toOne[t.rel->index] = x;
            linkInverse(t.object, *t.rel, x);
        }
        rest.readAlone.push_back(x);
    }
    rest.rowsReadAlone += qint64(made.size());
    if (error)
        return error;
    // The object's own relationships that reach them.
    for (const RelationshipDescription &r : object->entity()->relationships()) {
        if (!r.reachesObjectsLoadedOnDemand)
            continue;
        if (!r.toMany) {
            const auto [from, to] = toOnesOf(rest.toOnesByObject, objectOf, quintptr(object));
            for (auto i = from; i != to; ++i) {
                const RowsLoadedOnDemand::ToOne &t = rest.toOnes[*i];
                BaseObject *target = context->loadedObjectForRowID(t.target);
                if (t.rel->index == r.index && target && target->entity()->isKindOf(r.target))
                    object->m_toOne[r.index] = target;
            }
        } else if (r.storesRows) {
            const auto [from, to] = rowsOf(object->rowID());
            for (auto row = from; row != to; ++row) {
                BaseObject *target = context->loadedObjectForRowID(row->target);
                if (row->rel->storeKey == r.storeKey && target && object->entity()->isKindOf(row->rel->owner)
                    && target->entity()->isKindOf(row->rel->target))
                    object->mutableToMany(r.index).push_back(target);
            }
        } else if (r.readsMembersOfOneOwner) {
            for (qint64 row : membersOf(r)) {
                BaseObject *member = context->loadedObjectForRowID(row);
                if (member && member->entity()->isKindOf(r.target))
                    object->mutableToMany(r.index).push_back(member);
            }
        }
    }
    object->m_readOnDemand = true;
    rest.readAlone.push_back(object);
    return {};
}

Error SqliteStore::readFirstPartRows(ManagedObjectContext *context, RowsLoadedOnDemand &rest,
                                     std::vector<std::pair<qint64, const EntityDescription *>> ids)
{
    // A family's spouses are read with it: its to-ones hold objects, as every read object's do.
    std::vector<BaseObject *> made;
    Error error;
    for (size_t from = 0; !ids.empty() && !error; from = made.size()) {
        error = readRowsByID(context, rest.first.parts, std::move(ids), &made);
        ids.clear();
        for (size_t i = from; i < made.size(); ++i)
            for (const RelationshipDescription &r : made[i]->entity()->relationships()) {
                if (r.toMany || !r.target || !r.target->reachesFirstPart())
                    continue;
                const qint64 row = qint64(reinterpret_cast<quintptr>(made[i]->m_toOne[r.index]));
                if (row > 0 && !context->loadedObjectForRowID(row))
                    ids.emplace_back(row, r.target);
            }
    }
    for (BaseObject *x : made) {
        linkLoadedToOnes(x, context, nullptr);
        for (const RelationshipDescription &r : x->entity()->relationships())
            if (!r.toMany && r.inverse && !r.inverse->toMany)
                if (BaseObject *target = x->m_toOne[r.index])
                    linkInverse(x, r, target);
        rest.first.readAlone.push_back(x);
    }
    rest.first.rowsReadAlone += qint64(made.size());
    return error;
}

Error SqliteStore::readFirstPartTargetsOf(ManagedObjectContext *context, RowsLoadedOnDemand &rest,
                                          const std::vector<BaseObject *> &objects)
{
    // Their to-ones still hold the row ids of their targets.
    std::vector<std::pair<qint64, const EntityDescription *>> ids;
    for (const BaseObject *x : objects)
        for (const RelationshipDescription &r : x->entity()->relationships()) {
            if (r.toMany || !r.target || !r.target->reachesFirstPart())
                continue;
            const qint64 row = qint64(reinterpret_cast<quintptr>(x->m_toOne[r.index]));
            if (row > 0 && !context->loadedObjectForRowID(row))
                ids.emplace_back(row, r.target);
        }
    return ids.empty() ? Error() : readFirstPartRows(context, rest, std::move(ids));
}

Error SqliteStore::loadFirstPartFor(ManagedObjectContext *context, RowsLoadedOnDemand &rest, BaseObject *object)
{
    if (Error e = openReadingConnection())
        return e;
    ReadTransaction transaction{m_readingDb};
    RowsLoadedOnDemand::FirstPart &first = rest.first;
    if (!first.sorted) {
        first.sorted = true;
        sortToOnes(first.toOnes, &first.toOnesByTarget, &first.toOnesByObject);
        // The rows whose targets' lists (the inverses) may be a person's or family's.
        for (size_t i = 0; i < rest.rows.size(); ++i) {
            const RelationshipDescription *inv = rest.rows[i].rel->inverse;
            if (inv->toMany && !inv->storesRows && rest.rows[i].rel->target->reachesFirstPart())
                first.rowsByTarget.push_back(i);
        }
        std::stable_sort(first.rowsByTarget.begin(), first.rowsByTarget.end(),
                         [&rest](size_t a, size_t b) { return rest.rows[a].target < rest.rows[b].target; });
    }
    const EntityDescription *entity = object->entity();
    const qint64 rowID = object->rowID();
    std::vector<std::pair<qint64, const EntityDescription *>> ids;
    if (!entity->isLoadedInFirstPart()) {
        // An object read at the open (or with the rest): the persons and families its to-ones name.
        const auto [from, to] = toOnesWith(first.toOnes, first.toOnesByObject, objectOf, quintptr(object));
        for (auto i = from; i != to; ++i)
            ids.emplace_back(first.toOnes[*i].target, first.toOnes[*i].rel->target);
        if (Error e = readFirstPartRows(context, rest, std::move(ids)))
            return e;
        for (auto i = from; i != to; ++i) {
            const RowsLoadedOnDemand::ToOne &t = first.toOnes[*i];
            BaseObject *target = context->loadedObjectForRowID(t.target);
            if (target && target->entity()->isKindOf(t.rel->target) && target->entity()->isLoadedInFirstPart())
                object->m_toOne[t.rel->index] = target;
        }
        object->m_firstPartRead = true;
        return {};
    }

    // A person or family: the members of its lists, each list from its one source, in the order
    // one read of them all gives it. First the rows of those not read yet.
    const auto [ownFrom, ownTo] = rowsOfOwner(rest.rows, rowID);
    for (auto row = ownFrom; row != ownTo; ++row)
        if (entity->isKindOf(row->rel->owner) && filledWithFirstPart(*row->rel, entity))
            ids.emplace_back(row->target, row->rel->target);
    const auto naming = std::equal_range(first.rowsByTarget.begin(), first.rowsByTarget.end(), rowID,
                                         [&rest](const auto &a, const auto &b) {
                                             if constexpr (std::is_same_v<std::decay_t<decltype(a)>, qint64>)
                                                 return a < rest.rows[b].target;
                                             else
                                                 return rest.rows[a].target < b;
                                         });
    const auto invertsRow = [entity](const RowsLoadedOnDemand::Row &row) {
        const RelationshipDescription *inv = row.rel->inverse;
        return inv->toMany && !inv->storesRows && entity->isKindOf(row.rel->target) && filledWithFirstPart(*inv, entity);
    };
    for (auto i = naming.first; i != naming.second; ++i)
        if (invertsRow(rest.rows[*i]))
            ids.emplace_back(rest.rows[*i].owner, rest.rows[*i].rel->owner);
    std::vector<std::pair<const RelationshipDescription *, std::vector<qint64>>> members;
    for (const RelationshipDescription &r : entity->relationships())
        if (r.readsMembersOfOneOwner && filledWithFirstPart(r, entity) && r.target->isLoadedInFirstPart()) {
            members.emplace_back(&r, std::vector<qint64>());
            if (Error e = membersOfOwner(first.parts, r, rowID, &members.back().second))
                return e;
            for (qint64 member : members.back().second)
                ids.emplace_back(member, r.target);
        }
    if (Error e = readFirstPartRows(context, rest, std::move(ids)))
        return e;
    // The objects read at the open whose to-ones name it.
    const auto [namedFrom, namedTo] = toOnesWith(first.toOnes, first.toOnesByTarget, targetOf, quintptr(rowID));
    for (auto i = namedFrom; i != namedTo; ++i) {
        const RowsLoadedOnDemand::ToOne &t = first.toOnes[*i];
        if (!entity->isKindOf(t.rel->target) || t.object->isDeleted())
            continue;
        t.object->m_toOne[t.rel->index] = object;
        linkInverse(t.object, *t.rel, object);
    }
    // The rows of the to-many table: its own lists, and the lists that are the inverses of rows.
    for (auto row = ownFrom; row != ownTo; ++row) {
        BaseObject *target = context->loadedObjectForRowID(row->target);
        if (target && entity->isKindOf(row->rel->owner) && target->entity()->isKindOf(row->rel->target)
            && filledWithFirstPart(*row->rel, entity))
            object->mutableToMany(row->rel->index).push_back(target);
    }
    for (auto i = naming.first; i != naming.second; ++i) {
        const RowsLoadedOnDemand::Row &row = rest.rows[*i];
        BaseObject *owner = context->loadedObjectForRowID(row.owner);
        if (owner && owner->entity()->isKindOf(row.rel->owner) && invertsRow(row))
            object->mutableToMany(row.rel->inverse->index).push_back(owner);
    }
    // The lists read by owner.
    for (const auto &[r, rows] : members)
        for (qint64 row : rows) {
            BaseObject *member = context->loadedObjectForRowID(row);
            if (member && member->entity()->isKindOf(r->target))
                object->mutableToMany(r->index).push_back(member);
        }
    object->m_firstPartRead = true;
    return {};
}

Error SqliteStore::loadFirstPartInto(ManagedObjectContext *context, RowsLoadedOnDemand &rest)
{
    RowsLoadedOnDemand::FirstPart &first = rest.first;
    std::vector<LoadChunk> chunks;
    qint64 objectCount = 0;
    for (const RowsLoadedOnDemand::TablePart &part : first.parts) {
        chunks.emplace_back(part);
        objectCount += part.expectedRows;
    }
    std::vector<ObjectArena> arenas;
    if (Error e = readChunksAndRelationRows(m_path, chunks, nullptr, &arenas))
        return e;
    // Those read one by one are kept, their lists that this read fills emptied first, and the
    // kinds join their lists again in the order of the rows.
    const bool keepingObjectsRead = !first.readAlone.empty();
    if (keepingObjectsRead) {
        for (BaseObject *o : first.readAlone)
            for (const RelationshipDescription &r : o->entity()->relationships())
                if (r.toMany && filledWithFirstPart(r, o->entity())) {
                    delete o->m_toMany[r.index];
                    o->m_toMany[r.index] = nullptr;
                }
        context->forgetRegisteredObjectsLoadedOnDemand(true);
    }
    adoptChunks(context, chunks, arenas, objectCount, !rest.parts.empty(), keepingObjectsRead, true);
    // Linked as the open links them: the to-ones of the objects read at the open that name
    // them, in the order the open met them; the inverses of their own to-ones; the rows.
    linkToOnesNaming(context, first.toOnes, true);
    for (LoadChunk &c : chunks) {
        for (BaseObject *o : c.objects)
            linkLoadedInverses(o);
        c.objects = {};
        rest.toOnes.insert(rest.toOnes.end(), c.deferredToOnes.begin(), c.deferredToOnes.end());
        rest.toOnesSorted = rest.toOnesSorted && c.deferredToOnes.empty();
    }
    for (const RowsLoadedOnDemand::Row &row : rest.rows) {
        BaseObject *owner = context->loadedObjectForRowID(row.owner);
        BaseObject *target = context->loadedObjectForRowID(row.target);
        if (!owner || !target || !owner->entity()->isKindOf(row.rel->owner)
            || !target->entity()->isKindOf(row.rel->target))
            continue;
        if (filledWithFirstPart(*row.rel, owner->entity()))
            owner->mutableToMany(row.rel->index).push_back(target);
        const RelationshipDescription *inv = row.rel->inverse;
        if (inv->toMany && !inv->storesRows && filledWithFirstPart(*inv, target->entity()))
            target->mutableToMany(inv->index).push_back(owner);
    }
    first = {};
    return {};
}

SqliteStore::EntityStatements &SqliteStore::statementsOf(const EntityDescription *entity)
{
    // A save touches a few dozen kinds at most: a look along them is quicker than a hash.
    for (auto &[known, statements] : m_statements) {
        if (known == entity)
            return statements;
    }
    // Room for every kind, so that the statements of one stay where they are.
    if (m_statements.empty())
        m_statements.reserve(ModelSchema::instance().concreteEntities().size());
    return m_statements.emplace_back(entity, EntityStatements()).second;
}

Error SqliteStore::statementFor(const EntityDescription *entity, StatementKind kind,
                                sqlite3_stmt **out)
{
    EntityStatements &s = statementsOf(entity);
    sqlite3_stmt **statement = kind == StatementKind::Insert        ? &s.insert
                               : kind == StatementKind::InsertBatch ? &s.insertBatch
                               : kind == StatementKind::Update      ? &s.update
                                                                    : &s.remove;
    if (*statement) {
        *out = *statement;
        return {};
    }
    // Each statement is made when first needed: the first save of an import only inserts.
    const QByteArray table = '"' + entity->name().toUtf8() + '"';
    // The column list of an insert, or the assignments of an update, each column once.
    const bool insert = kind == StatementKind::Insert || kind == StatementKind::InsertBatch;
    QByteArray columns = insert ? QByteArray("Z_ID") : QByteArray();
    columns.reserve(qsizetype(entity->attributes().size() + entity->relationships().size()) * 32);
    int n = 1;
    auto addColumn = [&](const QString &name) {
        ++n;
        if (n > 2 || insert)
            columns += ", ";
        columns += '"';
        columns += name.toUtf8();
        columns += '"';
        if (!insert) {
            columns += " = ?";
            columns += QByteArray::number(n);
        }
    };
    if (kind != StatementKind::Delete) {
        for (const AttributeDescription &a : entity->attributes())
            addColumn(a.name);
        for (const RelationshipDescription &r : entity->relationships()) {
            if (!r.toMany)
                addColumn(r.name);
        }
    }
    QByteArray sql;
    if (insert) {
        // Rows of the batch statement take their parameters one after the other.
        QByteArray row = "(?";
        row.reserve(3 * n);
        for (int i = 1; i < n; ++i)
            row += ",?";
        row += ')';
        const size_t rows = kind == StatementKind::InsertBatch ? InsertBatch : 1;
        // A row that cannot be written fails the save, whose transaction is then undone as a
        // whole: the statement need not be undone on its own (OR FAIL), which spares SQLite
        // keeping a journal of each statement of many rows.
        sql.reserve(table.size() + columns.size() + qsizetype(rows) * (row.size() + 1) + 40);
        sql += "INSERT OR FAIL INTO ";
        sql += table;
        sql += " (";
        sql += columns;
        sql += ") VALUES ";
        sql += row;
        for (size_t i = 1; i < rows; ++i) {
            sql += ',';
            sql += row;
        }
    } else if (kind == StatementKind::Update) {
        sql = "UPDATE " + table + " SET " + columns + " WHERE Z_ID = ?1";
    } else {
        sql = "DELETE FROM " + table + " WHERE Z_ID = ?1";
    }
    if (Error e = prepare(sql, statement))
        return e;
    *out = *statement;
    return {};
}

char *SqliteStore::BoundTexts::room(qsizetype bytes)
{
    if (bytes > BlockBytes)
        return m_large.emplace_back(new char[size_t(bytes)]).get();
    if (m_block < m_blocks.size() && m_used + bytes > BlockBytes) {
        ++m_block;
        m_used = 0;
    }
    if (m_block == m_blocks.size())
        m_blocks.emplace_back(new char[size_t(BlockBytes)]);
    char *at = m_blocks[m_block].get() + m_used;
    m_used += bytes;
    return at;
}

const char *SqliteStore::BoundTexts::utf8(QStringView text, int *length)
{
    // Each UTF-16 unit takes at most three bytes.
    char *out = room(3 * text.size());
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    char *end = encoder.appendToBuffer(out, text);
    if (encoder.hasError()) {
        // A lone surrogate: written as QString::toUtf8() writes it (a question mark, shorter
        // than the encoder's replacement character), as the store always has.
        const QByteArray written = text.toString().toUtf8();
        std::memcpy(out, written.constData(), size_t(written.size()));
        end = out + written.size();
    }
    *length = int(end - out);
    return out;
}

void SqliteStore::BoundTexts::clear()
{
    m_block = 0;
    m_used = 0;
    m_large.clear();
}

int SqliteStore::bindRow(sqlite3_stmt *st, int column, const BaseObject *o,
                         BoundTexts &texts)
{
    sqlite3_bind_int64(st, column++, o->rowID());
    bindBaseSlots(st, column, o, texts);
    column += BaseObjectSlots::Count;
    bindCells(st, column, o, texts);
    column += int(o->entity()->attributes().size()) - BaseObjectSlots::Count;
    for (const RelationshipDescription &r : o->entity()->relationships()) {
        if (r.toMany)
            continue;
        BaseObject *target = o->m_toOne[r.index];
        if (target)
            sqlite3_bind_int64(st, column++, target->rowID());
        else
            sqlite3_bind_null(st, column++);
    }
    return column;
}

Error SqliteStore::writeInsertedRows(const EntityDescription *entity, bool all)
{
    EntityStatements &s = statementsOf(entity);
    std::vector<BaseObject *> &pending = s.pendingInserts;
    size_t written = 0;
    while (pending.size() - written >= (all ? 1 : InsertBatch)) {
        const bool batch = pending.size() - written >= InsertBatch;
        sqlite3_stmt *st = nullptr;
        if (Error e = statementFor(entity, batch ? StatementKind::InsertBatch : StatementKind::Insert, &st))
            return e;
        const size_t rows = batch ? InsertBatch : 1;
        // The texts bound last time are no longer read: the statement was reset.
        m_rowTexts.clear();
        int column = 1;
        for (size_t i = 0; i < rows; ++i)
            column = bindRow(st, column, pending[written + i], m_rowTexts);
        // Every parameter is bound anew for each row: no clearing needed.
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            return StoreSchema::sqliteError(m_db, rc, QString());
        for (size_t i = 0; i < rows; ++i) {
            ++m_lastStatistics.rowsInserted;
            if (rowWrittenHook())
                rowWrittenHook()(m_lastStatistics.total());
        }
        written += rows;
    }
    pending.erase(pending.begin(), pending.begin() + qsizetype(written));
    return {};
}

Error SqliteStore::writeRelationRows(BaseObject *object, const RelationshipDescription *rel,
                                     bool replace)
{
    const int key = m_relKeyByRelationship.value(rel->storeKey, 0);
    if (!key)
        return storeError(StoreSchema::WriteFailedError,
                          QStringLiteral("The database lacks a relationship of this version."));
    int rc = SQLITE_DONE;
    if (replace) {
        // An object new to the store has no rows to take away.
        sqlite3_bind_int64(m_relDeleteOwnerRel, 1, object->rowID());
        sqlite3_bind_int(m_relDeleteOwnerRel, 2, key);
        rc = sqlite3_step(m_relDeleteOwnerRel);
        sqlite3_reset(m_relDeleteOwnerRel);
        if (rc != SQLITE_DONE)
            return StoreSchema::sqliteError(m_db, rc, QString());
    }
    // The rows go in RelationBatch at a time (one statement for many rows costs much less than
    // many statements); the owner's old rows, if any, are gone already.
    const ObjectList &targets = object->toMany(rel);
    for (size_t i = 0; i < targets.size(); ++i) {
        m_pendingRelationRows.push_back({object->rowID(), key, qint64(i), targets[i]->rowID()});
        ++m_lastStatistics.relationRowsWritten;
        if (m_pendingRelationRows.size() >= RelationBatch)
            if (Error e = writePendingRelationRows())
                return e;
    }
    return {};
}

Error SqliteStore::writePendingRelationRows()
{
    size_t done = 0;
    int rc = SQLITE_DONE;
    if (m_pendingRelationRows.size() >= RelationBatch) {
        if (!m_relInsertBatch) {
            // OR FAIL as for the objects' rows.
            QByteArray sql = "INSERT OR FAIL INTO Z_REL (owner, rel, pos, target) VALUES (?, ?, ?, ?)";
            for (size_t i = 1; i < RelationBatch; ++i)
                sql += ", (?, ?, ?, ?)";
            if (Error e = prepare(sql, &m_relInsertBatch))
                return e;
        }
        for (; done + RelationBatch <= m_pendingRelationRows.size() && rc == SQLITE_DONE;
             done += RelationBatch) {
            for (size_t i = 0; i < RelationBatch; ++i)
                for (int k = 0; k < 4; ++k)
                    sqlite3_bind_int64(m_relInsertBatch, int(i) * 4 + k + 1,
                                       m_pendingRelationRows[done + i][size_t(k)]);
            rc = sqlite3_step(m_relInsertBatch);
            sqlite3_reset(m_relInsertBatch);
        }
    }
    for (; done < m_pendingRelationRows.size() && rc == SQLITE_DONE; ++done) {
        for (int k = 0; k < 4; ++k)
            sqlite3_bind_int64(m_relInsert, k + 1, m_pendingRelationRows[done][size_t(k)]);
        rc = sqlite3_step(m_relInsert);
        sqlite3_reset(m_relInsert);
    }
    m_pendingRelationRows.clear();
    if (rc != SQLITE_DONE)
        return StoreSchema::sqliteError(m_db, rc, QString());
    return {};
}

// The slots every object has, bound from the object's own fields: the same values its
// attributes give, without making a QVariant, a date or a string of each.
void SqliteStore::bindBaseSlots(sqlite3_stmt *st, int column, const BaseObject *o,
                                BoundTexts &texts)
{
    static_assert(BaseObjectSlots::UniqueID == 0 && BaseObjectSlots::CreationDate == 1
                  && BaseObjectSlots::ChangeDate == 2 && BaseObjectSlots::IsBookmarked == 3
                  && BaseObjectSlots::IsPrivate == 4 && BaseObjectSlots::Count == 5);
    if (o->m_customUniqueID) {
        int length = 0;
        const char *utf8 = texts.utf8(*o->m_customUniqueID, &length);
        sqlite3_bind_text(st, column, utf8, length, SQLITE_STATIC);
    } else if (!o->m_uuid.isNull()) {
        char *chars = texts.room(36);
        BaseObject::uuidChars(o->m_uuid, o->m_uuidLowerCase, chars);
        sqlite3_bind_text(st, column, chars, 36, SQLITE_STATIC);
    } else {
        sqlite3_bind_null(st, column);
    }
    for (const qint64 msecs : {o->m_creationMSecs, o->m_changeMSecs}) {
        ++column;
        if (msecs == BaseObject::NoDate)
            sqlite3_bind_null(st, column);
        else
            sqlite3_bind_int64(st, column, msecs);
    }
    sqlite3_bind_int64(st, ++column, o->m_isBookmarked ? 1 : 0);
    sqlite3_bind_int64(st, ++column, o->m_isPrivate ? 1 : 0);
}

void SqliteStore::bindCells(sqlite3_stmt *st, int column, const BaseObject *o,
                            BoundTexts &texts)
{
    // The cells are read in slot order, each after the one before, as they lie in the block;
    // a value is bound as rawAttribute() answers it. The UTF-8 of the row's texts stays in texts
    // until the row is written, so that SQLite need not copy it.
    const std::vector<AttributeDescription> &attributes = o->entity()->attributes();
    const quint64 wide = o->entity()->wideCellMask();
    const char *at = o->m_cells;
    for (size_t i = BaseObjectSlots::Count; i < attributes.size(); ++i, ++column) {
        const int cell = int(i) - BaseObjectSlots::Count;
        if (!(o->m_cellMask >> cell & 1)) {
            sqlite3_bind_null(st, column);
            continue;
        }
        qint64 narrow = 0;
        if (!(wide >> cell & 1))
            std::memcpy(&narrow, at, sizeof narrow);
        switch (attributes[i].type) {
        case AttributeType::String: {
            int length = 0;
            const char *utf8 = texts.utf8(*reinterpret_cast<const QString *>(at), &length);
            sqlite3_bind_text(st, column, utf8, length, SQLITE_STATIC);
            break;
        }
        case AttributeType::Data: {
            const QByteArray &b = *reinterpret_cast<const QByteArray *>(at);
            sqlite3_bind_blob(st, column, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case AttributeType::Integer:
        case AttributeType::Date:
            sqlite3_bind_int64(st, column, narrow);
            break;
        case AttributeType::Boolean:
            sqlite3_bind_int64(st, column, narrow != 0 ? 1 : 0);
            break;
        case AttributeType::Double: {
            double v;
            std::memcpy(&v, at, sizeof v);
            sqlite3_bind_double(st, column, v);
            break;
        }
        case AttributeType::DayDate:
            sqlite3_bind_int64(st, column, QDate::fromJulianDay(narrow).toJulianDay());
            break;
        }
        at += (wide >> cell & 1) ? sizeof(QString) : sizeof(qint64);
    }
}

Error SqliteStore::writeObjects(ManagedObjectContext *context)
{
    if (!m_relInsert) {
        if (Error e = prepare("INSERT INTO Z_REL (owner, rel, pos, target) VALUES (?1, ?2, ?3, ?4)",
                              &m_relInsert))
            return e;
        if (Error e = prepare("DELETE FROM Z_REL WHERE owner = ?1 AND rel = ?2", &m_relDeleteOwnerRel))
            return e;
        if (Error e = prepare("DELETE FROM Z_REL WHERE owner = ?1", &m_relDeleteOwner))
            return e;
        if (Error e = prepare("INSERT OR REPLACE INTO Z_META (key, value) VALUES (?1, ?2)",
                              &m_metaUpsert))
            return e;
    }
    for (auto &[entity, statements] : m_statements)
        statements.pendingInserts.clear();
    // New rows are written a batch of one kind at a time, each in one statement: most of a
    // row's cost in SQLite is that of running a statement.
    std::vector<const EntityDescription *> inserted;
    for (BaseObject *o : context->objectsToSave()) {
        const bool insert = !o->m_deleted && !o->m_inStore;
        const bool remove = o->m_deleted && o->m_inStore;
        const bool update = !o->m_deleted && o->m_inStore && o->m_rowDirty;
        if (!insert && !remove && !update && !(o->m_dirtyToManyMask && !o->m_deleted))
            continue;
        if (insert) {
            std::vector<BaseObject *> &pending = statementsOf(o->entity()).pendingInserts;
            if (pending.empty() && std::find(inserted.begin(), inserted.end(), o->entity()) == inserted.end())
                inserted.push_back(o->entity());
            pending.push_back(o);
            if (pending.size() >= InsertBatch)
                if (Error e = writeInsertedRows(o->entity(), false))
                    return e;
        } else if (remove || update) {
            sqlite3_stmt *st = nullptr;
            if (Error e = statementFor(o->entity(), remove ? StatementKind::Delete : StatementKind::Update, &st))
                return e;
            int rc = SQLITE_DONE;
            if (remove) {
                sqlite3_bind_int64(st, 1, o->rowID());
                rc = sqlite3_step(st);
                sqlite3_reset(st);
                if (rc == SQLITE_DONE) {
                    sqlite3_bind_int64(m_relDeleteOwner, 1, o->rowID());
                    rc = sqlite3_step(m_relDeleteOwner);
                    sqlite3_reset(m_relDeleteOwner);
                }
                ++m_lastStatistics.rowsDeleted;
            } else {
                m_rowTexts.clear();
                bindRow(st, 1, o, m_rowTexts);
                rc = sqlite3_step(st);
                sqlite3_reset(st);
                ++m_lastStatistics.rowsUpdated;
            }
            if (rc != SQLITE_DONE)
                return StoreSchema::sqliteError(m_db, rc, QString());
            if (rowWrittenHook())
                rowWrittenHook()(m_lastStatistics.total());
        }
        if (o->m_deleted)
            continue;
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            if (!r.toMany || !r.storesRows)
                continue;
            const bool dirty = o->m_dirtyToManyMask & (quint64(1) << r.index);
            if (insert ? !o->toMany(&r).empty() : dirty) {
                if (Error e = writeRelationRows(o, &r, !insert))
                    return e;
            }
        }
    }
    for (const EntityDescription *entity : inserted)
        if (Error e = writeInsertedRows(entity, true))
            return e;
    if (Error e = writePendingRelationRows())
        return e;
    const QByteArray maxRow = QByteArray::number(context->maxRowID());
    sqlite3_bind_text(m_metaUpsert, 1, "maxRowID", -1, SQLITE_STATIC);
    sqlite3_bind_text(m_metaUpsert, 2, maxRow.constData(), int(maxRow.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_metaUpsert);
    sqlite3_reset(m_metaUpsert);
    if (rc != SQLITE_DONE)
        return StoreSchema::sqliteError(m_db, rc, QString());
    return {};
}

Error SqliteStore::save(ManagedObjectContext *context)
{
    m_lastStatistics = {};
    if (!m_db)
        return storeError(StoreSchema::NotOpenError, QStringLiteral("The database is not open."));
    if (m_readOnly)
        return storeError(StoreSchema::ReadOnlyError,
                          QStringLiteral("The database is open in read-only mode."));
    // A new file that holds nothing of the user's yet (usually being filled by an import) has
    // nothing saved that a lost write could damage: its first such save does not wait for the
    // disk to confirm each write. Every later save is synced as usual.
    const int synchronous = m_holdsNoUserData ? pragmaValue("synchronous") : -1;
    if (synchronous > 0)
        StoreSchema::execute(m_db, "PRAGMA synchronous = OFF");
    Error e = StoreSchema::execute(m_db, "BEGIN IMMEDIATE");
    if (!e) {
        m_pendingRelationRows.clear();
        // Its indexes are made once over the rows written rather than kept up row by row, where
        // there are enough rows for that to pay (for some 40 000 rows both cost about the same;
        // below, keeping them up costs less); in the same transaction, so that a failed save
        // leaves them as they were.
        const bool indexesMadeOnce = m_holdsNoUserData && rowsToInsert(context) >= rowsForIndexesMadeOnce;
        if (indexesMadeOnce)
            e = StoreSchema::execute(m_db, StoreSchema::dropIndexStatements().constData());
        if (!e)
            e = writeObjects(context);
        if (!e && indexesMadeOnce)
            e = StoreSchema::execute(m_db, StoreSchema::createIndexStatements().constData());
        if (!e)
            e = StoreSchema::execute(m_db, "COMMIT");
        if (!e)
            m_holdsNoUserData = false;
        if (e) {
            StoreSchema::execute(m_db, "ROLLBACK");
            m_lastStatistics = {};
        }
    }
    if (synchronous > 0) {
        const QByteArray restore = "PRAGMA synchronous = " + QByteArray::number(synchronous);
        StoreSchema::execute(m_db, restore.constData());
    }
    return e;
}

void SqliteStore::setRowsForIndexesMadeOnceForTesting(qsizetype rows)
{
    rowsForIndexesMadeOnce = rows > 0 ? rows : RowsForIndexesMadeOnce;
}

qsizetype SqliteStore::rowsToInsert(const ManagedObjectContext *context)
{
    qsizetype rows = 0;
    for (const BaseObject *o : context->objectsToSave())
        rows += !o->m_deleted && !o->m_inStore;
    return rows;
}

int SqliteStore::pragmaValue(const char *name)
{
    sqlite3_stmt *st = nullptr;
    int value = -1;
    if (prepare(QByteArray("PRAGMA ") + name, &st).isNull() && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return value;
}
