/*
 * Builds the SQLite schema of a store from the entity descriptions in ModelSchema and brings older
 * database files up to the current schema version. Tables, indexes and relationship keys are
 * generated as text from the model; createSchema runs that text on an empty database, and
 * emptyStoreDigest hashes the same text so that a prepared template can be matched to the schema
 * it came from. Migration works on a file in place: a registry maps a version n to the step that
 * leads to n + 1, and migrateDatabaseFile runs the steps one after another, each in its own
 * transaction. The file's version lives in SQLite's user_version, and a marker row in Z_META tells
 * a store from other databases. The migration registry and the template path override are
 * process-wide state behind one mutex.
 */
#include "StoreSchema.h"

#include "core/CoreInfo.h"

#include "core/model/BaseObject.h"
#include "core/model/ModelSchema.h"
#include "core/model/Template.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Guards the migration registry and the two template path override values. QMutex is not
// recursive, so code that holds it must not call registerMigration, unregisterMigration or another
// method here that locks.
QMutex &registryMutex()
{
    static QMutex m;
    return m;
}

// Reads the column names, which are field 1 of each table_info row, until one matches exactly,
// case included. A table that does not exist gives no rows and therefore false, just like a
// missing column. The table name goes into the SQL between quotes without escaping, so it must be
// a plain identifier.
bool tableHasColumn(sqlite3 *db, const char *table, const char *column)
{
    sqlite3_stmt *st = nullptr;
    bool found = false;
    const QByteArray sql = QByteArray("PRAGMA table_info(\"") + table + "\")";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (!found && sqlite3_step(st) == SQLITE_ROW)
            found = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), column) == 0;
    sqlite3_finalize(st);
    return found;
}

// Declared ahead because createTableOfEntity needs it before its definition further down.
const char *sqlType(AttributeType t);

// A table for an entity that a later version added, with the columns its description has now.
// Entities added so must be plain: no to-one relationships of their own and no many-to-many
// rows, which would need keys in Z_RELKEY.
Error createTableOfEntity(sqlite3 *db, const QString &entityName)
{
    // An entity the model does not know counts as success and creates no table.
    const EntityDescription *e = ModelSchema::instance().entity(entityName);
    if (!e)
        return {};
    // The columns follow today's description, not that of the version the step belongs to. A later
    // step that adds a column to such an entity must therefore expect to find it already there and
    // check with tableHasColumn first.
    QByteArray sql = "CREATE TABLE IF NOT EXISTS \"" + e->name().toUtf8() + "\" (Z_ID INTEGER PRIMARY KEY";
    for (const AttributeDescription &a : e->attributes())
        sql += ", \"" + a.name.toUtf8() + "\" " + sqlType(a.type);
    for (const RelationshipDescription &r : e->relationships())
        if (!r.toMany)
            sql += ", \"" + r.name.toUtf8() + "\" INTEGER";
    sql += ")";
    return StoreSchema::execute(db, sql.constData());
}

