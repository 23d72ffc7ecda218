/*
 * Checks how the folder of databases is managed: its paths, name cleaning, listing, renaming,
 * deleting, copying and change notifications, and the program's temporary folder. The tests share
 * one manager object, which init() points at a fresh folder and cleanup() points back at the
 * default. Fixtures are written straight to disk, and the manager's answers are compared with
 * error codes and with what lies on disk afterwards. The program also has a second role: started
 * with a special argument by one of its own tests, main() acts as another running instance, so
 * that clean-up between processes can be tried.
 */
#include "support/TestSupport.h"

#include "DatabaseFixtures.h"
#include "core/database/DatabaseConverter.h"
#include "core/database/DatabasesManager.h"
#include "core/store/StoreSchema.h"
#include "core/database/PackageMetadata.h"
#include "core/store/PackageFormat.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>

using namespace DatabaseFixtures;

// The manager is a shared object that outlives the single test, so a setting made on it has to be
// undone in cleanup(), or it would carry over into the next test or data row.
class TestDatabasesManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void foldersLieBelowTheDataFolder();
    void startupConnectsConversionsToTheStoreMigrations();
    void temporaryFolderIsPrivateAndEmptiedByCleanup();
    void otherInstancesLeaveTheTemporaryFolderAlone();
    void cleanedDatabaseName_data();
    void cleanedDatabaseName();
    void urlForLocalDatabaseName_data();
    void urlForLocalDatabaseName();
    void listsDatabasesWithMetadataWithoutOpeningThem();
    void infoForAURLOutsideTheFolder();
    void renameReportsEveryOutcome();
    void renameCompletionGivesSuccessFlag();
    void deleteReportsEveryOutcome();
    void copyAndMoveIntoTheFolder();
    void postsCoalescedNotificationWhenTheFolderChanges();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString folder() const { return m_folder->path(); }
    DatabasesManager &manager() { return DatabasesManager::sharedDatabasesManager(); }
};

void TestDatabasesManager::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so no test runs against the default
    // folder by mistake.
    QVERIFY(manager().setCustomDatabasesPath(folder()).isNull());
}

void TestDatabasesManager::cleanup()
{
    // Handlers set by the tests capture locals by reference. Those are gone once the test function
    // has returned, so the handler is dropped first.
    manager().setIsDatabaseOpenHandler({});
    // An empty path brings back the default folder. This comes before the temporary folder is
    // deleted, so the manager is never left pointing at a folder that is gone.
    manager().setCustomDatabasesPath(QString());
    m_folder.reset();
}

void TestDatabasesManager::foldersLieBelowTheDataFolder()
{
    const QString data = DatabasesManager::dataFolderPath();
    // Holds because main() isolates the environment before anything asks for a path; the data
    // folder then lies in the temporary home and not in the user's own.
    QVERIFY(data.startsWith(TestSupport::temporaryHome()));
    QCOMPARE(DatabasesManager::defaultDatabasesFolderPath(), data + QStringLiteral("/Databases"));
    QCOMPARE(DatabasesManager::backupsFolderPath(), data + QStringLiteral("/Backups"));
    QCOMPARE(manager().localDatabasesPath(), folder());
    manager().setCustomDatabasesPath(QString());
    QCOMPARE(manager().localDatabasesPath(), DatabasesManager::defaultDatabasesFolderPath());
    QVERIFY(!DatabasesManager::isRunningInSandbox());
    QVERIFY(!manager().iCloudAvailable());
    QVERIFY(manager().urlToDatabasesFolderInUbiquityContainer().isEmpty());
}

void TestDatabasesManager::startupConnectsConversionsToTheStoreMigrations()
{
    // Cleared first, so the step found afterwards can only come from startup().
    DatabaseConverter::setMigrationStep({});
    DatabasesManager::startup();
    QVERIFY(DatabaseConverter::hasMigrationStep());
    // The converter must aim at the version the store's schema has. If the two drifted apart,
    // converted packages would not match the store.
    QCOMPARE(StoreSchema::currentVersion(), DatabaseConverter::currentSchemaVersion());
}

