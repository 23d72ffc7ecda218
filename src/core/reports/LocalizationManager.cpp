/*
 * Hands out one shared manager for each report language and answers which languages reports and
 * dates can use. The report languages are read from the names of the resource tables and the date
 * languages come from DateParser; in both cases the system's language is the default if it is in
 * the list. A manager then looks its texts up in the table of its own language, with the English
 * text as the fallback.
 */
#include "LocalizationManager.h"

#include "core/dates/DateParser.h"

#include "platform/L10n.h"

#include <QDir>
#include <QLocale>
#include <QMutex>

#include <map>
#include <memory>

namespace {

const QString English = QStringLiteral("en");
const QString ReportTablePrefix = QStringLiteral("ReportOutput_");

QString systemLanguageIdentifier()
{
    return QLocale::languageToCode(QLocale::system().language());
}

} // namespace

LocalizationManager::LocalizationManager(const QString &identifier)
    : m_identifier(identifier)
{
}

LocalizationManager *
LocalizationManager::localizationManagerForLocaleIdentifier(const QString &identifier)
{
    // The lock covers both the lookup and the creation, so two threads asking for the same
    // language get the same manager. The map owns the managers until the program ends: callers may
    // keep the pointer but must not delete it.
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<LocalizationManager>> managers;
    QMutexLocker locker(&mutex);
    auto &manager = managers[identifier];
    if (!manager)
        manager.reset(new LocalizationManager(identifier));
    return manager.get();
}

QString LocalizationManager::defaultLocalizationIdentifier()
{
    const QString system = systemLanguageIdentifier();
    return availableReportLocalizationIdentifiers().contains(system) ? system : English;
}

QStringList LocalizationManager::availableReportLocalizationIdentifiers()
{
    static const QStringList identifiers = [] {
        QStringList found;
        const QStringList files = QDir(QStringLiteral(":/strings/core"))
                                      .entryList({ReportTablePrefix + QStringLiteral("*.json")},
                                                 QDir::Files, QDir::Name);
        for (const QString &file : files) {
            // "ReportOutput_de.json" loses its prefix, then the five characters of ".json", which
            // leaves "de". English is skipped here because it is put in front below, even when no
            // table was found.
            const QString identifier = file.mid(ReportTablePrefix.size()).chopped(5);
            if (!identifier.isEmpty() && identifier != English)
                found.append(identifier);
        }
        found.prepend(English);
        return found;
    }();
    return identifiers;
}

QString LocalizationManager::defaultDateLocalizationIdentifier()
{
    const QStringList available = DateParser::availableLanguageIdentifiers();
    const QString system = systemLanguageIdentifier();
    return available.contains(system) ? system : English;
}

QStringList LocalizationManager::allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
    const QString &first, const QString &second, const QString &third)
{
    const QStringList available = DateParser::availableLanguageIdentifiers();
    QStringList ordered;
    // A language given twice is taken once: "de", "en", "de" gives "de", "en" and then the rest.
    for (const QString &preferred : {first, second, third})
        if (available.contains(preferred) && !ordered.contains(preferred))
            ordered.append(preferred);
    for (const QString &identifier : available)
        if (!ordered.contains(identifier))
            ordered.append(identifier);
    return ordered;
}

QStringList LocalizationManager::allAvailableDateLocalizationsIdentifiersWithDefaultLanguageFirst()
{
    return allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
        defaultDateLocalizationIdentifier(), QString(), QString());
}

QString LocalizationManager::localizationNameForIdentifier(const QString &identifier)
{
    const QLocale locale(identifier);
    // QLocale turns an identifier it does not know into the C locale, and "de_AT" into German,
    // whose code is "de". Neither matches a plain language code, so the identifier itself is
    // returned.
    if (locale.language() == QLocale::C || QLocale::languageToCode(locale.language()) != identifier)
        return identifier;
    QString name = locale.nativeLanguageName();
    // The language alone, not the variant of one country ("American English").
    const QString plain = QLocale::languageToString(locale.language());
    if (name.endsWith(plain) && name != plain && locale.language() == QLocale::English)
        name = plain;
    if (name.isEmpty())
        return identifier;
    // Some languages write their own name in lower case, so "français" becomes "Français" here, by
    // the casing rules of that language.
    return locale.toUpper(name.left(1)) + name.mid(1);
}

QString LocalizationManager::string(const QString &key) const
{
    // The English text is fetched first because it serves as the default of the second lookup.
    const QString english = L10n::localizedString(QStringLiteral("core"), key, key,
                                                  ReportTablePrefix + English);
    if (m_identifier == English)
        return english;
    return L10n::localizedString(QStringLiteral("core"), key, english,
                                 ReportTablePrefix + m_identifier);
}
