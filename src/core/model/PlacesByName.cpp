/*
 * Looks a place up by name in a linear pass over the context's places and makes one only when none
 * matches.
 */
#include "PlacesByName.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"

Place *existingOrNewPlaceNamed(ManagedObjectContext *context, const QString &name)
{
    const QString wanted = name.trimmed();
    // Blank text answers null and makes no place.
    if (!context || wanted.isEmpty())
        return nullptr;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Place"))) {
        auto *place = static_cast<Place *>(object);
        // The normal form has its inner spaces collapsed, so "new york" also finds a place entered
        // as "New  York".
        if (place->placeName().trimmed().compare(wanted, Qt::CaseInsensitive) == 0
            || place->normalLocationString().compare(wanted, Qt::CaseInsensitive) == 0)
            return place;
    }
    auto *place = static_cast<Place *>(context->createNewPlace());
    place->setPlaceName(wanted);
    return place;
}
