/*
 * Plays two launches of the program inside one process, both over the same temporary home. The
 * first run imports a small GEDCOM file into a new package, adds a person, saves and terminates;
 * the second is given nothing to open and must come up with that package. The program's state
 * passes between them through the package on disk and the user defaults, so the first run has to
 * be destroyed completely before the second is constructed.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/AppDefaultsKeys.h"
#include "app/CoreDocumentPackage.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/CrashChecker.h"
#include "core/database/DatabasesManager.h"
#include "core/database/SampleTree.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>

using namespace AppTestSupport;

// The program's whole round: start with an empty home, import a GEDCOM file, edit, save, quit,
// start again with "reopen the last database", and find the same tree.
class TestEndToEnd : public QObject
{
    Q_OBJECT

    struct Run
    {
        ScriptedPresenter presenter;
        CoreDocumentPackageProvider packages;
        TestGedcomImportService gedcom;
        std::unique_ptr<MyDocumentController> controller;
        // Raised by the quit handler, so the test can tell that termination finished and was
        // reported once.
        int quitCount = 0;

        Run()
        {
            controller = std::make_unique<MyDocumentController>(&presenter, &packages, &gedcom);
            controller->setQuitHandler([this] { ++quitCount; });
            // The same sequence as the program's entry point.
            controller->awakeFromNib();
            controller->applicationWillFinishLaunching();
            controller->applicationDidFinishLaunching();
        }
        ~Run()
        {
            // teardown() runs while the controller still exists. Deferred deletions normally wait
            // for an event loop, and none runs between the two launches, so they are carried out
            // here; otherwise objects of the first launch could still be alive when the second
            // begins.
            controller->teardown();
            controller.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };

private slots:
    void importSaveQuitAndReopen()
    {
        // An empty folder at the start shows that the sample tree found below was put there by the
        // launch.
        QVERIFY(
            QDir(databasesFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        const QString downloads = TestSupport::temporaryHome() + QStringLiteral("/Downloads");
        QDir().mkpath(downloads);
        const QString gedcom = downloads + QStringLiteral("/holloway.ged");
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("app/holloway.ged")), gedcom));
        QString packagePath;
        {
            Run first;
            QVERIFY(first.presenter.welcomeOpen);
            QVERIFY(first.controller->documents().isEmpty());
            // The first launch brought the sample tree along.
            QVERIFY(SampleTree::isSampleTreeAvailable());
            const QString sample =
                QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
            QVERIFY(personCountOfDatabase(sample) > 10);
            QVERIFY(UserDefaults::standardUserDefaults().boolForKey(
                AppDefaultsKeys::SampleTreeHasBeenCopied));

            // The answer is queued before the import starts, because the import asks for the new
            // package's name. That name becomes the file name: "Holloway Family" gives "Holloway
            // Family.alrpkg".
            first.presenter.nameSheetAnswers = {
                {ApplicationPresenter::NameSheetSave, QStringLiteral("Holloway Family")}};
            MyDocument *document = nullptr;
            Error error;
            // The results are checked directly after the call, so the callback has to run before
            // it returns; a document left null fails the test.
            first.controller->openDocumentWithContentsOfURL(
                QUrl::fromLocalFile(gedcom), true, [&](MyDocument *d, bool, const Error &e) {
                    document = d;
                    error = e;
                });
            QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
            QVERIFY(document);
            QVERIFY(!first.presenter.welcomeOpen);
            packagePath = document->fileURL().toLocalFile();
            QCOMPARE(QFileInfo(packagePath).fileName(), QStringLiteral("Holloway Family.alrpkg"));
            QCOMPARE(document->coreDataPackageController()->numberOfPersons(), 3);
            QCOMPARE(document->coreDataPackageController()->numberOfFamilies(), 1);
            document->mainWindow()->resize(900, 600);
            TestSupport::grabToPng(document->mainWindow(),
                                   QStringLiteral("app-end-to-end-after-import"));

            // An edit, saved by the user.
            auto *package =
                dynamic_cast<CoreDocumentPackage *>(document->coreDataPackageController());
            auto *person = package->controller()->managedObjectContext()->insertNew<Person>(
                QStringLiteral("Person"));
            person->setFirstName(QStringLiteral("Edward"));
            person->setLastName(QStringLiteral("Holloway"));
            QTRY_VERIFY(document->isDocumentEdited());
            bool saved = false;
            document->saveDocument([&saved](bool didSave) { saved = didSave; });
            QTRY_VERIFY(saved);
            QVERIFY(!document->isDocumentEdited());

            // The user asks for the last database at the next start, then quits.
            UserDefaults::standardUserDefaults().setInteger(AppDefaultsKeys::StartupAction, 1);
            // The save above matters here: with no unsaved edits, termination must reach the quit
            // handler without asking about changes, and the running mark must be cleared.
            first.controller->beginTerminate();
            QTRY_COMPARE(first.quitCount, 1);
            QVERIFY(first.presenter.saveChangesQuestions.isEmpty());
            QVERIFY(!UserDefaults::standardUserDefaults().boolForKey(CrashChecker::IsRunningKey));
        }
        // The first run went out of scope above, so no package may still be held when the same one
        // is opened again.
        QVERIFY(!CoreDataPackageController::isAnyPackageControllerInUse());
        {
            Run second;
            // The constructor has already gone through the launch, so the document is there
            // without a call to open it.
            QCOMPARE(second.controller->documents().size(), 1);
            MyDocument *document = second.controller->documents().first();
            QCOMPARE(document->fileURL().toLocalFile(), packagePath);
            // Three imported persons plus the one inserted by hand make four; three would mean
            // that the edit was not saved.
            QCOMPARE(document->coreDataPackageController()->numberOfPersons(), 4);
            QVERIFY(!second.presenter.welcomeOpen);
            QVERIFY(second.presenter.presentedErrors.isEmpty());
            QVERIFY(document->mainWindow()->isVisible());
            TestSupport::grabToPng(document->mainWindow(),
                                   QStringLiteral("app-end-to-end-reopened"));
        }
    }
};

ALR_TEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
