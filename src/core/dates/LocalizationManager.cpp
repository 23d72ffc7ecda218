/*
 * Works out which languages dates can be shown in, what to call them and in what order to list
 * them. DateParser's list of identifiers decides what is available, and Qt's QLocale supplies the
 * system language and the display names. Nothing is cached, so each call asks again.
 */
#include "core/dates/LocalizationManager.h"

#include "core/dates/DateParser.h"

#include <QLocale>

QString LocalizationManager::defaultLocalizationIdentifier()
{
    const QStringList available = DateParser::availableLanguageIdentifiers();
    const QString system = QLocale::languageToCode(QLocale::system().language());
    // Only the language code is compared, so a system set to Austrian German matches "de".
    if (available.contains(system))
        return system;
    return QStringLiteral("en");
}

QString LocalizationManager::localizationNameForIdentifier(const QString &identifier)
{
    const QLocale locale(identifier);
    // The code must survive the round trip: "de_AT" yields "de", differs, and comes back
    // unchanged, as does a code QLocale does not know.
    if (locale.language() == QLocale::C || QLocale::languageToCode(locale.language()) != identifier)
        return identifier;
    QString name = locale.nativeLanguageName();
    // The language alone, not the variant of one country ("American English").
    const QString plain = QLocale::languageToString(locale.language());
    if (name.endsWith(plain) && name != plain && locale.language() == QLocale::English)
        name = plain;
    if (name.isEmpty())
        return identifier;
    return locale.toUpper(name.left(1)) + name.mid(1);
}

QStringList LocalizationManager::allAvailableLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
    const QString &first, const QString &second, const QString &third)
{
    const QStringList available = DateParser::availableLanguageIdentifiers();
    QStringList ordered;
    // With en, de, fr available, the arguments "fr", "fr", "xx" give fr, en, de.
    for (const QString &preferred : {first, second, third})
        if (available.contains(preferred) && !ordered.contains(preferred))
            ordered.append(preferred);
    for (const QString &identifier : available)
        if (!ordered.contains(identifier))
            ordered.append(identifier);
    return ordered;
}

QStringList LocalizationManager::allAvailableLocalizationsIdentifiersWithDefaultLanguageFirst()
{
    return allAvailableLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
        defaultLocalizationIdentifier(), QString(), QString());
}
