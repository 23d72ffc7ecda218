/*
 * Runs a real category preference pane, one fresh instance for each test function or data row, and
 * checks it through its widgets, its row list and its drop functions. Tests usually pick a
 * category, change it by a drop, a value, a favourite or a reset, then compare the order of
 * function identifiers before and after. Some also build a second category container to see that a
 * change leaves the pane. The standard user defaults are shared by the whole process, so they are
 * emptied before each pane is built.
 */
#include "support/TestSupport.h"

#include "app/MainWindow.h"
#include "panes/FavoritesPaneCategory.h"
#include "panes/PaneCategoryProxyFunction.h"
#include "platform/UserDefaults.h"
#include "welcome/PreferencePaneCategoryConfigurations.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

using M = PreferencePaneCategoryConfigurations_Model;

class TestPreferencePaneCategoryConfigurations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheFirstCategoryWithItsRows();
    void dragsMoveRowsWithoutGaps_data();
    void dragsMoveRowsWithoutGaps();
    void dropsGoOnlyBetweenMovableRows();
    void favoritesHideColumnsAndGuardRemove();
    void addMenuIsGroupedByCategory();
    void addingAndRemovingRefreshTableAndMenu();
    void selectFavoritesBeforeShowingSelectsNothing();
    void changesReachOtherTables();
    void resetRestoresTheDefaults();

private:
    // Count is the number of movable rows wanted, not the number of all rows.
    PaneCategoryPtr categoryWithMovableRows(int count) const;
    QStringList identifiers() const;

    // Owned here and replaced for each test, so pointers taken from the pane must not be kept from
    // one test to the next.
    std::unique_ptr<PreferencePaneCategoryConfigurations> m_pane;
};

void TestPreferencePaneCategoryConfigurations::init()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The keys go before the pane is built, so that a default left by an earlier test cannot shape
    // the new one.
    for (const QString &key : defaults.allKeys())
        defaults.removeObjectForKey(key);
    m_pane = std::make_unique<PreferencePaneCategoryConfigurations>();
    m_pane->setNibName(QStringLiteral("PreferencePaneCategoryConfigurations"));
    m_pane->loadNib();
    // Loading the nib alone leaves the pane without a container, as
    // selectFavoritesBeforeShowingSelectsNothing checks. The other tests need this call before
    // they can read any category.
    m_pane->update();
}

void TestPreferencePaneCategoryConfigurations::cleanup()
{
    m_pane->teardown();
    m_pane.reset();
}

// Row 0 is taken by the placeholder, hence the strict comparison: a count of 3 needs at least four
// functions. Favorites is passed over because its columns and buttons behave differently. The
// result is null when no category is long enough.
PaneCategoryPtr TestPreferencePaneCategoryConfigurations::categoryWithMovableRows(int count) const
{
    for (const PaneCategoryPtr &category : m_pane->paneCategoryContainer()->categories())
        if (!qobject_cast<FavoritesPaneCategory *>(category.get())
            && category->orderedFunctions().size() > count)
            return category;
    return nullptr;
}

// Takes the current row order as plain strings, so a copy made before a change can still be
// compared after it.
QStringList TestPreferencePaneCategoryConfigurations::identifiers() const
{
    QStringList result;
    for (const auto &row : m_pane->rows())
        result << row->functionIdentifier();
    return result;
}

void TestPreferencePaneCategoryConfigurations::showsTheFirstCategoryWithItsRows()
{
    PaneCategoryContainer *container = m_pane->paneCategoryContainer();
    QVERIFY(container);
    QCOMPARE(m_pane->categoriesSelectionPopupButton()->count(), int(container->categories().size()));
    QCOMPARE(m_pane->selectedPaneCategory(), container->categories().first().get());
    QCOMPARE(m_pane->functionsTableView()->model()->rowCount(), int(m_pane->rows().size()));
    // Row 0 is the placeholder: it cannot move, be hidden, emphasised or made a favourite.
    auto *placeholder = qobject_cast<PaneCategoryFunction *>(m_pane->rows().first().get());
    QVERIFY(placeholder);
    QVERIFY(!placeholder->canBeReordered());
    QAbstractItemModel *model = m_pane->functionsTableView()->model();
    // A cell that cannot be changed is recognised by the absence of the enabled flag, a row that
    // cannot be dragged by the absence of the drag flag on its name.
    QVERIFY(!(model->flags(model->index(0, M::EnabledColumn)) & Qt::ItemIsEnabled));
    QVERIFY(!(model->flags(model->index(0, M::FavoriteColumn)) & Qt::ItemIsEnabled));
    QVERIFY(!(model->flags(model->index(0, M::NameColumn)) & Qt::ItemIsDragEnabled));
    // The pane is never shown in these tests, so isVisible() would be false for every widget.
    // isHidden() tells whether the widget itself was hidden.
    QVERIFY(m_pane->addToFavoritesPopupButton()->isHidden());
}

