/*
 * Exercises backing up, listing, restoring and deleting database packages through the shared
 * backup manager, and the zip code beneath it. Before each test a fresh package named Tree is
 * built in one temporary folder and the manager is pointed at another for its backups. Most tests
 * go through a helper that starts a backup, runs the event loop until the completion arrives and
 * hands back its error. They then look the backup up by package name and compare folder listings
 * taken before and after, so a stray or altered file shows up as well as a wrong error.
 */
#include "support/StoredZip.h"
#include "support/TestSupport.h"

#include "DatabaseFixtures.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabasesManager.h"
#include "core/database/PackageMetadata.h"
#include "core/database/SQLiteFile.h"
#include "core/database/ZipArchive.h"
#include "core/store/PackageFormat.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace DatabaseFixtures;
using Backup = BackupRestoreManagerAvailableBackup;

// Qt Test runs each private slot as a test, and once per row where a slot with the same name plus
// _data exists. init and cleanup run around every row, so rows do not inherit each other's files.
class TestBackupRestoreManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void canCreateBackup_data();
    void canCreateBackup();
    void createsListsRestoresAndDeletes_data();
    void createsListsRestoresAndDeletes();
    void restoreNeverOverwrites();
    void backupOfAMissingPackageFails();
    void damagedOrUnsafeBackupRestoresNothing_data();
    void damagedOrUnsafeBackupRestoresNothing();
    void unpackingIsCapped_data();
    void unpackingIsCapped();
    void archivingFailsWhenAFileVanishesOrShrinks_data();
    void archivingFailsWhenAFileVanishesOrShrinks();
    void restoresANameAtTheLimits_data();
    void restoresANameAtTheLimits();
    void largeMediaFileRoundTrips();
    void automaticBackupDue_data();
    void automaticBackupDue();
    void automaticBackupAfterSaveOnlyWhenDue();
    void asksToDeleteBackupsOfADeletedDatabase_data();
    void asksToDeleteBackupsOfADeletedDatabase();
    void asksToConfigureBackupsOnce();

private:
    // Held by pointer so that each test can get a new folder. Resetting the pointer deletes the
    // folder from disk.
    std::unique_ptr<QTemporaryDir> m_databases;
    std::unique_ptr<QTemporaryDir> m_backups;
    // Path of the package that init puts into the databases folder. It is valid until cleanup
    // removes that folder.
    QString m_tree;
    // A singleton that outlives each test, which is why its folder path has to be set in init and
    // reset in cleanup.
    BackupRestoreManager &manager() { return BackupRestoreManager::sharedBackupRestoreManager(); }
    QString databases() const { return m_databases->path(); }
    Error backUp(const QString &path, bool automatic = false, int timeout = 10000);
};

// Qt Test does not run the test function when a check in init fails, so the tests may rely on the
// folder and the package made here.
void TestBackupRestoreManager::init()
{
    m_databases = std::make_unique<QTemporaryDir>();
    m_backups = std::make_unique<QTemporaryDir>();
    QVERIFY(DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(databases()).isNull());
    manager().setBackupsFolderPath(m_backups->path());
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Settings live outside the temporary folders. Removing them keeps a value stored by an
    // earlier test or run from deciding the outcome of this one.
    for (const QString &key : {BackupRestoreManager::AutomaticBackupIntervalKey,
                               BackupRestoreManager::BackupFormatKey,
                               BackupRestoreManager::AskedToConfigureBackupKey})
        defaults.removeObjectForKey(key);
    // The 1 is the database's user version; it and the counts 17 and 6 are expected again in
    // createsListsRestoresAndDeletes, so change them together.
    m_tree = makePackage(databases(), QStringLiteral("Tree"), 1,
                         {{PackageFormat::MetadataNumberOfPersons, 17},
                          {PackageFormat::MetadataNumberOfFamilies, 6}});
    // Gives the package a file besides its database and metadata, so that listings also show
    // whether the Media subfolder survives a round trip.
    writeFile(m_tree + QStringLiteral("/Media/photo.jpg"), "JPEG data");
}

