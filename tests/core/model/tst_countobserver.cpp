/*
 * Follows a count observer through its life: registration, initial query, updates after inserts,
 * edits, deletion and undo, and teardown. Items receive the numbers and the delegate counts the
 * rounds of updates, so the test can tell both what was reported and how often.
 */
#include "support/TestSupport.h"

#include "core/model/CoreDataCountObserver.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QApplication>

namespace {

struct Item : CoreDataCountObserverItem
{
    // A real count is never negative, so -1 means that the item has not been told anything yet.
    int count = -1;
    int special = -1;
    void setCountToDisplay(int c) override { count = c; }
    void setSpecialCountToDisplay(int c) override { special = c; }
};

struct Delegate : CoreDataCountObserverDelegate
{
    int updates = 0;
    void coreDataCountObserverDidUpdateCounts(CoreDataCountObserver *) override { ++updates; }
};

} // namespace

class TestCountObserver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countsFollowTheContext();
};

void TestCountObserver::countsFollowTheContext()
{
    ManagedObjectContext c;
    Person *a = c.createNewPerson();
    c.createNewPerson()->setIsBookmarked(true);
    c.createNewFamily();
    c.processPendingChanges();

    CoreDataCountObserver observer(&c);
    Item persons, bookmarked, families, media;
    Delegate delegate;
    observer.addDelegate(&delegate);
    observer.addItemToNotifyForChanges(&persons, QStringLiteral("Person"));
    // This item gets two numbers: the count of all persons, and as special count those that match
    // the predicate. With two persons, one of them bookmarked, that is 2 and 1.
    observer.addItemToNotifyForChanges(&bookmarked, QStringLiteral("Person"), QStringLiteral("bookmarked"),
                                       Predicate::equal(QStringLiteral("isBookmarked"), true));
    observer.addItemToNotifyForChanges(&families, QStringLiteral("Family"));
    observer.addItemToNotifyForChanges(&media, QStringLiteral("BaseMedia"));
    QCOMPARE(persons.count, -1); // nothing before the initial query
    observer.initialQueryCounts();
    QCOMPARE(persons.count, 2);
    QCOMPARE(bookmarked.count, 2);
    QCOMPARE(bookmarked.special, 1);
    QCOMPARE(families.count, 1);
    QCOMPARE(media.count, 0);
    // Four items were filled, yet the delegate hears of it once.
    QCOMPARE(delegate.updates, 1);

    // Three changes are made before the event loop runs. They arrive as one update, which takes
    // the delegate from 1 to 2. Both media objects belong to sub-entities of BaseMedia and count
    // for the item registered on that parent.
    a->setIsBookmarked(true);
    c.insertNewObject(QStringLiteral("MediaPicture"));
    c.insertNewObject(QStringLiteral("MediaURL"));
    QCoreApplication::processEvents(); // the context posts by itself
    QCOMPARE(bookmarked.special, 2);
    QCOMPARE(observer.specialCountForIdentifier(QStringLiteral("bookmarked")), 2);
    QCOMPARE(media.count, 2);
    QCOMPARE(delegate.updates, 2);

    c.deleteObject(a);
    c.processPendingChanges();
    QCOMPARE(persons.count, 1);
    QCOMPARE(bookmarked.special, 1);
    QCOMPARE(observer.countForEntityName(QStringLiteral("Person")), 1);

    c.undo(); // the person comes back
    QCOMPARE(persons.count, 2);
    QCOMPARE(bookmarked.special, 2);

    observer.removeDelegate(&delegate);
    observer.teardown();
    c.createNewPerson();
    c.processPendingChanges();
    QCOMPARE(persons.count, 2); // torn down: no more updates
}

ALR_TEST_MAIN(TestCountObserver)
#include "tst_countobserver.moc"
