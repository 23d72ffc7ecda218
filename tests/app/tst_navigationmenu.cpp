/*
 * Tests the controller that fills the Navigation menu, mostly with a small table built here and
 * once with the program's own pane categories. init() makes a new menu bar and controller for each
 * test; the controller's callbacks read m_table and m_selected, so a test changes these members
 * and then asks for an update. Updates are delayed and gathered, so the tests wait for a rebuild
 * count, for isRebuildPending() or for the expected shortcuts. Category items are looked up after
 * a rebuild and not kept across one.
 */
#include "support/TestSupport.h"

#include "app/MainMenuController.h"
#include "app/MainWindow.h"
#include "app/NavigationMenuController.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryContainer.h"
#include "panes/PaneCategoryFunction.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds three categories in the order Edit, Favorites, Charts, which the tests use as indexes 0,
// 1 and 2. Only the last Edit function is marked auxiliary: with 3 functions, i >= 2 holds for E2
// alone. The favourite's title is a parameter so that a test can see which table the menu was
// built from.
QList<NavigationMenuCategory> table(int functionsInFirst, const QString &favouriteTitle)
{
    NavigationMenuCategory edit{"Edit", "Edit", QImage(), {}};
    for (int i = 0; i < functionsInFirst; ++i)
        edit.orderedFunctions << NavigationMenuFunction{QStringLiteral("E%1").arg(i),
                                                        QStringLiteral("Edit %1").arg(i), QImage(),
                                                        i >= functionsInFirst - 1};
    NavigationMenuCategory favourites{"Favorites", "Favorites", QImage(), {}};
    // A favourite shows its target's title but keeps its own identifier.
    favourites.orderedFunctions << NavigationMenuFunction{"Fav-E1", favouriteTitle, QImage(),
                                                          false};
    favourites.orderedFunctions << NavigationMenuFunction{"Fav-E2", "Edit 2", QImage(), false};
    NavigationMenuCategory charts{"Charts", "Charts", QImage(), {}};
    charts.orderedFunctions << NavigationMenuFunction{"C0", "Ancestor Chart", QImage(), false};
    return {edit, favourites, charts};
}

// Goes by the tag and not by the title, so separators and foreign items drop out while the menu's
// order is kept.
QList<QAction *> categoryItems(QMenu *menu)
{
    QList<QAction *> items;
    for (QAction *action : menu->actions())
        if (NavigationMenuController::tag(action) == NavigationMenuController::CategoryItemTag)
            items << action;
    return items;
}

// The portable form gives "Ctrl+1" on every platform, where the native form would differ on macOS.
// A function without a shortcut yields an empty string, so the list has one entry per function.
QStringList shortcutsOf(QAction *categoryItem)
{
    QStringList result;
    for (QAction *item : categoryItem->menu()->actions())
        if (NavigationMenuController::tag(item) == NavigationMenuController::FunctionItemTag)
            result << item->shortcut().toString(QKeySequence::PortableText);
    return result;
}

} // namespace

class TestNavigationMenu : public QObject
{
    Q_OBJECT

private:
    QMainWindow m_window;
    std::unique_ptr<QMenuBar> m_menuBar;
    std::unique_ptr<NavigationMenuController> m_controller;
    QList<NavigationMenuCategory> m_table;
    int m_sourceCalls = 0;
    QString m_selected;

    QMenu *menu() const
    {
        return NavigationMenuController::navigationMenuOfMenuBar(m_menuBar.get());
    }

    // Waits until the delayed rebuild is done, for at most 2 seconds; the menu can be read
    // straight afterwards.
    void rebuildNow()
    {
        m_controller->updateNavigationMenu();
        QTRY_VERIFY_WITH_TIMEOUT(!m_controller->isRebuildPending(), 2000);
    }

private slots:
    void init()
    {
        // This object is needed only while the bar is built; the bar itself lives on in m_menuBar
        // until cleanup().
        MainMenuController menus;
        m_menuBar.reset(menus.buildMenuBar(&m_window));
        m_controller = std::make_unique<NavigationMenuController>();
        m_table = table(3, "Edit 1");
        m_sourceCalls = 0;
        m_selected.clear();
        // The table is returned by value at the time of the call, so a rebuild sees the latest
        // state, and the counter shows how often it was asked for.
        m_controller->setCategorySource([this] {
            ++m_sourceCalls;
            return m_table;
        });
        m_controller->setSelectedCategoryProvider([this](QWidget *) { return m_selected; });
        m_controller->addMenuBar(m_menuBar.get(), &m_window);
    }
    void cleanup()
    {
        // The controller was given a pointer to the menu bar, so it goes first.
        m_controller.reset();
        m_menuBar.reset();
    }