// The steps every build knows: version n to n + 1.
QMap<int, StoreSchema::MigrationStep> builtInMigrations()
{
    // The key is the version a step starts from. Steps run inside the transaction of
    // migrateDatabaseFile, so they must not begin or commit one, and they leave user_version to
    // it. Returning an error undoes what the step did.
    QMap<int, StoreSchema::MigrationStep> steps;
    // 1 to 2: stored charts carry the date they were stored.
    steps.insert(1, [](sqlite3 *db) -> Error {
        // SQLite has no "IF NOT EXISTS" for ADD COLUMN and reports a duplicate column as an error,
        // hence the check before each ALTER TABLE in these steps. Rows that already exist read
        // NULL in a column added without a default.
        if (tableHasColumn(db, "SavedChart", "date"))
            return {};
        return StoreSchema::execute(db, "ALTER TABLE \"SavedChart\" ADD COLUMN \"date\" INTEGER");
    });
    // 2 to 3: stored reports carry the date they were stored.
    steps.insert(2, [](sqlite3 *db) -> Error {
        if (tableHasColumn(db, "SavedReport", "date"))
            return {};
        return StoreSchema::execute(db, "ALTER TABLE \"SavedReport\" ADD COLUMN \"date\" INTEGER");
    });
    // 3 to 4: persons and families remember the plausibility checks the user ignored for them.
    steps.insert(3, [](sqlite3 *db) -> Error {
        for (const char *table : {"Person", "Family"}) {
            if (tableHasColumn(db, table, "excludedPlausibilityAnalyzers"))
                continue;
            const QByteArray sql = QByteArray("ALTER TABLE \"") + table
                                   + "\" ADD COLUMN \"excludedPlausibilityAnalyzers\" TEXT";
            if (Error e = StoreSchema::execute(db, sql.constData()))
                return e;
        }
        return {};
    });
    // 4 to 5: conclusion types carry a default flag, a placeholder switch and their own icon.
    steps.insert(4, [](sqlite3 *db) -> Error {
        static const char *const tables[] = {
            "ConclusionPersonEventType", "ConclusionFamilyEventType", "ConclusionPersonFactType",
            "ConclusionAdditionalNameType", "ConclusionAssociateRelationType",
            "ConclusionToDoPriorityType", "ConclusionToDoStatusType", "ConclusionToDoTypeType"};
        static const char *const columns[][2] = {
            {"isDefault", "INTEGER"}, {"showPlaceholder", "INTEGER"}, {"iconPNGData", "BLOB"}};
        // Eight tables times three columns give at most 24 ALTER TABLE statements, each checked by
        // itself, so a table that has only some of the columns gets just the others.
        for (const char *table : tables)
            for (const auto &column : columns) {
                if (tableHasColumn(db, table, column[0]))
                    continue;
                const QByteArray sql = QByteArray("ALTER TABLE \"") + table + "\" ADD COLUMN \""
                                       + column[0] + "\" " + column[1];
                if (Error e = StoreSchema::execute(db, sql.constData()))
                    return e;
            }
        return {};
    });
    // 5 to 6: template keys gain a GEDCOM tag (and a type, or local and international names),
    // templates a favourite flag (and a country), key relations their citation settings per mode.
    steps.insert(5, [](sqlite3 *db) -> Error {
        // Each definition must begin with the quoted column name, since the loop below cuts the
        // name out of it for the check.
        QList<QPair<QByteArray, QByteArray>> columns = {
            {"SourceTemplateKey", "\"type\" INTEGER"},
            {"SourceTemplateKey", "\"gedcomTag\" TEXT"},
            {"PlaceTemplateKey", "\"localName\" TEXT"},
            {"PlaceTemplateKey", "\"internationalName\" TEXT"},
            {"PlaceTemplateKey", "\"gedcomTag\" TEXT"},
            {"SourceTemplate", "\"isFavoriteTemplate\" INTEGER"},
            {"PlaceTemplate", "\"isFavoriteTemplate\" INTEGER"},
            {"PlaceTemplate", "\"countryIdentifier\" TEXT"},
            {"SourceTemplateKeyRelation", "\"isDateForDisplayComponent\" INTEGER"}};
        for (const TemplateKind kind : {TemplateKind::Source, TemplateKind::Place}) {
            const TemplateKindNames &names = TemplateKindNames::of(kind);
            // One column per base key and citation mode. The number of modes comes from the
            // current model, so a mode added later appears here only for files that still pass
            // through this step; files already past it need a step of their own.
            for (int mode = 0; mode < names.citationModeCount; ++mode)
                for (const QString &base : BaseTemplateKeyRelation::citationBaseKeys(kind)) {
                    // Keys of older templates appear in every citation until the user says otherwise.
                    const QByteArray fallback =
                        base == BaseTemplateKeyRelation::CitationEnabled ? " DEFAULT 1" : " DEFAULT 0";
                    columns.append({names.relationEntity.toUtf8(),
                                    "\"" + BaseTemplateKeyRelation::citationKeyForKeyForCitationMode(base, mode).toUtf8()
                                        + "\" INTEGER" + fallback});
                }
        }
        for (const auto &[table, definition] : columns) {
            // Takes the text between the first two quotes. For "type" INTEGER in its quoted form
            // the closing quote is at index 5, so mid(1, 4) gives type.
            const QByteArray column = definition.mid(1, definition.indexOf('"', 1) - 1);
            if (tableHasColumn(db, table.constData(), column.constData()))
                continue;
            const QByteArray sql = "ALTER TABLE \"" + table + "\" ADD COLUMN " + definition;
            if (Error e = StoreSchema::execute(db, sql.constData()))
                return e;
        }
        return {};
    });
    // 6 to 7: stored books keep their contents as "bookData" and carry an author and a date.
    steps.insert(6, [](sqlite3 *db) -> Error {
        // The rename has to come before the loop below. Otherwise the loop would add an empty
        // bookData, and the stored contents would stay behind under the old name. When neither
        // column exists, the loop adds bookData as a new one.
        if (tableHasColumn(db, "SavedBook", "bookContentsData") && !tableHasColumn(db, "SavedBook", "bookData"))
            if (Error e = StoreSchema::execute(
                    db, "ALTER TABLE \"SavedBook\" RENAME COLUMN \"bookContentsData\" TO \"bookData\""))
                return e;
        for (const auto &[column, definition] :
             {std::pair{"bookData", "\"bookData\" BLOB"}, std::pair{"author", "\"author\" TEXT"},
              std::pair{"date", "\"date\" INTEGER"}}) {
            if (tableHasColumn(db, "SavedBook", column))
                continue;
            const QByteArray sql = QByteArray("ALTER TABLE \"SavedBook\" ADD COLUMN ") + definition;
            if (Error e = StoreSchema::execute(db, sql.constData()))
                return e;
        }
        return {};
    });
    // 7 to 8: story sections record what they are about (a many-to-many relationship whose rows
    // need their key in Z_RELKEY).
    steps.insert(7, [](sqlite3 *db) -> Error {
        // The id is the highest one present plus one: 41 gives 42, and an empty table gives 1. It
        // can thus differ from the storeKey that createSchema writes into a new store for the same
        // relationship. The NOT EXISTS clause keeps a second row for the same entity and name from
        // being added.
        return StoreSchema::execute(
            db, "INSERT INTO Z_RELKEY (id, entity, name) "
                "SELECT (SELECT COALESCE(MAX(id), 0) + 1 FROM Z_RELKEY), 'BaseObject', "
                "'storySections' WHERE NOT EXISTS (SELECT 1 FROM Z_RELKEY "
                "WHERE entity = 'BaseObject' AND name = 'storySections')");
    });
    // 8 to 9: places and place details keep their geographic-names ID, stories the dates they
    // span (with their sortable days) and associate relations a date.
    steps.insert(8, [](sqlite3 *db) -> Error {
        static const char *const columns[][3] = {
            {"Place", "geoNameID", "TEXT"},
            {"PlaceDetail", "geoNameID", "TEXT"},
            {"Story", "fromDate", "TEXT"},
            {"Story", "toDate", "TEXT"},
            {"Story", "cached_fromDateAsDate", "INTEGER"},
            {"Story", "cached_toDateAsDate", "INTEGER"},
            {"AssociateRelation", "date", "TEXT"}};
        for (const auto &column : columns) {
            if (tableHasColumn(db, column[0], column[1]))
                continue;
            const QByteArray sql = QByteArray("ALTER TABLE \"") + column[0] + "\" ADD COLUMN \""
                                   + column[1] + "\" " + column[2];
            if (Error e = StoreSchema::execute(db, sql.constData()))
                return e;
        }
        return {};
    });
    // 9 to 10: the research assistant keeps what the user put off or will not answer.
    steps.insert(9, [](sqlite3 *db) -> Error {
        return createTableOfEntity(db, QStringLiteral("ResearchAssistantMark"));
    });
    // 10 to 11: the owner columns of events and facts and the unique IDs of persons and
    // families are indexed, so that one person's or family's part is read without the rest.
    steps.insert(10, [](sqlite3 *db) -> Error {
        // Asks for the indexes of the current model, not only those this step is named for. An
        // index on a table or column that only a later step adds would be requested here too
        // early.
        return StoreSchema::execute(db, StoreSchema::createIndexStatements().constData());
    });
    // 11 to 12: the spouse columns of families are indexed too, so that a person's families are
    // read without the others.
    steps.insert(11, [](sqlite3 *db) -> Error {
        // Runs the same text as the step before. A file coming from version 10 has these indexes
        // by now and IF NOT EXISTS passes over them, while a file that starts at version 11 gets
        // the ones it lacks.
        return StoreSchema::execute(db, StoreSchema::createIndexStatements().constData());
    });
    return steps;
}

