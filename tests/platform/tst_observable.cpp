/*
 * Checks the notices an object sends around a change of one of its keys, which observers get them,
 * and how the list of observers behaves while notices go out. A setter announces the change,
 * writes the value and then reports it, so handlers see the old value in the prior notice and the
 * new one afterwards. Handlers here add observers, remove them and even delete the observed object
 * during dispatch. The last tests fix the memory size and the rules for copying.
 */
#include "support/TestSupport.h"

#include "platform/Observable.h"

#include <memory>

namespace {

// How a model object uses the helper: every setter brackets its change.
class Person : public Observable
{
public:
    const QString &name() const { return m_name; }
    // The write must stay between the two calls, or the prior notice would already show the new
    // value. The final call may end in a handler that deletes this object, so no member may be
    // used after it.
    void setName(const QString &name)
    {
        willChangeValueForKey(QStringLiteral("name"));
        m_name = name;
        didChangeValueForKey(QStringLiteral("name"));
    }

private:
    QString m_name;
};

const QString Name = QStringLiteral("name");

} // namespace

class TestObservable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noticesPerOptions_data();
    void noticesPerOptions();
    void priorNoticeSeesTheOldValue();
    void onlyTheObservedKey();
    void removalByObserverAndKey();
    void removalDuringDispatch();
    void addedDuringDispatchWaitsForTheNextChange();
    void objectDestroyedInsideAHandler();
    void lightUntilObserved();
    void copiesStartWithoutObservers();
};

void TestObservable::noticesPerOptions_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("expected"); // i = initial notice, p = prior, a = after

    QTest::newRow("none") << int(Observable::NoOptions) << QStringLiteral("a");
    QTest::newRow("initial") << int(Observable::Initial) << QStringLiteral("i a");
    QTest::newRow("prior") << int(Observable::Prior) << QStringLiteral("p a");
    QTest::newRow("initial+prior") << int(Observable::Initial | Observable::Prior)
                                   << QStringLiteral("i p a");
}

void TestObservable::noticesPerOptions()
{
    QFETCH(int, options);
    QFETCH(QString, expected);
    Person person;
    QStringList seen;
    // True only while addObserver() runs. The initial notice arrives inside that call, so the flag
    // tells it apart from the notice after a change.
    bool adding = true;
    person.addObserver(
        this, Name,
        [&](const QString &key, bool isPrior) {
            QCOMPARE(key, Name);
            seen << (adding ? QStringLiteral("i") : isPrior ? QStringLiteral("p")
                                                            : QStringLiteral("a"));
        },
        Observable::ObservingOptions(options));
    adding = false;
    person.setName(QStringLiteral("Ada"));
    QCOMPARE(seen.join(QLatin1Char(' ')), expected);
}

void TestObservable::priorNoticeSeesTheOldValue()
{
    Person person;
    // Set before anyone observes, so it leaves no entry in the list below.
    person.setName(QStringLiteral("Old"));
    QStringList seen;
    person.addObserver(
        this, Name, [&](const QString &, bool isPrior) {
            seen << (isPrior ? QStringLiteral("before:") : QStringLiteral("after:")) + person.name();
        },
        Observable::Prior);
    person.setName(QStringLiteral("New"));
    QCOMPARE(seen, (QStringList{QStringLiteral("before:Old"), QStringLiteral("after:New")}));
}

void TestObservable::onlyTheObservedKey()
{
    Observable object;
    int name = 0, color = 0;
    object.addObserver(this, Name, [&](const QString &, bool) { ++name; });
    object.addObserver(this, QStringLiteral("color"), [&](const QString &, bool) { ++color; });
    // Without the Prior option this call sends nothing, so the pair of calls counts once and not
    // twice.
    object.willChangeValueForKey(Name);
    object.didChangeValueForKey(Name);
    object.didChangeValueForKey(QStringLiteral("other"));
    QCOMPARE(name, 1);
    QCOMPARE(color, 0);
    QVERIFY(object.isObservingKey(Name));
    QVERIFY(!object.isObservingKey(QStringLiteral("other")));
}