void TestDatabasesManager::temporaryFolderIsPrivateAndEmptiedByCleanup()
{
    const QString temp = DatabasesManager::pathToArborloreTempFolder();
    QVERIFY(!temp.isEmpty());
    QVERIFY(temp.startsWith(QDir::tempPath()));
    struct stat st;
    QCOMPARE(stat(QFile::encodeName(temp).constData(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type. 0700 leaves access to the
    // owner alone.
    QCOMPARE(int(st.st_mode & 0777), 0700);

    writeFile(temp + QStringLiteral("/a.txt"), "a");
    writeFile(temp + QStringLiteral("/sub/b.txt"), "b");
    // A link inside is removed, never followed.
    const QString outside = writeFile(folder() + QStringLiteral("/keep.txt"), "keep");
    // The link leads to the databases folder of this test, which holds keep.txt. A clean-up that
    // followed it would delete that file, so its survival is the proof.
    QVERIFY(QFile::link(folder(), temp + QStringLiteral("/link")));
    QVERIFY(DatabasesManager::cleanupArborloreTempFolder());
    // The folder itself stays and only its contents go, so a path obtained earlier remains usable.
    QVERIFY(QDir(temp).exists());
    // Hidden and system entries are counted as well; without these filters a leftover such as a
    // dot file or a broken link would go unseen.
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                               | QDir::System));
    QVERIFY(QFile::exists(outside));
}

namespace {

// Runs this test program as another instance of the program (see main()): it cleans up as a
// start does, leaves a file in its own temporary folder and ends. Answers that folder.
QString runAnotherInstance()
{
    // The child inherits this process's environment and therefore works below the same temporary
    // location.
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--another-instance")});
    // An empty answer stands for each way to fail: the child didn't start, took longer than 60
    // seconds or gave an exit code other than 0. The callers check for it before they use the
    // path.
    if (!other.waitForFinished(60000) || other.exitCode() != 0)
        return QString();
    // The child prints its folder and a newline; trimming takes the newline off. The decoding
    // matches qPrintable() on the other side, which encodes in the local 8-bit encoding.
    return QString::fromLocal8Bit(other.readAllStandardOutput()).trimmed();
}

} // namespace

// Every running instance has a temporary folder of its own: another start (with another data
// folder, say) never empties it while it works in it, and the folders of instances that have
// ended go at the next clean-up.
void TestDatabasesManager::otherInstancesLeaveTheTemporaryFolderAlone()
{
    const QString mine = DatabasesManager::pathToArborloreTempFolder();
    // Stands for work in progress. The text is 22 bytes long, and the size is compared after each
    // run of another instance, so both a deleted and a truncated file would be noticed.
    const QString backup = writeFile(mine + QStringLiteral("/Backup-1/Tree.alrpkg/Database.sqlite"),
                                     "a backup being written");
    const QString first = runAnotherInstance();
    QVERIFY(!first.isEmpty());
    QVERIFY(first != mine);
    // Both folders lie side by side in one parent. That is how a clean-up can come across the
    // folders of other instances at all.
    QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(mine).absolutePath());
    // The first instance has ended, yet its folder is still there: ending doesn't remove it, the
    // clean-up of a later instance does.
    QVERIFY(QFileInfo::exists(first + QStringLiteral("/left.txt")));
    QCOMPARE(QFileInfo(backup).size(), qint64(22));

    // The second start meets two foreign folders: that of the ended first instance, which must go,
    // and that of this running test, which must stay.
    const QString second = runAnotherInstance();
    QVERIFY(!second.isEmpty());
    QVERIFY(!QFileInfo::exists(first)); // its owner has ended
    QCOMPARE(QFileInfo(backup).size(), qint64(22));

    // Does both jobs at once: it removes the folder of the ended second instance and empties its
    // own.
    QVERIFY(DatabasesManager::cleanupArborloreTempFolder());
    QVERIFY(!QFileInfo::exists(second));
    QVERIFY(QDir(mine).exists());
    QVERIFY(!QFileInfo::exists(backup)); // its own clean-up empties its own folder
}

