// The globe's list controller over a small tree: which persons and events it lists and in
// which order, the search through its options, the shared selection and what the delegates
// hear, the initial selection, and reading the tree again after a change.

#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/maps/VirtualGlobeListController.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Counts the controller's calls and can answer the question for the initial selection. It then
// picks the second person listed and that person's first event, in SmallTree Bob and Paris, so the
// tree needs at least two listed persons. When it declines, the question is still counted and the
// output arguments stay untouched.
struct RecordingDelegate : VirtualGlobeListControllerDelegate
{
    int contentChanges = 0;
    int selectionChanges = 0;
    int initialQuestions = 0;
    QList<VirtualGlobePersonItem *> initialPersons;
    VirtualGlobeEventItem *initialEvent = nullptr;
    bool answersInitialSelection = false;

    void virtualGlobeListControllerDidChangeContent(VirtualGlobeListController *) override { ++contentChanges; }
    void virtualGlobeListControllerDidChangeSelection(VirtualGlobeListController *) override { ++selectionChanges; }
    bool virtualGlobeListControllerWantsInitialSelection(VirtualGlobeListController *controller,
                                                         QList<VirtualGlobePersonItem *> *persons,
                                                         VirtualGlobeEventItem **event) override
    {
        ++initialQuestions;
        if (!answersInitialSelection)
            return false;
        *persons = {controller->personItems().value(1)};
        *event = controller->personItems().value(1)->eventItems().value(0);
        return true;
    }
};

// Anna Müller (born 1900 in Berlin, died 1970 in New York), Bob Smith (born 1920 in Paris) and
// Dora Smith, married 1945 in London; Carl has an event only at a place without coordinates.
struct SmallTree
{
    // The objects behind the pointers below are made by this context and are not deleted here.
    // Tests declare the tree before the controller, so the context outlives the controller that
    // reads from it.
    ManagedObjectContext context;
    Person *anna = nullptr, *bob = nullptr, *carl = nullptr, *dora = nullptr;
    Place *berlin = nullptr, *paris = nullptr;

