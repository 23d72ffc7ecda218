/*
 * Tests the one-column object list against five persons kept in memory. ListFixture builds
 * context, view and recording host; a test then changes the records, calls the connector or view
 * directly, or acts on the table, and compares the connector's rows with what the controller
 * holds. Record changes reach the list when processPendingChanges runs, so that call stands
 * between a change and its checks. Selection goes both ways, from controller to table and from
 * table to controller and host. The recorded selections, deletions, double clicks and drops show
 * what the host was told.
 */
#include "ListViewTestSupport.h"
#include "support/TestSupport.h"

#include "controls/AquaSelectionContextualTableView.h"
#include "controls/AquaSelectionItemDelegate.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/core/SectionedListTableViewConnector.h"
#include "lists/core/SectionedListView.h"

#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

using namespace ListViewTestSupport;

namespace {

// Adams, Allen, Avery under "A"; Baker, Brown under "B".
struct ListFixture
{
    // Declared before the host and the view because members are destroyed in reverse order: the
    // view, which was handed the addresses of both, goes before them.
    ManagedObjectContext context;
    RecordingListViewHost host;
    std::unique_ptr<SectionedListView> view;
    QHash<QString, Person *> byName;

    explicit ListFixture(bool sections = true,
                         const QString &databaseIdentifier = QStringLiteral("DB1"))
    {
        prepareContext(context, databaseIdentifier);
        for (const QString &last :
             {QStringLiteral("Adams"), QStringLiteral("Allen"), QStringLiteral("Avery"),
              QStringLiteral("Baker"), QStringLiteral("Brown")})
            byName.insert(last, addPerson(context, QStringLiteral("Jo"), last, Person::Female));
        // Processed before the view exists, so that the five persons are in its first listing and
        // do not arrive as later pushes.
        context.processPendingChanges();
        view = SectionedListView::create({}, QStringLiteral("Person"), false, &context);
        view->setSectionedListViewDelegate(&host);
        view->setAllowsEmptySelection(true);
        view->setShouldUseSections(sections);
        view->resize(320, 400);
    }
    SectionedListTableViewConnector *connector() const { return view->tableViewConnector(); }
    SectionedListController *controller() const { return view->sectionedListController(); }
    // The rows as they must be: a header per section when grouped, then its objects.
    QList<SectionedListRowItem> expectedRows() const
    {
        // An ungrouped controller still has one section that holds its objects, and just its
        // header is left out. The five persons thus make 7 rows when grouped and 5 when not.
        QList<SectionedListRowItem> rows;
        for (int i = 0; i < controller()->numberOfSections(); ++i) {
            SectionedListSection *section = controller()->sectionAtIndex(i);
            if (controller()->usesSections())
                rows << SectionedListRowItem::forSection(section);
            for (BaseObject *o : section->objects())
                rows << SectionedListRowItem::forObject(o);
        }
        return rows;
    }
    bool tableMatchesController() const
    {
        // Rebuilds the rows from the controller and compares them in content with the connector's
        // array and in number with the table's model, so an update that reached one of the two but
        // not the other is noticed.
        return connector()->rowsArray() == expectedRows() &&
               view->tableView()->model()->rowCount() == expectedRows().size();
    }
    void selectRowInTable(int row) const
    {
        QAbstractItemModel *model = view->tableView()->model();
        view->tableView()->selectionModel()->select(
            model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    bool pressKey(Qt::Key key, const QString &text = {}) const
    {
        // sendEvent delivers before it returns, so the event may live on the stack and its
        // accepted flag can be read straight after.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(view->tableView(), &event);
        return event.isAccepted();
    }
};

QString lastNameOf(const SectionedListRowItem &item)
{
    // Headers are put in brackets to tell them from objects. The cast below relies on the lists in
    // these tests holding Person objects.
    if (item.isSection())
        return QStringLiteral("[") + item.section->sectionKey() + QStringLiteral("]");
    return static_cast<Person *>(item.object)->lastName();
}

QStringList rowNames(const QList<SectionedListRowItem> &rows)
{
    QStringList out;
    for (const SectionedListRowItem &item : rows)
        out << lastNameOf(item);
    return out;
}

} // namespace

class TestSectionedListView : public QObject
{
    Q_OBJECT

private slots:
    void cellClassPerEntity_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("cellClass");
        QTest::newRow("person") << "Person"
                                << "SectionedListPersonCellView";
        QTest::newRow("family") << "Family"
                                << "SectionedListFamilyCellView";
        QTest::newRow("unknown entity") << "Note"
                                        << "";
        QTest::newRow("empty name") << ""
                                    << "";
    }
    void cellClassPerEntity()
    {
        QFETCH(QString, entity);
        QFETCH(QString, cellClass);
        const SectionedListCellViewClass found =
            SectionedListView::sectionedListCellViewClassForEntityName(entity);
        QCOMPARE(found.identifier, cellClass);
        ManagedObjectContext context;
        prepareContext(context, QStringLiteral("DB"));
        auto view = SectionedListView::create({}, entity, false, &context);
        // create hands back a null pointer when the entity has no cell class, so callers with a
        // variable entity name have to test it.
        QCOMPARE(bool(view), !cellClass.isEmpty());
        if (view) {
            QCOMPARE(view->heightOfRow(), found.cellHeight);
            QCOMPARE(view->heightOfSectionRow(), 26);
        }
    }