// The shared objects are detached from the folders first and the folders deleted afterwards. In
// the other order the manager would still point at a folder that is gone.
void TestBackupRestoreManager::cleanup()
{
    manager().setBackupsFolderPath(QString());
    DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(QString());
    m_databases.reset();
    m_backups.reset();
}

// Turns the asynchronous backup into a plain call: the completion stores its error and sets a
// flag, while qWaitFor keeps processing events until the flag is set or the timeout in
// milliseconds runs out. A null result therefore means that the completion ran and reported
// success.
Error TestBackupRestoreManager::backUp(const QString &path, bool automatic, int timeout)
{
    bool done = false;
    // Starts as a real error, so that success can come from the completion alone and not from a
    // default value.
    Error result(QStringLiteral("unset"), 1);
    auto completion = [&](const Error &error) {
        result = error;
        done = true;
    };
    // The two flags are temporary (not saved yet) and readOnly, in that order.
    BackupRestoreManagerPackageState state{path, false, false};
    // The automatic path passes the migration scope and says that nothing was changed. It still
    // yields a backup, which lets the tests make an automatic one on demand.
    if (automatic)
        manager().createAutomaticBackupOfCoreDataPackageControllerIfNecessary(
            state, BackupRestoreManager::MigrationScope, false, {}, completion);
    else
        manager().createBackupOfCoreDataPackageController(state, false, {}, completion);
    if (!QTest::qWaitFor([&] { return done; }, timeout))
        return Error(QStringLiteral("timeout"), 1);
    return result;
}

// Creating and managing are separate rights: a read-only package cannot be backed up from here,
// yet its backup settings stay available. An unsaved or missing package has neither right.
void TestBackupRestoreManager::canCreateBackup_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("canCreate");
    QTest::addColumn<bool>("canManage");
    QTest::newRow("saved package") << "tree" << false << false << true << true;
    QTest::newRow("never saved") << "tree" << true << false << false << false;
    QTest::newRow("read-only") << "tree" << false << true << false << true;
    QTest::newRow("missing package") << "missing" << false << false << false << false;
}

void TestBackupRestoreManager::canCreateBackup()
{
    QFETCH(QString, which);
    QFETCH(bool, temporary);
    QFETCH(bool, readOnly);
    QFETCH(bool, canCreate);
    QFETCH(bool, canManage);
    // The row carries a word instead of a path because the temporary folder differs for every row.
    // Any word other than "tree" selects a path where no package was made.
    const BackupRestoreManagerPackageState state{
        which == QLatin1String("tree") ? m_tree : databases() + QStringLiteral("/No.alrpkg"),
        temporary, readOnly};
    QCOMPARE(manager().canCreateBackupOfCoreDataPackageController(state), canCreate);
    QCOMPARE(manager().canManageBackupSettingsOfCoreDataPackageController(state), canManage);
}

// Both storage formats must behave alike, so the whole life of a backup is run once for each.
void TestBackupRestoreManager::createsListsRestoresAndDeletes_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("zip archive") << int(Backup::ZipArchive);
    QTest::newRow("package folder") << int(Backup::PackageFolder);
}

