/*
 * Checks callbacks that run when the event loop has nothing left to do and is about to sleep. The
 * tests register observers with addObserver(), let spin() run a real loop for some milliseconds,
 * and look at what the callbacks recorded in local variables. The handle from addObserver() is the
 * means to cancel an observer or to ask whether it still waits. Callbacks capture locals by
 * reference, so none may be left to fire once its test has returned; a local target sees to that
 * by cancelling its observers when it is destroyed.
 */
#include "support/TestSupport.h"

#include "platform/RunLoopObserver.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <memory>

using namespace RunLoopObserver;

namespace {

// Runs a real event loop: QTest::qWait processes events without ever waiting, so the event
// dispatcher would never announce that it is about to block.
void spin(int ms = 30)
{
    // The timer ends the loop after ms milliseconds. Until then exec() blocks whenever nothing is
    // pending, which is the moment the observers wait for.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TestRunLoopObserver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firesOnceWithItsParameter();
    void runsAfterQueuedWork();
    void invalidatedBeforeFiringNeverFires();
    void destroyedTargetCancels();
    void repeatsUntilInvalidated();
    void repeatingObserverLetsTheLoopSleep();
    void runsAfterPendingPaints();
    void lowerOrderFirstThenInsertionOrder();
    void invalidatingAnotherDueObserverFromACallback();
    void addedFromACallbackWaitsForTheNextPass();
    void refusesBadArguments();
};

void TestRunLoopObserver::firesOnceWithItsParameter()
{
    QObject target;
    QVariantList seen;
    const Handle h = addObserver(
        &target, [&](const QVariant &p) { seen << p; },
        QVariantMap{{QStringLiteral("isFirstPane"), true}}, Activity::BeforeWaiting, 0, false);
    QVERIFY(!h.isNull());
    QVERIFY(isScheduled(h));
    QVERIFY(seen.isEmpty()); // never synchronously
    spin();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().toMap().value(QStringLiteral("isFirstPane")).toBool(), true);
    // An observer that does not repeat is dropped once it has fired, and its handle goes stale
    // with it.
    QVERIFY(!isScheduled(h));
    invalidateAndRemoveObserver(h); // finished handle: ignored
    spin();
    QCOMPARE(seen.size(), 1);
}

void TestRunLoopObserver::runsAfterQueuedWork()
{
    QObject target;
    QStringList order;
    // Registered before the other work is queued, yet expected after it: queued events are
    // delivered before the loop can sleep.
    addObserver(&target, [&] { order << QStringLiteral("observer"); });
    QMetaObject::invokeMethod(
        &target, [&] { order << QStringLiteral("queued"); }, Qt::QueuedConnection);
    spin();
    QCOMPARE(order, (QStringList{QStringLiteral("queued"), QStringLiteral("observer")}));
}

void TestRunLoopObserver::invalidatedBeforeFiringNeverFires()
{
    QObject target;
    int runs = 0;
    const Handle h = addObserver(&target, [&] { ++runs; });
    invalidateAndRemoveObserver(h);
    QVERIFY(!isScheduled(h));
    invalidateAndRemoveObserver(h); // twice: harmless
    invalidateAndRemoveObserver(Handle());
    spin();
    QCOMPARE(runs, 0);
}

void TestRunLoopObserver::destroyedTargetCancels()
{
    auto target = std::make_unique<QObject>();
    int runs = 0;
    const Handle h = addObserver(target.get(), [&] { ++runs; });
    target.reset();
    // Destroying the target cancels at once, not at the next pass of the loop.
    QVERIFY(!isScheduled(h));
    spin();
    QCOMPARE(runs, 0);

    // Without a target the observer lives until it fires.
    const Handle free = addObserver(nullptr, [&] { ++runs; });
    QVERIFY(isScheduled(free));
    spin();
    QCOMPARE(runs, 1);
}

void TestRunLoopObserver::repeatsUntilInvalidated()
{
    QObject target;
    int runs = 0;
    Handle h;
    // h is declared first and captured by reference, so the callback sees the handle assigned here
    // and can cancel itself from inside its own run.
    h = addObserver(
        &target,
        [&] {
            if (++runs == 3)
                invalidateAndRemoveObserver(h);
        },
        Activity::BeforeWaiting, 0, true);
    // One spin may bring fewer than three passes, as the loop sleeps between wake-ups. The limit
    // of 5 ends the test if the observer stops firing.
    for (int i = 0; i < 5 && runs < 3; ++i)
        spin(20);
    QCOMPARE(runs, 3);
    spin();
    QCOMPARE(runs, 3);
}

