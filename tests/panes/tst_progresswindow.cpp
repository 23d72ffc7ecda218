/*
 * Drives a ProgressWindow through its public calls and checks the panel's visibility, its two
 * bars, the redraw rate, the cancel button and the object's lifetime. Every case builds its own
 * ProgressWindow, so nothing carries over from one to the next. Openings are counted, so a case
 * that opens the panel closes it as often before it ends.
 */
#include "support/TestSupport.h"

#include "panes/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>

namespace {
// Counts the paints of a view.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the view still paints as usual and counting
        // changes nothing about the redraws.
        return false;
    }
};
} // namespace

// Qt Test runs the private slots as test cases; a slot ending in _data fills the table for the one
// of the same name. Q_OBJECT stands in a .cpp here, which is why the .moc file is included at the
// end.
class TestProgressWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsHiddenAndIndeterminate();
    void thousandUpdatesInOneSecondRedrawAboutFiveTimes();
    void negativeProgressShowsIndeterminate_data();
    void negativeProgressShowsIndeterminate();
    void nestedOpenAndClose();
    void surplusCloseIsIgnored();
    void cancelButtonFollowsTargetAndAction();
    void cancelSendsTheActionOnceAndStaysOpen();
    void cancelNeverReachesADestroyedTarget();
    void freePanelIsCentredModalAndActive();
    void sheetPanelBlocksItsWindow();
    void keepsItselfAliveWhileOpen();
    void screenshot();
};

void TestProgressWindow::startsHiddenAndIndeterminate()
{
    ProgressWindow progress;
    QVERIFY(!progress.progressWindow()->isVisible());
    QVERIFY(progress.isIndeterminate());
    QCOMPARE(progress.progress(), 0.0f);
    QCOMPARE(progress.openCount(), 0);
    QVERIFY(progress.cancelButton()->isHidden());
}

void TestProgressWindow::thousandUpdatesInOneSecondRedrawAboutFiveTimes()
{
    ProgressWindow progress;
    progress.open();
    progress.setProgress(0);
    PaintCounter counter;
    progress.progressText()->installEventFilter(&counter);
    QTest::qWait(300); // let the first redraw's interval run out
    counter.paints = 0;

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 1000; ++i) {
        progress.setProgress(i / 10.0f);
        // Holds step i back until i ms have passed, which spreads the calls over about a second.
        // The spin runs no event loop, so a paint counted during the loop comes from inside
        // setProgress().
        while (clock.elapsed() < i)
            ;
    }
    const qint64 spent = clock.elapsed();
    progress.close();
    // One redraw (with its 0.02 s of event loop) at most every 0.2 s; a busy machine may
    // stretch the second, never the rule.
    const qint64 most = spent / 200 + 1;
    // For 1000 ms the limit is 1000 / 200 + 1 = 6; the extra one is the redraw due at once at the
    // start, after the 300 ms wait. The lower limit of 4 catches a window that stops drawing while
    // it is being updated.
    QVERIFY2(counter.paints >= 4 && counter.paints <= most,
             qPrintable(QStringLiteral("%1 redraws in %2 ms").arg(counter.paints).arg(spent)));
    QCOMPARE(progress.progress(), 99.9f);
}

void TestProgressWindow::negativeProgressShowsIndeterminate_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<bool>("indeterminate");
    QTest::addColumn<float>("answer");
    QTest::addColumn<int>("barValue");
    // A negative value switches the bar but does not overwrite the last real one: after 50 and
    // then -1, progress() and the bar's value both stay at 50.
    QTest::newRow("-1 after 50") << QList<float>{50, -1} << true << 50.0f << 50;
    QTest::newRow("0 is an empty bar") << QList<float>{0} << false << 0.0f << 0;
    QTest::newRow("back to determinate") << QList<float>{-1, 30} << false << 30.0f << 30;
    // -0.5 shows that the sign decides, not the exact value -1.
    QTest::newRow("any negative") << QList<float>{70, -0.5f} << true << 70.0f << 70;
    // progress() gives back 140 as set, while the bar's own value stops at 100.
    QTest::newRow("over 100 fills the bar") << QList<float>{140} << false << 140.0f << 100;
}

void TestProgressWindow::negativeProgressShowsIndeterminate()
{
    QFETCH(QList<float>, values);
    QFETCH(bool, indeterminate);
    QFETCH(float, answer);
    QFETCH(int, barValue);
    ProgressWindow progress;
    progress.open();
    for (float value : values)
        progress.setProgress(value);
    QCOMPARE(progress.isIndeterminate(), indeterminate);
    QCOMPARE(progress.indeterminateProgressIndicator()->isVisible(), indeterminate);
    QCOMPARE(progress.determinateProgressIndicator()->isVisible(), !indeterminate);
    QCOMPARE(progress.indeterminateProgressIndicator()->maximum(), 0); // a moving bar
    QCOMPARE(progress.progress(), answer);
    QCOMPARE(progress.determinateProgressIndicator()->value(), barValue);
    progress.close();
}

void TestProgressWindow::nestedOpenAndClose()
{
    ProgressWindow progress;
    progress.open();
    progress.open();
    QCOMPARE(progress.openCount(), 2);
    progress.close();
    QVERIFY(progress.progressWindow()->isVisible());
    progress.close();
    QVERIFY(!progress.progressWindow()->isVisible());
    QCOMPARE(progress.openCount(), 0);
    // And again: the panel can be shown any number of times.
    progress.open();
    QVERIFY(progress.progressWindow()->isVisible());
    progress.close();
    QVERIFY(!progress.progressWindow()->isVisible());
}

