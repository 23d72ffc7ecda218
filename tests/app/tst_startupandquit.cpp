/*
 * Drives a MyDocumentController through starting, opening, closing and quitting without a user or
 * a real exit. A ScriptedPresenter records the windows, errors and questions and gives the answers
 * a test has prepared, while the quit handler merely counts. Before each test row init empties the
 * databases folder and the standard defaults and builds new objects; cleanup tears the controller
 * down and checks that no package or statistics object is left. Much of the work finishes later on
 * the event loop, so tests wait for a result, or wait past a delay to show that nothing happened.
 * The cloud coordinator, the sheet factories and the welcome window are shared by the whole
 * process and outlive a single test.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "support/FakeCloudProvider.h"
#include "core/cloud/CloudKitCoordinator.h"
#include "panes/BaseSheetWindow.h"
#include "welcome/WelcomeWindowController.h"
#include "welcome/WelcomeWindowControllerAcceptCloudKitShareURLSheet.h"
#include "app/AppDefaultsKeys.h"
#include "app/DocumentMenuActions.h"
#include "app/DocumentMenus.h"
#include "freeform/FreeformControlsView.h"
#include "panes/BaseSheetWindow.h"
#include "app/CoreDocumentPackage.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/DocumentWindowFrame.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/CrashChecker.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "stats/TovaneStats.h"

#include <QDir>
#include <QScopeGuard>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace AppTestSupport;

namespace {
// Packages whose opening fails, to see how a failed new database is reported.
class FailingPackage : public CoreDocumentPackage
{
public:
    using CoreDocumentPackage::CoreDocumentPackage;
    // Fails for any argument. The test that uses it expects the controller's own CannotOpenCode in
    // the reported error, not the 9 given here.
    Error open(bool) override
    {
        return Error(QStringLiteral("Test"), 9, QStringLiteral("disk full"));
    }
};
class FailingProvider : public CoreDocumentPackageProvider
{
public:
    DocumentPackagePointer getOrCreatePackageForURL(const QUrl &url) override
    {
        // The real package controller for the URL is wrapped, so the failure comes from open and
        // not from a missing package. Each call makes a new wrapper, so two calls for one URL do
        // not return the same object.
        return std::make_shared<FailingPackage>(
            CoreDataPackageController::getOrCreatePackageControllerForURL(url));
    }
};
} // namespace

// Start-up, the welcome window as the resting state, the sample tree, quitting and the checks
// after a database opened.
class TestStartupAndQuit : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedPresenter> m_presenter;
    std::unique_ptr<CoreDocumentPackageProvider> m_packages;
    std::unique_ptr<TestGedcomImportService> m_gedcom;
    // Declared last and therefore destroyed first: it is given raw pointers to the three objects
    // above, which have to outlive it.
    std::unique_ptr<MyDocumentController> m_controller;
    // Stands in for the end of the process: still 0 after a cancelled quit, 1 after a completed
    // one.
    int m_quitCount = 0;

    UserDefaults &defaults() { return UserDefaults::standardUserDefaults(); }
    // Without a provider the ordinary packages are used. A provider passed in stays owned by the
    // caller and must live until the controller is torn down. Any controller already present
    // should be torn down before this call, because the assignment only destroys it, and does so
    // after the new one has been built.
    void makeController(DocumentPackageProvider *provider = nullptr)
    {
        m_controller = std::make_unique<MyDocumentController>(
            m_presenter.get(), provider ? provider : m_packages.get(), m_gedcom.get());
        m_controller->setQuitHandler([this] { ++m_quitCount; });
        // Points at a folder that does not exist, so no sample tree turns up among a test's
        // databases. Tests of the copying set their own path afterwards.
        m_controller->setSampleTreeSourcePath(TestSupport::temporaryHome() +
                                              QStringLiteral("/no-sample-here"));
    }
    // Makes the three start-up calls in the order of a real start. Tests that must not get a first
    // window or a start-up action call awakeFromNib alone.
    void launch()
    {
        m_controller->awakeFromNib();
        m_controller->applicationWillFinishLaunching();
        m_controller->applicationDidFinishLaunching();
    }
    // Returns null when the opening fails. The callback writes to a local variable, so this relies
    // on the controller calling back before openDocumentWithContentsOfURL returns.
    MyDocument *openDatabase(const QString &path)
    {
        MyDocument *opened = nullptr;
        m_controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(path), true,
            [&opened](MyDocument *document, bool, const Error &) { opened = document; });
        return opened;
    }
    static QString sampleSource()
    {
        return TestSupport::temporaryHome() + QStringLiteral("/bundle/Sample Tree.alrpkg");
    }

private slots:
    void init()
    {
        DatabasesManager::startup();
        resetDatabasesFolder();
        // Emptied before the controller is built, so that a start-up action, launch count or crash
        // flag from an earlier row cannot steer the next one.
        for (const QString &key : defaults().allKeys())
            defaults().removeObjectForKey(key);
        m_presenter = std::make_unique<ScriptedPresenter>();
        m_packages = std::make_unique<CoreDocumentPackageProvider>();
        m_gedcom = std::make_unique<TestGedcomImportService>();
        m_quitCount = 0;
        makeController();
    }
    void cleanup()
    {
        m_controller->teardown();
        m_controller.reset();
        // Objects given to deleteLater normally wait for the event loop. Deleting them now lets
        // the two checks below see the final state and keeps leftovers out of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CoreDataPackageController::isAnyPackageControllerInUse());
        QVERIFY(!TovaneStats::sharedStats());
    }

    void startupActionDecidesTheFirstWindow_data()
    {
        QTest::addColumn<QVariant>("action");
        QTest::addColumn<bool>("hasRecent");
        QTest::addColumn<bool>("documentOpens");
        QTest::addColumn<bool>("welcomeOpens");
        // Action 1 reopens the recent document and falls back to the welcome window when there is
        // none. With 0 or no choice the welcome window comes even though a recent document exists,
        // and 2 opens neither.
        QTest::newRow("1 with recent") << QVariant(1) << true << true << false;
        QTest::newRow("1 without recent") << QVariant(1) << false << false << true;
        QTest::newRow("0") << QVariant(0) << true << false << true;
        QTest::newRow("absent") << QVariant() << true << false << true;
        QTest::newRow("2") << QVariant(2) << true << false << false;
    }
    void startupActionDecidesTheFirstWindow()
    {
        QFETCH(QVariant, action);
        QFETCH(bool, hasRecent);
        QFETCH(bool, documentOpens);
        QFETCH(bool, welcomeOpens);
        // The database exists in every row but is noted as recent only when the row says so. In "1
        // without recent" it therefore lies in the folder and must still not be opened.
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Recent"), 2);
        if (hasRecent)
            m_controller->noteNewRecentDocumentURL(QUrl::fromLocalFile(path));
        defaults().setObject(AppDefaultsKeys::StartupAction, action);
        launch();
        QCOMPARE(m_controller->documents().size(), documentOpens ? 1 : 0);
        if (documentOpens)
            QCOMPARE(m_controller->documents().first()->fileURL().toLocalFile(), path);
        QCOMPARE(m_presenter->welcomeOpen, welcomeOpens);
        QVERIFY(m_presenter->presentedErrors.isEmpty());
        QVERIFY(TovaneStats::sharedStats());
        // Reopening the program without a visible window brings the welcome window.
        QVERIFY(!m_controller->applicationShouldHandleReopen(false));
        // Holds for the rows that started without the welcome window too: the one with an open
        // document and the one with action 2.
        QVERIFY(m_presenter->welcomeOpen);
        QVERIFY(!m_controller->applicationShouldOpenUntitledFile());
    }

    void failedReopenIsReported()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Vanished"));
        m_controller->noteNewRecentDocumentURL(QUrl::fromLocalFile(path));
        // The package is removed after it was noted, so the recent list points to something that
        // no longer exists.
        QVERIFY(QDir(path).removeRecursively());
        defaults().setInteger(AppDefaultsKeys::StartupAction, 1);
        launch();
        QVERIFY(m_controller->documents().isEmpty());
        QCOMPARE(m_presenter->presentedErrors.size(), 1);
        QVERIFY(m_presenter->welcomeOpen);
        // The failed attempt must not leave a new, empty package at the old path.
        QVERIFY(!QFileInfo::exists(path));
    }

    void newDatabaseThatFailsToOpenIsReported()
    {
        FailingProvider failing;
        // init has already built a controller on the working packages, so that one is torn down
        // before it is replaced.
        m_controller->teardown();
        makeController(&failing);
        m_controller->awakeFromNib();
        Error error;
        QVERIFY(!m_controller->openUntitledDocumentAndDisplay(true, &error));
        QCOMPARE(error.code(), int(MyDocumentController::CannotOpenCode));
        QCOMPARE(m_presenter->presentedErrors.size(), 1);
        QVERIFY(m_presenter->welcomeOpen);
        QVERIFY(m_controller->documents().isEmpty());
        // The failing provider is a local object and is gone before cleanup runs, so the
        // controller has to let go of it here, deferred deletions included. cleanup then tears the
        // same controller down again, which means teardown must tolerate a second call.
        m_controller->teardown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sampleTreeIsCopiedOnce()
    {
        writeFile(sampleSource() + QStringLiteral("/Metadata.json"), "{}");
        writeFile(sampleSource() + QStringLiteral("/Media/a.jpg"), "JPEG");
        m_controller->setSampleTreeSourcePath(sampleSource());
        m_controller->copySampleTreeIfNecessary();
        const QString copy = QDir(databasesFolder())
                                 .filePath(L10n::app("_MyDocumentController_SampleTreeName") +
                                           QStringLiteral(".alrpkg"));
        QCOMPARE(filesBelow(copy),
                 (QStringList{QStringLiteral("Media"), QStringLiteral("Media/a.jpg"),
                              QStringLiteral("Metadata.json")}));
        QVERIFY(defaults().boolForKey(AppDefaultsKeys::SampleTreeHasBeenCopied));
        // With the copy deleted and the source still present, only the stored flag can prevent a
        // second copy. A user who deletes the sample tree does not get it back.
        QVERIFY(QDir(copy).removeRecursively());
        m_controller->copySampleTreeIfNecessary();
        QVERIFY(!QFileInfo::exists(copy));
    }

    void sampleTreeFlagIsWrittenWhenTheCopyFails()
    {
        writeFile(sampleSource() + QStringLiteral("/Metadata.json"), "{}");
        const QString copy = QDir(databasesFolder())
                                 .filePath(L10n::app("_MyDocumentController_SampleTreeName") +
                                           QStringLiteral(".alrpkg"));
        // A plain file at the target path makes the copy fail, since the package would have to be
        // a folder there.
        writeFile(copy, "the user's own file");
        m_controller->setSampleTreeSourcePath(sampleSource());
        m_controller->copySampleTreeIfNecessary();
        // The flag records the attempt, not its success, so a failed copy is not tried again at
        // the next start.
        QVERIFY(defaults().boolForKey(AppDefaultsKeys::SampleTreeHasBeenCopied));
        QFile existing(copy);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("the user's own file"));
    }

    void noSampleTreeLeavesTheFlagUnset()
    {
        m_controller->setSampleTreeSourcePath(TestSupport::temporaryHome() +
                                              QStringLiteral("/none"));
        m_controller->copySampleTreeIfNecessary();
        // Unlike a failed copy, a missing source does not count as an attempt, so a later start
        // that finds a sample tree can still copy it.
        QVERIFY(defaults().objectIsMissing(AppDefaultsKeys::SampleTreeHasBeenCopied));
    }

    void quittingRunsItsStepsInOrder()
    {
        launch();
        MyDocument *document =
            openDatabase(makeDatabase(databasesFolder(), QStringLiteral("Quit")));
        // Becomes null once the document is deleted, which lets the observer below accept a
        // document that is either torn down or already gone.
        QPointer<MyDocument> guard(document);
        const QString temporary =
            m_controller->createTemporaryFileForData("x", QStringLiteral("txt"));
        QStringList steps;
        // A step is reported after its work is done: at "stats" the statistics are gone while the
        // document still stands, and at "documents" it is torn down. A QVERIFY that fails in here
        // leaves only the lambda, so the test runs on but is marked as failed.
        m_controller->setTerminationStepObserver([&](const QString &step) {
            steps << step;
            if (step == QStringLiteral("stats")) {
                QVERIFY(!TovaneStats::sharedStats());
                QVERIFY(guard && !guard->isTornDown());
            }
            if (step == QStringLiteral("documents"))
                QVERIFY(!guard || guard->isTornDown());
            // The running flag is still set here because "crashChecker" comes last. If quitting
            // broke off in an earlier step, the next start would therefore see an unclean end.
            if (step == QStringLiteral("temporaryFolder"))
                QVERIFY(defaults().boolForKey(CrashChecker::IsRunningKey));
        });
        m_controller->beginTerminate();
        QTRY_COMPARE(m_quitCount, 1);
        QCOMPARE(steps,
                 (QStringList{QStringLiteral("cloudKit"), QStringLiteral("stats"),
                              QStringLiteral("documents"), QStringLiteral("historyDatabase"),
                              QStringLiteral("temporaryFolder"), QStringLiteral("crashChecker")}));
        QVERIFY(!QFileInfo::exists(temporary));
        QVERIFY(!defaults().boolForKey(CrashChecker::IsRunningKey));
        QVERIFY(m_controller->documents().isEmpty());
        // The welcome window does not come back while quitting.
        m_presenter->welcomeOpen = false;
        // Longer than the 0.1 seconds after which closing the last document would otherwise bring
        // the window back. The flag is cleared by hand first, so only a new opening could set it.
        QTest::qWait(150);
        QVERIFY(!m_presenter->welcomeOpen);
    }

    void anEditInProgressIsCommittedOnQuit()
    {
        launch();
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Typing"), 1);
        MyDocument *document = openDatabase(path);
        auto *package = dynamic_cast<CoreDocumentPackage *>(document->coreDataPackageController());
        auto *field = new QLineEdit(document->mainWindow());
        field->setGeometry(10, 10, 200, 24);
        field->show();
        // Plays the part of an edit field that commits when editing ends. Until then the text
        // exists only in the field, and the database knows nothing of it.
        QObject::connect(field, &QLineEdit::editingFinished, field, [package, field] {
            auto *person = package->controller()->managedObjectContext()->insertNew<Person>(
                QStringLiteral("Person"));
            person->setLastName(field->text());
        });
        // The field needs an active window and real focus, otherwise the keys would not reach it
        // and quitting would have no edit to end.
        document->mainWindow()->show();
        QApplication::setActiveWindow(document->mainWindow());
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("Typed"));
        // Typing alone leaves the document unchanged, so the save question below can only come
        // from quitting having committed the field.
        QVERIFY(!document->isDocumentEdited());

        // Cancel in the save question keeps the program running.
        m_presenter->saveChangesAnswers = {ApplicationPresenter::SaveChangesCancel};
        m_controller->beginTerminate();
        QTRY_COMPARE(m_presenter->saveChangesQuestions.size(), 1);
        // Gives a quit that wrongly went ahead time to reach the handler before the count is
        // checked.
        QTest::qWait(20);
        QCOMPARE(m_quitCount, 0);
        QCOMPARE(m_controller->documents().size(), 1);

        m_presenter->saveChangesAnswers = {ApplicationPresenter::SaveChangesSave};
        m_controller->beginTerminate();
        QTRY_COMPARE(m_quitCount, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The database began with one person and the committed field added one, so 2 shows that
        // the edit was both committed and saved.
        QCOMPARE(personCountOfDatabase(path), 2);
    }

    void welcomeWindowReturnsAfterTheLastDocument_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::newRow("YES") << true;
        QTest::newRow("NO") << false;
    }
    void welcomeWindowReturnsAfterTheLastDocument()
    {
        QFETCH(bool, reopen);
        // The full launch is left out because it could open the welcome window by itself and hide
        // the result.
        m_controller->awakeFromNib();
        defaults().setBool(AppDefaultsKeys::ReopenStartupWindowOnLastDocumentClose, reopen);
        MyDocument *document =
            openDatabase(makeDatabase(databasesFolder(), QStringLiteral("Last")));
        document->close();
        QVERIFY(!m_presenter->welcomeOpen); // not at once: 0.1 seconds later
        // Waits past the 0.1 seconds in both rows, so "NO" shows that the window stays away and is
        // not merely late.
        QTest::qWait(200);
        QCOMPARE(m_presenter->welcomeOpen, reopen);
    }

    void backupQuestionComesTwoSecondsAfterOpening()
    {
        // The question leads to the backup settings, which must exist for it to be asked.
        int settingsOpened = 0;
        // The factory only counts and returns an empty pointer, so no sheet appears.
        DocumentMenuActions::registerSheetFactory(
            QStringLiteral("openBackupSettings"), [&settingsOpened](DocumentMenuTarget *) {
                ++settingsOpened;
                return std::shared_ptr<BaseSheet>();
            });
        // The registry is shared by the process. The guard also runs when a failed check leaves
        // the function early, so the lambda with its reference to the local counter does not stay
        // behind.
        const auto unregister = qScopeGuard(
            [] { DocumentMenuActions::unregisterSheetFactory(QStringLiteral("openBackupSettings")); });
        m_controller->awakeFromNib();
        // Done after awakeFromNib, so the interval is missing when the database opens, whatever
        // the start may have written.
        defaults().removeObjectForKey(BackupRestoreManager::AutomaticBackupIntervalKey);
        m_presenter->questionAnswer = Question::OKAnswer;
        openDatabase(makeDatabase(databasesFolder(), QStringLiteral("Backed")));
        // Together with the wait below this sets a window: nothing within 1.5 seconds, then
        // exactly one question by about 3.5 seconds.
        QTest::qWait(1500);
        QVERIFY(m_presenter->questionsShown.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(m_presenter->questionsShown.size(), 1, 2000);
        // "Backup Settings…" opens them.
        QTRY_COMPARE(settingsOpened, 1);
    }

    void backupSettingsOpenOnTheDocumentWindow()
    {
        launch();
        MyDocument *document =
            openDatabase(makeDatabase(databasesFolder(), QStringLiteral("Settings")));
        QVERIFY(document);
        DocumentMenus *menus =
            DocumentMenus::forDocument(document, m_controller->gedcomImportService());
        QVERIFY(menus && menus->actions());
        QVERIFY(menus->actions()->validateMenuAction(QStringLiteral("openBackupSettings")));
        QVERIFY(menus->actions()->performMenuAction(QStringLiteral("openBackupSettings")));
        BaseSheetWindow *sheet = nullptr;
        // The document window may have other sheet windows below it, so the wanted one is
        // recognised by being visible and containing a FreeformControlsView.
        for (auto *candidate : document->mainWindow()->findChildren<BaseSheetWindow *>())
            if (candidate->isVisible() && candidate->findChild<FreeformControlsView *>())
                sheet = candidate;
        QVERIFY(sheet);
        sheet->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        QTRY_VERIFY(!sheet->isVisible());
        document->close();
    }

    void noBackupQuestionWithoutBackupSettings()
    {
        // An earlier test in the same process may have left a registration, so the test does not
        // rely on the order of the tests.
        DocumentMenuActions::unregisterSheetFactory(QStringLiteral("openBackupSettings"));
        m_controller->awakeFromNib();
        defaults().removeObjectForKey(BackupRestoreManager::AutomaticBackupIntervalKey);
        openDatabase(makeDatabase(databasesFolder(), QStringLiteral("Unasked")));
        // Goes past the two seconds after which the question would have come.
        QTest::qWait(2500);
        QVERIFY(m_presenter->questionsShown.isEmpty());
        // Not counted as asked: the question comes once the settings exist.
        QVERIFY(!defaults()
                     .stringArrayForKey(BackupRestoreManager::AskedToConfigureBackupKey)
                     .contains(QStringLiteral("Unasked")));
    }

    void noQuestionAfterTheDocumentClosed()
    {
        m_controller->awakeFromNib();
        defaults().removeObjectForKey(BackupRestoreManager::AutomaticBackupIntervalKey);
        MyDocument *document =
            openDatabase(makeDatabase(databasesFolder(), QStringLiteral("Closed")));
        QTest::qWait(500);
        // Closes about 0.5 seconds after opening, while the question is still pending. The wait
        // that follows ends at about 3 seconds, well past the moment it was due, so a delayed call
        // that ignored the closing would show.
        document->close();
        QTest::qWait(2500);
        QVERIFY(m_presenter->questionsShown.isEmpty());
    }

    // Resetting the cloud data asks first (Cancel is the first button) and shows its progress
    // on the welcome window; a failure reaches the cloud error handling.
    void cloudResetAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fails");
        QTest::newRow("cancel") << int(ApplicationPresenter::FirstButton) << false;
        QTest::newRow("reset") << int(ApplicationPresenter::SecondButton) << false;
        QTest::newRow("reset fails") << int(ApplicationPresenter::SecondButton) << true;
    }
    void cloudResetAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, fails);
        FakeCloudProvider *fake = FakeCloudProvider::installInSharedCoordinator();
        CloudDatabaseInfo kept;
        // One kept database makes the outcome visible: it is still there after Cancel or a failure
        // and gone after a successful reset.
        kept.zonePrefix = QStringLiteral("zone-1");
        fake->keptDatabases.push_back(kept);
        fake->setFailing(QStringLiteral("reset"), fails);
        CloudKitCoordinator *coordinator = CloudKitCoordinator::sharedCloudKitCoordinator();
        QList<int> positions;
        coordinator->setErrorPresenter(
            [&](const Error &, CloudKitCoordinatorDatabaseHandler *, int position) { positions << position; });
        // The coordinator outlives the test, while its error presenter refers to the local list of
        // positions. The guard detaches both the presenter and the fake, also on the early return
        // of the "cancel" row.
        const auto restore = qScopeGuard([coordinator] {
            coordinator->setProvider(nullptr);
            coordinator->setErrorPresenter(nullptr);
        });

        m_presenter->alertResponses = {answer};
        m_controller->hardResetSkyGrove();
        QCOMPARE(m_presenter->alertMessages, QStringList{L10n::app("_CloudKit_ResetCloudKitMessage")});
        if (answer == ApplicationPresenter::FirstButton) {
            // Lets queued work run, so a reset that started in spite of Cancel would be seen.
            QTest::qWait(20);
            QVERIFY(!fake->calls.contains(QStringLiteral("reset")));
            QVERIFY(m_presenter->progressWindows.isEmpty());
            QCOMPARE(fake->keptDatabases.size(), size_t(1));
            return;
        }
        QCOMPARE(m_presenter->welcomeOpenCount, 1);
        QCOMPARE(m_presenter->progressWindows.size(), 1);
        const auto progress = m_presenter->progressWindows.first();
        QCOMPARE(progress->headline, L10n::app("_CloudKit_ProgressWindow_ResettingCloudKitMessage"));
        // The progress window must close exactly once whether or not the reset fails, so a failure
        // does not leave it standing.
        QTRY_COMPARE(progress->closeCount, 1);
        QCOMPARE(fake->keptDatabases.empty(), !fails);
        // A failure is presented exactly once, at position 2; a success presents nothing.
        QCOMPARE(positions, fails ? QList<int>{2} : QList<int>{});
    }

    void acceptShareCommandOpensTheSheetOnTheWelcomeWindow()
    {
        WelcomeWindowController &welcome = WelcomeWindowController::sharedWelcomeWindowController();
        // The presenter only counts the request, but the sheet hangs on the real shared welcome
        // window. Both are closed at the end, the sheet before its parent, so that later tests do
        // not find them open.
        const auto closeAll = qScopeGuard([&welcome] {
            if (WelcomeWindowControllerAcceptCloudKitShareURLSheet *sheet = welcome.acceptCloudKitShareURLSheet())
                sheet->close();
            welcome.close();
        });
        m_controller->openAcceptCloudKitShareURLSheet();
        QCOMPARE(m_presenter->welcomeOpenCount, 1);
        WelcomeWindowControllerAcceptCloudKitShareURLSheet *sheet = welcome.acceptCloudKitShareURLSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->sheet()->parentWidget(), welcome.window());
        // A second command raises the same sheet.
        m_controller->openAcceptCloudKitShareURLSheet();
        QCOMPARE(welcome.acceptCloudKitShareURLSheet(), sheet);
    }

    void aRecentCrashIsAskedAboutOnce()
    {
        // The last run never ended cleanly.
        defaults().setInteger(CrashChecker::LaunchCountKey, 4);
        defaults().setBool(CrashChecker::IsRunningKey, true);
        // Shortens the wait for the test. It is set before launch, because the prompt is scheduled
        // from there.
        m_controller->setCrashPromptDelaySeconds(0.05);
        m_presenter->alertResponses = {ApplicationPresenter::SecondButton};
        launch();
        QVERIFY(m_presenter->alertMessages.isEmpty()); // not at once
        QTRY_COMPARE(m_presenter->alertMessages,
                     QStringList{L10n::app("_MyDocumentController_AskForCrashReportMessage")});
        // Once the question has been answered the same crash no longer calls for an alert.
        QVERIFY(!CrashChecker::sharedCrashChecker().shouldAlertUserBecauseOfRecentCrashes());
    }

    void statisticsConsentWaitsForTheThirdLaunch()
    {
        // The count is stored directly and launch is not called, so nothing else raises it: 1
        // refuses the question and 3 allows it.
        defaults().setInteger(CrashChecker::LaunchCountKey, 1);
        QVERIFY(!m_controller->isUserQuestAllowedNow());
        defaults().setInteger(CrashChecker::LaunchCountKey, 3);
        QVERIFY(m_controller->isUserQuestAllowedNow());
    }
};

ALR_TEST_MAIN(TestStartupAndQuit)
#include "tst_startupandquit.moc"