// Follows one backup from creation to deletion. The original package is listed at the start and
// compared after the backups and again after the restore, so neither may touch it.
void TestBackupRestoreManager::createsListsRestoresAndDeletes()
{
    QFETCH(int, format);
    manager().setBackupFormat(Backup::StorageFormat(format));
    const QStringList original = listing(m_tree);

    QVERIFY(manager().availableBackupsPackageNames().isEmpty());
    QVERIFY(backUp(m_tree).isNull());
    // The manual backup is made first and the automatic one second. The list puts the newest
    // first, hence the automatic backup is expected at index 0 and the manual one at index 1.
    QVERIFY(backUp(m_tree, true).isNull());
    QCOMPARE(listing(m_tree), original);

    QCOMPARE(manager().availableBackupsPackageNames(), QStringList{QStringLiteral("Tree")});
    const QList<Backup> backups = manager().orderedAvailableBackupsForPackageName(
        QStringLiteral("Tree"));
    QCOMPARE(backups.size(), 2);
    // Equal dates are accepted, since two quick backups may share a timestamp.
    QVERIFY(backups.at(0).creationDate() >= backups.at(1).creationDate());
    QCOMPARE(backups.at(0).kind(), Backup::AutomaticBackup);
    QCOMPARE(backups.at(0).scope(), int(BackupRestoreManager::MigrationScope));
    QCOMPARE(backups.at(1).kind(), Backup::ManualBackup);
    const Backup manual = backups.at(1);
    QCOMPARE(manual.packageNameWithoutSuffix(), QStringLiteral("Tree"));
    QCOMPARE(manual.numberOfPersons(), 17);
    QCOMPARE(manual.numberOfFamilies(), 6);
    QCOMPARE(manual.version(), 1);
    QCOMPARE(manual.storageFormat(), Backup::StorageFormat(format));
    QVERIFY(manual.backupPath().startsWith(m_backups->path()));
    QVERIFY(!manual.userReadableCreationDate().isEmpty());
    QCOMPARE(manual.userReadablePersonsCount(), QStringLiteral("17"));
    QVERIFY(!manager().lastBackupDateStringForPackageName(QStringLiteral("Tree")).isEmpty());

    // Restoring makes a new database beside the original, with the backup's content.
    bool done = false;
    Error result(QStringLiteral("unset"), 1);
    QUrl restored;
    manager().restoreAvailableBackup(manual, {}, [&](const Error &error, const QUrl &url) {
        result = error;
        restored = url;
        done = true;
    });
    // The restore reports through its completion, so the event loop must run before the result and
    // the address can be read.
    QTRY_VERIFY(done);
    QVERIFY2(result.isNull(), qPrintable(result.localizedDescription()));
    // "Tree" is still taken by the original, so the first free number is 2.
    QCOMPARE(restored.toLocalFile(), databases() + QStringLiteral("/Tree 2.alrpkg"));
    // The SQLite file is a snapshot (same content, its own header counters); the rest is equal.
    auto withoutDatabase = [](QStringList lines) {
        lines.removeIf([](const QString &l) { return l.startsWith("Database.sqlite "); });
        return lines;
    };
    // The database line is dropped from both listings before comparing; the file is judged below
    // by its integrity and its user version instead.
    QCOMPARE(withoutDatabase(listing(restored.toLocalFile())), withoutDatabase(original));
    const QString restoredDatabase = restored.toLocalFile() + QStringLiteral("/Database.sqlite");
    QVERIFY(SQLiteFile::checkIntegrity(restoredDatabase).isNull());
    QCOMPARE(SQLiteFile::readUserVersion(restoredDatabase), 1);
    QCOMPARE(listing(m_tree), original);

    QVERIFY(manager().deleteAvailableBackup(manual).isNull());
    QVERIFY(!QFileInfo::exists(manual.backupPath()));
    QVERIFY(!QFileInfo::exists(manual.descriptionFilePath()));
    // The automatic backup has to survive the deletion of the manual one, although both belong to
    // the same package name.
    QCOMPARE(manager().orderedAvailableBackupsForPackageName(QStringLiteral("Tree")).size(), 1);
    // The value still describes a backup whose files are gone. Deleting it again is an error of
    // its own kind, not a silent success.
    QVERIFY(manager().deleteAvailableBackup(manual).is(BackupRestoreManager::ErrorDomain,
                                                       BackupRestoreManager::NotABackup));
    QVERIFY(manager().deleteAllAvailableBackupsOfPackageName(QStringLiteral("Tree")).isNull());
    QVERIFY(manager().availableBackupsPackageNames().isEmpty());
}

