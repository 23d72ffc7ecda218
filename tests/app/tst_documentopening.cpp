/*
 * Opens databases and other files through the document controller and checks the result it reports
 * as well as what is left on disk. Each test begins with a reset databases folder and a newly
 * started fixture, makes its own databases and scripts the user's answers in alertResponses before
 * opening. The result carries whether the callback ran, the document, the error and whether the
 * document was open already. Schema version, migration step, backups folder and version provider
 * are settings shared by the whole process, so a test that replaces one has to put it back for the
 * next.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/CoreDocumentPackage.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/BackupRestoreManager.h"
#include "core/database/DatabaseConverter.h"
#include "core/database/DatabasesManager.h"
#include "core/database/SQLiteFile.h"
#include "core/media/VisionMediaScanner.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "platform/L10n.h"
#include "support/FakeFileVersionProvider.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

using namespace AppTestSupport;

// Opening files by their kind, bringing databases into the databases folder and converting
// databases of older schema versions.
class TestDocumentOpening : public QObject
{
    Q_OBJECT

    DocumentControllerFixture m_fixture;
    using OpenResult = DocumentControllerFixture::OpenResult;
    OpenResult open(const QString &path) { return m_fixture.open(path); }
    // Removed by init() before each test, so files written here do not carry over.
    QString outside() const { return TestSupport::temporaryHome() + QStringLiteral("/Desktop"); }

private slots:
    // The fixture starts last, so that its controller finds the folders already reset.
    void init()
    {
        DatabasesManager::startup();
        resetDatabasesFolder();
        QDir(outside()).removeRecursively();
        m_fixture.start();
    }
    void cleanup()
    {
        // The outcome is kept and checked at the very end, because a failing QVERIFY returns at
        // once and would skip putting the schema version back. The value -1 drops the override.
        const bool released = m_fixture.stop();
        DatabaseConverter::setCurrentSchemaVersionForTesting(-1);
        QVERIFY(released);
    }

    void databaseOpensWhateverTheCaseOfItsExtension()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Upper"), 3);
        const QString upper = QDir(databasesFolder()).filePath(QStringLiteral("Upper.ALRPKG"));
        // The finished package is only renamed, so its extension is the one thing that differs
        // from an ordinary database.
        QVERIFY(QDir().rename(path, upper));
        const OpenResult result = open(upper);
        QVERIFY(result.called);
        QVERIFY2(result.error.isNull(), qPrintable(result.error.localizedDescription()));
        QVERIFY(result.document);
        QCOMPARE(m_fixture.controller->documents().size(), 1);
        QCOMPARE(result.document->coreDataPackageController()->numberOfPersons(), 3);
        QVERIFY(result.document->mainWindow());
        QVERIFY(result.document->mainWindow()->isVisible());
        // At least one rather than exactly one, as the welcome window may be closed more than once
        // on the way.
        QVERIFY(m_fixture.presenter->welcomeCloseCount >= 1);
        QVERIFY(!m_fixture.presenter->welcomeOpen);
        // The recent list has to hold the path as it was opened, with the capital extension.
        QCOMPARE(m_fixture.controller->recentDocumentURLs(), QList<QUrl>{QUrl::fromLocalFile(upper)});
    }

    // The face scanner of the database's pictures runs while its window is open and stops
    // when the document closes.
    void theFaceScannerRunsWhileTheWindowIsOpen()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Faces"), 2);
        const OpenResult result = open(path);
        QVERIFY(result.document && result.document->mainWindow());
        QVERIFY(result.document->mainWindow()->isVisible());
        // The document hands out its package by a more general type, and the scanner is reached
        // through CoreDocumentPackage; the cast gives null for a package of another kind.
        auto *package = dynamic_cast<CoreDocumentPackage *>(result.document->coreDataPackageController());
        QVERIFY(package && package->controller());
        // A guarded pointer, because closing the document may destroy the scanner. The last check
        // then accepts either outcome, a scanner that is gone or one that still exists but is
        // stopped.
        QPointer<VisionMediaScanner> scanner(package->controller()->visionMediaScanner());
        QVERIFY(scanner);
        QVERIFY(scanner->isStarted());
        // Stopped by the document's teardown, then gone with the closed database.
        result.document->close();
        QVERIFY(!scanner || !scanner->isStarted());
    }

    void unknownKindsAreRefused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("txt") << QStringLiteral("notes.txt");
        QTest::newRow("gedcom") << QStringLiteral("family.gedcom");
        QTest::newRow("none") << QStringLiteral("README");
    }
    void unknownKindsAreRefused()
    {
        QFETCH(QString, fileName);
        // The content is the same in all three rows, so they differ in the file name alone: a
        // foreign extension, a GEDCOM extension and none.
        const QString path = writeFile(outside() + u'/' + fileName, "0 HEAD\n0 TRLR\n");
        const OpenResult result = open(path);
        QVERIFY(result.called);
        QVERIFY(!result.document);
        QCOMPARE(result.error.domain(), QStringLiteral("ALROpen"));
        QCOMPARE(result.error.code(), 400);
        QVERIFY(!result.error.localizedDescription().isEmpty());
        // Presenting the error leaves the user at the welcome window.
        QVERIFY(m_fixture.controller->presentError(result.error));
        // Exactly one: the opening only handed its error back, and the one presented comes from
        // the explicit call above.
        QCOMPARE(m_fixture.presenter->presentedErrors.size(), 1);
        QVERIFY(m_fixture.presenter->welcomeOpen);
        QVERIFY(m_fixture.controller->documents().isEmpty());
    }

    void olderProgramsFilesGiveAClearError()
    {
        const QString path = writeFile(outside() + QStringLiteral("/Old.alr"), "SQLite format 3");
        const OpenResult result = open(path);
        // An .alr file is told apart from the unknown kinds, which get the domain ALROpen and code
        // 400. The file itself has to stay where it is.
        QCOMPARE(result.error.domain(), QStringLiteral("Arborlore"));
        QCOMPARE(result.error.code(), int(MyDocumentController::NotOursCode));
        QVERIFY(!result.error.localizedDescription().isEmpty());
        QVERIFY(QFileInfo::exists(path));
    }

    void anOpenDatabaseIsBroughtToFront()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Twice"));
        const OpenResult first = open(path);
        QVERIFY(first.document);
        // The "./" makes the path text differ from the first one while naming the same package, so
        // comparing the two strings as given would not find the open document.
        const OpenResult second =
            open(QDir(databasesFolder()).filePath(QStringLiteral("./Twice.alrpkg")));
        QVERIFY(second.called);
        // The same document object comes back, with wasOpen set and no error, and the list of
        // documents does not grow.
        QCOMPARE(second.document, first.document);
        QVERIFY(second.wasOpen);
        QVERIFY(second.error.isNull());
        QCOMPARE(m_fixture.controller->documents().size(), 1);
    }

    void aMissingDatabaseIsReportedNotCreated()
    {
        const QString path = QDir(databasesFolder()).filePath(QStringLiteral("Gone.alrpkg"));
        const OpenResult result = open(path);
        QVERIFY(!result.document);
        QCOMPARE(result.error.code(), int(MyDocumentController::MissingFileCode));
        // A failed opening must not leave a new, empty package at the missing path.
        QVERIFY(!QFileInfo::exists(path));
    }

    void databaseOutsideTheFolderNeedsConsent()
    {
        const QString path = makeDatabase(outside(), QStringLiteral("Desk"), 2);
        // The second button declines the move into the databases folder, the first one accepts it.
        // The script is set again before each of the two openings.
        m_fixture.presenter->alertResponses = {ApplicationPresenter::SecondButton};
        const OpenResult declined = open(path);
        QVERIFY(!declined.document);
        // Declining counts as a cancellation by the user, yet the error still carries a text that
        // explains why the database was not opened.
        QVERIFY(declined.error.isUserCancelled());
        QCOMPARE(declined.error.localizedDescription(),
                 L10n::app("_MyDocument_DatabaseCannotBeOpenedWhenOutsideContainerError"));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(m_fixture.presenter->welcomeOpen);
        // Declining leaves both places as they were: the original outside is kept, and no copy
        // appears in the databases folder.
        QVERIFY(
            !QFileInfo::exists(QDir(databasesFolder()).filePath(QStringLiteral("Desk.alrpkg"))));

        m_fixture.presenter->alertResponses = {ApplicationPresenter::FirstButton};
        const OpenResult accepted = open(path);
        QVERIFY2(accepted.error.isNull(), qPrintable(accepted.error.localizedDescription()));
        QVERIFY(accepted.document);
        // The database is moved and not copied, so nothing may remain at the old place.
        QVERIFY(!QFileInfo::exists(path));
        // The new place is read from the document instead of being assumed, and then checked to
        // lie in the databases folder. The count of 2 persons shows that the contents came along.
        const QString moved = accepted.document->fileURL().toLocalFile();
        QVERIFY(DatabasesManager::sharedDatabasesManager().isURLInDatabasesFolder(
            QUrl::fromLocalFile(moved)));
        QCOMPARE(accepted.document->coreDataPackageController()->numberOfPersons(), 2);
    }

    // The columns opens and kept are separate because cancelling differs from discarding: both
    // leave the database closed, but only discarding removes the file.
    void anInterruptedImportIsOfferedForDiscarding_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("kept");
        QTest::newRow("open anyway") << int(ApplicationPresenter::FirstButton) << true << true;
        QTest::newRow("discard") << int(ApplicationPresenter::SecondButton) << false << false;
        QTest::newRow("cancel") << int(ApplicationPresenter::ThirdButton) << false << true;
    }
    void anInterruptedImportIsOfferedForDiscarding()
    {
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QFETCH(bool, kept);
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Partial"), 2);
        {
            // Marks the database as left in the middle of an import. The block ends this
            // controller's use and takes it out of the registry, so that open() below does not
            // find it there.
            auto controller = CoreDataPackageController::getOrCreatePackageControllerForURL(
                QUrl::fromLocalFile(path));
            QVERIFY(controller->open().isNull());
            QVERIFY(controller->setImportInProgress(true).isNull());
            CoreDataPackageController::removePackageController(controller.get());
        }
        m_fixture.presenter->alertResponses = {answer};
        const OpenResult result = open(path);
        // One question and no more, whichever answer is scripted.
        QCOMPARE(m_fixture.presenter->alertMessages.size(), 1);
        QCOMPARE(m_fixture.presenter->alertMessages.first(),
                 L10n::app("_MyDocument_ImportInterruptedMessage"));
        QCOMPARE(bool(result.document), opens);
        QCOMPARE(QFileInfo::exists(path), kept);
        if (!opens) {
            QVERIFY(result.error.isUserCancelled());
            QVERIFY(m_fixture.presenter->welcomeOpen);
        } else {
            QCOMPARE(result.document->coreDataPackageController()->numberOfPersons(), 2);
        }

        // A database whose import finished asks nothing.
        const QString whole = makeDatabase(databasesFolder(), QStringLiteral("Whole"));
        // Drops the message of the first opening, so that an empty list below speaks for the
        // second database alone.
        m_fixture.presenter->alertMessages.clear();
        QVERIFY(open(whole).document);
        QVERIFY(m_fixture.presenter->alertMessages.isEmpty());
    }

    void newerDatabaseIsRefused()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Future"));
        // Lowering the program's version stands in for a newer database: the package was made at
        // version n, while the program now claims to know only n - 1.
        DatabaseConverter::setCurrentSchemaVersionForTesting(
            DatabaseConverter::currentSchemaVersion() - 1);
        const OpenResult result = open(path);
        QVERIFY(!result.document);
        QCOMPARE(result.error.domain(), QStringLiteral("Arborlore"));
        QCOMPARE(result.error.code(), 1000);
        // Refusing a newer database must not remove it.
        QVERIFY(QFileInfo::exists(path));
    }

    void anInterruptedConversionGivesTheOriginalBack()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Interrupted"), 2);
        const QString aside =
            QDir(databasesFolder())
                .filePath(QStringLiteral(
                    ".Interrupted.alrpkg.premigration-0f8fad5b-d9cb-469f-a165-70867728950e"));
        // Leaves the folder as a conversion does that stopped after setting the original aside:
        // nothing at the usual path, and the package under a hidden name made of a dot, its own
        // name, ".premigration-" and a UUID.
        QVERIFY(QDir().rename(path, aside));
        // Called directly, because the package was set aside only after the fixture had started
        // the controller.
        m_fixture.controller->recoverInterruptedMigrations();
        QVERIFY(!QFileInfo::exists(aside));
        QCOMPARE(personCountOfDatabase(path), 2);
    }

    void migrationProgressIsShownInPercent()
    {
        ScriptedPresenter presenter;
        auto window = presenter.makeProgressWindow(nullptr);
        // The fraction 0.5 is shown as 50 percent, while the -1 of the next call is passed on as
        // it is and not scaled to -100.
        MyDocumentController::applyMigrationProgress(window.get(), QStringLiteral("Persons"), 5, 10,
                                                     0.5);
        MyDocumentController::applyMigrationProgress(window.get(), QString(), 0, 0, -1);
        // The record is reached through a pointer and follows later calls: its text is empty after
        // the call without a name, and after the third call it names "Persons" and the total of
        // 10.
        const auto record = presenter.progressWindows.first();
        QCOMPARE(record->progressValues, (QList<float>{50.0f, -1.0f}));
        QVERIFY(record->underIndicator.isEmpty());
        MyDocumentController::applyMigrationProgress(window.get(), QStringLiteral("Persons"), 5, 10,
                                                     0.25);
        QVERIFY(record->underIndicator.contains(QStringLiteral("Persons")));
        QVERIFY(record->underIndicator.contains(QStringLiteral("10")));
    }

    void declinedMigrationLeavesTheDatabase()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Old"));
        // Raising the program's version by one makes the database just created one version too
        // old, so that a conversion is offered.
        DatabaseConverter::setCurrentSchemaVersionForTesting(
            DatabaseConverter::currentSchemaVersion() + 1);
        m_fixture.presenter->alertResponses = {ApplicationPresenter::SecondButton};
        const OpenResult result = open(path);
        QVERIFY(result.called);
        QVERIFY(!result.document);
        // Declining a conversion gives neither a document nor an error, unlike declining the move
        // into the folder, which reports a cancellation.
        QVERIFY(result.error.isNull());
        QVERIFY(m_fixture.presenter->welcomeOpen);
        QVERIFY(QFileInfo::exists(path));
    }

    void failedConversionKeepsTheOriginal()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Keep"), 2);
        // Taken before the conversion, so that the same listing afterwards shows any file left
        // over or lost.
        const QStringList before = filesBelow(databasesFolder());
        const int current = DatabaseConverter::currentSchemaVersion();
        DatabaseConverter::setCurrentSchemaVersionForTesting(current + 1);
        // Replaces the real conversion step with one that fails without touching the file.
        DatabaseConverter::setMigrationStep([](const QString &, int, std::function<void(double)>) {
            return Error(QStringLiteral("Test"), 1, QStringLiteral("step failed"));
        });
        // The first answer agrees to the conversion; the second stands ready for a further alert.
        m_fixture.presenter->alertResponses = {ApplicationPresenter::FirstButton,
                                       ApplicationPresenter::SecondButton};
        OpenResult result;
        // The callback can arrive after this call has returned, so the test waits up to 20 seconds
        // while events are processed. The result is captured by reference and has to stay alive
        // until then.
        m_fixture.controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(path), true,
            [&result](MyDocument *document, bool, const Error &error) {
                result.called = true;
                result.document = document;
                result.error = error;
            });
        QTRY_VERIFY_WITH_TIMEOUT(result.called, 20000);
        QVERIFY(!result.document);
        QVERIFY(!result.error.isNull());
        QCOMPARE(filesBelow(databasesFolder()), before);
        // The override is dropped before the persons are counted, so that the database is read
        // under the version it was made with.
        DatabaseConverter::setCurrentSchemaVersionForTesting(-1);
        QCOMPARE(personCountOfDatabase(path), 2);
        DatabaseConverter::setMigrationStep({});
    }

    void noConversionWithoutABackup()
    {
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Unbacked"), 2);
        const QStringList before = filesBelow(databasesFolder());
        // The backups folder cannot be made: a file stands where it would go.
        const QString blocked =
            writeFile(TestSupport::temporaryHome() + QStringLiteral("/blocked"), "x");
        BackupRestoreManager::sharedBackupRestoreManager().setBackupsFolderPath(
            blocked + QStringLiteral("/Backups"));
        const int current = DatabaseConverter::currentSchemaVersion();
        DatabaseConverter::setCurrentSchemaVersionForTesting(current + 1);
        bool stepRan = false;
        // This step would report success, so the error expected below has to arise elsewhere, and
        // stepRan tells whether the conversion was started at all.
        DatabaseConverter::setMigrationStep(
            [&stepRan](const QString &, int, std::function<void(double)>) {
                stepRan = true;
                return Error();
            });
        m_fixture.presenter->alertResponses = {ApplicationPresenter::FirstButton,
                                       ApplicationPresenter::SecondButton};
        OpenResult result;
        m_fixture.controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(path), true,
            [&result](MyDocument *document, bool, const Error &error) {
                result.called = true;
                result.document = document;
                result.error = error;
            });
        QTRY_VERIFY_WITH_TIMEOUT(result.called, 20000);
        // The shared settings are put back before the checks, because a failing QVERIFY returns at
        // once and would leave them in place for the next test.
        BackupRestoreManager::sharedBackupRestoreManager().setBackupsFolderPath(QString());
        DatabaseConverter::setCurrentSchemaVersionForTesting(-1);
        DatabaseConverter::setMigrationStep({});
        QVERIFY(!result.document);
        QVERIFY(!result.error.isNull());
        QVERIFY(!stepRan);
        // The failed attempt may neither add files to the databases folder nor take any away.
        QCOMPARE(filesBelow(databasesFolder()), before);
        QCOMPARE(personCountOfDatabase(path), 2);
    }

    void migratedDatabaseThatDoesNotOpenGivesTheOriginalBack()
    {
        // The conversion succeeds, but the store refuses the result (it is of a version the
        // store does not know): the original must come back unchanged.
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Back"), 2);
        const int current = DatabaseConverter::currentSchemaVersion();
        DatabaseConverter::setCurrentSchemaVersionForTesting(current + 1);
        DatabaseConverter::setMigrationStep(
            [current](const QString &file, int, std::function<void(double)> progress) {
                // The progress function may be empty, and calling an empty std::function throws.
                if (progress)
                    progress(0.5);
                // Only the version number in the file is raised, with the data left alone. That
                // satisfies the conversion, which aims at current + 1, but not the store that
                // opens the result.
                return SQLiteFile::setUserVersion(file, current + 1);
            });
        m_fixture.presenter->alertResponses = {ApplicationPresenter::FirstButton,
                                       ApplicationPresenter::SecondButton};
        OpenResult result;
        m_fixture.controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(path), true,
            [&result](MyDocument *document, bool, const Error &error) {
                result.called = true;
                result.document = document;
                result.error = error;
            });
        QTRY_VERIFY_WITH_TIMEOUT(result.called, 20000);
        QVERIFY(!result.document);
        QVERIFY(!result.error.isNull());
        DatabaseConverter::setCurrentSchemaVersionForTesting(-1);
        DatabaseConverter::setMigrationStep({});
        QVERIFY(QFileInfo::exists(path));
        // The version stored in the file tells the original from the converted package: it must be
        // current again, where the step had written current + 1.
        QCOMPARE(SQLiteFile::readUserVersion(QDir(path).filePath(PackageFormat::DatabaseFileName)),
                 current);
        QCOMPARE(personCountOfDatabase(path), 2);
        // Nothing set aside or half-made stays in the folder.
        QCOMPARE(QDir(databasesFolder())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Back.alrpkg")});
        // Both backups were asked for before anything was replaced; a progress window showed.
        bool sawMigrationHeadline = false;
        // Other progress windows may have been made as well, so one with the migration headline is
        // enough.
        for (const auto &record : m_fixture.presenter->progressWindows)
            sawMigrationHeadline =
                sawMigrationHeadline ||
                record->headline == L10n::app("_MyDocument_MigratingALRDatabaseProgressHeadline");
        QVERIFY(sawMigrationHeadline);
    }

    // A database with conflicting versions stops the opening; a moment later the conflict
    // sheet runs application-modally. Keeping the selected version opens the database in that
    // version; keeping all versions leaves it closed, the other version a database of its own.
    void conflictingVersionsAreSettledBeforeOpening_data()
    {
        QTest::addColumn<bool>("keepSelected");
        QTest::newRow("keep the selected version") << true;
        QTest::newRow("keep all versions") << false;
    }
    void conflictingVersionsAreSettledBeforeOpening()
    {
        QFETCH(bool, keepSelected);
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Shared"), 2);
        // Both databases are called "Shared" but hold 2 and 5 persons, so the count shows later
        // which version was opened.
        const QString office = makeDatabase(outside() + QStringLiteral("/office"), QStringLiteral("Shared"), 5);
        QVERIFY(!path.isEmpty() && !office.isEmpty());
        const QUrl url = QUrl::fromLocalFile(path);
        // The fake is installed in the shared manager and stays in force beyond this test's local
        // variables, hence the uninstall at the end.
        FakeFileVersionProvider *fake = FakeFileVersionProvider::installInSharedDatabasesManager(
            TestSupport::temporaryHome() + QStringLiteral("/versions"));
        // The package in the folder is registered as the current item, and the one from outside is
        // added to it as a conflicting version from "Office-Mac".
        fake->keepItem(url, QStringLiteral("Desk"), QDateTime::currentDateTime());
        QVERIFY(fake->addVersion(url, office, QStringLiteral("Office-Mac"), QDateTime::currentDateTime()).isValid());

        // The user, while the sheet runs modally: picks the other version, then a button.
        QString title;
        int rows = 0;
        QTimer user;
        user.setInterval(20);
        // The timer polls because the sheet appears at a moment the test does not know, and it
        // goes on firing inside the sheet's own event loop. Its lambda uses local variables by
        // reference, which works because the timer is local too and ends with them.
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // The table is looked for by name, so a modal window without it is passed over and the
            // next tick tries again.
            auto *list = modal ? modal->findChild<QTreeView *>(QStringLiteral("conflictsTableView")) : nullptr;
            if (!list)
                return;
            // Stopped before the clicks, since events handled during them could let the timer fire
            // again and repeat the choice.
            user.stop();
            title = modal->windowTitle();
            rows = list->model()->rowCount();
            // Row 1 is the second of the two rows, the other version. The click goes to the
            // viewport, as that is the widget in which an item view receives its mouse events.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(1, 0)).center());
            // The button is found by its localized text, so the test follows the language in use.
            const QString text = keepSelected ? L10n::app("_iCloudConflictsSheet_ResolveButton")
                                              : L10n::app("_iCloudConflictsSheet_KeepAllButton");
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text() == text)
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        user.start();

        const OpenResult first = open(path);
        QVERIFY(first.called);
        // This first opening ends with a conflict error and no document; what the user settles in
        // the sheet takes effect separately.
        QVERIFY(!first.document);
        QCOMPARE(first.error.domain(), MyDocumentController::ConflictErrorDomain);
        QVERIFY(m_fixture.controller->documents().isEmpty());
        // The title is filled in by the timer once the sheet is up, so it serves as the sign that
        // the sheet has been shown.
        QTRY_VERIFY(!title.isEmpty());
        QCOMPARE(title, QStringLiteral("Shared"));
        QCOMPARE(rows, 2);
        if (keepSelected) {
            // Nobody calls open() again: the controller opens the database itself after the sheet.
            // It stands at the same URL but now holds the 5 persons of the version picked, not the
            // former 2.
            QTRY_COMPARE(m_fixture.controller->documents().size(), 1);
            MyDocument *document = m_fixture.controller->documents().first();
            QCOMPARE(document->fileURL(), url);
            QCOMPARE(document->coreDataPackageController()->numberOfPersons(), 5);
        } else {
            QTRY_VERIFY(m_fixture.presenter->welcomeOpen);
            QVERIFY(m_fixture.controller->documents().isEmpty());
            // The other version becomes a database of its own, named after the package and the
            // computer it came from: "Shared" and "Office-Mac" give "Shared Office-Mac.alrpkg".
            QVERIFY(QFileInfo::exists(QDir(databasesFolder()).filePath(QStringLiteral("Shared Office-Mac.alrpkg"))));
        }
        // Either choice has to settle the conflict for good, or the next opening would stop at it
        // again.
        QVERIFY(fake->unresolvedConflictVersionsOfItemAtURL(url).isEmpty());
        FakeFileVersionProvider::uninstallFromSharedDatabasesManager();
    }

    // Without unresolved conflict versions - the program's provider keeps none at all - a
    // database opens at once and no sheet appears.
    void noConflictVersionsNoSheet_data()
    {
        QTest::addColumn<int>("provider"); // 0 the program's, 1 a fake without conflicts, 2 a settled conflict
        QTest::newRow("the program's provider") << 0;
        QTest::newRow("kept without conflicts") << 1;
        QTest::newRow("conflict already resolved") << 2;
    }
    void noConflictVersionsNoSheet()
    {
        QFETCH(int, provider);
        const QString path = makeDatabase(databasesFolder(), QStringLiteral("Plain"), 1);
        const QUrl url = QUrl::fromLocalFile(path);
        if (provider > 0) {
            FakeFileVersionProvider *fake = FakeFileVersionProvider::installInSharedDatabasesManager(
                TestSupport::temporaryHome() + QStringLiteral("/versions"));
            fake->keepItem(url, QStringLiteral("Desk"), QDateTime::currentDateTime());
            // Here a second version does exist but is marked as resolved, which shows that only
            // unresolved versions hold up an opening.
            if (provider == 2) {
                const FileVersion version = fake->addVersion(url, path, QStringLiteral("Laptop"), QDateTime::currentDateTime());
                fake->markVersionResolved(version);
            }
        }
        // True means that no conflict stands in the way. The check is asked directly first, then
        // again by way of a full opening.
        QVERIFY(m_fixture.controller->checkForiCloudConflictsOfDatabaseAtURL(url));
        const OpenResult result = open(path);
        QVERIFY2(result.error.isNull(), qPrintable(result.error.localizedDescription()));
        QVERIFY(result.document);
        // The conflict sheet appears a moment after an opening, so its absence can be judged only
        // after waiting a little.
        QTest::qWait(200);
        QVERIFY(!QApplication::activeModalWidget());
        FakeFileVersionProvider::uninstallFromSharedDatabasesManager();
    }
};

ALR_TEST_MAIN(TestDocumentOpening)
#include "tst_documentopening.moc"
