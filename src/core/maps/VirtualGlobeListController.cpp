#include "core/maps/VirtualGlobeListController.h"

#include "core/maps/MapsControllerDataSources.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Scope.h"
#include "core/query/QueryObjectsController.h"
#include "platform/NotificationCenter.h"

#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

constexpr qint64 UndatedSortDay = std::numeric_limits<qint64>::max();

// By date, undated last; events of the same day in the order they were read.
bool byDate(const VirtualGlobeEventItem *a, const VirtualGlobeEventItem *b)
{
    return a->sortDay() != b->sortDay() ? a->sortDay() < b->sortDay() : a->readingOrder() < b->readingOrder();
}

template<typename List>
void sortByDate(List &list)
{
    // Read by year already, so most lists are in order.
    if (!std::is_sorted(list.begin(), list.end(), byDate))
        std::sort(list.begin(), list.end(), byDate);
}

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
    m_configuration->returnConfiguration();
}

void VirtualGlobeSearchOptions::setSearchString(const QString &searchString)
{
    if (searchString == m_searchString)
        return;
    m_observable.willChangeValueForKey(SearchStringKey);
    m_searchString = searchString;
    m_observable.didChangeValueForKey(SearchStringKey);
}

QStringList VirtualGlobeSearchOptions::foldedSearchWords() const
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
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
    return any.empty() ? Predicate::falsePredicate() : Predicate::orOf(any);
}

const QString &VirtualGlobePersonItem::foldedNames() const
{
    if (!m_hasFoldedNames && m_person) {
        const Person *p = m_person;
        m_foldedNames = foldNames(p->firstName(), p->nameMiddle(), p->lastName(), p->namePrefix(), p->nameSuffix());
        m_hasFoldedNames = true;
    }
    return m_foldedNames;
}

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
    m_rebuildTimer.setSingleShot(true);
    connect(&m_rebuildTimer, &QTimer::timeout, this, &VirtualGlobeListController::rebuild);
    m_searchOptions->observable().addObserver(this, VirtualGlobeSearchOptions::SearchStringKey,
                                              [this](const QString &, bool isPrior) {
                                                  if (!isPrior && m_hasBuilt)
                                                      refilter();
                                              });
    for (const QString &key : m_searchOptions->searchConfiguration()->propertyNames())
        m_searchOptions->searchConfiguration()->observable().addObserver(this, key, [this](const QString &, bool isPrior) {
            if (!isPrior && m_hasBuilt && m_searchOptions->isSearching())
                refilter();
        });
    if (m_context)
        NotificationCenter::defaultCenter().addObserver(this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
                                                        [this](const Notification &) {
                                                            if (m_hasBuilt)
                                                                scheduleRebuild(RebuildDelayMilliseconds);
                                                        });
    scheduleRebuild();
}

VirtualGlobeListController::~VirtualGlobeListController()
{
    teardown();
}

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

