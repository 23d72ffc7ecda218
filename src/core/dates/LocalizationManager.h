#pragma once

#include <QString>
#include <QStringList>

// The languages dates can be read and written in: exactly those the date word table has.
// Identifiers are ISO 639 language codes ("en", "de", "fr").
class LocalizationManager
{
public:
    // The system's language when dates can be written in it, else "en".
    static QString defaultLocalizationIdentifier();
    // The language's own name for itself ("Deutsch"); the identifier when it has none.
    static QString localizationNameForIdentifier(const QString &identifier);
    // Every available language once: the three given first (those available, in this order),
    // then the others in the table's order.
    static QStringList allAvailableLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
        const QString &first, const QString &withLanguageIdentifierToOrderSecond,
        const QString &withLanguageIdentifierToOrderThird);
    static QStringList allAvailableLocalizationsIdentifiersWithDefaultLanguageFirst();
};