// Numbering has to skip names used by either kind of database. Tree and Tree 2 are packages and
// Tree 3 is a legacy file with another extension, so the restore must land on Tree 4.
void TestBackupRestoreManager::restoreNeverOverwrites()
{
    QVERIFY(backUp(m_tree).isNull());
    const Backup backup = manager().orderedAvailableBackupsForPackageName(QStringLiteral("Tree"))
                              .first();
    const QString second = makePackage(databases(), QStringLiteral("Tree 2"), 1);
    makeLegacyFile(databases(), QStringLiteral("Tree 3.alr"), 0);
    const QStringList before = listing(databases());
    QUrl restored;
    QVERIFY(manager().restoreSynchronously(backup, &restored).isNull());
    QCOMPARE(restored.toLocalFile(), databases() + QStringLiteral("/Tree 4.alrpkg"));
    // Without the lines of the new package the listing must equal the earlier one, which proves
    // that no existing database was changed, replaced or removed.
    QStringList after = listing(databases());
    after.erase(std::remove_if(after.begin(), after.end(),
                               [](const QString &l) { return l.startsWith("Tree 4.alrpkg/"); }),
                after.end());
    QCOMPARE(after, before);
}

// Tells two failures apart: a package that is not there is refused with CannotBackUp, while one
// whose database cannot be read fails during the work with BackupFailed. In both cases the list of
// backups must stay empty.
void TestBackupRestoreManager::backupOfAMissingPackageFails()
{
    const Error error = backUp(databases() + QStringLiteral("/Missing.alrpkg"));
    QVERIFY(error.is(BackupRestoreManager::ErrorDomain, BackupRestoreManager::CannotBackUp));
    QVERIFY(manager().availableBackupsPackageNames().isEmpty());
    // A package whose store is not SQLite cannot be snapshotted: an error, no backup listed.
    writeFile(m_tree + QStringLiteral("/Database.sqlite.tmp"), "");
    QFile::remove(m_tree + QStringLiteral("/Database.sqlite"));
    writeFile(m_tree + QStringLiteral("/Database.sqlite"), "not sqlite");
    QVERIFY(backUp(m_tree).is(BackupRestoreManager::ErrorDomain, BackupRestoreManager::BackupFailed));
    QVERIFY(manager().availableBackupsPackageNames().isEmpty());
}

// The first three rows fail inside the zip code. The last one unpacks without error and is turned
// down later because it holds no database, so no zip error lies beneath it.
void TestBackupRestoreManager::damagedOrUnsafeBackupRestoresNothing_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("zipError"); // the archive's own error, 0 when it unpacked
    QTest::newRow("not a zip") << QByteArray("garbage") << int(ZipArchive::CannotOpen);
    // The harmless entry comes first, so the archive is refused even though it begins like a good
    // backup.
    QTest::newRow("entry outside the folder")
        << storedZip({{"Tree.alrpkg/Database.sqlite", "y"}, {"../evil.txt", "x"}})
        << int(ZipArchive::UnsafeEntry);
    QTest::newRow("absolute entry") << storedZip({{"/tmp/evil.txt", "x"}})
                                    << int(ZipArchive::UnsafeEntry);
    QTest::newRow("no database inside") << storedZip({{"Tree.alrpkg/Media/a.txt", "x"}}) << 0;
}

