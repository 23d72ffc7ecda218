#pragma once

#include "core/model/BaseObject.h"

class Coordinate;

// A place: its name as entered, template key values, an optional coordinate and details.
class Place : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString placeName() const { return value(QStringLiteral("placeName")).toString(); }
    void setPlaceName(const QString &name);
    QString normalLocationString() const;
    // The first part of a comma-separated place name that is not blank: "London" for
    // ",,London,England" (files pad places to a fixed number of parts); empty for none.
    static QString firstNamedPart(const QString &placeName);
    // Template key identifier -> value.
    QVariantMap keyValues() const;
    void setKeyValues(const QVariantMap &values);
    void didChangeValueForKey(const QString &key) override;
    Coordinate *coordinate() const;
    Coordinate *createCoordinate();
    void removeCoordinate();
    BaseObject *addNewPlaceDetail(const QString &name);
    const ObjectList &placeDetails() const { return toMany(QStringLiteral("placeDetails")); }
    const ObjectList &events() const { return toMany(QStringLiteral("events")); }

    QString objectDescription() const override { return normalLocationString(); }
    QString objectIcon() const override { return QStringLiteral("PlaceIcon"); }

    // What list rows show (ModelListDisplay.cpp): the first part of the location, the rest,
    // and the icons for a stored coordinate and for media.
    QString normalLocationStringWithOnlyFirstKeyRelation() const;
    QString normalLocationStringOmittingFirstKeyRelation() const;
    QString shortLocationString() const { return normalLocationStringWithOnlyFirstKeyRelation(); }
    QImage hasCoordinateIcon() const;
    QImage hasMediaIcon() const;
};
