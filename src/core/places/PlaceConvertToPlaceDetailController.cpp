/*
 * Turns one place into a detail of another within a single undo step. The caller sets a target,
 * canConvertPlaceToPlaceDetail checks the pair, and the conversion creates the detail, moves the
 * place's relations over and deletes the place. Place and target are read through usable(), so a
 * deleted object counts as absent.
 */
#include "PlaceConvertToPlaceDetailController.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "platform/L10n.h"

namespace {

bool usable(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

} // namespace

PlaceConvertToPlaceDetailController::PlaceConvertToPlaceDetailController(Place *placeToConvert, QObject *parent)
    : QObject(parent)
    , m_place(placeToConvert)
{
}

PlaceConvertToPlaceDetailController::~PlaceConvertToPlaceDetailController()
{
    teardown();
}

Place *PlaceConvertToPlaceDetailController::placeToConvertToPlaceDetail() const
{
    return usable(m_place) ? static_cast<Place *>(m_place) : nullptr;
}

ManagedObjectContext *PlaceConvertToPlaceDetailController::managedObjectContext() const
{
    return usable(m_place) ? m_place->managedObjectContext() : nullptr;
}

Place *PlaceConvertToPlaceDetailController::targetPlaceToInsertPlaceDetail() const
{
    return usable(m_target) ? static_cast<Place *>(m_target) : nullptr;
}

// An object that is not a Place clears the target. Delegates hear only of a change in the answer,
// so going from one valid target to another tells them nothing.
void PlaceConvertToPlaceDetailController::setTargetPlaceToInsertPlaceDetail(BaseObject *place)
{
    if (place && !place->isKindOfEntity(QStringLiteral("Place")))
        place = nullptr;
    if (place == m_target)
        return;
    const bool could = canConvertPlaceToPlaceDetail();
    m_target = place;
    if (could != canConvertPlaceToPlaceDetail())
        m_delegates.forEach([this](PlaceConvertToPlaceDetailControllerDelegate *d) {
            d->placeConvertToPlaceDetailControllerDidChangeCanConvertState(this);
        });
}

// Both objects must share a context because the conversion links them directly, and a place cannot
// become a detail of itself.
bool PlaceConvertToPlaceDetailController::canConvertPlaceToPlaceDetail() const
{
    const Place *place = placeToConvertToPlaceDetail();
    const Place *target = targetPlaceToInsertPlaceDetail();
    return place && target && place != target && target->managedObjectContext() == place->managedObjectContext()
        && !place->managedObjectContext()->isReadOnly();
}

void PlaceConvertToPlaceDetailController::convertPlaceAsPlaceDetailOfTargetPlace(
    std::function<void(BaseObject *placeDetail, bool cancelled)> completionHandler)
{
    // The handler is still called, with no detail and cancelled set, so a caller waiting for it is
    // not left hanging.
    if (!canConvertPlaceToPlaceDetail()) {
        if (completionHandler)
            completionHandler(nullptr, true);
        return;
    }
    Place *place = placeToConvertToPlaceDetail();
    Place *target = targetPlaceToInsertPlaceDetail();
    ManagedObjectContext *context = place->managedObjectContext();
    context->beginUndoGrouping(L10n::core(QStringLiteral("_PlaceConvertToPlaceDetail_UndoName"),
                                          QStringLiteral("CorePlaceLookup")));
    BaseObject *detail = target->addNewPlaceDetail(place->normalLocationString());
    if (BaseObject *coordinate = place->toOne(QStringLiteral("coordinate"))) {
        // Released first, so that deleting the place does not take it along.
        place->setToOne(QStringLiteral("coordinate"), nullptr);
        detail->setToOne(QStringLiteral("coordinate"), coordinate);
    }
    // What belongs to the place itself goes with the new detail.
    for (const auto &[key, inverse] : {std::pair{"notes", "noteContainer"}, {"mediaRelations", "mediaContainer"},
                                        {"sourceRelations", "sourceContainer"}}) {
        // Held in a list of its own, so that giving items a new owner does not disturb the loop.
        const ObjectList items = place->toMany(QLatin1String(key));
        for (BaseObject *item : items)
            item->setToOne(QLatin1String(inverse), detail);
    }
    for (const char *key : {"assignedLabels", "toDos"}) {
        const ObjectList items = place->toMany(QLatin1String(key));
        for (BaseObject *item : items) {
            // Labels and to-dos are linked through to-many relations, so the old link is removed
            // and the new one added explicitly.
            place->removeFromToMany(QLatin1String(key), item);
            detail->addToMany(QLatin1String(key), item);
        }
    }
    const ObjectList subDetails = place->placeDetails();
    // The place's own details become siblings of the new detail under the target, not children of
    // it.
    for (BaseObject *subDetail : subDetails)
        subDetail->setToOne(QStringLiteral("place"), target);
    const ObjectList events = place->events();
    for (BaseObject *event : events) {
        // An event that already has a detail keeps it, as that detail has just moved to the target
        // too. Other events get the new detail, which preserves where they took place.
        BaseObject *eventDetail = event->toOne(QStringLiteral("assignedPlaceDetail"));
        event->setToOne(QStringLiteral("assignedPlace"), target);
        if (!eventDetail)
            event->setToOne(QStringLiteral("assignedPlaceDetail"), detail);
    }
    const ObjectList facts = place->toMany(QStringLiteral("personFacts"));
    for (BaseObject *fact : facts)
        fact->setToOne(QStringLiteral("assignedPlace"), target);
    // Comes last, when the relations above no longer hang on the place, and inside the grouping,
    // so one undo restores everything.
    context->deleteObject(place);
    context->endUndoGrouping();
    context->processPendingChanges();
    // With no place left, a second call ends as cancelled.
    m_place = nullptr;
    if (completionHandler)
        completionHandler(detail, false);
}

// Drops only the delegates; place and target stay set. Calling it again does no harm, which
// matters as the destructor calls it too.
void PlaceConvertToPlaceDetailController::teardown()
{
    m_delegates.clear();
}