// Makes a genuine backup, then swaps its archive for the row's bytes. The backup value was read
// before the swap, so the restore gets as far as the archive itself.
void TestBackupRestoreManager::damagedOrUnsafeBackupRestoresNothing()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, zipError);
    QVERIFY(backUp(m_tree).isNull());
    const Backup backup = manager().orderedAvailableBackupsForPackageName(QStringLiteral("Tree"))
                              .first();
    QFile::remove(backup.backupPath());
    writeFile(backup.backupPath(), archive);
    const QStringList before = listing(databases());
    // absolutePath gives the parent of the temporary folder. Listing the parent also catches
    // leftovers that land beside that folder.
    const QStringList tempBefore = listing(QFileInfo(DatabasesManager::pathToArborloreTempFolder())
                                               .absolutePath());
    QUrl restored;
    const Error error = manager().restoreSynchronously(backup, &restored);
    QVERIFY(error.is(BackupRestoreManager::ErrorDomain, BackupRestoreManager::RestoreFailed));
    // The outer error is RestoreFailed for every row; the cause, if the archive had one, is
    // attached as the underlying error.
    if (zipError) {
        QVERIFY(error.underlyingError());
        QVERIFY(error.underlyingError()->is(ZipArchive::ErrorDomain, zipError));
    } else {
        QVERIFY(!error.underlyingError());
    }
    QVERIFY(restored.isEmpty());
    QCOMPARE(listing(databases()), before);
    // An entry that climbs one level with "../" could end up here, next to the folder being
    // unpacked.
    QVERIFY(!QFileInfo::exists(QFileInfo(DatabasesManager::pathToArborloreTempFolder())
                                   .absolutePath() + QStringLiteral("/evil.txt")));
    QCOMPARE(listing(QFileInfo(DatabasesManager::pathToArborloreTempFolder()).absolutePath()),
             tempBefore);
}

// Each failing row breaks one cap and respects the other: four entries hold 4 bytes together, one
// entry holds 17 bytes, and three entries hold 8 + 8 + 1 = 17 bytes. The good row has exactly 8 +
// 8 = 16 bytes, so reaching the byte cap is still allowed.
void TestBackupRestoreManager::unpackingIsCapped_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("zipError"); // 0 when it unpacked
    // Caps of the test: three entries, 16 bytes.
    QTest::newRow("within the caps") << storedZip({{"a", "12345678"}, {"b", "12345678"}}) << 0;
    QTest::newRow("too many entries") << storedZip({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}})
                                      << int(ZipArchive::TooLarge);
    QTest::newRow("one entry too large") << storedZip({{"a", QByteArray(17, 'x')}})
                                         << int(ZipArchive::TooLarge);
    QTest::newRow("too many bytes together")
        << storedZip({{"a", "12345678"}, {"b", "12345678"}, {"c", "1"}}) << int(ZipArchive::TooLarge);
}

// Calls the zip code directly, because its caps can be passed as arguments here: 3 entries and 16
// bytes.
void TestBackupRestoreManager::unpackingIsCapped()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, zipError);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.zip"));
    writeFile(path, archive);
    const QString target = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(target));
    const Error error = ZipArchive::unzipToFolder(path, target, 3, 16);
    if (zipError) {
        QVERIFY(error.is(ZipArchive::ErrorDomain, zipError));
        // Files written before the cap was hit must be removed again. In the last row the first
        // two entries fit and the third is the one that exceeds the total.
        QVERIFY(QDir(target).isEmpty()); // nothing stays behind
    } else {
        QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
        QCOMPARE(QDir(target).entryList(QDir::Files), (QStringList{"a", "b"}));
    }
}

// A file listed for the archive that is gone, or shorter, when its turn comes (another program
// emptied the folder) fails the archive; an empty entry would pass for a good backup.
void TestBackupRestoreManager::archivingFailsWhenAFileVanishesOrShrinks_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("vanishes") << true;
    QTest::newRow("shrinks") << false;
}