    // Rows follow from the section sizes: section 0 has its header in row 0 and three persons in
    // rows 1 to 3, section 1 has its header in row 4. Index path {1, 0} is therefore 4 + 1 + 0 =
    // row 5.
    void rowArithmeticWithSections()
    {
        ListFixture f;
        SectionedListTableViewConnector *c = f.connector();
        QCOMPARE(rowNames(c->rowsArray()),
                 QStringList({"[A]", "Adams", "Allen", "Avery", "[B]", "Baker", "Brown"}));
        QCOMPARE(c->rowForSectionAtIndex(0), 0);
        QCOMPARE(c->rowForSectionAtIndex(1), 4);
        QCOMPARE(c->rowForIndexPath({0, 0}), 1);
        QCOMPARE(c->rowForIndexPath({1, 0}), 5);
        QCOMPARE(c->rowForIndexPath({5, 0}), SectionedListTableViewConnector::NotFound);
        // Header rows give no path: rows 0 and 5 are one object.
        const QList<SectionedListObjectPath> paths = c->objectPathsFromIndexSet({0, 5});
        QCOMPARE(paths.size(), 1);
        QCOMPARE(paths.first().object(), f.byName["Baker"]);
        QCOMPARE(paths.first().sectionKey(), QStringLiteral("B"));
        // Row 3 is the third object of section 0 and row 6 the second of section 1; the header in
        // row 4 and the nonexistent row 99 are left out without shifting the others.
        QCOMPARE(c->indexPathsForIndexSet({3, 4, 6, 99}),
                 QList<SectionedListIndexPath>({{0, 2}, {1, 1}}));
        // The way back: the path of Baker under "B" leads to row 5 again. With false as second
        // argument the section key has to match.
        QCOMPARE(c->rowIndexesFromObjectPaths(paths, false), QList<int>({5}));
        QVERIFY(view(f)
                    ->tableView()
                    ->model()
                    ->index(4, 0)
                    .data(AquaSelectionItemDelegate::GroupRowRole)
                    .isValid());
        QVERIFY(!view(f)
                     ->tableView()
                     ->model()
                     ->index(5, 0)
                     .data(AquaSelectionItemDelegate::GroupRowRole)
                     .isValid());
        QCOMPARE(f.view->tableView()->rowHeight(4), 26);
        QCOMPARE(f.view->tableView()->rowHeight(5), 48);
    }