// Characters that can't stand in a file name become spaces, one for one, while control characters
// vanish. Spaces at the ends are trimmed afterwards, so the "~" at the end of the first row leaves
// no trace.
void TestDatabasesManager::cleanedDatabaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("separators keep their places")
        << QStringLiteral("Smith/Jones:Tree~") << QStringLiteral("Smith Jones Tree");
    QTest::newRow("only dots") << QStringLiteral("...") << QString();
    QTest::newRow("parent folder") << QStringLiteral("../x") << QStringLiteral("x");
    // The colon and the backslash each become a space, which gives two in a row after "C": runs of
    // spaces are not merged.
    QTest::newRow("backslash and reserved")
        << QStringLiteral("C:\\a*b?c\"d<e>f|g") << QStringLiteral("C  a b c d e f g");
    QTest::newRow("control characters dropped")
        << QStringLiteral("Tr\u0000ee\nName\u007f") << QStringLiteral("TreeName");
    QTest::newRow("trimmed") << QStringLiteral(" \t Müller \t") << QStringLiteral("Müller");
    QTest::newRow("plain") << QStringLiteral("Family Tree 1900") << QStringLiteral("Family Tree 1900");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("bounded length") << QString(300, QLatin1Char('a'))
                                    << QString(DatabasesManager::MaximumNameLength,
                                               QLatin1Char('a'));
    // File names are limited in bytes: 85 CJK characters are 255 bytes.
    QTest::newRow("bounded bytes") << QString(85, QChar(0x6587))
                                   << QString(DatabasesManager::MaximumNameBytes / 3, QChar(0x6587));
    // A letter with three accents is 7 bytes: the cut falls between letters, not in one.
    QTest::newRow("cut between letters") << QStringLiteral("e\u0301\u0302\u0303").repeated(50)
                                         << QStringLiteral("e\u0301\u0302\u0303").repeated(28);
}

void TestDatabasesManager::cleanedDatabaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, cleaned);
    QCOMPARE(DatabasesManager::cleanedDatabaseName(name), cleaned);
}

void TestDatabasesManager::urlForLocalDatabaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedFileName"); // empty: no URL
    QTest::newRow("free name") << QStringLiteral("Family") << QStringLiteral("Family.alrpkg");
    QTest::newRow("cleaned") << QStringLiteral("Smith/Jones:Tree~")
                             << QStringLiteral("Smith Jones Tree.alrpkg");
    // "Tree" and "Tree 2" are both on disk, so 3 is the first free number.
    QTest::newRow("in use") << QStringLiteral("Tree") << QStringLiteral("Tree 3.alrpkg");
    // Names are compared without regard to case, also with a number: "Tree 2" on disk blocks "TREE
    // 2". The spelling asked for is kept.
    QTest::newRow("in use in other case") << QStringLiteral("TREE")
                                          << QStringLiteral("TREE 3.alrpkg");
    // Old.alr blocks the name although Old.alrpkg would be a different file: a name counts as used
    // whatever the extension.
    QTest::newRow("in use by an older file") << QStringLiteral("Old")
                                             << QStringLiteral("Old 2.alrpkg");
    QTest::newRow("parent folder stays inside") << QStringLiteral("../x")
                                                << QStringLiteral("x.alrpkg");
    QTest::newRow("nothing usable") << QStringLiteral("...") << QString();
    // A name in use at a limit: its number needs room, so the name is cut back for it.
    const QString longest(DatabasesManager::MaximumNameLength, u'a');
    // The space and the digit take two characters, so two letters give way and the result is again
    // exactly as long as the limit.
    QTest::newRow("in use at the length limit")
        << longest << QString(DatabasesManager::MaximumNameLength - 2, u'a') + " 2.alrpkg";
    // 66 characters of 3 bytes make 198, and "ab" makes 200. Dropping "ab" makes room for " 2",
    // which comes to 200 bytes again.
    const QString widest = QString(66, QChar(0x6587)) + QStringLiteral("ab"); // 200 bytes
    QTest::newRow("in use at the byte limit")
        << widest << QString(66, QChar(0x6587)) + QStringLiteral(" 2.alrpkg");
}