// Uses the progress callback as a hook into the middle of archiving: its first call changes the
// files, later calls do nothing.
void TestBackupRestoreManager::archivingFailsWhenAFileVanishesOrShrinks()
{
    QFETCH(bool, remove);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Tree.alrpkg"));
    // Two files of several pieces each: the first piece read of either comes before the other.
    const QStringList files{writeFile(folder + QStringLiteral("/Database.sqlite"), QByteArray(3 << 20, 'd')),
                            writeFile(folder + QStringLiteral("/Metadata.json"), QByteArray(3 << 20, 'm'))};
    bool changed = false;
    const QString archive = dir.filePath(QStringLiteral("backup.zip"));
    const Error error = ZipArchive::zipFolder(folder, archive, [&](qint64, qint64) {
        if (changed)
            return;
        changed = true;
        // Both files are changed because the order in which they are archived is not fixed here.
        // An already opened file can stay readable after its removal on Unix, but the one not yet
        // opened is then missing.
        for (const QString &file : files) {
            if (remove)
                QFile::remove(file);
            else
                QFile::resize(file, 10);
        }
    });
    // Without this check the test could not tell a failure caused by the change from one that came
    // before any progress was reported.
    QVERIFY(changed);
    QVERIFY(error.is(ZipArchive::ErrorDomain, ZipArchive::ReadFailed));
    // A half-written archive must not remain where it could be taken for a backup.
    QVERIFY(!QFileInfo::exists(archive));
}

// Restoring next to a database of the same name at a length limit numbers the new one within
// the limit (it used to loop for ever).
void TestBackupRestoreManager::restoresANameAtTheLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("restoredName");
    // The suffix " 2" needs two characters, so two are cut from the end of the name: 118 letters
    // plus the suffix make 120 again.
    QTest::newRow("120 characters") << QString(DatabasesManager::MaximumNameLength, u'n')
                                    << QString(DatabasesManager::MaximumNameLength - 2, u'n') + " 2";
    // The limit also counts UTF-8 bytes. The character takes 3 bytes, so 66 of them plus "ab" make
    // 198 + 2 = 200 bytes in just 68 characters. The suffix replaces "ab" and the total stays at
    // 200.
    QTest::newRow("200 bytes") << QString(66, QChar(0x6587)) + QStringLiteral("ab")
                               << QString(66, QChar(0x6587)) + QStringLiteral(" 2");
}

void TestBackupRestoreManager::restoresANameAtTheLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, restoredName);
    const QString package = makePackage(databases(), name, 1);
    QVERIFY(backUp(package).isNull());
    const QList<Backup> backups = manager().orderedAvailableBackupsForPackageName(name);
    QCOMPARE(backups.size(), 1);
    QUrl restored;
    QVERIFY(manager().restoreSynchronously(backups.first(), &restored).isNull());
    QCOMPARE(restored.toLocalFile(),
             databases() + u'/' + restoredName + u'.' + PackageFormat::PackageExtension);
    // A second restore meets both the original and the copy numbered 2, so the shortened name has
    // to go on to 3.
    QUrl again;
    QVERIFY(manager().restoreSynchronously(backups.first(), &again).isNull());
    QVERIFY(again.toLocalFile().endsWith(QStringLiteral(" 3.") + PackageFormat::PackageExtension));
}

