/*
 * Checks the overview pane that shows a category's functions as rows of buttons: layout, scaling,
 * emphasis, focus, optional texts and the reaction to changes in the model. The layout tests fill
 * a PlaceholderPaneContentView from a synthetic category, call rebuild() after the setters and
 * then read the resulting geometry. The later tests open a ShownWindow and go through its real
 * categories, panes and managed object context. There, changes reach the buttons through
 * processPendingChanges(), without a rebuild() by the test. Defaults are cleared and the light
 * appearance is set before each test, so no setting carries over.
 */
#include "support/TestSupport.h"

#include "tst_mainwindow_fixture.h"

#include "app/EditPlaceholderPane.h"
#include "platform/L10n.h"
#include "app/PlaceholderPaneContentView.h"
#include "app/PlaceholderPaneContentViewFunctionView.h"
#include "app/PublishPlaceholderPane.h"
#include "corewidgets/EffectButton.h"

using namespace MainWindowFixture;

namespace {

// A category of 17 functions of which the first 5 are emphasised.
PaneCategoryPtr syntheticCategory(int functions = 17, int emphasized = 5)
{
    auto category = std::make_shared<PaneCategory>("Test", QColor(Qt::blue), QColor(Qt::cyan));
    category->setTitle("Test");
    // This auxiliary function comes on top of the requested number. The view must leave it out:
    // the category holds 18 functions by default, while buttonRows expects 17 buttons.
    auto placeholder = std::make_shared<PaneCategoryFunction>(category.get());
    placeholder->setFunctionIdentifier("Placeholder");
    placeholder->setIsAuxiliaryFunction(true);
    placeholder->setCanBeReordered(false);
    category->addFunction(placeholder);
    // With the default arguments F0, F3, F6, F9 and F12 are emphasised. F15 is not, because 15 / 3
    // = 5 is no longer below 5.
    for (int i = 0; i < functions; ++i) {
        auto f = std::make_shared<PaneCategoryFunction>(category.get());
        f->setFunctionIdentifier(QStringLiteral("F%1").arg(i));
        f->setFunctionPaneDescription(FunctionPaneDescription::create(QStringLiteral("P%1").arg(i)));
        // Emphasised functions are spread over the list: the overview puts them first.
        f->setEmphasizedAsDefault(i % 3 == 0 && i / 3 < emphasized);
        category->addFunction(f);
    }
    return category;
}

// The layout as read back from the buttons: both lists have one entry for each row, from top to
// bottom.
struct Rows
{
    QList<int> counts;
    QList<bool> emphasized;
};

// Rebuilds the rows from the button positions: a button whose y differs from the one before it
// opens a new row. This needs functionViews() to list the buttons row by row. The emphasis of a
// row is taken from its first button.
Rows rowsOf(const PlaceholderPaneContentView &view)
{
    Rows rows;
    // No button sits at this y, so the first one always opens a row and counts.last() below never
    // meets an empty list.
    int lastY = INT_MIN;
    for (auto *f : view.functionViews()) {
        if (f->y() != lastY) {
            rows.counts << 0;
            rows.emphasized << f->baseFunction()->emphasized();
            lastY = f->y();
        }
        ++rows.counts.last();
    }
    return rows;
}

} // namespace

