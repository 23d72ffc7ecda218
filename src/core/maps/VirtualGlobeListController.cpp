/*
 * Keeps the globe's list of persons and their located events, with search, scope and selection. A
 * timer leads to rebuild, which reads the tree into items (readTree), picks the shown ones
 * (applyFilters), trims the selection (keepSelectionShown) and tells the delegates; a changed
 * search or scope takes the shorter way through refilter, without reading. The lists hold plain
 * pointers into two stores, m_allPersonItems and m_eventStore, which readTree replaces, so item
 * pointers are good only until the next reading.
 */
#include "core/maps/VirtualGlobeListController.h"

#include "core/maps/MapsControllerDataSources.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/model/Scope.h"
#include "core/query/QueryObjectsController.h"
#include "platform/NotificationCenter.h"

#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <tuple>

namespace {

// The largest day there is, so that undated events sort after the dated ones.
constexpr qint64 UndatedSortDay = std::numeric_limits<qint64>::max();

// Parts of [0, count) for work on the global thread pool: few for a small count.
std::vector<std::pair<size_t, size_t>> chunksOf(size_t count)
{
    constexpr size_t MinimumChunk = 4096;
    // At least one part even for a count of 0, and at most four per processor thread. A count of
    // 10000 gives two parts, [0, 5000) and [5000, 10000), when the thread limit allows.
    const size_t parts =
        std::clamp(count / MinimumChunk, size_t(1), size_t(std::max(1, QThread::idealThreadCount())) * 4);
    std::vector<std::pair<size_t, size_t>> chunks;
    for (size_t i = 0; i < parts; ++i)
        chunks.emplace_back(count * i / parts, count * (i + 1) / parts);
    return chunks;
}

// Runs work on every part, on the pool when there are several, and waits.
template<typename Part, typename Work>
void runParts(std::vector<Part> &parts, Work work)
{
    // A single part runs on the calling thread, without the cost of going through the pool.
    if (parts.size() == 1)
        work(parts.front());
    else
        QtConcurrent::blockingMap(parts, work);
}

// False for null, for a deleted object and for one that no longer belongs to a context.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

} // namespace

QString VirtualGlobeEventItem::placeTitle() const
{
    return m_place ? m_place->objectDescription() : QString();
}

// --- Search options --------------------------------------------------------------------------

VirtualGlobeSearchOptions::VirtualGlobeSearchOptions()
{
    VirtualGlobeSearchConfiguration::registerConfigurationClass();
    m_configuration = new VirtualGlobeSearchConfiguration;
}

VirtualGlobeSearchOptions::~VirtualGlobeSearchOptions()
{
    // The configuration is handed back through returnConfiguration, not deleted here.
    m_configuration->returnConfiguration();
}

void VirtualGlobeSearchOptions::setSearchString(const QString &searchString)
{
    // Setting the same text again notifies nobody, which spares a filtering of the whole list.
    if (searchString == m_searchString)
        return;
    // Observers are called before and after the change; the list controller acts on the second
    // call, when the new text can be read.
    m_observable.willChangeValueForKey(SearchStringKey);
    m_searchString = searchString;
    m_observable.didChangeValueForKey(SearchStringKey);
}

QStringList VirtualGlobeSearchOptions::foldedSearchWords() const
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    // Folded with the same options as the names, so that a plain contains() can compare them.
    // Duplicates go after folding: "Ann ann Lee" leaves two words.
    QStringList words = Predicate::foldText(m_searchString, TextOptions).split(whitespace, Qt::SkipEmptyParts);
    words.removeDuplicates();
    return words;
}

