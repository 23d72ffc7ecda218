/*
 * Checks the controller behind a list of backups: it reports changes in the backups folder to its
 * delegate and deletes only after the delegate has answered a question. The delegate here gives a
 * preset answer at once and counts its calls. Backups are made through the shared manager, not the
 * controller, so the controller has to find them on its own. Several tests leave out start and
 * show that listing and deleting work without it.
 */
#include "support/TestSupport.h"

#include "DatabaseFixtures.h"
#include "core/ProgressWindowProtocol.h"
#include "core/database/BackupRestoreManagerOrganizeBackupsController.h"
#include "core/database/DatabasesManager.h"
#include "core/store/PackageFormat.h"

#include <QTemporaryDir>

using namespace DatabaseFixtures;
using Backup = BackupRestoreManagerAvailableBackup;

namespace {

// Answers every question with a fixed answer and counts the reports.
class RecordingDelegate : public BackupRestoreManagerOrganizeBackupsControllerDelegate
{
public:
    // Reports may be merged or repeated, so after the first one the tests wait for this count to
    // grow and do not expect an exact number.
    int updates = 0;
    int questions = 0;
    // Has to be set before the controller asks; it is passed on unchanged as the reply.
    int answer = Question::OKAnswer;
    // Whether the backups of `watchedName` were marked as being deleted at some report.
    QString watchedName;
    // Stays true once set. The mark exists just while a deletion runs, so looking after the
    // completion would be too late to see it.
    bool sawDeleting = false;
    void backupRestoreManagerOrganizeBackupsControllerDidUpdateAvailableBackups(
        BackupRestoreManagerOrganizeBackupsController *controller) override
    {
        ++updates;
        if (!watchedName.isEmpty())
            for (const auto &backup : controller->orderedAvailableBackupsForPackageName(watchedName))
                sawDeleting = sawDeleting || backup.isCurrentlyDeleting();
    }
    void backupRestoreManagerOrganizeBackupsControllerWantsToAskQuestion(
        BackupRestoreManagerOrganizeBackupsController *, const Question &,
        std::function<void(int)> completion) override
    {
        ++questions;
        // Replies before returning, so the controller must cope with an answer that arrives during
        // its own call.
        completion(answer);
    }
};

// Checks that the progress window is opened and closed in pairs; the other members do nothing, as
// no test looks at them.
class CountingProgress : public ProgressWindowProtocol
{
public:
    int opens = 0;
    int closes = 0;
    void open() override { ++opens; }
    void close() override { ++closes; }
    void setProgress(float) override {}
    float progress() const override { return 0; }
    void setHeadlineTextString(const QString &) override {}
    void setInformativeTextString(const QString &) override {}
    void setProgressTextUnderIndicator(const QString &) override {}
    void setIcon(const QImage &) override {}
    void setCancelAction(CancelAction) override {}
    void setCancelTarget(QObject *) override {}
};

} // namespace

class TestBackupsOrganizer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void reportsNewBackupsFromTheFolder();
    void deleteRunsOnlyAfterOK_data();
    void deleteRunsOnlyAfterOK();
    void deleteAllTouchesOnlyThatDatabase();
    void noReportAfterTeardown();

private:
    std::unique_ptr<QTemporaryDir> m_databases;
    std::unique_ptr<QTemporaryDir> m_backups;
    BackupRestoreManager &manager() { return BackupRestoreManager::sharedBackupRestoreManager(); }
    QString makeTreeWithBackups(const QString &name, int count);
};

// Both shared managers are pointed at new folders, so a test sees no backups but its own.
void TestBackupsOrganizer::init()
{
    m_databases = std::make_unique<QTemporaryDir>();
    m_backups = std::make_unique<QTemporaryDir>();
    QVERIFY(DatabasesManager::sharedDatabasesManager()
                .setCustomDatabasesPath(m_databases->path())
                .isNull());
    manager().setBackupsFolderPath(m_backups->path());
}

// Detaches the shared managers before the folders they refer to are deleted.
void TestBackupsOrganizer::cleanup()
{
    manager().setBackupsFolderPath(QString());
    DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(QString());
    m_databases.reset();
    m_backups.reset();
}

// Builds one package and backs it up count times. The synchronous call needs no event loop. A
// failed backup is only logged, so callers should check how many there are.
QString TestBackupsOrganizer::makeTreeWithBackups(const QString &name, int count)
{
    const QString tree = makePackage(m_databases->path(), name, 1,
                                     {{PackageFormat::MetadataNumberOfPersons, 3}});
    for (int i = 0; i < count; ++i) {
        const Error error = manager().createBackupSynchronously(tree, Backup::ManualBackup,
                                                                BackupRestoreManager::ManualScope);
        if (error)
            qWarning() << error.localizedDescription();
        QTest::qWait(5); // distinct creation dates
    }
    return tree;
}

