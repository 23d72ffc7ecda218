/*
 * Drives the preference pane that moves, resets and restores the databases folder and the backups
 * folder, and compares its labels, the user defaults and the shared managers after each step. A
 * chooser installed once for the whole run stands in for the folder dialog: it records the message
 * and start folder it was given and answers at once with m_nextChoice. Each test gets its own
 * temporary folder, defaults file and pane inside a shown window. The managers are shared by the
 * whole process, so init() puts them back on their default folders before a test starts. Alerts
 * are answered through answerAlert(), or by hand where a test also needs the informative text.
 */
#include "WelcomeTestHelpers.h"
#include "support/TestSupport.h"

#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabasesManager.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "welcome/PreferencePaneDatabase.h"

#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace WelcomeTest;

// Qt Test runs init() and cleanup() around every data row, not just around every function, so each
// row starts with a new pane and empty defaults.
class TestPreferencePaneDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void chooseFolder_data();
    void chooseFolder();
    void cancelledChoiceChangesNothing();
    void unusableFolderIsRefused_data();
    void unusableFolderIsRefused();
    void openDatabasesBlockTheChange();
    void resetForgetsTheFolder();
    void restoreAtLaunch();
    void restoreAsksAgainForAVanishedFolder_data();
    void restoreAsksAgainForAVanishedFolder();
    void backupsFolderIsSetResetAndRestored();

private:
    QString answerAlert(const QString &button);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The pane is given this object as a plain pointer, so it has to outlive m_pane.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<PreferencePaneDatabase> m_pane;
    std::unique_ptr<QWidget> m_window;
    QString m_nextChoice;
    QStringList m_chooserMessages;
    QStringList m_chooserStartFolders;
};

void TestPreferencePaneDatabase::initTestCase()
{
    DatabasesManager::startup();
    // The chooser calls done() before it returns, so by the time selectCustomDatabasePath() comes
    // back the pane has already handled the choice. The lambda keeps this, which is valid for as
    // long as the tests run.
    PreferencePaneDatabase::setFolderChooser(
        [this](QWidget *, const QString &start, const QString &message,
               std::function<void(const QString &)> done) {
            m_chooserMessages << message;
            m_chooserStartFolders << start;
            done(m_nextChoice);
        });
}

void TestPreferencePaneDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<UserDefaults>(m_dir->filePath("defaults.ini"));
    // An empty path puts the manager back on its default folder. Without this, a folder set by one
    // test would still apply in the next.
    DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(QString());
    BackupRestoreManager::sharedBackupRestoreManager().setBackupsFolderPath(QString());
    // Takes away the handler that openDatabasesBlockTheChange() installs and leaves in place;
    // otherwise later tests would find their changes blocked.
    PreferencePaneDatabase::setIsAnyDatabaseOpenHandler({});
    m_pane = std::make_unique<PreferencePaneDatabase>();
    m_pane->setUserDefaults(m_defaults.get());
    m_pane->setNibName("PreferencePaneDatabase");
    m_pane->loadNib();
    m_window = std::make_unique<QWidget>();
    // The alerts are waited for on m_window, so the pane's view has to sit inside it.
    m_pane->contentView()->setParent(m_window.get());
    m_window->show();
    m_nextChoice.clear();
    m_chooserMessages.clear();
    m_chooserStartFolders.clear();
}

void TestPreferencePaneDatabase::cleanup()
{
    // A QWidget deletes the children it still has, so the view leaves the window before the window
    // is destroyed.
    m_pane->contentView()->setParent(nullptr);
    m_pane->teardown();
    m_pane.reset();
    m_window.reset();
    // The custom folder lies inside m_dir and disappears with it, so the shared manager must not
    // keep pointing there.
    DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(QString());
}

// Waits for the pane's alert, presses the named button and returns the alert's text. Without an
// alert it returns a null string, so a comparison with the expected message fails instead of
// dereferencing null.
QString TestPreferencePaneDatabase::answerAlert(const QString &button)
{
    QMessageBox *box = waitForMessageBox(m_window.get());
    if (!box)
        return QString();
    // Copied before the click, because the click may close and destroy the box.
    const QString text = box->text();
    clickButton(box, button);
    return text;
}

void TestPreferencePaneDatabase::chooseFolder_data()
{
    QTest::addColumn<bool>("migrate");
    QTest::newRow("move the databases") << true;
    QTest::newRow("leave them") << false;
}