Predicate VirtualGlobeSearchOptions::otherFieldsPredicateForWord(const QString &word) const
{
    std::vector<Predicate> any;
    auto add = [&](const char *keyPath) { any.push_back(Predicate::contains(QLatin1String(keyPath), word, TextOptions)); };
    if (m_configuration->searchPlaces()) {
        add("events.assignedPlace.placeName");
        add("events.assignedPlaceDetail.name");
    }
    if (m_configuration->searchDates())
        add("events.date");
    // With neither field switched on the answer is the false predicate, whose kind applyFilters
    // tests in order to skip the evaluation.
    return any.empty() ? Predicate::falsePredicate() : Predicate::orOf(any);
}

// Folds on first use and keeps the result. Items made by readTree arrive already filled; the item
// for all persons has no person and gives an empty text.
const QString &VirtualGlobePersonItem::foldedNames() const
{
    if (!m_hasFoldedNames && m_person) {
        const Person *p = m_person;
        m_foldedNames = foldNames(p->firstName(), p->nameMiddle(), p->lastName(), p->namePrefix(), p->nameSuffix());
        m_hasFoldedNames = true;
    }
    return m_foldedNames;
}

// Empty names still leave their spaces. readTree builds the same text from parts folded one by
// one, so the order and the separators must match there.
QString VirtualGlobePersonItem::foldNames(const QString &first, const QString &middle, const QString &last,
                                          const QString &prefix, const QString &suffix)
{
    return Predicate::foldText(QStringList{first, middle, last, prefix, suffix}.join(QChar(' ')),
                               VirtualGlobeSearchOptions::TextOptions);
}

// --- List controller -------------------------------------------------------------------------

VirtualGlobeListController::VirtualGlobeListController(ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_allEventsItem(std::make_unique<VirtualGlobePersonItem>())
    , m_searchOptions(std::make_unique<VirtualGlobeSearchOptions>())
{
    // Starting a running timer begins the wait anew, so a burst of changes ends in one reading.
    m_rebuildTimer.setSingleShot(true);
    connect(&m_rebuildTimer, &QTimer::timeout, this, &VirtualGlobeListController::rebuild);
    m_searchOptions->observable().addObserver(this, VirtualGlobeSearchOptions::SearchStringKey,
                                              [this](const QString &, bool isPrior) {
                                                  if (!isPrior && m_hasBuilt)
                                                      refilter();
                                              });
    for (const QString &key : m_searchOptions->searchConfiguration()->propertyNames())
        m_searchOptions->searchConfiguration()->observable().addObserver(this, key, [this](const QString &, bool isPrior) {
            // Without a search text the choice of fields makes no difference to the list.
            if (!isPrior && m_hasBuilt && m_searchOptions->isSearching())
                refilter();
        });
    if (m_context)
        NotificationCenter::defaultCenter().addObserver(this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
                                                        [this](const Notification &) {
                                                            // Changes before the first build need no reaction,
                                                            // as the reading scheduled below will see them.
                                                            if (m_hasBuilt)
                                                                scheduleRebuild(RebuildDelayMilliseconds);
                                                        });
    // The first reading comes from the event loop, after the constructor has returned, which
    // leaves time to add delegates.
    scheduleRebuild();
}

VirtualGlobeListController::~VirtualGlobeListController()
{
    teardown();
}

// May be called ahead of the destructor and more than once. The observers capture this, so they
// have to be gone before the object is.
void VirtualGlobeListController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_rebuildTimer.stop();
    NotificationCenter::defaultCenter().removeObserver(this);
    m_searchOptions->observable().removeObserver(this);
    m_searchOptions->searchConfiguration()->observable().removeObserver(this);
    m_delegates.clear();
}

void VirtualGlobeListController::scheduleRebuild(int delayMilliseconds)
{
    if (!m_tornDown)
        m_rebuildTimer.start(std::max(0, delayMilliseconds));
}

// The first delegate with an answer wins; forEach runs through all of them, so the test on found
// skips the rest.
QVariantMap *VirtualGlobeListController::functionPaneDescriptionAttributes()
{
    QVariantMap *found = nullptr;
    m_delegates.forEach([&](VirtualGlobeListControllerDelegate *d) {
        if (!found)
            found = d->virtualGlobeListControllerWantsFunctionPaneDescriptionAttributes(this);
    });
    return found;
}