// Kept apart from the path itself, so that an empty path can be an override too. Read and write it
// only with registryMutex held.
bool &templatePathOverridden()
{
    static bool overridden = false;
    return overridden;
}

QString &templatePathOverride()
{
    static QString path;
    return path;
}

// Filled with the built-in steps on first use, whichever method that comes from. Callers hold
// registryMutex while they use the reference.
QMap<int, StoreSchema::MigrationStep> &registry()
{
    static QMap<int, StoreSchema::MigrationStep> r = builtInMigrations();
    return r;
}

// Gives the declared column type, with truth values and both kinds of date kept as INTEGER. The
// result becomes part of the CREATE TABLE text, so changing a mapping also changes
// emptyStoreDigest, while tables in existing files keep their old declaration.
const char *sqlType(AttributeType t)
{
    switch (t) {
    case AttributeType::String: return "TEXT";
    case AttributeType::Integer:
    case AttributeType::Boolean:
    case AttributeType::Date:
    case AttributeType::DayDate: return "INTEGER";
    case AttributeType::Double: return "REAL";
    case AttributeType::Data: return "BLOB";
    }
    return "BLOB";
}

} // namespace

int StoreSchema::currentVersion()
{
    return CoreInfo::schemaVersion();
}

// Runs one or more statements separated by semicolons and stops at the first that fails. Those
// before it stay in effect unless the caller has opened a transaction and rolls it back.
Error StoreSchema::execute(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return {};
    // The message is allocated by SQLite, so it is copied before sqlite3_free releases it. Freeing
    // a null pointer does nothing.
    const QString text = message ? QString::fromUtf8(message) : QString();
    sqlite3_free(message);
    return sqliteError(db, rc, text);
}