    // Without headers a row equals the index in the one section: {0, 3} is row 3, where a grouped
    // list would have to count a header as well.
    void rowArithmeticWithoutSections()
    {
        ListFixture f(false);
        SectionedListTableViewConnector *c = f.connector();
        QCOMPARE(rowNames(c->rowsArray()),
                 QStringList({"Adams", "Allen", "Avery", "Baker", "Brown"}));
        QCOMPARE(c->rowForIndexPath({0, 3}), 3);
        QCOMPARE(c->rowForSectionAtIndex(0), SectionedListTableViewConnector::NotFound);
        const QList<SectionedListObjectPath> paths = c->objectPathsFromIndexSet({0, 4});
        QCOMPARE(paths.size(), 2);
        QCOMPARE(paths.at(1).object(), f.byName["Brown"]);
        // Section pushes do not concern an ungrouped table.
        const int before = int(c->rowsArray().size());
        c->didInsertSection(f.controller()->sectionAtIndex(0), 0);
        c->didRemoveSection(f.controller()->sectionAtIndex(0), 0);
        QCOMPARE(c->rowsArray().size(), before);
    }

    void pushesKeepTheTableEqualToTheController_data()
    {
        QTest::addColumn<bool>("sections");
        QTest::newRow("sectioned") << true;
        QTest::newRow("single section") << false;
    }
    void pushesKeepTheTableEqualToTheController()
    {
        QFETCH(bool, sections);
        ListFixture f(sections);
        const int resets = f.connector()->resetCount();
        // A new section in the middle, a move into another section, a removal that empties one.
        Person *carter = addPerson(f.context, QStringLiteral("Al"), QStringLiteral("Carter"), 0);
        f.context.processPendingChanges();
        QVERIFY(f.tableMatchesController());
        // When grouped, Adams leaves A for a new section Z at the end, so that C, opened by
        // Carter, now lies between B and Z and is emptied there by the deletion below.
        f.byName["Adams"]->setLastName(QStringLiteral("Zeller"));
        f.context.processPendingChanges();
        QVERIFY(f.tableMatchesController());
        f.context.deleteObject(carter);
        f.context.processPendingChanges();
        QVERIFY(f.tableMatchesController());
        // A full reset would also make the rows match, so the unchanged count is what shows that
        // the three changes were applied piece by piece.
        QCOMPARE(f.connector()->resetCount(), resets);
        QCOMPARE(rowNames(f.connector()->rowsArray()).last(), QStringLiteral("Zeller"));
    }

    // A reset lays every row out again: a header row is as high as a header, any other row as
    // an object row, and each row starts where the one above it ends, also when the count of
    // rows stays and the headers move (the table keeps the old heights of such rows).
    void resetsLayEveryRowOutAgain_data()
    {
        QTest::addColumn<QString>("sectioning");
        // In the first case the count stays at 7 while the second header goes from row 4 to row 3,
        // so row 3 has to shrink from 48 to 26 and row 4 has to grow.
        QTest::addColumn<QList<int>>("headerRows");
        // By first name: Al Adams, Ann Allen | Bea Baker, Bill Brown, Bo Avery.
        QTest::newRow("headers move, same count") << QStringLiteral("firstName") << QList<int>{0, 3};
        QTest::newRow("no sections") << QString() << QList<int>{};
    }
    void resetsLayEveryRowOutAgain()
    {
        QFETCH(QString, sectioning);
        QFETCH(QList<int>, headerRows);
        ListFixture f;
        const QList<std::pair<QString, QString>> firstNames{
            {"Adams", "Al"}, {"Allen", "Ann"}, {"Avery", "Bo"}, {"Baker", "Bea"}, {"Brown", "Bill"}};
        for (const auto &[last, first] : firstNames)
            f.byName[last]->setFirstName(first);
        f.context.processPendingChanges();
        QTableView *table = f.view->tableView();
        QCOMPARE(table->rowHeight(4), 26);
        const int resets = f.connector()->resetCount();
        if (sectioning.isEmpty())
            f.view->setShouldUseSections(false);
        else
            f.controller()->selectObjectAttributeInformationWithName(sectioning);
        QVERIFY(f.connector()->resetCount() > resets);
        QVERIFY(f.tableMatchesController());
        QList<int> headers;
        int top = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const bool header = f.connector()->rowItemAtRow(row).isSection();
            if (header)
                headers << row;
            QCOMPARE(table->rowHeight(row), header ? 26 : 48);
            // The position is relative to the viewport and equals the running sum as long as the
            // table is not scrolled: rows begin at 0, 26, 74, 122. The full height of 2 * 26 + 5 *
            // 48 = 292 fits the view's 400.
            QCOMPARE(table->rowViewportPosition(row), top);
            top += table->rowHeight(row);
        }
        QCOMPARE(headers, headerRows);
    }