void TestPreferencePaneDatabase::chooseFolder()
{
    QFETCH(bool, migrate);
    DatabasesManager &manager = DatabasesManager::sharedDatabasesManager();
    const QString oldFolder = manager.localDatabasesPath();
    // The package is put in the folder in use before the change, so there is something to move or
    // to leave behind.
    const QString old = makePackage(oldFolder, "Moving Tree", 3, 1);
    const QString folder = m_dir->filePath("Elsewhere");

    m_nextChoice = folder;
    m_pane->selectCustomDatabasePath();
    // One call to the chooser, and its answer leads straight to the question about moving the
    // databases.
    QCOMPARE(m_chooserMessages.size(), 1);
    const QString button = migrate
        ? L10n::app("_PreferencePaneDatabase_MigrateToNewFolderMigrateButton")
        : L10n::app("_PreferencePaneDatabase_MigrateToNewFolderDoNotMigrateButton");
    QCOMPARE(answerAlert(button), L10n::app("_PreferencePaneDatabase_MigrateToNewFolderMessage"));

    // The manager and the defaults hold the cleaned path, while the label shows it with native
    // separators.
    QCOMPARE(manager.localDatabasesPath(), QDir::cleanPath(folder));
    QCOMPARE(m_defaults->stringForKey(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey),
             QDir::cleanPath(folder));
    QCOMPARE(m_pane->currentDatabasePathLabel()->text(), QDir::toNativeSeparators(folder));
    // Moving is not copying: with migrate true the package is in the new folder and gone from the
    // old one, with false it is the other way round.
    QCOMPARE(QFileInfo::exists(folder + "/Moving Tree.alrpkg"), migrate);
    QCOMPARE(QFileInfo::exists(old), !migrate);
    QVERIFY(m_pane->openAlerts().isEmpty());
    // In the "leave them" row the package still lies in the default folder, which other tests
    // share. In the other row there is nothing left to remove.
    QDir(old).removeRecursively();
}

void TestPreferencePaneDatabase::cancelledChoiceChangesNothing()
{
    const QString before = DatabasesManager::sharedDatabasesManager().localDatabasesPath();
    m_nextChoice.clear();
    m_pane->selectCustomDatabasePath();
    QCOMPARE(m_chooserMessages.size(), 1);
    QCOMPARE(DatabasesManager::sharedDatabasesManager().localDatabasesPath(), before);
    // A cancelled choice must not write the key at all, since a stored value would be taken up at
    // the next launch.
    QVERIFY(m_defaults->objectIsMissing(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey));
    QVERIFY(m_pane->openAlerts().isEmpty());
}

void TestPreferencePaneDatabase::unusableFolderIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("below a file") << "file";
    QTest::newRow("read-only folder") << "readonly";
}

