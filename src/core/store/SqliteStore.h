#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class BaseObject;
class ManagedObjectContext;
class ObjectArena;
class EntityDescription;
struct RelationshipDescription;

// What an open left to read on first use: the parts of the tables of the kinds loaded on
// demand, their counts, and the to-ones of loaded objects naming rows not read yet.
struct RowsLoadedOnDemand
{
    struct TablePart
    {
        const EntityDescription *entity = nullptr;
        qint64 fromID = 0;
        qint64 toID = 0;
        qint64 expectedRows = 0;
    };
    struct ToOne
    {
        BaseObject *object = nullptr;
        const RelationshipDescription *rel = nullptr;
        qint64 target = 0;
    };
    std::vector<TablePart> parts;
    QHash<const EntityDescription *, int> storedCounts;
    std::vector<ToOne> toOnes;

    // What reading the objects that one object reaches takes (SqliteStore::loadOnDemandFor()):
    // the to-many rows the open did not link into the lists of their owners, in the order of
    // their owners, and where toOnes names each target and holds each object (sorted when
    // first needed). The members of a list read by owner
    // (RelationshipDescription::readsMembersOfOneOwner) are found by the index on the owner
    // column of their table.
    struct Row
    {
        qint64 owner = 0;
        const RelationshipDescription *rel = nullptr;
        qint64 target = 0;
    };
    std::vector<Row> rows;
    bool toOnesSorted = false;
    std::vector<size_t> toOnesByTarget, toOnesByObject; // indexes into toOnes
    // The objects whose relationships were read so (to be read again with the rest), and the
    // rows read for them.
    std::vector<BaseObject *> readAlone;
    qint64 rowsReadAlone = 0;

    // Persons and families, when the open left them too (ModelSchema::defersFirstPart()): the
    // parts of their tables, their counts, and the to-ones of objects read at the open that
    // name them (the targets of the same to-ones of the rest are in toOnes above). The rows of
    // the to-many table that reach them are in rows.
    struct FirstPart
    {
        std::vector<TablePart> parts;
        QHash<const EntityDescription *, int> storedCounts;
        std::vector<ToOne> toOnes;
        bool sorted = false;
        std::vector<size_t> toOnesByTarget, toOnesByObject; // indexes into toOnes
        std::vector<size_t> rowsByTarget; // indexes into rows, by target, in their order
        // Persons and families read one by one, and the rows read so.
        std::vector<BaseObject *> readAlone;
        qint64 rowsReadAlone = 0;
        bool reading = false;
    } first;
};

// The SQLite file of one database. Loading reads every table into a context; saving writes
// only the rows of changed objects, with prepared statements, in one transaction.
class SqliteStore
{
public:
    struct SaveStatistics
    {
        int rowsInserted = 0;
        int rowsUpdated = 0;
        int rowsDeleted = 0;
        int relationRowsWritten = 0;
        int total() const { return rowsInserted + rowsUpdated + rowsDeleted + relationRowsWritten; }
    };

    explicit SqliteStore(const QString &path);
    ~SqliteStore();
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    // Creates a new, empty store file (which must not exist yet).
    static Error createStoreFile(const QString &path, const QString &databaseIdentifier);
    // The same at the store's path, leaving the store open for writing as open(false) does.
    Error create(const QString &databaseIdentifier);

