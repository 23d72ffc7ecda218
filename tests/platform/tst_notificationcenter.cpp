#include "support/TestSupport.h"

#include "platform/NotificationCenter.h"

#include <QApplication>

class TestNotificationCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversByNameAndSender();
    void removalInsideHandlerIsSafe();
};

void TestNotificationCenter::deliversByNameAndSender()
{
    NotificationCenter nc;
    int a = 0, b = 0, any = 0;
    int senderA = 0, senderB = 0;
    nc.addObserver(this, QStringLiteral("N"), &senderA, [&](const Notification &) { ++a; });
    nc.addObserver(this, QStringLiteral("N"), &senderB, [&](const Notification &) { ++b; });
    QVariant seen;
    nc.addObserver(this, QStringLiteral("N"), [&](const Notification &n) {
        ++any;
        seen = n.userInfo.value(QStringLiteral("k"));
    });
    nc.postNotification(QStringLiteral("N"), &senderA, {{QStringLiteral("k"), 7}});
    nc.postNotification(QStringLiteral("Other"), &senderA);
    QCOMPARE(a, 1);
    QCOMPARE(b, 0);
    QCOMPARE(any, 1);
    QCOMPARE(seen.toInt(), 7);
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

ALR_TEST_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