// aboveRow is an insertion position counted while the moved row is still in place. Moving row 2
// above row 5 therefore ends at 4, because the rows behind it close up, while moving row 5 above
// row 2 ends at exactly 2.
void TestPreferencePaneCategoryConfigurations::dragsMoveRowsWithoutGaps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("aboveRow");
    QTest::addColumn<int>("expectedIndex");
    QTest::newRow("down: 2 above 5") << 2 << 5 << 4;
    QTest::newRow("up: 5 above 2") << 5 << 2 << 2;
    // The length of the category is not known here, so -1 stands for the end. With 7 rows the test
    // turns it into position 7 and expected index 6.
    QTest::newRow("to the end") << 1 << -1 << -1;
    // A drop that changes nothing is still accepted and still selects the row.
    QTest::newRow("onto its own place") << 3 << 3 << 3;
}

void TestPreferencePaneCategoryConfigurations::dragsMoveRowsWithoutGaps()
{
    QFETCH(int, from);
    QFETCH(int, aboveRow);
    QFETCH(int, expectedIndex);
    // Six movable rows and the placeholder give at least the indexes 0 to 6, which covers the rows
    // and positions used in the data.
    const PaneCategoryPtr category = categoryWithMovableRows(6);
    QVERIFY(category);
    m_pane->setSelectedPaneCategory(category);
    const QStringList before = identifiers();
    const int count = int(before.size());
    if (aboveRow < 0)
        aboveRow = count;
    if (expectedIndex < 0)
        expectedIndex = count - 1;
    const QString moved = before.at(from);
    QVERIFY(m_pane->acceptDrop(moved, aboveRow, true));
    const QStringList after = identifiers();
    QCOMPARE(after.indexOf(moved), expectedIndex);
    QCOMPARE(m_pane->selectedRow(), expectedIndex);
    QStringList expected = before;
    // QList::move takes the final index, not an insertion position, so it gets expectedIndex and
    // not aboveRow.
    expected.move(from, expectedIndex);
    QCOMPARE(after, expected);
    // The stored order values must be renumbered to match the positions, 0 to n - 1, without gaps
    // or duplicates.
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(category->orderedFunctions().at(i)->order(), i);
    // Another table built now reads the same order.
    const PaneCategoryContainerPtr other =
        MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
    QStringList seen;
    for (const auto &row : other->categoryWithIdentifier(category->identifier())->orderedFunctions())
        seen << row->functionIdentifier();
    QCOMPARE(seen, after);
}

// The second argument of validateDrop tells a drop between rows (true) from one onto a row
// (false). Between rows, position 0 is refused because it would push the placeholder down, and the
// row count is the last position allowed.
void TestPreferencePaneCategoryConfigurations::dropsGoOnlyBetweenMovableRows()
{
    const PaneCategoryPtr category = categoryWithMovableRows(3);
    m_pane->setSelectedPaneCategory(category);
    const int count = int(m_pane->rows().size());
    QVERIFY(m_pane->validateDrop(count, true)); // the end
    QVERIFY(m_pane->validateDrop(2, true));
    QVERIFY(!m_pane->validateDrop(2, false)); // onto a row
    QVERIFY(!m_pane->validateDrop(0, true));  // above the placeholder
    QVERIFY(!m_pane->validateDrop(count + 1, true));
    const QStringList before = identifiers();
    // acceptDrop is called without validateDrop before it, so it has to refuse bad positions, the
    // placeholder and unknown identifiers on its own.
    QVERIFY(!m_pane->acceptDrop(before.at(1), 0, true));
    QVERIFY(!m_pane->acceptDrop(before.at(0), 3, true)); // the placeholder does not move
    QVERIFY(!m_pane->acceptDrop(QStringLiteral("noSuchFunction"), 2, true));
    QVERIFY(!m_pane->acceptDrop(before.at(1), 2, false));
    // Compared after all the refused drops, so a drop that returns false but has already moved
    // something is noticed.
    QCOMPARE(identifiers(), before);
}

