#include "PaneTour.h"

using namespace PaneTour;

// Every enabled button of every pane's bottom bar, used in the running program over the sample
// tree: each changes something a person sees.
class TestEveryPaneButton : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalCloser> m_closer;

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(arborlore_sample_tree);
        m_closer = std::make_unique<ModalCloser>();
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
                const int modalsBefore = m_closer->closed;
                const int windowsBefore = int(QApplication::topLevelWidgets().size());
                QTest::mouseClick(button, Qt::LeftButton);
                runEventLoop(200);
                const bool widget = BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(window);
                const bool changed = window->grab().toImage() != before;
                if (!widget && !changed && m_closer->closed == modalsBefore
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

    void cleanupTestCase() { m_closer.reset(); }
};

ALR_TEST_MAIN(TestEveryPaneButton)
#include "tst_everypanebutton.moc"