    void theMenuBarHasTheNavigationItem()
    {
        QStringList titles;
        for (QAction *action : m_menuBar->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Navigation", "Window", "Help"}));
        QVERIFY(menu());
        QCOMPARE(menu()->title(), QStringLiteral("Navigation"));
        QCOMPARE(NavigationMenuController::tag(menu()->menuAction()),
                 NavigationMenuController::NavigationItemTag);
    }

    void severalChangesWithinATenthOfASecondRebuildOnce()
    {
        QElapsedTimer clock;
        clock.start();
        // The loop does not return to the event loop, so no timer can fire in between and the
        // rebuild count is still 0 after the fourth request.
        for (int i = 0; i < 4; ++i) {
            m_table = table(3 + i, QStringLiteral("Edit %1").arg(i));
            m_controller->updateNavigationMenu();
        }
        QCOMPARE(m_controller->rebuildCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_controller->rebuildCount(), 1, 2000);
        // The limit is a little under 100 ms because a coarse Qt timer may fire up to 5 percent
        // early, here at 95 ms.
        QVERIFY(clock.elapsed() >= 90);
        // A further wait shows that the other three requests do not cause rebuilds of their own
        // later.
        QTest::qWait(250);
        QCOMPARE(m_controller->rebuildCount(), 1);
        QCOMPARE(m_sourceCalls, 1);
        // The rebuild shows the last state.
        const QList<QAction *> categories = categoryItems(menu());
        QCOMPARE(categories.size(), 3);
        // The last pass has i = 3 and so leaves 3 + 3 = 6 functions, with the favourite titled
        // "Edit 3".
        QCOMPARE(categories.at(0)->menu()->actions().size(), 6 + 1); // 6 functions, 1 separator
        QCOMPARE(categories.at(1)->menu()->actions().first()->text(), QStringLiteral("Edit 3"));
    }

    void categoriesHaveTheirShortcutsAndSeparators()
    {
        rebuildNow();
        const QList<QAction *> categories = categoryItems(menu());
        QCOMPARE(categories.size(), 3);
        // The category shortcuts count from 1: n = 0 gives Ctrl+Alt+1 and n = 2 gives Ctrl+Alt+3.
        for (int n = 0; n < 3; ++n)
            QCOMPARE(categories.at(n)->shortcut(),
                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + n)));
        // Edit 0, Edit 1, separator before the auxiliary Edit 2.
        const QList<QAction *> items = categories.at(0)->menu()->actions();
        QCOMPARE(items.size(), 4);
        QVERIFY(items.at(2)->isSeparator());
        QCOMPARE(NavigationMenuController::tag(items.at(2)), 0);
        QCOMPARE(items.at(3)->text(), QStringLiteral("Edit 2"));
    }

    void shortcutsMoveWithTheSelectedCategory()
    {
        // Eleven functions are one more than the ten digit keys, so both the full row and the
        // first item without a key are covered.
        m_table = table(11, "Edit 1");
        m_selected = "Edit";
        m_controller->setMainWindowProvider([this] { return &m_window; });
        rebuildNow();
        QList<QAction *> categories = categoryItems(menu());
        QStringList expected;
        for (int j = 0; j < 10; ++j)
            expected << QStringLiteral("Ctrl+%1").arg(j);
        expected << QString(); // the eleventh has none
        QTRY_COMPARE_WITH_TIMEOUT(shortcutsOf(categories.at(0)), expected, 2000);
        // The two favourites have no shortcuts while Edit is selected.
        QCOMPARE(shortcutsOf(categories.at(1)), (QStringList{"", ""}));

        m_selected = "Favorites";
        // Only shortcuts are updated here, with no rebuild asked for, so the items found above are
        // used again.
        m_controller->updateShortcutsForWindow(&m_window);
        QTRY_COMPARE_WITH_TIMEOUT(shortcutsOf(categories.at(1)), (QStringList{"Ctrl+0", "Ctrl+1"}),
                                  2000);
        // The keys must be taken from the old category as well: Qt treats one shortcut on two
        // enabled actions as ambiguous and triggers neither.
        QCOMPARE(shortcutsOf(categories.at(0)), QStringList(11, QString()));
        QCOMPARE(shortcutsOf(categories.at(2)), QStringList{QString()});
    }

    void shortcutsOfAnotherWindowAreLeftAlone()
    {
        rebuildNow();
        QMainWindow other;
        m_selected = "Charts";
        m_controller->updateShortcutsForWindow(&other);
        // There is no change to wait for when nothing is meant to happen, so a fixed time passes
        // before the check.
        QTest::qWait(250);
        QCOMPARE(shortcutsOf(categoryItems(menu()).at(2)), QStringList{QString()});
    }

    void itemsWithoutTheCategoryTagSurviveRebuilds()
    {
        QAction *own = menu()->addAction("Show Sidebar");
        QAction *tagged = menu()->addAction("Other");
        NavigationMenuController::setTag(tagged, 5);
        // Rebuilding twice matters: if old categories were left in place, there would be 6 of them
        // instead of 3.
        rebuildNow();
        rebuildNow();
        QCOMPARE(m_controller->rebuildCount(), 2);
        QVERIFY(menu()->actions().contains(own));
        QVERIFY(menu()->actions().contains(tagged));
        QCOMPARE(categoryItems(menu()).size(), 3);
        // Three categories and the two items added here make 5.
        QCOMPARE(menu()->actions().size(), 5);
    }

    void choosingAnItemSelectsItInTheWindow()
    {
        QWidget *chosenWindow = nullptr;
        QString chosenCategory, chosenFunction;
        m_controller->setSelectionHandler(
            [&](QWidget *window, const QString &category, const QString &function) {
                chosenWindow = window;
                chosenCategory = category;
                chosenFunction = function;
            });
        rebuildNow();
        QAction *favourites = categoryItems(menu()).at(1);
        favourites->menu()->actions().first()->trigger();
        QCOMPARE(chosenWindow, &m_window);
        QCOMPARE(chosenCategory, QStringLiteral("Favorites"));
        // The item is titled "Edit 1", but the handler gets the favourite's own identifier and not
        // that of its target.
        QCOMPARE(chosenFunction, QStringLiteral("Fav-E1"));
        favourites->trigger();
        QCOMPARE(chosenCategory, QStringLiteral("Favorites"));
        // Choosing the category itself reports no function. The variable held "Fav-E1" before, so
        // the empty value must come from this second call.
        QVERIFY(chosenFunction.isEmpty());
    }

    void theFunctionTableFillsTheMenuAndFavouritesRebuildOnce()
    {
        PaneCategoryContainerPtr container =
            MainWindow::allAvailablePaneCategoriesWithManagedObjectContext(nullptr, nullptr);
        // A second controller works on the same bar, so its rebuild count starts at 0 whatever the
        // one from init() has done.
        NavigationMenuController controller;
        controller.addMenuBar(m_menuBar.get(), &m_window);
        controller.initKeyboardNavigationWithContainer(container);
        QTRY_COMPARE_WITH_TIMEOUT(controller.rebuildCount(), 1, 2000);
        QList<QAction *> categories = categoryItems(menu());
        QCOMPARE(categories.size(), int(container->categories().size()));
        QVERIFY(categories.size() >= 7);
        for (int n = 0; n < 7; ++n)
            QCOMPARE(categories.at(n)->text(), container->categories().at(n)->title());

        // Make three functions of another category favourites at once.
        PaneCategoryPtr favourites;
        // Collects at most three functions from the other categories that may become favourites
        // and are not favourites yet, so each setFavorite(true) below is a real change.
        QList<PaneCategoryFunction *> candidates;
        for (const PaneCategoryPtr &category : container->categories()) {
            if (category->identifier().contains("Favorite"))
                favourites = category;
            else
                for (const PaneCategoryBaseFunctionPtr &f : category->orderedFunctions())
                    if (auto *function = dynamic_cast<PaneCategoryFunction *>(f.get()))
                        if (function->canBeFavorite() && !function->favorite() &&
                            candidates.size() < 3)
                            candidates << function;
        }
        QVERIFY(favourites);
        QCOMPARE(candidates.size(), 3);
        const int before = int(favourites->orderedFunctions().size());
        for (PaneCategoryFunction *function : candidates)
            function->setFavorite(true);
        QCOMPARE(int(favourites->orderedFunctions().size()), before + 3);
        // Three changes in a row lead to one more rebuild: the count goes from 1 to 2, not to 4.
        // The wait after it shows that no further one follows.
        QTRY_COMPARE_WITH_TIMEOUT(controller.rebuildCount(), 2, 2000);
        QTest::qWait(200);
        QCOMPARE(controller.rebuildCount(), 2);

        // The favourites are listed under their functions' titles.
        QAction *favouritesItem = nullptr;
        for (QAction *item : categoryItems(menu()))
            if (item->text() == favourites->title())
                favouritesItem = item;
        QVERIFY(favouritesItem);
        QStringList listed;
        for (QAction *item : favouritesItem->menu()->actions())
            listed << item->text();
        for (PaneCategoryFunction *function : candidates)
            QVERIFY2(listed.contains(function->title()), qPrintable(function->title()));
        // Resets what was changed, so that the favourites chosen here do not carry over into later
        // tests.
        for (PaneCategoryFunction *function : candidates)
            function->resetUserSettings();
        controller.teardown();
    }

    void menuImagesFitSixteenPoints()
    {
        QImage wide(64, 32, QImage::Format_ARGB32);
        wide.fill(Qt::black);
        // The longer side decides and the proportions are kept: 64 x 32 is scaled by 16 / 64,
        // which gives 16 x 8.
        const QImage image = NavigationMenuController::menuImageForIcon(wide);
        QCOMPARE(image.size(), QSize(16, 8));
    }
};

ALR_TEST_MAIN(TestNavigationMenu)
#include "tst_navigationmenu.moc"