// init() runs before each row, so the fixtures are written anew each time and must match the
// numbers expected in the table.
void TestDatabasesManager::urlForLocalDatabaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedFileName);
    makePackage(folder(), QStringLiteral("Tree"), 1);
    makePackage(folder(), QStringLiteral("Tree 2"), 1);
    makeLegacyFile(folder(), QStringLiteral("Old.alr"), 0);
    makePackage(folder(), QString(DatabasesManager::MaximumNameLength, u'a'), 1);
    makePackage(folder(), QString(66, QChar(0x6587)) + QStringLiteral("ab"), 1);

    const QUrl url = manager().urlForLocalDatabaseName(name);
    if (expectedFileName.isEmpty()) {
        QVERIFY(url.isEmpty());
        return;
    }
    QCOMPARE(url.toLocalFile(), folder() + QLatin1Char('/') + expectedFileName);
    QVERIFY(manager().isURLInDatabasesFolder(url));
    // The URL is only a proposal; nothing is created at it.
    QVERIFY(!QFileInfo::exists(url.toLocalFile()));
}

void TestDatabasesManager::listsDatabasesWithMetadataWithoutOpeningThem()
{
    QVERIFY(manager().isDatabaseNameAlreadyInUse(QStringLiteral("Tree")) == false);
    makePackage(folder(), QStringLiteral("Tree"), 1,
                {{PackageFormat::MetadataNumberOfPersons, 12},
                 {PackageFormat::MetadataNumberOfFamilies, 5},
                 {PackageFormat::MetadataIsFavorite, true},
                 {PackageFormat::MetadataLabelColor, QStringLiteral("#ff8000")},
                 {PackageFormat::MetadataDatabaseIdentifier, QStringLiteral("id-1")},
                 {PackageFormat::MetadataCreationDate, QStringLiteral("2020-01-02T03:04:05Z")},
                 {PackageFormat::MetadataLastSaveDate, QStringLiteral("2021-06-07T08:09:10Z")}});
    // Metadata is all the list needs: a store that is not even SQLite still lists.
    const QString broken = makePackage(folder(), QStringLiteral("Broken"), 1,
                                       {{PackageFormat::MetadataNumberOfPersons, 3}});
    // Overwritten after the package was made, so the metadata beside the store stays readable.
    writeFile(broken + QStringLiteral("/Database.sqlite"), "not a database");
    const QString noMetadata = makePackage(folder(), QStringLiteral("Bare"), 1);
    QFile::remove(noMetadata + QStringLiteral("/Metadata.json"));
    makeLegacyFile(folder(), QStringLiteral("Old.alrsql"), 0);
    writeFile(folder() + QStringLiteral("/notes.txt"), "not a database");
    QDir().mkpath(folder() + QStringLiteral("/Folder"));

    const QList<DatabasesManagerDatabaseInfo> infos = manager().allDatabaseInfos();
    QStringList names;
    for (const auto &info : infos)
        names << info.name();
    // Created as Tree, Broken, Bare, Old but listed by name. The text file and the plain folder
    // are missing from the list. The positions used below depend on this order, and the test stops
    // here if it differs.
    QCOMPARE(names, (QStringList{QStringLiteral("Bare"), QStringLiteral("Broken"),
                                 QStringLiteral("Old"), QStringLiteral("Tree")}));

    const DatabasesManagerDatabaseInfo &tree = infos.at(3);
    QVERIFY(tree.isValid());
    QCOMPARE(tree.databaseURL(), QUrl::fromLocalFile(folder() + QStringLiteral("/Tree.alrpkg")));
    QCOMPARE(tree.numberOfPersons(), 12);
    QCOMPARE(tree.numberOfFamilies(), 5);
    QVERIFY(tree.isFavorite());
    // "#ff8000" read as hexadecimal pairs: ff is 255, 80 is 128 and 00 is 0.
    QCOMPARE(tree.labelColor(), QColor(255, 128, 0));
    QCOMPARE(tree.databaseIdentifier(), QStringLiteral("id-1"));
    QCOMPARE(tree.schemaVersion(), 1);
    QCOMPARE(tree.creationDate(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC));
    QCOMPARE(tree.lastSaveDate(), QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10), Qt::UTC));
    QVERIFY(tree.byteSize() > 0);
    QVERIFY(tree.isInValidContainer());
    QVERIFY(!tree.isLegacyDatabase());
    QCOMPARE(tree.databaseType(), int(DatabasesManagerDatabaseInfo::LocalOnly));
    QVERIFY(tree.isDownloaded());

    QCOMPARE(infos.at(1).numberOfPersons(), 3);
    // A package without its metadata file is listed all the same, with a count of 0 and an invalid
    // colour in place of the values.
    QVERIFY(!infos.at(0).hasMetadata());
    QCOMPARE(infos.at(0).numberOfPersons(), 0);
    QVERIFY(!infos.at(0).labelColor().isValid());
    QVERIFY(infos.at(2).isLegacyDatabase());

    // The question concerns the name without its extension and ignores case. notes.txt doesn't
    // block "notes", since it is no database.
    QVERIFY(manager().isDatabaseNameAlreadyInUse(QStringLiteral("tree")));
    QVERIFY(manager().isDatabaseNameAlreadyInUse(QStringLiteral("Old")));
    QVERIFY(!manager().isDatabaseNameAlreadyInUse(QStringLiteral("notes")));
}