void TestProgressWindow::surplusCloseIsIgnored()
{
    ProgressWindow progress;
    // Must be announced before the close() that triggers it. It also makes the case fail if the
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "ProgressWindow closed more often than opened");
    progress.close();
    // If the count fell to -1 here, the next open() would bring it only to 0, with the panel
    // counted as closed.
    QCOMPARE(progress.openCount(), 0);
    // The next open still shows the panel.
    progress.open();
    QVERIFY(progress.progressWindow()->isVisible());
    progress.close();
    QVERIFY(!progress.progressWindow()->isVisible());
}

void TestProgressWindow::cancelButtonFollowsTargetAndAction()
{
    ProgressWindow progress;
    QObject target;
    const int fullWidth = progress.progressText()->width();
    // The text gives up the button's width plus a gap of 10: with a button 80 wide it becomes 90
    // narrower.
    const int give = progress.cancelButton()->width() + 10;

    progress.setCancelTarget(&target);
    QVERIFY(progress.cancelButton()->isHidden());
    QCOMPARE(progress.progressText()->width(), fullWidth);

    progress.setCancelAction([] {});
    QVERIFY(!progress.cancelButton()->isHidden());
    QCOMPARE(progress.progressText()->width(), fullWidth - give);
    // Setting it again changes nothing.
    progress.setCancelAction([] {});
    QCOMPARE(progress.progressText()->width(), fullWidth - give);

    progress.setCancelTarget(nullptr);
    QVERIFY(progress.cancelButton()->isHidden());
    QCOMPARE(progress.progressText()->width(), fullWidth);
    // The text under the bar at full width reaches into the button's place.
    QVERIFY(progress.progressText()->geometry().right()
            >= progress.cancelButton()->geometry().left());
}

void TestProgressWindow::cancelSendsTheActionOnceAndStaysOpen()
{
    ProgressWindow progress;
    QObject target;
    int cancelled = 0;
    progress.setCancelTarget(&target);
    progress.setCancelAction([&] { ++cancelled; });
    progress.open();
    QTest::mouseClick(progress.cancelButton(), Qt::LeftButton);
    QCOMPARE(cancelled, 1);
    QVERIFY(progress.progressWindow()->isVisible());
    // Escape does not end the panel either.
    QTest::keyClick(progress.progressWindow(), Qt::Key_Escape);
    QVERIFY(progress.progressWindow()->isVisible());
    progress.close();
}

void TestProgressWindow::cancelNeverReachesADestroyedTarget()
{
    ProgressWindow progress;
    int cancelled = 0;
    auto *target = new QObject;
    progress.setCancelTarget(target);
    progress.setCancelAction([&] { ++cancelled; });
    // The window must notice that the target is gone. The action touches only the local counter,
    // so a call that still got through would show as 1 rather than crash.
    delete target;
    progress.cancelButtonPressed();
    QCOMPARE(cancelled, 0);
}

void TestProgressWindow::freePanelIsCentredModalAndActive()
{
    ProgressWindow progress;
    progress.setHeadlineTextString(QStringLiteral("Opening “Lorimer Family”"));
    progress.open();
    QDialog *panel = progress.progressWindow();
    QCOMPARE(panel->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), panel);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(panel->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(panel->frameGeometry().center().y() - screen.center().y()) <= 1);
    // Activation is reported by the window system through the event loop, so it is waited for; the
    // modal state above is there as soon as open() returns.
    QTRY_COMPARE(QApplication::activeWindow(), panel);
    progress.close();
    QVERIFY(!QApplication::activeModalWidget());
}

void TestProgressWindow::sheetPanelBlocksItsWindow()
{
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ProgressWindow progress(&window);
    QCOMPARE(progress.windowForSheet(), &window);
    progress.open();
    QCOMPARE(QApplication::activeModalWidget(), progress.progressWindow());
    QVERIFY(qAbs(progress.progressWindow()->frameGeometry().center().x()
                 - window.frameGeometry().center().x())
            <= 1);
    progress.close();
    QVERIFY(!progress.progressWindow()->isVisible());
}

void TestProgressWindow::keepsItselfAliveWhileOpen()
{
    auto progress = std::make_shared<ProgressWindow>();
    std::weak_ptr<ProgressWindow> watch = progress;
    ProgressWindowProtocol *driver = progress.get();
    driver->open();
    // Drops the only outside owner. From here the open panel has to keep the object alive, and
    // driver stays valid on that account alone.
    progress.reset();
    QVERIFY(!watch.expired());
    driver->setProgress(10);
    driver->close();
    // The release may come only once the event loop runs again, so it is waited for; driver must
    // not be used after close().
    QTRY_VERIFY(watch.expired());
}

void TestProgressWindow::screenshot()
{
    ProgressWindow progress;
    progress.setHeadlineTextString(QStringLiteral("Importing “lorimer.ged”"));
    progress.setInformativeTextString(
        QStringLiteral("Reading persons, families and their events from the GEDCOM file."));
    progress.setProgressTextUnderIndicator(QStringLiteral("1 204 of 3 018 records"));
    QObject target;
    progress.setCancelTarget(&target);
    progress.setCancelAction([] {});
    progress.open();
    progress.setProgress(40);
    // Longer than the 0.2 s redraw interval, so that the next setProgress() is due to draw.
    QTest::qWait(250);
    progress.setProgress(40); // a due redraw shows the texts
    const QString path = TestSupport::grabToPng(progress.progressWindow(),
                                                QStringLiteral("progress-window"));
    QVERIFY(QFile::exists(path));
    progress.close();
}

ALR_TEST_MAIN(TestProgressWindow)
#include "tst_progresswindow.moc"