// Works in steps: remember the selection, clear the lists, number the persons, order events by
// date and persons by name, fill the event store, build the person items, then find the selection
// again. Works on the whole tree and applies neither search nor scope.
void VirtualGlobeListController::readTree()
{
    // The selection is kept by its persons and event across a new reading.
    QList<Person *> selectedPersons;
    bool allSelected = false;
    for (VirtualGlobePersonItem *item : std::as_const(m_selectedPersonItems)) {
        if (item == m_allEventsItem.get())
            allSelected = true;
        else
            selectedPersons << item->person();
    }
    // The event itself is remembered, since the item around it goes away with the store. The same
    // event has an item under all persons and one under each of its persons, so the side it was
    // chosen on is kept as well.
    Event *selectedEvent = m_selectedEventItem ? m_selectedEventItem->event() : nullptr;
    const bool selectedEventUnderAll = m_selectedEventItem && m_selectedEventItem->personItem() == m_allEventsItem.get();

    // The pointer lists are emptied before the two stores they point into. Without a context
    // everything simply stays empty.
    m_selectedPersonItems.clear();
    m_selectedEventItem = nullptr;
    m_personItems.clear();
    m_allEventsItem->m_eventItems.clear();
    m_allEventsSorted.clear();
    m_allPersonItems.clear();
    m_eventStore.clear();
    if (!m_context)
        return;

    const MapsEventData data = MapsEventData::read(m_context);
    // Read once per place and then copied to its events by place index.
    std::vector<std::pair<double, double>> coordinates(data.places.size());
    for (size_t i = 0; i < data.places.size(); ++i) {
        const auto *c = static_cast<const Coordinate *>(data.places[i].place->toOne(QStringLiteral("coordinate")));
        coordinates[i] = {c->latitude(), c->longitude()};
    }

    // Each person met gets a dense number; the events name their persons by it.
    std::vector<Person *> persons;
    QHash<const Person *, int> numberOfPerson;
    numberOfPerson.reserve(qsizetype(data.points.size() / 2 + 1));
    // Gives the known number or the next free one, and -1 for no person. The number is the index
    // into persons and into the other arrays kept per person below.
    auto numberFor = [&](Person *person) {
        if (!person)
            return -1;
        auto found = numberOfPerson.constFind(person);
        if (found != numberOfPerson.cend())
            return *found;
        const int number = int(persons.size());
        persons.push_back(person);
        numberOfPerson.insert(person, number);
        return number;
    };
    // The persons of each owner: the person itself, or a family's partners.
    const EntityDescription *personEntity = ModelSchema::instance().entity(QStringLiteral("Person"));
    const EntityDescription *familyEntity = ModelSchema::instance().entity(QStringLiteral("Family"));
    // A family can own several events, so its answer is kept.
    QHash<const BaseObject *, std::pair<int, int>> personsOfOwner;
    auto personsFor = [&](BaseObject *owner) -> std::pair<int, int> {
        // Most owners are persons, met once or twice: no need to remember them.
        if (owner && personEntity && owner->entity()->isKindOf(personEntity))
            return {numberFor(isLive(owner) ? static_cast<Person *>(owner) : nullptr), -1};
        auto found = personsOfOwner.constFind(owner);
        if (found != personsOfOwner.cend())
            return *found;
        Person *pair[2] = {nullptr, nullptr};
        if (owner && familyEntity && owner->entity()->isKindOf(familyEntity)) {
            const auto *family = static_cast<const Family *>(owner);
            pair[0] = family->man();
            pair[1] = family->woman();
            // A live partner moves to the front: with only the woman live the result is her number
            // and -1. Callers can therefore test the first number alone.
            if (!isLive(pair[0]))
                std::swap(pair[0], pair[1]);
        }
        if (!isLive(pair[0]))
            pair[0] = pair[1] = nullptr;
        // The same person in both roles counts once, or the event would be listed twice under that
        // person.
        if (!isLive(pair[1]) || pair[1] == pair[0])
            pair[1] = nullptr;
        return *personsOfOwner.insert(owner, {numberFor(pair[0]), numberFor(pair[1])});
    };

    // The events of persons, in reading order, with their sort days.
    struct Located
    {
        // One event that has at least one live person: its sort day, its index into data.points
        // and its person numbers, the second -1 when there is just one.
        qint64 sortDay;
        int point;
        int persons[2];
    };
    std::vector<Located> located;
    located.reserve(data.points.size());
    std::vector<int> eventCounts;
    for (size_t i = 0; i < data.points.size(); ++i) {
        const MapsEventPoint &point = data.points[i];
        const auto [first, second] = personsFor(point.owner);
        // Events whose owner yields no live person appear nowhere in the list, not even under all
        // persons.
        if (first < 0)
            continue;
        // personsFor may just have added persons, so the counts grow with them. They decide later
        // how many store slots each person gets.
        eventCounts.resize(persons.size(), 0);
        ++eventCounts[size_t(first)];
        if (second >= 0)
            ++eventCounts[size_t(second)];
        located.push_back({point.year != 0 ? point.julianDay : UndatedSortDay, int(i), {first, second}});
    }
    eventCounts.resize(persons.size(), 0);
    // By date, undated last, the same day in reading order. Read by year already, so most
    // trees are nearly in order.
    std::vector<std::pair<qint64, int>> dateOrder(located.size());
    // The index as second member settles equal days, so the order is fully determined without a
    // stable sort.
    for (size_t i = 0; i < located.size(); ++i)
        dateOrder[i] = {located[i].sortDay, int(i)};
    if (!std::is_sorted(dateOrder.begin(), dateOrder.end()))
        std::sort(dateOrder.begin(), dateOrder.end());

    // The name order: last name, then first and middle names, case folded, then the row. Names
    // repeat a lot, so each distinct name is folded once and ranked; persons are sorted on ranks.
    static const QString nameKeys[5] = {QStringLiteral("lastName"), QStringLiteral("firstName"),
                                        QStringLiteral("nameMiddle"), QStringLiteral("namePrefix"),
                                        QStringLiteral("nameSuffix")};
    // Looked up once here rather than by key for each person; a null entry falls back to reading
    // by key.
    const AttributeDescription *nameAttributes[5] = {};
    if (personEntity)
        for (int k = 0; k < 5; ++k)
            nameAttributes[k] = personEntity->attribute(nameKeys[k]);
    // Reading is spread over threads: values waiting to be worked out are worked out first
    // and nothing is left to read on first use, so that the threads only read.
    m_context->loadObjectsOnDemand();
    m_context->updatePendingCachedValues();
    // Each part of the persons numbers its distinct names while they are at hand; the parts'
    // numbers are then made one.
    struct NamePart
    {
        std::pair<size_t, size_t> persons;
        std::vector<QString> names;
    };
    std::vector<NamePart> nameParts;
    for (const auto &range : chunksOf(persons.size()))
        nameParts.push_back({range, {}});
    // Holds numbers local to a part at first and shared numbers after the merge. Each thread
    // writes only the rows of its own persons, so no lock is needed.
    std::vector<std::array<int, 5>> namesOfPerson(persons.size());
    runParts(nameParts, [&](NamePart &part) {
        QHash<QString, int> numberOfName;
        for (size_t p = part.persons.first; p < part.persons.second; ++p) {
            const Person *person = persons[p];
            for (size_t k = 0; k < 5; ++k) {
                // The attributes were taken from the Person entity itself; a person of another
                // entity is read by key.
                const QString name = person->entity() == personEntity && nameAttributes[k]
                                         ? person->value(nameAttributes[k]).toString()
                                         : person->value(nameKeys[k]).toString();
                auto found = numberOfName.constFind(name);
                if (found == numberOfName.cend()) {
                    found = numberOfName.insert(name, int(part.names.size()));
                    part.names.push_back(name);
                }
                namesOfPerson[p][k] = *found;
            }
        }
    });
    // Merges the parts on one thread. If part A holds Smith, Ann and part B holds Ann, Lee, the
    // shared numbers are Smith 0, Ann 1, Lee 2, and B's own 0 and 1 become 1 and 2.
    QHash<QString, int> numberOfName;
    std::vector<QString> distinctNames;
    for (const NamePart &part : nameParts) {
        std::vector<int> number(part.names.size());
        for (size_t n = 0; n < part.names.size(); ++n) {
            auto found = numberOfName.constFind(part.names[n]);
            if (found == numberOfName.cend()) {
                found = numberOfName.insert(part.names[n], int(distinctNames.size()));
                distinctNames.push_back(part.names[n]);
            }
            number[n] = *found;
        }
        for (size_t p = part.persons.first; p < part.persons.second; ++p)
            for (int &n : namesOfPerson[p])
                n = number[size_t(n)];
    }
    // Folded for the sort (case) and for the search (case and diacritics); a space between
    // names folds to itself, so the search text of a person is its folded names joined.
    std::vector<QString> sortFolded(distinctNames.size()), searchFolded(distinctNames.size());
    for (size_t n = 0; n < distinctNames.size(); ++n) {
        sortFolded[n] = distinctNames[n].toCaseFolded();
        searchFolded[n] = Predicate::foldText(distinctNames[n], VirtualGlobeSearchOptions::TextOptions);
    }
    std::vector<int> byFolded(distinctNames.size());
    std::iota(byFolded.begin(), byFolded.end(), 0);
    std::sort(byFolded.begin(), byFolded.end(), [&](int a, int b) { return sortFolded[size_t(a)] < sortFolded[size_t(b)]; });
    std::vector<int> rankOfName(distinctNames.size(), 0);
    // Names that fold alike share a rank: "Adams", "Baker", "baker" get 0, 1, 1. Spelling in
    // capitals thus never decides, and the next name in the order does.
    for (size_t i = 1; i < byFolded.size(); ++i)
        rankOfName[size_t(byFolded[i])] = rankOfName[size_t(byFolded[i - 1])]
                                          + (sortFolded[size_t(byFolded[i])] != sortFolded[size_t(byFolded[i - 1])] ? 1 : 0);
    struct NameOrder
    {
        int last, first, middle;
        qint64 row;
        int person;
        bool operator<(const NameOrder &o) const
        {
            // The row settles persons with equal names, so their order stays the same from one
            // reading to the next.
            return std::tie(last, first, middle, row) < std::tie(o.last, o.first, o.middle, o.row);
        }
    };
    std::vector<NameOrder> nameOrder(persons.size());
    for (size_t p = 0; p < persons.size(); ++p) {
        const auto &n = namesOfPerson[p];
        // The positions follow nameKeys: 0 is the last name, 1 the first, 2 the middle name.
        nameOrder[p] = {rankOfName[size_t(n[0])], rankOfName[size_t(n[1])], rankOfName[size_t(n[2])], persons[p]->rowID(), int(p)};
    }
    std::sort(nameOrder.begin(), nameOrder.end());

    // The event store: every event under all persons in date order, then each person's events
    // in date order, person after person in name order. It is sized once, so items stay put.
    m_allPersonItems = std::vector<VirtualGlobePersonItem>(persons.size());
    std::vector<size_t> nextOwnSlot(persons.size());
    // With 3 events and two persons taking part in 2 each, slots 0 to 2 hold the events under all
    // persons, 3 and 4 those of the first person by name, 5 and 6 those of the second: 7 in total.
    size_t slot = located.size();
    for (const NameOrder &order : nameOrder) {
        nextOwnSlot[size_t(order.person)] = slot;
        slot += size_t(eventCounts[size_t(order.person)]);
    }
    // Must have its full size before the loop below takes addresses, because a later growth would
    // move the items.
    m_eventStore.resize(slot);
    m_allEventsSorted.reserve(located.size());
    size_t allSlot = 0;
    for (const auto &[sortDay, index] : dateOrder) {
        const Located &l = located[size_t(index)];
        const MapsEventPoint &point = data.points[size_t(l.point)];
        VirtualGlobeEventItem &all = m_eventStore[allSlot++];
        all.m_event = static_cast<Event *>(point.event);
        all.m_person = persons[size_t(l.persons[0])];
        all.m_place = data.places[size_t(point.placeIndex)].place;
        all.m_latitude = coordinates[size_t(point.placeIndex)].first;
        all.m_longitude = coordinates[size_t(point.placeIndex)].second;
        all.m_year = point.year;
        all.m_sortDay = sortDay;
        all.m_kind = point.kind;
        all.m_personItem = m_allEventsItem.get();
        // The position in located, not in date order. These numbers run from 0 without gaps, so
        // applyFilters can use them as an index.
        all.m_readingOrder = index;
        m_allEventsSorted.push_back(&all);
        for (int p : l.persons) {
            if (p < 0)
                continue;
            // Events arrive by date, so each person's slots fill by date too, and the next slot
            // ends just past the person's last event. The copy still points to the item for all
            // persons until the person items are built below.
            VirtualGlobeEventItem &own = m_eventStore[nextOwnSlot[size_t(p)]++];
            own = all;
            own.m_person = persons[size_t(p)];
        }
    }
    // Each person item with its names and events; items are apart, so threads share the work.
    std::vector<std::pair<size_t, size_t>> itemParts = chunksOf(nameOrder.size());
    runParts(itemParts, [&](const std::pair<size_t, size_t> &part) {
        for (size_t i = part.first; i < part.second; ++i) {
            // Items are placed by name order, so position i is not the person's number.
            const int p = nameOrder[i].person;
            VirtualGlobePersonItem &item = m_allPersonItems[i];
            item.m_person = persons[size_t(p)];
            // First, middle, last, prefix and suffix, as the search reads them.
            const auto &n = namesOfPerson[size_t(p)];
            const QString *parts[5] = {&searchFolded[size_t(n[1])], &searchFolded[size_t(n[2])],
                                       &searchFolded[size_t(n[0])], &searchFolded[size_t(n[3])],
                                       &searchFolded[size_t(n[4])]};
            // The four spaces between the five names.
            qsizetype length = 4;
            for (const QString *part : parts)
                length += part->size();
            item.m_foldedNames.reserve(length);
            for (size_t k = 0; k < 5; ++k) {
                if (k > 0)
                    item.m_foldedNames += QChar(' ');
                item.m_foldedNames += *parts[k];
            }
            item.m_hasFoldedNames = true;
            const size_t count = size_t(eventCounts[size_t(p)]);
            // The filling moved this mark past the person's last event, so going back by the count
            // finds the first: 5 - 2 = 3 for the first person in the example above.
            const size_t first = nextOwnSlot[size_t(p)] - count;
            item.m_eventItems.reserve(qsizetype(count));
            for (size_t e = first; e < first + count; ++e) {
                m_eventStore[e].m_personItem = &item;
                item.m_eventItems.append(&m_eventStore[e]);
            }
        }
    });

    // Find the kept selection among the new items.
    for (VirtualGlobePersonItem &item : m_allPersonItems)
        if (selectedPersons.contains(item.m_person))
            m_selectedPersonItems << &item;
    // Kept persons come back in name order, whatever order they were chosen in, with the item for
    // all persons in front.
    if (allSelected)
        m_selectedPersonItems.prepend(m_allEventsItem.get());
    if (selectedEvent) {
        if (selectedEventUnderAll) {
            for (VirtualGlobeEventItem *e : m_allEventsSorted)
                if (e->event() == selectedEvent)
                    m_selectedEventItem = e;
        } else if (!m_selectedPersonItems.isEmpty()) {
            for (VirtualGlobeEventItem *e : m_selectedPersonItems.first()->eventItems())
                if (e->event() == selectedEvent)
                    m_selectedEventItem = e;
        }
    }
}