    void pushWithoutComputableRowResetsInsteadOfBreaking()
    {
        ListFixture f;
        SectionedListTableViewConnector *c = f.connector();
        const int resets = c->resetCount();
        // Calls the push by hand with a section that does not exist. The controller's content has
        // not changed, so after the reset the table has to show the same seven rows again.
        c->didInsertObject(f.byName["Adams"], {42, 0});
        QCOMPARE(c->resetCount(), resets + 1);
        QVERIFY(f.tableMatchesController());
        c->didRemoveObject(f.byName["Adams"], {0, 99});
        QCOMPARE(c->resetCount(), resets + 2);
        QVERIFY(f.tableMatchesController());
    }

    void moveWithoutRecordedRowChangesNothing()
    {
        ListFixture f;
        SectionedListTableViewConnector *c = f.connector();
        QCOMPARE(c->lastRowIndexBeforeMove(), SectionedListTableViewConnector::NotFound);
        const QList<SectionedListRowItem> before = c->rowsArray();
        // A move needs the old row to be recorded beforehand in lastRowIndexBeforeMove; with
        // NotFound there, the connector ignores the call and leaves rows and reset count as they
        // are. The single reset counted below comes from the fixture.
        c->didMoveObject(f.byName["Adams"], {0, 0}, {1, 1});
        QCOMPARE(c->rowsArray(), before);
        QCOMPARE(c->resetCount(), 1);
    }

    void selectionFollowsTheControllerWithoutEcho()
    {
        ListFixture f;
        f.controller()->setSelectedObjects({f.byName["Brown"]});
        QCOMPARE(f.connector()->selectedRows(), QList<int>({6}));
        const qsizetype reported = f.host.selections.size();
        // Asking again with an equal selection neither scrolls nor reports anything.
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        f.view->tableView()->verticalScrollBar()->setValue(0);
        f.connector()->updateSelection();
        QCOMPARE(f.view->tableView()->verticalScrollBar()->value(), 0);
        QCOMPARE(f.host.selections.size(), reported);
        // A click in the table reaches the controller and the host.
        f.selectRowInTable(2);
        QCOMPARE(f.controller()->selectedObjects(), ObjectList({f.byName["Allen"]}));
        QCOMPARE(f.host.selections.last(), ObjectList({f.byName["Allen"]}));
        // A header row cannot be selected unless sections may be.
        f.selectRowInTable(4);
        QCOMPARE(f.controller()->selectedObjects(), ObjectList({f.byName["Allen"]}));
        // The table was asked to replace the selection with header row 4, yet Allen's row 2 is
        // what remains selected.
        QCOMPARE(f.connector()->selectedRows(), QList<int>({2}));
    }

    void selectedObjectIsFoundInTheFirstSectionHoldingIt()
    {
        ListFixture f;
        const auto stale = SectionedListObjectPath::objectPathWithSectionKey(QStringLiteral("Q"),
                                                                             f.byName["Baker"]);
        QCOMPARE(f.connector()->rowIndexForObjectPath(stale, false),
                 SectionedListTableViewConnector::NotFound);
        // With true the section key is given up if it does not match and the object itself is
        // searched, which finds Baker in row 5.
        QCOMPARE(f.connector()->rowIndexForObjectPath(stale, true), 5);
        f.controller()->setSelectedObjectPaths({stale});
        f.connector()->updateSelection();
        QCOMPARE(f.connector()->selectedRows(), QList<int>({5}));
    }

    void separatorBelowEveryObjectRowButTheLast()
    {
        ListFixture f;
        const int last = f.connector()->numberOfRows() - 1;
        QVERIFY(!f.view->rowDrawsSeparator(last));
        QVERIFY(f.view->rowDrawsSeparator(last - 1));
        QVERIFY(f.view->rowDrawsSeparator(3));  // the row above a header
        QVERIFY(!f.view->rowDrawsSeparator(4)); // a header
        // Bush sorts behind Brown and takes row 7, so row 6 is no longer the last and has to gain
        // its separator.
        addPerson(f.context, QStringLiteral("Al"), QStringLiteral("Bush"), 0);
        f.context.processPendingChanges();
        QVERIFY(f.view->rowDrawsSeparator(last));
        QVERIFY(!f.view->rowDrawsSeparator(last + 1));
    }