// A media file of 4 GiB or more goes into the backup as a zip64 entry and comes back out of it.
// The file is sparse and is stored as it is, so the test needs little room and time; where the
// disk or its file system cannot give that, it is skipped.
void TestBackupRestoreManager::largeMediaFileRoundTrips()
{
    // 9 << 29 is nine halves of a GiB, which is above the 4 GiB that a 32-bit size field can hold.
    // The odd remainder keeps the size from being a round multiple of a block.
    const qint64 size = (qint64(9) << 29) + 12345; // 4.5 GiB and a little
    const QString film = m_tree + QStringLiteral("/Media/film.mp4");
    {
        // Writing 5 bytes at the start and 4 at the very end gives the file its full length with a
        // hole between. The block closes the file, so the data is flushed before its blocks are
        // counted.
        QFile file(film);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("first") == 5 && file.seek(size - 4) && file.write("last") == 4);
    }
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(film).constData(), &st), 0);
    // st_blocks counts units of 512 bytes. More than 1 MiB really allocated for 9 written bytes
    // means that the hole was filled.
    if (qint64(st.st_blocks) * 512 > (qint64(1) << 20))
        QSKIP("The file system of the temporary folder does not keep files sparse.");
    // The archive holds the film's bytes; everything else stays sparse.
    const qint64 needed = size + (qint64(1) << 30);
    if (QStorageInfo(m_backups->path()).bytesAvailable() < needed)
        QSKIP(qPrintable(QStringLiteral("Needs %1 GiB free beside the backups folder.")
                             .arg(double(needed) / (qint64(1) << 30), 0, 'f', 1)));
    manager().setBackupFormat(Backup::ZipArchive);
    QElapsedTimer timer;
    timer.start();
    // Nine minutes instead of the usual ten seconds, as several GiB have to be written.
    QVERIFY(backUp(m_tree, false, 540000).isNull());
    // restart returns the time of the backup and begins timing the restore.
    const qint64 backupTime = timer.restart();
    const QList<Backup> backups = manager().orderedAvailableBackupsForPackageName(QStringLiteral("Tree"));
    QCOMPARE(backups.size(), 1);
    QUrl restored;
    const Error error = manager().restoreSynchronously(backups.first(), &restored);
    // The underlying error is preferred in the message because it names the cause; the outer one
    // just says that the restore failed.
    QVERIFY2(error.isNull(), qPrintable(error.underlyingError()
                                            ? error.underlyingError()->localizedDescription()
                                            : error.localizedDescription()));
    qInfo("4.5 GiB film: backup %lld ms, restore %lld ms", backupTime, timer.elapsed());
    QFile back(restored.toLocalFile() + QStringLiteral("/Media/film.mp4"));
    // The size and the marks at both ends show a film cut short or shifted without reading all of
    // it back.
    QCOMPARE(back.size(), size);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.read(5), QByteArray("first"));
    QVERIFY(back.seek(size - 4));
    QCOMPARE(back.read(4), QByteArray("last"));
    QVERIFY(SQLiteFile::checkIntegrity(restored.toLocalFile() + QStringLiteral("/Database.sqlite"))
                .isNull());
}

// Rows pair an interval with the age of the last automatic backup, for example 25 hours against a
// day or 72 hours against a week. Unchanged data is not due even when the interval has passed. The
// converting row is due against both the setting and the unchanged data, so its scope overrides
// them.
void TestBackupRestoreManager::automaticBackupDue_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<int>("hoursSinceLastBackup"); // -1: no automatic backup yet
    QTest::addColumn<bool>("due");
    using M = BackupRestoreManager;
    QTest::newRow("daily, first backup") << int(M::DailyInterval) << 0 << true << -1 << true;
    QTest::newRow("daily, 2 hours ago") << int(M::DailyInterval) << 0 << true << 2 << false;
    QTest::newRow("daily, 25 hours ago") << int(M::DailyInterval) << 1 << true << 25 << true;
    QTest::newRow("daily, nothing changed") << int(M::DailyInterval) << 0 << false << 25 << false;
    QTest::newRow("hourly, 2 hours ago") << int(M::HourlyInterval) << 0 << true << 2 << true;
    QTest::newRow("weekly, 3 days ago") << int(M::WeeklyInterval) << 0 << true << 72 << false;
    QTest::newRow("every save") << int(M::EverySaveInterval) << 0 << true << 0 << true;
    QTest::newRow("never") << int(M::NeverInterval) << 0 << true << -1 << false;
    QTest::newRow("never, but converting") << int(M::NeverInterval) << 3 << false << 0 << true;
}

void TestBackupRestoreManager::automaticBackupDue()
{
    QFETCH(int, interval);
    QFETCH(int, scope);
    QFETCH(bool, dirty);
    QFETCH(int, hoursSinceLastBackup);
    QFETCH(bool, due);
    // An age of 0 or more needs an automatic backup to measure from; -1 leaves the package without
    // one.
    if (hoursSinceLastBackup >= 0)
        QVERIFY(backUp(m_tree, true).isNull());
    QVERIFY(backUp(m_tree).isNull()); // manual backups do not count for the interval
    manager().setAutomaticBackupInterval(BackupRestoreManager::BackupInterval(interval));
    // Moves the clock forward instead of waiting. For 25 hours that is 25 * 3600 + 1 = 90001
    // seconds from now, and for -1 just one second.
    const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(
        qMax(0, hoursSinceLastBackup) * 3600 + 1);
    QCOMPARE(manager().isAutomaticBackupDue(QStringLiteral("Tree"), scope, dirty, now), due);
}