// Sorts SQLite's result codes into the few error codes of this domain and keeps the full code and
// message as user info. A code that matches no group, such as SQLITE_BUSY, is reported as
// WriteFailedError.
Error StoreSchema::sqliteError(sqlite3 *db, int rc, const QString &what)
{
    // Extended result codes carry the primary code in their low byte: SQLITE_CANTOPEN_ISDIR is
    // 526, and 526 & 0xff is 14, SQLITE_CANTOPEN.
    const int primary = rc & 0xff;
    int code = WriteFailedError;
    QString description;
    if (primary == SQLITE_FULL) {
        code = DiskFullError;
        description = QStringLiteral("The database could not be saved because the disk is full.");
    } else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        code = DamagedDatabaseError;
        description = QStringLiteral("The database file is damaged or is not a database.");
    } else if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM) {
        code = CannotOpenError;
        description = QStringLiteral("The database file cannot be written or opened.");
    } else {
        description = QStringLiteral("The database reported an error.");
    }
    Error e(ErrorDomain, code, description);
    e.setUserInfoValue(QStringLiteral("sqliteCode"), rc);
    // Without a text from the caller, the connection's latest message is used. This must therefore
    // be called before the connection is closed or used for another statement.
    e.setUserInfoValue(QStringLiteral("sqliteMessage"),
                       what.isEmpty() && db ? QString::fromUtf8(sqlite3_errmsg(db)) : what);
    return e;
}

// Gives -1 when the value cannot be read. A database in which it was never set gives 0, so 0 alone
// does not show that a file is a store; that is what hasFormatMarker is for.
int StoreSchema::userVersion(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    int v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return v;
}

bool StoreSchema::hasFormatMarker(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    bool ok = false;
    // In a database without a Z_META table the prepare itself fails, and the answer stays false.
    if (sqlite3_prepare_v2(db, "SELECT value FROM Z_META WHERE key = ?1", -1, &st, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(st, 1, FormatMarkerKey, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const char *v = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            ok = v && qstrcmp(v, FormatMarkerValue) == 0;
        }
    }
    sqlite3_finalize(st);
    return ok;
}

// Gives -1 for a path that is no file, a file that does not open and a database without the
// marker. Opening read-only means that asking creates and changes nothing.
int StoreSchema::schemaVersionOfDatabaseFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return -1;
    sqlite3 *db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && hasFormatMarker(db))
        version = userVersion(db);
    // Also reached when opening failed, since SQLite usually hands out a connection even then, and
    // closing null is harmless. Both helpers finalize their statements, without which the close
    // would be refused.
    sqlite3_close(db);
    return version;
}

// Replaces a step already known for that version, a built-in one included.
void StoreSchema::registerMigration(int fromVersion, MigrationStep step)
{
    QMutexLocker lock(&registryMutex());
    registry().insert(fromVersion, std::move(step));
}

// Removes whatever step is registered, and a built-in step that was replaced does not come back.
// Migration from that version then ends with MissingMigrationError.
void StoreSchema::unregisterMigration(int fromVersion)
{
    QMutexLocker lock(&registryMutex());
    registry().remove(fromVersion);
}