void TestDatabasesManager::infoForAURLOutsideTheFolder()
{
    QTemporaryDir elsewhere;
    const QString path = makePackage(elsewhere.path(), QStringLiteral("Away"), 1,
                                     {{PackageFormat::MetadataNumberOfPersons, 2}});
    const auto info = manager().databaseInfoForDatabaseURL(QUrl::fromLocalFile(path));
    // Info is given for a database anywhere on disk; only the container flag tells that it lies
    // elsewhere. A missing file or a URL that isn't local gives an invalid info and no error.
    QVERIFY(info.isValid());
    QVERIFY(!info.isInValidContainer());
    QCOMPARE(info.numberOfPersons(), 2);
    QVERIFY(!manager().databaseInfoForDatabaseURL(
                          QUrl::fromLocalFile(elsewhere.path() + QStringLiteral("/none.alrpkg")))
                 .isValid());
    QVERIFY(!manager().databaseInfoForDatabaseURL(QUrl(QStringLiteral("https://x/y.alrpkg")))
                 .isValid());
}

void TestDatabasesManager::renameReportsEveryOutcome()
{
    const QString tree = makePackage(folder(), QStringLiteral("Tree"), 1);
    const QString other = makePackage(folder(), QStringLiteral("Other"), 1);
    QTemporaryDir elsewhere;
    const QString away = makePackage(elsewhere.path(), QStringLiteral("Away"), 1);

    QUrl newURL;
    QVERIFY(manager().renameDatabaseAtURL(QUrl::fromLocalFile(tree),
                                          QStringLiteral("Smith/Jones"), &newURL)
                .isNull());
    // The new name is cleaned like any other, so the caller must take the resulting URL from the
    // out parameter and can't build it from the name passed in.
    QCOMPARE(newURL.toLocalFile(), folder() + QStringLiteral("/Smith Jones.alrpkg"));
    QVERIFY(QFileInfo(newURL.toLocalFile()).isDir());
    QVERIFY(!QFileInfo::exists(tree));

    const QUrl renamed = newURL;
    // "Other" is on disk, and the difference in case doesn't make "other" a free name. After the
    // refusal both packages must still be in place.
    Error error = manager().renameDatabaseAtURL(renamed, QStringLiteral("other"));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::NameInUse));
    QVERIFY(QFileInfo(renamed.toLocalFile()).isDir());
    QVERIFY(QFileInfo(other).isDir());

    error = manager().renameDatabaseAtURL(renamed, QStringLiteral("..."));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::InvalidName));

    error = manager().renameDatabaseAtURL(QUrl::fromLocalFile(away), QStringLiteral("Moved"));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::OutsideFolder));
    QVERIFY(QFileInfo(away).isDir());

    error = manager().renameDatabaseAtURL(
        QUrl::fromLocalFile(folder() + QStringLiteral("/Missing.alrpkg")), QStringLiteral("M"));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::NotADatabase));

    // Set only now, because an open database is refused and the earlier renames had to get past
    // that check. The handler is given a local path, not a URL.
    manager().setIsDatabaseOpenHandler(
        [&](const QString &path) { return path == renamed.toLocalFile(); });
    error = manager().renameDatabaseAtURL(renamed, QStringLiteral("Closed"));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::DatabaseIsOpen));
    QVERIFY(QFileInfo(renamed.toLocalFile()).isDir());
}

