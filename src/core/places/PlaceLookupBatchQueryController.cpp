/*
 * Searches, in one background run, for the coordinates of places and details that have none. The
 * list is fixed at construction; startQuerying sends the names to the lookup's search thread, and
 * each answer is queued back to receiveResults, which stores it and tells the delegate. A
 * generation number ties answers to their run, so those of a stopped run are dropped. Pin queries
 * are made later, on demand, from the stored results, and teardown hands them back.
 */
#include "PlaceLookupBatchQueryController.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/places/PlaceLookupController.h"
#include "core/places/PlaceLookupControllerPinQuery.h"

#include <QPointer>

#include <algorithm>

namespace {

// A place is named by its location string, any other object by its "name" value. The same text
// serves for sorting and, cut to its first named part, for searching.
QString displayNameOf(const BaseObject *object)
{
    if (object->isKindOfEntity(QStringLiteral("Place")))
        return static_cast<const Place *>(object)->normalLocationString();
    return object->value(QStringLiteral("name")).toString();
}

} // namespace

// Collects the objects once; later changes in the database don't alter the list. Positions in it
// therefore stay valid as the indexes that answers carry.
PlaceLookupBatchQueryController::PlaceLookupBatchQueryController(ManagedObjectContext *context,
                                                                 PlaceLookupController *lookupController,
                                                                 QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_lookup(lookupController ? lookupController : PlaceLookupController::sharedPlaceLookupController())
{
    if (!m_context)
        return;
    // One pass per entity keeps all places ahead of all details, with sorting only inside each
    // group.
    for (const QString &entity : {QStringLiteral("Place"), QStringLiteral("PlaceDetail")}) {
        ObjectList objects;
        for (BaseObject *object : m_context->allObjectsOfEntity(entity))
            if (!object->isDeleted() && !object->toOne(QStringLiteral("coordinate")))
                objects.push_back(object);
        std::vector<std::pair<QString, BaseObject *>> named;
        named.reserve(objects.size());
        // Names are folded once per object here rather than in every comparison. The stable sort
        // leaves objects of equal name in the context's order.
        for (BaseObject *object : objects)
            named.emplace_back(displayNameOf(object).toCaseFolded(), object);
        std::stable_sort(named.begin(), named.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &entry : named)
            m_objects.push_back(entry.second);
    }
}

PlaceLookupBatchQueryController::~PlaceLookupBatchQueryController()
{
    teardown();
}

std::unique_ptr<PlaceLookupBatchQueryController>
PlaceLookupBatchQueryController::initAndFetchAllPlacesAndPlaceDetailsWithMissingCoordinatesFromCoreDataPackageController(
    ManagedObjectContext *context)
{
    return std::make_unique<PlaceLookupBatchQueryController>(context);
}

QString PlaceLookupBatchQueryController::searchNameForPlaceOrPlaceDetail(const BaseObject *object)
{
    if (!object)
        return {};
    // Blank leading parts are skipped as blank inner ones are: ",,London,England" is London.
    return Place::firstNamedPart(displayNameOf(object));
}

// Does nothing while a run is active, after teardown, or until the lookup is ready; it does not
// wait or retry, so the caller must start it again.
void PlaceLookupBatchQueryController::startQuerying()
{
    if (m_tornDown || m_querying || !m_lookup || m_lookup->state() != PlaceLookupController::Ready)
        return;
    // Objects already answered keep their results; the rest are searched in list order.
    QVector<std::pair<int, QString>> pending;
    // Names are read here so that the search thread works on copied strings and never on model
    // objects. If the first two of five objects have answers, the indexes 2, 3 and 4 are pending.
    for (int i = 0; i < int(m_objects.size()); ++i)
        if (!m_results.contains(m_objects[i]))
            pending.append({i, searchNameForPlaceOrPlaceDetail(m_objects[i])});
    m_querying = true;
    // Numbers start at 1, which leaves 0 free for stopQuerying to mean that no run is active.
    const quint64 generation = ++m_generation;
    m_activeGeneration->store(generation);
    if (m_delegate)
        m_delegate->placeLookupBatchQueryControllerDidBeginQuerying(this);
    QPointer<PlaceLookupBatchQueryController> self(this);
    // Shared ownership lets the search thread read the number even after the controller has been
    // destroyed.
    std::shared_ptr<std::atomic<quint64>> active = m_activeGeneration;
    m_lookup->runOnSearchThread([self, generation, active, pending](const GeographicDatabase *database) {
        for (const auto &[index, name] : pending) {
            // Checked before each name, so a stop takes effect after the search in progress and
            // not in the middle of it.
            if (active->load() != generation)
                return;
            const QVector<GeographicDatabasePlace> places = PlaceLookupController::searchPlaces(database, name, {}, {});
            QMetaObject::invokeMethod(
                self.data(),
                [self, generation, index = index, places] {
                    if (self)
                        self->receiveResults(generation, index, places);
                },
                Qt::QueuedConnection);
        }
        // Queued behind the results from the same thread, so the end is reported after the last of
        // them. With nothing pending, the run still reports its beginning and end.
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation] {
                if (!self || self->m_generation != generation || !self->m_querying)
                    return;
                self->m_querying = false;
                if (self->m_delegate)
                    self->m_delegate->placeLookupBatchQueryControllerDidCompleteQuerying(self);
            },
            Qt::QueuedConnection);
    });
}