// Commits after every step, so a failure leaves the file at the last version it reached. If a file
// at version 3 fails in the step from 5 to 6, it stays at version 5 and a later call goes on from
// there.
Error StoreSchema::migrateDatabaseFile(const QString &path, const ProgressCallback &progress)
{
    const int start = schemaVersionOfDatabaseFile(path);
    if (start < 0)
        return Error(ErrorDomain, NotOurDatabaseError,
                     QStringLiteral("The file is not an Arborlore database."));
    if (start > currentVersion())
        return Error(ErrorDomain, NewerVersionError,
                     QStringLiteral("The database was written by a newer version of Arborlore."));
    if (start == currentVersion()) {
        if (progress)
            progress(1.0);
        return {};
    }
    sqlite3 *db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a file that has vanished since the check above is an
    // error and not a new empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        Error e = sqliteError(db, sqlite3_errcode(db), QString());
        sqlite3_close(db);
        return e;
    }
    const int steps = currentVersion() - start;
    Error result;
    for (int v = start; v < currentVersion(); ++v) {
        MigrationStep step;
        {
            // The lock covers only the copying of the step. Running the step under it would block
            // other threads for as long as the step takes, and a step that registers another would
            // deadlock.
            QMutexLocker lock(&registryMutex());
            step = registry().value(v);
        }
        if (!step) {
            result = Error(ErrorDomain, MissingMigrationError,
                           QStringLiteral("No migration is known from database version %1.").arg(v));
            break;
        }
        // IMMEDIATE takes the write lock at once, so a database that another connection is writing
        // to fails here, before the step has done anything. No transaction is open in that case,
        // and so the loop ends without a rollback.
        if ((result = execute(db, "BEGIN IMMEDIATE")))
            break;
        result = step(db);
        if (!result) {
            // Set in the same transaction as the step, because user_version is part of the
            // database file. The version and the changes it stands for are kept or dropped
            // together.
            const QByteArray pragma = "PRAGMA user_version = " + QByteArray::number(v + 1);
            result = execute(db, pragma.constData());
        }
        if (!result)
            result = execute(db, "COMMIT");
        if (result) {
            // Also covers a COMMIT that failed and left the transaction open. The result of the
            // rollback is ignored so that the first error is the one passed on.
            execute(db, "ROLLBACK");
            Error wrapped(ErrorDomain, MigrationFailedError,
                          QStringLiteral("The database could not be migrated from version %1.").arg(v));
            wrapped.setUnderlyingError(result);
            result = wrapped;
            break;
        }
        // Counts finished steps: from version 9 to 12 the calls report 1/3, 2/3 and 1.
        if (progress)
            progress(double(v - start + 1) / steps);
    }
    // Runs once, after the last step. The steps are committed by then, so a failed check is
    // reported but takes nothing back.
    if (!result) {
        sqlite3_stmt *st = nullptr;
        bool intact = false;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            intact = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        if (!intact)
            result = Error(ErrorDomain, DamagedDatabaseError,
                           QStringLiteral("The migrated database did not pass its integrity check."));
    }
    sqlite3_close(db);
    return result;
}

