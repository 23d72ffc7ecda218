/*
 * Turns one match of a lookup into the texts and the flag that the result list and the preview
 * show. The match is a copy of the place taken at construction, and each answer is worked out from
 * it on demand, so nothing is cached or changed later. The texts fall back step by step: a missing
 * country name gives way to the country code, and missing feature words give way to the word table
 * and then to the bare code.
 */
#include "PlaceLookupControllerResultPlace.h"

#include "CountryInformationController.h"

#include <QGuiApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

// Words for the feature codes the gazetteer uses most, where a result brings none.
const QHash<QString, QString> &featureWords()
{
    // Built on the first call and then shared, so callers get a reference that stays valid. Keys
    // match exactly, in upper case.
    static const QHash<QString, QString> words = {
        {QStringLiteral("PPL"), QStringLiteral("populated place")},
        {QStringLiteral("PPLA"), QStringLiteral("seat of a first-order administrative division")},
        {QStringLiteral("PPLA2"), QStringLiteral("seat of a second-order administrative division")},
        {QStringLiteral("PPLA3"), QStringLiteral("seat of a third-order administrative division")},
        {QStringLiteral("PPLA4"), QStringLiteral("seat of a fourth-order administrative division")},
        {QStringLiteral("PPLC"), QStringLiteral("capital of a political entity")},
        {QStringLiteral("PPLX"), QStringLiteral("section of populated place")},
        {QStringLiteral("PPLL"), QStringLiteral("populated locality")},
    };
    return words;
}

} // namespace

PlaceLookupControllerResultPlace::PlaceLookupControllerResultPlace(const GeographicDatabasePlace &place,
                                                                   bool isOnline)
    : m_place(place)
    , m_online(isOnline)
{
}

QString PlaceLookupControllerResultPlace::nameStringForType(int type, const QString &locale,
                                                            bool preferShortRepresentation,
                                                            bool returnInternationalReplacementIfLocaleNotFound) const
{
    Q_UNUSED(locale)
    switch (type) {
    case PlaceName:
        return m_place.name;
    case DivisionName:
        return m_place.divisionName;
    case CountryName:
        // The short form exists for countries alone: "US" instead of "United States". Without a
        // code, the request falls through to the full name.
        if (preferShortRepresentation && !m_place.countryCode.isEmpty())
            return m_place.countryCode;
        // An empty country name is handed back as it is unless the caller allowed the replacement,
        // which is the code.
        if (!m_place.countryName.isEmpty() || !returnInternationalReplacementIfLocaleNotFound)
            return m_place.countryName;
        return m_place.countryCode;
    // Types other than 0, 1 and 6 give an empty string.
    default:
        return {};
    }
}

QString PlaceLookupControllerResultPlace::concatenatedAdminStringsWithLocale(const QString &locale,
                                                                             bool preferShortRepresentation) const
{
    Q_UNUSED(locale)
    Q_UNUSED(preferShortRepresentation)
    return m_place.divisionName;
}

// Empty parts are left out and a part equal to an earlier one is dropped: "New York", "New York",
// "United States" becomes "New York, United States".
QString PlaceLookupControllerResultPlace::fullDisplayName() const
{
    QStringList parts;
    for (const QString &part : {m_place.name, m_place.divisionName,
                                m_place.countryName.isEmpty() ? m_place.countryCode : m_place.countryName})
        if (!part.isEmpty() && !parts.contains(part))
            parts << part;
    return parts.join(QStringLiteral(", "));
}

QImage PlaceLookupControllerResultPlace::platformFlagSmallIconImage() const
{
    // Without an application object the ratio is 1, and it never goes below that.
    const qreal ratio = qGuiApp ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
    return CountryInformationController::sharedCountryInformationController()->platformFlagImageForCountryIdentifier(
        m_place.countryCode.toUpper(), QSize(16, 12), 2.0, ratio);
}

// The words that came with the place win over the table, which matters for online results: they
// bring a feature name but no code.
QString PlaceLookupControllerResultPlace::localizedFeatureName() const
{
    return m_place.featureName.isEmpty() ? localizedStringForFeatureCode(m_place.featureCode) : m_place.featureName;
}

QString PlaceLookupControllerResultPlace::localizedStringForFeatureCode(const QString &featureCode)
{
    // The code is also the default value, so an unlisted code comes back unchanged and an empty
    // one stays empty.
    return featureWords().value(featureCode, featureCode);
}