QVariantMap *VirtualGlobeListController::functionPaneDescriptionAttributes()
{
    QVariantMap *found = nullptr;
    m_delegates.forEach([&](VirtualGlobeListControllerDelegate *d) {
        if (!found)
            found = d->virtualGlobeListControllerWantsFunctionPaneDescriptionAttributes(this);
    });
    return found;
}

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
    Event *selectedEvent = m_selectedEventItem ? m_selectedEventItem->event() : nullptr;
    const bool selectedEventUnderAll = m_selectedEventItem && m_selectedEventItem->personItem() == m_allEventsItem.get();

    m_selectedPersonItems.clear();
    m_selectedEventItem = nullptr;
    m_personItems.clear();
    m_allEventsItem->m_eventItems.clear();
    m_allEventsSorted.clear();
    m_allPersonItems.clear();
    m_twins.clear();
    m_eventStore.clear();
    if (!m_context)
        return;

    const MapsEventData data = MapsEventData::read(m_context);
    std::vector<std::pair<double, double>> coordinates(data.places.size());
    for (size_t i = 0; i < data.places.size(); ++i) {
        const auto *c = static_cast<const Coordinate *>(data.places[i].place->toOne(QStringLiteral("coordinate")));
        coordinates[i] = {c->latitude(), c->longitude()};
    }
    std::unordered_map<const Person *, VirtualGlobePersonItem *> itemOfPerson;
    itemOfPerson.reserve(data.points.size() / 2 + 1);
    auto itemFor = [&](Person *person) {
        VirtualGlobePersonItem *&item = itemOfPerson[person];
        if (!item) {
            m_allPersonItems.push_back(std::make_unique<VirtualGlobePersonItem>());
            item = m_allPersonItems.back().get();
            item->m_person = person;
        }
        return item;
    };
    std::vector<std::pair<VirtualGlobeEventItem *, VirtualGlobeEventItem *>> twins; // person item's, all-persons'
    // The persons of each owner: the person itself, or a family's partners.
    std::unordered_map<const BaseObject *, std::pair<Person *, Person *>> personsOfOwner;
    personsOfOwner.reserve(itemOfPerson.bucket_count());
    auto personsFor = [&](BaseObject *owner) {
        auto found = personsOfOwner.find(owner);
        if (found != personsOfOwner.end())
            return found->second;
        Person *persons[2] = {nullptr, nullptr};
        if (owner && owner->isKindOfEntity(QStringLiteral("Person"))) {
            persons[0] = static_cast<Person *>(owner);
        } else if (owner && owner->isKindOfEntity(QStringLiteral("Family"))) {
            const auto *family = static_cast<const Family *>(owner);
            persons[0] = family->man();
            persons[1] = family->woman();
            if (!isLive(persons[0]))
                std::swap(persons[0], persons[1]);
        }
        if (!isLive(persons[0]))
            persons[0] = persons[1] = nullptr;
        if (!isLive(persons[1]) || persons[1] == persons[0])
            persons[1] = nullptr;
        return personsOfOwner.emplace(owner, std::make_pair(persons[0], persons[1])).first->second;
    };
    for (const MapsEventPoint &point : data.points) {
        const auto [firstPerson, secondPerson] = personsFor(point.owner);
        if (!firstPerson)
            continue;
        Person *persons[2] = {firstPerson, secondPerson};
        auto *event = static_cast<Event *>(point.event);
        const QDate date = event->dateForSorting();
        VirtualGlobeEventItem base;
        base.m_event = event;
        base.m_person = persons[0];
        base.m_place = data.places[size_t(point.placeIndex)].place;
        base.m_latitude = coordinates[size_t(point.placeIndex)].first;
        base.m_longitude = coordinates[size_t(point.placeIndex)].second;
        base.m_year = point.year;
        base.m_sortDay = date.isValid() ? date.toJulianDay() : UndatedSortDay;
        base.m_kind = point.kind;
        base.m_personItem = m_allEventsItem.get();
        base.m_readingOrder = int(m_allEventsSorted.size());
        m_eventStore.push_back(base);
        VirtualGlobeEventItem *all = &m_eventStore.back();
        m_allEventsSorted.push_back(all);
        for (Person *person : persons) {
            if (!person)
                continue;
            VirtualGlobePersonItem *item = itemFor(person);
            m_eventStore.push_back(base);
            VirtualGlobeEventItem *own = &m_eventStore.back();
            own->m_person = person;
            own->m_personItem = item;
            item->m_eventItems.append(own);
            twins.emplace_back(own, all);
        }
    }
    // The names are read here; folding them (for the sort keys and the search) is plain text
    // work, shared among threads.
    struct Names
    {
        VirtualGlobePersonItem *item;
        QString first, middle, last, prefix, suffix;
    };
    std::vector<Names> names;
    names.reserve(m_allPersonItems.size());
    for (auto &item : m_allPersonItems) {
        sortByDate(item->m_eventItems);
        const Person *p = item->m_person;
        names.push_back({item.get(), p->firstName(), p->nameMiddle(), p->lastName(), p->namePrefix(), p->nameSuffix()});
    }
    QtConcurrent::blockingMap(names, [](const Names &n) {
        // Last name, then first and middle names, folded once so that sorting compares plainly.
        n.item->m_sortKey = n.last.toCaseFolded() + QChar(1) + n.first.toCaseFolded() + QChar(1) + n.middle.toCaseFolded();
        n.item->m_foldedNames = VirtualGlobePersonItem::foldNames(n.first, n.middle, n.last, n.prefix, n.suffix);
        n.item->m_hasFoldedNames = true;
    });
    sortByDate(m_allEventsSorted);
    // Sorted by their keys side by side, then put in that order.
    std::vector<std::pair<QStringView, size_t>> keys;
    keys.reserve(m_allPersonItems.size());
    for (size_t i = 0; i < m_allPersonItems.size(); ++i)
        keys.emplace_back(m_allPersonItems[i]->m_sortKey, i);
    std::sort(keys.begin(), keys.end(), [this](const auto &a, const auto &b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : m_allPersonItems[a.second]->m_person->rowID() < m_allPersonItems[b.second]->m_person->rowID();
    });
    std::vector<std::unique_ptr<VirtualGlobePersonItem>> sorted;
    sorted.reserve(keys.size());
    for (const auto &key : keys)
        sorted.push_back(std::move(m_allPersonItems[key.second]));
    m_allPersonItems = std::move(sorted);
    m_twins = std::move(twins);

    // Find the kept selection among the new items.
    for (const auto &item : m_allPersonItems)
        if (selectedPersons.contains(item->m_person))
            m_selectedPersonItems << item.get();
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

