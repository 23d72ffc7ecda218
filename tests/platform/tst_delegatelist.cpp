/*
 * Checks that DelegateList keeps a delegate once, in the order added, and that callbacks may
 * change the list while forEach() is running. Listener just counts its calls.
 */
#include "support/TestSupport.h"

#include "platform/DelegateList.h"

namespace {

struct Listener
{
    int calls = 0;
};

} // namespace

class TestDelegateList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsOneEntryPerDelegate();
    void removalDuringDispatch();
    void additionDuringDispatchWaitsForTheNextCall();
};

void TestDelegateList::keepsOneEntryPerDelegate()
{
    DelegateList<Listener> list;
    Listener a, b;
    list.addDelegate(&a);
    list.addDelegate(&b);
    // Adding a delegate again or adding null is ignored, so the count stays at 2.
    list.addDelegate(&a);
    list.addDelegate(nullptr);
    QCOMPARE(list.count(), 2);
    list.forEach([](Listener *l) { ++l->calls; });
    QCOMPARE(a.calls, 1);
    QCOMPARE(b.calls, 1);
    QCOMPARE(list.delegates().front(), &a); // in the order added

    list.removeDelegate(&a);
    // Removing a delegate that is no longer there does nothing.
    list.removeDelegate(&a);
    QVERIFY(!list.contains(&a));
    QCOMPARE(list.count(), 1);
    list.clear();
    QVERIFY(list.isEmpty());
}

void TestDelegateList::removalDuringDispatch()
{
    DelegateList<Listener> list;
    Listener a, b, c;
    list.addDelegate(&a);
    list.addDelegate(&b);
    list.addDelegate(&c);
    list.forEach([&](Listener *l) {
        ++l->calls;
        if (l == &a) {
            list.removeDelegate(&a); // itself
            // b was next in line but must be skipped, since a removed delegate may already be
            // destroyed. c still gets its call.
            list.removeDelegate(&b); // one not yet called
        }
    });
    QCOMPARE(a.calls, 1);
    QCOMPARE(b.calls, 0);
    QCOMPARE(c.calls, 1);
    QCOMPARE(list.count(), 1);

    // Clearing from inside stops the dispatch.
    list.addDelegate(&a);
    int called = 0;
    list.forEach([&](Listener *) {
        ++called;
        // The list holds c and a at this point; clearing it during the first call means the second
        // is never made.
        list.clear();
    });
    QCOMPARE(called, 1);
}

void TestDelegateList::additionDuringDispatchWaitsForTheNextCall()
{
    DelegateList<Listener> list;
    Listener a, late;
    list.addDelegate(&a);
    list.forEach([&](Listener *l) {
        ++l->calls;
        // A delegate added during a pass is not called until the next one. The second forEach()
        // therefore gives late its first call and a its second.
        list.addDelegate(&late);
    });
    QCOMPARE(late.calls, 0);
    list.forEach([](Listener *l) { ++l->calls; });
    QCOMPARE(late.calls, 1);
    QCOMPARE(a.calls, 2);
}

ALR_TEST_MAIN(TestDelegateList)
#include "tst_delegatelist.moc"
