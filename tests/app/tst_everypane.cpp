#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "app/PaneCategory.h"
#include "app/PaneCategoryContainer.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "controls/ButtonBarButton.h"
#include "panes/BaseFloatingWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

using namespace AppTestSupport;

// Every function of the sidebar, chosen in the running program over the sample tree and over a
// 10 000-person tree: each opens a pane of its own without an error, in the light and the dark
// appearance, and leaves a picture of it behind for a person to look at.
class TestEveryPane : public QObject
{
    Q_OBJECT

    // Runs the event loop as the program does, waiting for events: a slow pane is added once its
    // loading screen has been drawn, when the loop is about to wait (QTest::qWait never waits).
    static void runEventLoop(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Waits until the pane on show has finished loading (a slow pane shows a loading screen
    // first), with an upper limit so that a pane that never finishes fails instead of hanging.
    static bool settle(MainWindow *window, int trailingMilliseconds = 400)
    {
        QElapsedTimer timer;
        timer.start();
        runEventLoop(60);
        while (timer.elapsed() < 20000) {
            bool loading = false;
            for (auto *outer : window->findChildren<PathPaneContainerControllerOuterPaneView *>())
                loading = loading || outer->isShowingLoadingScreen();
            if (!loading)
                break;
            runEventLoop(40);
        }
        runEventLoop(trailingMilliseconds); // the pane's slide and the title's fade end

        return timer.elapsed() < 20000;
    }

    // Closes the windows a pane may have put up (pop-overs, modal sheets) as soon as they show,
    // and counts them.
    QTimer m_modalCloser;
    int m_modalsClosed = 0;

    // Launches the program, opens the database and shows its window at a fixed size.
    static MainWindow *openWindow(DocumentControllerFixture &run, const QString &path)
    {
        run.start();
        run.controller->setQuitHandler([] {});
        run.controller->applicationWillFinishLaunching();
        run.controller->applicationDidFinishLaunching();
        MyDocument *document = path.isEmpty() ? nullptr : run.open(path).document;
        if (!document)
            return nullptr;
        MainWindow *window = document->mainWindow();
        window->resize(1280, 820);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        settle(window);
        return window;
    }

    static QString sampleTreePath()
    {
        return QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
    }

    // The sidebar's functions with panes, of one category or of all.
    static QStringList sidebarFunctions(MainWindow *window, const QString &categoryIdentifier = {})
    {
        QStringList identifiers;
        for (const PaneCategoryPtr &category : window->allAvailablePaneCategories()->categories())
            if (categoryIdentifier.isEmpty() || category->identifier() == categoryIdentifier)
            for (const PaneCategoryBaseFunctionPtr &function : category->functions())
                if (function && function->enabled() && !function->functionIdentifier().isEmpty()
                    && !function->functionIdentifier().endsWith(QLatin1String("Placeholder"))
                    && !identifiers.contains(function->functionIdentifier()))
                    identifiers << function->functionIdentifier();
        return identifiers;
    }

    // The enabled buttons of the bottom bar of the pane on show.
    static QList<ButtonBarButton *> bottomBarButtons(MainWindow *window)
    {
        QList<ButtonBarButton *> buttons;
        PathPaneContainerControllerOuterPaneView *outer =
            window->pathPaneContainerController()->currentOuterPaneView();
        if (!outer || !outer->bottomButtonBar())
            return buttons;
        for (ButtonBarButton *button : outer->bottomButtonBar()->findChildren<ButtonBarButton *>())
            if (button->isVisible() && button->isEnabled() && !button->visibleRegion().isEmpty())
                buttons << button;
        return buttons;
    }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(arborlore_sample_tree);
        m_modalCloser.setInterval(50);
        connect(&m_modalCloser, &QTimer::timeout, this, [this] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                ++m_modalsClosed;
                popup->close();
            }
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++m_modalsClosed;
                // An editor asking whether to keep its changes is left without them.
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    for (QAbstractButton *button : box->buttons())
                        if (button->text().contains(QLatin1String("Discard"))) {
                            button->click();
                            return;
                        }
                modal->close();
            }
        });
        m_modalCloser.start();
    }

    void everyFunctionOpensItsPane_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample tree, light") << 0 << false;
        QTest::newRow("10000 persons, dark") << 10000 << true;
    }
    void everyFunctionOpensItsPane()
    {
        QFETCH(int, persons);
        QFETCH(bool, dark);
        TestSupport::setDarkAppearance(dark);
        DocumentControllerFixture run;
        MainWindow *window = openWindow(
            run, persons ? makeSyntheticDatabase(databasesFolder(), QStringLiteral("Large Tree"), persons)
                         : sampleTreePath());
        QVERIFY(window);
        const QString tree = persons ? QStringLiteral("10000") : QStringLiteral("sample");

        const QStringList identifiers = sidebarFunctions(window);
        QVERIFY2(identifiers.size() > 20, qPrintable(identifiers.join(QLatin1Char(' '))));

        QStringList failures;
        for (const QString &identifier : std::as_const(identifiers)) {
            const int errorsBefore = int(run.presenter->presentedErrors.size());
            window->selectFunctionWithIdentifier(identifier);
            if (!settle(window))
                failures << identifier + QStringLiteral(": still loading after 20 s");
            BaseFunctionPaneController *pane =
                window->pathPaneContainerController()->currentPaneController();
            if (!pane)
                failures << identifier + QStringLiteral(": no pane");
            if (run.presenter->presentedErrors.size() > errorsBefore)
                failures << identifier + QStringLiteral(": ")
                                + run.presenter->presentedErrors.last().localizedDescription();
            TestSupport::grabToPng(window, QStringLiteral("pane-%1-%2").arg(tree, identifier));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(QLatin1Char('\n') + failures.join(QLatin1Char('\n'))));
        TestSupport::setDarkAppearance(false);
        QVERIFY(run.stop());
    }

    // Every enabled button of every pane's bottom bar changes something a person sees: the
    // pane, a popover, a menu or sheet, another window. One row per sidebar category.
    void everyBottomBarButtonDoesSomething_data()
    {
        QTest::addColumn<QString>("category");
        for (const char *category : {"Edit", "Charts", "View", "Reports", "ListReports", "Publish"})
            QTest::newRow(category) << QString::fromLatin1(category);
    }
    void everyBottomBarButtonDoesSomething()
    {
        QFETCH(QString, category);
        DocumentControllerFixture run;
        MainWindow *window = openWindow(run, sampleTreePath());
        QVERIFY(window);
        const QStringList identifiers = sidebarFunctions(window, category);
        QVERIFY(!identifiers.isEmpty());
        QStringList silent;
        for (const QString &identifier : std::as_const(identifiers)) {
            auto open = [&] {
                window->selectFunctionWithIdentifier(QStringLiteral("EditFunctionsPlaceholder"));
                settle(window, 60);
                window->selectFunctionWithIdentifier(identifier);
                settle(window, 300);
                return window->pathPaneContainerController()->currentPaneController();
            };
            BaseFunctionPaneController *pane = open();
            const int count = int(bottomBarButtons(window).size());
            for (int i = 0; i < count; ++i) {
                // A button that went elsewhere leaves the next one to a fresh pane.
                if (window->pathPaneContainerController()->currentPaneController() != pane)
                    pane = open();
                const QList<ButtonBarButton *> buttons = bottomBarButtons(window);
                if (i >= buttons.size())
                    break;
                ButtonBarButton *button = buttons.at(i);
                const QString name = identifier + QStringLiteral(" › ")
                                     + (button->label().isEmpty() ? button->objectName() + QString::number(i) : button->label());
                const QImage before = window->grab().toImage();
                const int modalsBefore = m_modalsClosed;
                const int windowsBefore = int(QApplication::topLevelWidgets().size());
                QTest::mouseClick(button, Qt::LeftButton);
                runEventLoop(200);
                const bool widget = BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(window);
                const bool changed = window->grab().toImage() != before;
                if (!widget && !changed && m_modalsClosed == modalsBefore
                    && QApplication::topLevelWidgets().size() == windowsBefore)
                {
                    silent << name;
                    TestSupport::grabToPng(window, QStringLiteral("silent-%1-%2").arg(identifier, button->label()));
                }
                BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top != window && top->isVisible() && top->isWindow())
                        top->close();
                runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
            }
        }
        QVERIFY2(silent.isEmpty(), qPrintable(QLatin1Char('\n') + silent.join(QLatin1Char('\n'))));
        QVERIFY(run.stop());
    }

    void cleanupTestCase() { m_modalCloser.stop(); }
};

ALR_TEST_MAIN(TestEveryPane)
#include "tst_everypane.moc"