    void returnAndDoubleClickReportOnlyObjectRows()
    {
        ListFixture f;
        // Nothing selected: Return is not consumed.
        QVERIFY(!f.view->keyPressed(QStringLiteral("\r"), f.view->tableView()));
        f.controller()->setSelectedObjects({f.byName["Adams"]});
        QVERIFY(f.view->keyPressed(QStringLiteral("\r"), f.view->tableView()));
        QCOMPARE(f.host.doubleClicked, ObjectList({f.byName["Adams"]}));
        QVERIFY(!f.view->keyPressed(QStringLiteral("a"), f.view->tableView()));
        // Header rows have to be selectable first, otherwise the next line would leave Adams
        // selected and Return would report that person again.
        f.view->setAllowsSectionSelection(true);
        f.selectRowInTable(0);
        QVERIFY(!f.view->keyPressed(QStringLiteral("\r"), f.view->tableView()));
        // Row 0 is a header and row 99 does not exist, so of the three calls just the one for row
        // 5 adds an object, Baker.
        f.view->selectObjectAfterDoubleClick(0);
        f.view->selectObjectAfterDoubleClick(99);
        f.view->selectObjectAfterDoubleClick(5);
        QCOMPARE(f.host.doubleClicked, ObjectList({f.byName["Adams"], f.byName["Baker"]}));
        f.host.handlesDoubleClick = false;
        f.controller()->setSelectedObjects({f.byName["Adams"]});
        QVERIFY(!f.view->keyPressed(QStringLiteral("\r"), f.view->tableView()));
    }

    void deleteIsAlwaysConsumed_data()
    {
        QTest::addColumn<bool>("allowsDeletion");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("deletes");
        // A deletion needs three things: it is allowed, the list is not read-only and something is
        // selected. The other rows each break one of them.
        QTest::newRow("allowed") << true << false << true << true;
        QTest::newRow("deletion off") << false << false << true << false;
        QTest::newRow("read-only") << true << true << true << false;
        QTest::newRow("nothing selected") << true << false << false << false;
    }
    void deleteIsAlwaysConsumed()
    {
        QFETCH(bool, allowsDeletion);
        QFETCH(bool, readOnly);
        QFETCH(bool, selection);
        QFETCH(bool, deletes);
        ListFixture f;
        f.view->setAllowsDeletion(allowsDeletion);
        f.view->setRunInReadOnlyMode(readOnly);
        if (selection)
            f.controller()->setSelectedObjects({f.byName["Allen"]});
        // The key counts as handled in all four cases, so a refused Delete does not travel on to a
        // parent widget.
        QVERIFY(f.pressKey(Qt::Key_Delete));
        QCOMPARE(f.host.deletions.size(), deletes ? 1 : 0);
        if (deletes)
            QCOMPARE(f.host.deletions.first(), ObjectList({f.byName["Allen"]}));
    }

    void contextMenuOnlyOutsideReadOnlyMode()
    {
        ListFixture f;
        f.controller()->setSelectedObjects({f.byName["Allen"]});
        std::unique_ptr<QMenu> menu(f.view->menuForSelectedObjects({}));
        QVERIFY(menu);
        f.view->setRunInReadOnlyMode(true);
        QVERIFY(!f.view->menuForSelectedObjects({}));
        // Still one request: in read-only mode the view answers null before asking the host. The
        // selection itself stays available, as the next check shows.
        QCOMPARE(f.host.menuRequests, 1);
        QCOMPARE(f.view->selectedObjectsForContextualMenu()->size(), 1);
    }