// The statements have no IF NOT EXISTS and so need a database without these tables. Columns come
// in model order, attributes before to-one relationships, whereas a migrated table has its added
// columns at the end. Statements must therefore address columns by name, not by position.
QByteArray StoreSchema::createTableStatements()
{
    // Without a rowid, Z_REL is stored in the order of its primary key, so the rows of one owner
    // and relationship lie together, sorted by pos. The key allows one row per position but does
    // not stop a target from appearing at two positions.
    QByteArray sql = "CREATE TABLE Z_META (key TEXT PRIMARY KEY, value);"
                     "CREATE TABLE Z_RELKEY (id INTEGER PRIMARY KEY, entity TEXT NOT NULL, "
                     "name TEXT NOT NULL);"
                     "CREATE TABLE Z_REL (owner INTEGER NOT NULL, rel INTEGER NOT NULL, "
                     "pos INTEGER NOT NULL, target INTEGER NOT NULL, "
                     "PRIMARY KEY (owner, rel, pos)) WITHOUT ROWID;";
    // Appended piece by piece into room made once: the text is long (every table of the model)
    // and made whenever a new store is.
    const std::vector<const EntityDescription *> entities = ModelSchema::instance().concreteEntities();
    qsizetype length = sql.size();
    for (const EntityDescription *e : entities) {
        // Estimated on the high side. The fixed text of a table takes 43 characters and that of an
        // INTEGER column 12, and to-many relationships are counted although they add no text.
        // Should a name need more bytes than characters, the array simply grows.
        length += 64 + e->name().size();
        for (const AttributeDescription &a : e->attributes())
            length += 16 + a.name.size();
        for (const RelationshipDescription &r : e->relationships())
            length += 16 + r.name.size();
    }
    sql.reserve(length);
    const auto appendName = [&sql](const QString &name) {
        sql += '"';
        // The names of the model are ASCII, copied as they are; any other as UTF-8.
        if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            const qsizetype at = sql.size();
            // Resized first, because growing may move the buffer; data() is only taken afterwards.
            sql.resize(at + name.size());
            std::transform(name.begin(), name.end(), sql.data() + at, [](QChar c) { return char(c.unicode()); });
        } else {
            sql += name.toUtf8();
        }
        sql += '"';
    };
    for (const EntityDescription *e : entities) {
        sql += "CREATE TABLE ";
        appendName(e->name());
        sql += " (Z_ID INTEGER PRIMARY KEY";
        for (const AttributeDescription &a : e->attributes()) {
            sql += ", ";
            appendName(a.name);
            sql += ' ';
            sql += sqlType(a.type);
        }
        for (const RelationshipDescription &r : e->relationships()) {
            if (r.toMany)
                continue;
            sql += ", ";
            appendName(r.name);
            sql += " INTEGER";
        }
        sql += ");";
    }
    return sql;
}

QByteArray StoreSchema::createIndexStatements()
{
    return indexStatements(true);
}

QByteArray StoreSchema::dropIndexStatements()
{
    return indexStatements(false);
}

// Creating and dropping share this walk, so both always name the same indexes. For a table T and a
// column c the index is called Z_T_c. A change in what is selected here alters new stores and
// their digest, but existing files get it only through a further migration step.
QByteArray StoreSchema::indexStatements(bool create)
{
    QByteArray sql;
    const auto index = [&sql, create](const EntityDescription *e, const QByteArray &column) {
        const QByteArray table = e->name().toUtf8();
        const QByteArray name = "\"Z_" + table + '_' + column + '"';
        if (create)
            sql += "CREATE INDEX IF NOT EXISTS " + name + " ON \"" + table + "\" (\"" + column + "\");";
        else
            sql += "DROP INDEX IF EXISTS " + name + ';';
    };
    const std::vector<const EntityDescription *> tables = ModelSchema::instance().concreteEntities();
    // Finds to-many relationships whose members are read by owner and indexes the column that
    // points back. The owner check counts a relationship once, at the entity that declares it.
    // Each concrete kind of member has its own table and thus needs its own index.
    for (const EntityDescription *e : ModelSchema::instance().entities())
        for (const RelationshipDescription &r : e->relationships())
            if (r.readsMembersOfOneOwner && r.owner == e)
                for (const EntityDescription *member : tables)
                    if (member->isKindOf(r.inverse->owner))
                        index(member, r.inverse->name.toUtf8());
    // The attribute is taken by its slot, so the unique ID must stay at that position in the
    // attribute list of each entity chosen here.
    for (const EntityDescription *e : tables)
        if (uniqueIDIsIndexed(e))
            index(e, e->attributes()[BaseObjectSlots::UniqueID].name.toUtf8());
    return sql;
}

// Entities derived from one of the two count as well. A name the model does not know is passed
// over.
bool StoreSchema::uniqueIDIsIndexed(const EntityDescription *entity)
{
    const ModelSchema &schema = ModelSchema::instance();
    for (const char *name : {"Person", "Family"})
        if (const EntityDescription *kind = schema.entity(QString::fromLatin1(name)); kind && entity->isKindOf(kind))
            return true;
    return false;
}

// Covers everything that shapes an empty store: marker, version, tables, indexes and relationship
// keys. A change to one of them gives another digest, a string of 64 hex digits.
QByteArray StoreSchema::emptyStoreDigest()
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(FormatMarkerValue);
    hash.addData(QByteArray::number(currentVersion()));
    hash.addData(createTableStatements());
    hash.addData(createIndexStatements());
    for (const auto &[key, entity, name] : relationshipKeyRows())
        hash.addData(QByteArray::number(key) + ' ' + entity + ' ' + name + ';');
    return hash.result().toHex();
}

