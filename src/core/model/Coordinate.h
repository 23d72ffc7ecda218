#pragma once

#include "core/model/BaseObject.h"

// Signed latitude and longitude in degrees, with their degree/minute/second strings.
class Coordinate : public BaseObject
{
public:
    using BaseObject::BaseObject;

    double latitude() const { return value(QStringLiteral("latitude")).toDouble(); }
    double longitude() const { return value(QStringLiteral("longitude")).toDouble(); }
    void setLatitude(double v) { setValue(QStringLiteral("latitude"), v); }
    void setLongitude(double v) { setValue(QStringLiteral("longitude"), v); }
    QString latitudeString() const { return degreeString(latitude(), 'N', 'S'); }
    QString longitudeString() const { return degreeString(longitude(), 'E', 'W'); }

    // 52.5 -> "52° 30' 0\" N"
    static QString degreeString(double value, char positive, char negative);
    QString objectDescription() const override;
};