void TestPreferencePaneCategoryConfigurations::favoritesHideColumnsAndGuardRemove()
{
    m_pane->selectFavoritesCategory();
    QVERIFY(m_pane->showsFavorites());
    QCOMPARE(m_pane->categoriesSelectionPopupButton()->currentData().toString(),
             QStringLiteral("Favorites"));
    QVERIFY(m_pane->functionsTableView()->isColumnHidden(M::FavoriteColumn));
    QVERIFY(m_pane->functionsTableView()->isColumnHidden(M::EnabledColumn));
    QVERIFY(!m_pane->functionsTableView()->isColumnHidden(M::EmphasizedColumn));
    QVERIFY(!m_pane->addToFavoritesPopupButton()->isHidden());
    QVERIFY(!m_pane->removeFromFavoritesButton()->isHidden());
    m_pane->selectRow(0);
    QVERIFY(!m_pane->removeFromFavoritesButton()->isEnabled());
    // The remove button can only be checked on a row after the placeholder. If the defaults bring
    // no favourite, one is added so that row 1 exists.
    if (m_pane->rows().size() < 2) {
        m_pane->addToFavorites(m_pane->paneCategoryContainer()
                                   ->paneCategoryFunctionsThatCanBeSetAsFavoriteSortedByCategoryAndTitle()
                                   .first());
    }
    m_pane->selectRow(1);
    QVERIFY(m_pane->removeFromFavoritesButton()->isEnabled());
    // Back to another category: the columns return.
    m_pane->setSelectedPaneCategory(m_pane->paneCategoryContainer()->categories().first());
    QVERIFY(!m_pane->functionsTableView()->isColumnHidden(M::FavoriteColumn));
    QVERIFY(m_pane->addToFavoritesPopupButton()->isHidden());
}

void TestPreferencePaneCategoryConfigurations::addMenuIsGroupedByCategory()
{
    m_pane->selectFavoritesCategory();
    QMenu *menu = m_pane->addToFavoritesPopupButton()->menu();
    QVERIFY(menu);
    const QList<QAction *> items = menu->actions();
    QVERIFY(items.size() > 2);
    QVERIFY(!items.first()->isSeparator());
    QVERIFY(!items.first()->isEnabled()); // a category header
    // The menu lists the functions in the same sequence as this list, so the running count of
    // functions is also the index of the expected title.
    const QList<PaneCategoryFunctionPtr> candidates =
        m_pane->paneCategoryContainer()->paneCategoryFunctionsThatCanBeSetAsFavoriteSortedByCategoryAndTitle();
    int functions = 0;
    int headers = 0;
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = items.at(i);
        // Separators are handled first because a separator action is enabled by default and would
        // otherwise be counted as a function.
        if (item->isSeparator()) {
            QVERIFY(i + 1 < items.size());
            QVERIFY(!items.at(i + 1)->isEnabled()); // each separator is followed by a header
            continue;
        }
        if (!item->isEnabled()) {
            ++headers;
            continue;
        }
        QCOMPARE(item->text(), candidates.at(functions)->title());
        ++functions;
    }
    QCOMPARE(functions, int(candidates.size()));
    // Categories are told apart by pointer. One header is expected for each category that still
    // has a candidate, so a category with none has no header.
    QSet<const PaneCategory *> categories;
    for (const auto &function : candidates)
        categories.insert(function->category());
    QCOMPARE(headers, int(categories.size()));
}

