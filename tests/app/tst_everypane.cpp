#include "PaneTour.h"

using namespace PaneTour;

// Every function of the sidebar, chosen in the running program over the sample tree and over a
// 10 000-person tree: each opens a pane of its own without an error, in the light and the dark
// appearance, and leaves a picture of it behind for a person to look at.
class TestEveryPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalCloser> m_closer;

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(arborlore_sample_tree);
        m_closer = std::make_unique<ModalCloser>();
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
                failures << identifier
                                + QStringLiteral(": still loading after %1 s").arg(loadingLimitMilliseconds() / 1000);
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

    void cleanupTestCase() { m_closer.reset(); }
};

ALR_TEST_MAIN(TestEveryPane)
#include "tst_everypane.moc"
