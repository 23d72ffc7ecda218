/*
 * Drives the application's own controller, windows and merge sheets with synthetic mouse and drop
 * events, then checks the outcome in the managed object context and its undo stack. A test builds
 * a Run, opens a package in it and reaches the commands through the document's menu actions;
 * static helpers then find the open sheet and walk through its pages. Pages and buttons are
 * replaced while a merge goes on, so most steps poll with the QTRY_ macros instead of expecting
 * the next page at once. A failed check inside a helper only leaves that helper, which is why
 * callers ask currentTestFailed() before they go on.
 */
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/CoreDocumentPackageProvider.h"
#include "app/DocumentMenuActions.h"
#include "app/DocumentMenus.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "merge/MergeConflictView.h"
#include "merge/MergeDatabasesSheet.h"
#include "merge/MergeDuplicateEntriesSheet.h"
#include "merge/MergeQueryDuplicateObjectsView.h"
#include "merge/MergeSelectEntityForDuplicateMergeContentView.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "merge/MergeFinishedView.h"
#include "merge/MergeQueryMatchingObjectView.h"
#include "merge/MergeSelectFileURLDropFileView.h"
#include "merge/MergeSelectFileURLView.h"
#include "merge/MergeSelectGedcomMediaFolderURLView.h"
#include "merge/MergeSelectMergeModeView.h"
#include "panes/BaseSheetWindow.h"
#include "platform/UserDefaults.h"
#include "publishing/GedcomEncodingMemory.h"

#include <QDir>
#include <QDropEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>

using namespace AppTestSupport;

// File > Merge Databases in the running program, over the sample tree and a 10 000-person tree:
// a GEDCOM file merged page by page, undone in one step; the command is off read-only. File >
// Merge Duplicate Entries over the 10 000-person tree: a duplicate found, merged and undone.
class TestMergeCommand : public QObject
{
    Q_OBJECT

    struct Run
    {
        // The controller is given plain pointers to these three objects, so they are declared
        // before it and outlive it.
        ScriptedPresenter presenter;
        CoreDocumentPackageProvider packages;
        TestGedcomImportService gedcom;
        std::unique_ptr<MyDocumentController> controller;

        // Takes the controller through its launch calls in the order of a starting program, so a
        // test begins with the application already launched.
        Run()
        {
            controller = std::make_unique<MyDocumentController>(&presenter, &packages, &gedcom);
            controller->awakeFromNib();
            controller->applicationWillFinishLaunching();
            controller->applicationDidFinishLaunching();
        }
        ~Run()
        {
            // Teardown runs while the presenter and the services still exist. Objects handed to
            // deleteLater() are then destroyed by the explicit event flush, as they could
            // otherwise linger into the next test.
            controller->teardown();
            controller.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The completion writes to a local variable by reference, so the document has to arrive
        // before the open call returns. If opening fails the result stays null, which callers
        // check first.
        MyDocument *open(const QString &path)
        {
            MyDocument *document = nullptr;
            controller->openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
                                                      [&](MyDocument *d, bool, const Error &) { document = d; });
            return document;
        }
    };

    // Returns null when no visible sheet of this kind exists, so the same call serves to wait for
    // the sheet to open and, negated, for it to close. Hidden sheet windows are passed over
    // because they may still be children of the window.
    static MergeDatabasesSheet *openMergeSheet(QWidget *window)
    {
        for (BaseSheetWindow *sheet : window->findChildren<BaseSheetWindow *>())
            if (sheet->isVisible())
                if (auto *merge = qobject_cast<MergeDatabasesSheet *>(sheet->baseSheet()))
                    return merge;
        return nullptr;
    }

    // The same search for the duplicates sheet; the cast of baseSheet() is what tells the two
    // kinds apart.
    static MergeDuplicateEntriesSheet *openDuplicatesSheet(QWidget *window)
    {
        for (BaseSheetWindow *sheet : window->findChildren<BaseSheetWindow *>())
            if (sheet->isVisible())
                if (auto *duplicates = qobject_cast<MergeDuplicateEntriesSheet *>(sheet->baseSheet()))
                    return duplicates;
        return nullptr;
    }