void VirtualGlobeListController::applyFilters()
{
    m_personItems.clear();
    const QStringList words = m_searchOptions->foldedSearchWords();
    const bool names = m_searchOptions->searchConfiguration()->searchNames();
    std::vector<Predicate> otherFields;
    for (const QString &word : words)
        otherFields.push_back(m_searchOptions->otherFieldsPredicateForWord(word));
    const bool otherFieldsChosen = !words.isEmpty() && otherFields.front().kind() != Predicate::Kind::False;
    const bool scoped = m_scope != nullptr;
    for (const auto &item : m_allPersonItems) {
        item->m_shown = false;
        if (scoped && !m_scopePersons.count(item->m_person))
            continue;
        bool matches = true;
        for (qsizetype w = 0; w < words.size() && matches; ++w)
            matches = (names && item->foldedNames().contains(words[w]))
                      || (otherFieldsChosen && otherFields[size_t(w)].evaluate(item->m_person));
        item->m_shown = matches;
        if (matches)
            m_personItems << item.get();
    }
    QList<VirtualGlobeEventItem *> &allEvents = m_allEventsItem->m_eventItems;
    allEvents.clear();
    if (m_personItems.size() == qsizetype(m_allPersonItems.size())) {
        allEvents.reserve(qsizetype(m_allEventsSorted.size()));
        for (VirtualGlobeEventItem *e : m_allEventsSorted)
            allEvents << e;
        return;
    }
    // The all-persons item's events are told apart by their reading order.
    std::vector<char> shownEvents(m_allEventsSorted.size(), 0);
    for (const auto &[own, all] : m_twins)
        if (own->m_personItem->m_shown)
            shownEvents[size_t(all->m_readingOrder)] = 1;
    for (VirtualGlobeEventItem *e : m_allEventsSorted)
        if (shownEvents[size_t(e->m_readingOrder)])
            allEvents << e;
}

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

void VirtualGlobeListController::rebuild()
{
    if (m_tornDown)
        return;
    m_rebuildTimer.stop();
    readTree();
    if (m_scope && !isLive(m_scope))
        setSelectedScope(nullptr);
    applyFilters();
    keepSelectionShown();
    if (!m_hasBuilt) {
        QList<VirtualGlobePersonItem *> persons;
        VirtualGlobeEventItem *event = nullptr;
        bool answered = false;
        m_delegates.forEach([&](VirtualGlobeListControllerDelegate *d) {
            if (!answered)
                answered = d->virtualGlobeListControllerWantsInitialSelection(this, &persons, &event);
        });
        m_hasBuilt = true;
        notifyContent();
        if (answered)
            updateForSelectedPersonItems(persons, event);
        return;
    }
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
    if (before != m_selectedPersonItems || beforeEvent != m_selectedEventItem)
        notifySelection();
}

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