void TestDatabasesManager::renameCompletionGivesSuccessFlag()
{
    const QString tree = makePackage(folder(), QStringLiteral("Tree"), 1);
    makePackage(folder(), QStringLiteral("Other"), 1);
    int calls = 0;
    // This one fails and leaves the package where it was, so the second rename can start from the
    // same URL.
    manager().renameDatabaseAtURL(QUrl::fromLocalFile(tree), QStringLiteral("Other"),
                                  [&](const Error &error, bool success) {
                                      ++calls;
                                      // A failed QVERIFY leaves only the callback, not the test
                                      // function; Qt Test records the failure nevertheless.
                                      QVERIFY(!error.isNull());
                                      QVERIFY(!success);
                                  });
    manager().renameDatabaseAtURL(QUrl::fromLocalFile(tree), QStringLiteral("New"),
                                  [&](const Error &error, bool success) {
                                      ++calls;
                                      QVERIFY(error.isNull());
                                      QVERIFY(success);
                                  });
    // Checked without processing events in between, so both callbacks must have run before their
    // calls returned.
    QCOMPARE(calls, 2);
    QVERIFY(QFileInfo(folder() + QStringLiteral("/New.alrpkg")).isDir());
}

void TestDatabasesManager::deleteReportsEveryOutcome()
{
    const QString tree = makePackage(folder(), QStringLiteral("Tree"), 1);
    const QString old = makeLegacyFile(folder(), QStringLiteral("Old.alr"), 0);
    QTemporaryDir elsewhere;
    const QString away = makePackage(elsewhere.path(), QStringLiteral("Away"), 1);
    const QString notes = writeFile(folder() + QStringLiteral("/notes.txt"), "x");

    // Only the package counts as open. The refusal must come before anything is removed, which the
    // directory check confirms.
    manager().setIsDatabaseOpenHandler([&](const QString &path) { return path == tree; });
    Error error = manager().deleteDatabaseAtURL(QUrl::fromLocalFile(tree));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::DatabaseIsOpen));
    QVERIFY(QFileInfo(tree).isDir());
    // With no handler set, no database counts as open, so the same package can now be deleted.
    manager().setIsDatabaseOpenHandler({});

    QVERIFY(manager().deleteDatabaseAtURL(QUrl::fromLocalFile(tree)).isNull());
    QVERIFY(!QFileInfo::exists(tree));
    QVERIFY(manager().deleteDatabaseAtURL(QUrl::fromLocalFile(old)).isNull());
    QVERIFY(!QFileInfo::exists(old));

    error = manager().deleteDatabaseAtURL(QUrl::fromLocalFile(away));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::OutsideFolder));
    QVERIFY(QFileInfo(away).isDir());
    error = manager().deleteDatabaseAtURL(QUrl::fromLocalFile(notes));
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::NotADatabase));
    QVERIFY(QFile::exists(notes));
    // For a folder /tmp/x this path is /tmp/x/../x, which leads back to /tmp/x, the databases
    // folder itself. It begins like a path inside the folder, so a plain comparison of prefixes
    // would let it through and delete everything.
    error = manager().deleteDatabaseAtURL(QUrl::fromLocalFile(folder() + QStringLiteral("/../")
                                                              + QFileInfo(folder()).fileName()));
    QVERIFY(!error.isNull());
    QVERIFY(QDir(folder()).exists());
}