void TestPreferencePaneCategoryConfigurations::addingAndRemovingRefreshTableAndMenu()
{
    m_pane->selectFavoritesCategory();
    const int rowsBefore = m_pane->functionsTableView()->model()->rowCount();
    const int itemsBefore = int(m_pane->addToFavoritesPopupButton()->menu()->actions().size());
    QMenu *menu = m_pane->addToFavoritesPopupButton()->menu();
    QAction *first = nullptr;
    for (QAction *item : menu->actions())
        if (!item->isSeparator() && item->isEnabled()) {
            first = item;
            break;
        }
    QVERIFY(first);
    // The title is copied before the trigger, because adding a favourite refreshes the menu and
    // the action may not outlive that.
    const QString title = first->text();
    first->trigger();
    QCOMPARE(m_pane->functionsTableView()->model()->rowCount(), rowsBefore + 1);
    const QList<QAction *> after = m_pane->addToFavoritesPopupButton()->menu()->actions();
    // The count may drop by more than one: when the last candidate of a category goes, its header
    // goes too.
    QVERIFY(after.size() < itemsBefore);
    // A category header may carry the same text as the function, so only an enabled item with that
    // title counts as a leftover.
    for (QAction *item : after)
        QVERIFY(item->text() != title || !item->isEnabled());
    const int added = rowsBefore; // favourites go at the end by default
    QCOMPARE(m_pane->rows().at(added)->functionForProperties()->title(), title);

    m_pane->selectRow(added);
    // click() does nothing on a disabled button, so the added row has to be selected first.
    m_pane->removeFromFavoritesButton()->click();
    QCOMPARE(m_pane->functionsTableView()->model()->rowCount(), rowsBefore);
    QCOMPARE(int(m_pane->addToFavoritesPopupButton()->menu()->actions().size()), itemsBefore);
}

// Uses a pane of its own that is loaded but never updated. Asking for Favorites this early must be
// harmless and leave both pointers null.
void TestPreferencePaneCategoryConfigurations::selectFavoritesBeforeShowingSelectsNothing()
{
    PreferencePaneCategoryConfigurations pane;
    pane.setNibName(QStringLiteral("PreferencePaneCategoryConfigurations"));
    pane.loadNib();
    pane.selectFavoritesCategory();
    QVERIFY(!pane.selectedPaneCategory());
    QVERIFY(!pane.paneCategoryContainer());
}

void TestPreferencePaneCategoryConfigurations::changesReachOtherTables()
{
    // The table of an open main window.
    const PaneCategoryContainerPtr window =
        MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
    const PaneCategoryPtr category = categoryWithMovableRows(3);
    const PaneCategoryPtr theirs = window->categoryWithIdentifier(category->identifier());
    // The spy has to exist before the change, since it records only signals emitted after its
    // construction.
    QSignalSpy changes(theirs.get(), &PaneCategory::functionsChanged);
    m_pane->setSelectedPaneCategory(category);
    // Writing the opposite of the current value makes this a real change whatever the default is.
    QVERIFY(m_pane->setValueOfRow(1, M::EmphasizedColumn,
                                  !m_pane->rows().at(1)->emphasized()));
    QVERIFY(changes.count() >= 1);
    // Both tables are still in the same order, so index 1 names the same function in each,
    // although the objects belong to different containers.
    QCOMPARE(theirs->orderedFunctions().at(1)->emphasized(), m_pane->rows().at(1)->emphasized());

    // A new favourite appears in the window's favourites at once.
    FavoritesPaneCategory *favorites = window->favoritesCategory();
    const int before = int(favorites->orderedFunctions().size());
    m_pane->addToFavorites(m_pane->paneCategoryContainer()
                               ->paneCategoryFunctionsThatCanBeSetAsFavoriteSortedByCategoryAndTitle()
                               .first());
    QCOMPARE(int(favorites->orderedFunctions().size()), before + 1);
}

void TestPreferencePaneCategoryConfigurations::resetRestoresTheDefaults()
{
    const PaneCategoryPtr category = categoryWithMovableRows(4);
    m_pane->setSelectedPaneCategory(category);
    const QStringList original = identifiers();
    const bool spacing = m_pane->rows().at(2)->hasSpacingAfter();
    // The row count as insertion position sends the first movable row to the end.
    QVERIFY(m_pane->acceptDrop(original.at(1), int(original.size()), true));
    QVERIFY(m_pane->setValueOfRow(2, M::SpacingColumn, !m_pane->rows().at(2)->hasSpacingAfter()));
    QVERIFY(identifiers() != original);
    m_pane->reset();
    QCOMPARE(identifiers(), original);
    QCOMPARE(m_pane->rows().at(2)->hasSpacingAfter(), spacing);
    // Reset also drops the selection that the drop had made; -1 means that no row is selected.
    QCOMPARE(m_pane->selectedRow(), -1);
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included here
// as well.
ALR_TEST_MAIN(TestPreferencePaneCategoryConfigurations)
#include "tst_preferencepanecategoryconfigurations.moc"