class TestPlaceholderPanes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row.
    void init()
    {
        clearDefaults();
        setDarkAppearance(false);
    }

    // An emphasised button is 170 pixels wide at scale 1, an ordinary one 120. At a view width of
    // 858, 772 pixels remain for the five emphasised buttons, which need 850, so the scale is 772
    // / 850. Ordinary buttons then take about 109 pixels and seven fit in a row. At 787 the same
    // margin leaves 701: four emphasised buttons (680) fit and the fifth wraps, and ordinary ones
    // go five to a row.
    void buttonRows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("rowCounts");
        QTest::addColumn<double>("scale");
        // Kept apart from the button scale because the two differ when the height is short: the
        // title may shrink by another factor, and it has a lower limit.
        QTest::addColumn<double>("titleScale");
        // All five emphasised buttons fit in the first row. The remaining twelve start a row of
        // their own and break after nine, which gives 9 and 3.
        QTest::newRow("wide") << QSize(1600, 1000) << QList<int>{5, 9, 3} << 1.0 << 1.0;
        // The emphasised row is 10 % too wide: everything shrinks so that it fits, the title too.
        QTest::newRow("10% too wide")
            << QSize(858, 2000) << QList<int>{5, 7, 5} << 772.0 / 850.0 << 772.0 / 850.0;
        // 20 % too wide: the emphasised buttons wrap and keep their size.
        QTest::newRow("20% too wide")
            << QSize(787, 2000) << QList<int>{4, 1, 5, 5, 2} << 1.0 << 1.0;
        // Too low: scaled by available over measured height; the title shrinks as much, which
        // leaves the buttons 7 more pixels of the 500.
        QTest::newRow("too low")
            << QSize(1600, 500) << QList<int>{5, 9, 3} << 407.0 / 430.0 << 400.0 / 430.0;
        // Far too low: the title stops at its smallest readable size.
        QTest::newRow("far too low") << QSize(1600, 200) << QList<int>{5, 9, 3}
                                     << (200.0 - 35.0) / 430.0
                                     << PlaceholderPaneContentView::MinimumTitleScale;
    }
    void buttonRows()
    {
        QFETCH(QSize, size);
        QFETCH(QList<int>, rowCounts);
        QFETCH(double, scale);
        QFETCH(double, titleScale);
        const PaneCategoryPtr category = syntheticCategory();
        PlaceholderPaneContentView view;
        view.resize(size);
        view.setPaneCategory(category.get());
        // The size and the category are set first, since the layout checked below is the one made
        // by this call.
        view.rebuild();
        QCOMPARE(view.functionViews().size(), 17);
        // The scales are quotients in floating point, hence a small tolerance instead of an exact
        // comparison.
        QVERIFY2(qAbs(view.lastScale() - scale) < 1e-6, qPrintable(QString::number(view.lastScale())));
        QVERIFY(view.titleView());
        QVERIFY2(qAbs(view.titleView()->scale() - titleScale) < 1e-6,
                 qPrintable(QString::number(view.titleView()->scale())));
        const Rows rows = rowsOf(view);
        QCOMPARE(rows.counts, rowCounts);
        QVERIFY(rows.emphasized.first());
        // Emphasised first, in the category's order among themselves.
        QCOMPARE(view.functionViews().first()->baseFunction()->functionIdentifier(), QStringLiteral("F0"));
        QCOMPARE(view.functionViews().at(1)->baseFunction()->functionIdentifier(), QStringLiteral("F3"));
        // Positions 0 to 4 hold F0, F3, F6, F9 and F12, so position 5 is the first ordinary
        // function, F1.
        QCOMPARE(view.functionViews().at(5)->baseFunction()->functionIdentifier(), QStringLiteral("F1"));
        // Every row is centred on the view.
        int start = 0;
        // Walks the flat button list row by row: start is the index of the row's first button and
        // advances by the row's count.
        for (int count : rows.counts) {
            const auto *first = view.functionViews().at(start);
            const auto *last = view.functionViews().at(start + count - 1);
            // QRect::right() is left + width - 1, so 1 is added to get the true edge: a button at
            // 10 with width 20 reports 29 but ends at 30. The integer divisions can each lose half
            // a pixel, which is why one pixel of deviation is allowed.
            const int centre = (first->geometry().left() + last->geometry().right() + 1) / 2;
            QVERIFY2(qAbs(centre - size.width() / 2) <= 1, qPrintable(QString::number(centre)));
            start += count;
        }
        const auto *emphasized = view.functionViews().first();
        // Sizes are rounded down, so that a scaled row cannot grow past the space it was fitted
        // to. At 772 / 850 an emphasised button is 154 by 172 (from 154.4 and 172.6), and five of
        // them take 770 of the 772 pixels.
        QCOMPARE(emphasized->width(), int(std::floor(170 * view.lastScale())));
        QCOMPARE(emphasized->height(), int(std::floor(190 * view.lastScale())));
        QCOMPARE(view.functionViews().last()->width(), int(std::floor(120 * view.lastScale())));
    }

    // Eighteen ordinary buttons need 2160 pixels and would fit side by side in 3000, so the break
    // after nine comes from the limit on a row and not from the width.
    void atMostNineARow()
    {
        const PaneCategoryPtr category = syntheticCategory(18, 0);
        PlaceholderPaneContentView view;
        view.resize(3000, 1200);
        view.setPaneCategory(category.get());
        view.rebuild();
        QCOMPARE(rowsOf(view).counts, (QList<int>{9, 9}));
    }

    void focusDimsTheOthers_data()
    {
        QTest::addColumn<QStringList>("focus");
        QTest::addColumn<int>("fullStrength");
        QTest::newRow("one") << QStringList{"F3"} << 1;
        // An empty list is a focus that matches nothing: all buttons are dimmed and none pulses.
        // It does not mean that the focus is off.
        QTest::newRow("empty list") << QStringList{} << 0;
    }
    void focusDimsTheOthers()
    {
        QFETCH(QStringList, focus);
        QFETCH(int, fullStrength);
        const PaneCategoryPtr category = syntheticCategory();
        PlaceholderPaneContentView view;
        view.resize(1400, 900);
        view.setPaneCategory(category.get());
        // The focus is set before rebuild(), like the category and the size.
        view.setPaneCategoryFunctionsIdentifierToFocus(focus);
        view.rebuild();
        view.show();
        QCoreApplication::processEvents();
        int full = 0;
        for (auto *f : view.functionViews()) {
            const bool inFocus = focus.contains(f->baseFunction()->functionIdentifier());
            QCOMPARE(PlaceholderPaneContentView::alphaOfFunctionView(f), inFocus ? 1.0 : 0.3);
            QCOMPARE(f->effectButton()->hasHighlightPulseAnimation(), inFocus);
            // The bool adds 1 or 0. The final count catches a focused identifier that has no
            // button, which the checks inside the loop would miss.
            full += inFocus;
        }
        QCOMPARE(full, fullStrength);
    }

    // Goes through the whole life of the optional texts on one view: absent, set, changed,
    // removed. After each step rebuild() has to bring the child views in line with the current
    // values.
    void textsAppearChangeAndDisappear()
    {
        const PaneCategoryPtr category = syntheticCategory();
        PlaceholderPaneContentView view;
        view.resize(1200, 900);
        view.setPaneCategory(category.get());
        view.rebuild();
        QVERIFY(!view.subTitleView());
        // The position without extra texts, kept for reference: the title has to move when the
        // texts appear and return to exactly this rectangle once they are gone.
        const QRect titleWithout = view.titleView()->geometry();
        view.setSubtitle("First");
        view.setActionTextBelowCategories("Act");
        int calls = 0;
        view.setActionBelowCategories([&calls](QWidget *) { ++calls; });
        view.rebuild();
        QCOMPARE(view.subTitleView()->subTitle(), QStringLiteral("First"));
        QVERIFY(view.titleView()->geometry().top() != titleWithout.top());
        // A changed text is taken, not only the first one.
        view.setSubtitle("Second");
        view.rebuild();
        QCOMPARE(view.subTitleView()->subTitle(), QStringLiteral("Second"));
        QTest::mouseClick(view.actionView(), Qt::LeftButton);
        QCOMPARE(calls, 1);
        // An empty text removes its view altogether: the accessors return null afterwards, not a
        // view with a blank label.
        view.setSubtitle(QString());
        view.setActionTextBelowCategories(QString());
        view.rebuild();
        QCOMPARE(view.subTitleView(), nullptr);
        QCOMPARE(view.actionView(), nullptr);
        QCOMPARE(view.titleView()->geometry(), titleWithout);
    }

    // Uses a real category of the window. ExportGEDCOM is left out because it is disabled here,
    // and the functions that need write access because of the hide flag, so one button remains.
    void disabledAndReadWriteOnlyFunctionsHaveNoButton()
    {
        ShownWindow w;
        const auto table = w.window->allAvailablePaneCategories();
        // Disabled before the view is built, since rebuild() decides which functions get a button.
        qobject_cast<PaneCategoryFunction *>(table->categories().at(5)->functionWithIdentifier("ExportGEDCOM").get())
            ->setEnabled(false);
        PlaceholderPaneContentView view;
        view.resize(1200, 800);
        view.setPaneCategory(table->categories().at(5).get());
        view.setHideReadWriteOnlyPaneCategoryFunctions(true);
        view.rebuild();
        QStringList shown;
        for (auto *f : view.functionViews())
            shown << f->baseFunction()->functionIdentifier();
        QCOMPARE(shown, QStringList{"WebSiteExportWebSites"});
    }

    void buttonsFollowCounts()
    {
        ShownWindow w;
        auto *pane = qobject_cast<EditPlaceholderPane *>(w.window->visiblePane());
        QVERIFY(pane);
        // The pointer is taken once and used again after the new person arrives, so the existing
        // button must be updated in place. Replacing it would leave this pointer dangling.
        EffectButton *persons = nullptr;
        for (auto *f : pane->placeholderPaneContentView()->functionViews())
            if (f->baseFunction()->functionIdentifier() == "EditPerson")
                persons = f->effectButton();
        QVERIFY(persons);
        QCOMPARE(persons->details(), QStringLiteral("4 Persons"));
        w.context->createNewPerson();
        // Makes the context handle the insertion now, so that the label can be checked without
        // waiting for the event loop.
        w.context->processPendingChanges();
        QCOMPARE(persons->details(), QStringLiteral("5 Persons"));
        // Clicking a button opens its function in place of the overview.
        Q_EMIT persons->clicked();
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("EditPersonPane"));
        QCOMPARE(w.path()->count(), 1);
    }

    // Starts from a tree without persons, where the overview shows a welcome message and an import
    // action and highlights one function. Adding the first person must turn the same pane and
    // content view back into the normal overview, since both pointers are used again afterwards.
    void editOverviewOfAnEmptyTree()
    {
        ShownWindow w(false);
        auto *pane = qobject_cast<EditPlaceholderPane *>(w.window->visiblePane());
        QVERIFY(pane);
        QVERIFY(pane->didNotContainAnyPersons());
        PlaceholderPaneContentView *view = pane->placeholderPaneContentView();
        QVERIFY(view->subTitleView());
        QCOMPARE(view->subTitleView()->subTitle(),
                 L10n::core("_EditPlaceholderPane_NewTreeWelcomeMessage", "CoreFunctionPaneNames"));
        QVERIFY(view->actionView());
        QCOMPARE(view->actionView()->actionText(),
                 L10n::core("_EditPlaceholderPane_ImportFromAddressBookAction", "CoreFunctionPaneNames"));
        // Counts the highlighted buttons over the whole view, so a second highlight beside
        // InteractiveTree fails as well.
        int focused = 0;
        for (auto *f : view->functionViews()) {
            const bool tree = f->baseFunction()->functionIdentifier() == "InteractiveTree";
            QCOMPARE(PlaceholderPaneContentView::alphaOfFunctionView(f), tree ? 1.0 : 0.3);
            focused += f->isHighlighted();
        }
        QCOMPARE(focused, 1);
        int imports = 0;
        // The handler is static and would outlive this test, while it refers to the local counter.
        // It is therefore reset to null below, before imports goes out of scope. The QVERIFY
        // inside returns from the lambda only, so a null document also leaves the counter at 0.
        EditPlaceholderPane::setAddressBookImportHandler([&imports](PathPaneDocument *document, QWidget *) {
            QVERIFY(document);
            ++imports;
        });
        QTest::mouseClick(view->actionView(), Qt::LeftButton);
        QCOMPARE(imports, 1);
        EditPlaceholderPane::setAddressBookImportHandler(nullptr);
        // Taken before the first person is created, while the message and the dimmed buttons are
        // still visible.
        TestSupport::grabToPng(w.window.get(), "mainwindow_light_EmptyTree");

        // The first person: every button at full strength, no message, no action.
        w.context->createNewPerson();
        w.context->processPendingChanges();
        QVERIFY(!pane->didNotContainAnyPersons());
        QCOMPARE(view->subTitleView(), nullptr);
        QCOMPARE(view->actionView(), nullptr);
        for (auto *f : view->functionViews())
            QCOMPARE(PlaceholderPaneContentView::alphaOfFunctionView(f), 1.0);
    }

    void overviewTitles()
    {
        ShownWindow w;
        // The static title lookup needs a description only, no pane. It must agree with the title
        // of the first function in the category.
        QCOMPARE(PublishPlaceholderPane::displayNameWithDescription(*FunctionPaneDescription::create("PublishPlaceholderPane")),
                 w.category(5)->functions().first()->functionForProperties()->title());
        w.sidebar()->setSelectedPaneCategory(w.category(5));
        ShownWindow::settle();
        auto *pane = qobject_cast<BaseFunctionsPlaceholderPaneController *>(w.window->visiblePane());
        QVERIFY(pane);
        // Compares pointers: the view has to show the window's own category object, not an equal
        // copy.
        QCOMPARE(pane->placeholderPaneContentView()->paneCategory(), w.category(5).get());
        QCOMPARE(pane->pathPaneBackgroundMode(), 11);
        QVERIFY(!pane->topBarBackgroundIsVisible());
    }
};

ALR_TEST_MAIN(TestPlaceholderPanes)
#include "tst_placeholderpanes.moc"