bool VirtualGlobeListController::isFilteredBySearchOrScope() const
{
    return m_scope || m_searchOptions->isSearching();
}

// Decides what is shown among the items already read. Every search word must match, but each may
// do so in another field: with names and places switched on, "ann oslo" finds an Ann with an event
// in Oslo. No words match everybody.
void VirtualGlobeListController::applyFilters()
{
    m_personItems.clear();
    const QStringList words = m_searchOptions->foldedSearchWords();
    const bool names = m_searchOptions->searchConfiguration()->searchNames();
    std::vector<Predicate> otherFields;
    for (const QString &word : words)
        otherFields.push_back(m_searchOptions->otherFieldsPredicateForWord(word));
    // The field options are the same for all words, so the first predicate speaks for the rest.
    const bool otherFieldsChosen = !words.isEmpty() && otherFields.front().kind() != Predicate::Kind::False;
    const bool scoped = m_scope != nullptr;
    for (VirtualGlobePersonItem &item : m_allPersonItems) {
        item.m_shown = false;
        // The scope's persons were collected by setSelectedScope, so this is a mere lookup.
        if (scoped && !m_scopePersons.count(item.m_person))
            continue;
        bool matches = true;
        // The folded names are tried first; the predicate, which has to go through the person's
        // events, runs only when they do not match.
        for (qsizetype w = 0; w < words.size() && matches; ++w)
            matches = (names && item.foldedNames().contains(words[w]))
                      || (otherFieldsChosen && otherFields[size_t(w)].evaluate(item.m_person));
        item.m_shown = matches;
        if (matches)
            m_personItems << &item;
    }
    QList<VirtualGlobeEventItem *> &allEvents = m_allEventsItem->m_eventItems;
    allEvents.clear();
    // With nobody filtered out each event belongs to a shown person, so the sorted list is taken
    // whole.
    if (m_personItems.size() == qsizetype(m_allPersonItems.size())) {
        allEvents.reserve(qsizetype(m_allEventsSorted.size()));
        for (VirtualGlobeEventItem *e : m_allEventsSorted)
            allEvents << e;
        return;
    }
    // The all-persons item's events are told apart by their reading order, which each person's
    // copy of an event shares.
    std::vector<char> shownEvents(m_allEventsSorted.size(), 0);
    for (const VirtualGlobePersonItem *item : std::as_const(m_personItems))
        for (const VirtualGlobeEventItem *own : item->m_eventItems)
            shownEvents[size_t(own->m_readingOrder)] = 1;
    // An event is shown when at least one of its persons is, and once even if both partners are.
    // Going through the sorted list keeps the date order.
    for (VirtualGlobeEventItem *e : m_allEventsSorted)
        if (shownEvents[size_t(e->m_readingOrder)])
            allEvents << e;
}