    // Scrolling comes first because visualItemRect() is in viewport coordinates: a row far down a
    // long list would otherwise have its centre outside the viewport, and the click would miss it.
    static void clickRow(QListWidget *list, int row)
    {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Compares the whole visible title and returns null when there is no match, so callers can
    // poll until a page has put its button in place.
    static QPushButton *button(const QList<QPushButton *> &buttons, const QString &title)
    {
        for (QPushButton *b : buttons)
            if (b->text() == title)
                return b;
        return nullptr;
    }

    // The GEDCOM mode, the file dropped into the well, OK, and no media folder.
    static void chooseGedcomFileAndSkipMedia(MergeDatabasesSheet *sheet, const QString &path, const QString &name)
    {
        // The sheet must still be on its first page here; any other page fails the check before a
        // button is looked up.
        auto *modes = qobject_cast<MergeSelectMergeModeView *>(sheet->currentContentView());
        QVERIFY(modes);
        QTest::mouseClick(modes->buttonForMode(1), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MergeSelectFileURLView *>(sheet->currentContentView()));
        auto *file = static_cast<MergeSelectFileURLView *>(sheet->currentContentView());
        // The mime data lives on the stack. That is enough because sendEvent() delivers both
        // events before it returns, and the enter event goes first as in a real drag.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(file->dropFileView(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(file->dropFileView(), &drop);
        // The pages slide in here ("AnimateGUIElements" is on): their buttons come when they are in.
        QTRY_VERIFY(button(sheet->rightAlignedBottomButtons(), "OK"));
        QTest::mouseClick(button(sheet->rightAlignedBottomButtons(), "OK"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MergeSelectGedcomMediaFolderURLView *>(sheet->currentContentView()));
        // An empty name turns the screenshots off, here and in answerEveryQuestion().
        if (!name.isEmpty())
            QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "merge-running-media-" + name).isEmpty());
        QTRY_VERIFY(button(sheet->rightAlignedBottomButtons(), "Skip"));
        QTest::mouseClick(button(sheet->rightAlignedBottomButtons(), "Skip"), Qt::LeftButton);
    }

    // Every question: merge with the best counterpart, or add when there is none.
    static void answerEveryQuestion(MergeDatabasesSheet *sheet, const QString &name)
    {
        // Only the first question that offers candidates is photographed, however many follow.
        bool shotQuery = false;
        // The guard also counts passes that merely wait, so a page that never moves on ends the
        // loop after roughly 500 x 10 ms = 5 seconds. Running out is not a failure in itself: the
        // caller has to check that the finished page was reached.
        for (int guard = 0; guard < 500 && !qobject_cast<MergeFinishedView *>(sheet->currentContentView()); ++guard) {
            QCoreApplication::processEvents();
            // Where merged persons disagree the open tree's values are kept.
            if (auto *conflict = qobject_cast<MergeConflictView *>(sheet->currentContentView())) {
                // The button can come later than its page. While it is missing the loop waits 10
                // ms and looks at the current page afresh.
                QPushButton *useLeft = button(sheet->rightAlignedBottomButtons(), "Use Left Version");
                if (useLeft) {
                    QTest::mouseClick(useLeft, Qt::LeftButton);
                    QTRY_VERIFY(sheet->currentContentView() != conflict);
                } else {
                    QTest::qWait(10);
                }
                continue;
            }
            auto *query = qobject_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView());
            // Any other page, such as one shown while the merge is working, is simply waited out.
            if (!query) {
                QTest::qWait(10);
                continue;
            }
            QTRY_COMPARE(query->x(), 0); // in place after its slide
            // Remembered because the sheet may keep the same view and only give it the next
            // question; the wait at the end of the pass compares against it.
            MergeMatchingObjectUserQuery *asked = query->userQuery();
            QListWidget *list = query->possibleObjectsTableView();
            if (list->count() > 0) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
                if (!shotQuery && !name.isEmpty()) {
                    shotQuery = true;
                    QTest::qWait(50);
                    QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "merge-running-query-" + name).isEmpty());
                }
                // The pointer is tested before isVisible(), as the button may not exist until the
                // selection has taken effect.
                QTRY_VERIFY(query->mergeWithSelectedObjectButton() && query->mergeWithSelectedObjectButton()->isVisible());
                QTest::mouseClick(query->mergeWithSelectedObjectButton(), Qt::LeftButton);
            } else {
                QTRY_VERIFY(button(sheet->leftAlignedBottomButtons(), "Add as New"));
                QTest::mouseClick(button(sheet->leftAlignedBottomButtons(), "Add as New"), Qt::LeftButton);
                // The sheet asks for confirmation in a message box. Its button has the same title
                // as the one just clicked, so it is searched for among the buttons of the active
                // modal widget.
                QMessageBox *box = nullptr;
                QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == QLatin1String("Add as New"))
                        QTest::mouseClick(b, Qt::LeftButton);
            }
            // The order of the two tests matters: userQuery() is read only while this view is
            // still the current one, so a page that has been replaced, and perhaps deleted, is not
            // touched.
            QTRY_VERIFY(sheet->currentContentView() != query || query->userQuery() != asked);
        }
    }

