#pragma once

#include "core/model/BaseObject.h"

#include <optional>

class QLocale;

// Signed latitude and longitude in degrees, with their degree/minute/second strings.
//
// The degree, minute and second attributes ("latitudeDegrees", "latitudeMinutes",
// "latitudeSeconds", the same for longitude, and "latitudeIsSouth", "longitudeIsWest") are
// derived from the signed decimals and write through to them, so both stay consistent. Whole
// degrees and minutes read as decimal strings, seconds as a string with "." and at most five
// fraction digits; a part that is 0 reads as an invalid value (nil).
class Coordinate : public BaseObject
{
public:
    using BaseObject::BaseObject;

    enum Axis { Latitude = 0, Longitude = 1 };

    double latitude() const { return value(QStringLiteral("latitude")).toDouble(); }
    double longitude() const { return value(QStringLiteral("longitude")).toDouble(); }
    void setLatitude(double v) { setValue(QStringLiteral("latitude"), v); }
    void setLongitude(double v) { setValue(QStringLiteral("longitude"), v); }
    double decimalValue(Axis axis) const { return axis == Latitude ? latitude() : longitude(); }
    void setDecimalValue(Axis axis, double v) { axis == Latitude ? setLatitude(v) : setLongitude(v); }
    QString latitudeString() const { return degreeString(latitude(), 'N', 'S'); }
    QString longitudeString() const { return degreeString(longitude(), 'E', 'W'); }
    // Both values 0: a coordinate nothing has been entered into.
    bool isEmpty() const { return latitude() == 0 && longitude() == 0; }

    // The degree, minute and second attributes by name (see above); unknown names answer an
    // invalid value and set nothing.
    QVariant componentValue(const QString &key) const;
    void setComponentValue(const QString &key, const QVariant &value);

    // A stored geographic name id that no longer lies at this coordinate is cleared. Without an
    // installed geographic database no place holds one, so this changes nothing yet.
    void updateGeoNameIDInPlaceAccordingToCoordinate();

    // 52.5 -> "52° 30' 0\" N"
    static QString degreeString(double value, char positive, char negative);
    QString objectDescription() const override;

    // Reads a number in the locale's notation and, failing that, with the other decimal
    // separator ("12,5" and "12.5" both read).
    static std::optional<double> numberFromText(const QString &text, const QLocale &locale);
    // A decimal coordinate as typed: a trailing or leading N, S, E or W (upper case) gives the
    // sign, S and W negative ("48.5S", "S48.5", "-48.5" → -48.5). Values outside ±90 (latitude)
    // or ±180 (longitude) are refused like unreadable text.
    static std::optional<double> decimalValueFromText(const QString &text, Axis axis, const QLocale &locale);
};