// Must follow applyFilters, whose lists it checks against. The item for all persons always stays;
// an event stays only while its person item is selected and still lists it.
void VirtualGlobeListController::keepSelectionShown()
{
    QList<VirtualGlobePersonItem *> kept;
    for (VirtualGlobePersonItem *item : std::as_const(m_selectedPersonItems))
        if (item == m_allEventsItem.get() || m_personItems.contains(item))
            kept << item;
    m_selectedPersonItems = kept;
    if (m_selectedEventItem) {
        VirtualGlobePersonItem *owner = m_selectedEventItem->personItem();
        if (!kept.contains(owner) || !owner->eventItems().contains(m_selectedEventItem))
            m_selectedEventItem = nullptr;
    }
}

// The full way: reads, filters and tells the delegates. The timer is stopped so that a direct call
// also uses up a waiting one.
void VirtualGlobeListController::rebuild()
{
    if (m_tornDown)
        return;
    m_rebuildTimer.stop();
    readTree();
    // The scope may have been deleted since it was chosen; it is dropped before it can filter
    // anything.
    if (m_scope && !isLive(m_scope))
        setSelectedScope(nullptr);
    applyFilters();
    keepSelectionShown();
    // Just the first time, the delegates may propose a selection; the first that answers wins.
    if (!m_hasBuilt) {
        QList<VirtualGlobePersonItem *> persons;
        VirtualGlobeEventItem *event = nullptr;
        bool answered = false;
        m_delegates.forEach([&](VirtualGlobeListControllerDelegate *d) {
            if (!answered)
                answered = d->virtualGlobeListControllerWantsInitialSelection(this, &persons, &event);
        });
        // Set before the delegates hear of the content, so that a search or scope they set in
        // response is applied at once.
        m_hasBuilt = true;
        notifyContent();
        // The selection follows the content, since the delegates need the new items first. If none
        // answered, no change of selection is announced.
        if (answered)
            updateForSelectedPersonItems(persons, event);
        return;
    }
    // The selection is announced even if it names the same persons, because its items are new
    // objects.
    notifyContent();
    notifySelection();
}