void TestObservable::removalByObserverAndKey()
{
    Observable object;
    int mine = 0, theirs = 0, mineColor = 0;
    int other = 0;
    object.addObserver(this, Name, [&](const QString &, bool) { ++mine; });
    object.addObserver(this, QStringLiteral("color"), [&](const QString &, bool) { ++mineColor; });
    object.addObserver(&other, Name, [&](const QString &, bool) { ++theirs; });
    QCOMPARE(object.observerCount(), 3);

    // Takes away one of this observer's two registrations; its other key and the other observer's
    // registration for the same key must survive.
    object.removeObserver(this, Name);
    object.didChangeValueForKey(Name);
    object.didChangeValueForKey(QStringLiteral("color"));
    QCOMPARE(mine, 0);
    QCOMPARE(theirs, 1);
    QCOMPARE(mineColor, 1);

    // Without a key, everything that is left of this observer goes, here the one for color. One
    // registration of the other observer remains.
    object.removeObserver(this);
    object.didChangeValueForKey(QStringLiteral("color"));
    QCOMPARE(mineColor, 1);
    QCOMPARE(object.observerCount(), 1);
    object.removeAllObservers();
    QVERIFY(!object.hasObservers());
    object.removeObserver(this); // nothing left: harmless
}

void TestObservable::removalDuringDispatch()
{
    Observable object;
    int first = 0, second = 0, self = 0;
    int owner2 = 0, owner3 = 0;
    // Runs before the observer it removes, so that one is never called, not even in the first
    // round. The third removes itself when first called; thus two rounds count 2, 0 and 1.
    object.addObserver(this, Name, [&](const QString &, bool) {
        ++first;
        object.removeObserver(&owner2);
    });
    object.addObserver(&owner2, Name, [&](const QString &, bool) { ++second; });
    object.addObserver(&owner3, Name, [&](const QString &, bool) {
        ++self;
        object.removeObserver(&owner3);
    });
    object.didChangeValueForKey(Name);
    object.didChangeValueForKey(Name);
    QCOMPARE(first, 2);
    QCOMPARE(second, 0);
    QCOMPARE(self, 1);
    QCOMPARE(object.observerCount(), 1);
}

void TestObservable::addedDuringDispatchWaitsForTheNextChange()
{
    Observable object;
    int late = 0;
    bool added = false;
    object.addObserver(this, Name, [&](const QString &, bool) {
        // Adds just one observer over both rounds, so the count of 1 at the end proves that it
        // missed the first change and got the second.
        if (added)
            return;
        added = true;
        object.addObserver(this, Name, [&](const QString &, bool) { ++late; });
    });
    object.didChangeValueForKey(Name);
    QCOMPARE(late, 0);
    object.didChangeValueForKey(Name);
    QCOMPARE(late, 1);
}

void TestObservable::objectDestroyedInsideAHandler()
{
    auto *object = new Person;
    int after = 0;
    // The handler still uses its captured reference after the delete, so the dispatch has to keep
    // the running handler alive until it returns, although the object that held it is gone.
    object->addObserver(this, Name, [&](const QString &, bool) {
        delete object;
        object = nullptr;
    });
    object->addObserver(this, Name, [&](const QString &, bool) { ++after; });
    object->setName(QStringLiteral("x")); // must not touch the deleted object afterwards
    QVERIFY(!object);
    // The second observer was still due when the object died; the dispatch must stop instead of
    // calling it.
    QCOMPARE(after, 0);

    // The same from the initial notice.
    auto *second = new Observable;
    // Here the object dies while addObserver() is still running, so that call may not touch it
    // after the initial notice either.
    second->addObserver(
        this, Name, [&](const QString &, bool) { delete second; }, Observable::Initial);
}

void TestObservable::lightUntilObserved()
{
    // Leaves room for one pointer and nothing else; another data member in the class would break
    // this.
    QCOMPARE(sizeof(Observable), sizeof(void *));
    Observable object;
    object.willChangeValueForKey(Name); // nobody observes: nothing happens, nothing allocated
    object.didChangeValueForKey(Name);
    QVERIFY(!object.hasObservers());
    object.addObserver(this, Name, [](const QString &, bool) {});
    QVERIFY(object.hasObservers());
    object.removeObserver(this);
    // Removing the last observer has to bring the object back to reporting none, as before the
    // first was added.
    QVERIFY(!object.hasObservers());
}

void TestObservable::copiesStartWithoutObservers()
{
    Person person;
    int calls = 0;
    person.addObserver(this, Name, [&](const QString &, bool) { ++calls; });
    // The copy takes over the name but none of the observers, so the change made to it below
    // reaches nobody.
    Person copy = person;
    QVERIFY(!copy.hasObservers());
    copy.setName(QStringLiteral("copy"));
    QCOMPARE(calls, 0);
    person = copy; // assignment keeps the target's own observers
    QVERIFY(person.hasObservers());
    person.setName(QStringLiteral("again"));
    // Exactly one call: assignment does not go through the setter and sends no notice, while the
    // setter afterwards still reaches the observer that was kept.
    QCOMPARE(calls, 1);
}

ALR_TEST_MAIN(TestObservable)
#include "tst_observable.moc"