void TestBackupsOrganizer::reportsNewBackupsFromTheFolder()
{
    // Declared before the controller and so destroyed after it, which keeps the controller's
    // pointer to the delegate valid for its whole life.
    RecordingDelegate delegate;
    BackupRestoreManagerOrganizeBackupsController controller(&delegate);
    controller.start();
    // start alone leads to a first report, even for an empty folder.
    QTRY_COMPARE(delegate.updates, 1);
    QVERIFY(controller.availableBackupsPackageNames().isEmpty());

    // Made outside the controller (another window, the automatic backups): seen by watching.
    makeTreeWithBackups(QStringLiteral("Tree"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(delegate.updates >= 2, 5000);
    QCOMPARE(controller.availableBackupsPackageNames(), QStringList{QStringLiteral("Tree")});
    // Remembers the count reached so far, so that the next wait needs a report newer than the
    // second backup.
    const int before = delegate.updates;
    // The same package that makeTreeWithBackups created; its return value was not kept, so the
    // path is put together again.
    const QString tree = m_databases->path() + QStringLiteral("/Tree.") + PackageFormat::PackageExtension;
    QVERIFY(manager().createBackupSynchronously(tree, Backup::ManualBackup,
                                                BackupRestoreManager::ManualScope)
                .isNull());
    QTRY_VERIFY_WITH_TIMEOUT(delegate.updates > before, 5000);
    QCOMPARE(controller.orderedAvailableBackupsForPackageName(QStringLiteral("Tree")).size(), 2);
    QVERIFY(!controller.lastBackupDateStringForPackageName(QStringLiteral("Tree")).isEmpty());
}

void TestBackupsOrganizer::deleteRunsOnlyAfterOK_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("remaining");
    QTest::newRow("cancel keeps it") << int(Question::CancelAnswer) << 2;
    QTest::newRow("OK deletes it") << int(Question::OKAnswer) << 1;
}

// Starts with two backups and tries to delete the newest. Cancelling leaves both and still
// completes with a null error, since declining is not a failure.
void TestBackupsOrganizer::deleteRunsOnlyAfterOK()
{
    QFETCH(int, answer);
    QFETCH(int, remaining);
    makeTreeWithBackups(QStringLiteral("Tree"), 2);
    RecordingDelegate delegate;
    delegate.answer = answer;
    delegate.watchedName = QStringLiteral("Tree");
    BackupRestoreManagerOrganizeBackupsController controller(&delegate);
    const auto backups = controller.orderedAvailableBackupsForPackageName(QStringLiteral("Tree"));
    QCOMPARE(backups.size(), 2);
    bool done = false;
    Error result(QStringLiteral("unset"), 1);
    controller.deleteAvailableBackupWithSecurityQuestion(backups.first(), [&](const Error &error) {
        result = error;
        done = true;
    });
    QTRY_VERIFY(done);
    QVERIFY2(result.isNull(), qPrintable(result.localizedDescription()));
    QCOMPARE(delegate.questions, 1);
    // The delegate must have seen the mark exactly when the answer was OK. After Cancel no backup
    // may ever have been shown as being deleted.
    QCOMPARE(delegate.sawDeleting, answer == Question::OKAnswer);
    const auto left = controller.orderedAvailableBackupsForPackageName(QStringLiteral("Tree"));
    QCOMPARE(left.size(), remaining);
    for (const auto &backup : left)
        QVERIFY(!backup.isCurrentlyDeleting());
    // The first of the list was deleted, so the survivor has to be the former last one.
    if (remaining == 1)
        QCOMPARE(left.first(), backups.last());
}

// A second database with its own backup shows that the deletion is limited to the given name.
// Afterwards the package of Tree itself must still exist, as its backups alone were to go.
void TestBackupsOrganizer::deleteAllTouchesOnlyThatDatabase()
{
    makeTreeWithBackups(QStringLiteral("Tree"), 2);
    makeTreeWithBackups(QStringLiteral("Other"), 1);
    RecordingDelegate delegate;
    BackupRestoreManagerOrganizeBackupsController controller(&delegate);
    auto progress = std::make_shared<CountingProgress>();
    bool done = false;
    controller.deleteAllAvailableBackupsWithSecurityQuestionOfPackageName(
        QStringLiteral("Tree"), progress, [&](const Error &error) {
            QVERIFY(error.isNull());
            done = true;
        });
    QTRY_VERIFY(done);
    // The window must be closed exactly as often as it was opened, or it would stay on screen.
    QCOMPARE(progress->opens, 1);
    QCOMPARE(progress->closes, 1);
    QCOMPARE(controller.availableBackupsPackageNames(), QStringList{QStringLiteral("Other")});
    QVERIFY(QFileInfo::exists(
        m_databases->path() + QStringLiteral("/Tree.") + PackageFormat::PackageExtension));
}

// Tears down right after start, while the first report may still be pending; that report must be
// dropped.
void TestBackupsOrganizer::noReportAfterTeardown()
{
    makeTreeWithBackups(QStringLiteral("Tree"), 1);
    RecordingDelegate delegate;
    BackupRestoreManagerOrganizeBackupsController controller(&delegate);
    controller.start();
    controller.teardown();
    // The second call checks that teardown may be repeated without harm.
    controller.teardown();
    bool done = false;
    controller.deleteAvailableBackupWithSecurityQuestion(
        controller.orderedAvailableBackupsForPackageName(QStringLiteral("Tree")).first(),
        [&](const Error &) { done = true; });
    QVERIFY(done); // without a delegate nobody answers: nothing is deleted
    // Waits twice the time over which reports are gathered, so a report that had been scheduled
    // would have arrived before the counts are checked.
    QTest::qWait(2 * BackupRestoreManagerOrganizeBackupsController::CoalesceMilliseconds);
    QCOMPARE(delegate.updates, 0);
    QCOMPARE(delegate.questions, 0);
    QCOMPARE(controller.orderedAvailableBackupsForPackageName(QStringLiteral("Tree")).size(), 1);
}

ALR_TEST_MAIN(TestBackupsOrganizer)
#include "tst_backupsorganizer.moc"