// Takes an answer only from the current run, since results already queued when a run was stopped
// still arrive.
void PlaceLookupBatchQueryController::receiveResults(quint64 generation, int index,
                                                     const QVector<GeographicDatabasePlace> &places)
{
    if (m_tornDown || generation != m_generation || !m_querying || index < 0 || index >= int(m_objects.size()))
        return;
    BaseObject *object = m_objects[index];
    PlaceLookupResultPlaces results;
    results.reserve(places.size());
    for (const GeographicDatabasePlace &place : places)
        results.append(std::make_shared<PlaceLookupControllerResultPlace>(place));
    // An empty list is stored too, so an object without matches counts as queried and is not
    // searched again.
    m_results.insert(object, results);
    if (m_delegate)
        m_delegate->placeLookupBatchQueryControllerDidUpdateResultsForPlaceOrPlaceDetail(this, object);
}

// Raising the number invalidates answers already queued, and storing 0 makes the search thread
// quit. The delegate hears of the end only if a run was active.
void PlaceLookupBatchQueryController::stopQuerying()
{
    ++m_generation;
    m_activeGeneration->store(0);
    if (!m_querying)
        return;
    m_querying = false;
    if (m_delegate)
        m_delegate->placeLookupBatchQueryControllerDidCompleteQuerying(this);
}

void PlaceLookupBatchQueryController::setSelectedPlaceOrPlaceDetail(BaseObject *object)
{
    // An object outside the list clears the selection instead of being refused.
    if (object && std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
        object = nullptr;
    if (object == m_selected)
        return;
    m_selected = object;
    if (m_delegate)
        m_delegate->placeLookupBatchQueryControllerDidChangeSelectedPlace(this);
}

// Makes the pin query on first use and returns the same one afterwards. It starts with the results
// already found by the batch, and gives null for an object that is deleted or has no answer yet,
// though an empty answer is enough.
std::shared_ptr<PlaceLookupControllerPinQuery>
PlaceLookupBatchQueryController::usedPinQueryForPlaceOrPlaceDetail(BaseObject *object)
{
    if (!object || !m_results.contains(object) || object->isDeleted())
        return nullptr;
    if (auto query = m_queries.value(object))
        return query;
    const bool isPlace = object->isKindOfEntity(QStringLiteral("Place"));
    std::shared_ptr<PlaceLookupControllerPinQuery> query =
        isPlace ? m_lookup->newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlace(
                      m_context, static_cast<Place *>(object))
                : m_lookup->newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlaceDetail(m_context, object);
    query->setQueryParameters(searchNameForPlaceOrPlaceDetail(object), {});
    query->setPrecomputedResults(m_results.value(object));
    m_queries.insert(object, query);
    return query;
}

PlaceLookupResultPlaces PlaceLookupBatchQueryController::resultPlacesForPlaceOrPlaceDetail(BaseObject *object) const
{
    return m_results.value(object);
}

bool PlaceLookupBatchQueryController::resultPlacesHaveBeenQueriedForPlaceOrPlaceDetail(BaseObject *object) const
{
    return m_results.contains(object);
}

bool PlaceLookupBatchQueryController::placeOrPlaceDetailHasBeenMarkedAsCoordinateAssigned(BaseObject *object) const
{
    return m_assigned.contains(object);
}

// Only records the mark; it writes no coordinate and keeps the object in the list. The delegate
// gets the same call as for new results, so a view can refresh that entry.
void PlaceLookupBatchQueryController::markPlaceOrPlaceDetailAsCoordinateAssigned(BaseObject *object)
{
    if (!object || std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
        return;
    m_assigned.insert(object);
    if (m_delegate)
        m_delegate->placeLookupBatchQueryControllerDidUpdateResultsForPlaceOrPlaceDetail(this, object);
}

void PlaceLookupBatchQueryController::teardown()
{
    if (m_tornDown)
        return;
    // Runs while the delegate is still set, so an active run can report its end before the
    // delegate is dropped.
    stopQuerying();
    m_tornDown = true;
    m_delegate = nullptr;
    // Queries go back through the lookup controller that made them. Results and marks are kept,
    // and a second call, such as the destructor's, returns early.
    for (const auto &query : std::as_const(m_queries))
        if (m_lookup)
            m_lookup->returnAndTeardownQuery(query);
        else
            query->teardown();
    m_queries.clear();
    m_selected = nullptr;
}
