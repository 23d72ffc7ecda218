/*
 * Drives the main window's sidebar, both as a bare widget with made-up categories and inside a
 * full shown window, and checks its layout, selection, row lists, drawing and buttons. The
 * bare-widget tests build and lay out the sidebar by hand, so that exact positions can be
 * compared. The window tests act on the sidebar, the window or the document, mostly wait with
 * settle, and then read back the path, the rows or the buttons. The saved width and the animation
 * switch are user defaults shared by the tests, so they are cleared before each one, and a test
 * that needs other values sets them before it makes its sidebar or window.
 */
#include "support/TestSupport.h"
#include "panes/PaneCategoryFunction.h"

#include "tst_mainwindow_fixture.h"

#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton.h"
#include "app/MainWindowDocument.h"
#include "panes/PathPaneContainerController.h"

using namespace MainWindowFixture;
using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;

namespace {

// Six ordinary categories with the given title and a wide one, each with one function.
QList<PaneCategoryPtr> syntheticCategories(const QString &title)
{
    QList<PaneCategoryPtr> list;
    // The index runs through the identifiers: category C0 holds function F0 with pane P0, and so
    // on up to C6, which is the wide one.
    for (int i = 0; i < 7; ++i) {
        auto category = std::make_shared<PaneCategory>(QStringLiteral("C%1").arg(i), QColor(Qt::blue),
                                                       QColor(Qt::cyan));
        category->setTitle(i == 6 ? QStringLiteral("Wide") : title);
        category->setType(i == 6 ? PaneCategory::WideType : PaneCategory::NormalType);
        // The function gets a plain pointer to its category, which by itself does not keep the
        // category alive; the shared pointer put in the list does.
        auto function = std::make_shared<PaneCategoryFunction>(category.get());
        function->setFunctionIdentifier(QStringLiteral("F%1").arg(i));
        function->setFunctionPaneDescription(FunctionPaneDescription::create(QStringLiteral("P%1").arg(i)));
        // A category without functions gets no button in the sidebar, so without this line the
        // geometry tests would find no views to measure.
        category->addFunction(function);
        list << category;
    }
    return list;
}

// Reads the identifiers from the row views in their order on screen, not from the category's own
// functions, so a function that is present but currently not offered is missing from the list.
QStringList shownRowIdentifiers(MainWindowCategoryAndFunctionSelectionView *sidebar)
{
    QStringList list;
    for (auto *row : sidebar->functionsContainerView()->currentCategoryView()->functionViews())
        list << row->paneCategoryBaseFunction()->functionIdentifier();
    return list;
}

// Finds a category's button by the category's identifier and returns null if there is none. The
// tests use the result without a check, so the identifier must be one the window really shows.
MainWindowCategoryAndFunctionSelectionViewCategoriesContainerViewCategoryView *
categoryView(MainWindowCategoryAndFunctionSelectionView *sidebar, const QString &identifier)
{
    for (auto *view : sidebar->categoriesContainerView()->categoryViews())
        if (view->paneCategory()->identifier() == identifier)
            return view;
    return nullptr;
}

} // namespace