    void sectionQuestionsOfAnotherControllerAreNotPassedOn()
    {
        ListFixture f;
        // Built on the same context and entity, so that the controller's identity is what tells it
        // from the view's own. Questions from it get neutral answers: an empty list, a null string
        // and false.
        SectionedListController other(&f.context, QStringLiteral("Person"), 0);
        BaseObject *adams = f.byName["Adams"];
        QCOMPARE(f.view->sectionedListControllerRequestsSectionKeysForObject(&other, adams),
                 QStringList());
        QVERIFY(
            f.view->sectionedListControllerRequestsSectionNameForSectionKey(&other, "A").isNull());
        QVERIFY(
            !f.view->sectionedListControllerRequestsSectionHighlightedForSectionKey(&other, "A"));
        QCOMPARE(f.view->sectionedListControllerRequestsSectionKeysForObject(f.controller(), adams),
                 QStringList({"host"}));
        QVERIFY(f.view->sectionedListControllerRequestsSectionHighlightedForSectionKey(
            f.controller(), "A"));
    }

    void dropsAreAcceptedOnlyFromAnotherListOfTheSameDatabase()
    {
        ListFixture f;
        f.view->setAllowsDragAndDrop(true);
        QAbstractItemModel *model = f.view->tableView()->model();
        QVERIFY(model->flags(model->index(1, 0)) & Qt::ItemIsDragEnabled);
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled));
        std::unique_ptr<QMimeData> own(model->mimeData({model->index(1, 0)}));
        QVERIFY(own);
        // Row and column -1 with no parent index are how Qt describes a drop on no particular
        // item. The list refuses its own drag.
        QVERIFY(!model->canDropMimeData(own.get(), Qt::CopyAction, -1, -1, {}));

        // Another list of the same database.
        auto second = SectionedListView::create({}, QStringLiteral("Person"), false, &f.context);
        second->setAllowsDragAndDrop(true);
        QAbstractItemModel *secondModel = second->tableView()->model();
        // Row 2 is Allen here as well, since the second list is grouped by default and its row 0
        // is a header.
        std::unique_ptr<QMimeData> fromSecond(secondModel->mimeData({secondModel->index(2, 0)}));
        QVERIFY(model->canDropMimeData(fromSecond.get(), Qt::CopyAction, -1, -1, {}));
        QVERIFY(model->dropMimeData(fromSecond.get(), Qt::CopyAction, -1, -1, {}));
        QCOMPARE(f.host.drops.size(), 1);
        QCOMPARE(f.host.drops.first(), ObjectList({f.byName["Allen"]}));

        // Another database, another program, or drag and drop off.
        ListFixture otherDatabase(true, QStringLiteral("DB2"));
        otherDatabase.view->setAllowsDragAndDrop(true);
        QAbstractItemModel *otherModel = otherDatabase.view->tableView()->model();
        // Row 1 is again an Adams, but from a context prepared as "DB2"; the identifiers differ
        // while the names are equal.
        std::unique_ptr<QMimeData> foreign(otherModel->mimeData({otherModel->index(1, 0)}));
        QVERIFY(!model->canDropMimeData(foreign.get(), Qt::CopyAction, -1, -1, {}));
        QVERIFY(!model->dropMimeData(foreign.get(), Qt::CopyAction, -1, -1, {}));
        QMimeData text;
        text.setText(QStringLiteral("Allen"));
        QVERIFY(!model->canDropMimeData(&text, Qt::CopyAction, -1, -1, {}));
        f.view->setAllowsDragAndDrop(false);
        QVERIFY(!model->canDropMimeData(fromSecond.get(), Qt::CopyAction, -1, -1, {}));
        QVERIFY(!f.view->tableView()->dragEnabled());
        QCOMPARE(f.host.drops.size(), 1);
    }

    void teardownTwiceIsSafe()
    {
        ListFixture f;
        f.view->teardown();
        // A second call has to find nothing left to undo; the fixture still destroys the view
        // afterwards.
        f.view->teardown();
        QVERIFY(!f.view->sectionedListViewDelegate());
        // The context lives on after the teardown, so a record change now checks that a torn-down
        // view no longer has to react. The test passes if processing simply gets through.
        addPerson(f.context, QStringLiteral("Al"), QStringLiteral("Late"), 0);
        f.context.processPendingChanges();
    }

private:
    static SectionedListView *view(ListFixture &f) { return f.view.get(); }
};

ALR_TEST_MAIN(TestSectionedListView)
#include "tst_sectionedlistview.moc"