// The completion must come with a null error on both rounds, even though the second makes no
// backup: not being due counts as success.
void TestBackupRestoreManager::automaticBackupAfterSaveOnlyWhenDue()
{
    manager().setAutomaticBackupInterval(BackupRestoreManager::DailyInterval);
    const BackupRestoreManagerPackageState state{m_tree, false, false};
    for (int i = 0; i < 2; ++i) {
        bool done = false;
        Error result(QStringLiteral("unset"), 1);
        manager().createAutomaticBackupOfCoreDataPackageControllerIfNecessary(
            state, BackupRestoreManager::AfterSaveScope, true, {}, [&](const Error &error) {
                result = error;
                done = true;
            });
        QTRY_VERIFY(done);
        QVERIFY(result.isNull());
    }
    // The second save came within the day: still one backup.
    QCOMPARE(manager().orderedAvailableBackupsForPackageName(QStringLiteral("Tree")).size(), 1);
}

void TestBackupRestoreManager::asksToDeleteBackupsOfADeletedDatabase_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("remaining");
    QTest::newRow("delete") << int(Question::OKAnswer) << 0;
    QTest::newRow("keep") << int(Question::CancelAnswer) << 1;
}

// The answer is given inside the handler, so the whole exchange finishes before the call returns
// and done is checked without waiting.
void TestBackupRestoreManager::asksToDeleteBackupsOfADeletedDatabase()
{
    QFETCH(int, answer);
    QFETCH(int, remaining);
    QVERIFY(backUp(m_tree).isNull());
    int asked = 0;
    bool done = false;
    manager().askToDeleteBackupsIfAvailableOfJustDeletedFamilyTreeWithPackageName(
        QStringLiteral("Tree"), {},
        [&](const Question &question, std::function<void(int)> reply) {
            ++asked;
            // QVERIFY in a lambda returns from the lambda alone. If it fails here, reply is not
            // called and the check of done below fails too.
            QVERIFY(question.isValidAnswer(Question::OKAnswer));
            QVERIFY(question.isValidAnswer(Question::CancelAnswer));
            reply(answer);
        },
        [&](const Error &error) {
            QVERIFY(error.isNull());
            done = true;
        });
    QVERIFY(done);
    QCOMPARE(asked, 1);
    QCOMPARE(manager().orderedAvailableBackupsForPackageName(QStringLiteral("Tree")).size(),
             remaining);

    // No backups: no question.
    asked = 0;
    done = false;
    manager().askToDeleteBackupsIfAvailableOfJustDeletedFamilyTreeWithPackageName(
        QStringLiteral("Other"), {}, [&](const Question &, auto reply) { ++asked; reply(1); },
        [&](const Error &) { done = true; });
    QVERIFY(done);
    QCOMPARE(asked, 0);
}

// The first call asks and passes on the OK as true; the second asks nothing and reports false.
// This relies on init having removed the key that remembers the question.
void TestBackupRestoreManager::asksToConfigureBackupsOnce()
{
    const BackupRestoreManagerPackageState state{m_tree, false, false};
    int asked = 0;
    QList<bool> results;
    auto handler = [&](const Question &, std::function<void(int)> reply) {
        ++asked;
        reply(Question::OKAnswer);
    };
    for (int i = 0; i < 2; ++i)
        manager().checkIfUserShouldBeAskedToConfigureBackupForCoreDataPackageController(
            state, handler, [&](bool configure) { results << configure; });
    QCOMPARE(asked, 1);
    QCOMPARE(results, (QList<bool>{true, false}));
}

ALR_TEST_MAIN(TestBackupRestoreManager)
#include "tst_backuprestoremanager.moc"