    // With located false the place gets no coordinate object at all, and lat and lon are ignored.
    // That is different from a place at 0° N 0° E.
    Place *place(const QString &name, double lat, double lon, bool located = true)
    {
        auto *p = static_cast<Place *>(context.createNewPlace());
        p->setPlaceName(name);
        if (located) {
            Coordinate *c = p->createCoordinate();
            c->setLatitude(lat);
            c->setLongitude(lon);
        }
        return p;
    }
    Person *person(const QString &first, const QString &last)
    {
        Person *p = context.createNewPerson();
        p->setFirstName(first);
        p->setLastName(last);
        return p;
    }
    // The date is given as text, and an empty string leaves the event undated. The function is
    // static because it needs no tree: NamedTree and the tests call it too.
    static void event(Event *event, const QString &date, Place *place)
    {
        event->setDate(date);
        event->setAssignedPlace(place);
    }
    SmallTree()
    {
        berlin = place(QStringLiteral("Berlin"), 52.52, 13.4);
        paris = place(QStringLiteral("Paris"), 48.86, 2.35);
        Place *newYork = place(QStringLiteral("New York"), 40.7, -74.0);
        Place *london = place(QStringLiteral("London"), 51.5, -0.12);
        Place *nowhere = place(QStringLiteral("Nowhere"), 0, 0, false);
        anna = person(QStringLiteral("Anna"), QStringLiteral("Müller"));
        bob = person(QStringLiteral("Bob"), QStringLiteral("Smith"));
        carl = person(QStringLiteral("Carl"), QStringLiteral("Özdemir"));
        dora = person(QStringLiteral("Dora"), QStringLiteral("Smith"));
        // The death is entered before the birth on purpose for the checks: Berlin before New York
        // can then come only from sorting by date, not from the order of entry.
        event(anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death")), QStringLiteral("1970"), newYork);
        event(anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth")), QStringLiteral("1900"), berlin);
        event(bob->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth")), QStringLiteral("1920"), paris);
        // This is Carl's only event and it has no coordinate, so he must be missing from the list
        // altogether.
        event(carl->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth")), QStringLiteral("1930"), nowhere);
        // Dora has no event of her own. She is listed only through the marriage, which the family
        // shares between both partners.
        Family *family = Family::createNewFamily(&context);
        family->setMan(bob);
        family->setWoman(dora);
        event(static_cast<Event *>(family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"))),
              QStringLiteral("1945"), london);
        context.processPendingChanges();
    }
};

// First names in list order. The item for all persons has no person behind it and shows as an
// asterisk.
QStringList names(const QList<VirtualGlobePersonItem *> &items)
{
    QStringList out;
    for (VirtualGlobePersonItem *item : items)
        out << (item->person() ? item->person()->firstName() : QStringLiteral("*"));
    return out;
}

// Place titles in list order. Apart from London in the first tree's marriage, each place used with
// it belongs to one event there, so the titles also tell which events are listed.
QStringList places(const QList<VirtualGlobeEventItem *> &items)
{
    QStringList out;
    for (VirtualGlobeEventItem *item : items)
        out << item->placeTitle();
    return out;
}

} // namespace

class tst_VirtualGlobeListController : public QObject
{
    Q_OBJECT
private slots:
    void listsLocatedPersonsAndEvents();
    void search_data();
    void search();
    void selectionIsSharedWithTheDelegates();
    void filteringDropsHiddenSelection();
    void initialSelectionIsAskedOnce();
    void treeChangesAreReadAgain();
    void personsInNameOrder_data();
    void personsInNameOrder();
    void searchCoversEveryNamePart_data();
    void searchCoversEveryNamePart();
    void eventsOfTheSameDayKeepTheirOrder();
};

void tst_VirtualGlobeListController::listsLocatedPersonsAndEvents()
{
    SmallTree tree;
    VirtualGlobeListController controller(&tree.context);
    // The controller builds nothing in its constructor. The tests either call rebuild() themselves
    // or let the event loop run the first build.
    QVERIFY(controller.isFirstRebuild());
    controller.rebuild();
    QVERIFY(!controller.isFirstRebuild());
    // Müller comes before Smith, and the two Smiths follow by first name.
    QCOMPARE(names(controller.personItems()), (QStringList{"Anna", "Bob", "Dora"}));
    VirtualGlobePersonItem *anna = controller.personItems().at(0);
    QCOMPARE(places(anna->eventItems()), (QStringList{"Berlin", "New York"}));
    QCOMPARE(anna->eventItems().first()->personItem(), anna);
    QCOMPARE(anna->eventItems().first()->year(), 1900);
    QVERIFY(std::abs(anna->eventItems().first()->latitude() - 52.52) < 1e-9);
    // The marriage is listed under both partners, and once among all events.
    QCOMPARE(places(controller.personItems().at(1)->eventItems()), (QStringList{"Paris", "London"}));
    QCOMPARE(places(controller.personItems().at(2)->eventItems()), (QStringList{"London"}));
    // The marriage has a separate item under each partner, and each item names the partner it is
    // listed under. Under Dora it must not answer with Bob.
    QCOMPARE(controller.personItems().at(2)->eventItems().first()->person(), tree.dora);
    VirtualGlobePersonItem *all = controller.allEventsPersonItem();
    QVERIFY(all && !all->person());
    // Sorted by date across all persons: 1900, 1920, 1945, 1970.
    QCOMPARE(places(all->eventItems()), (QStringList{"Berlin", "Paris", "London", "New York"}));
    // The list of all events has items of its own. Anna's birth therefore has one item under her
    // and another here, each pointing back to the item that holds it;
    // selectionIsSharedWithTheDelegates depends on the difference.
    for (VirtualGlobeEventItem *item : all->eventItems())
        QCOMPARE(item->personItem(), all);
    QVERIFY(!controller.isFilteredBySearchOrScope());
}

void tst_VirtualGlobeListController::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("places");
    QTest::addColumn<bool>("names");
    QTest::addColumn<QStringList>("expected");
    // Without a text no filter applies, whichever fields are switched on.
    QTest::newRow("nothing") << QString() << false << true << QStringList{"Anna", "Bob", "Dora"};
    QTest::newRow("last name") << QStringLiteral("müller") << false << true << QStringList{"Anna"};
    // Case and accents are both dropped before comparing, so MULLER finds Müller.
    QTest::newRow("folded") << QStringLiteral("MULLER") << false << true << QStringList{"Anna"};
    QTest::newRow("two persons") << QStringLiteral("smith") << false << true << QStringList{"Bob", "Dora"};
    // Words are looked for one by one, in any order, and each has to be found. The double space
    // must not produce an empty word that upsets the match.
    QTest::newRow("every word") << QStringLiteral("smith  bob") << false << true << QStringList{"Bob"};
    QTest::newRow("place not searched") << QStringLiteral("paris") << false << true << QStringList{};
    QTest::newRow("place searched") << QStringLiteral("paris") << true << true << QStringList{"Bob"};
    // With no field to search in, a text finds nobody; it does not fall back to showing everyone.
    QTest::newRow("no field") << QStringLiteral("smith") << false << false << QStringList{};
}

void tst_VirtualGlobeListController::search()
{
    QFETCH(QString, text);
    QFETCH(bool, places);
    QFETCH(bool, names);
    QFETCH(QStringList, expected);
    SmallTree tree;
    VirtualGlobeListController controller(&tree.context);
    RecordingDelegate delegate;
    controller.addDelegate(&delegate);
    controller.rebuild();
    // rebuild() has already reported content, so the count is taken afresh before the search
    // changes anything.
    const int before = delegate.contentChanges;
    // The fields are set before the text, so that the last change, the text, is filtered with the
    // fields the row asks for.
    VirtualGlobeSearchConfiguration *fields = controller.searchOptions()->searchConfiguration();
    fields->setValue(VirtualGlobeSearchConfiguration::SearchPlacesKey, places);
    fields->setValue(VirtualGlobeSearchConfiguration::SearchNamesKey, names);
    controller.searchOptions()->setSearchString(text);
    // The leading :: is needed because the bool called names, fetched above, hides the function of
    // that name.
    QCOMPARE(::names(controller.personItems()), expected);
    QCOMPARE(controller.isFilteredBySearchOrScope(), !text.isEmpty());
    if (!text.isEmpty())
        QVERIFY(delegate.contentChanges > before);
    // The all-persons item holds the events of the persons shown.
    int events = 0;
    for (VirtualGlobePersonItem *item : controller.personItems())
        events += int(item->eventItems().size());
    // The sum over the persons can be larger, because a shared event counts once for each partner.
    // For "smith" Bob has two events and Dora one, three in all, while the list of all events
    // holds only Paris and London.
    QVERIFY(controller.allEventsPersonItem()->eventItems().size() <= events);
    QCOMPARE(controller.allEventsPersonItem()->eventItems().isEmpty(), expected.isEmpty());
}

void tst_VirtualGlobeListController::selectionIsSharedWithTheDelegates()
{
    SmallTree tree;
    VirtualGlobeListController controller(&tree.context);
    RecordingDelegate first, second;
    controller.addDelegate(&first);
    controller.addDelegate(&first); // a second registration is not called twice
    controller.addDelegate(&second);
    controller.rebuild();
    VirtualGlobePersonItem *bob = controller.personItems().at(1);
    // The event comes from Bob's own items, as an event is kept only if it belongs to a selected
    // person item.
    controller.updateForSelectedPersonItems({bob}, bob->eventItems().at(1));
    // Just one report so far: the rebuild with nothing selected did not count as a change of
    // selection.
    QCOMPARE(first.selectionChanges, 1);
    QCOMPARE(second.selectionChanges, 1);
    QCOMPARE(controller.selectedPersonItems(), QList<VirtualGlobePersonItem *>{bob});
    QCOMPARE(controller.selectedEventItem(), bob->eventItems().at(1));
    QCOMPARE(places(controller.eventItemsOfSelection()), (QStringList{"Paris", "London"}));
    // An event of a person not selected is not kept; the all-persons item shows every event.
    VirtualGlobePersonItem *anna = controller.personItems().at(0);
    // The event is Anna's own item for her birth, not the one the all-persons item holds for the
    // same birth, so it is dropped while the person selection stands.
    controller.updateForSelectedPersonItems({controller.allEventsPersonItem()}, anna->eventItems().at(0));
    QVERIFY(!controller.selectedEventItem());
    QCOMPARE(controller.eventItemsOfSelection().size(), 4);
    controller.removeDelegate(&second);
    controller.updateForSelectedPersonItems({}, nullptr);
    // The first delegate heard all three updates, once each in spite of its double registration.
    // The second was removed after two.
    QCOMPARE(first.selectionChanges, 3);
    QCOMPARE(second.selectionChanges, 2);
    QVERIFY(controller.selectedPersonItems().isEmpty());
}

void tst_VirtualGlobeListController::filteringDropsHiddenSelection()
{
    SmallTree tree;
    VirtualGlobeListController controller(&tree.context);
    RecordingDelegate delegate;
    controller.addDelegate(&delegate);
    controller.rebuild();
    VirtualGlobePersonItem *anna = controller.personItems().at(0);
    VirtualGlobePersonItem *bob = controller.personItems().at(1);
    // Anna will be hidden by the search and Bob will not, so the selection has to shrink without
    // being cleared.
    controller.updateForSelectedPersonItems({anna, bob}, nullptr);
    const int before = delegate.selectionChanges;
    controller.searchOptions()->setSearchString(QStringLiteral("smith"));
    // Compares pointers: searching shows or hides the existing items and does not make new ones,
    // so bob is still the same item. After a change in the tree this no longer holds.
    QCOMPARE(controller.selectedPersonItems(), QList<VirtualGlobePersonItem *>{bob});
    QCOMPARE(delegate.selectionChanges, before + 1);
    // A search that keeps the selection says nothing about it.
    controller.searchOptions()->setSearchString(QStringLiteral("bob"));
    QCOMPARE(delegate.selectionChanges, before + 1);
}

void tst_VirtualGlobeListController::initialSelectionIsAskedOnce()
{
    SmallTree tree;
    VirtualGlobeListController controller(&tree.context);
    RecordingDelegate silent, answering;
    answering.answersInitialSelection = true;
    controller.addDelegate(&silent);
    controller.addDelegate(&answering);
    // The first build runs from the event loop once the delegates have joined.
    QTRY_VERIFY(controller.hasBuilt());
    // The silent delegate is asked first and declines, and the question then goes on to the next
    // one, whose answer is used.
    QCOMPARE(silent.initialQuestions, 1);
    QCOMPARE(answering.initialQuestions, 1);
    QCOMPARE(names(controller.selectedPersonItems()), QStringList{"Bob"});
    QCOMPARE(controller.selectedEventItem()->placeTitle(), QStringLiteral("Paris"));
    // A later build must not ask again, or it would replace what the user has selected since.
    controller.rebuild();
    QCOMPARE(answering.initialQuestions, 1);
}

void tst_VirtualGlobeListController::treeChangesAreReadAgain()
{
    SmallTree tree;
    VirtualGlobeListController controller(&tree.context);
    RecordingDelegate delegate;
    controller.addDelegate(&delegate);
    controller.rebuild();
    // Selects Bob with his birth in Paris, so that there are both a person and an event to carry
    // over.
    controller.updateForSelectedPersonItems({controller.personItems().at(1)}, controller.personItems().at(1)->eventItems().at(0));
    SmallTree::event(tree.bob->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death")),
                     QStringLiteral("1999"), tree.berlin);
    tree.context.processPendingChanges();
    // Taken after processPendingChanges(), because the controller reads the tree again later, from
    // the event loop. If it did so within that call, the count would already include it and the
    // wait below would run out.
    const int before = delegate.contentChanges;
    QTRY_VERIFY(delegate.contentChanges > before);
    // Fetched again on purpose: the earlier items belong to the previous build and must not be
    // used after it.
    VirtualGlobePersonItem *bob = controller.personItems().at(1);
    // The new death of 1999 sorts last by its date.
    QCOMPARE(places(bob->eventItems()), (QStringList{"Paris", "London", "Berlin"}));
    // The selection follows its person and event into the new items.
    QCOMPARE(controller.selectedPersonItems(), QList<VirtualGlobePersonItem *>{bob});
    QCOMPARE(controller.selectedEventItem(), bob->eventItems().at(0));
}

// Persons given as "first|middle|last|prefix|suffix", each with one located event, created in
// the order given.
struct NamedTree
{
    ManagedObjectContext context;
    explicit NamedTree(const QStringList &persons)
    {
        // One place serves for all: what matters is that each person has an event with a
        // coordinate, since persons without one are not listed.
        auto *place = static_cast<Place *>(context.createNewPlace());
        place->setPlaceName(QStringLiteral("Rome"));
        Coordinate *c = place->createCoordinate();
        c->setLatitude(41.9);
        c->setLongitude(12.5);
        for (const QString &spec : persons) {
            // "Jan||Berg|van|" gives first name Jan, no middle name, last name Berg, prefix van
            // and an empty suffix. value() returns an empty string for a part that is not there,
            // so a shorter text is accepted too.
            const QStringList parts = spec.split(u'|');
            Person *p = context.createNewPerson();
            p->setFirstName(parts.value(0));
            p->setNameMiddle(parts.value(1));
            p->setLastName(parts.value(2));
            p->setNamePrefix(parts.value(3));
            p->setNameSuffix(parts.value(4));
            // Everyone gets the same date and place, so neither can influence the order of the
            // persons.
            SmallTree::event(p->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth")),
                             QStringLiteral("1900"), place);
        }
        context.processPendingChanges();
    }
};

// Puts the names back into the form NamedTree takes, with the parts in the same order, so results
// can be compared directly with the texts the tree was made from.
QStringList fullNames(const QList<VirtualGlobePersonItem *> &items)
{
    QStringList out;
    for (VirtualGlobePersonItem *item : items) {
        const Person *p = item->person();
        out << QStringList{p->firstName(), p->nameMiddle(), p->lastName(), p->namePrefix(), p->nameSuffix()}.join(u'|');
    }
    return out;
}

void tst_VirtualGlobeListController::personsInNameOrder_data()
{
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QStringList>("expected");
    // The order is by last name, then first name, then middle name. The rows create the persons in
    // the wrong order, so a list left unsorted would fail.
    QTest::newRow("last name first") << QStringList{"Anna||Zorn||", "Zoe||Adler||"} << QStringList{"Zoe||Adler||", "Anna||Zorn||"};
    QTest::newRow("then first name") << QStringList{"Bob||Berg||", "Anna||Berg||", "Carl||Alm||"}
                                     << QStringList{"Carl||Alm||", "Anna||Berg||", "Bob||Berg||"};
    // An empty middle name comes before any other.
    QTest::newRow("then middle name") << QStringList{"Anna|Maria|Berg||", "Anna|Lena|Berg||", "Anna||Berg||"}
                                      << QStringList{"Anna||Berg||", "Anna|Lena|Berg||", "Anna|Maria|Berg||"};
    QTest::newRow("a shorter name first") << QStringList{"Anna||Bergman||", "Anna||Berg||"}
                                          << QStringList{"Anna||Berg||", "Anna||Bergman||"};
    // Names equal but for case keep the order they were made in, either way round.
    QTest::newRow("case ignored") << QStringList{"anna||smith||", "Anna||SMITH||", "ANNA||Smith||"}
                                  << QStringList{"anna||smith||", "Anna||SMITH||", "ANNA||Smith||"};
    // The reverse of the row above. If case were used to break the tie, the result would be the
    // same whichever came first, and one of the two rows would fail.
    QTest::newRow("case ignored, other way") << QStringList{"ANNA||Smith||", "anna||smith||"}
                                             << QStringList{"ANNA||Smith||", "anna||smith||"};
    // The two called Jan Berg are equal as far as sorting goes and keep their order of creation.
    // If the prefix counted, the one without it would move ahead of "van".
    QTest::newRow("prefix and suffix do not sort") << QStringList{"Jan||Berg|van|", "Jan||Berg||Jr.", "Jan||Alm|zu|"}
                                                   << QStringList{"Jan||Alm|zu|", "Jan||Berg|van|", "Jan||Berg||Jr."};
    // Accents are kept: an accented letter sorts by its code, after the plain letters.
    QTest::newRow("accents kept") << QStringList{"Eva||Ärm||", "Eva||Zed||", "Eva||Arm||"}
                                  << QStringList{"Eva||Arm||", "Eva||Zed||", "Eva||Ärm||"};
    // An empty last name is not pushed to the end: it compares as shorter than any other name.
    QTest::newRow("empty last name first") << QStringList{"Eva||Arm||", "Max||||"} << QStringList{"Max||||", "Eva||Arm||"};
}

void tst_VirtualGlobeListController::personsInNameOrder()
{
    QFETCH(QStringList, created);
    QFETCH(QStringList, expected);
    NamedTree tree(created);
    VirtualGlobeListController controller(&tree.context);
    controller.rebuild();
    QCOMPARE(fullNames(controller.personItems()), expected);
}

void tst_VirtualGlobeListController::searchCoversEveryNamePart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // These texts have to match the ones searchCoversEveryNamePart builds its tree from, because
    // the result is compared as whole names.
    const QString jose = QStringLiteral("José|María|Nuñez|de|Jr."), anna = QStringLiteral("Anna||Straße||");
    QTest::newRow("first, no accent") << QStringLiteral("jose") << QStringList{jose};
    QTest::newRow("middle") << QStringLiteral("MARIA") << QStringList{jose};
    QTest::newRow("last, accent typed") << QStringLiteral("nuñez") << QStringList{jose};
    QTest::newRow("prefix") << QStringLiteral("de") << QStringList{jose};
    QTest::newRow("suffix") << QStringLiteral("jr.") << QStringList{jose};
    // Folding turns ß into ss, so the seven typed letters find a name written with six.
    QTest::newRow("sharp s") << QStringLiteral("strasse") << QStringList{anna};
    QTest::newRow("across two parts") << QStringLiteral("maria nunez") << QStringList{jose};
    // The parts are searched as separate words. Joined without a gap, "José" and "María" would
    // wrongly match this text.
    QTest::newRow("a space does not join parts") << QStringLiteral("josemaria") << QStringList{};
    // The prefix is typed after the last name here; as with the other words, the order does not
    // matter.
    QTest::newRow("prefix then last") << QStringLiteral("nunez de") << QStringList{jose};
}

void tst_VirtualGlobeListController::searchCoversEveryNamePart()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    NamedTree tree({QStringLiteral("José|María|Nuñez|de|Jr."), QStringLiteral("Anna||Straße||")});
    VirtualGlobeListController controller(&tree.context);
    controller.rebuild();
    // No field is set beforehand, so the test also shows that names are searched by default.
    controller.searchOptions()->setSearchString(text);
    QCOMPARE(fullNames(controller.personItems()), expected);
}

void tst_VirtualGlobeListController::eventsOfTheSameDayKeepTheirOrder()
{
    SmallTree tree;
    Place *rome = tree.place(QStringLiteral("Rome"), 41.9, 12.5);
    Place *oslo = tree.place(QStringLiteral("Oslo"), 59.9, 10.7);
    Place *lima = tree.place(QStringLiteral("Lima"), -12.0, -77.0);
    // Bob: born 1920 in Paris, married 1945 in London (both made before); now an undated
    // residence, then two census entries of the same day.
    SmallTree::event(tree.bob->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Residence")), QString(), lima);
    SmallTree::event(tree.bob->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Census")),
                     QStringLiteral("3 MAR 1950"), rome);
    SmallTree::event(tree.bob->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Census")),
                     QStringLiteral("3 MAR 1950"), oslo);
    // Done before the controller exists, so its first build already sees the new events.
    tree.context.processPendingChanges();
    VirtualGlobeListController controller(&tree.context);
    controller.rebuild();
    // Index 1 is Bob, since Müller sorts before Smith; the next check confirms it.
    VirtualGlobePersonItem *bob = controller.personItems().at(1);
    QCOMPARE(bob->person(), tree.bob);
    // Dated events come first, by date, and the undated one last. Rome and Oslo share 3 March 1950
    // and keep the order they were entered in; sorting by place name would swap them.
    QCOMPARE(places(bob->eventItems()), (QStringList{"Paris", "London", "Rome", "Oslo", "Lima"}));
    for (VirtualGlobeEventItem *item : bob->eventItems()) {
        QCOMPARE(item->personItem(), bob);
        QCOMPARE(item->person(), tree.bob);
    }
    // The same rules hold across persons: New York, from 1970, falls between the census entries of
    // 1950 and the undated residence.
    QCOMPARE(places(controller.allEventsPersonItem()->eventItems()),
             (QStringList{"Berlin", "Paris", "London", "Rome", "Oslo", "New York", "Lima"}));
    // Searching keeps the order of the events under all persons.
    controller.searchOptions()->setSearchString(QStringLiteral("bob"));
    // Berlin and New York go because they are events of Anna alone. What remains is in the same
    // order as before the search.
    QCOMPARE(places(controller.allEventsPersonItem()->eventItems()), (QStringList{"Paris", "London", "Rome", "Oslo", "Lima"}));
}

// The test class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after
// it for the slots above to be known to Qt Test.
QTEST_MAIN(tst_VirtualGlobeListController)
#include "tst_virtualgloballistcontroller.moc"