    Error open(bool readOnly);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }
    const QString &path() const { return m_path; }
    const QString &databaseIdentifier() const { return m_databaseIdentifier; }

    // Reads the tree into the context; the kinds loaded on demand are left for
    // loadOnDemandInto(), which the context calls when they are first asked for.
    Error loadInto(ManagedObjectContext *context);
    // The same for a file createStoreFile() has just made, which holds no objects yet.
    Error loadNewStoreInto(ManagedObjectContext *context);
    Error loadOnDemandInto(ManagedObjectContext *context, RowsLoadedOnDemand &rows);
    // Reads the objects the stored object reaches of those left for later (its events, facts
    // and citations, theirs in turn), and fills its relationships that reach them and every
    // relationship of what is read, as the whole read would; loadOnDemandInto() still reads
    // the rest afterwards. For objects whose entity readsObjectsLoadedOnDemandAlone().
    Error loadOnDemandFor(ManagedObjectContext *context, RowsLoadedOnDemand &rows, BaseObject *object);
    // Reads the persons and families left for later (RowsLoadedOnDemand::first), keeping those
    // read before one by one, and links them as the open does, leaving the rest to read.
    Error loadFirstPartInto(ManagedObjectContext *context, RowsLoadedOnDemand &rows);
    // Makes the object's relationships that reach persons and families complete: a person's or
    // family's lists, reading the rows of their members not read yet (and of the persons those
    // name), or the to-ones of an object read at the open. For objects whose entity
    // readsFirstPartAlone().
    Error loadFirstPartFor(ManagedObjectContext *context, RowsLoadedOnDemand &rows, BaseObject *object);
    // The context's object of the entity (or a subentity) with the unique ID, found by the index
    // on the unique IDs of the kind's tables (StoreSchema::uniqueIDIsIndexed()) rather than an
    // index of every object's ID in memory. The row found must still hold the ID, and no object
    // changed or made since the last save may hold it too; *answered is false where the store
    // cannot tell so (the context then asks its own index).
    BaseObject *storedObjectForUniqueID(const ManagedObjectContext *context, const QString &uniqueID,
                                        const EntityDescription *entity, bool *answered);
    // Whether opens read every table at once (as a comparison of the two ways does).
    static void setLoadsEverythingWhenOpening(bool on);
    // From how many of their rows on opens leave persons and families for later too (tests; 0
    // restores the default).
    static void setLeavesPersonsAndFamiliesForLaterFromRows(qint64 rows);
    Error save(ManagedObjectContext *context);
    const SaveStatistics &lastSaveStatistics() const { return m_lastStatistics; }
    // From how many new rows on the first fill of a file drops its indexes and makes them
    // once afterwards (tests; 0 restores the default).
    static constexpr qsizetype RowsForIndexesMadeOnce = 40000;
    static void setRowsForIndexesMadeOnceForTesting(qsizetype rows);
    // Says that the file holds only what a new package starts with; the next save that
    // succeeds ends it.
    void setHoldsNoUserData(bool on) { m_holdsNoUserData = on; }
    bool holdsNoUserData() const { return m_holdsNoUserData; }

    // Writes a consistent copy of the saved state to a new file.
    Error backupToFile(const QString &path) const;

    // Limits the file's growth so that a save runs into "disk full" (tests only).
    void setMaximumPageCountForTesting(int extraPages);
    // Called after every written row during a save (tests only: crash in mid-save).
    static void setRowWrittenHookForTesting(std::function<void(int rowsWritten)> hook);

