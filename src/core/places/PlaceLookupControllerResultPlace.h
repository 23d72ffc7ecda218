#pragma once

#include "core/places/GeographicDatabase.h"

#include <QImage>
#include <QString>

#include <memory>

// One match of a place lookup: a place of the gazetteer (or of the online geocoder, then marked
// as online) with what the result list and the preview show of it.
class PlaceLookupControllerResultPlace
{
public:
    // The name types of nameStringForType.
    enum NameType { PlaceName = 0, DivisionName = 1, CountryName = 6 };

    explicit PlaceLookupControllerResultPlace(const GeographicDatabasePlace &place, bool isOnline = false);

    const GeographicDatabasePlace &geographicPlace() const { return m_place; }
    qint64 identifier() const { return m_place.identifier; }
    bool isOnlineResult() const { return m_online; }
    double latitude() const { return m_place.latitude; }
    double longitude() const { return m_place.longitude; }
    QString countryCode() const { return m_place.countryCode; }
    QString featureCode() const { return m_place.featureCode; }
    qint64 population() const { return m_place.population; }

    // The name of the type (place, division or country). The gazetteer keeps one name per
    // place, so the locale and the short form change nothing yet; without a name of that type
    // the international one stands in when asked for.
    QString nameStringForType(int type, const QString &locale, bool preferShortRepresentation,
                              bool returnInternationalReplacementIfLocaleNotFound) const;
    // The divisions between place and country, joined with ", ".
    QString concatenatedAdminStringsWithLocale(const QString &locale, bool preferShortRepresentation) const;
    // "Springfield, Illinois, United States": what a new place is called.
    QString fullDisplayName() const;
    // The country's flag, or a null image when none is known.
    QImage platformFlagSmallIconImage() const;
    QString localizedFeatureName() const;
    // The feature code in words ("PPLA" → "seat of a first-order division"); the code itself
    // when the gazetteer has no words for it.
    static QString localizedStringForFeatureCode(const QString &featureCode);

    // Nothing to release; kept for the owners' teardown order.
    void teardown() {}

private:
    GeographicDatabasePlace m_place;
    bool m_online = false;
};

using PlaceLookupResultPlacePtr = std::shared_ptr<PlaceLookupControllerResultPlace>;
using PlaceLookupResultPlaces = QVector<PlaceLookupResultPlacePtr>;
