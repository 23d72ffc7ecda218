/*
 * Works on SQLite files directly, each call opening a short-lived connection of its own that
 * closes on every return path. Functions that expect an existing database look at the file header
 * before SQLite sees the file. Results come back as an Error with a code and the path, except for
 * the two plain readers, which answer false or -1.
 */
#include "SQLiteFile.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace SQLiteFile {

namespace {

enum Code { CannotOpen = 1, NotADatabase, StatementFailed, TargetExists, BackupFailed, Damaged };

// One connection, closed when the object goes.
class Connection
{
public:
    // SQLite usually hands out a handle even when opening fails. It is kept for the error message
    // and must still be closed, so isOpen() looks at the result code as well.
    Connection(const QString &path, int flags)
    {
        const QByteArray file = QFile::encodeName(path);
        m_rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
        // Lets a statement wait up to two seconds for another connection's lock before it fails as
        // busy.
        if (m_db)
            sqlite3_busy_timeout(m_db, 2000);
    }
    ~Connection()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
    }
    // A copy would close the same handle a second time.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_rc == SQLITE_OK && m_db; }
    sqlite3 *handle() const { return m_db; }
    QString message() const
    {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
    }

private:
    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

Error makeError(int code, const QString &text, const QString &path)
{
    return Error(ErrorDomain, code, text, {{QStringLiteral("path"), path}});
}

// Runs a statement that answers one text or integer column; false on failure.
bool singleValue(sqlite3 *db, const char *sql, QString *text, int *number)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    // Only the first row is read; a statement that gives no row counts as failed.
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) {
        if (text)
            *text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        if (number)
            *number = sqlite3_column_int(stmt, 0);
    }
    // The column's text belongs to the statement, so it is copied into the QString before this
    // call frees it.
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

bool hasSQLiteHeader(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The length is given because the sixteenth byte of the header is a zero. A shorter or empty
    // file compares unequal.
    static const QByteArray magic("SQLite format 3\0", 16);
    return file.read(16) == magic;
}

int readUserVersion(const QString &path)
{
    // SQLite takes an empty file for a new database and would report version 0; the header check
    // turns that into -1.
    if (!hasSQLiteHeader(path))
        return -1;
    Connection connection(path, SQLITE_OPEN_READONLY);
    if (!connection.isOpen())
        return -1;
    int version = -1;
    if (!singleValue(connection.handle(), "PRAGMA user_version", nullptr, &version))
        return -1;
    return version;
}

Error setUserVersion(const QString &path, int version)
{
    if (!hasSQLiteHeader(path))
        return makeError(NotADatabase, QStringLiteral("Not an SQLite database."), path);
    Connection connection(path, SQLITE_OPEN_READWRITE);
    if (!connection.isOpen())
        return makeError(CannotOpen, connection.message(), path);
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(version);
    if (sqlite3_exec(connection.handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return makeError(StatementFailed, connection.message(), path);
    return {};
}

Error createDatabase(const QString &path, int userVersion)
{
    if (QFileInfo::exists(path))
        return makeError(TargetExists, QStringLiteral("The file exists already."), path);
    {
        Connection connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!connection.isOpen())
            return makeError(CannotOpen, connection.message(), path);
        // A table makes SQLite write the file now (an untouched new database stays empty).
        const QByteArray sql = "CREATE TABLE IF NOT EXISTS ArborloreFileInfo (key TEXT);"
                               "PRAGMA user_version = "
                               + QByteArray::number(userVersion);
        if (sqlite3_exec(connection.handle(), sql.constData(), nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return makeError(StatementFailed, connection.message(), path);
    }
    return {};
}

Error snapshotDatabase(const QString &sourcePath, const QString &targetPath)
{
    if (!hasSQLiteHeader(sourcePath))
        return makeError(NotADatabase, QStringLiteral("Not an SQLite database."), sourcePath);
    if (QFileInfo::exists(targetPath))
        return makeError(TargetExists, QStringLiteral("The file exists already."), targetPath);
    // Opened read-only, so that taking a snapshot cannot change the source's content.
    Connection source(sourcePath, SQLITE_OPEN_READONLY);
    if (!source.isOpen())
        return makeError(CannotOpen, source.message(), sourcePath);
    // Collected here rather than returned from the block, because the target's connection must
    // close before a failed copy is removed below.
    Error error;
    {
        Connection target(targetPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!target.isOpen())
            return makeError(CannotOpen, target.message(), targetPath);
        sqlite3_backup *backup = sqlite3_backup_init(target.handle(), "main", source.handle(),
                                                     "main");
        if (!backup) {
            error = makeError(BackupFailed, target.message(), targetPath);
        } else {
            int rc;
            do {
                // Copies 256 pages a step, which is 1 MB with pages of 4096 bytes. Between steps
                // the source is not locked, so other connections can write to it; SQLite then
                // restarts the copy by itself where needed.
                rc = sqlite3_backup_step(backup, 256);
                // A lock held elsewhere is no failure: the step is repeated after 20 ms, without a
                // limit on the attempts. SQLITE_DONE or a real error ends the loop.
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(20);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            // Needed after a failure too, since it releases the backup before either connection
            // closes.
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = makeError(BackupFailed, QString::fromUtf8(sqlite3_errstr(rc)), targetPath);
        }
    }
    if (error)
        QFile::remove(targetPath);
    return error;
}

Error checkIntegrity(const QString &path)
{
    if (!hasSQLiteHeader(path))
        return makeError(NotADatabase, QStringLiteral("Not an SQLite database."), path);
    Connection connection(path, SQLITE_OPEN_READONLY);
    if (!connection.isOpen())
        return makeError(CannotOpen, connection.message(), path);
    QString answer;
    if (!singleValue(connection.handle(), "PRAGMA quick_check", &answer, nullptr))
        return makeError(StatementFailed, connection.message(), path);
    // A sound database answers the single row "ok"; otherwise the first problem reported becomes
    // the error's text.
    if (answer != QLatin1String("ok"))
        return makeError(Damaged, answer, path);
    return {};
}

} // namespace SQLiteFile