// QtTest calls init before each test function and, where a test has a _data partner, before each
// of its rows, so no row sees the defaults left by the one before.
class TestSidebar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        clearDefaults();
        setDarkAppearance(false);
    }

    // The rows pin the allowed range to 134 up to 230: a saved 100 is raised to 134, a saved 500
    // is cut to 230, 180 is kept, and with nothing saved the width is 230.
    void savedWidth_data()
    {
        QTest::addColumn<QVariant>("saved");
        QTest::addColumn<int>("width");
        QTest::newRow("none") << QVariant() << 230;
        QTest::newRow("too narrow") << QVariant(100) << 134;
        QTest::newRow("too wide") << QVariant(500) << 230;
        QTest::newRow("in range") << QVariant(180) << 180;
    }
    void savedWidth()
    {
        QFETCH(QVariant, saved);
        QFETCH(int, width);
        // The default has to be in place before the sidebar is constructed, because the width is
        // already compared before buildViews and any layout.
        UserDefaults::standardUserDefaults().setObject(MainWindowCategoryAndFunctionSelectionView::WidthDefaultsKey,
                                                       saved);
        MainWindowCategoryAndFunctionSelectionView sidebar;
        QCOMPARE(sidebar.width(), width);
        // Laying out stores the width for the next window.
        sidebar.buildViews();
        // 150 is none of the widths in the data rows, so finding it in the defaults shows that
        // this layout stored it. The widget is not shown, so the layout is asked for by hand.
        sidebar.resize(150, 500);
        sidebar.layoutViews();
        QCOMPARE(UserDefaults::standardUserDefaults().integerForKey(
                     MainWindowCategoryAndFunctionSelectionView::WidthDefaultsKey),
                 150);
    }

    // The columns depend on each other. Buttons are 64 high with 4 between the rows, so a new row
    // starts every 68 points. The wide button follows below the ordinary ones, is 30 high and as
    // wide as all columns together, which gives height = wideY + 30.
    void categoryGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QList<int>>("rowYs");
        QTest::addColumn<int>("wideY");
        QTest::addColumn<int>("wideWidth");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("firstX");
        // Three columns of 72 make 216, and (230 - 216) / 2 = 7 is the left margin. Six buttons
        // fill two rows, so the wide one starts at 2 * 68 = 136 and the height is 136 + 30 = 166.
        QTest::newRow("230, long titles") << 230 << "A Rather Long Category Title" << 72 << QList<int>{0, 0, 0, 68}
                                          << 136 << 216 << 166 << 7;
        // Two columns of 64 make 128, and (134 - 128) / 2 = 3 is the left margin. Six buttons now
        // need three rows, so the wide one starts at 3 * 68 = 204 and the height is 204 + 30 =
        // 234.
        QTest::newRow("134, short titles") << 134 << "A" << 64 << QList<int>{0, 0, 68, 68, 136, 136} << 204 << 128
                                           << 234 << 3;
    }
    void categoryGeometry()
    {
        QFETCH(int, width);
        QFETCH(QString, title);
        QFETCH(int, cell);
        QFETCH(QList<int>, rowYs);
        QFETCH(int, wideY);
        QFETCH(int, wideWidth);
        QFETCH(int, height);
        QFETCH(int, firstX);
        MainWindowCategoryAndFunctionSelectionView sidebar;
        sidebar.buildViews();
        sidebar.setAvailablePaneCategories(syntheticCategories(title));
        sidebar.resize(width, 600);
        sidebar.layoutViews();
        auto *container = sidebar.categoriesContainerView();
        QCOMPARE(container->cellWidth(), cell);
        QCOMPARE(container->requiredHeightForWidth(width), height);
        QCOMPARE(container->geometry(), QRect(0, 53, width, height));
        const auto views = container->categoryViews();
        QCOMPARE(views.size(), 7);
        // rowYs may be shorter than the list of views. For 230 it has four entries, enough to show
        // that the fourth button is the first to wrap.
        for (int i = 0; i < rowYs.size(); ++i)
            QCOMPARE(views.at(i)->y(), rowYs.at(i));
        QCOMPARE(views.first()->x(), firstX);
        QCOMPARE(views.first()->size(), QSize(cell, 64));
        QCOMPARE(views.last()->geometry(), QRect((width - wideWidth) / 2, wideY, wideWidth, 30));
        // The functions list starts 12 points below the buttons.
        QCOMPARE(sidebar.functionsContainerView()->y(), 53 + height + 12);
        QCOMPARE(sidebar.topBackgroundView()->height(), 53 + height + 12);
        // The buttons are in the top row at the right, 12 points from the edge.
        const QSize row = sidebar.requiredSizeOfAuxilliaryButtons();
        QCOMPARE(row, QSize(100, 24));
        QVERIFY(!sidebar.auxiliaryButtonsAreAtFoot());
        // The group is 100 wide and ends 12 before the edge, so it starts at width - 112: at 230
        // it covers 118 to 218.
        QCOMPARE(sidebar.auxiliaryButtons().first()->geometry(), QRect(width - 112, 14, 22, 24));
    }

    void categoryWithoutFunctionsHasNoButton()
    {
        MainWindowCategoryAndFunctionSelectionView sidebar;
        sidebar.buildViews();
        auto categories = syntheticCategories("A");
        categories << std::make_shared<PaneCategory>("Empty", QColor(Qt::red), QColor(Qt::red));
        sidebar.setAvailablePaneCategories(categories);
        // Eight categories go in and seven buttons come out, as the one added last has no
        // function.
        QCOMPARE(sidebar.categoriesContainerView()->categoryViews().size(), 7);
    }

    void clickingCategories()
    {
        ShownWindow w;
        // The size of the history is kept as well as the last pane, because showing the same
        // overview a second time would leave the last pane equal but add an entry.
        const int history = int(w.path()->functionPaneDescriptionsHistory().size());
        const auto overview = w.path()->lastFunctionPaneDescription();
        auto *edit = categoryView(w.sidebar(), "Edit");
        QVERIFY(edit->isSelected());
        QVERIFY(!categoryView(w.sidebar(), "Charts")->isSelected());
        // The selected category with its overview shown: nothing.
        edit->buttonClicked();
        QCOMPARE(w.path()->lastFunctionPaneDescription(), overview);
        QCOMPARE(int(w.path()->functionPaneDescriptionsHistory().size()), history);
        // Another function of the category: back to the overview.
        w.window->selectFunctionWithIdentifier("EditPerson");
        ShownWindow::settle();
        edit->buttonClicked();
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("EditPlaceholderPane"));
        // Another category: its overview, and its button is the selected one.
        categoryView(w.sidebar(), "Charts")->buttonClicked();
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("ChartsPlaceholderPane"));
        QVERIFY(categoryView(w.sidebar(), "Charts")->isSelected());
        QVERIFY(!categoryView(w.sidebar(), "Edit")->isSelected());
        // category(1) is the Charts category, and the window takes its tint from the category
        // selected last.
        QCOMPARE(w.window->customWindowTintColor(), w.category(1)->color());
    }

    // A category that is selected again comes back with the pane it showed last, not with its
    // overview. Here Search is opened in category 0, Charts is visited, and the return shows
    // Search.
    void categoryRemembersItsPath()
    {
        ShownWindow w;
        w.window->selectFunctionWithIdentifier("Search");
        ShownWindow::settle();
        w.sidebar()->setSelectedPaneCategory(w.category(1));
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("ChartsPlaceholderPane"));
        const int history = int(w.path()->functionPaneDescriptionsHistory().size());
        w.sidebar()->setSelectedPaneCategory(w.category(0));
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("SearchPane"));
        // Coming back is one new step in the history, even though the pane has been shown before.
        QCOMPARE(int(w.path()->functionPaneDescriptionsHistory().size()), history + 1);
        QCOMPARE(w.sidebar()->selectedPaneCategoryFunction()->functionIdentifier(), QStringLiteral("Search"));
    }

    void readOnlyDropsReadWriteRows()
    {
        ShownWindow w;
        QStringList rows = shownRowIdentifiers(w.sidebar());
        QVERIFY(rows.contains("FamilySearchIntegration"));
        QVERIFY(rows.contains("DatabaseMaintenance"));
        // Without a FamilySearch sign-in there is no LDS report in the lists.
        auto *document = qobject_cast<MainWindowDocument *>(w.window->document());
        document->setReadOnlyWithoutPackage(true);
        ShownWindow::settle(700);
        rows = shownRowIdentifiers(w.sidebar());
        // The full list has 17 rows, and the three named below are dropped when the document is
        // read-only: 17 - 3 = 14.
        QCOMPARE(rows.size(), 14);
        for (const char *id : {"FamilySearchIntegration", "ResearchAssistant", "DatabaseMaintenance"})
            QVERIFY2(!rows.contains(id), id);
        document->setReadOnlyWithoutPackage(false);
        ShownWindow::settle(700);
        QCOMPARE(shownRowIdentifiers(w.sidebar()).size(), 17);
        // Category 4 does contain this report, as the favorites test relies on, so its missing row
        // means it is held back and not that it doesn't exist.
        w.sidebar()->setSelectedPaneCategory(w.category(4));
        ShownWindow::settle();
        QVERIFY(!shownRowIdentifiers(w.sidebar()).contains("LDSOrdinancesListReport"));
    }

    // A favorite appears as a row just when its target is available. The two targets depend on
    // different things: "Books" on a writable document, the LDS report on the FamilySearch state.
    // Changing one at a time shows that each favorite follows its own target.
    void favoritesFollowTheirTargetsAvailability()
    {
        ShownWindow w;
        const PaneCategoryPtr favorites = w.category(6);
        // Each pair is the index of the category that holds the target, and the target's
        // identifier.
        for (const auto &[category, id] : {std::pair{5, "Books"}, {4, "LDSOrdinancesListReport"}}) {
            auto *target = qobject_cast<PaneCategoryFunction *>(
                w.category(category)->functionWithIdentifier(id).get());
            QVERIFY2(target, id);
            target->setFavorite(true);
        }
        // Both favorites are in the category at once, although one of them gets no row further
        // down: membership and visibility are separate.
        QVERIFY(favorites->functionWithIdentifier("Books"));
        QVERIFY(favorites->functionWithIdentifier("LDSOrdinancesListReport"));
        w.sidebar()->setSelectedPaneCategory(favorites);
        ShownWindow::settle(700);
        QStringList rows = shownRowIdentifiers(w.sidebar());
        QVERIFY(rows.contains("Books"));
        QVERIFY(rows.contains("InteractiveTree"));
        QVERIFY(!rows.contains("LDSOrdinancesListReport"));

        // Setting the state is followed by an explicit update of the availabilities, and the rows
        // are read after that.
        w.sidebar()->setFamilySearchState(true, true);
        w.sidebar()->updateForChangedFunctionAvailabilities();
        ShownWindow::settle(700);
        QVERIFY(shownRowIdentifiers(w.sidebar()).contains("LDSOrdinancesListReport"));

        auto *document = qobject_cast<MainWindowDocument *>(w.window->document());
        // Read-only takes "Books" away while the report stays, since FamilySearch is still set
        // from the step before.
        document->setReadOnlyWithoutPackage(true);
        ShownWindow::settle(700);
        rows = shownRowIdentifiers(w.sidebar());
        QVERIFY(!rows.contains("Books"));
        QVERIFY(rows.contains("LDSOrdinancesListReport"));
        QVERIFY(rows.contains("InteractiveTree"));

        // Both conditions are turned back together, so the two rows swap: "Books" returns and the
        // report goes.
        document->setReadOnlyWithoutPackage(false);
        w.sidebar()->setFamilySearchState(false, false);
        w.sidebar()->updateForChangedFunctionAvailabilities();
        ShownWindow::settle(700);
        rows = shownRowIdentifiers(w.sidebar());
        QVERIFY(rows.contains("Books"));
        QVERIFY(!rows.contains("LDSOrdinancesListReport"));
    }

    // A sidebar at its narrowest shows collapsed rows, which are 40 high and not 36 because the
    // title sits under the icon.
    void rowsStackWithTheirSpacing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("230") << 230 << 36;
        QTest::newRow("134") << 134 << 40;
    }
    void rowsStackWithTheirSpacing()
    {
        QFETCH(int, width);
        QFETCH(int, rowHeight);
        UserDefaults::standardUserDefaults().setInteger(MainWindowCategoryAndFunctionSelectionView::WidthDefaultsKey,
                                                        width);
        ShownWindow w;
        QCOMPARE(w.sidebar()->width(), width);
        const auto rows = w.sidebar()->functionsContainerView()->currentCategoryView()->functionViews();
        QCOMPARE(rows.at(0)->geometry(), QRect(0, 16, width, rowHeight));
        // Placeholder and interactive tree have spacing after them, persons none.
        QCOMPARE(rows.at(1)->y(), 16 + rowHeight + 14);
        // At width 230 the first four rows start at 16, 66, 116 and 156; at 134 they start at 16,
        // 70, 124 and 168. The smaller last step is the plain gap of 4, without the extra spacing.
        QCOMPARE(rows.at(2)->y(), 16 + 2 * (rowHeight + 14));
        QCOMPARE(rows.at(3)->y(), rows.at(2)->y() + rowHeight + 4);
        QVERIFY(rows.at(0)->isSelected());
        QCOMPARE(FunctionRow::isCollapsedForWidth(width), width < 150);
    }

    // The geometry is a static function of the row's size and of whether it has a count, so it can
    // be checked without a window.
    void rowGeometry()
    {
        const auto normal = FunctionRow::contentGeometryForSize(QSizeF(230, 36), false);
        QVERIFY(!normal.collapsed);
        // The plate is inset by 18 on both sides: 18 + 194 + 18 = 230. The title starts 8 after
        // the icon box, which ends at 60, and stops at 200, 12 before the plate's right end.
        QCOMPARE(normal.plate, QRectF(18, 0, 194, 36));
        QCOMPARE(normal.iconBox, QRectF(24, 5, 36, 26));
        QCOMPARE(normal.titleBox, QRectF(68, 9, 132, 21));
        QVERIFY(normal.countBox.isEmpty());
        const auto counted = FunctionRow::contentGeometryForSize(QSizeF(230, 36), true);
        // With a count the title moves up and gets a lower box to make room for the second line;
        // left edge and width stay the same.
        QCOMPARE(counted.titleBox, QRectF(68, 3, 132, 17));
        QCOMPARE(counted.countBox, QRectF(68, 19, 132, 12));
        const auto collapsed = FunctionRow::contentGeometryForSize(QSizeF(134, 40), true);
        QVERIFY(collapsed.collapsed);
        // Here the inset is 8 on both sides: 8 + 118 + 8 = 134. The icon box ends at 25, just
        // where the title box begins.
        QCOMPARE(collapsed.plate, QRectF(8, 0, 118, 40));
        QCOMPARE(collapsed.iconBox, QRectF(10, 3, 114, 22));
        QCOMPARE(collapsed.titleBox, QRectF(10, 25, 114, 12));
        QCOMPARE(collapsed.titleFontSize, 10.0);
        // The arguments are the title's width and the room for it: 100 / 200 = 0.5. A title that
        // fits gives 1.0, so short titles are never enlarged.
        QCOMPARE(FunctionRow::titleFitFactor(200, 100), 0.5);
        QCOMPARE(FunctionRow::titleFitFactor(80, 100), 1.0);
    }

    void rowsDrawCountsShrinkTitlesAndFollowHover()
    {
        UserDefaults::standardUserDefaults().setInteger(MainWindowCategoryAndFunctionSelectionView::WidthDefaultsKey,
                                                        134);
        ShownWindow w;
        auto rows = w.sidebar()->functionsContainerView()->currentCategoryView()->functionViews();
        FunctionRow *persons = rows.at(2);
        // A collapsed row writes the count in brackets after the title. A row without a count
        // shows the bare title.
        QCOMPARE(persons->titleTextForDrawing(), QStringLiteral("Persons (4)"));
        QCOMPARE(rows.at(1)->titleTextForDrawing(), QStringLiteral("Interactive Tree"));
        // A collapsed row never shifts under the pointer.
        persons->setMouseIsInside(true);
        QCOMPARE(persons->contentOffset(), QPoint());
        w.window->teardown();

        // Laying out a sidebar stores its width, so the defaults are cleared after the first
        // window is torn down. Otherwise the second window would open at 134 too and its rows
        // would be collapsed.
        clearDefaults();
        ShownWindow wide;
        // The row pointers taken before belong to the first window, so the list has to be fetched
        // again here.
        rows = wide.sidebar()->functionsContainerView()->currentCategoryView()->functionViews();
        FunctionRow *tree = rows.at(1);
        tree->setMouseIsInside(true);
        QCOMPARE(tree->contentOffset(), QPoint(3, 0));
        rows.at(0)->setMouseIsInside(true); // the selected row stays put
        QCOMPARE(rows.at(0)->contentOffset(), QPoint());
        // "Family Tree Information" is wider than its box and is drawn smaller.
        FunctionRow *information = nullptr;
        for (auto *row : rows)
            if (row->paneCategoryBaseFunction()->functionIdentifier() == "FamilyTreeInformation")
                information = row;
        QVERIFY(information);
        // The fit factor is read back from the last drawing, so the image has to be made before
        // the two checks.
        information->createContentImageWithScale(1.0, information->size());
        QVERIFY(information->lastTitleFitFactor() < 1.0);
        QVERIFY(information->lastTitleFitFactor() > 0.6);
        // A new count redraws the row's image.
        FunctionRow *persons2 = rows.at(2);
        const qint64 version = persons2->contentsUpdatedMagicNumber();
        wide.context->createNewPerson();
        // Has the new person noticed right here, so that the version numbers can be compared
        // without waiting for the event loop.
        wide.context->processPendingChanges();
        QVERIFY(persons2->contentsUpdatedMagicNumber() > version);
        // The version alone would just show that a redraw is due. That the layer's image carries
        // the same number shows it was really redrawn.
        QCOMPARE(persons2->contentsLayerImageMagicNumber(), persons2->contentsUpdatedMagicNumber());
        // Nothing is drawn for an empty size.
        QVERIFY(persons2->createContentImageWithScale(1.0, QSize(0, 36)).isNull());
    }

    // What FamilySearch found is a small badge on the row's icon, not over its title.
    void aCountInTheIconIsASmallBadgeOnTheIcon()
    {
        ShownWindow w;
        FunctionRow *familySearch = nullptr;
        for (auto *row : w.sidebar()->functionsContainerView()->currentCategoryView()->functionViews())
            if (row->paneCategoryBaseFunction()->functionIdentifier() == "FamilySearchIntegration")
                familySearch = row;
        QVERIFY(familySearch);
        auto *function = dynamic_cast<PaneCategoryFunction *>(familySearch->paneCategoryBaseFunction().get());
        // The badge is drawn only for a function that asks for its count in the icon, so this is a
        // condition for all that follows.
        QVERIFY(function && function->displayCountToDisplayInIcon());
        const QColor fill = FunctionRow::badgeFillColor();
        // Draws the row with the given count and returns the smallest rectangle around the pixels
        // in the badge's fill color. Each color channel may be off by up to 11, and pixels with an
        // alpha of 200 or less are left out, which skips faint edges. Digits inside the badge
        // don't matter, as just the outer bounds count. Without a match the rectangle stays empty.
        const auto badgePixels = [&](int count) {
            function->setCountToDisplay(count);
            const QImage image = familySearch->createContentImageWithScale(1.0, familySearch->size());
            QRect box;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() > 200 && qAbs(c.red() - fill.red()) < 12 && qAbs(c.green() - fill.green()) < 12
                        && qAbs(c.blue() - fill.blue()) < 12)
                        box |= QRect(x, y, 1, 1);
                }
            return box;
        };
        QVERIFY(badgePixels(0).isEmpty());
        // The row is measured as one without a count, because this count goes into the icon and
        // takes no line under the title.
        const auto g = FunctionRow::contentGeometryForSize(QSizeF(familySearch->size()), false);
        for (int count : {3, 42, 1250}) {
            const QRect badge = badgePixels(count);
            QVERIFY2(!badge.isEmpty(), qPrintable(QString::number(count)));
            // Round for one digit, a little wider for more.
            QVERIFY(badge.height() <= 17);
            QVERIFY(badge.width() <= 40);
            // QRect::right() is the last column inside the rectangle, so a badge that ends right
            // before the title box still passes.
            QVERIFY2(badge.left() >= 0 && badge.right() < int(g.titleBox.left()),
                     qPrintable(QStringLiteral("%1 at %2 to %3").arg(count).arg(badge.left()).arg(badge.right())));
            QVERIFY(QRect(QPoint(0, 0), familySearch->size()).contains(badge));
        }
        function->setCountToDisplay(7);
        TestSupport::grabToPng(familySearch, QStringLiteral("sidebar-familysearch-count"));
        function->setCountToDisplay(-1);
    }

    void categorySwapDirection()
    {
        // Has to be set before the window is made. The defaults are cleared before each test, and
        // without this the lists change with no animation.
        UserDefaults::standardUserDefaults().setBool("AnimateGUIElements", true);
        ShownWindow w;
        auto *functions = w.sidebar()->functionsContainerView();
        w.sidebar()->setSelectedPaneCategory(w.category(1));
        // Moving to a later category gives -1, moving back to an earlier one gives 1, and the
        // start offset changes its sign with it. The values are read straight after the selection,
        // while the swap is still under way.
        QCOMPARE(functions->lastSwapDirection(), -1);
        QCOMPARE(functions->lastSwapNewListStartOffset(), QPoint(0, -25)); // from above
        QCOMPARE(functions->lastSwapOldListEndOffset(), QPoint(0, 25));    // leaves downward
        ShownWindow::settle(400);
        QCOMPARE(functions->currentCategoryView()->paneCategory(), w.category(1));
        w.sidebar()->setSelectedPaneCategory(w.category(0));
        QCOMPARE(functions->lastSwapDirection(), 1);
        QCOMPARE(functions->lastSwapNewListStartOffset(), QPoint(0, 25));
        ShownWindow::settle(400);
        QCOMPARE(functions->currentCategoryView()->pos(), QPoint(0, 0));
        // After the swap the old list must be gone from the container, not just hidden; otherwise
        // each change of category would leave one more child behind.
        QCOMPARE(functions->findChildren<MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView *>().size(), 1);
    }

    // With the animation default cleared, the new list is in place as soon as the category is set,
    // so nothing has to settle before the checks. Direction 0 and a swap count of 0 tell this
    // apart from an animated change.
    void categorySwapWithoutAnimation()
    {
        ShownWindow w;
        auto *functions = w.sidebar()->functionsContainerView();
        w.sidebar()->setSelectedPaneCategory(w.category(2));
        QCOMPARE(functions->lastSwapDirection(), 0);
        QCOMPARE(functions->swapCount(), 0);
        QCOMPARE(functions->currentCategoryView()->paneCategory(), w.category(2));
    }

    // The icon is at 0.5 at rest, 1.0 under the pointer and 0.25 while another window is active.
    // The rows are dimmed to 0.5 in an inactive window.
    void auxiliaryIconOpacities()
    {
        ShownWindow w;
        auto *button = w.sidebar()->auxiliaryButtons().first();
        QCOMPARE(button->iconOpacity(), 0.5);
        // The events are sent straight to the button, so the result doesn't depend on where the
        // real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(button->iconOpacity(), 1.0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QCOMPARE(button->iconOpacity(), 0.5);
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        ShownWindow::settle();
        QCOMPARE(button->currentIconOpacity(), 0.25);
        auto *rows = w.sidebar()->functionsContainerView()->currentCategoryView();
        // repaint() paints at once, where update() would only schedule it, so the opacity read
        // next comes from this painting.
        rows->functionViews().first()->repaint();
        QCOMPARE(rows->functionViews().first()->contentOpacity(), 0.5);
        QApplication::setActiveWindow(w.window.get());
        ShownWindow::settle();
        QCOMPARE(button->currentIconOpacity(), 0.5);
    }

    void skyGroveStatesAndPresses()
    {
        ShownWindow w;
        auto *sky = qobject_cast<MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton *>(
            w.sidebar()->auxiliaryButtons().last());
        QVERIFY(sky);
        QCOMPARE(sky->state(), 0); // nothing syncing
        QVERIFY(sky->badgeView()->isHidden());
        // The state numbers are handed to the button's handler directly, so no sync has to run.
        // The badge, its arrows and the progress indicator must follow from the number alone.
        sky->cloudKitCoordinatorDatabaseHandlerDidChangeState(7);
        QVERIFY(!sky->badgeView()->isHidden());
        QVERIFY(sky->badgeView()->showDownArrow() && !sky->badgeView()->showUpArrow());
        QCOMPARE(sky->badgeView()->plateRect(), QRect(7, 0, 13, 14));
        sky->cloudKitCoordinatorDatabaseHandlerDidChangeState(9);
        // The plate grows to the left: 7 + 13 and 0 + 20 both put its right edge at 20.
        QCOMPARE(sky->badgeView()->plateRect(), QRect(0, 0, 20, 14));
        sky->cloudKitCoordinatorDatabaseHandlerDidChangeState(10);
        QVERIFY(sky->badgeView()->isHidden());
        // The badge and the progress indicator take turns: this state hides the one and starts the
        // other, and state 0 stops it again.
        QVERIFY(sky->progressIndicator()->isAnimating());
        sky->cloudKitCoordinatorDatabaseHandlerDidChangeState(0);
        QVERIFY(!sky->progressIndicator()->isAnimating());

        sky->press();
        QCOMPARE(sky->controlWidgetOpenCount(), 1);
        QVERIFY(sky->controlWidget() && sky->controlWidget()->isOpen());
        QVERIFY(sky->controlWidget()->currentContentView());
        sky->press(); // closes the open widget, opens none
        QCOMPARE(sky->controlWidgetOpenCount(), 1);
        sky->press(); // right after it closed: nothing
        QCOMPARE(sky->controlWidgetOpenCount(), 1);
        // A press shortly after closing is ignored, so the click that closes the widget can't open
        // it again. 300 ms is long enough for that span to pass, and the next press raises the
        // count to 2.
        QTest::qWait(300);
        sky->press();
        QCOMPARE(sky->controlWidgetOpenCount(), 2);
        sky->controlWidget()->close();
    }
};

ALR_TEST_MAIN(TestSidebar)
#include "tst_sidebar.moc"
