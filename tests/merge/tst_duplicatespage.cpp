/*
 * Drives the sheet for merging duplicate entries with mouse and key events and checks what the
 * user would then see: row texts, hints, button states, and the tree's person and undo counts.
 * Free helpers turn list and conflict rows into strings or find a widget by its caption, while the
 * waiting helpers poll the sheet's current content view, because one page replaces another as the
 * event loop runs. A typical test builds a tree, notes its counts, opens the sheet over the shared
 * window, walks through the query and conflict pages and compares the counts again. Trees are
 * declared before the sheets that use them, so a sheet is released first.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "core/gedcom/GedcomImporter.h"
#include "core/merge/MergeController.h"
#include "core/merge/MergeDuplicateObjectsUserQuery.h"
#include "core/model/DynastyTreeGenerator.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "core/merge/ConflictResolutionControllerConflict.h"
#include "merge/ConflictResolutionControllerMacUserInterfaceConflictView.h"
#include "merge/ConflictResolutionControllerMacUserInterfacePropertiesTableView.h"
#include "corewidgets/InteractiveTreeView.h"
#include "editor/widgets/PersonContextWidget.h"
#include "merge/MergeConflictView.h"
#include "merge/MergeDuplicateEntriesSheet.h"
#include "merge/MergeNoMoreDuplicateEntriesContentView.h"
#include "merge/MergeProgressView.h"
#include "merge/MergeQueryDuplicateObjectsView.h"
#include "merge/MergeSheetRegistrations.h"
#include "panes/AutoSaveSuspension.h"
#include "panes/SheetRegistry.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>
#include <QUndoStack>

namespace {

// Gives a tree filled from a GEDCOM fixture in the merge folder, or null when opening or importing
// fails. The pending changes are processed and the undo group closed before returning, so the
// person and undo counts a test takes afterwards are a settled starting point, and a later merge
// can be counted as one step of its own.
std::unique_ptr<CoreDataPackageController> treeFromGedcom(const QString &fixture)
{
    auto package = std::make_unique<CoreDataPackageController>();
    // A result that tests as true means failure here and for the import below; the tests that open
    // a package themselves check it with a negation for the same reason.
    if (package->open())
        return nullptr;
    GedcomImporter importer(package->managedObjectContext());
    if (importer.importFileAtPath(TestSupport::fixturePath(QStringLiteral("merge/") + fixture)))
        return nullptr;
    package->managedObjectContext()->processPendingChanges();
    package->managedObjectContext()->closeUndoGroup();
    return package;
}

// Finds the first person whose full name matches exactly, in the order the context lists them, or
// null. Deleted persons are passed over, which is what lets a test ask for a name after a merge
// and take null as proof that the merged record is gone.
Person *personNamed(ManagedObjectContext *context, const QString &name)
{
    for (BaseObject *o : context->allPersonsInContext())
        if (auto *p = static_cast<Person *>(o); p->fullName() == name && !p->isDeleted())
            return p;
    return nullptr;
}

// Reads the left list as the user sees it, from the cell widgets and not from the items. The
// number in brackets is the badge, the count of possible duplicates: "Mary Carver (2)" has two.
// The casts are unchecked, so the list may hold just this kind of cell.
QStringList leftRows(MergeQueryDuplicateObjectsView *page)
{
    QStringList out;
    QListWidget *list = page->objectsToMergeTableView();
    for (int row = 0; row < list->count(); ++row) {
        auto *cell = static_cast<MergeQueryDuplicateObjectsViewObjectsToMergeCellView *>(
            list->itemWidget(list->item(row)));
        out << cell->mainInfoTextField()->text() + " (" + cell->possibleObjectsCounterButton()->counterString() + ")";
    }
    return out;
}

// The names of the possible duplicates from top to bottom, without their scores. Row order is part
// of what the tests compare, so a change in sorting shows up here.
QStringList rightRows(MergeQueryDuplicateObjectsView *page)
{
    QStringList out;
    QListWidget *list = page->possibleObjectsTableView();
    for (int row = 0; row < list->count(); ++row)
        out << static_cast<MergeQueryDuplicateObjectsViewPossibleObjectsCellView *>(list->itemWidget(list->item(row)))
                   ->mainInfoTextField()
                   ->text();
    return out;
}

// Clicks the middle of a row. The row rectangle is in viewport coordinates, so the event goes to
// the viewport and not to the list itself. The row must exist and be scrolled into view first; in
// a long list the callers use scrollToItem before this. With the control key a click adds a row to
// the selection, without it the click replaces the selection.
void clickRow(QListWidget *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}

int rowOf(const QStringList &rows, const QString &prefix)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].startsWith(prefix))
            return i;
    return -1;
}

// A hosted editor, tree or map is a child widget of the area.
using LeftRightRow = ConflictResolutionControllerMacUserInterfacePropertiesTableViewLeftRightPropertyView;

// The rows of a conflict page as "name: left | right (code)".
QStringList conflictRows(MergeConflictView *page)
{
    // A side without a value label prints as empty text. The three texts go in through one arg
    // call, so a "%2" inside a name is not filled by the next value; the code follows in a second
    // call. In the codes the tests expect, 1 is undecided, 2 is fixed, 3 keeps the left value and
    // 4 the right, as in "First Name: Thomas | Tomas (1)".
    QStringList out;
    for (auto *row : page->conflictView()->propertiesTableView()->propertyViews()) {
        auto *lr = static_cast<LeftRightRow *>(row);
        out << QStringLiteral("%1: %2 | %3 (%4)")
                   .arg(lr->propertyDescriptionLabel()->text(),
                        lr->leftValueLabel() ? lr->leftValueLabel()->text() : QString(),
                        lr->rightValueLabel() ? lr->rightValueLabel()->text() : QString())
                   .arg(lr->property()->resolution());
    }
    return out;
}

// Looks a row up by its exact caption and gives null when there is none. The callers use the
// result at once, with captions that a comparison of conflictRows has already shown to be present.
LeftRightRow *conflictRow(MergeConflictView *page, const QString &name)
{
    for (auto *row : page->conflictView()->propertiesTableView()->propertyViews())
        if (row->propertyDescriptionLabel()->text() == name)
            return static_cast<LeftRightRow *>(row);
    return nullptr;
}

// A click in the middle of a row's left or right value.
void clickValue(LeftRightRow *row, bool right)
{
    // The column ranges are asked from the table for the row's present width, so the click follows
    // the layout instead of fixed positions. A column starting at 200 with a length of 100 is
    // clicked at x 250.
    const int w = row->width();
    const ConflictPropertyColumn column =
        right ? ConflictResolutionControllerMacUserInterfacePropertiesTableView::viewXRangeForPropertyRightSideValueForWidth(w)
              : ConflictResolutionControllerMacUserInterfacePropertiesTableView::viewXRangeForPropertyLeftSideValueForWidth(w);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(column.start + column.length / 2, row->height() / 2));
}

// Finds a bottom button by its caption, skipping null entries in the list. Null means the sheet
// has no such button at the moment, which waitForConflict uses as a sign that a page is not ready
// yet.
QPushButton *sheetButton(MergeBaseSheet *sheet, const QString &title)
{
    for (QPushButton *b : sheet->rightAlignedBottomButtons())
        if (b && b->text() == title)
            return b;
    return nullptr;
}

// Waits for a conflict page and for its Resolve button, since a page without its buttons could not
// be operated by the caller. Whichever conflict page is current is returned, even one already
// handled, so a test that expects a second conflict must first wait until the earlier page is
// gone. Null after 20 seconds.
MergeConflictView *waitForConflict(MergeBaseSheet *sheet)
{
    // The sheet goes on to its next page in steps of the event loop: on a loaded machine that
    // can take seconds.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (auto *page = qobject_cast<MergeConflictView *>(sheet->currentContentView()))
            if (sheetButton(sheet, QStringLiteral("Resolve")))
                return page;
        QTest::qWait(10);
    }
    return nullptr;
}

// Tells a filled area from one that is merely shown. Direct children alone are looked at, and a
// null area counts as empty. Visibility in Qt includes the parents, so the page itself has to be
// on screen for this to be true.
bool showsSomething(QWidget *area)
{
    return area && area->isVisible() && !area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

} // namespace

// Qt Test runs each private slot as a test, apart from the setup, cleanup and data slots, with
// init and cleanup around it. The window is therefore new for every test, and the trees, pages and
// sheets a test holds as locals are released before cleanup drops the window they were opened
// over.
class TestDuplicatesPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    // Opens the sheet and hands it to the caller, who keeps it alive through the shared pointer.
    // With an empty object list the search covers the tree's entries of that entity; with a list
    // such as Mary alone, the left side offers just her, although the same fixture also holds the
    // Whitfield pair.
    std::shared_ptr<MergeDuplicateEntriesSheet> openSheet(CoreDataPackageController *package, const QString &entity,
                                                          const ObjectList &objects = {})
    {
        auto sheet = std::make_shared<MergeDuplicateEntriesSheet>(package, entity, objects);
        sheet->openAsSheetModalForWindow(m_window.get());
        return sheet;
    }

    // Waits for a query page, ignoring the progress and conflict pages, which the cast turns into
    // null. After a merge the previous page is passed as notThis, so that the wait ends with its
    // successor and not with the page still on display. That pointer is compared but not followed,
    // so it may belong to a page already deleted. Null after 20 seconds.
    static MergeQueryDuplicateObjectsView *waitForPage(MergeDuplicateEntriesSheet *sheet,
                                                       MergeQueryDuplicateObjectsView *notThis = nullptr)
    {
        MergeQueryDuplicateObjectsView *page = nullptr;
        QDeadlineTimer deadline(20000);
        while (!page && !deadline.hasExpired()) {
            page = qobject_cast<MergeQueryDuplicateObjectsView *>(sheet->currentContentView());
            if (page == notThis)
                page = nullptr;
            if (!page)
                QTest::qWait(10);
        }
        return page;
    }

    QString shot(MergeDuplicateEntriesSheet *sheet, const QString &name)
    {
        // Gives the sheet a moment in the event loop to finish layout and painting before the
        // picture is taken.
        QTest::qWait(50);
        return TestSupport::grabToPng(sheet->sheet(), QStringLiteral("duplicates-") + name);
    }

private slots:
    void initTestCase()
    {
        // Both handlers are empty, so a suspension of auto-saving requested during these tests has
        // no effect outside them.
        AutoSaveSuspension::setHandlers([] {}, [] {});
        // With animation off, geometry and visibility can be compared straight after a click.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // Clears sort choices stored by earlier runs, since the expected row orders hold for the
        // default sorting. The loops cover 2 lists, 4 entities and 2 suffixes, so 16 keys. The
        // suffix brings its own dash, which is why the pattern has no separator before %3: the
        // first key ends in "ObjectsToMerge_Person-SortIdentifier". This runs once, before the
        // first test.
        for (const char *list : {"ObjectsToMerge", "PossibleObjects"})
            for (const char *entity : {"Person", "Place", "Source", "Family"})
                for (const char *suffix : {"-SortIdentifier", "-SortOrder"})
                    UserDefaults::standardUserDefaults().removeObjectForKey(
                        QStringLiteral("MergeQueryDuplicateObjectsView_ListSortingViewFor%1_%2%3")
                            .arg(QLatin1String(list), QLatin1String(entity), QLatin1String(suffix)));
    }
    void init()
    {
        // The window must be on screen before a sheet is opened over it; visibility checks and
        // mouse clicks depend on that.
        m_window = std::make_unique<QWidget>();
        m_window->resize(1300, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Runs after a failed test as well. The light appearance is restored because the
        // screenshot test leaves the dark one on, and the short wait lets widgets queued for
        // deletion go before the next test begins.
        m_window.reset();
        TestSupport::setDarkAppearance(false);
        QTest::qWait(10);
    }

    // At 1200 points: two sections of 599 and 600, lists of 239 and 240, areas of 359 each; the
    // source page has no lower areas.
    void layoutOfTheSections_data()
    {
        // The column names here must match the names fetched in layoutOfTheSections. Each row runs
        // that test once.
        QTest::addColumn<QString>("entity");
        QTest::addColumn<bool>("lowerAreas");
        QTest::newRow("persons") << "Person" << true;
        QTest::newRow("sources") << "Source" << false;
        QTest::newRow("places") << "Place" << true;
    }
    void layoutOfTheSections()
    {
        QFETCH(QString, entity);
        QFETCH(bool, lowerAreas);
        // Two blank objects in a bare context are enough, as the pair is put into the question by
        // hand and no search runs. The locals are released in reverse order: page, question,
        // controller and at last the context.
        ManagedObjectContext context;
        BaseObject *a = context.insertNewObject(entity);
        BaseObject *b = context.insertNewObject(entity);
        context.processPendingChanges();
        MergeController controller;
        // The page shows a question it does not own; the question outlives the page.
        auto query = std::make_unique<MergeDuplicateObjectsUserQuery>(&controller, entity);
        query->addObjectToMerge(a, {{0.9, b}});
        std::unique_ptr<MergeQueryDuplicateObjectsView> page(
            MergeQueryDuplicateObjectsView::queryMergeDuplicateObjectsViewForUserQuery(query.get()));
        QVERIFY(page);
        page->resize(1200, 700);
        page->show();
        // The widths add up with one point for each separator. Left section: 239 + 1 + 359 = 599.
        // One more point puts the right section at 600, and 240 + 1 + 359 = 600 fills it up to
        // 1200. So the right area starts at 600 + 240 + 1 = 841.
        QCOMPARE(page->objectsToMergeTableView()->width(), 239);
        QCOMPARE(page->objectsToMergeTableView()->x(), 0);
        QCOMPARE(page->listSortingViewForObjectsToMerge()->width(), 239);
        // The upper area starts level with the sorting bar and takes half of the remaining height,
        // or all of it without a lower area. With the bar at y 40 that would be 330 or 660.
        QCOMPARE(page->topContainerViewForObjectToMerge()->geometry(),
                 QRect(240, page->listSortingViewForObjectsToMerge()->y(), 359,
                       lowerAreas ? (700 - page->listSortingViewForObjectsToMerge()->y()) / 2
                                  : 700 - page->listSortingViewForObjectsToMerge()->y()));
        QCOMPARE(page->possibleObjectsTableView()->x(), 600);
        QCOMPARE(page->possibleObjectsTableView()->width(), 240);
        QCOMPARE(page->topContainerViewForSelectedPossiblyDuplicateObject()->x(), 841);
        QCOMPARE(page->topContainerViewForSelectedPossiblyDuplicateObject()->width(), 359);
        QCOMPARE(page->bottomContainerViewForObjectToMerge() != nullptr, lowerAreas);
        if (lowerAreas) {
            // QRect::bottom is the last row of points inside the rectangle, so 699 is the bottom
            // edge of a page 700 high. For the same reason the lower area begins at the upper
            // one's bottom plus 2: one for the row after it, which is the separator, and one more.
            QCOMPARE(page->bottomContainerViewForObjectToMerge()->geometry().bottom(), 699);
            QCOMPARE(page->bottomContainerViewForSelectedPossiblyDuplicateObject()->width(), 359);
            // One point of separator between the upper and the lower area.
            QCOMPARE(page->bottomContainerViewForObjectToMerge()->y(),
                     page->topContainerViewForObjectToMerge()->geometry().bottom() + 2);
        }
        QCOMPARE(page->possibleObjectsTableView()->geometry().bottom(), 699);
    }

    // Hints: none to merge (the right list hidden), none selected, one (no hint, shown beside),
    // several (the areas emptied); merge follows. Reordering the right list clears its choice.
    void hintsFollowTheSelection()
    {
        auto tree = treeFromGedcom(QStringLiteral("duplicates.ged"));
        QVERIFY(tree);
        ManagedObjectContext *context = tree->managedObjectContext();
        Person *mary = personNamed(context, "Mary Carver");
        Person *karver = personNamed(context, "Mary Karver");
        Person *eliza = personNamed(context, "Eliza Penrose");
        MergeController controller;
        // The page stands alone here without a sheet, so the controller has no delegate to report
        // to.
        controller.setMergeControllerDelegate(nullptr);
        // The page shows questions it does not own; they outlive the page.
        auto query = std::make_unique<MergeDuplicateObjectsUserQuery>(&controller, QStringLiteral("Person"));
        // The scores are set by hand, with Karver above Eliza. The steps below click by row number
        // and the last one reverses this order, so swapping the scores would change what they
        // select.
        query->addObjectToMerge(mary, {{0.9, karver}, {0.8, eliza}});
        auto empty = std::make_unique<MergeDuplicateObjectsUserQuery>(&controller, QStringLiteral("Person"));
        std::unique_ptr<MergeQueryDuplicateObjectsView> page(
            MergeQueryDuplicateObjectsView::queryMergeDuplicateObjectsViewForUserQuery(query.get()));
        page->resize(1200, 700);
        QPushButton *merge = page->rightAlignedBottomButtons().front();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The first row on the left is selected without a click, so its editor and tree are on
        // show from the start, while the right list starts with no selection.
        QCOMPARE(leftRows(page.get()), QStringList{"Mary Carver (2)"});
        QCOMPARE(page->selectedObjectToMerge(), mary);
        QVERIFY(showsSomething(page->topContainerViewForObjectToMerge()));
        QVERIFY(showsSomething(page->bottomContainerViewForObjectToMerge()));

        // One user action and the state expected after it. The hint is the page's number for its
        // placeholder text: 0 none, 1 nothing to merge, 2 nothing selected, 3 several selected.
        // The flag areas means the right areas are visible, filled that they also hold something,
        // and mergeOn that the merge button is enabled.
        struct Step
        {
            const char *what;
            std::function<void()> act;
            int hint;
            bool areas, filled, mergeOn;
        };
        QListWidget *right = page->possibleObjectsTableView();
        // The steps build on each other and must stay in this order. With two rows selected the
        // areas remain visible but are emptied, and merging is still possible. The plain click in
        // "back to one" replaces both rows by the second. Reversing the order drops the selection,
        // so hint 2 returns and merging is off.
        const std::vector<Step> steps = {
            {"at first", [] {}, 2, false, false, false},
            {"one", [&] { clickRow(right, 0); }, 0, true, true, true},
            {"two", [&] { clickRow(right, 1, Qt::ControlModifier); }, 3, true, false, true},
            {"back to one", [&] { clickRow(right, 1); }, 0, true, true, true},
            {"reversed order", [&] { QTest::mouseClick(page->listSortingViewForPossibleObjects()->sortButton(), Qt::LeftButton); },
             2, false, false, false},
        };
        for (const Step &step : steps) {
            step.act();
            QCOMPARE(page->placeholderTextType(), step.hint);
            QVERIFY2(page->topContainerViewForSelectedPossiblyDuplicateObject()->isVisible() == step.areas, step.what);
            QVERIFY2(showsSomething(page->topContainerViewForSelectedPossiblyDuplicateObject()) == step.filled, step.what);
            QVERIFY2(merge->isEnabled() == step.mergeOn, step.what);
            QVERIFY(right->isVisible());
        }
        // Both rows are still there after the reversal, now with the lower score first.
        QCOMPARE(rightRows(page.get()), (QStringList{"Eliza Penrose", "Mary Karver"}));
        QCOMPARE(page->placeholderText(), QStringLiteral("Select one or more persons in the list to compare them, "
                                                         "then merge them into the person on the left."));

        // Nothing to merge: hint 1 over the whole right section, no list, no merge.
        page->setUserQuery(empty.get());
        // The same page is given another question, so this also checks that what the earlier
        // question showed on both sides is hidden again.
        QCOMPARE(page->placeholderTextType(), 1);
        QVERIFY(!right->isVisible());
        QVERIFY(!page->listSortingViewForPossibleObjects()->isVisible());
        QVERIFY(!merge->isEnabled());
        QVERIFY(!page->topContainerViewForObjectToMerge()->isVisible());
        QVERIFY(!TestSupport::grabToPng(page.get(), QStringLiteral("duplicates-hint1")).isEmpty());
    }

    // The badge is never narrower than high and grows with the digits.
    void badgeGrowsWithTheDigits()
    {
        MergeQueryDuplicateObjectsViewObjectsToMergeCounterButton badge;
        QList<int> widths;
        // At height 20 one digit fits into the minimum, so the width is exactly 20, a square. Two
        // digits are held just to the lower bound, as their width depends on the font; four digits
        // must be wider than one.
        for (const quint64 counter : {quint64(7), quint64(42), quint64(1234)}) {
            badge.setCounter(counter);
            const int w = badge.neededWidthForHeight(20);
            QVERIFY(w >= 20);
            widths << w;
        }
        QCOMPARE(widths.front(), 20);
        QVERIFY(widths.last() > widths.front());
        // Mouse events pass through the badge, so a click on the number reaches the row beneath
        // it.
        QVERIFY(badge.testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // The whole road over the fixture: the search finds the two pairs; merging Tomas into
    // Thomas is one undo step, the page comes back without him; a second press sends nothing;
    // Done ends the search and closes the sheet.
    void mergeThroughTheSheetAndDone()
    {
        auto tree = treeFromGedcom(QStringLiteral("duplicates.ged"));
        QVERIFY(tree);
        ManagedObjectContext *context = tree->managedObjectContext();
        // The starting counts. After the merge the tree must have one person fewer and the undo
        // stack one step more, however many changes the merge made inside.
        const int persons = context->personCountInContext();
        const int steps = context->undoStack()->count();
        auto sheet = openSheet(tree.get(), QStringLiteral("Person"));
        MergeQueryDuplicateObjectsView *page = waitForPage(sheet.get());
        // The query page's class depends on the entity; the place test further down gets another
        // one.
        QVERIFY(qobject_cast<MergeQueryDuplicatePersonsView *>(page));
        // A query page is left through Done, so Cancel is absent or hidden here. It appears once
        // the conflict page is up.
        QVERIFY(!sheet->cancelButton() || !sheet->cancelButton()->isVisible());
        QCOMPARE(leftRows(page), (QStringList{"Mary Carver (1)", "Thomas Whitfield (1)"}));
        shot(sheet.get(), "hint2");
        clickRow(page->objectsToMergeTableView(), 1);
        QCOMPARE(page->selectedObjectToMerge(), personNamed(context, "Thomas Whitfield"));
        QCOMPARE(rightRows(page), QStringList{"Tomas Whitfeld"});
        QCOMPARE(page->placeholderTextType(), 2);
        // A click beside the rows cannot leave the left list without a selection.
        QTest::mouseClick(page->objectsToMergeTableView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          page->objectsToMergeTableView()->visualItemRect(page->objectsToMergeTableView()->item(1)).center());
        // The control click fell on the row that is already selected, where it would switch the
        // row off in a list that allows an empty selection. Here the row and the object shown stay
        // as they were.
        QCOMPARE(page->objectsToMergeTableView()->selectedItems().size(), 1);
        QCOMPARE(page->selectedObjectToMerge(), personNamed(context, "Thomas Whitfield"));

        clickRow(page->possibleObjectsTableView(), 0);
        auto *score = static_cast<MergeQueryDuplicateObjectsViewPossibleObjectsCellView *>(
                          page->possibleObjectsTableView()->itemWidget(page->possibleObjectsTableView()->item(0)))
                          ->compareScoreLevelIndicator();
        QVERIFY(score->value() >= 80);
        QPushButton *merge = page->mergeWithSelectedObjectsButton();
        QVERIFY(merge && merge->isVisible() && merge->isEnabled());
        shot(sheet.get(), "one-selected");
        QTest::mouseClick(merge, Qt::LeftButton);
        // Checked before the event loop runs again: the flag is up and the button off by the time
        // the click returns. The direct call below goes past the disabled button, so it is the
        // flag that has to hold it back. The counts after the merge would show a second one.
        QVERIFY(page->mergeWithSelectedObjectsHasAlreadyBeenCalled());
        QVERIFY(!merge->isEnabled());
        // Pressed again (a double click on the row) before the next page comes: nothing more.
        page->mergeWithSelectedObjects();

        // The names disagree: the conflict page asks for them first.
        MergeConflictView *conflict = waitForConflict(sheet.get());
        QVERIFY(conflict);
        // The two names differ and are undecided (1), while the equal gender is fixed (2). As long
        // as a row is at 1, Resolve stays disabled.
        QCOMPARE(conflictRows(conflict), (QStringList{"First Name: Thomas | Tomas (1)", "Last Name: Whitfield | Whitfeld (1)",
                                                      "Gender: Male | Male (2)"}));
        QPushButton *resolve = sheetButton(sheet.get(), QStringLiteral("Resolve"));
        QVERIFY(resolve->isVisible() && !resolve->isEnabled());
        QVERIFY(sheetButton(sheet.get(), QStringLiteral("Use Left Version")));
        QVERIFY(sheet->cancelButton() && sheet->cancelButton()->isVisible());
        shot(sheet.get(), "conflict-undecided");
        // Each side's button shows that person's context attached to it; a second click closes it.
        {
            ConflictResolutionControllerMacUserInterfaceConflictView *view = conflict->conflictView();
            // Inside this loop the name context means a button and hides the managed object
            // context declared above.
            for (QPushButton *context : {view->leftSideDisplayContextButton(), view->rightSideDisplayContextButton()}) {
                QVERIFY(context && context->isVisible());
                QTest::mouseClick(context, Qt::LeftButton);
                QTRY_VERIFY(view->contextWidget() && view->contextWidget()->isOpen());
                QCOMPARE(view->contextWidget()->attachedToView(), static_cast<QWidget *>(context));
                auto *shown = dynamic_cast<PersonContextWidget *>(view->contextWidget().get());
                QVERIFY(shown);
                // Nothing is added through it while the merge runs.
                QVERIFY(shown->interactiveTreeView() && shown->interactiveTreeView()->isInReadOnlyMode());
                // The left button must show the person of the conflict's left side and the right
                // button that of the right side. The cast brings both values to the same pointer
                // type for the comparison.
                QCOMPARE(static_cast<BaseObject *>(shown->person()),
                         context == view->leftSideDisplayContextButton()
                             ? view->conflict()->leftSidePersonToUseForUserContextPresentation()
                             : view->conflict()->rightSidePersonToUseForUserContextPresentation());
                if (context == view->leftSideDisplayContextButton())
                    TestSupport::grabToPng(shown->containerView() ? shown->containerView() : shown->contentView(),
                                           QStringLiteral("duplicates-conflict-context"));
                QTest::mouseClick(context, Qt::LeftButton);
                QTRY_VERIFY(!view->contextWidget()->isOpen());
            }
        }
        // The right first name is kept; the mark then switches it back and forth.
        clickValue(conflictRow(conflict, QStringLiteral("First Name")), true);
        // The row goes from 1 to 4 by the click on the right value, then the mark takes it to 3
        // and back to 4. It has to end at 4, since the name looked for after the merge relies on
        // the right first name.
        QCOMPARE(conflictRow(conflict, QStringLiteral("First Name"))->property()->resolution(), 4);
        QTest::mouseClick(conflictRow(conflict, QStringLiteral("First Name"))->resolutionButton(), Qt::LeftButton);
        QCOMPARE(conflictRow(conflict, QStringLiteral("First Name"))->property()->resolution(), 3);
        QTest::mouseClick(conflictRow(conflict, QStringLiteral("First Name"))->resolutionButton(), Qt::LeftButton);
        QCOMPARE(conflictRow(conflict, QStringLiteral("First Name"))->property()->resolution(), 4);
        // A fixed row keeps its mark.
        QTest::mouseClick(conflictRow(conflict, QStringLiteral("Gender"))->resolutionButton(), Qt::LeftButton);
        // Neither the mark nor a click on the value moves the gender from 2. Resolve is still off
        // because the last name remains at 1.
        clickValue(conflictRow(conflict, QStringLiteral("Gender")), true);
        QCOMPARE(conflictRow(conflict, QStringLiteral("Gender"))->property()->resolution(), 2);
        QVERIFY(!resolve->isEnabled());
        shot(sheet.get(), "conflict-half");
        // Use Left settles only the undecided last name.
        QTest::mouseClick(sheetButton(sheet.get(), QStringLiteral("Use Left Version")), Qt::LeftButton);
        // The last name goes from 1 to 3 while the first name stays at 4. Together they make
        // "Tomas Whitfield", a name that neither record had before.
        QCOMPARE(conflictRow(conflict, QStringLiteral("Last Name"))->property()->resolution(), 3);
        QCOMPARE(conflictRow(conflict, QStringLiteral("First Name"))->property()->resolution(), 4);
        // Use Left Version also sends the answers off: Resolve is disabled afterwards and is not
        // pressed, yet the next query page arrives.
        QVERIFY(!resolve->isEnabled());
        MergeQueryDuplicateObjectsView *next = waitForPage(sheet.get(), page);
        QVERIFY(next);
        QCOMPARE(context->personCountInContext(), persons - 1);
        QCOMPARE(context->undoStack()->count(), steps + 1);
        QCOMPARE(context->undoStack()->undoText(), QStringLiteral("Merge Duplicate Entries"));
        QVERIFY(!personNamed(context, "Tomas Whitfeld"));
        // The kept person took the right first name and kept its own name as an additional one.
        Person *kept = personNamed(context, "Tomas Whitfield");
        // Found under the mixed name, with the first name from the right and the last name from
        // the left.
        QVERIFY(kept);
        QStringList additional;
        for (BaseObject *name : kept->toMany(QStringLiteral("additionalNames")))
            additional << name->value(QStringLiteral("firstName")).toString() + " " + name->value(QStringLiteral("lastName")).toString();
        QVERIFY2(additional.contains(QStringLiteral("Thomas Whitfield")), qPrintable(additional.join(", ")));
        // Thomas had a single possible duplicate, so once that is merged his row is gone as well
        // and Mary's is left.
        QCOMPARE(leftRows(next), QStringList{"Mary Carver (1)"});

        QTest::mouseClick(next->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->isOpen());
        // Done ends the search without taking back the merge already made.
        QCOMPARE(context->personCountInContext(), persons - 1);
    }

    // "Choose Other…" adds a person of the tree as a possible duplicate and selects it; with two
    // rows chosen, each brings its conflict; cancelling there merges nothing.
    void chooseOtherAndMergeSeveral()
    {
        auto tree = treeFromGedcom(QStringLiteral("duplicates.ged"));
        QVERIFY(tree);
        ManagedObjectContext *context = tree->managedObjectContext();
        Person *mary = personNamed(context, "Mary Carver");
        Person *eliza = personNamed(context, "Eliza Penrose");
        const int persons = context->personCountInContext();
        const int steps = context->undoStack()->count();
        auto sheet = openSheet(tree.get(), QStringLiteral("Person"), {mary});
        MergeQueryDuplicateObjectsView *page = waitForPage(sheet.get());
        QVERIFY(page);
        QCOMPARE(leftRows(page), QStringList{"Mary Carver (1)"});

        QTest::mouseClick(page->selectOtherObjectButton(), Qt::LeftButton);
        // The shared pointer keeps the picker alive past its closing, so that it can still be
        // asked whether it is open.
        std::shared_ptr<ObjectSelectionWidget> picker = page->otherObjectPicker();
        QVERIFY(picker && picker->isOpen());
        QCOMPARE(picker->entityNameToFetch(), QStringLiteral("Person"));
        auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
            picker->segmentedInspectorView()->selectedSegmentedInspectorContentView());
        QVERIFY(list);
        // The person on the left is not offered.
        const ObjectList offered = list->sectionedListView()->allObjectsInList();
        QVERIFY(std::find(offered.begin(), offered.end(), mary) == offered.end());
        QVERIFY(std::find(offered.begin(), offered.end(), eliza) != offered.end());
        // The selection is set in code, then the list's delegate method is called by hand with the
        // same objects, so that the picker takes it as the user's choice before the confirm button
        // is clicked.
        list->sectionedListView()->setSelectedObjects({eliza});
        list->sectionedListViewDidSelectObjects(list->sectionedListView(), {eliza});
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!picker->isOpen());
        // The person chosen by hand is placed above the one found by the search, is selected at
        // once and raises the badge on the left from 1 to 2.
        QCOMPARE(rightRows(page), (QStringList{"Eliza Penrose", "Mary Karver"}));
        QCOMPARE(leftRows(page), QStringList{"Mary Carver (2)"});
        QCOMPARE(page->possibleObjectsTableView()->selectedItems().size(), 1);
        QVERIFY(page->possibleObjectsTableView()->item(0)->isSelected());

        // The control key keeps Eliza Penrose selected and adds Mary Karver, so both go into the
        // same merge.
        clickRow(page->possibleObjectsTableView(), 1, Qt::ControlModifier);
        QCOMPARE(page->placeholderTextType(), 3);
        shot(sheet.get(), "hint3");
        QTest::mouseClick(page->mergeWithSelectedObjectsButton(), Qt::LeftButton);
        // One conflict for each person merged: Eliza Penrose's (the added row comes first) is
        // settled to the right; at Mary Karver's the user cancels the merge, and nothing is merged.
        MergeConflictView *first = waitForConflict(sheet.get());
        QVERIFY(first);
        // The right side's label shows which of the two is being merged. The conflicts follow the
        // order of the rows.
        QCOMPARE(first->conflictView()->rightSideUserIdentificationLabel()->text(), eliza->fullNameWithBirthDateIfAvailable());
        QTest::mouseClick(sheetButton(sheet.get(), QStringLiteral("Use Right Version")), Qt::LeftButton);
        // Without this wait, waitForConflict could return the first page again, as it accepts any
        // conflict page that has its buttons.
        QTRY_VERIFY(qobject_cast<MergeConflictView *>(sheet->currentContentView()) != first);
        MergeConflictView *second = waitForConflict(sheet.get());
        QVERIFY(second);
        QCOMPARE(second->conflictView()->leftSideUserIdentificationLabel()->text(), mary->fullNameWithBirthDateIfAvailable());
        QVERIFY2(conflictRows(second).contains(QStringLiteral("Birth: Place: Bath, Somerset, England | Bath, Somersett, England (1)")),
                 qPrintable(conflictRows(second).join("; ")));
        shot(sheet.get(), "conflict-second");
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->isOpen());
        // Cancelling at the second conflict also drops the first one, although that was already
        // answered: the person count, Eliza's record and the undo count are as they were before
        // the sheet opened.
        QCOMPARE(context->personCountInContext(), persons);
        QVERIFY(!eliza->isDeleted());
        QCOMPARE(context->undoStack()->count(), steps);
    }

    // A tree of royal houses (most persons without surnames, a few given names shared by all,
    // siblings of one name a year apart) with 30 second records of one letter changed in a given
    // name and 30 written as a second source would. Every pair the page offers is read as the
    // user reads it, row by row; a merge in the middle of the list leaves the selection on the
    // next pair, and typing a name's beginning selects its row.
    void dynastyTreePairsAgainstThePlantedOnes()
    {
        auto package = std::make_unique<CoreDataPackageController>();
        QVERIFY(!package->open());
        ManagedObjectContext *context = package->managedObjectContext();
        DynastyTreeGenerator::generate(context, {3000, 4});
        // The first call plants the copies with one letter changed and the second those written as
        // another source would; both sets are then checked as one list. The limits further down
        // are set for exactly these arguments, so a change here calls for checking them again.
        std::vector<PlantedDuplicate> planted = DynastyTreeGenerator::plantDuplicates(context, 30, true, 14);
        const std::vector<PlantedDuplicate> secondSource = DynastyTreeGenerator::plantDuplicates(context, 30, false, 24);
        planted.insert(planted.end(), secondSource.begin(), secondSource.end());
        context->processPendingChanges();
        context->closeUndoGroup();
        const int persons = context->personCountInContext();
        // Maps a pair to whether its copy differs by one letter. Both directions are entered
        // because either person may be the one on the left: 60 planted pairs with different
        // persons give 120 keys.
        QHash<QPair<BaseObject *, BaseObject *>, bool> truth;
        for (const PlantedDuplicate &d : planted) {
            truth.insert({d.original, d.copy}, d.oneLetter);
            truth.insert({d.copy, d.original}, d.oneLetter);
        }

        auto sheet = openSheet(package.get(), QStringLiteral("Person"));
        MergeQueryDuplicateObjectsView *page = waitForPage(sheet.get());
        QVERIFY(page);
        QListWidget *left = page->objectsToMergeTableView();
        QListWidget *right = page->possibleObjectsTableView();
        // Row by row: the left row clicked, the possible duplicates read off the right list.
        int pairs = 0, oneLetter = 0, secondSourceFound = 0;
        // Keeps the left rows in their order, and the number of possible duplicates of each, for
        // choosing a row to merge later on.
        std::vector<BaseObject *> rows;
        QHash<BaseObject *, int> possibleCount;
        for (int row = 0; row < left->count(); ++row) {
            // clickRow clicks where the row lies in the viewport, so a row further down has to be
            // scrolled into view first.
            left->scrollToItem(left->item(row));
            clickRow(left, row);
            auto *cell = static_cast<MergeQueryDuplicateObjectsViewObjectsToMergeCellView *>(left->itemWidget(left->item(row)));
            // Ties the object shown to the row clicked; otherwise the right list could still
            // belong to another row and the count would be wrong.
            QCOMPARE(page->selectedObjectToMerge(), cell->managedObject());
            rows.push_back(cell->managedObject());
            possibleCount.insert(cell->managedObject(), right->count());
            for (int r = 0; r < right->count(); ++r) {
                BaseObject *other = static_cast<MergeQueryDuplicateObjectsViewPossibleObjectsCellView *>(
                                        right->itemWidget(right->item(r)))->managedObject();
                ++pairs;
                // The iterator is compared with the end because a stored false, meaning a second
                // source, must not be mistaken for a pair that was not planted.
                const auto it = truth.constFind({cell->managedObject(), other});
                if (it != truth.constEnd())
                    ++(*it ? oneLetter : secondSourceFound);
            }
        }
        qInfo("%d persons: %d pairs offered (one letter changed %d of 30, second source %d of 30, not planted %d)",
              persons, pairs, oneLetter, secondSourceFound, pairs - oneLetter - secondSourceFound);
        // Of 30 copies each, at least 29 with a changed letter and 24 from the second source must
        // be offered, with at most 10 other pairs beside them. The last check sets the number of
        // pairs against the size of the tree in whole numbers: 3060 persons allow 3060 * 3 / 100 =
        // 91.
        QVERIFY2(oneLetter >= 29, qPrintable(QString::number(oneLetter)));
        QVERIFY2(secondSourceFound >= 24, qPrintable(QString::number(secondSourceFound)));
        QVERIFY2(pairs - oneLetter - secondSourceFound <= 10, qPrintable(QString::number(pairs)));
        QVERIFY(pairs <= persons * 3 / 100);

        // A pair in the middle merged: the list stays there, on the next pair.
        int middle = int(rows.size()) / 2;
        // Looks onward from the middle for a row with exactly one possible duplicate and another
        // row after it. With one duplicate the merge removes the row altogether, so the next one
        // moves into its place; a row with two would stay in the list and the checks on position
        // below would not hold. From 55 rows the search starts at 27.
        while (middle + 1 < int(rows.size()) && possibleCount.value(rows[size_t(middle)]) != 1)
            ++middle;
        QVERIFY(middle + 1 < int(rows.size()));
        BaseObject *next = rows[size_t(middle) + 1];
        left->scrollToItem(left->item(middle));
        clickRow(left, middle);
        clickRow(right, 0);
        QVERIFY(page->mergeWithSelectedObjectsButton()->isEnabled());
        QTest::mouseClick(page->mergeWithSelectedObjectsButton(), Qt::LeftButton);
        // The names differ: the conflict page comes first, the open tree's values are kept.
        MergeQueryDuplicateObjectsView *after = nullptr;
        // Up to 500 rounds of 10 ms. A conflict page is answered as soon as its button exists, and
        // the old query page does not count, as it can still be the current one right after the
        // click.
        for (int i = 0; i < 500 && !after; ++i) {
            if (qobject_cast<MergeConflictView *>(sheet->currentContentView()))
                if (QPushButton *useLeft = sheetButton(sheet.get(), QStringLiteral("Use Left Version")))
                    QTest::mouseClick(useLeft, Qt::LeftButton);
            after = qobject_cast<MergeQueryDuplicateObjectsView *>(sheet->currentContentView());
            if (after == page)
                after = nullptr;
            if (!after)
                QTest::qWait(10);
        }
        QVERIFY(after);
        QCOMPARE(context->personCountInContext(), persons - 1);
        // One row fewer, so what stood at middle + 1 is now at middle. The new page must select
        // that object, have it as its current row and scroll it into view, even though its list
        // was built afresh.
        QCOMPARE(after->objectsToMergeTableView()->count(), int(rows.size()) - 1);
        QCOMPARE(after->selectedObjectToMerge(), next);
        QCOMPARE(after->objectsToMergeTableView()->currentRow(), middle);
        QVERIFY(after->objectsToMergeTableView()->visualItemRect(after->objectsToMergeTableView()->item(middle))
                    .intersects(after->objectsToMergeTableView()->viewport()->rect()));
        shot(sheet.get(), "after-merge");

        // Typing the beginning of a name selects the next row of that name.
        QListWidget *list = after->objectsToMergeTableView();
        // Takes a row five further down, wrapping at the end: with 54 rows and middle at 27 that
        // is 32. The item's own text holds the name, next to the cell widget that displays it.
        const int target = (middle + 5) % list->count();
        const QString name = list->item(target)->text();
        QVERIFY(!name.isEmpty());
        // Works out the expected row by searching from the one after the current row, around the
        // end and back to the current row last. With 54 rows and 27 current the order is 28 to 53,
        // then 0 to 27. It may stop before the target when an earlier row begins with the same
        // name.
        int first = -1;
        for (int row = 0; row < list->count() && first < 0; ++row)
            if (list->item((list->currentRow() + 1 + row) % list->count())->text().startsWith(name, Qt::CaseInsensitive))
                first = (list->currentRow() + 1 + row) % list->count();
        list->setFocus();
        // The keys are sent without a pause, so they count as one search text. Lower case shows
        // that the search ignores case.
        QTest::keyClicks(list, name.toLower());
        QCOMPARE(list->currentRow(), first);
        QVERIFY(list->item(first)->text().startsWith(name, Qt::CaseInsensitive));
        auto *typed = static_cast<MergeQueryDuplicateObjectsViewObjectsToMergeCellView *>(list->itemWidget(list->item(first)));
        QCOMPARE(after->selectedObjectToMerge(), typed->managedObject());
        sheet->close(sheet.get());
        QTRY_VERIFY(!sheet->isOpen());
    }

    // A large tree: the search shows how far it is while it runs, and Cancel ends it at once
    // with the tree untouched.
    void searchOfALargeTreeShowsProgressAndCancels()
    {
        auto package = std::make_unique<CoreDataPackageController>();
        QVERIFY(!package->open());
        ManagedObjectContext *context = package->managedObjectContext();
        SyntheticTreeOptions options;
        // Large enough that the search is still running when the progress is read and Cancel is
        // clicked.
        options.personCount = 30000;
        SyntheticTreeGenerator::generate(context, options);
        context->processPendingChanges();
        context->closeUndoGroup();
        const int steps = context->undoStack()->count();
        const int persons = context->personCountInContext();
        auto sheet = openSheet(package.get(), QStringLiteral("Person"));
        // Read straight after opening, without waiting: the progress page has to be up before the
        // search has done any work.
        auto *progress = qobject_cast<MergeProgressView *>(sheet->currentContentView());
        QVERIFY(progress);
        // Waiting for the first step above zero runs the event loop, so the search must give way
        // to it while it works. The maximum not being reached shows that the click on Cancel meets
        // a running search.
        QTRY_VERIFY(progress->mergeProgressIndicator()->value() > 0);
        QVERIFY(progress->mergeProgressIndicator()->value() < progress->mergeProgressIndicator()->maximum());
        // The text ends with the number of persons in the tree, such as " of 30000" when the tree
        // has that many.
        QVERIFY2(progress->mergeProgressTextField()->text().endsWith(QStringLiteral(" of %1").arg(persons)),
                 qPrintable(progress->mergeProgressTextField()->text()));
        QVERIFY(sheet->cancelButton() && sheet->cancelButton()->isVisible());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        // One second instead of the macro's usual five, since Cancel must not wait for the search
        // to run to its end.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isOpen(), 1000);
        QCOMPARE(context->undoStack()->count(), steps);
        QCOMPARE(context->personCountInContext(), persons);
    }

    // Every opener over a registered sheet: the inspector's entity lists and the menu command.
    void openersOpenTheSheet()
    {
        // The registry creates sheets by name, so they have to be registered before create is
        // called below.
        MergeSheetRegistrations::registerSheets();
        auto tree = treeFromGedcom(QStringLiteral("duplicates.ged"));
        QVERIFY(tree);
        ManagedObjectContext *context = tree->managedObjectContext();
        SheetRequest request;
        request.managedObjectContext = context;
        request.entityName = QStringLiteral("Place");
        std::unique_ptr<BaseSheet> made = SheetRegistry::instance().create(QStringLiteral("MergeDuplicateEntriesSheet"), request);
        auto *sheet = dynamic_cast<MergeDuplicateEntriesSheet *>(made.get());
        QVERIFY(sheet);
        QCOMPARE(sheet->entityToUse(), QStringLiteral("Place"));
        // Ownership moves to a shared pointer before opening, as openSheet also does. The plain
        // pointer taken above still points to the same object and is valid as long as shared
        // lives.
        std::shared_ptr<BaseSheet> shared(std::move(made));
        shared->openAsSheetModalForWindow(m_window.get());
        MergeQueryDuplicateObjectsView *page = waitForPage(sheet);
        QVERIFY(qobject_cast<MergeQueryDuplicatePlacesView *>(page));
        QCOMPARE(leftRows(page).size(), 1);
        QVERIFY(leftRows(page).front().startsWith(QStringLiteral("Bath")));
        shared->close(shared.get());

        // A read-only tree gets no sheet.
        QVERIFY(!tree->setIsInReadOnlyMode(true));
        // The request is the one that worked before, so the tree's read-only mode alone accounts
        // for the null result.
        QVERIFY(!SheetRegistry::instance().create(QStringLiteral("MergeDuplicateEntriesSheet"), request));
    }

    void screenshotsLightAndDark()
    {
        // Each pass builds its own tree and sheet after the appearance is set, so the widgets are
        // created under the appearance they are pictured in. The dark pass comes last, and cleanup
        // switches back.
        for (const bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            auto tree = treeFromGedcom(QStringLiteral("duplicates.ged"));
            auto sheet = openSheet(tree.get(), QStringLiteral("Place"));
            MergeQueryDuplicateObjectsView *page = waitForPage(sheet.get());
            QVERIFY(page);
            // Selecting a possible duplicate puts both places side by side in the picture instead
            // of the hint.
            clickRow(page->possibleObjectsTableView(), 0);
            QVERIFY(!shot(sheet.get(), dark ? "place-dark" : "place-light").isEmpty());
            // The sheet is closed and the event loop run briefly while the tree still exists; both
            // are released at the end of the pass.
            sheet->close(sheet.get());
            QTest::qWait(10);
        }
    }
};

// Supplies the program's entry point for this class. The moc include after it is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
ALR_TEST_MAIN(TestDuplicatesPage)
#include "tst_duplicatespage.moc"
