#include "support/TestSupport.h"

#include "core/database/BackupRestoreManagerAutomaticSavingController.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {
class FakeDocument : public BackupRestoreManagerAutomaticSavingControllerDelegate
{
public:
    bool shouldSave = true;
    int saves = 0;
    bool backupRestoreManagerAutomaticSavingControllerShouldAutoSaveNow(
        BackupRestoreManagerAutomaticSavingController *) override
    {
        return shouldSave;
    }
    void backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(
        BackupRestoreManagerAutomaticSavingController *) override
    {
        ++saves;
    }
};
} // namespace

class TestAutomaticSaving : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void asksOnlyWhenEverythingAllows_data();
    void asksOnlyWhenEverythingAllows();
    void suspensionNests();
    void resumingTooOftenIsLoggedAndHarmless();
    void timerFollowsTheInterval();
    void teardownDetachesAndIsSafeTwice();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    bool m_dirty = true;
    bool m_readOnly = false;
    BackupRestoreManagerAutomaticSavingController::PackageHooks hooks()
    {
        return {[this] { return m_dirty; }, [this] { return m_readOnly; }};
    }
};

void TestAutomaticSaving::init()
{
    m_defaults.reset();
    QFile::remove(m_dir.filePath("defaults.ini"));
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath("defaults.ini"));
    m_dirty = true;
    m_readOnly = false;
}

void TestAutomaticSaving::asksOnlyWhenEverythingAllows_data()
{
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("delegateAgrees");
    QTest::addColumn<bool>("saved");
    QTest::newRow("changes") << true << false << true << true;
    QTest::newRow("no changes") << false << false << true << false;
    QTest::newRow("read-only") << true << true << true << false;
    QTest::newRow("delegate declines") << true << false << false << false;
}

void TestAutomaticSaving::asksOnlyWhenEverythingAllows()
{
    QFETCH(bool, dirty);
    QFETCH(bool, readOnly);
    QFETCH(bool, delegateAgrees);
    QFETCH(bool, saved);
    m_dirty = dirty;
    m_readOnly = readOnly;
    FakeDocument document;
    document.shouldSave = delegateAgrees;
    BackupRestoreManagerAutomaticSavingController controller(hooks(), m_defaults.get());
    QVERIFY(!controller.autoSaveNowIfAppropriate()); // no delegate yet
    controller.setDelegate(&document);
    QCOMPARE(controller.autoSaveNowIfAppropriate(), saved);
    QCOMPARE(document.saves, saved ? 1 : 0);
}

void TestAutomaticSaving::suspensionNests()
{
    FakeDocument document;
    BackupRestoreManagerAutomaticSavingController controller(hooks(), m_defaults.get());
    controller.setDelegate(&document);
    controller.suspendAutoSave();
    controller.suspendAutoSave();
    QVERIFY(!controller.autoSaveNowIfAppropriate());
    controller.resumeAutoSave();
    QVERIFY(controller.isAutoSaveSuspended());
    QVERIFY(!controller.autoSaveNowIfAppropriate());
    controller.resumeAutoSave();
    QVERIFY(!controller.isAutoSaveSuspended());
    QVERIFY(controller.autoSaveNowIfAppropriate());
    QCOMPARE(document.saves, 1);
}

void TestAutomaticSaving::resumingTooOftenIsLoggedAndHarmless()
{
    FakeDocument document;
    BackupRestoreManagerAutomaticSavingController controller(hooks(), m_defaults.get());
    controller.setDelegate(&document);
    QTest::ignoreMessage(QtInfoMsg, "resumeAutoSave called to often!");
    controller.resumeAutoSave();
    QVERIFY(!controller.isAutoSaveSuspended());
    QVERIFY(controller.autoSaveNowIfAppropriate());
    controller.suspendAutoSave();
    QVERIFY(controller.isAutoSaveSuspended());
    QVERIFY(!controller.autoSaveNowIfAppropriate());
}

void TestAutomaticSaving::timerFollowsTheInterval()
{
    FakeDocument document;
    BackupRestoreManagerAutomaticSavingController controller(hooks(), m_defaults.get());
    QCOMPARE(controller.autoSaveIntervalSeconds(),
             BackupRestoreManagerAutomaticSavingController::DefaultIntervalSeconds);
    QVERIFY(controller.isRunning());
    controller.setDelegate(&document);
    m_defaults->setInteger(BackupRestoreManagerAutomaticSavingController::IntervalKey, 1);
    QTRY_VERIFY_WITH_TIMEOUT(document.saves >= 1, 5000);
    m_defaults->setInteger(BackupRestoreManagerAutomaticSavingController::IntervalKey, 0);
    QVERIFY(!controller.isRunning());
    const int saves = document.saves;
    QTest::qWait(1300);
    QCOMPARE(document.saves, saves);
}

void TestAutomaticSaving::teardownDetachesAndIsSafeTwice()
{
    FakeDocument document;
    BackupRestoreManagerAutomaticSavingController controller(hooks(), m_defaults.get());
    controller.setDelegate(&document);
    controller.teardown();
    controller.teardown();
    QVERIFY(!controller.isRunning());
    QVERIFY(!controller.delegate());
    QVERIFY(!controller.autoSaveNowIfAppropriate());
    m_defaults->setInteger(BackupRestoreManagerAutomaticSavingController::IntervalKey, 1);
    QVERIFY(!controller.isRunning());
}

ALR_TEST_MAIN(TestAutomaticSaving)
#include "tst_automaticsaving.moc"
