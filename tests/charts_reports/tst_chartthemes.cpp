// Chart themes: the Theme button's grid of thumbnails restyles the chart, and the choice is kept
// with the database.
#include "charts_reports/ChartPaneTestSupport.h"
#include "support/SampleTreeFixture.h"

#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "core/charts/ChartCompositorConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorStyleConfiguration.h"
#include "core/charts/ChartCompositorTheme.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "media/TiledImagesViewer.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/CommonColorsHelper.h"

#include <QApplication>
#include <QTemporaryDir>

using namespace ChartPaneTestSupport;
using MainWindowFixture::ShownWindow;

namespace {

// The thumbnail of the open theme grid with that title, once its picture has come.
TiledImagesViewerItemView *visibleThumbnail(const QString &title)
{
    // Searches the widgets of the whole application, since nothing here holds a pointer to the
    // open grid. Visibility and title decide the match, and the first hit wins. A hidden item with
    // the same title is passed over, and without a match the result is null. The picture itself is
    // not tested here; openThemesAndFind adds that condition.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *item = qobject_cast<TiledImagesViewerItemView *>(widget))
            if (item->isVisible() && item->title() == title)
                return item;
    return nullptr;
}

// The chart's colour a few points inside the viewer's top-left corner, where no box lies.
QColor drawnBackground(BaseChartViewerFunctionPaneController *pane)
{
    // Reads one pixel of the rendered viewer, six in from the right edge at half the height. For
    // an image of 900 by 600 that is pixel (894, 300). The size comes from the grabbed image and
    // not from the widget, so the position still fits when the screen has more than one pixel per
    // point.
    QWidget *viewer = pane->chartsView();
    const QImage image = viewer->grab().toImage();
    return image.pixelColor(image.width() - 6, image.height() / 2);
}

// Allows each channel to differ by 2, so slight rounding in painting does not fail a test. (100,
// 100, 100) matches (102, 98, 100) but not (103, 100, 100). Alpha is not compared.
bool sameColor(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

// Both tests drive the real window: open a package in m_dir, show a window over its context, open
// the ancestor chart, then click thumbnails. Helpers report failure by returning null, which the
// tests check with QVERIFY. The package is declared before the window in each test, so on an early
// return the window is destroyed first.
class TestChartThemes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // A database package with a small tree, opened.
    std::unique_ptr<CoreDataPackageController> openPackage(bool fill)
    {
        // The file name is fixed, so a second call within one test opens the same database again.
        // The reopening test depends on that.
        auto package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("Themes.alrpkg"))));
        if (!package->open().isNull())
            return nullptr;
        // Passing false leaves the stored tree as it is. Importing again on reopening would add
        // the sample persons a second time.
        if (fill)
            SampleTreeFixture::importSampleTree(package->managedObjectContext());
        return package;
    }

    static std::unique_ptr<MainWindow> showWindow(ManagedObjectContext *context)
    {
        auto window = std::make_unique<MainWindow>(context, nullptr, QStringLiteral("Themes"));
        window->resize(1280, 800);
        window->initializeContent();
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        ShownWindow::settle();
        return window;
    }

    static BaseChartViewerFunctionPaneController *openAncestorChart(MainWindow *window)
    {
        window->selectFunctionWithIdentifier(QStringLiteral("AncestorChart"));
        ShownWindow::settle();
        // The cast gives null when the current pane is of another kind, so callers check the
        // result before using it.
        auto *pane = qobject_cast<BaseChartViewerFunctionPaneController *>(
            window->pathPaneContainerController()->currentPaneController());
        if (pane)
            waitForChart(pane);
        return pane;
    }

    // Clicks the Theme button and answers the thumbnail of that title in the grid it opens.
    static TiledImagesViewerItemView *openThemesAndFind(BaseChartViewerFunctionPaneController *pane,
                                                        const QString &title)
    {
        ButtonBarButton *button = pane->chartCompositorConfigurationButton();
        if (!button || !button->isEnabled())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        TiledImagesViewerItemView *item = nullptr;
        // The grid loads its pictures after it opens, so the lookup is repeated until the item
        // exists and has an image. The outcome of the wait is not reported: after a timeout the
        // last item found is returned, and it may be null.
        QTest::qWaitFor([&] {
            item = visibleThumbnail(title);
            return item && !item->image().isNull();
        });
        return item;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. A dark row therefore cannot
    // pass its appearance on to the next one.
    void init()
    {
        MainWindowFixture::clearDefaults();
        MainWindowFixture::setDarkAppearance(false);
        DatabasesManager::startup();
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { m_dir.reset(); }

    // Every theme, light and with the style's dark colours: clicking its thumbnail draws the
    // chart in its palette; the classic theme keeps the window's background.
    void clickingAThumbnailRestylesTheChart_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("darkColors");
        // Gives two rows per theme: a theme with the identifier Ocean yields "Ocean" and "Ocean
        // dark".
        for (const ChartCompositorTheme &theme : ChartCompositorTheme::allThemes()) {
            QTest::newRow(qPrintable(theme.identifier())) << theme.identifier() << false;
            QTest::newRow(qPrintable(theme.identifier() + " dark")) << theme.identifier() << true;
        }
    }
    void clickingAThumbnailRestylesTheChart()
    {
        QFETCH(QString, theme);
        QFETCH(bool, darkColors);
        // The dark colours in a dark window, the light ones in a light window.
        MainWindowFixture::setDarkAppearance(darkColors);
        auto package = openPackage(true);
        QVERIFY(package);
        auto window = showWindow(package->managedObjectContext());
        QVERIFY(window);
        auto *pane = openAncestorChart(window.get());
        QVERIFY(pane);
        // The dark colours are switched on in the chart's own style configuration, apart from the
        // window's appearance. Without this step the drawn style would not match
        // chosen.style(true) below.
        if (darkColors)
            pane->chartsCreator()->configurationOfClass(ChartCompositorStyleConfiguration::ClassName)
                ->setValue(QStringLiteral("darkAppearance"), true);
        const ChartCompositorTheme &chosen = ChartCompositorTheme::themeWithIdentifier(theme);
        // Another theme first, so that every row sees a change.
        const QString other = theme == QLatin1String("Contrast") ? QStringLiteral("Ocean") : QStringLiteral("Contrast");
        // The row for Contrast starts from Ocean, and the other rows start from Contrast. The grid
        // stays open after this click, so the second thumbnail is looked up without pressing the
        // button again.
        TiledImagesViewerItemView *otherItem =
            openThemesAndFind(pane, ChartCompositorTheme::themeWithIdentifier(other).localizedName());
        QVERIFY(otherItem);
        QTest::mouseClick(otherItem, Qt::LeftButton, {}, otherItem->rect().center());
        QVERIFY(waitForChart(pane));
        // The grid fills in its pictures and titles one after the other.
        TiledImagesViewerItemView *item = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (item = visibleThumbnail(chosen.localizedName())); }));
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        // Both items still belong to the open grid, so one click has to move the selection from
        // the first to the second.
        QVERIFY(item->isSelected());
        QVERIFY(!otherItem->isSelected());
        QVERIFY(waitForChart(pane));
        BaseFloatingWidget::closeCurrentWidgetsInWindow(window.get());
        ShownWindow::settle(100);

        const ChartCompositorStyle expected = chosen.style(darkColors);
        const ChartCompositorStyle &drawn = pane->chartsView()->chartCompositorObjectsContainer()->chartCompositorStyle();
        // A theme without its own background is expected to show the platform's window colour,
        // which follows the appearance set at the start of the row.
        const QColor background = chosen.hasOwnBackground() ? expected.predominantBackgroundColor()
                                                             : CommonColorsHelper::predominentBackgroundColor();
        QCOMPARE(drawn.predominantBackgroundColor(), background);
        QCOMPARE(drawn.boxFillSettingsForGender(0), expected.boxFillSettingsForGender(0));
        QCOMPARE(drawn.boxStrokeColor(), expected.boxStrokeColor());
        QCOMPARE(drawn.boxCornerRadius(), expected.boxCornerRadius());
        // The comparisons above cover the values held by the container. This pixel shows that the
        // background was also painted with them.
        const QColor seen = drawnBackground(pane);
        QVERIFY2(sameColor(seen, background), qPrintable(seen.name() + " instead of " + background.name()));
        TestSupport::grabToPng(window.get(), QStringLiteral("chartthemes-%1%2").arg(theme, darkColors ? "-dark" : ""));
        window->teardown();
        package->close();
    }

    // The theme is kept with the database: after closing and opening it again the chart is
    // drawn in it and its thumbnail is the one chosen.
    void theChosenThemeSurvivesReopeningTheDatabase()
    {
        const QString ocean = ChartCompositorTheme::themeWithIdentifier(QStringLiteral("Ocean")).localizedName();
        {
            auto package = openPackage(true);
            QVERIFY(package);
            // This is the one explicit save, and it comes before a theme is picked. The choice
            // made afterwards has to reach the file without another call to save here.
            QVERIFY(package->save().isNull());
            auto window = showWindow(package->managedObjectContext());
            QVERIFY(window);
            auto *pane = openAncestorChart(window.get());
            QVERIFY(pane);
            TiledImagesViewerItemView *item = openThemesAndFind(pane, ocean);
            QVERIFY(item);
            QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
            QVERIFY(waitForChart(pane));
            BaseFloatingWidget::closeCurrentWidgetsInWindow(window.get());
            ShownWindow::settle(100);
            // The window works on the package's context, so it is torn down and destroyed before
            // the package closes.
            window->teardown();
            window.reset();
            package->close();
        }
        auto package = openPackage(false);
        QVERIFY(package);
        auto window = showWindow(package->managedObjectContext());
        QVERIFY(window);
        auto *pane = openAncestorChart(window.get());
        QVERIFY(pane);
        const QColor oceanBackground = ChartCompositorTheme::themeWithIdentifier(QStringLiteral("Ocean"))
                                           .style(false)
                                           .predominantBackgroundColor();
        // Checked on its own because the next statement dereferences the container.
        QVERIFY(pane->chartsView()->chartCompositorObjectsContainer());
        QCOMPARE(pane->chartsView()->chartCompositorObjectsContainer()->chartCompositorStyle().predominantBackgroundColor(),
                 oceanBackground);
        QVERIFY(sameColor(drawnBackground(pane), oceanBackground));
        TiledImagesViewerItemView *item = openThemesAndFind(pane, ocean);
        QVERIFY(item);
        // No thumbnail was clicked in this session, so the selection must come from the stored
        // choice.
        QVERIFY(item->isSelected());
        TestSupport::grabToPng(window.get(), QStringLiteral("chartthemes-reopened"));
        BaseFloatingWidget::closeCurrentWidgetsInWindow(window.get());
        window->teardown();
        package->close();
    }
};

ALR_TEST_MAIN(TestChartThemes)
#include "tst_chartthemes.moc"