void TestPreferencePaneDatabase::unusableFolderIsRefused()
{
    QFETCH(QString, kind);
    QString folder;
    if (kind == "file") {
        QFile file(m_dir->filePath("plain-file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The parent of this path is a plain file, so no folder can be created there.
        folder = file.fileName() + "/Databases";
    } else {
        folder = m_dir->filePath("ReadOnly");
        QDir().mkpath(folder);
        // Reading and entering stay allowed and only writing is taken away, so the folder exists
        // but cannot hold databases.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        // Permission bits do not stop root. If a temporary file can be created here, the refusal
        // cannot be provoked and the row is skipped.
        QTemporaryFile probe(folder + "/probe-XXXXXX");
        if (probe.open())
            QSKIP("this user may write in read-only folders (root)");
    }
    const QString before = DatabasesManager::sharedDatabasesManager().localDatabasesPath();
    m_nextChoice = folder;
    m_pane->selectCustomDatabasePath();
    QMessageBox *box = waitForMessageBox(m_window.get());
    QVERIFY(box);
    QCOMPARE(box->text(), L10n::app("_PreferencePaneDatabase_FolderNotWritableMessage"));
    QVERIFY(box->informativeText().contains(QDir::toNativeSeparators(folder)));
    clickButton(box, L10n::core("_Common_OKButton", "CoreCommon"));
    QCOMPARE(DatabasesManager::sharedDatabasesManager().localDatabasesPath(), before);
    QVERIFY(m_defaults->objectIsMissing(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey));
    // The direct call refuses it as well.
    QVERIFY(m_pane->setCustomDatabasePath(folder, false).is(PreferencePaneDatabase::ErrorDomain,
                                                            PreferencePaneDatabase::FolderNotWritable));
    // Gives the write permission back before the temporary folder is removed. In the "file" row
    // there is no such folder, and the call just returns false.
    QFile::setPermissions(m_dir->filePath("ReadOnly"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestPreferencePaneDatabase::openDatabasesBlockTheChange()
{
    PreferencePaneDatabase::setIsAnyDatabaseOpenHandler([] { return true; });
    // A good folder is ready, so only the open database can be the reason for the refusal.
    m_nextChoice = m_dir->filePath("Elsewhere");
    m_pane->selectCustomDatabasePath();
    // The chooser was never called: the check for open databases comes before the user is asked
    // for a folder.
    QVERIFY(m_chooserMessages.isEmpty());
    QCOMPARE(answerAlert(L10n::core("_Common_OKButton", "CoreCommon")),
             L10n::app("_PreferencePaneDatabase_DatabasesInUseMessage"));
    m_pane->resetCustomDatabasePath();
    QCOMPARE(answerAlert(L10n::core("_Common_OKButton", "CoreCommon")),
             L10n::app("_PreferencePaneDatabase_DatabasesInUseMessage"));
    QVERIFY(DatabasesManager::sharedDatabasesManager().customDatabasesPath().isEmpty());
}

void TestPreferencePaneDatabase::resetForgetsTheFolder()
{
    // The returned error converts to false on success, hence the negation.
    QVERIFY(!m_pane->setCustomDatabasePath(m_dir->filePath("Custom"), false));
    // Makes sure the key was there, so that finding it missing after the reset means something.
    QVERIFY(!m_defaults->objectIsMissing(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey));
    m_pane->resetCustomDatabasePath();
    QVERIFY(m_defaults->objectIsMissing(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey));
    QCOMPARE(DatabasesManager::sharedDatabasesManager().localDatabasesPath(),
             DatabasesManager::defaultDatabasesFolderPath());
    // The next launch asks for nothing.
    PreferencePaneDatabase::restoreCustomDatabasePath(m_defaults.get());
    // With no stored key there is nothing to look for, so the user is not asked to pick a folder
    // again.
    QVERIFY(m_chooserMessages.isEmpty());
    QCOMPARE(DatabasesManager::sharedDatabasesManager().localDatabasesPath(),
             DatabasesManager::defaultDatabasesFolderPath());
}

void TestPreferencePaneDatabase::restoreAtLaunch()
{
    const QString folder = m_dir->filePath("Kept");
    QVERIFY(!m_pane->setCustomDatabasePath(folder, false));
    makePackage(folder, "Kept Tree", 1, 0);
    // A new run: the manager starts on its default folder.
    DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(QString());
    PreferencePaneDatabase::restoreCustomDatabasePath(m_defaults.get());
    // The stored folder still exists, so it is taken up without a question.
    QVERIFY(m_chooserMessages.isEmpty());
    QCOMPARE(DatabasesManager::sharedDatabasesManager().localDatabasesPath(),
             QDir::cleanPath(folder));
    // The one package made in the kept folder shows that the manager lists the restored folder and
    // not the default one.
    QCOMPARE(DatabasesManager::sharedDatabasesManager().allDatabaseInfos().size(), 1);
}

void TestPreferencePaneDatabase::restoreAsksAgainForAVanishedFolder_data()
{
    QTest::addColumn<bool>("chooseAnother");
    QTest::newRow("cancelled: default folder") << false;
    QTest::newRow("another folder chosen") << true;
}

void TestPreferencePaneDatabase::restoreAsksAgainForAVanishedFolder()
{
    QFETCH(bool, chooseAnother);
    const QString gone = m_dir->filePath("Drive/Databases");
    // Written straight to the defaults, because the folder must be remembered without ever having
    // existed on disk.
    m_defaults->setString(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey, gone);
    const QString another = m_dir->filePath("Another");
    m_nextChoice = chooseAnother ? another : QString();
    PreferencePaneDatabase::restoreCustomDatabasePath(m_defaults.get());
    QCOMPARE(m_chooserMessages, {L10n::app("_PreferencePaneDatabase_ReselectDatabaseFolder")});
    // The stored path ends in Drive/Databases and neither part exists, so the search goes up two
    // levels to the temporary folder itself.
    QCOMPARE(m_chooserStartFolders, {m_dir->path()}); // the nearest folder still there
    QVERIFY(!QFileInfo::exists(gone));                 // not made again
    DatabasesManager &manager = DatabasesManager::sharedDatabasesManager();
    if (chooseAnother) {
        QCOMPARE(manager.localDatabasesPath(), QDir::cleanPath(another));
        QCOMPARE(m_defaults->stringForKey(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey),
                 QDir::cleanPath(another));
    } else {
        QCOMPARE(manager.localDatabasesPath(), DatabasesManager::defaultDatabasesFolderPath());
        // Cancelling also forgets the vanished folder, so the next launch does not ask again.
        QVERIFY(m_defaults->objectIsMissing(PreferencePaneDatabase::DatabaseFolderBookmarkDataKey));
    }
}

void TestPreferencePaneDatabase::backupsFolderIsSetResetAndRestored()
{
    BackupRestoreManager &backups = BackupRestoreManager::sharedBackupRestoreManager();
    const QString folder = m_dir->filePath("MyBackups");
    m_nextChoice = folder;
    m_pane->selectCustomBackupPath();
    QCOMPARE(backups.backupsFolderPath(), QDir::cleanPath(folder));
    QCOMPARE(m_pane->currentBackupPathLabel()->text(), QDir::toNativeSeparators(folder));

    backups.setBackupsFolderPath(QString()); // a new run
    // Despite its name, this call restores the backups folder as well.
    PreferencePaneDatabase::restoreCustomDatabasePath(m_defaults.get());
    QCOMPARE(backups.backupsFolderPath(), QDir::cleanPath(folder));

    m_pane->resetCustomBackupPath();
    // After a reset the folder in use is the general default given by DatabasesManager, and the
    // key is gone rather than set to that default.
    QCOMPARE(backups.backupsFolderPath(), DatabasesManager::backupsFolderPath());
    QCOMPARE(m_pane->currentBackupPathLabel()->text(),
             QDir::toNativeSeparators(DatabasesManager::backupsFolderPath()));
    QVERIFY(m_defaults->objectIsMissing(PreferencePaneDatabase::BackupFolderDefaultsKey));
}

ALR_TEST_MAIN(TestPreferencePaneDatabase)
#include "tst_preferencepanedatabase.moc"
