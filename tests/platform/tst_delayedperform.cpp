/*
 * Checks DelayedPerform, which runs a function on behalf of a target object after a delay in
 * seconds and can cancel requests by target or by target and key. Requests run from the event
 * loop, so the tests wait with QTRY_COMPARE or qWait() before they look at the result.
 * pendingPerformRequestCount() shows how many requests are still waiting.
 */
#include "support/TestSupport.h"

#include "platform/DelayedPerform.h"

#include <QElapsedTimer>

#include <memory>

using namespace DelayedPerform;

class TestDelayedPerform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsOnceAfterTheDelay();
    void neverRunsSynchronously();
    void sameKeyRunsTwiceUnlessCancelled();
    void cancelByKeyAndByTarget();
    void destroyedTargetCancels();
    void performMayRescheduleAndCancelItself();
    void refusesMissingTargetOrFunction();
};

void TestDelayedPerform::runsOnceAfterTheDelay()
{
    QObject target;
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 ranAfter = -1;
    QVERIFY(performAfterDelay(&target, QStringLiteral("check"), 0.1, [&] {
        ++runs;
        ranAfter = clock.elapsed();
    }));
    QCOMPARE(pendingPerformRequestCount(&target), 1);
    QTRY_COMPARE(runs, 1);
    // The delay of 0.1 is 100 ms. Coarse Qt timers may fire up to 5% early, so 95 ms is accepted.
    QVERIFY2(ranAfter >= 95, qPrintable(QString::number(ranAfter)));
    // Waits longer than another full delay, which would reveal a repeating timer.
    QTest::qWait(150);
    QCOMPARE(runs, 1);
    QCOMPARE(pendingPerformRequestCount(&target), 0);
}

void TestDelayedPerform::neverRunsSynchronously()
{
    QObject target;
    QStringList order;
    performAfterDelay(&target, QStringLiteral("b"), 0.0, [&] { order << QStringLiteral("b"); });
    // A negative delay counts as none. The request still waits for the event loop and keeps its
    // place behind the one made before it.
    performAfterDelay(&target, QStringLiteral("c"), -1.0, [&] { order << QStringLiteral("c"); });
    order << QStringLiteral("a");
    QTRY_COMPARE(order.size(), 3);
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(order, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

void TestDelayedPerform::sameKeyRunsTwiceUnlessCancelled()
{
    QObject target;
    int runs = 0;
    performAfterDelay(&target, QStringLiteral("k"), 0.01, [&] { ++runs; });
    // A second request with the same key does not replace the first; both stay pending and both
    // run.
    performAfterDelay(&target, QStringLiteral("k"), 0.01, [&] { ++runs; });
    QCOMPARE(pendingPerformRequestCount(&target, QStringLiteral("k")), 2);
    QTRY_COMPARE(runs, 2);

    // The usual coalescing pattern: cancel the previous request, then ask again.
    runs = 0;
    // Each round removes the request of the round before, so only the third is left to run.
    for (int i = 0; i < 3; ++i) {
        cancelPreviousPerformRequests(&target, QStringLiteral("k"));
        performAfterDelay(&target, QStringLiteral("k"), 0.01, [&] { ++runs; });
    }
    QTest::qWait(80);
    QCOMPARE(runs, 1);
}

void TestDelayedPerform::cancelByKeyAndByTarget()
{
    QObject a, b;
    QStringList ran;
    // The returned function keeps its own copy of the text, as the argument is gone by the time it
    // runs.
    auto record = [&](const QString &what) { return [&ran, what] { ran << what; }; };
    performAfterDelay(&a, QStringLiteral("x"), 0.02, record(QStringLiteral("a.x")));
    performAfterDelay(&a, QStringLiteral("y"), 0.02, record(QStringLiteral("a.y")));
    performAfterDelay(&b, QStringLiteral("x"), 0.02, record(QStringLiteral("b.x")));
    performAfterDelay(&b, QStringLiteral("y"), 0.02, record(QStringLiteral("b.y")));

    cancelPreviousPerformRequests(&a, QStringLiteral("x"));
    // Without a key everything pending for b is cancelled. The unknown key on the next line
    // removes nothing, so only a.y remains.
    cancelPreviousPerformRequests(&b);
    cancelPreviousPerformRequests(&a, QStringLiteral("unknown"));
    QCOMPARE(pendingPerformRequestCount(&a), 1);
    QCOMPARE(pendingPerformRequestCount(&b), 0);
    QTest::qWait(80);
    QCOMPARE(ran, QStringList{QStringLiteral("a.y")});
}

void TestDelayedPerform::destroyedTargetCancels()
{
    auto target = std::make_unique<QObject>();
    auto payload = std::make_shared<int>(0);
    std::weak_ptr<int> watch = payload;
    int runs = 0;
    performAfterDelay(target.get(), QStringLiteral("k"), 0.01, [&runs, payload] { ++runs; });
    // From here on the request holds the only reference to the payload, so watch expires exactly
    // when the request is released.
    payload.reset();
    target.reset();
    // The request and what it captured are released with the target, not when it was due.
    QVERIFY(watch.expired());
    // Waits past the 10 ms at which the request was due, to show that it does not run late either.
    QTest::qWait(50);
    QCOMPARE(runs, 0);
}

void TestDelayedPerform::performMayRescheduleAndCancelItself()
{
    QObject target;
    int runs = 0;
    // A std::function with a name, because the lambda has to pass itself on. It captures by
    // reference, so step must stay alive until the last run.
    std::function<void()> step = [&] {
        ++runs;
        cancelPreviousPerformRequests(&target); // nothing pending: harmless
        // The running request no longer counts as pending, so the cancel above does not stop the
        // chain. It ends here after the third run.
        if (runs < 3)
            performAfterDelay(&target, QStringLiteral("step"), 0.0, step);
    };
    performAfterDelay(&target, QStringLiteral("step"), 0.0, step);
    QTRY_COMPARE(runs, 3);
    QTest::qWait(30);
    QCOMPARE(runs, 3);
}

void TestDelayedPerform::refusesMissingTargetOrFunction()
{
    QObject target;
    // A request without a target or function is refused with false and leaves nothing pending.
    // Cancelling for a null target is allowed and does nothing.
    QVERIFY(!performAfterDelay(nullptr, QStringLiteral("k"), 0.0, [] {}));
    QVERIFY(!performAfterDelay(&target, QStringLiteral("k"), 0.0, {}));
    QCOMPARE(pendingPerformRequestCount(&target), 0);
    cancelPreviousPerformRequests(nullptr);
}

ALR_TEST_MAIN(TestDelayedPerform)
#include "tst_delayedperform.moc"