void TestRunLoopObserver::repeatingObserverLetsTheLoopSleep()
{
    QObject target;
    int runs = 0;
    const Handle h = addObserver(
        &target, [&] { ++runs; }, Activity::BeforeWaiting, 0, true);
    // Running the callback must not itself wake the loop, or each pass would cause the next and
    // the count would go far past 20.
    spin(100);
    invalidateAndRemoveObserver(h);
    // Once per wake-up, not a busy loop.
    QVERIFY2(runs >= 1 && runs < 20, qPrintable(QString::number(runs)));
}

namespace {
// Writes one entry per paint. paintEvent() dereferences log, so it must be set before the widget
// is shown.
class PaintRecorder : public QWidget
{
public:
    QStringList *log = nullptr;

protected:
    void paintEvent(QPaintEvent *) override { *log << QStringLiteral("paint"); }
};
} // namespace

// What a loading screen relies on: what was asked to be drawn is drawn before the observer runs.
void TestRunLoopObserver::runsAfterPendingPaints()
{
    QStringList log;
    PaintRecorder widget;
    widget.log = &log;
    widget.resize(100, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    spin(50);
    // Drops the paints of the first showing, so that the entries checked below belong to the
    // update() that follows.
    log.clear();
    // update() just posts a paint request; the drawing happens when the loop handles it.
    widget.update();
    addObserver(&widget, [&] { log << QStringLiteral("observer"); });
    spin(100);
    QVERIFY(!log.isEmpty());
    QCOMPARE(log.first(), QStringLiteral("paint"));
    QVERIFY(log.contains(QStringLiteral("observer")));
}

void TestRunLoopObserver::lowerOrderFirstThenInsertionOrder()
{
    QObject target;
    QStringList order;
    // The inner lambda copies the pointer what, which stays valid because string literals live as
    // long as the program.
    auto record = [&](const char *what) { return [&order, what] { order << QLatin1String(what); }; };
    // Registered with orders 1, 0, -1, 0 and expected as -1, 0, 0, 1; the two with order 0 keep
    // the sequence they were added in.
    addObserver(&target, record("order1"), Activity::BeforeWaiting, 1);
    addObserver(&target, record("order0-a"), Activity::BeforeWaiting, 0);
    addObserver(&target, record("order-1"), Activity::BeforeWaiting, -1);
    addObserver(&target, record("order0-b"), Activity::BeforeWaiting, 0);
    spin();
    QCOMPARE(order, (QStringList{QStringLiteral("order-1"), QStringLiteral("order0-a"),
                                 QStringLiteral("order0-b"), QStringLiteral("order1")}));
}

void TestRunLoopObserver::invalidatingAnotherDueObserverFromACallback()
{
    QObject target;
    int second = 0;
    Handle h2;
    // h2 is still null here but holds the second handle by the time this runs. Both observers are
    // due in the same pass, so the cancellation must count even for one whose turn has already
    // come up.
    addObserver(&target, [&] { invalidateAndRemoveObserver(h2); });
    h2 = addObserver(&target, [&] { ++second; });
    spin();
    QCOMPARE(second, 0);
}

void TestRunLoopObserver::addedFromACallbackWaitsForTheNextPass()
{
    QObject target;
    int pass = 0;
    // INT_MIN puts the counter ahead of the other observers, so pass already holds the number of
    // the current pass when they run.
    const Handle counter = addObserver(
        &target, [&] { ++pass; }, Activity::BeforeWaiting, INT_MIN, true);
    int firstPass = -1, secondPass = -1;
    addObserver(&target, [&] {
        firstPass = pass;
        // INT_MAX would place this one last in the running pass if it were let in, and secondPass
        // would equal firstPass. If the first is 1, the second must be at least 2.
        addObserver(&target, [&] { secondPass = pass; }, Activity::BeforeWaiting, INT_MAX);
    });
    spin();
    invalidateAndRemoveObserver(counter);
    // Both values start at -1, so a callback that did not run makes one of these two checks fail.
    QVERIFY(firstPass > 0);
    QVERIFY2(secondPass > firstPass, qPrintable(QStringLiteral("%1 %2").arg(firstPass).arg(secondPass)));
}

void TestRunLoopObserver::refusesBadArguments()
{
    QObject target;
    QVERIFY(addObserver(&target, std::function<void()>()).isNull());
    // The extra QVariant selects the overload whose callback takes the parameter; an empty
    // function is refused there as well.
    QVERIFY(addObserver(&target, std::function<void(const QVariant &)>(), QVariant()).isNull());
    // The callback is usable here, so it is the activity value that gets refused.
    QVERIFY(addObserver(&target, [] {}, Activity(2)).isNull());
    QVERIFY(!isScheduled(Handle()));
}

ALR_TEST_MAIN(TestRunLoopObserver)
#include "tst_runloopobserver.moc"