void VirtualGlobeListController::refilter()
{
    if (m_tornDown)
        return;
    const QList<VirtualGlobePersonItem *> before = m_selectedPersonItems;
    VirtualGlobeEventItem *beforeEvent = m_selectedEventItem;
    applyFilters();
    keepSelectionShown();
    notifyContent();
    // No reading took place, so the old and new pointers can be compared directly.
    if (before != m_selectedPersonItems || beforeEvent != m_selectedEventItem)
        notifySelection();
}

// A scope that is no longer live counts as none. Before the first build the choice is just
// remembered, and rebuild applies it.
void VirtualGlobeListController::setSelectedScope(Scope *scope)
{
    if (scope && !isLive(scope))
        scope = nullptr;
    m_scope = scope;
    m_scopePersons.clear();
    if (scope)
        for (BaseObject *person : QueryObjectsController::objectsInScope(scope))
            m_scopePersons.insert(person);
    if (m_hasBuilt)
        refilter();
}

// Takes over what can be shown: null, repeated and filtered-out items are passed over, and the
// event is dropped unless its person item is among the selected. The delegates are told even when
// nothing changed.
void VirtualGlobeListController::updateForSelectedPersonItems(const QList<VirtualGlobePersonItem *> &personItems,
                                                              VirtualGlobeEventItem *eventItem)
{
    if (m_tornDown)
        return;
    m_selectedPersonItems.clear();
    for (VirtualGlobePersonItem *item : personItems)
        if (item && !m_selectedPersonItems.contains(item)
            && (item == m_allEventsItem.get() || m_personItems.contains(item)))
            m_selectedPersonItems << item;
    m_selectedEventItem = eventItem;
    if (m_selectedEventItem && !m_selectedPersonItems.contains(m_selectedEventItem->personItem()))
        m_selectedEventItem = nullptr;
    notifySelection();
}

// Joins the lists in selection order without removing repeats: a marriage comes twice when both
// partners are selected, as two separate items.
QList<VirtualGlobeEventItem *> VirtualGlobeListController::eventItemsOfSelection() const
{
    QList<VirtualGlobeEventItem *> out;
    for (VirtualGlobePersonItem *item : m_selectedPersonItems)
        out += item->eventItems();
    return out;
}

void VirtualGlobeListController::notifyContent()
{
    m_delegates.forEach([this](VirtualGlobeListControllerDelegate *d) { d->virtualGlobeListControllerDidChangeContent(this); });
}

void VirtualGlobeListController::notifySelection()
{
    m_delegates.forEach([this](VirtualGlobeListControllerDelegate *d) { d->virtualGlobeListControllerDidChangeSelection(this); });
}
