/*
 * Drives the merge sheets the way a user would, with simulated clicks, drops and key presses, and
 * checks the pages shown, their texts and the tree left behind. Trees come from GEDCOM fixtures or
 * generators; the tree to merge in is written to disk first and then dropped on the sheet's file
 * page. The helpers that start a merge lead from the mode page to the first question, and
 * answerAll then plays the user until an end page, the closing of the sheet or a time limit. Tests
 * share the saved packages, the user defaults and a counter of auto-save suspensions, so each has
 * to leave these as the next one expects them.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "core/database/DatabasesManager.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/merge/MergeController.h"
#include "core/merge/MergeMatchingObjectUserQuery.h"
#include "core/merge/MergeSelectCorrectObjectUserQuery.h"
#include "core/model/DynastyTreeGenerator.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "merge/ConflictResolutionControllerMacUserInterfaceConflictView.h"
#include "merge/ConflictResolutionControllerMacUserInterfacePropertiesTableView.h"
#include "merge/MergeConflictView.h"
#include "merge/MergeDatabasesSheet.h"
#include "merge/MergeDuplicateEntriesSheet.h"
#include "merge/MergeNoMoreDuplicateEntriesContentView.h"
#include "merge/MergeProgressView.h"
#include "merge/MergeSelectEntityForDuplicateMergeContentView.h"
#include "merge/MergeFailedView.h"
#include "merge/MergeFinishedView.h"
#include "merge/MergeListSortingView.h"
#include "merge/MergeProgressWindowProtocolProgressView.h"
#include "merge/MergeQueryMatchingObjectView.h"
#include "merge/MergeSelectCorrectObjectView.h"
#include "merge/MergeSelectDatabaseView.h"
#include "merge/MergeSelectFileURLDropFileView.h"
#include "merge/MergeSelectFileURLView.h"
#include "merge/MergeSelectGedcomMediaFolderURLView.h"
#include "merge/MergeSelectMergeModeView.h"
#include "corewidgets/InteractiveTreeView.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/core/SectionedListView.h"
#include "lists/pickers/BaseObjectSelectionWidget.h"
#include "panes/AutoSaveSuspension.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>
#include <QUndoStack>

namespace {

// Balance of auto-save suspensions, raised and lowered by the handlers that initTestCase installs.
// Tests expect exactly 1 while a sheet is open and 0 once it is gone, so a sheet that outlives its
// test would also upset the checks of later ones.
int g_suspensions = 0;

// Builds the open tree of a test: a package without a given path, filled from a file in merge/.
// Returns null when opening or importing fails, so callers check the pointer before they use it.
// The caller owns the package and must keep it longer than a sheet opened on it, since the sheet
// gets a plain pointer.
std::unique_ptr<CoreDataPackageController> treeFromGedcom(const QString &fixture)
{
    auto package = std::make_unique<CoreDataPackageController>();
    // The result of open() is an error that counts as true when something went wrong, so the plain
    // condition is the failure branch. The import below and save() in savePackage read the same
    // way.
    if (package->open())
        return nullptr;
    GedcomImporter importer(package->managedObjectContext());
    // The media settings go in before the import call, which is the one that uses them. The target
    // is the package's own media folder, so the tree does not depend on the fixture folder
    // afterwards.
    importer.setShouldImportMedia(true);
    importer.setPathToImportMedia(TestSupport::fixturePath(QStringLiteral("merge/media")));
    importer.setMediaTargetFolder(package->mediaFolderPath());
    if (importer.importFileAtPath(TestSupport::fixturePath(QStringLiteral("merge/") + fixture)))
        return nullptr;
    package->managedObjectContext()->processPendingChanges();
    return package;
}

// Writes a package to the given path and returns true on success, the opposite sense of open() and
// save(). An empty fixture skips the import, which gives an empty tree or one made by the change
// callback alone.
bool savePackage(const QString &fixture, const QString &path, const std::function<void(ManagedObjectContext *)> &change = {})
{
    // A package left at this path by an earlier run would mix with the new one. A path that does
    // not exist yet is no error here.
    QDir(path).removeRecursively();
    CoreDataPackageController package{QUrl::fromLocalFile(path)};
    if (package.open())
        return false;
    if (!fixture.isEmpty()) {
        GedcomImporter importer(package.managedObjectContext());
        importer.setShouldImportMedia(true);
        importer.setPathToImportMedia(TestSupport::fixturePath(QStringLiteral("merge/media")));
        importer.setMediaTargetFolder(package.mediaFolderPath());
        if (importer.importFileAtPath(TestSupport::fixturePath(QStringLiteral("merge/") + fixture)))
            return false;
    }
    // The callback runs after the import and before the save, so it sees the imported objects and
    // its edits reach the disk.
    if (change)
        change(package.managedObjectContext());
    package.managedObjectContext()->processPendingChanges();
    // The outcome is kept before the package closes, because close() still has to run when saving
    // failed.
    const bool ok = !package.save();
    package.close();
    return ok;
}

// Finds a button by its exact text and returns the first match, or null when there is none. Bars
// in the sheet change with the page, so a null often just means that the page has not brought its
// buttons yet; callers wait with QTRY_VERIFY where that can happen.
QPushButton *buttonTitled(const QList<QPushButton *> &buttons, const QString &title)
{
    // Null entries in the list are skipped before their text is read.
    for (QPushButton *b : buttons)
        if (b && b->text() == title)
            return b;
    return nullptr;
}

// Looks through the application's top-level widgets, because an alert is a window of its own. The
// visibility check passes over a box that has been closed but not yet deleted.
QMessageBox *openAlert()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Waits for an alert and clicks the button with this exact text. A failed check here marks the
// test as failed but leaves just this helper, so the caller runs on to its own next check.
void clickAlertButton(const QString &title)
{
    // The alert may come up an event or two after the click that asks for it, so it is polled for
    // rather than looked up once.
    QTRY_VERIFY(openAlert());
    QMessageBox *box = openAlert();
    for (QAbstractButton *b : box->buttons())
        if (b->text() == title) {
            QTest::mouseClick(b, Qt::LeftButton);
            // Returns straight after the click: the click can close the box, and its button list
            // must not be walked further.
            return;
        }
    QFAIL(qPrintable("no alert button " + title));
}

// Plays a file being dragged onto a widget and let go at its centre. As with a real drag, the drop
// follows only when the widget accepted the enter event, so a refused file produces no drop at
// all.
void dropFile(QWidget *well, const QString &path)
{
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = well->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the accepted flag can be read on the next line.
    QCoreApplication::sendEvent(well, &enter);
    if (enter.isAccepted()) {
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(well, &drop);
    }
    // Drag and drop events do not take ownership of the mime data, so it is freed by hand after
    // both events have been handled.
    delete data;
}

// Tells whether a widget would take this file, without dropping it. A drag event starts out not
// accepted, so a true result means that the widget accepted it itself.
bool accepts(QWidget *well, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(well->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(well, &enter);
    // The leave event ends the drag that was begun above, so that a following probe or drop on the
    // same widget does not meet a drag still in progress.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(well, &leave);
    return enter.isAccepted();
}

// Stands in for the duplicate search of the merge controller: records what the sheet sends and
// lets the test send the controller's requests.
class ScriptedDuplicatesController : public MergeController
{
public:
    // Log of the calls received, in order, with the entity after a blank where there is one, such
    // as "start Person" or "entity Family". Tests compare the whole list or its last entry.
    QStringList calls;
    // Asks for the entity within the call itself, so the entity page is already on show when
    // opening the sheet returns. The test relies on that and checks the page without waiting.
    void startMergingDuplicateEntries() override
    {
        calls << QStringLiteral("start");
        mergeControllerDelegate()->askDelegateForEntityNameForDuplicateMergeForMergeController(this);
    }
    // Searching for a known entity skips the question and reports the start at once, which makes
    // the sheet show its progress page.
    void startMergingDuplicateEntriesForEntity(const QString &entity) override
    {
        calls << QStringLiteral("start ") + entity;
        mergeControllerDelegate()->mergeControllerStartedMerging(this);
    }
    // The answer to the question asked by startMergingDuplicateEntries. From here the sheet gets
    // the same report as when the entity was known from the beginning.
    void delegateDidSelectEntityNameForDuplicateMerge(const QString &entity) override
    {
        calls << QStringLiteral("entity ") + entity;
        mergeControllerDelegate()->mergeControllerStartedMerging(this);
    }
    // Reports both halves of a cancellation in their order, first that it will happen and then
    // that it has. There is no running search to stop, so they follow each other directly.
    void delegateRequestsCancelingMerge() override
    {
        calls << QStringLiteral("cancel");
        MergeControllerDelegateProtocol *delegate = mergeControllerDelegate();
        delegate->mergeControllerWillCancelMerging(this);
        delegate->mergeControllerCanceledMerging(this);
    }
    // Done on an end page does not close the sheet by itself: the page tells the controller, and
    // the controller asks the sheet to close.
    void delegateDidHitDone() override
    {
        calls << QStringLiteral("done");
        mergeControllerDelegate()->mergeControllerRequestsClose(this);
    }
};

// The duplicates sheet with its controller replaced. The rest of the sheet is the real class, so
// pages, buttons and sliding are tested as they are.
class ScriptedDuplicatesSheet : public MergeDuplicateEntriesSheet
{
public:
    using MergeDuplicateEntriesSheet::MergeDuplicateEntriesSheet;
    // Points to the controller owned by the sheet and is null until the sheet has asked for one.
    // It must not be used once the sheet is gone.
    ScriptedDuplicatesController *scripted = nullptr;

protected:
    std::unique_ptr<MergeController> makeMergeController() override
    {
        auto controller = std::make_unique<ScriptedDuplicatesController>();
        // The plain pointer is taken before the return hands ownership to the sheet; afterwards
        // the local holder is empty.
        scripted = controller.get();
        return controller;
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase once at the
// start and init and cleanup around each test row. A slot whose name ends in _data supplies the
// rows for the slot without that ending.
class TestMergeSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Folder inside the temporary home that holds the packages and GEDCOM files written by the
    // tests.
    QString m_folder;
    // The tree of tree-b.ged as imported. Tests only read it as the tree to merge in, so one copy
    // written in initTestCase serves them all.
    QString m_packageB;
    // B with every place and its source written a little differently: each is asked about.
    QString m_packageBRespelt;

    // Opens the merge sheet on m_window and gives its first page time to appear. The shared
    // pointer keeps the sheet object alive after it has closed, so tests can still ask isOpen();
    // the package must outlive it.
    std::shared_ptr<MergeDatabasesSheet> openSheet(CoreDataPackageController *package)
    {
        auto sheet = std::make_shared<MergeDatabasesSheet>(package);
        sheet->openAsSheetModalForWindow(m_window.get());
        QTest::qWait(20);
        return sheet;
    }

    // Saves a picture of the sheet under "merge-" plus the name, for example "merge-failed".
    // Pending events run first, so that the picture shows the latest state and not the one before
    // the last click.
    QString shot(MergeBaseSheet *sheet, const QString &name)
    {
        QCoreApplication::processEvents();
        return TestSupport::grabToPng(sheet->sheet(), QStringLiteral("merge-") + name);
    }

    // "Choose Other…", the object chosen in the picker's list, and its confirm button.
    static void pickOther(MergeDatabasesSheet *sheet, MergeQueryMatchingObjectView *page, BaseObject *object)
    {
        // The button sits in the sheet's bottom bar and not on the page, so it is looked up there
        // by its title.
        QPushButton *choose = buttonTitled(sheet->leftAlignedBottomButtons(), QStringLiteral("Choose Other…"));
        QVERIFY(choose);
        QTest::mouseClick(choose, Qt::LeftButton);
        // Holding the picker here keeps the object valid for the isOpen() check after the confirm
        // click.
        std::shared_ptr<BaseObjectSelectionWidget> picker = page->otherObjectPicker();
        QVERIFY(picker && picker->isOpen());
        // The picker must list the objects of the open tree. One taken from the incoming tree
        // could not serve as a counterpart to merge into.
        QCOMPARE(picker->managedObjectContext(), sheet->coreDataPackageController()->managedObjectContext());
        auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
            picker->segmentedInspectorView()->selectedSegmentedInspectorContentView());
        QVERIFY(list);
        // The selection is set from code and then reported to the list's delegate by hand. The
        // confirm button is checked after both, as it must have been turned on by then.
        list->sectionedListView()->setSelectedObjects({object});
        list->sectionedListViewDidSelectObjects(list->sectionedListView(), {object});
        QVERIFY(picker->confirmButton()->isEnabled());
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->isOpen());
    }

    // Mode page -> the package button -> the file page with B dropped -> OK.
    void startPackageMerge(MergeDatabasesSheet *sheet, const QString &path)
    {
        // The sheet has to be on its mode page; with another page on show the cast gives null and
        // the helper stops here.
        auto *modes = qobject_cast<MergeSelectMergeModeView *>(sheet->currentContentView());
        QVERIFY(modes);
        QTest::mouseClick(modes->buttonForMode(MergeController::DatabasePackageMode), Qt::LeftButton);
        // The new page may arrive after the click has returned. The static cast below is sound
        // because this line has checked the class.
        QTRY_VERIFY(qobject_cast<MergeSelectFileURLView *>(sheet->currentContentView()));
        auto *file = static_cast<MergeSelectFileURLView *>(sheet->currentContentView());
        dropFile(file->dropFileView(), path);
        // The name in the field shows that the drop was taken. A refused drop would leave the
        // field as it was and fail here rather than later at the OK button.
        QCOMPARE(file->fileNameTextField()->text(), QFileInfo(path).fileName());
        QPushButton *ok = buttonTitled(sheet->rightAlignedBottomButtons(), "OK");
        QVERIFY(ok && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // Answers every question on its page: the best counterpart is merged; without one the
    // object is added (confirmed in the alert). Where merged persons disagree, onConflict may
    // click values on the conflict page; then Use Left Version settles the rest. Answers the
    // page classes seen, in order.
    void answerAll(MergeDatabasesSheet *sheet, const QString &shotPrefix = {}, QStringList *pagesSeen = nullptr,
                   const std::function<void(MergeConflictView *)> &onConflict = {}, QStringList *asked = nullptr)
    {
        // Stands in when the caller wants no list of pages, because the loop needs one to know
        // which page it saw last.
        QStringList scratch;
        QStringList &seen = pagesSeen ? *pagesSeen : scratch;
        // The loop gives up after 60 seconds without reporting a failure of its own, so callers
        // must check afterwards that the finished page is there.
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 60000) {
            QCoreApplication::processEvents();
            // The page is fetched anew in each round, since an answer can replace it. A missing
            // page or a closed sheet ends the loop.
            MergeContentView *page = sheet->currentContentView();
            if (!page || !sheet->isOpen())
                break;
            const QString name = QString::fromLatin1(page->metaObject()->className());
            // A class is noted again only when another class came in between: two place questions
            // in a row followed by a person give two entries, not three. The picture is taken when
            // the entry just added is the first of its class.
            if (seen.isEmpty() || seen.last() != name) {
                seen << name;
                if (!shotPrefix.isEmpty() && seen.count(name) == 1)
                    shot(sheet, shotPrefix + name);
            }
            if (auto *query = qobject_cast<MergeQueryMatchingObjectView *>(page)) {
                // Remembered because the next question can appear on the same page object.
                // Watching the page pointer alone would then wait in vain.
                MergeMatchingObjectUserQuery *question = query->userQuery();
                if (asked)
                    *asked << question->entityName() + ": "
                                  + question->objectToMergeForMainContext()->objectDescription();
                // The place, source, family and person pages share a base class, so the layout
                // expected of each is chosen by the derived class.
                if (qobject_cast<MergeQueryMatchingSourceView *>(query)) {
                    // Sources have no lower areas: the editors take the whole column.
                    QVERIFY(!query->bottomContainerViewForObjectToMerge());
                    QVERIFY(!query->bottomContainerViewForSelectedPossiblyMatchingObject());
                    // The bottom of a QRect is its last row, one less than top plus height. An
                    // area from 0 with height 500 has bottom 499, and 499 + 1 equals a page height
                    // of 500.
                    QCOMPARE(query->topContainerViewForObjectToMerge()->geometry().bottom() + 1, query->height());
                } else {
                    QVERIFY(query->bottomContainerViewForObjectToMerge());
                }
                // The trees beside a person show its relatives without offering to add any.
                if (qobject_cast<MergeQueryMatchingPersonView *>(query)) {
                    // The tree is searched for inside the lower area. A tree that can be edited or
                    // that shows cards for adding relatives would let the user change data in the
                    // middle of a question.
                    auto *tree = query->bottomContainerViewForObjectToMerge()->findChild<InteractiveTreeView *>();
                    QVERIFY(tree && tree->isInReadOnlyMode());
                    QVERIFY(tree->configuration() && !tree->configuration()->showAddRelativeCards());
                }
                if (query->possibleObjectsTableView()->count() > 0) {
                    QListWidget *list = query->possibleObjectsTableView();
                    // An item's rectangle is given in the coordinates of the list's viewport, and
                    // the viewport is the widget that receives the mouse, so the click goes there
                    // and not to the list itself.
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
                    QVERIFY2(query->mergeWithSelectedObjectButton()->isEnabled(), "merge button");
                    QTest::mouseClick(query->mergeWithSelectedObjectButton(), Qt::LeftButton);
                } else {
                    // With no candidate to select, merging is impossible, and adding the object is
                    // the way on. It needs two clicks, as the sheet asks for confirmation in an
                    // alert whose button has the same title.
                    QTest::mouseClick(buttonTitled(sheet->leftAlignedBottomButtons(), "Add as New"), Qt::LeftButton);
                    clickAlertButton("Add as New");
                }
                // Either a new page or a new question on this page counts as progress. Without the
                // wait the next round could answer the same question twice.
                QTRY_VERIFY(sheet->currentContentView() != page || query->userQuery() != question);
            } else if (auto *select = qobject_cast<MergeSelectCorrectObjectView *>(page)) {
                if (asked)
                    *asked << QStringLiteral("select");
                // Takes the first of the equally good candidates. Here the page itself is replaced
                // after the answer, so watching the page is enough.
                QListWidget *list = select->possibleObjectsTableView();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
                QTest::mouseClick(select->selectObjectButton(), Qt::LeftButton);
                QTRY_VERIFY(sheet->currentContentView() != page);
            } else if (auto *conflict = qobject_cast<MergeConflictView *>(page)) {
                QPushButton *useLeft = buttonTitled(sheet->rightAlignedBottomButtons(), "Use Left Version");
                if (!useLeft) {
                    QTest::qWait(5); // the page's buttons come once it has slid in
                    continue;
                }
                // Runs before anything is settled: values clicked in the callback must be in place
                // when Use Left Version takes care of the remaining rows.
                if (onConflict)
                    onConflict(conflict);
                // Noted by the label of the left side, which is the open tree's person, for
                // example "conflict: Mary Carver (1824)". The text must be read before the click
                // that takes the page away.
                if (asked)
                    *asked << QStringLiteral("conflict: ") + conflict->conflictView()->leftSideUserIdentificationLabel()->text();
                QTest::mouseClick(useLeft, Qt::LeftButton);
                QTRY_VERIFY(sheet->currentContentView() != page);
            } else if (qobject_cast<MergeFinishedView *>(page) || qobject_cast<MergeFailedView *>(page)) {
                // Stops with the end page still on show and Done not yet clicked, so that the
                // caller can read its table or its error text.
                break;
            } else {
                // Progress pages and the mode and file pages need no answer from this loop. The
                // short wait keeps events running while the merge works.
                QTest::qWait(5);
            }
        }
    }

    // Mode page -> the GEDCOM button -> the file page with the file dropped -> OK -> no media.
    void startGedcomMerge(MergeDatabasesSheet *sheet, const QString &path)
    {
        // As with a package, the sheet must be on its mode page when this is called.
        auto *modes = qobject_cast<MergeSelectMergeModeView *>(sheet->currentContentView());
        QVERIFY(modes);
        QTest::mouseClick(modes->buttonForMode(MergeController::GedcomFileMode), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MergeSelectFileURLView *>(sheet->currentContentView()));
        auto *file = static_cast<MergeSelectFileURLView *>(sheet->currentContentView());
        dropFile(file->dropFileView(), path);
        // The page is current before its buttons are in the bar, so the button gets a wait of its
        // own.
        QTRY_VERIFY(buttonTitled(sheet->rightAlignedBottomButtons(), "OK"));
        QPushButton *ok = buttonTitled(sheet->rightAlignedBottomButtons(), "OK");
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MergeSelectGedcomMediaFolderURLView *>(sheet->currentContentView()));
        QTRY_VERIFY(buttonTitled(sheet->rightAlignedBottomButtons(), "Skip"));
        // Skip answers the question for a media folder with none, and the merge begins.
        QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "Skip"), Qt::LeftButton);
    }

    // A tree of royal houses exported as GEDCOM; without unique identifiers the file is what
    // another program would have written of the same tree.
    static bool exportTree(CoreDataPackageController *package, const QString &path, bool withIdentifiers)
    {
        // The exporter writes the tree as it is at this moment, including changes that the caller
        // undoes afterwards.
        GedcomExporter exporter(path, package);
        if (exporter.exportGedcom())
            return false;
        if (withIdentifiers)
            return true;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Splitting and joining at the same character leaves the lines that are kept byte for byte
        // as they were, including a carriage return before the line end.
        QByteArrayList lines = file.readAll().split('\n');
        file.close();
        // Both spellings are needed: in "1 _UID ABC" the letters UID follow an underscore and not
        // a blank, so " UID " does not match that line. The blanks on both sides keep longer words
        // that contain the letters from matching.
        lines.removeIf([](const QByteArray &line) { return line.contains(" _UID ") || line.contains(" UID "); });
        // The file was closed above so that it can be opened again for writing. Truncating matters
        // because the new content is shorter, and the tail of the old one would otherwise remain.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(lines.join('\n'));
        return true;
    }

private slots:
    // Prepares what the tests share. It runs once, and when a check here fails Qt Test skips the
    // tests, so they may count on the packages being there.
    void initTestCase()
    {
        // The handlers replace the real suspension of auto-saving by counting, which lets the
        // tests see that each sheet gives back what it took.
        AutoSaveSuspension::setHandlers([] { ++g_suspensions; }, [] { --g_suspensions; });
        // Without animation a new page stands in its place at once. Tests of the slide turn it on
        // for themselves, and cleanup turns it off again.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        m_folder = TestSupport::temporaryHome() + QStringLiteral("/mergesheet");
        QDir().mkpath(m_folder);
        m_packageB = m_folder + QStringLiteral("/Tree B.alrpkg");
        QVERIFY(savePackage(QStringLiteral("tree-b.ged"), m_packageB));
        m_packageBRespelt = m_folder + QStringLiteral("/Tree B respelt.alrpkg");
        QVERIFY(savePackage(QStringLiteral("tree-b.ged"), m_packageBRespelt, [](ManagedObjectContext *c) {
            // The full stop makes each place name differ slightly from its counterpart, so that a
            // place "X" comes in as "X." and has to be asked about.
            for (BaseObject *o : c->allObjectsOfEntity(QStringLiteral("Place")))
                static_cast<Place *>(o)->setPlaceName(static_cast<Place *>(o)->normalLocationString() + ".");
            // Replacing touches only titles that contain "St Mary"; other titles are written back
            // unchanged.
            for (BaseObject *o : c->allObjectsOfEntity(QStringLiteral("Source")))
                o->setValue("title", o->value("title").toString().replace("St Mary", "St. Mary"));
        }));
    }
    // Each test gets a fresh window, larger than the 1024 by 600 that the sheet needs at least. It
    // must be exposed before a sheet opens on it, or clicks and pictures would meet widgets not
    // yet shown.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1300, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Runs after failed tests too. That matters because a failed check returns early from a test,
    // before the test could put back the appearance or the animation setting itself. The short
    // wait lets closing windows finish before the next test.
    void cleanup()
    {
        m_window.reset();
        TestSupport::setDarkAppearance(false);
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        QTest::qWait(10);
    }

    // The second column of each row is the tree to open: a fixture, or a name handed to the
    // fixture generator. The row title appears in the test log only.
    void walksEveryPageOfAMerge_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::newRow("tree A") << "tree-a";
        QTest::newRow("sample tree") << "sample";
        QTest::newRow("10 000 persons") << "synthetic";
    }

    // Merges B into three different trees and checks the end page, the number of persons, the
    // suspension counter and undo. The fixture tree has known numbers; for the generated ones the
    // table is checked against the tree.
    void walksEveryPageOfAMerge()
    {
        QFETCH(QString, tree);
        std::unique_ptr<CoreDataPackageController> open;
        if (tree == QLatin1String("tree-a")) {
            open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        } else {
            open = std::make_unique<CoreDataPackageController>();
            QVERIFY(!open->open());
            QVERIFY(SampleTreeFixture::fillScreenshotTree(open->managedObjectContext(), tree));
        }
        QVERIFY(open);
        ManagedObjectContext *context = open->managedObjectContext();
        // Closes the undo group of the setup before the steps are counted, so that the merge
        // starts a step of its own and undoing it does not also remove the tree.
        context->closeUndoGroup();
        const int persons = context->personCountInContext();
        const int steps = context->undoStack()->count();
        {
            // The inner block ends the sheet's life before the counter is compared with 0 further
            // down.
            auto sheet = openSheet(open.get());
            QCOMPARE(g_suspensions, 1);
            QVERIFY(sheet->sheet()->width() >= 1024 && sheet->sheet()->height() >= 600);
            // An empty prefix turns pictures off in answerAll, so they are taken for the fixture
            // tree alone.
            const QString prefix = tree == QLatin1String("tree-a") ? QStringLiteral("walk-") : QString();
            // The mode page gets its picture here, because answerAll takes over only after this
            // page has been left.
            if (!prefix.isEmpty())
                shot(sheet.get(), prefix + "MergeSelectMergeModeView");
            // The respelt package brings up questions about places and sources, which the checks
            // below expect among the pages of the fixture tree.
            startPackageMerge(sheet.get(), tree == QLatin1String("tree-a") ? m_packageBRespelt : m_packageB);
            QStringList pages;
            answerAll(sheet.get(), prefix, &pages);
            QVERIFY2(pages.contains("MergeFinishedView"), qPrintable(pages.join(',')));
            auto *finished = qobject_cast<MergeFinishedView *>(sheet->currentContentView());
            QVERIFY(finished);
            QTableWidget *table = finished->tableView();
            QCOMPARE(table->rowCount(), 6);
            if (tree == QLatin1String("tree-a")) {
                QVERIFY(pages.contains("MergeQueryMatchingPersonView"));
                QVERIFY(pages.contains("MergeQueryMatchingFamilyView"));
                QVERIFY(pages.contains("MergeQueryMatchingSourceView"));
                QVERIFY(pages.contains("MergeQueryMatchingPlaceView"));
                // Persons: 10 merged, 5 added, none left out.
                QCOMPARE(table->item(4, 0)->text(), QStringLiteral("Persons"));
                // Row 4 holds the persons, with the merged ones in column 1 and the added ones in
                // column 2.
                QCOMPARE(table->item(4, 1)->text(), QStringLiteral("10"));
                QCOMPARE(table->item(4, 2)->text(), QStringLiteral("5"));
                // Merged persons go into persons that exist already, so the 15 that were handled
                // raise the count by 5.
                QCOMPARE(context->personCountInContext(), persons + 5);
            } else {
                // For generated trees the number of added persons is not known beforehand, so the
                // table's own figure has to explain the growth of the tree.
                QCOMPARE(context->personCountInContext(),
                         persons + table->item(4, 2)->text().toInt());
            }
            // No Cancel on the finished page; Done closes the sheet.
            QVERIFY(!sheet->cancelButton() || !sheet->cancelButton()->isVisible());
            QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
            QTRY_VERIFY(!sheet->isOpen());
        }
        // Lets events left over from closing run, so that the counter is read after the sheet has
        // let go.
        QTest::qWait(10);
        QCOMPARE(g_suspensions, 0);
        // However many questions were answered, the merge may add one step to the stack, and
        // undoing that one must bring the old number of persons back.
        QCOMPARE(context->undoStack()->count(), steps + 1);
        context->undo();
        QCOMPARE(context->personCountInContext(), persons);
    }

    // Where a merged person of the other tree disagrees, the conflict page settles the values:
    // a click on the other tree's last name keeps it (the open tree's becomes an additional
    // name); Use Left Version keeps the open tree's values in every other row.
    void databaseMergeConflictsAreSettledOnThePage()
    {
        // Uses the package with unchanged place names, as this test is about persons that
        // disagree.
        auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        QVERIFY(open);
        ManagedObjectContext *context = open->managedObjectContext();
        context->closeUndoGroup();
        const int steps = context->undoStack()->count();
        QStringList identifications;
        {
            auto sheet = openSheet(open.get());
            startPackageMerge(sheet.get(), m_packageB);
            QStringList pages;
            answerAll(sheet.get(), QStringLiteral("conflict-"), &pages, [&](MergeConflictView *page) {
                const QString who = page->conflictView()->leftSideUserIdentificationLabel()->text();
                // Each conflict is noted, while the clicks below are made for one person only. The
                // early return leaves just this callback, and Use Left Version then settles that
                // person's page.
                identifications << who;
                if (!who.startsWith(QLatin1String("Mary Carver")))
                    return;
                using Row = ConflictResolutionControllerMacUserInterfacePropertiesTableViewLeftRightPropertyView;
                for (auto *view : page->conflictView()->propertiesTableView()->propertyViews()) {
                    auto *row = static_cast<Row *>(view);
                    if (row->propertyDescriptionLabel()->text() != QLatin1String("Last Name"))
                        continue;
                    QCOMPARE(row->rightValueLabel()->text(), QStringLiteral("Karver"));
                    const ConflictPropertyColumn right = ConflictResolutionControllerMacUserInterfacePropertiesTableView::
                        viewXRangeForPropertyRightSideValueForWidth(row->width());
                    // The right value has no widget of its own to click, so the spot is computed
                    // from the row's width. With a column starting at 400 and 200 wide the click
                    // lands at x = 500, halfway down the row.
                    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(right.start + right.length / 2, row->height() / 2));
                    QCOMPARE(row->property()->resolution(), 4);
                }
            });
            QVERIFY2(pages.contains("MergeConflictView"), qPrintable(pages.join(',')));
            QVERIFY2(pages.contains("MergeFinishedView"), qPrintable(pages.join(',')));
            QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
            QTRY_VERIFY(!sheet->isOpen());
        }
        QVERIFY2(identifications.contains(QStringLiteral("Mary Carver (1824)")), qPrintable(identifications.join(',')));
        QVERIFY(identifications.contains(QStringLiteral("Thomas Whitfield (1820)")));
        // Gives the additional names as "first last", so that they can be compared as one list.
        auto namesOf = [](BaseObject *person) {
            QStringList names;
            for (BaseObject *n : static_cast<Person *>(person)->additionalNames())
                names << n->value("firstName").toString() + " " + n->value("lastName").toString();
            return names;
        };
        // The persons are looked up by the names they should have after the merge: Mary with the
        // other tree's last name, Thomas with the open tree's. When a choice was not kept, the
        // pointer stays null and the check below fails.
        BaseObject *mary = nullptr;
        BaseObject *thomas = nullptr;
        for (BaseObject *p : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            const QString name = p->value("firstName").toString() + " " + p->value("lastName").toString();
            if (name == QLatin1String("Mary Karver"))
                mary = p;
            else if (name == QLatin1String("Thomas Whitfield"))
                thomas = p;
        }
        QVERIFY(mary && thomas);
        // The value that lost is kept as an additional name: Carver for Mary, where the right side
        // was chosen, and Whitfeld for Thomas, where the left side stayed.
        QCOMPARE(namesOf(mary), QStringList{"Mary Carver"});
        QCOMPARE(namesOf(thomas), QStringList{"Thomas Whitfeld"});
        // One undo step takes the merge and the choices back.
        QCOMPARE(context->undoStack()->count(), steps + 1);
        context->undo();
        // Mary belongs to the open tree and was changed by the merge, not added, so the pointer
        // still serves after undo. Both the last name and the extra name must have gone back.
        QCOMPARE(mary->value("lastName").toString(), QStringLiteral("Carver"));
        QVERIFY(namesOf(mary).isEmpty());
    }

    // The tree merged with a file of itself that carries no unique identifiers (as files of
    // other programs come): every place, source, person and family finds the one that agrees
    // in everything, nothing is asked, and the tree stays as it was.
    void aTreeMergedWithItsOwnFileAsksNothing()
    {
        auto open = std::make_unique<CoreDataPackageController>();
        QVERIFY(!open->open());
        ManagedObjectContext *context = open->managedObjectContext();
        DynastyTreeGenerator::generate(context, {3000, 7});
        context->processPendingChanges();
        context->closeUndoGroup();
        // Called before and after the merge. Comparing the text lists shows in a failure which
        // entity has changed its number.
        const auto counts = [context] {
            QStringList out;
            for (const char *entity : {"Person", "Family", "Place", "PersonEvent", "FamilyEvent"})
                out << QStringLiteral("%1 %2").arg(entity).arg(context->allObjectsOfEntity(entity).size());
            return out;
        };
        const QStringList before = counts();
        const QString file = m_folder + QStringLiteral("/dynasty.ged");
        // Stripping the identifiers forces the merge to recognise objects by their content alone.
        QVERIFY(exportTree(open.get(), file, false));
        {
            auto sheet = openSheet(open.get());
            startGedcomMerge(sheet.get(), file);
            QStringList pages, asked;
            answerAll(sheet.get(), {}, &pages, {}, &asked);
            QVERIFY2(pages.contains("MergeFinishedView"), qPrintable(pages.join(',')));
            qInfo() << asked.size() << "questions:" << asked << sheet->statusMessage();
            // The check allows up to five questions. If there are more, the list itself becomes
            // the failure message.
            QVERIFY2(asked.size() <= 5, qPrintable(asked.join("; ")));
            // The progress line tells how many came without a question.
            const QString status = sheet->statusMessage();
            QVERIFY2(status.contains(QStringLiteral(" merged without a question")), qPrintable(status));
            // Takes the second part between the dots and then its first word: from "A · 120 merged
            // without a question" this gives 120. Text without a number there becomes 0 and fails
            // the next check.
            const int unasked = status.section(QStringLiteral(" · "), 1).section(QLatin1Char(' '), 0, 0).toInt();
            // Persons and places together are a lower bound, since other kinds of objects can add
            // to the number in the status line.
            QVERIFY2(unasked >= context->personCountInContext() + int(context->allObjectsOfEntity("Place").size()),
                     qPrintable(status));
            auto *finished = qobject_cast<MergeFinishedView *>(sheet->currentContentView());
            QVERIFY(finished);
            QCOMPARE(finished->tableView()->item(4, 0)->text(), QStringLiteral("Persons"));
            // Each person of the tree must have found itself: the merged ones equal the whole
            // tree, and none was added.
            QCOMPARE(finished->tableView()->item(4, 1)->text(), QString::number(context->personCountInContext()));
            QCOMPARE(finished->tableView()->item(4, 2)->text(), QStringLiteral("0"));
            shot(sheet.get(), "itself-finished");
            QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
            QTRY_VERIFY(!sheet->isOpen());
        }
        QCOMPARE(counts(), before);
    }

    // The program's own file (unique identifiers on persons and families, none on places) with
    // 20 persons born a year later and 6 children more: only those persons and their families
    // are asked about, the children come into their families.
    void onlyTheChangedPersonsAreAskedAbout()
    {
        auto open = std::make_unique<CoreDataPackageController>();
        QVERIFY(!open->open());
        ManagedObjectContext *context = open->managedObjectContext();
        DynastyTreeGenerator::generate(context, {3000, 8});
        context->processPendingChanges();
        context->closeUndoGroup();
        const int persons = context->personCountInContext();
        // The changes go into the file only: made, written, undone.
        QStringList changed;
        // Descriptions of the families that may be asked about: those of the changed persons and
        // those that get a child. Families are told apart by this text, so two with the same
        // description count as one.
        QSet<QString> families;
        // Takes the families on both sides, where the person is a parent and where the person is a
        // child, because a changed birth date can show in either.
        const auto familiesOf = [&families](Person *p) {
            for (BaseObject *f : p->familiesWithPersonAsParent())
                families.insert(f->objectDescription());
            for (BaseObject *f : p->familiesWithPersonAsChild())
                families.insert(f->objectDescription());
        };
        // Gathers the changes in one undo group, so that a single undo after the export removes
        // them from the open tree.
        context->beginUndoGrouping(QStringLiteral("Changes for the file"));
        const ObjectList all = context->allObjectsOfEntity("Person");
        // Steps of 97 spread the changed persons over the tree: indexes 0, 97, 194 and so on.
        // Persons without a valid birth date are passed over, and the check for 20 below shows
        // whether the tree was large enough.
        for (size_t i = 0; i < all.size() && changed.size() < 20; i += 97) {
            auto *p = static_cast<Person *>(all[i]);
            if (!p->cachedBirthDateAsDate().isValid())
                continue;
            // Taken before the date moves, because a conflict is noted by the open tree's label,
            // which keeps the old year. Someone born in 1850 is listed with 1850 here, while the
            // file says 1851.
            changed << p->fullNameWithBirthDateIfAvailable();
            familiesOf(p);
            // Writes the following year alone, without day or month.
            p->setBirthDate(QString::number(p->cachedBirthDateAsDate().year() + 1));
        }
        QStringList newborns;
        int added = 0;
        for (BaseObject *o : context->allObjectsOfEntity("Family")) {
            auto *family = static_cast<Family *>(o);
            if (added == 6)
                break;
            // Takes complete families that already have children and are not on the list yet. This
            // keeps the new children away from the families of the changed persons and gives the
            // six of them six different families.
            if (!family->man() || !family->woman() || family->children().empty() || families.contains(family->objectDescription()))
                continue;
            families.insert(family->objectDescription());
            Person *child = context->createNewPerson();
            // The counter is raised while the name is built, so the children are called Newborn 1
            // to Newborn 6, the names looked for at the end.
            child->setFirstName(QStringLiteral("Newborn %1").arg(++added));
            child->setBirthDate(QStringLiteral("1 MAY 1900"));
            family->addChildToFamily(child);
            // The description is taken after name, date and family are set, so that it matches
            // what the merge shows for the child from the file.
            newborns << child->objectDescription();
        }
        context->processPendingChanges();
        context->endUndoGrouping();
        QCOMPARE(changed.size(), 20);
        const QString file = m_folder + QStringLiteral("/dynasty-changed.ged");
        // Must come before the undo below, as the exporter writes the tree in its present state.
        // The identifiers stay in this time.
        QVERIFY(exportTree(open.get(), file, true));
        context->undo();
        context->processPendingChanges();
        // Makes sure that the children are out of the open tree again; otherwise the merge would
        // find them there and add nothing.
        QCOMPARE(context->personCountInContext(), persons);
        {
            auto sheet = openSheet(open.get());
            startGedcomMerge(sheet.get(), file);
            QStringList pages, asked;
            answerAll(sheet.get(), {}, &pages, {}, &asked);
            QVERIFY2(pages.contains("MergeFinishedView"), qPrintable(pages.join(',')));
            QStringList personConflicts, others;
            for (const QString &question : std::as_const(asked)) {
                // Cuts off the kind of question: "conflict: Anna Brown (1850)" becomes "Anna Brown
                // (1850)". The entry "select" has no colon and becomes empty, which puts it among
                // the unexpected ones.
                const QString what = question.section(QStringLiteral(": "), 1);
                if (changed.contains(what))
                    personConflicts << what;
                else if (!families.contains(what) && !newborns.contains(what))
                    others << question;
            }
            qInfo() << asked.size() << "questions:" << asked;
            // One conflict for each changed person: a missing one and one asked twice both fail.
            QCOMPARE(personConflicts.size(), 20);
            QVERIFY2(others.isEmpty(), qPrintable(others.join("; ")));
            // Upper bound for the whole merge: the 20 persons plus one question per family on the
            // list.
            QVERIFY2(asked.size() <= 20 + int(families.size()), qPrintable(asked.join("; ")));
            QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
            QTRY_VERIFY(!sheet->isOpen());
        }
        QCOMPARE(context->personCountInContext(), persons + 6);
        for (int i = 1; i <= 6; ++i) {
            Person *child = nullptr;
            for (BaseObject *o : context->allObjectsOfEntity("Person"))
                if (static_cast<Person *>(o)->firstName() == QStringLiteral("Newborn %1").arg(i))
                    child = static_cast<Person *>(o);
            QVERIFY(child);
            // A child that was added without its link would have no family here, and one linked
            // twice would have two.
            QCOMPARE(int(child->familiesWithPersonAsChild().size()), 1);
        }
    }

    // Checks the places of the buttons and the status line, and then both answers to the question
    // that Cancel asks.
    void bottomBarAndCancel()
    {
        auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        const int persons = open->managedObjectContext()->personCountInContext();
        {
            auto sheet = openSheet(open.get());
            QWidget *bar = sheet->bottomBarContentView();
            const int w = bar->width();
            // The mode page: Cancel alone at the right edge.
            QCOMPARE(sheet->rightAlignedBottomButtons().size(), 1);
            // Adding 1 to right() gives the first column after the button, so the margin is 15. In
            // a bar 1024 wide the button ends at column 1008, and 1008 + 1 equals 1024 - 15.
            QCOMPARE(sheet->cancelButton()->geometry().right() + 1, w - 15);
            startPackageMerge(sheet.get(), m_packageBRespelt);
            QTRY_VERIFY(qobject_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView()));
            // The query page: left buttons from x = 15; Merge rightmost, Cancel left of it.
            const QList<QPushButton *> left = sheet->leftAlignedBottomButtons();
            QCOMPARE(left.size(), 3);
            QCOMPARE(left.first()->x(), 15);
            // The buttons stand 8 apart: when the first is 100 wide, the second begins at 15 + 100
            // + 8 = 123.
            QCOMPARE(left.at(1)->x(), 15 + left.first()->width() + 8);
            const QList<QPushButton *> right = sheet->rightAlignedBottomButtons();
            QCOMPARE(right.size(), 2);
            // The right group is listed from the edge inwards, so its first entry is the rightmost
            // button and Cancel, the last entry, stands to its left.
            QCOMPARE(right.first()->text(), QStringLiteral("Merge with Selected"));
            QCOMPARE(right.first()->geometry().right() + 1, w - 15);
            QCOMPARE(right.last(), sheet->cancelButton());
            QVERIFY(right.last()->x() < right.first()->x());
            // Once a question is answered the status line tells how far the merge is, between
            // the two groups.
            auto *query = static_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView());
            // Kept to notice the next question, which can come on the same page.
            MergeMatchingObjectUserQuery *asked = query->userQuery();
            QListWidget *list = query->possibleObjectsTableView();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(query->mergeWithSelectedObjectButton(), Qt::LeftButton);
            QTRY_VERIFY(query->userQuery() != asked);
            QLabel *status = sheet->statusMessageTextField();
            QVERIFY(status && status->isVisible());
            // One place has been answered at this point, hence "1 of 6". The text depends on the
            // number of places in the fixture.
            QVERIFY2(status->text().startsWith(QStringLiteral("Places (step 1 of 7): 1 of 6")), qPrintable(status->text()));
            QVERIFY(status->x() >= left.last()->geometry().right());
            QVERIFY(status->geometry().right() <= right.last()->x());

            // Cancel asks; its second button keeps merging.
            MergeContentView *page = sheet->currentContentView();
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            // In this alert the button "Cancel" dismisses the alert, while "Cancel Merge" ends the
            // merge. The page and the running controller must be untouched after the first.
            clickAlertButton("Cancel");
            QTest::qWait(20);
            QCOMPARE(sheet->currentContentView(), page);
            QVERIFY(sheet->mergeController()->isRunning());
            // Escape is Cancel too, and the first button ends the merge.
            QTest::keyClick(sheet->sheet(), Qt::Key_Escape);
            clickAlertButton("Cancel Merge");
            QTRY_VERIFY(!sheet->isOpen());
        }
        QTest::qWait(10);
        QCOMPARE(g_suspensions, 0);
        // The merge was ended with questions still open, and the tree must have as many persons as
        // before.
        QCOMPARE(open->managedObjectContext()->personCountInContext(), persons);
    }

    // A request for the page on show leaves it and what the user did on it; a file request for
    // a mode the sheet does not know shows nothing.
    void aPageOfTheClassOnShowStays()
    {
        auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        auto sheet = openSheet(open.get());
        MergeController *controller = sheet->mergeController();
        MergeContentView *modes = sheet->currentContentView();
        QVERIFY(qobject_cast<MergeSelectMergeModeView *>(modes));
        // Calls the sheet as its controller would, with the requested page already on show.
        // Comparing pointers proves that the page was kept and not replaced by an equal one.
        sheet->askDelegateForMergeModeForMergeController(controller);
        QCOMPARE(sheet->currentContentView(), modes);
        QTest::mouseClick(static_cast<MergeSelectMergeModeView *>(modes)->buttonForMode(0), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MergeSelectFileURLView *>(sheet->currentContentView()));
        auto *file = static_cast<MergeSelectFileURLView *>(sheet->currentContentView());
        // The dropped file is the user's work on this page; its name must survive the requests
        // that follow.
        dropFile(file->dropFileView(), m_packageB);
        for (const int mode : {0, 7}) {
            sheet->askDelegateForFileURLForMergeMode(mode, controller);
            QCOMPARE(sheet->currentContentView(), file);
            QCOMPARE(file->fileNameTextField()->text(), QFileInfo(m_packageB).fileName());
        }
        // Closing from code brings no alert, so nothing has to be clicked here.
        sheet->close(sheet.get());
        QTRY_VERIFY(!sheet->isOpen());
    }

    // Goes through the question page with the respelt package, whose places bring up questions
    // first. The order of the steps matters, as each leaves the page in the state that the next
    // one starts from.
    void queryPageLayoutSortingAndAlerts()
    {
        auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        auto sheet = openSheet(open.get());
        // The width is fixed because the column widths below are compared to the pixel: 307, 358
        // and 357 add up to 1022 of the 1024.
        sheet->sheet()->resize(1024, sheet->sheet()->height());
        QTest::qWait(20);
        startPackageMerge(sheet.get(), m_packageBRespelt);
        QTRY_VERIFY(qobject_cast<MergeQueryMatchingPlaceView *>(sheet->currentContentView()));
        auto *page = static_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView());
        QCOMPARE(page->width(), 1024);
        QCOMPARE(page->possibleObjectsTableView()->width(), 307);
        QCOMPARE(page->topContainerViewForObjectToMerge()->width(), 358);
        QCOMPARE(page->topContainerViewForSelectedPossiblyMatchingObject()->width(), 357);
        // No counterpart selected: the right column is hidden and Merge is off.
        QVERIFY(!page->topContainerViewForSelectedPossiblyMatchingObject()->isVisible());
        QVERIFY(!page->mergeWithSelectedObjectButton()->isEnabled());

        // Leaving out asks; Cancel keeps the question.
        MergeMatchingObjectUserQuery *asked = page->userQuery();
        QTest::mouseClick(buttonTitled(sheet->leftAlignedBottomButtons(), "Leave Out"), Qt::LeftButton);
        clickAlertButton("Cancel");
        QTest::qWait(20);
        QCOMPARE(page->userQuery(), asked);
        // Confirmed, the next place comes on the same page.
        QTest::mouseClick(buttonTitled(sheet->leftAlignedBottomButtons(), "Leave Out"), Qt::LeftButton);
        clickAlertButton("Leave Out");
        QTRY_VERIFY(page->userQuery() != asked);
        QCOMPARE(sheet->currentContentView(), page);

        // The order is kept per kind of object.
        const QString key = QStringLiteral("MergeQueryMatchingObjectView_ListSortingView_Place-SortOrder");
        // The stored order is read first and compared with its opposite, so the test works
        // whichever way the list was sorted before.
        const bool before = UserDefaults::standardUserDefaults().boolForKey(key);
        QTest::mouseClick(page->listSortingView()->sortButton(), Qt::LeftButton);
        QCOMPARE(UserDefaults::standardUserDefaults().boolForKey(key), !before);
        QCOMPARE(page->userQuery()->useReversedSorting(), !before);
        // The second click puts the stored order back, so that this test leaves the setting as it
        // found it.
        QTest::mouseClick(page->listSortingView()->sortButton(), Qt::LeftButton);

        // Selecting shows the counterpart on the right and turns Merge on.
        QListWidget *list = page->possibleObjectsTableView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(page->mergeWithSelectedObjectButton()->isEnabled());
        QVERIFY(page->topContainerViewForSelectedPossiblyMatchingObject()->isVisible());
        // "Choose Other…" opens the place picker over the open tree; the place picked there
        // comes first in the list, which the place page leaves without a selection.
        BaseObject *other = open->managedObjectContext()->allObjectsOfEntity("Place").back();
        pickOther(sheet.get(), page, other);
        QCOMPARE(page->userQuery()->possibleObjectForMainContextAtIndex(0), other);
        // A current row of -1 means that nothing is selected in the list.
        QCOMPARE(page->possibleObjectsTableView()->currentRow(), -1);

        // On the person page the picked person comes first and is selected at once.
        while (sheet->currentContentView() && !qobject_cast<MergeQueryMatchingPersonView *>(sheet->currentContentView())) {
            // A page that is not a question fails the test here, which keeps the loop from running
            // on past the persons.
            auto *query = qobject_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView());
            QVERIFY(query);
            MergeMatchingObjectUserQuery *question = query->userQuery();
            QTest::mouseClick(buttonTitled(sheet->leftAlignedBottomButtons(), "Add as New"), Qt::LeftButton);
            clickAlertButton("Add as New");
            QTRY_VERIFY(sheet->currentContentView() != query || query->userQuery() != question);
        }
        auto *persons = qobject_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView());
        QVERIFY(persons);
        // Taken from the open tree, the one the picker lists.
        BaseObject *someone = open->managedObjectContext()->allPersonsInContext().back();
        pickOther(sheet.get(), persons, someone);
        QCOMPARE(persons->possibleObjectsTableView()->currentRow(), 0);
        QCOMPARE(persons->selectedPossibleObject(), someone);
        QVERIFY(persons->mergeWithSelectedObjectButton()->isEnabled());
        QVERIFY(persons->topContainerViewForSelectedPossiblyMatchingObject()->isVisible());

        // Answers the remaining questions, so that the sheet is closed after the merge and not in
        // the middle of it.
        answerAll(sheet.get());
        sheet->close(sheet.get());
    }

    // Mode 0 takes packages and mode 1 GEDCOM files. Neither row expects both, so a widget that
    // accepts everything fails in each.
    void dropWellsTakeOnlyTheirKind_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("takesPackage");
        QTest::addColumn<bool>("takesGedcom");
        QTest::newRow("database package") << 0 << true << false;
        QTest::newRow("GEDCOM file") << 1 << false << true;
    }

    void dropWellsTakeOnlyTheirKind()
    {
        QFETCH(int, mode);
        QFETCH(bool, takesPackage);
        QFETCH(bool, takesGedcom);
        // The page is tested by itself, without a sheet. The controller is declared first and so
        // outlives the page that points to it.
        MergeController controller;
        controller.setMergeMode(mode);
        MergeSelectFileURLView page(QRect(0, 0, 1024, 600), &controller);
        page.show();
        QCOMPARE(accepts(page.dropFileView(), m_packageB), takesPackage);
        QCOMPARE(accepts(page.dropFileView(), TestSupport::fixturePath("merge/tree-b.ged")), takesGedcom);
        QVERIFY(!accepts(page.dropFileView(), TestSupport::fixturePath("merge/media")));
        // A package that must be converted shows the warning and keeps OK off.
        if (mode == 0) {
            const QString old = m_folder + QStringLiteral("/Old.alrpkg");
            QVERIFY(savePackage(QString(), old));
            // The temporary controller serves to tell where the database file lies and is not
            // opened. savePackage has closed the package by now, so the file can be changed
            // directly.
            QFile db(CoreDataPackageController(QUrl::fromLocalFile(old)).databasePath());
            // Opening for reading and writing keeps the content, so that just the four bytes at
            // offset 60 change.
            QVERIFY(db.open(QIODevice::ReadWrite));
            db.seek(60);
            db.write(QByteArray::fromHex("00000003"));
            db.close();
            QPushButton *ok = page.rightAlignedBottomButtons().first();
            dropFile(page.dropFileView(), old);
            QVERIFY(!ok->isEnabled());
            // The page keeps showing the package it refuses to merge, so the user can see which
            // one the warning is about.
            QCOMPARE(page.dropFileView()->fileURL(), QUrl::fromLocalFile(old));
            // A package in order, dropped afterwards, must lift the refusal again.
            dropFile(page.dropFileView(), m_packageB);
            QVERIFY(ok->isEnabled());
        }
        // The panel behind "Choose…" takes the same kinds: a package (a folder) in the first
        // mode, a GEDCOM file in the second, and nothing else.
        const auto choose = [&page](const QString &path) {
            // Cleared first, so that a name left from the previous choice cannot pass for the new
            // one.
            page.setFileURL(QUrl());
            QPushButton *button = nullptr;
            for (QPushButton *b : page.findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Choose…"))
                    button = b;
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QFileDialog *panel = nullptr;
            // The pointer is assigned anew at each attempt until the panel exists and can be seen.
            QTRY_VERIFY((panel = page.findChild<QFileDialog *>()) && panel->isVisible());
            panel->selectFile(path);
            QTest::qWait(50);
            QDialogButtonBox *box = panel->findChild<QDialogButtonBox *>();
            QVERIFY(box && box->button(QDialogButtonBox::Open));
            QTest::mouseClick(box->button(QDialogButtonBox::Open), Qt::LeftButton);
            // Open may leave the panel up when the path is not of the kind it takes. It is closed
            // here so that the next round finds no old panel.
            if (panel->isVisible())
                panel->reject();
            QTest::qWait(10);
        };
        for (const auto &[path, taken] : {std::pair{m_packageB, takesPackage},
                                          std::pair{TestSupport::fixturePath("merge/tree-b.ged"), takesGedcom}}) {
            choose(path);
            // A path of the wrong kind must leave the name field empty, as it was after clearing.
            QCOMPARE(page.fileNameTextField()->text(), taken ? QFileInfo(path).fileName() : QString());
        }
        // The media page takes folders only.
        MergeSelectGedcomMediaFolderURLView media(QRect(0, 0, 1024, 600), &controller, nullptr);
        QVERIFY(accepts(media.dropFileView(), TestSupport::fixturePath("merge/media")));
        QVERIFY(!accepts(media.dropFileView(), TestSupport::fixturePath("merge/tree-b.ged")));
    }

    // Puts the open tree, a link to it and another tree into the folder of databases. The list may
    // offer only what is really a different tree.
    void databaseListNeverOffersTheOpenTree()
    {
        const QString databases = DatabasesManager::defaultDatabasesFolderPath();
        QDir().mkpath(databases);
        const QString pathA = databases + QStringLiteral("/Tree A.alrpkg");
        const QString pathB = databases + QStringLiteral("/Tree B.alrpkg");
        QVERIFY(savePackage(QStringLiteral("tree-a.ged"), pathA));
        QVERIFY(savePackage(QStringLiteral("tree-b.ged"), pathB));
        // Creating a link fails when the name is taken, so one from an earlier run is removed
        // first.
        QFile::remove(databases + QStringLiteral("/Link.alrpkg"));
        QVERIFY(QFile::link(pathA, databases + QStringLiteral("/Link.alrpkg")));
        // The packages were written behind the manager's back, so it is told to look again before
        // the sheet builds its list.
        DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
        QTest::qWait(50);
        CoreDataPackageController a{QUrl::fromLocalFile(pathA)};
        QVERIFY(!a.open());
        auto sheet = openSheet(&a);
        auto *modes = qobject_cast<MergeSelectMergeModeView *>(sheet->currentContentView());
        QTest::mouseClick(modes->buttonForMode(MergeController::ListedDatabaseMode), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MergeSelectDatabaseView *>(sheet->currentContentView()));
        auto *page = static_cast<MergeSelectDatabaseView *>(sheet->currentContentView());
        QComboBox *popUp = page->databasePopUpButton();
        QStringList names;
        for (int i = 0; i < popUp->count(); ++i)
            names << popUp->itemText(i);
        // The folder holds Tree A, Tree B and Link. The first is the open tree and the last leads
        // to it, which leaves one name.
        QCOMPARE(names, QStringList{"Tree B"});
        QVERIFY(page->databaseImageView()->pixmap().width() > 0);
        shot(sheet.get(), "MergeSelectDatabaseView");
        // A new database keeps the choice.
        QVERIFY(savePackage(QStringLiteral("tree-a.ged"), databases + QStringLiteral("/Tree C.alrpkg")));
        DatabasesManager::sharedDatabasesManager().noteAvailableDatabasesChanged();
        // The open page follows the change by itself. The count goes from 1 to 2, and the choice
        // must stay on Tree B and not move with the new entry.
        QTRY_COMPARE(popUp->count(), 2);
        QCOMPARE(popUp->currentText(), QStringLiteral("Tree B"));
        // OK answers once.
        QPushButton *ok = buttonTitled(sheet->rightAlignedBottomButtons(), "OK");
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        // After the first click the button must not be able to answer again: it is either disabled
        // or gone together with its page.
        QVERIFY(!ok->isEnabled() || sheet->currentContentView() != page);
        answerAll(sheet.get());
        QVERIFY(qobject_cast<MergeFinishedView *>(sheet->currentContentView()));
        sheet->close(sheet.get());
        a.close();
    }

    // Makes the backup fail by handing the controller a function that returns an error, and checks
    // that the sheet ends on its failed page.
    void failedBackupShowsTheFailedPage()
    {
        auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        class FailingSheet : public MergeDatabasesSheet
        {
        public:
            using MergeDatabasesSheet::MergeDatabasesSheet;
            // The sheet builds its controller through this method, so overriding it is enough to
            // set the backup function before a merge starts. The rest of the sheet and the
            // controller work as usual.
            std::unique_ptr<MergeController> makeMergeController() override
            {
                auto controller = std::make_unique<MergeController>();
                controller->setBackupFunction([](CoreDataPackageController *) { return Error("Test", 1, "disk full"); });
                return controller;
            }
        };
        auto sheet = std::make_shared<FailingSheet>(open.get());
        sheet->openAsSheetModalForWindow(m_window.get());
        startPackageMerge(sheet.get(), m_packageB);
        QTRY_VERIFY(qobject_cast<MergeFailedView *>(sheet->currentContentView()));
        auto *failed = static_cast<MergeFailedView *>(sheet->currentContentView());
        // The header names the step that failed, while the text of the error itself, "disk full",
        // appears as the reason.
        QCOMPARE(failed->headerTextField()->text(), QStringLiteral("The family tree could not be backed up"));
        QVERIFY(failed->localizedErrorFailureReasonTextField()->text().contains("disk full"));
        QVERIFY(!sheet->cancelButton()->isVisible());
        shot(sheet.get(), "failed");
        QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
        QTRY_VERIFY(!sheet->isOpen());
    }

    // The failed page takes its header from the error when it brings one, and shows the
    // error's description and reason, each empty when missing.
    void failedPageTexts_data()
    {
        // An empty string in the first two columns means that the error does not carry this entry
        // at all; the third column is the header then expected.
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shownHeader");
        QTest::newRow("header and reason") << "The GEDCOM file could not be read" << "line 3" << "The GEDCOM file could not be read";
        QTest::newRow("neither") << "" << "" << "The merge failed";
    }

    void failedPageTexts()
    {
        QFETCH(QString, header);
        QFETCH(QString, reason);
        QFETCH(QString, shownHeader);
        Error error(MergeController::ErrorDomain, 1, QStringLiteral("Something went wrong."));
        // Empty values are not stored, so the second row tests an error in which the keys are
        // missing, not one with empty texts.
        if (!header.isEmpty())
            error.setUserInfoValue(MergeController::FailedHeaderTextKey, header);
        if (!reason.isEmpty())
            error.setUserInfoValue(QStringLiteral("NSLocalizedFailureReason"), reason);
        // A null controller will do here, as the page is only read and none of its buttons is
        // clicked.
        MergeFailedView page(QRect(0, 0, 1024, 600), nullptr, error);
        QCOMPARE(page.headerTextField()->text(), shownHeader);
        QCOMPARE(page.localizedErrorDescriptionTextField()->text(), QStringLiteral("Something went wrong."));
        QCOMPARE(page.localizedErrorFailureReasonTextField()->text(), reason);
        QVERIFY(!page.shouldAddCancelButton());
    }

    // A long merge reports progress far more often than anyone can read. The page has to take each
    // value but limit its redrawing, or painting would slow the merge down.
    void progressPageRedrawsAtMostFiveTimesASecond()
    {
        MergeProgressWindowProtocolProgressView page(QRect(0, 0, 800, 500), nullptr);
        page.show();
        QVERIFY(!page.shouldAddCancelButton());
        QElapsedTimer t;
        t.start();
        // Sends 1000 updates without letting events run in between, so the redraws counted are
        // those made within the setters.
        for (int i = 0; i < 1000; ++i) {
            page.setProgress(float(i) / 10);
            page.setProgressTextUnderIndicator(QString::number(i));
        }
        const double seconds = double(t.elapsed()) / 1000.0;
        // One redraw for the start plus five for each second that passed, rounded down: after 0.3
        // seconds at most 1 + int(1.5) = 2.
        QVERIFY2(page.redrawCount() <= 1 + int(seconds * 5), qPrintable(QString::number(page.redrawCount())));
        // A new headline is drawn at once.
        const int before = page.redrawCount();
        page.setHeadlineTextString("Backing up");
        QCOMPARE(page.redrawCount(), before + 1);
    }

    // The candidates' entity is a column of its own, because the last row asks about an entity
    // without a header text while still listing places.
    void selectCorrectPageTexts_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("leftHeader");
        QTest::addColumn<QString>("candidates");
        QTest::newRow("place") << "Place" << "Place to Merge" << "Place";
        QTest::newRow("place template") << "PlaceTemplate" << "Place Template to Merge" << "PlaceTemplate";
        QTest::newRow("other") << "Source" << "NOT SET" << "Place";
    }

    // Builds the page directly on a query, once without candidates and once with two, and follows
    // a choice through to the query.
    void selectCorrectPageTexts()
    {
        QFETCH(QString, entity);
        QFETCH(QString, leftHeader);
        QFETCH(QString, candidates);
        ManagedObjectContext context;
        QList<BaseObject *> objects;
        for (int i = 0; i < 2; ++i) {
            // Two objects of the same kind; places also get the same name, so that nothing but the
            // row tells them apart.
            BaseObject *o = context.insertNewObject(candidates);
            if (candidates == QLatin1String("Place"))
                static_cast<Place *>(o)->setPlaceName("Springfield, Sangamon, Illinois");
            objects << o;
        }
        MergeController controller;
        for (const bool empty : {false, true}) {
            // The query is created before the page in each round and so is destroyed after it, as
            // the page works on the query by pointer.
            MergeSelectCorrectObjectUserQuery query(&controller, entity, objects.first(),
                                                   empty ? QList<BaseObject *>{} : objects);
            MergeSelectCorrectObjectView page(QRect(0, 0, 1024, 600), &query);
            page.show();
            QPushButton *select = page.rightAlignedBottomButtons().first();
            QCOMPARE(page.leftHeaderText(), leftHeader);
            QVERIFY(!select->isEnabled());
            QVERIFY(page.showsSelectCorrectObjectDescription());
            if (empty) {
                // Without candidates there is nothing to click, so Select stays off and the round
                // ends here.
                QCOMPARE(page.possibleObjectsTableView()->count(), 0);
                continue;
            }
            // Choosing a counterpart enables Select; a template keeps the instruction text
            // where a place shows itself.
            QListWidget *list = page.possibleObjectsTableView();
            // Clicks the second row. Index 1 at the end then proves that the chosen row was passed
            // on and not simply the first one.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QVERIFY(select->isEnabled());
            const bool isPlace = candidates == QLatin1String("Place");
            QCOMPARE(page.showsSelectCorrectObjectDescription(), !isPlace);
            QTest::mouseClick(select, Qt::LeftButton);
            QCOMPARE(query.selectedIndex(), 1);
        }
    }

    // Two places of the open tree have the very name of the one that comes in. Both fit equally
    // well, so the merge has to ask which is meant.
    void selectCorrectPageInAMerge()
    {
        auto open = std::make_unique<CoreDataPackageController>();
        QVERIFY(!open->open());
        for (int i = 0; i < 2; ++i)
            static_cast<Place *>(open->managedObjectContext()->createNewPlace())->setPlaceName("Springfield, Sangamon, Illinois");
        open->managedObjectContext()->processPendingChanges();
        const QString pathB = m_folder + QStringLiteral("/Springfield.alrpkg");
        // An empty fixture name starts from an empty tree, and the callback adds its only place.
        QVERIFY(savePackage(QString(), pathB, [](ManagedObjectContext *c) {
            static_cast<Place *>(c->createNewPlace())->setPlaceName("Springfield, Sangamon, Illinois");
        }));
        // The sheet is closed before the question is answered, so the second round finds the same
        // two places and asks again.
        for (const bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            auto sheet = openSheet(open.get());
            startPackageMerge(sheet.get(), pathB);
            QTRY_VERIFY(qobject_cast<MergeSelectCorrectObjectView *>(sheet->currentContentView()));
            auto *page = static_cast<MergeSelectCorrectObjectView *>(sheet->currentContentView());
            QCOMPARE(page->possibleObjectsTableView()->count(), 2);
            QListWidget *list = page->possibleObjectsTableView();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            shot(sheet.get(), dark ? "select-place-dark" : "select-place-light");
            sheet->close(sheet.get());
            QTest::qWait(10);
        }
    }

    // Checks the state during the slide as well as after it, so the lines after the click must not
    // wait for events.
    void animatedSwapsSlide()
    {
        // Turned off again by cleanup, even when a check below ends the test early.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), true);
        auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        auto sheet = openSheet(open.get());
        auto *modes = qobject_cast<MergeSelectMergeModeView *>(sheet->currentContentView());
        QVERIFY(modes); // the first page comes without a slide
        QTest::mouseClick(modes->buttonForMode(MergeController::GedcomFileMode), Qt::LeftButton);
        // The new page is the current one as soon as the click returns, although it is still on
        // its way in. That is why other tests wait for buttons separately from the page.
        auto *file = qobject_cast<MergeSelectFileURLView *>(sheet->currentContentView());
        QVERIFY(file);
        // During the slide the bar is empty and the new page is off to the right.
        QVERIFY(sheet->rightAlignedBottomButtons().isEmpty());
        QVERIFY(file->x() > 0);
        // Has a limit of two seconds of its own; the buttons follow once the page has come to
        // rest.
        QTRY_COMPARE_WITH_TIMEOUT(file->x(), 0, 2000);
        QTRY_VERIFY(!sheet->rightAlignedBottomButtons().isEmpty());
        sheet->close(sheet.get());
    }

    // The duplicates sheet, against a controller that plays its part: every request shows its
    // page, Cancel cancels without asking, and the end pages close through the controller.
    void duplicatesSheetPagesAndRequests()
    {
        // With animation on, the position of a page tells whether it slid in: x is above 0 on the
        // way and 0 when it was placed directly.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), true);
        auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
        ManagedObjectContext *context = open->managedObjectContext();
        BaseObject *person = context->allPersonsInContext().front();
        {
            // Without an entity: the entity page first, at once.
            auto sheet = std::make_shared<ScriptedDuplicatesSheet>(open.get(), QString(), ObjectList{});
            sheet->openAsSheetModalForWindow(m_window.get());
            QCOMPARE(g_suspensions, 1);
            ScriptedDuplicatesController *controller = sheet->scripted;
            // Read without waiting, since the controller is started and asks its question while
            // the sheet opens.
            QCOMPARE(controller->calls, QStringList{"start"});
            QCOMPARE(controller->mergeMode(), int(MergeController::DuplicateEntriesMode));
            QVERIFY(!controller->disableChangeLog());
            QVERIFY(controller->objectsToUseUniqueIDs().isEmpty());
            auto *entities = qobject_cast<MergeSelectEntityForDuplicateMergeContentView *>(sheet->currentContentView());
            QVERIFY(entities);
            // The first page comes without a slide, even with animation turned on.
            QCOMPARE(entities->x(), 0);
            QTRY_VERIFY(sheet->cancelButton() && sheet->cancelButton()->isVisible());
            shot(sheet.get(), "duplicates-entity");
            QTest::mouseClick(entities->familyButton(), Qt::LeftButton);
            QCOMPARE(controller->calls.last(), QStringLiteral("entity Family"));
            // The progress slides in with the duplicates' header, and follows the search.
            auto *progress = qobject_cast<MergeProgressView *>(sheet->currentContentView());
            QVERIFY(progress);
            QVERIFY(progress->x() > 0);
            QTRY_COMPARE(progress->x(), 0);
            QCOMPARE(progress->headerTextField()->text(), QStringLiteral("Looking for duplicate entries"));
            // The test now speaks for the controller and reports object 3 of 10, naming it by
            // identifier and entity. The sheet has to find the person to write the status text.
            sheet->mergeControllerWillCollectDuplicateInformations(controller, 3, 10, person->uniqueID(),
                                                                   QStringLiteral("Person"));
            // Multiplying comes before dividing, as these are whole numbers: a maximum of 1000
            // gives 300, while 3 / 10 taken first would give 0.
            QCOMPARE(progress->mergeProgressIndicator()->value(), progress->mergeProgressIndicator()->maximum() * 3 / 10);
            QCOMPARE(progress->mergeStatusTextField()->text(),
                     QStringLiteral("Looking at ") + MergeController::objectDescriptionForManagedObject(person));
            QCOMPARE(progress->mergeProgressTextField()->text(), QStringLiteral("3 of 10"));
            QVERIFY(sheet->statusMessage().isEmpty());
            // Cancel: no question.
            QTRY_VERIFY(sheet->cancelButton() && sheet->cancelButton()->isVisible());
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            // Unlike the sheet that merges databases, this one sends the cancellation straight to
            // the controller.
            QVERIFY(!openAlert());
            QCOMPARE(controller->calls.last(), QStringLiteral("cancel"));
            QTRY_VERIFY(!sheet->isOpen());
        }
        QTest::qWait(10);
        QCOMPARE(g_suspensions, 0);
        // Both ways a search can end: by itself, which shows the page for no more duplicates, and
        // by the user, which closes the sheet without one.
        for (const bool byUser : {false, true}) {
            // With an entity and objects: searching starts at once, the progress without a slide.
            BaseObject *stray = context->insertNewObject(QStringLiteral("Person"));
            // Without an identifier this person cannot be named to the controller, so the list
            // checked below holds the other person alone.
            stray->setValue(QStringLiteral("uniqueID"), QString());
            auto sheet = std::make_shared<ScriptedDuplicatesSheet>(open.get(), QStringLiteral("Person"),
                                                                    ObjectList{person, stray});
            sheet->openAsSheetModalForWindow(m_window.get());
            ScriptedDuplicatesController *controller = sheet->scripted;
            QCOMPARE(controller->calls, QStringList{"start Person"});
            QCOMPARE(controller->objectsToUseUniqueIDs(), QStringList{person->uniqueID()});
            auto *progress = qobject_cast<MergeProgressView *>(sheet->currentContentView());
            QVERIFY(progress);
            // Here the progress is the first page and is placed directly. In the block above it
            // followed the entity page and slid in.
            QCOMPARE(progress->x(), 0);
            sheet->mergeControllerFinishedMergingFinishedByUser(controller, byUser);
            if (byUser) {
                // The user ended the search on a duplicates page: the sheet closes at once.
                QTRY_VERIFY(!sheet->isOpen());
                continue;
            }
            auto *none = qobject_cast<MergeNoMoreDuplicateEntriesContentView *>(sheet->currentContentView());
            QVERIFY(none);
            // The end page slides in, and its button reaches the bar afterwards.
            QTRY_VERIFY(buttonTitled(sheet->rightAlignedBottomButtons(), "Done"));
            QVERIFY(!sheet->cancelButton() || !sheet->cancelButton()->isVisible());
            shot(sheet.get(), "duplicates-none");
            QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "Done"), Qt::LeftButton);
            QCOMPARE(controller->calls.last(), QStringLiteral("done"));
            QTRY_VERIFY(!sheet->isOpen());
        }
        QTest::qWait(10);
        QCOMPARE(g_suspensions, 0);
    }

    // The sorting bar's menu orders the counterparts; the order is kept for the next page of
    // persons and leaves the other kinds alone.
    void sortingMenuOrdersTheListAndIsKeptPerEntity()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        const QString prefix = QStringLiteral("MergeQueryMatchingObjectView_ListSortingView_");
        // Other tests sort these lists too and leave their choice in the defaults. Removing the
        // keys makes the test start from the standard order.
        for (const QString &entity : {QStringLiteral("Person"), QStringLiteral("Place")}) {
            defaults.removeObjectForKey(prefix + entity + "-SortIdentifier");
            defaults.removeObjectForKey(prefix + entity + "-SortOrder");
        }
        ManagedObjectContext context;
        const auto person = [&context](const char *first, const char *last) {
            Person *p = context.createNewPerson();
            p->setFirstName(QString::fromLatin1(first));
            p->setLastName(QString::fromLatin1(last));
            return p;
        };
        // The person to merge and the candidates live in one context here, which is enough for a
        // page that only lists them.
        Person *incoming = person("Anna", "Brown");
        Person *zoe = person("Zoe", "Adams");
        Person *mia = person("Mia", "Clark");
        Person *anna = person("Anna", "Brown");
        context.processPendingChanges();
        MergeController controller;
        const auto rowsOf = [](MergeQueryMatchingObjectView *page) {
            QStringList names;
            QListWidget *list = page->possibleObjectsTableView();
            for (int row = 0; row < list->count(); ++row)
                names << static_cast<MergeQueryMatchingObjectViewMatchingObjectsCellView *>(
                             list->itemWidget(list->item(row)))->mainInfoTextField()->text();
            return names;
        };
        const auto pageFor = [&](MergeMatchingObjectUserQuery &query) {
            // The scores decide the first order: 0.9 for Anna, 0.7 for Mia and 0.5 for Zoe, from
            // best to worst, though they are handed over in another order.
            query.setCompareObjects({{0.9, anna}, {0.5, zoe}, {0.7, mia}});
            std::unique_ptr<MergeQueryMatchingObjectView> page(
                MergeQueryMatchingObjectView::queryMatchingObjectViewForUserQuery(&query));
            page->resize(1024, 600);
            page->show();
            return page;
        };
        MergeMatchingObjectUserQuery first(&controller, QStringLiteral("Person"), incoming);
        auto page = pageFor(first);
        QCOMPARE(rowsOf(page.get()), (QStringList{"Anna Brown", "Mia Clark", "Zoe Adams"}));
        MergeListSortingView *bar = page->listSortingView();
        QCOMPARE(bar->textField()->text(), QStringLiteral("Match Score"));
        // A click on the label in the bar opens the menu, while the button beside it reverses the
        // order.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->textField()->geometry().center());
        QMenu *menu = nullptr;
        // The menu is a popup window and not a child that the page hands out, so it is fetched as
        // the active popup, again at each attempt.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *byName = nullptr;
        for (QAction *action : menu->actions()) {
            // The check mark must sit on the order in use and on no other entry.
            QCOMPARE(action->isChecked(), action->text() == QStringLiteral("Match Score"));
            if (action->text() == QStringLiteral("Name"))
                byName = action;
        }
        QVERIFY(byName);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(byName).center());
        QTRY_COMPARE(bar->textField()->text(), QStringLiteral("Name"));
        // Sorted by surname, as lists of persons are.
        QCOMPARE(rowsOf(page.get()), (QStringList{"Zoe Adams", "Anna Brown", "Mia Clark"}));
        QCOMPARE(defaults.stringForKey(prefix + "Person-SortIdentifier"), QStringLiteral("Name"));
        QTest::mouseClick(bar->sortButton(), Qt::LeftButton);
        QCOMPARE(rowsOf(page.get()), (QStringList{"Mia Clark", "Anna Brown", "Zoe Adams"}));
        // Ends the first page before the second is built, so that the second can know the order
        // from the defaults only.
        page.reset();

        // The next page of persons starts as the last one was left.
        MergeMatchingObjectUserQuery second(&controller, QStringLiteral("Person"), incoming);
        page = pageFor(second);
        QCOMPARE(second.currentSortingIdentifier(), QStringLiteral("Name"));
        QVERIFY(second.useReversedSorting());
        QCOMPARE(rowsOf(page.get()), (QStringList{"Mia Clark", "Anna Brown", "Zoe Adams"}));
        // The key was removed at the start, so it can only be there if sorting persons had written
        // to places as well.
        QVERIFY(!defaults.objectForKey(prefix + "Place-SortIdentifier").isValid());
        // The page goes before the query it shows.
        page.reset();
    }

    // Walks one merge in each appearance to take pictures of its main pages. Apart from the first
    // picture, whose result is checked, the pictures are for looking at.
    void screenshotsLightAndDark()
    {
        for (const bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
            // Loaded anew for each appearance, because the merge of the first round has changed
            // its tree.
            auto open = treeFromGedcom(QStringLiteral("tree-a.ged"));
            auto sheet = openSheet(open.get());
            QVERIFY(!shot(sheet.get(), "mode" + suffix).isEmpty());
            auto *modes = qobject_cast<MergeSelectMergeModeView *>(sheet->currentContentView());
            QTest::mouseClick(modes->buttonForMode(MergeController::DatabasePackageMode), Qt::LeftButton);
            QTRY_VERIFY(qobject_cast<MergeSelectFileURLView *>(sheet->currentContentView()));
            auto *file = static_cast<MergeSelectFileURLView *>(sheet->currentContentView());
            dropFile(file->dropFileView(), m_packageB);
            shot(sheet.get(), "file" + suffix);
            QTest::mouseClick(buttonTitled(sheet->rightAlignedBottomButtons(), "OK"), Qt::LeftButton);
            // Through the places to the first person.
            while (!qobject_cast<MergeQueryMatchingPersonView *>(sheet->currentContentView())) {
                // Stops the test when something other than a question is on show, rather than
                // looping without end.
                auto *page = qobject_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView());
                QVERIFY(page);
                MergeMatchingObjectUserQuery *asked = page->userQuery();
                QListWidget *list = page->possibleObjectsTableView();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
                QTest::mouseClick(page->mergeWithSelectedObjectButton(), Qt::LeftButton);
                QTRY_VERIFY(sheet->currentContentView() != page || page->userQuery() != asked);
            }
            auto *person = static_cast<MergeQueryMatchingObjectView *>(sheet->currentContentView());
            QListWidget *list = person->possibleObjectsTableView();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            // Gives the details and the tree of the selected person time to be laid out and
            // painted before the picture.
            QTest::qWait(100);
            shot(sheet.get(), "person-query" + suffix);
            answerAll(sheet.get());
            shot(sheet.get(), "finished" + suffix);
            sheet->close(sheet.get());
            QTest::qWait(10);
        }
    }
};

// A class with Q_OBJECT that is declared in a .cpp file needs its moc output included in that same
// file, as the next line does; without it the program would not link.
ALR_TEST_MAIN(TestMergeSheet)
#include "tst_mergesheet.moc"