private:
    // The UTF-8 of the texts bound to the rows being written (bound without a copy), in a few
    // blocks kept from one batch of rows to the next.
    class BoundTexts
    {
    public:
        // Room for bytes that stays where it is until clear().
        char *room(qsizetype bytes);
        // The text's UTF-8 in room of its own; its length in *length.
        const char *utf8(QStringView text, int *length);
        void clear();

    private:
        static constexpr qsizetype BlockBytes = 256 * 1024;
        std::vector<std::unique_ptr<char[]>> m_blocks;
        size_t m_block = 0;
        qsizetype m_used = 0;
        std::vector<std::unique_ptr<char[]>> m_large; // texts larger than a block
    };
    struct EntityStatements
    {
        sqlite3_stmt *insert = nullptr;
        sqlite3_stmt *insertBatch = nullptr; // InsertBatch rows at once
        sqlite3_stmt *update = nullptr;
        sqlite3_stmt *remove = nullptr;
        std::vector<BaseObject *> pendingInserts; // new rows of the save not written yet
    };
    static constexpr size_t InsertBatch = 16;
    // The connection, and what open() reads through it before anything else.
    Error openConnection(bool readOnly);
    Error readStoreDescription();
    Error prepare(const QByteArray &sql, sqlite3_stmt **statement);
    enum class StatementKind { Insert, InsertBatch, Update, Delete };
    EntityStatements &statementsOf(const EntityDescription *entity);
    Error statementFor(const EntityDescription *entity, StatementKind kind, sqlite3_stmt **out);
    Error writeObjects(ManagedObjectContext *context);
    // Writes the entity's pending new rows: the full batches, or (all) every one.
    Error writeInsertedRows(const EntityDescription *entity, bool all);
    // Binds the object's row (its ID, attributes and to-ones) from column on; answers the
    // column after it.
    static int bindRow(sqlite3_stmt *st, int column, const class BaseObject *o,
                       BoundTexts &texts);
    static void bindBaseSlots(sqlite3_stmt *st, int column, const class BaseObject *o,
                              BoundTexts &texts);
    // The attributes past the base ones, from column on.
    static void bindCells(sqlite3_stmt *st, int column, const class BaseObject *o,
                          BoundTexts &texts);
    // replace: the object may have rows in the store already, which go first.
    Error writeRelationRows(class BaseObject *object, const RelationshipDescription *rel,
                            bool replace);
    Error writePendingRelationRows();
    void finalizeStatements();
    // The objects the save writes new rows for.
    static qsizetype rowsToInsert(const ManagedObjectContext *context);
    int pragmaValue(const char *name); // -1 when it cannot be read
    struct LoadChunk;
    class LoadTextPool;
    // Reads chunks[next++] until none is left, on a connection of its own, making the objects
    // in the arena.
    static void readChunks(const QString &path, std::vector<LoadChunk *> &chunks,
                           std::atomic<size_t> &next, ObjectArena &arena);
    // A row of the to-many table, read before its objects are linked.
    struct RelationRow
    {
        qint64 owner;
        int rel;
        qint64 target;
    };
    // The count and the least and greatest row id of each entity's table.
    struct TableCount
    {
        qint64 count = 0;
        qint64 low = 0;
        qint64 high = 0;
    };
    static Error countTables(const QString &path, const std::vector<const EntityDescription *> &entities,
                             std::vector<TableCount> *counts);
    static Error readRelationRows(const QString &path, qint64 fromOwner, qint64 toOwner, std::vector<RelationRow> *rows);
    // Reads the chunks on several threads, and the to-many rows meanwhile; the objects' memory
    // is in the arenas.
    // maxRowID: the greatest row id of the file, by which the to-many rows are shared out; they
    // come in parts, in the order of their owners.
    static Error readChunksAndRelationRows(const QString &path, std::vector<LoadChunk> &chunks,
                                           std::vector<std::vector<RelationRow>> *relationRows,
                                           std::vector<ObjectArena> *arenas, qint64 maxRowID = 0);
    // Gives the chunks' objects to the context and links their to-ones (deferring, as
    // linkLoadedToOnes() does, into each chunk's list).
    // keepingObjectsRead: objects read before for single objects (loadOnDemandFor()) are kept
    // in place of their rows read again.
    // firstPart: the chunks are of persons and families, read after the open (whose objects read
    // one by one are kept); deferringFirst: the to-ones that may name them go to each chunk's
    // list too.
    static void adoptChunks(ManagedObjectContext *context, std::vector<LoadChunk> &chunks,
                            std::vector<ObjectArena> &arenas, qint64 objectCount, bool deferring,
                            bool keepingObjectsRead, bool firstPart = false, bool deferringFirst = false);

    // statement (when given) keeps the prepared statement of the chunk's table for the next
    // chunk of the same table.
    static void readChunk(sqlite3 *db, LoadChunk &chunk, ObjectArena &arena, LoadTextPool &texts,
                          sqlite3_stmt **statement = nullptr);
    // The row ids of the stored objects of the entity and its subentities whose unique ID is the
    // text, in the order of the tables and rows; false when a table of the kind has no index on
    // its unique IDs.
    bool rowIDsWithUniqueID(const EntityDescription *entity, const QString &uniqueID, std::vector<qint64> *rowIDs,
                            Error *error);
    // The connection that reads single rows and looks up by index, opened when first needed.
    Error openReadingConnection();
    // The statement of the text on that connection, kept for the next time.
    Error lookUpStatement(const QByteArray &sql, sqlite3_stmt **statement);
    // The row ids of the members of the owner's list read by owner, in the order one read of
    // the rest lists them: by table as the parts come, each table's rows in order.
    Error membersOfOwner(const std::vector<RowsLoadedOnDemand::TablePart> &parts, const RelationshipDescription &list,
                         qint64 owner, std::vector<qint64> *members);
    // Reads the rows of the ids (in the tables loaded on demand of the kind given with each) not
    // read yet into new objects, on the connection kept for that.
    // (Of the parts given; the objects of the rest are complete once read.)
    Error readRowsByID(ManagedObjectContext *context, const std::vector<RowsLoadedOnDemand::TablePart> &parts,
                       std::vector<std::pair<qint64, const EntityDescription *>> ids, std::vector<BaseObject *> *made);
    // Reads the persons and families of the ids not read yet, and those their to-ones name,
    // and links their to-ones; they are marked read alone.
    Error readFirstPartRows(ManagedObjectContext *context, RowsLoadedOnDemand &rows,
                            std::vector<std::pair<qint64, const EntityDescription *>> ids);
    // The to-ones of the objects that name persons or families not read yet: those are read.
    Error readFirstPartTargetsOf(ManagedObjectContext *context, RowsLoadedOnDemand &rows,
                                 const std::vector<BaseObject *> &objects);
    // Targets not loaded yet of to-ones that may name objects loaded on demand go to
    // deferred (when given).
    // deferredFirst: the same for to-ones that may name persons or families.
    static void linkLoadedToOnes(class BaseObject *object, ManagedObjectContext *context,
                                 std::vector<RowsLoadedOnDemand::ToOne> *deferred,
                                 std::vector<RowsLoadedOnDemand::ToOne> *deferredFirst = nullptr);
    static void linkLoadedInverses(class BaseObject *object);
    // The inverse side of the object's to-one rel, which names target.
    static void linkInverse(class BaseObject *object, const RelationshipDescription &rel,
                            class BaseObject *target);
    // Links the to-many rows: all of them, or at an open that leaves objects to read on demand
    // those that lists of loaded objects hold completely, and the rest once they are read.
    // FirstPartAndRest: the rest with persons and families read in the same read.
    enum class RowsPart { All, AtOpen, OnDemand, FirstPartAndRest };
    // At the open, the rows left for later go to kept.
    // firstLater: persons and families are left for later too.
    void linkRelationRows(ManagedObjectContext *context, const std::vector<std::vector<RelationRow>> &parts,
                          RowsPart part, std::vector<RowsLoadedOnDemand::Row> *kept = nullptr,
                          bool firstLater = false) const;
    // Whether a side of a to-many row (the list rel of an object of the entity) is filled when
    // the rest is read, or when persons and families are.
    // Sets the to-ones of objects read at the open that name the objects now read, of the first
    // part or of the rest, in the order the open met them, with their inverses.
    static void linkToOnesNaming(ManagedObjectContext *context, const std::vector<RowsLoadedOnDemand::ToOne> &toOnes,
                                 bool firstPart);
    static bool filledWithRest(const RelationshipDescription &rel, const EntityDescription *entity);
    static bool filledWithFirstPart(const RelationshipDescription &rel, const EntityDescription *entity);

    QString m_path;
    sqlite3 *m_db = nullptr;
    // The connection that reads what one object reaches, with a statement per table.
    sqlite3 *m_readingDb = nullptr;
    QHash<const EntityDescription *, sqlite3_stmt *> m_readingStatements;
    QHash<QByteArray, sqlite3_stmt *> m_lookUpStatements;
    bool m_readOnly = false;
    bool m_holdsNoUserData = false;
    QString m_databaseIdentifier;
    std::vector<std::pair<const EntityDescription *, EntityStatements>> m_statements;
    sqlite3_stmt *m_relInsert = nullptr;
    sqlite3_stmt *m_relInsertBatch = nullptr; // RelationBatch rows at once
    static constexpr size_t RelationBatch = 64;
    std::vector<std::array<qint64, 4>> m_pendingRelationRows; // owner, rel, pos, target
    sqlite3_stmt *m_relDeleteOwnerRel = nullptr;
    sqlite3_stmt *m_relDeleteOwner = nullptr;
    sqlite3_stmt *m_metaUpsert = nullptr;
    // Relationship keys of this file, by the schema's store key, and back.
    QHash<int, int> m_relKeyByRelationship;
    QHash<int, const RelationshipDescription *> m_relationshipByKey;
    SaveStatistics m_lastStatistics;
    BoundTexts m_rowTexts;
};
