/*
 * Keeps a place's name, its normal form, its template key values and its related coordinate and
 * details. Setting the name by any route reaches didChangeValueForKey(), which stores the
 * simplified name that normalLocationString() reads. Key values are held as JSON bytes, and new
 * related objects are made in the place's own context.
 */
#include "Place.h"

#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"

#include <QJsonDocument>
#include <QJsonObject>

void Place::setPlaceName(const QString &name)
{
    setValue(QStringLiteral("placeName"), name);
}

void Place::didChangeValueForKey(const QString &key)
{
    // However the name is set (an editor, search and replace, undo), its normal form follows.
    if (key == QLatin1String("placeName"))
        setValue(QStringLiteral("cached_normalLocationString"), placeName().simplified());
}

QString Place::normalLocationString() const
{
    const QString cached = value(QStringLiteral("cached_normalLocationString")).toString();
    // Falls back to the raw name when no normal form is stored.
    return cached.isEmpty() ? placeName() : cached;
}

QString Place::firstNamedPart(const QString &placeName)
{
    for (const QStringView part : QStringView(placeName).split(u','))
        if (const QStringView trimmed = part.trimmed(); !trimmed.isEmpty())
            return trimmed.toString();
    return {};
}

QVariantMap Place::keyValues() const
{
    const QByteArray data = value(QStringLiteral("keyValuesData")).toByteArray();
    if (data.isEmpty())
        return {};
    // Bytes that are not a JSON object read as an empty map.
    return QJsonDocument::fromJson(data).object().toVariantMap();
}

void Place::setKeyValues(const QVariantMap &values)
{
    // An empty map is stored as empty bytes, not as "{}", which keyValues() reads back as an empty
    // map.
    const QByteArray data = values.isEmpty()
                                ? QByteArray()
                                : QJsonDocument(QJsonObject::fromVariantMap(values))
                                      .toJson(QJsonDocument::Compact);
    setValue(QStringLiteral("keyValuesData"), data);
}

Coordinate *Place::coordinate() const
{
    return static_cast<Coordinate *>(toOne(QStringLiteral("coordinate")));
}

// Answers the existing coordinate if there is one, so repeated calls never add a second; null when
// the place has no context.
Coordinate *Place::createCoordinate()
{
    if (Coordinate *c = coordinate())
        return c;
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    auto *c = context->insertNew<Coordinate>(QStringLiteral("Coordinate"));
    setToOne(QStringLiteral("coordinate"), c);
    return c;
}

void Place::removeCoordinate()
{
    if (Coordinate *c = coordinate())
        managedObjectContext()->deleteObject(c);
}

// Adds a detail on each call, even for a name already present; null when the place has no context.
BaseObject *Place::addNewPlaceDetail(const QString &name)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    BaseObject *detail = context->insertNewObject(QStringLiteral("PlaceDetail"));
    detail->setValue(QStringLiteral("name"), name);
    addToMany(QStringLiteral("placeDetails"), detail);
    return detail;
}