void TestDatabasesManager::copyAndMoveIntoTheFolder()
{
    QTemporaryDir elsewhere;
    makePackage(folder(), QStringLiteral("Tree"), 1);
    const QString old = makeLegacyFile(elsewhere.path(), QStringLiteral("Tree.alr"), 0);
    const QString current = makePackage(elsewhere.path(), QStringLiteral("Current"), 1);

    Error error;
    // Tree.alrpkg already uses the name, so the copy becomes number 2. It keeps its own extension,
    // because copying into the folder doesn't convert.
    const QUrl copied = manager().copyDatabaseAtURLtoContainer(QUrl::fromLocalFile(old), &error);
    QVERIFY(error.isNull());
    QCOMPARE(copied.toLocalFile(), folder() + QStringLiteral("/Tree 2.alr"));
    QVERIFY(QFile::exists(old));

    const QUrl moved = manager().moveDatabaseAtURLtoContainer(QUrl::fromLocalFile(current), &error);
    QVERIFY(error.isNull());
    QCOMPARE(moved.toLocalFile(), folder() + QStringLiteral("/Current.alrpkg"));
    QVERIFY(!QFileInfo::exists(current));
    QVERIFY(QFileInfo::exists(moved.toLocalFile() + QStringLiteral("/Database.sqlite")));

    // A name at the length limit that is in use gets a number all the same.
    const QString longest(DatabasesManager::MaximumNameLength, u'b');
    makePackage(folder(), longest, 1);
    const QString longFile = makeLegacyFile(elsewhere.path(), longest + QStringLiteral(".alr"), 0);
    const QUrl numbered = manager().copyDatabaseAtURLtoContainer(QUrl::fromLocalFile(longFile), &error);
    QVERIFY(error.isNull());
    QCOMPARE(numbered.toLocalFile(),
             folder() + u'/' + longest.left(DatabasesManager::MaximumNameLength - 2) + " 2.alr");

    // Failure shows twice: the returned URL is empty and the error tells why.
    QVERIFY(manager()
                .copyDatabaseAtURLtoContainer(
                    QUrl::fromLocalFile(elsewhere.path() + QStringLiteral("/none.alr")), &error)
                .isEmpty());
    QVERIFY(error.is(DatabasesManager::ErrorDomain, DatabasesManager::NotADatabase));
}

void TestDatabasesManager::postsCoalescedNotificationWhenTheFolderChanges()
{
    DatabasesManager::startup();
    int posts = 0;
    // The handler counts in a local variable, so the observer is removed again at the end of the
    // test.
    NotificationCenter::defaultCenter().addObserver(this, AvailableDatabasesChangedNotification,
                                                    [&](const Notification &) { ++posts; });
    for (int i = 0; i < 5; ++i)
        makePackage(folder(), QStringLiteral("Tree %1").arg(i), 1);
    QTRY_VERIFY_WITH_TIMEOUT(posts >= 1, 5000);
    // Leaves time for stragglers. Five packages were written, yet at most two posts may come: one
    // for each package would mean that changes are not gathered.
    QTest::qWait(600);
    QVERIFY2(posts <= 2, qPrintable(QString::number(posts)));

    // A change inside a package (its metadata rewritten) counts too.
    posts = 0;
    // Posts still due from the first part are let through and the counter is cleared again, so
    // that the next one counted comes from the metadata change.
    QTest::qWait(300);
    posts = 0;
    QVERIFY(PackageMetadata::updateInPackage(folder() + QStringLiteral("/Tree 1.alrpkg"),
                                             {{PackageFormat::MetadataIsFavorite, true}})
                .isNull());
    QTRY_VERIFY_WITH_TIMEOUT(posts >= 1, 5000);

    posts = 0;
    QVERIFY(manager().deleteDatabaseAtURL(
                QUrl::fromLocalFile(folder() + QStringLiteral("/Tree 2.alrpkg")))
                .isNull());
    QTRY_VERIFY_WITH_TIMEOUT(posts >= 1, 5000);
    NotificationCenter::defaultCenter().removeObserver(this);
}

int main(int argc, char *argv[])
{
    // Another instance of the program, started by otherInstancesLeaveTheTemporaryFolderAlone
    // with the test's environment.
    if (argc > 1 && qstrcmp(argv[1], "--another-instance") == 0) {
        QCoreApplication app(argc, argv);
        // Cleans up first, as a start does; this is the moment at which a running instance's files
        // would be lost if its folder weren't spared. Exit code 1 reaches the test as an empty
        // path.
        if (!DatabasesManager::cleanupArborloreTempFolder())
            return 1;
        const QString folder = DatabasesManager::pathToArborloreTempFolder();
        writeFile(folder + QStringLiteral("/left.txt"), "left behind");
        // The path is all that the child prints, since runAnotherInstance() takes the whole output
        // as the folder.
        std::printf("%s\n", qPrintable(folder));
        return 0;
    }
    // Comes before the application object and the first use of the manager, so that no path is
    // worked out from the user's real environment.
    TestSupport::isolateEnvironment();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Arborlore"));
    QApplication::setApplicationName(QStringLiteral("Arborlore"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDatabasesManager tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_databasesmanager.moc"
