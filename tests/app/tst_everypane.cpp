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

#include <QApplication>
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
    static bool settle(MainWindow *window)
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
        runEventLoop(400); // the pane's slide and the title's fade end

        return timer.elapsed() < 20000;
    }

    // Closes the windows a pane may have put up (pop-overs, modal sheets) as soon as they show.
    QTimer m_modalCloser;

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(arborlore_sample_tree);
        m_modalCloser.setInterval(50);
        connect(&m_modalCloser, &QTimer::timeout, this, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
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
        run.start();
        run.controller->setQuitHandler([] {});
        run.controller->applicationWillFinishLaunching();
        run.controller->applicationDidFinishLaunching();
        const QString path =
            persons ? makeSyntheticDatabase(databasesFolder(), QStringLiteral("Large Tree"), persons)
                    : QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
        QVERIFY(!path.isEmpty());
        MyDocument *document = run.open(path).document;
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        window->resize(1280, 820);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        settle(window);
        const QString tree = persons ? QStringLiteral("10000") : QStringLiteral("sample");

        QStringList identifiers;
        for (const PaneCategoryPtr &category : window->allAvailablePaneCategories()->categories())
            for (const PaneCategoryBaseFunctionPtr &function : category->functions())
                if (function && function->enabled() && !function->functionIdentifier().isEmpty()
                    && !function->functionIdentifier().endsWith(QLatin1String("Placeholder"))
                    && !identifiers.contains(function->functionIdentifier()))
                    identifiers << function->functionIdentifier();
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

    void cleanupTestCase() { m_modalCloser.stop(); }
};

ALR_TEST_MAIN(TestEveryPane)
#include "tst_everypane.moc"