// Lists relationships that store their own rows, once each at the declaring entity, with the fixed
// key from the model. createSchema and emptyStoreDigest both use this list, so its order matters
// for the digest.
std::vector<std::tuple<int, QByteArray, QByteArray>> StoreSchema::relationshipKeyRows()
{
    std::vector<std::tuple<int, QByteArray, QByteArray>> rows;
    for (const EntityDescription *e : ModelSchema::instance().entities()) {
        for (const RelationshipDescription &r : e->relationships()) {
            if (r.storesRows && r.owner == e)
                rows.emplace_back(r.storeKey, e->name().toUtf8(), r.name.toUtf8());
        }
    }
    return rows;
}

// The override wins, even without an application object. Otherwise the path is relative to the
// executable: a program in /usr/bin gives /usr/share/arborlore/store/EmptyStore.sqlite.
QString StoreSchema::emptyStoreTemplatePath()
{
    QMutexLocker lock(&registryMutex());
    if (templatePathOverridden())
        return templatePathOverride();
    if (!QCoreApplication::instance())
        return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../share/arborlore/store/EmptyStore.sqlite"));
}

// Passing false for overriding brings the computed path back; the path given with it is stored but
// not read.
void StoreSchema::setEmptyStoreTemplatePathForTesting(const QString &path, bool overriding)
{
    QMutexLocker lock(&registryMutex());
    templatePathOverridden() = overriding;
    templatePathOverride() = path;
}

// Carries one error through all stages, each of which runs only while there is none, so that the
// clean-up at the end is reached on every way through.
Error StoreSchema::writeEmptyStoreTemplate(const QString &path)
{
    // createSchema needs an empty database and would fail on the tables of an earlier template.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Error e;
    if (rc != SQLITE_OK)
        e = sqliteError(db, rc, QString());
    if (!e)
        e = createSchema(db, QString());
    sqlite3_stmt *st = nullptr;
    if (!e && sqlite3_prepare_v2(db, "INSERT INTO Z_META (key, value) VALUES (?1, ?2)", -1, &st,
                                 nullptr) != SQLITE_OK)
        e = sqliteError(db, sqlite3_errcode(db), QString());
    if (!e) {
        const QByteArray digest = emptyStoreDigest();
        sqlite3_bind_text(st, 1, TemplateDigestKey, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, digest.constData(), int(digest.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            e = sqliteError(db, sqlite3_errcode(db), QString());
    }
    // The statement has to go before the connection, and the connection before the file is
    // removed, since some platforms do not delete an open file. Removing it on failure leaves no
    // half-made template behind.
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (e)
        QFile::remove(path);
    return e;
}

// Must be called with no transaction open, since it begins its own. The marker, the relationship
// keys and the version are written in that transaction together with the tables.
Error StoreSchema::createSchema(sqlite3 *db, const QString &databaseIdentifier)
{
    const QByteArray sql = "BEGIN IMMEDIATE;" + createTableStatements() + createIndexStatements();
    if (Error e = execute(db, sql.constData())) {
        execute(db, "ROLLBACK");
        return e;
    }
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Z_RELKEY (id, entity, name) VALUES (?1, ?2, ?3)", -1, &st,
                       nullptr);
    for (const auto &[key, entity, name] : relationshipKeyRows()) {
        sqlite3_bind_int(st, 1, key);
        sqlite3_bind_text(st, 2, entity.constData(), int(entity.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, name.constData(), int(name.size()), SQLITE_STATIC);
        sqlite3_step(st);
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // must come before the next round. The names are bound as SQLITE_STATIC because the row
        // list outlives each step.
        sqlite3_reset(st);
    }
    // Finalized here because the next prepare overwrites st, which would lose the first statement.
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO Z_META (key, value) VALUES (?1, ?2)", -1, &st, nullptr);
    const QByteArray id = databaseIdentifier.toUtf8();
    const std::pair<const char *, QByteArray> rows[] = {
        {FormatMarkerKey, QByteArray(FormatMarkerValue)},
        {"databaseIdentifier", id},
        {"maxRowID", QByteArray("0")},
    };
    for (const auto &[key, value] : rows) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    const QByteArray pragma = "PRAGMA user_version = " + QByteArray::number(currentVersion());
    if (Error e = execute(db, pragma.constData())) {
        execute(db, "ROLLBACK");
        return e;
    }
    return execute(db, "COMMIT");
}