private slots:
    void mergesAGedcomFileAndUndoesIt_data()
    {
        // Zero means the sample tree as it is; any other number is the size of a tree to generate
        // first.
        QTest::addColumn<int>("persons");
        QTest::newRow("sample tree") << 0;
        QTest::newRow("10000 persons") << 10000;
    }

    void mergesAGedcomFileAndUndoesIt()
    {
        QFETCH(int, persons);
        Run run;
        QString path = QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
        if (persons) {
            path = QDir(databasesFolder()).filePath(QStringLiteral("Large Tree.alrpkg"));
            // The large tree is written by a separate controller, which is saved and closed before
            // the application opens the same path.
            CoreDataPackageController package(QUrl::fromLocalFile(path));
            QVERIFY(package.open().isNull());
            package.managedObjectContext()->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = persons;
            SyntheticTreeGenerator::generate(package.managedObjectContext(), options);
            QVERIFY(package.save().isNull());
            package.close();
        }
        MyDocument *document = run.open(path);
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        window->resize(1300, 820);
        // Lets the resize and the layout take effect before positions in the window are clicked.
        QCoreApplication::processEvents();
        DocumentMenuActions *actions =
            DocumentMenus::forDocument(document, run.controller->gedcomImportService())->actions();
        ManagedObjectContext *context = window->managedObjectContext();
        // Closes any group left open by loading, so that the merge cannot be joined to it. The
        // step count below is therefore taken from a settled stack.
        context->closeUndoGroup();
        const int before = context->personCountInContext();
        const int steps = context->undoStack()->count();
        const QString name = persons ? QStringLiteral("10000") : QStringLiteral("sample");

        QVERIFY(actions->validateMenuAction(QStringLiteral("openMergeDatabasesSheet")));
        QVERIFY(actions->performMenuAction(QStringLiteral("openMergeDatabasesSheet")));
        QTRY_VERIFY(openMergeSheet(window));
        MergeDatabasesSheet *sheet = openMergeSheet(window);
        // Auto-save has to stay suspended for as long as the sheet is open; the end of the test
        // checks that it is released again.
        QVERIFY(run.controller->isAutoSaveSuspended());
        chooseGedcomFileAndSkipMedia(sheet, TestSupport::fixturePath(QStringLiteral("merge/tree-b.ged")), name);
        if (QTest::currentTestFailed())
            return;
        answerEveryQuestion(sheet, name);
        if (QTest::currentTestFailed())
            return;
        // Catches the case where answerEveryQuestion() used up its passes without reaching the
        // last page.
        QVERIFY(qobject_cast<MergeFinishedView *>(sheet->currentContentView()));
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "merge-running-finished-" + name).isEmpty());
        // At least one person of the file must have been added as new; matched persons do not
        // raise the count.
        QVERIFY(context->personCountInContext() > before);
        QTRY_VERIFY(button(sheet->rightAlignedBottomButtons(), "Done"));
        QTest::mouseClick(button(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
        QTRY_VERIFY(!openMergeSheet(window));
        QTRY_VERIFY(!run.controller->isAutoSaveSuspended());
        // However many questions were answered, the merge adds exactly one undo step: with 2 steps
        // before it, the stack must hold 3. The single undo() below must then bring back the old
        // number of persons.
        QCOMPARE(context->undoStack()->count(), steps + 1);
        context->undo();
        QCOMPARE(context->personCountInContext(), before);
    }

    // In a 10 000-person tree with one person entered twice (the surname misspelt): the search
    // runs from the File menu, the pair is merged on the page (the conflict page keeps the
    // first spelling), the page comes back without it, and one undo step brings both back.
    void mergesADuplicateInALargeTreeAndUndoesIt()
    {
        Run run;
        const QString path = QDir(databasesFolder()).filePath(QStringLiteral("Large Duplicates.alrpkg"));
        {
            // The block closes and destroys this controller before the application opens the
            // package.
            CoreDataPackageController package(QUrl::fromLocalFile(path));
            QVERIFY(package.open().isNull());
            ManagedObjectContext *context = package.managedObjectContext();
            // Without this, every generated person would be recorded for undo, though nothing here
            // is going to be undone.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context, options);
            // The person needs a birth event because its date is copied to the duplicate further
            // down.
            Person *original = nullptr;
            for (BaseObject *o : context->allPersonsInContext())
                if (static_cast<Person *>(o)->birthEvent()) {
                    original = static_cast<Person *>(o);
                    break;
                }
            QVERIFY(original);
            original->setFirstName(QStringLiteral("Ottoline"));
            original->setLastName(QStringLiteral("Quarrington"));
            auto *copy = context->insertNew<Person>(QStringLiteral("Person"));
            // The copy has the same first name, gender and birth date and differs in one letter of
            // the surname. Both surnames begin with "Quarringt", the prefix by which the test
            // finds them later.
            copy->setFirstName(QStringLiteral("Ottoline"));
            copy->setLastName(QStringLiteral("Quarringtin"));
            copy->setGender(original->gender());
            PersonEvent *birth = copy->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
            QVERIFY(birth);
            birth->setDate(original->birthEvent()->date());
            context->processPendingChanges();
            QVERIFY(package.save().isNull());
            package.close();
        }
        MyDocument *document = run.open(path);
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        window->resize(1300, 820);
        QCoreApplication::processEvents();
        DocumentMenuActions *actions =
            DocumentMenus::forDocument(document, run.controller->gedcomImportService())->actions();
        ManagedObjectContext *context = window->managedObjectContext();
        context->closeUndoGroup();
        // Both spellings are included in this count, so the merge must lead to before - 1 and the
        // undo back to before.
        const int before = context->personCountInContext();
        const int steps = context->undoStack()->count();

        QVERIFY(actions->validateMenuAction(QStringLiteral("openMergeDuplicateEntriesSheet")));
        QVERIFY(actions->performMenuAction(QStringLiteral("openMergeDuplicateEntriesSheet")));
        QTRY_VERIFY(openDuplicatesSheet(window));
        MergeDuplicateEntriesSheet *sheet = openDuplicatesSheet(window);
        QTRY_VERIFY(qobject_cast<MergeSelectEntityForDuplicateMergeContentView *>(sheet->currentContentView()));
        auto *kinds = static_cast<MergeSelectEntityForDuplicateMergeContentView *>(sheet->currentContentView());
        QVERIFY(kinds->personButton());
        QTRY_VERIFY(kinds->personButton()->isVisible());
        QTest::mouseClick(kinds->personButton(), Qt::LeftButton);
        // The search goes through 10 000 persons and may need more than the 5 seconds that
        // QTRY_VERIFY allows by default, so it gets up to a minute.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MergeQueryDuplicateObjectsView *>(sheet->currentContentView()), 60000);
        auto *page = static_cast<MergeQueryDuplicateObjectsView *>(sheet->currentContentView());
        QTRY_VERIFY(page->mergeWithSelectedObjectsButton() && page->mergeWithSelectedObjectsButton()->isVisible());
        // Long names are elided in the cells: the row is found by what a click selects.
        QListWidget *leftList = page->objectsToMergeTableView();
        // Stays at -1 if no row matches. The loop stops right after the click that matches, so
        // that row is still selected when the list of possible duplicates is read.
        int left = -1;
        for (int row = 0; row < leftList->count() && left < 0; ++row) {
            clickRow(leftList, row);
            if (page->selectedObjectToMerge() &&
                page->selectedObjectToMerge()->value("lastName").toString().startsWith(QLatin1String("Quarringt")))
                left = row;
        }
        QVERIFY(left >= 0);
        const int rowsBefore = leftList->count();
        // Its one possible duplicate is the other record.
        QCOMPARE(page->possibleObjectsTableView()->count(), 1);
        clickRow(page->possibleObjectsTableView(), 0);
        // Merging needs a selection in both lists; the click on the left row was made by the loop
        // above.
        QVERIFY(page->mergeWithSelectedObjectsButton()->isEnabled());
        QVERIFY(!TestSupport::grabToPng(sheet->sheet(), "duplicates-running-10000").isEmpty());
        QTest::mouseClick(page->mergeWithSelectedObjectsButton(), Qt::LeftButton);
        // The surnames differ: the conflict page asks; the kept person's spelling stays.
        QTRY_VERIFY(qobject_cast<MergeConflictView *>(sheet->currentContentView()));
        QTRY_VERIFY(button(sheet->rightAlignedBottomButtons(), "Use Left Version"));
        QTest::mouseClick(button(sheet->rightAlignedBottomButtons(), "Use Left Version"), Qt::LeftButton);
        // The next page has the same class as the old one, so its type alone would not prove that
        // it is new; it is compared with the old pointer as well.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MergeQueryDuplicateObjectsView *>(sheet->currentContentView()) &&
                                     sheet->currentContentView() != page,
                                 60000);
        auto *next = static_cast<MergeQueryDuplicateObjectsView *>(sheet->currentContentView());
        // The merged pair no longer takes up a row: with 5 rows before, 4 remain.
        QCOMPARE(next->objectsToMergeTableView()->count(), rowsBefore - 1);
        QCOMPARE(context->personCountInContext(), before - 1);
        // The removed person and the kept values belong to one step, and that step carries the
        // command's name.
        QCOMPARE(context->undoStack()->count(), steps + 1);
        QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Merge Duplicate Entries"));
        QTRY_VERIFY(next->doneButton() && next->doneButton()->isVisible());
        QTest::mouseClick(next->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(!openDuplicatesSheet(window));
        QTRY_VERIFY(!run.controller->isAutoSaveSuspended());
        context->undo();
        QCOMPARE(context->personCountInContext(), before);
        // Adds 1 for each matching surname, as a bool converts to 0 or 1. "Quarrington" and
        // "Quarringtin" give 2; had the undo brought back only one of them, the sum would be 1.
        int spellings = 0;
        for (BaseObject *o : context->allPersonsInContext())
            spellings += o->value("lastName").toString().startsWith(QLatin1String("Quarringt"));
        QCOMPARE(spellings, 2);
    }

    // A GEDCOM file whose character set is unclear: the merge asks for it as an import does,
    // and the chosen one reads the names.
    void gedcomMergeAsksForTheEncoding()
    {
        Run run;
        // An encoding remembered from an earlier run could be used in place of the question that
        // this test counts, so the memory is emptied first.
        UserDefaults::standardUserDefaults().removeObjectForKey(GedcomEncodingMemory::EncodingsOfFilesKey);
        // The header names no character set, and the byte FC cannot occur in valid UTF-8, while in
        // Latin-1 it is the letter ü. The hex escape ends before the l because l is not a hex
        // digit.
        const QString gedcom = writeFile(TestSupport::temporaryHome() + QStringLiteral("/Downloads/Legacy.ged"),
                                         "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n0 @I1@ INDI\n1 NAME Hans /M\xFCller/\n0 TRLR\n");
        MyDocument *document = run.open(QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg")));
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        DocumentMenuActions *actions =
            DocumentMenus::forDocument(document, run.controller->gedcomImportService())->actions();
        // The answer must be queued before the merge starts, since the presenter is asked while
        // the file is being read.
        run.presenter.encodingAnswers = {12};
        QVERIFY(actions->performMenuAction(QStringLiteral("openMergeDatabasesSheet")));
        QTRY_VERIFY(openMergeSheet(window));
        MergeDatabasesSheet *sheet = openMergeSheet(window);
        chooseGedcomFileAndSkipMedia(sheet, gedcom, QString());
        if (QTest::currentTestFailed())
            return;
        answerEveryQuestion(sheet, QString());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(qobject_cast<MergeFinishedView *>(sheet->currentContentView()));
        // The question comes exactly once in the whole merge, although several pages follow the
        // choice of the file.
        QCOMPARE(run.presenter.encodingQuestions.size(), 1);
        bool found = false;
        // The surname matches only if the byte was read with the chosen encoding; another reading
        // would give a different letter or a replacement character.
        for (BaseObject *person : window->managedObjectContext()->allPersonsInContext())
            found = found || person->value(QStringLiteral("lastName")).toString() == QStringLiteral("Müller");
        QVERIFY(found);
        QTRY_VERIFY(button(sheet->rightAlignedBottomButtons(), "Done"));
        QTest::mouseClick(button(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
        QTRY_VERIFY(!openMergeSheet(window));
    }

    // Checks the same command on the same document before and after the switch, so the read-only
    // mode is the only thing that can have turned it off.
    void commandIsOffReadOnly()
    {
        Run run;
        MyDocument *document = run.open(QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg")));
        QVERIFY(document);
        DocumentMenuActions *actions =
            DocumentMenus::forDocument(document, run.controller->gedcomImportService())->actions();
        QVERIFY(actions->validateMenuAction(QStringLiteral("openMergeDatabasesSheet")));
        // The mode is set on the package behind the window's context. The actions object is kept,
        // so validation has to read the current state each time it is asked.
        CoreDataPackageController *package = document->mainWindow()->managedObjectContext()->coreDataPackageController();
        QVERIFY(package->setIsInReadOnlyMode(true).isNull());
        QVERIFY(!actions->validateMenuAction(QStringLiteral("openMergeDatabasesSheet")));
    }
};

// The test class uses Q_OBJECT inside a .cpp file, so its moc file has to be included after the
// class.
ALR_TEST_MAIN(TestMergeCommand)
#include "tst_mergecommand.moc"
