#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <mutex>

// The countries a place can belong to: their ISO 3166-1 alpha-2 identifiers ("DE"), names in the
// user's language and flags. Names come from the bundled country name tables (about 80
// languages), then English, then Qt's own territory names; flags are the bundled SVG flags.
class CountryInformationController
{
public:
    static CountryInformationController *sharedCountryInformationController();

    // Upper-case identifiers in a stable order.
    QStringList allAvailableCountryIdentifiers() const;
    // Empty for an identifier that names no country.
    QString localizedCountryNameFromCountryIdentifier(const QString &identifier) const;
    // The flag fitted into size (4:3, centred on a transparent image), its corners rounded by
    // roundedEdges points; a null image when there is no flag. Drawn for the screen's pixel ratio
    // given by devicePixelRatio.
    QImage platformFlagImageForCountryIdentifier(const QString &identifier, const QSize &size, double roundedEdges,
                                                 qreal devicePixelRatio = 1.0) const;
    bool hasFlagForCountryIdentifier(const QString &identifier) const;

    // Tests pick the language; by default the user interface's.
    void setLanguage(const QString &language);
    QString language() const;

private:
    CountryInformationController();
    const QHash<QString, QString> &namesForLanguage(const QString &language) const;

    QString m_language;
    QStringList m_identifiers;
    mutable std::mutex m_mutex;
    mutable QHash<QString, QHash<QString, QString>> m_names;
    mutable QHash<QString, QImage> m_flags; // by identifier, size, corners and ratio
};
