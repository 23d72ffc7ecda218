/*
 * Checks that notifications reach the right observers, and what happens when handlers change the
 * list of observers or post again while a delivery is running. An observer is registered under an
 * owner pointer, a name and optionally a sender, and can be removed by any of these or by token.
 * Owners and senders serve only as addresses here, so plain local integers stand in for them. Most
 * tests use a center of their own; the one with a worker thread uses the shared default center and
 * has to clean up after itself.
 */
#include "support/TestSupport.h"

#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QThread>

class TestNotificationCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversByNameAndSender();
    void removalInsideHandlerIsSafe();
    void removalByNameSenderAndToken();
    void addedDuringPostWaitsForTheNextPost();
    void nestedPosts();
    void postOnMainThreadFromAWorker();
};

void TestNotificationCenter::deliversByNameAndSender()
{
    NotificationCenter nc;
    int a = 0, b = 0, any = 0;
    int senderA = 0, senderB = 0;
    nc.addObserver(this, QStringLiteral("N"), &senderA, [&](const Notification &) { ++a; });
    nc.addObserver(this, QStringLiteral("N"), &senderB, [&](const Notification &) { ++b; });
    QVariant seen;
    // Registered without a sender, so it hears this name from everyone.
    nc.addObserver(this, QStringLiteral("N"), [&](const Notification &n) {
        ++any;
        seen = n.userInfo.value(QStringLiteral("k"));
    });
    // Two of the three observers match: the one bound to this sender and the one without a sender.
    // The other name on the next line reaches nobody.
    nc.postNotification(QStringLiteral("N"), &senderA, {{QStringLiteral("k"), 7}});
    nc.postNotification(QStringLiteral("Other"), &senderA);
    QCOMPARE(a, 1);
    QCOMPARE(b, 0);
    QCOMPARE(any, 1);
    QCOMPARE(seen.toInt(), 7);
    // Removing by owner alone drops all three registrations, whatever their sender.
    nc.removeObserver(this);
    nc.postNotification(QStringLiteral("N"), &senderA);
    QCOMPARE(any, 1);
    QCOMPARE(nc.observerCount(), 0);
}

void TestNotificationCenter::removalInsideHandlerIsSafe()
{
    NotificationCenter nc;
    int first = 0, second = 0;
    int owner2 = 0;
    // Must be registered first, since it has to run before the observer it removes. That one may
    // then no longer be called, even within the same post, and the second post finds nobody.
    nc.addObserver(this, QStringLiteral("N"), [&](const Notification &) {
        ++first;
        nc.removeObserver(&owner2);
        nc.removeObserver(this);
    });
    nc.addObserver(&owner2, QStringLiteral("N"), [&](const Notification &) { ++second; });
    nc.postNotification(QStringLiteral("N"));
    nc.postNotification(QStringLiteral("N"));
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);
}

void TestNotificationCenter::removalByNameSenderAndToken()
{
    NotificationCenter nc;
    int senderA = 0, senderB = 0;
    int fromA = 0, fromB = 0, other = 0, byToken = 0;
    nc.addObserver(this, QStringLiteral("N"), &senderA, [&](const Notification &) { ++fromA; });
    nc.addObserver(this, QStringLiteral("N"), &senderB, [&](const Notification &) { ++fromB; });
    nc.addObserver(this, QStringLiteral("Other"), [&](const Notification &) { ++other; });
    // Here the address serves as owner, not as sender, so removals for this owner leave the
    // registration alone and only the token ends it.
    const auto token = nc.addObserver(&senderB, QStringLiteral("N"),
                                      [&](const Notification &) { ++byToken; });

    nc.removeObserver(this, QStringLiteral("N"), &senderA); // only that sender
    nc.removeObserverToken(token);
    nc.postNotification(QStringLiteral("N"), &senderA);
    nc.postNotification(QStringLiteral("N"), &senderB);
    nc.postNotification(QStringLiteral("Other"));
    QCOMPARE(fromA, 0);
    QCOMPARE(fromB, 1);
    QCOMPARE(other, 1);
    QCOMPARE(byToken, 0);

    nc.removeObserver(this, QStringLiteral("N")); // every sender
    nc.postNotification(QStringLiteral("N"), &senderB);
    QCOMPARE(fromB, 1);
    // What remains is the observer of the other name.
    QCOMPARE(nc.observerCount(), 1);
}

void TestNotificationCenter::addedDuringPostWaitsForTheNextPost()
{
    NotificationCenter nc;
    int late = 0;
    bool added = false;
    nc.addObserver(this, QStringLiteral("N"), [&](const Notification &) {
        // Without the flag each post would register one more observer, and the counts below would
        // no longer show when the first one starts.
        if (!added) {
            added = true;
            nc.addObserver(this, QStringLiteral("N"), [&](const Notification &) { ++late; });
        }
    });
    nc.postNotification(QStringLiteral("N"));
    QCOMPARE(late, 0);
    nc.postNotification(QStringLiteral("N"));
    QCOMPARE(late, 1);
}

void TestNotificationCenter::nestedPosts()
{
    NotificationCenter nc;
    QStringList order;
    int owner2 = 0;
    nc.addObserver(this, QStringLiteral("Outer"), [&](const Notification &) {
        order << QStringLiteral("outer");
        // Delivery is synchronous: the inner handler finishes before this call returns, so "inner"
        // is recorded before the removal below. The second outer observer is then gone before its
        // turn.
        nc.postNotification(QStringLiteral("Inner"));
        nc.removeObserver(&owner2); // removed while the outer post still runs
    });
    nc.addObserver(&owner2, QStringLiteral("Outer"), [&](const Notification &) {
        order << QStringLiteral("outer2");
    });
    nc.addObserver(this, QStringLiteral("Inner"), [&](const Notification &) {
        order << QStringLiteral("inner");
    });
    nc.postNotification(QStringLiteral("Outer"));
    QCOMPARE(order, (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));
    QCOMPARE(nc.observerCount(), 2);
}

void TestNotificationCenter::postOnMainThreadFromAWorker()
{
    // The default center outlives this function while the handler refers to its locals, so the
    // observer has to be removed at the end.
    NotificationCenter &nc = NotificationCenter::defaultCenter();
    QThread *deliveredOn = nullptr;
    int value = 0;
    nc.addObserver(this, QStringLiteral("WorkerDone"), [&](const Notification &n) {
        deliveredOn = QThread::currentThread();
        value = n.userInfo.value(QStringLiteral("value")).toInt();
    });
    QThread *worker = QThread::create([&nc] {
        nc.postOnMainThread(QStringLiteral("WorkerDone"), nullptr, {{QStringLiteral("value"), 3}});
    });
    worker->start();
    // Waiting blocks this thread without running its event loop, so the queued notification cannot
    // arrive yet and the value is still 0 below. The worker is deleted only once it has finished.
    QVERIFY(worker->wait(5000));
    delete worker;
    QCOMPARE(value, 0); // queued, not delivered on the worker
    // Runs the event loop until the value arrives or the time limit passes; a plain comparison
    // would still see 0.
    QTRY_COMPARE(value, 3);
    QCOMPARE(deliveredOn, QThread::currentThread());
    nc.removeObserver(this);
}

ALR_TEST_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
