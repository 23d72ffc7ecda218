/*
 * Drives documents through opening, saving, autosaving and closing, and checks the result in the
 * document object and in the package files on disk. The fixture is rebuilt around each test; its
 * scripted presenter holds queued answers for the name sheet and the save question, and records
 * what was asked, so a test sets its answers before it starts the save or close. Results arrive
 * through callbacks, so the tests wait for the callback first and look at paths, marks and person
 * counts afterwards. Later tests check display names, window frames, temporary files, the edited
 * notice, video progress and nested autosave suspension.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/DocumentWindowFrame.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "app/CoreDocumentPackage.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>

using namespace AppTestSupport;

// Saving under a name from the name sheet, automatic saving, closing, the display name, the
// window's frame and temporary files.
class TestDocumentSaving : public QObject
{
    Q_OBJECT

    DocumentControllerFixture m_fixture;

    // The package is created in the databases folder, so pathOf() with the same name gives its
    // path later. The document belongs to the fixture's side; callers here only borrow the
    // pointer.
    MyDocument *openDatabase(const QString &name, int persons = 1)
    {
        return m_fixture.open(makeDatabase(databasesFolder(), name, persons)).document;
    }
    // Answers null when the document has no package any more, for example after teardown(), or
    // when the package is of another type, because dynamic_cast turns both cases into null.
    static ManagedObjectContext *contextOf(MyDocument *document)
    {
        auto *package = dynamic_cast<CoreDocumentPackage *>(document->coreDataPackageController());
        return package ? package->controller()->managedObjectContext() : nullptr;
    }
    // Leaves an unsaved change behind, which is what the save and close tests need. The context is
    // used without a null check, so the document must still have its package.
    static void addPerson(MyDocument *document, const QString &name)
    {
        auto *person = contextOf(document)->insertNew<Person>(QStringLiteral("Person"));
        person->setLastName(name);
    }
    // Two flags are needed because a cancelled save also calls back, with false. "called" tells an
    // answer of false from no answer yet.
    struct SaveResult
    {
        bool called = false;
        bool didSave = false;
    };
    // The returned function keeps a reference to the result, so the SaveResult must live until the
    // callback has run. The tests wait for "called" in the same scope for this reason.
    static std::function<void(bool)> recorder(SaveResult &result)
    {
        return [&result](bool didSave) {
            result.called = true;
            result.didSave = didSave;
        };
    }
    // Takes the name without its extension, in the cleaned form a package gets on disk, not the
    // form a user may have typed.
    static QString pathOf(const QString &name)
    {
        return QDir(databasesFolder()).filePath(name + QStringLiteral(".alrpkg"));
    }

private slots:
    // Qt Test runs this before each test function and before each data row, so rows of one test
    // share no documents or files through the fixture. The folder is reset before the controller
    // starts.
    void init()
    {
        DatabasesManager::startup();
        resetDatabasesFolder();
        m_fixture.start();
    }
    // Runs after failed tests too. A false answer from stop() makes the test that has just run
    // fail.
    void cleanup() { QVERIFY(m_fixture.stop()); }

    // "Smith/Jones:Tree~" must end up as "Smith Jones Tree": the slash and the colon each become a
    // space, and the tilde at the end leaves nothing behind.
    void typedNameIsCleanedIntoThePackageName()
    {
        MyDocument *document = m_fixture.controller->openUntitledDocumentAndDisplay(true);
        QVERIFY(document);
        // The temporary path has to be read before saving, because afterwards the document points
        // at the named package and the old path could no longer be asked for.
        const QString temporary = document->coreDataPackageController()->url().toLocalFile();
        QVERIFY(QFileInfo::exists(temporary));
        addPerson(document, QStringLiteral("Smith"));
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Smith/Jones:Tree~")}};
        SaveResult result;
        document->saveDocument(recorder(result));
        QTRY_VERIFY(result.called);
        QVERIFY(result.didSave);
        QCOMPARE(document->fileURL().toLocalFile(), pathOf(QStringLiteral("Smith Jones Tree")));
        QVERIFY(QFileInfo::exists(pathOf(QStringLiteral("Smith Jones Tree"))));
        // The first save moves the database rather than copying it: once the named package exists,
        // the temporary one must be gone.
        QVERIFY(!QFileInfo::exists(temporary));
        QVERIFY(!document->isDocumentEdited());
        QVERIFY(!document->isUntitledAndNeverSaved());
        // value(0) gives an empty URL when the list is empty, so a missing entry shows up as a
        // failed comparison instead of an access out of range.
        QCOMPARE(m_fixture.controller->recentDocumentURLs().value(0), document->fileURL());
        QCOMPARE(m_fixture.presenter->nameSheetRequests.size(), 1);
        QVERIFY(m_fixture.presenter->nameSheetRequests.first().showsDiscardButton);
    }

    // Three dots and a mix of spaces and a tab leave no usable name, so both give the same
    // message. The last row types "taken" while the package is called "Taken", so the check for a
    // used name must ignore case.
    void unusableNamesAskAgain_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("dots") << QStringLiteral("...")
                              << L10n::app("_MyDocument_DatabaseNameInvalidMessage");
        QTest::newRow("spaces") << QStringLiteral(" \t ")
                                << L10n::app("_MyDocument_DatabaseNameInvalidMessage");
        QTest::newRow("in use") << QStringLiteral("taken")
                                << L10n::app("_MyDocument_DatabaseNameInUseMessage");
    }
    // Two answers are queued because a refused name brings the sheet up again. The second one
    // cancels, which ends the loop and makes the callback report false.
    void unusableNamesAskAgain()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        makeDatabase(databasesFolder(), QStringLiteral("Taken"), 4);
        // The listing is taken before the untitled document opens. As it must be equal at the end,
        // with that document still open, the temporary package may not lie in the databases folder
        // either.
        const QStringList before = filesBelow(databasesFolder());
        MyDocument *document = m_fixture.controller->openUntitledDocumentAndDisplay(true);
        m_fixture.presenter->nameSheetAnswers = {{ApplicationPresenter::NameSheetSave, typed},
                                         {ApplicationPresenter::NameSheetCancel, QString()}};
        SaveResult result;
        document->saveDocument(recorder(result));
        QTRY_VERIFY(result.called);
        QVERIFY(!result.didSave);
        // The list must hold exactly one message: the refused name raises an alert, the cancel
        // that follows raises none.
        QCOMPARE(m_fixture.presenter->alertMessages, QStringList{message});
        QCOMPARE(m_fixture.presenter->nameSheetRequests.size(), 2);
        QVERIFY(document->fileURL().isEmpty());
        QCOMPARE(filesBelow(databasesFolder()), before);
        // The package that owns the name still has its 4 persons, so the refused save did not
        // write over it.
        QCOMPARE(personCountOfDatabase(pathOf(QStringLiteral("Taken"))), 4);
    }

    // One call to saveDocument() covers both rounds of the sheet. The callback reports the outcome
    // of the whole exchange, so the refusal in the first round must not reach it as false.
    void nameInUseThenAFreeNameSaves()
    {
        makeDatabase(databasesFolder(), QStringLiteral("Taken"), 4);
        MyDocument *document = m_fixture.controller->openUntitledDocumentAndDisplay(true);
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Taken")},
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Fresh")}};
        SaveResult result;
        document->saveDocument(recorder(result));
        QTRY_VERIFY(result.called);
        QVERIFY(result.didSave);
        QCOMPARE(document->fileURL().toLocalFile(), pathOf(QStringLiteral("Fresh")));
        QCOMPARE(personCountOfDatabase(pathOf(QStringLiteral("Taken"))), 4);
    }

    // Starts with 2 persons and adds one without saving, so the copy must hold 3. The document
    // itself moves on to the new package.
    void saveAsKeepsTheOldPackage()
    {
        MyDocument *document = openDatabase(QStringLiteral("Original"), 2);
        QVERIFY(document);
        addPerson(document, QStringLiteral("Added"));
        m_fixture.presenter->nameSheetAnswers = {
            {ApplicationPresenter::NameSheetSave, QStringLiteral("Copy")}};
        SaveResult result;
        document->saveDocumentAs(recorder(result));
        QTRY_VERIFY(result.called);
        QVERIFY(result.didSave);
        // Discarding is offered for a database that was never saved, as
        // typedNameIsCleanedIntoThePackageName() checks. This one already has a package of its
        // own, so the button must be absent.
        QVERIFY(!m_fixture.presenter->nameSheetRequests.first().showsDiscardButton);
        QCOMPARE(document->fileURL().toLocalFile(), pathOf(QStringLiteral("Copy")));
        QVERIFY(QFileInfo::exists(pathOf(QStringLiteral("Original"))));
        document->close();
        QCOMPARE(personCountOfDatabase(pathOf(QStringLiteral("Copy"))), 3);
        // The core writes pending changes into the old place before it copies, so the old
        // package holds them too; what matters here is that it stays and opens.
        QVERIFY(personCountOfDatabase(pathOf(QStringLiteral("Original"))) >= 2);
    }

    // A database that already has a file is saved without a name sheet. No answer is queued, and
    // the list of requests must stay empty.
    void saveInPlaceKeepsThePackage()
    {
        MyDocument *document = openDatabase(QStringLiteral("InPlace"), 1);
        addPerson(document, QStringLiteral("Second"));
        // The edited mark may follow the insertion a little later, so the test waits for it.
        // Without this the check after saving could pass on a mark that had not been set yet.
        QTRY_VERIFY(document->isDocumentEdited());
        SaveResult result;
        document->saveDocument(recorder(result));
        QTRY_VERIFY(result.called);
        QVERIFY(result.didSave);
        QVERIFY(!document->isDocumentEdited());
        QVERIFY(m_fixture.presenter->nameSheetRequests.isEmpty());
        document->close();
        QCOMPARE(personCountOfDatabase(pathOf(QStringLiteral("InPlace"))), 2);
    }

    void autosaveShowsNoSheetAndKeepsTheFocus()
    {
        MyDocument *document = openDatabase(QStringLiteral("Auto"), 1);
        // The window is the field's parent and deletes it. The field stands for whatever the user
        // is typing in while an autosave runs.
        auto *field = new QLineEdit(document->mainWindow());
        field->setGeometry(10, 10, 200, 24);
        field->show();
        document->mainWindow()->show();
        // A widget gets the keyboard focus only in the active window, so the window is activated
        // before setFocus() is called.
        QApplication::setActiveWindow(document->mainWindow());
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        addPerson(document, QStringLiteral("Typed"));

        // Suspended: nothing happens.
        m_fixture.controller->suspendAutoSave();
        document->backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(nullptr);
        // Something that must not happen gives no signal to wait for. The short wait lets the
        // event loop run, so a save started by mistake would have time to clear the changes.
        QTest::qWait(50);
        QVERIFY(document->coreDataPackageController()->hasChanges());
        m_fixture.controller->resumeAutoSave();

        // The same request as before, now with the suspension lifted, must write the pending
        // person. The checks below show that it did so without a progress sheet, a name sheet or a
        // change of focus.
        document->backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(nullptr);
        QTRY_VERIFY(!document->coreDataPackageController()->hasChanges());
        QCOMPARE(m_fixture.presenter->sheetProgressWindowCount(), 0);
        QVERIFY(m_fixture.presenter->nameSheetRequests.isEmpty());
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(!document->isCurrentlyAutoSaving());

        // A save by the user shows its progress sheet on the active window.
        addPerson(document, QStringLiteral("Again"));
        SaveResult result;
        document->saveDocument(recorder(result));
        QTRY_VERIFY(result.called);
        // The autosave left the count at 0, so the 1 comes from this save alone. A closeCount of 1
        // means the sheet was closed, and not closed twice.
        QCOMPARE(m_fixture.presenter->sheetProgressWindowCount(), 1);
        QCOMPARE(m_fixture.presenter->progressWindows.last()->closeCount, 1);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // An autosave has nobody to ask for a name, so for an untitled document the request must pass
    // without a sheet and without giving the document a URL.
    void untitledDatabasesAreNeverAutosaved()
    {
        MyDocument *document = m_fixture.controller->openUntitledDocumentAndDisplay(true);
        addPerson(document, QStringLiteral("Unnamed"));
        document->backupRestoreManagerAutomaticSavingControllerWantsToAutoSaveNow(nullptr);
        QTest::qWait(50);
        QVERIFY(m_fixture.presenter->nameSheetRequests.isEmpty());
        QVERIFY(document->fileURL().isEmpty());
    }

    void closingDeletesOnlyNeverSavedUntitledPackages()
    {
        MyDocument *untitled = m_fixture.controller->openUntitledDocumentAndDisplay(true);
        // Read before close(), since the document may not be asked for its package afterwards.
        const QString temporary = untitled->coreDataPackageController()->url().toLocalFile();
        untitled->close();
        QVERIFY(!QFileInfo::exists(temporary));

        MyDocument *titled = openDatabase(QStringLiteral("Stays"));
        titled->close();
        QVERIFY(QFileInfo::exists(pathOf(QStringLiteral("Stays"))));
        QTRY_VERIFY(m_fixture.presenter->welcomeOpen); // the welcome window returns after the last one
    }

    // Two answers are used in turn: the question about unsaved changes is answered with Save,
    // which leads to the name sheet, and that is answered with Discard. The outcome counts as
    // permission to close.
    void discardInTheNameSheetClosesAndDeletes()
    {
        MyDocument *document = m_fixture.controller->openUntitledDocumentAndDisplay(true);
        // The guard becomes null when the document is deleted, which the test waits for. The plain
        // pointer must not be used after that point.
        QPointer<MyDocument> guard(document);
        const QString temporary = document->coreDataPackageController()->url().toLocalFile();
        addPerson(document, QStringLiteral("Gone"));
        QTRY_VERIFY(document->isDocumentEdited());
        m_fixture.presenter->saveChangesAnswers = {ApplicationPresenter::SaveChangesSave};
        m_fixture.presenter->nameSheetAnswers = {{ApplicationPresenter::NameSheetDiscard, QString()}};
        bool closeAnswer = false;
        bool answered = false;
        document->canCloseDocument([&](bool shouldClose) {
            answered = true;
            closeAnswer = shouldClose;
        });
        QTRY_VERIFY(answered);
        QVERIFY(closeAnswer);
        QTRY_VERIFY(!guard);
        QVERIFY(!QFileInfo::exists(temporary));
    }

    void closingAnEditedDatabaseAsks()
    {
        MyDocument *document = openDatabase(QStringLiteral("Asks"));
        addPerson(document, QStringLiteral("Unsaved"));
        QTRY_VERIFY(document->isDocumentEdited());
        m_fixture.presenter->saveChangesAnswers = {ApplicationPresenter::SaveChangesCancel};
        bool answered = false;
        // Starts as true, the opposite of the expected answer, so the false checked below can only
        // have come from the callback.
        bool shouldClose = true;
        document->canCloseDocument([&](bool answer) {
            answered = true;
            shouldClose = answer;
        });
        QTRY_VERIFY(answered);
        QVERIFY(!shouldClose);
        QCOMPARE(m_fixture.presenter->saveChangesQuestions, QStringList{QStringLiteral("Asks")});

        m_fixture.presenter->saveChangesAnswers = {ApplicationPresenter::SaveChangesSave};
        // Without this reset the next wait would end at once on the answer of the first round.
        // shouldClose is still false from that round, so the expected true has to be a new answer.
        answered = false;
        document->canCloseDocument([&](bool answer) {
            answered = true;
            shouldClose = answer;
        });
        QTRY_VERIFY(answered);
        QVERIFY(shouldClose);
        // In this case the permission alone leaves the document open, so the test closes it. The
        // count is then 2: the person made with the database and the one saved on the way out.
        document->close();
        QCOMPARE(personCountOfDatabase(pathOf(QStringLiteral("Asks"))), 2);
    }

    // teardown() drops the package and the window but not the document object, so the accessors
    // can still be called and must answer null. Repeated calls to teardown() and close() must do
    // no damage to the stored package.
    void teardownTwiceIsHarmless()
    {
        MyDocument *document = openDatabase(QStringLiteral("Twice"));
        document->teardown();
        document->teardown();
        QVERIFY(!document->coreDataPackageController());
        QVERIFY(!document->mainWindow());
        document->close();
        document->close();
        // Objects marked with deleteLater() are destroyed when their DeferredDelete event is
        // delivered. Sending these events here makes it happen now, before the list of documents
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_fixture.controller->documents().isEmpty());
        QVERIFY(QFileInfo::exists(pathOf(QStringLiteral("Twice"))));
    }

    // The test calls nothing on the document after removing its folder; the document has to notice
    // the loss by itself. That can take a while, hence the limit of 5 seconds.
    void deletionByAnotherProgramClosesTheDocument()
    {
        MyDocument *document = openDatabase(QStringLiteral("Removed"));
        QPointer<MyDocument> guard(document);
        QVERIFY(QDir(pathOf(QStringLiteral("Removed"))).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        QVERIFY(m_fixture.controller->documents().isEmpty());
    }

    void displayNameIsCutOnACharacterBoundary_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
        const QString thirty(30, u'a');
        QTest::newRow("30") << thirty + QStringLiteral(".alrpkg") << thirty;
        // The limit is 30 characters. A name of exactly 30 stays as it is, while one of 31 is cut
        // to its first 30 and gets an ellipsis.
        QTest::newRow("31") << thirty + QStringLiteral("b.alrpkg") << thirty + QChar(0x2026);
        // Only the package extension is taken off; an earlier dot belongs to the name.
        QTest::newRow("dots kept")
            << QStringLiteral("Smith.Jones.alrpkg") << QStringLiteral("Smith.Jones");
        // 29 letters and a character outside the basic plane, then more: the pair stays whole.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\xB3");
        // The pair takes two UTF-16 units, so 29 letters and the pair are 30 characters but 31
        // units. A cut after 30 units would leave half a pair in front of the ellipsis.
        QTest::newRow("surrogate pair") << QString(29, u'x') + emoji + QStringLiteral("yy.alrpkg")
                                        << QString(29, u'x') + emoji + QChar(0x2026);
    }
    void displayNameIsCutOnACharacterBoundary()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        QCOMPARE(MyDocument::displayNameForFileName(fileName), expected);
    }

    // Covers the text form of a frame, fitting a frame to the screens, and the way a frame
    // survives closing and opening. The text holds the origin first and the size second, and must
    // read and write back unchanged.
    void savedFramesAreClampedToTheScreens()
    {
        QRect parsed;
        QVERIFY(
            DocumentWindowFrame::rectFromString(QStringLiteral("{{10, 20}, {800, 600}}"), &parsed));
        QCOMPARE(parsed, QRect(10, 20, 800, 600));
        QCOMPARE(DocumentWindowFrame::stringFromRect(parsed),
                 QStringLiteral("{{10, 20}, {800, 600}}"));
        // A width of 0, text without numbers and a number far beyond the range of int are all
        // refused. Null is passed for the result because only the returned answer matters here.
        QVERIFY(!DocumentWindowFrame::rectFromString(QStringLiteral("{{1, 2}, {0, 5}}"), nullptr));
        QVERIFY(!DocumentWindowFrame::rectFromString(QStringLiteral("garbage"), nullptr));
        QVERIFY(
            !DocumentWindowFrame::rectFromString(QStringLiteral("{{1e99, 2}, {5, 5}}"), nullptr));

        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Lies 5000 pixels past the right and bottom edges. It must be moved back without changing
        // its size, which presumes a screen with at least 700 by 500 pixels available.
        const QRect far(available.right() + 5000, available.bottom() + 5000, 700, 500);
        const QRect clamped = DocumentWindowFrame::rectClampedToScreens(far);
        QVERIFY(available.contains(clamped));
        QCOMPARE(clamped.size(), QSize(700, 500));
        // Three times the available width and height cannot fit by moving alone, so here the size
        // has to shrink as well.
        const QRect huge(0, 0, available.width() * 3, available.height() * 3);
        QVERIFY(available.contains(DocumentWindowFrame::rectClampedToScreens(huge)));

        // A kept frame is used when the database opens again.
        MyDocument *document = openDatabase(QStringLiteral("Framed"));
        document->mainWindow()->setGeometry(
            QRect(available.topLeft() + QPoint(30, 40), QSize(760, 500)));
        document->close();
        // Lets the first document go completely, so the second opening has to take the frame from
        // what was kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MyDocument *again = nullptr;
        // The callback writes to a local variable that is checked straight after the call, so this
        // relies on the opening having finished by the time the call returns.
        m_fixture.controller->openDocumentWithContentsOfURL(
            QUrl::fromLocalFile(pathOf(QStringLiteral("Framed"))), true,
            [&again](MyDocument *d, bool, const Error &) { again = d; });
        QVERIFY(again);
        // Only the size is compared; the position is left unchecked.
        QCOMPARE(again->mainWindow()->geometry().size(), QSize(760, 500));
    }

    // The suffix is reduced to its plain letters and then limited in length: "../../etc/passwd"
    // loses dots and slashes and gives "etcpasswd", 16 letters are cut to the first 10, and an
    // empty suffix becomes "tmp".
    void temporaryFilesHaveShortPlainSuffixes_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << QStringLiteral("pdf") << QStringLiteral("pdf");
        QTest::newRow("path") << QStringLiteral("../../etc/passwd") << QStringLiteral("etcpasswd");
        QTest::newRow("long") << QStringLiteral("abcdefghijklmnop") << QStringLiteral("abcdefghij");
        QTest::newRow("empty") << QString() << QStringLiteral("tmp");
    }
    void temporaryFilesHaveShortPlainSuffixes()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, extension);
        const QString first = m_fixture.controller->createTemporaryFileForData("one", suffix);
        // The same suffix a second time must give another path, so one temporary file does not
        // replace the other.
        const QString second = m_fixture.controller->createTemporaryFileForData("two", suffix);
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        QCOMPARE(QFileInfo(first).suffix(), extension);
        // Matters most for the row with "../": whatever the suffix holds, the file must lie
        // directly in the temporary folder.
        QCOMPARE(QFileInfo(first).absolutePath(),
                 QFileInfo(DatabasesManager::pathToArborloreTempFolder()).absoluteFilePath());
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("one"));
        QVERIFY(m_fixture.controller->temporaryFilePaths().contains(second));
    }

    // Three changes in a row must give a single notice, sent late. None may come in the first 1500
    // ms, and it must arrive within the 2000 ms after that, so the delay has to lie between about
    // 1.5 and 3.5 seconds.
    void editedNoticeComesOnceAfterABurst()
    {
        MyDocument *document = openDatabase(QStringLiteral("Burst"));
        QSignalSpy notices(document, &MyDocument::documentEditedChanged);
        document->updateChangeCount(MyDocument::ChangeDone);
        document->updateChangeCount(MyDocument::ChangeCleared);
        document->updateChangeCount(MyDocument::ChangeDone);
        QTest::qWait(1500);
        QCOMPARE(notices.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 2000);
        // Waits a little longer to show that the other two changes do not bring notices of their
        // own.
        QTest::qWait(300);
        QCOMPARE(notices.size(), 1);
        QVERIFY(document->isDocumentEdited());
        // No notice after the document closed.
        document->updateChangeCount(MyDocument::ChangeCleared);
        document->close();
        // The change just before closing would have its own notice due within this time. Closing
        // has to drop it, so the count stays at 1.
        QTest::qWait(2200);
        QCOMPARE(notices.size(), 1);
    }

    void videoConversionShowsProgressOnlyForVisibleWindows()
    {
        MyDocument *document = openDatabase(QStringLiteral("Video"));
        // Notifications are told apart by the sender's address. This one belongs to the document's
        // own database, while the address of a local variable below stands for a foreign one.
        const void *context = document->coreDataPackageController()->contentNotificationSender();
        QVERIFY(context);
        NotificationCenter &center = NotificationCenter::defaultCenter();
        // Another database's conversion changes nothing here.
        int other = 0;
        center.postNotification(MyDocument::MediaVideoWillBeginConvertingVideo, &other);
        QVERIFY(!document->mediaConversionProgressWindow());
        center.postNotification(MyDocument::MediaVideoWillBeginConvertingVideo, context);
        QVERIFY(document->mediaConversionProgressWindow());
        QVERIFY(document->mediaConversionProgressWindow()->isOpen());
        center.postNotification(MyDocument::MediaVideoDidFinishConvertingVideo, context);
        QVERIFY(!document->mediaConversionProgressWindow());

        // With the window hidden a conversion starts without progress, so the finishing
        // notification must cope with there being no progress window to close.
        document->mainWindow()->hide();
        center.postNotification(MyDocument::MediaVideoWillBeginConvertingVideo, context);
        QVERIFY(!document->mediaConversionProgressWindow());
        center.postNotification(MyDocument::MediaVideoDidFinishConvertingVideo, context);
        QVERIFY(!document->mediaConversionProgressWindow());
    }

    // Suspensions are counted, and the count does not go below zero. Here it runs 0, 0, 1, 2, 1,
    // 0; if the first resume took it to -1, the two suspensions would only reach 1 and the next
    // resume would lift them too early.
    void autoSaveSuspensionNests()
    {
        m_fixture.controller->resumeAutoSave(); // without a suspension: stays at zero
        QVERIFY(!m_fixture.controller->isAutoSaveSuspended());
        m_fixture.controller->suspendAutoSave();
        m_fixture.controller->suspendAutoSave();
        m_fixture.controller->resumeAutoSave();
        QVERIFY(m_fixture.controller->isAutoSaveSuspended());
        m_fixture.controller->resumeAutoSave();
        QVERIFY(!m_fixture.controller->isAutoSaveSuspended());
    }
};

// The class uses Q_OBJECT in a source file, so its generated moc code has to be included below,
// where the class is complete.
ALR_TEST_MAIN(TestDocumentSaving)
#include "tst_documentsaving.moc"
