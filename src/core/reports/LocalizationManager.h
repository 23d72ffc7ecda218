#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Languages of the program's output. Two kinds of language are offered:
// - report languages: a report's texts come from the core table "ReportOutput_<identifier>", so
//   another language is another resource file; a missing key falls back to English, then to the
//   key. defaultLocalizationIdentifier() is one of them.
// - date languages: the languages dates can be read and written in, exactly those the date word
//   table has.
// Identifiers are ISO 639 language codes ("en", "de", "fr").
class LocalizationManager
{
public:
    static LocalizationManager *localizationManagerForLocaleIdentifier(const QString &identifier);

    // The report language used when nothing else was chosen: the system's language when
    // reports can be written in it, else "en".
    static QString defaultLocalizationIdentifier();
    // The report languages: "en" first, then the others in alphabetical order.
    static QStringList availableReportLocalizationIdentifiers();

    // The system's language when dates can be written in it, else "en".
    static QString defaultDateLocalizationIdentifier();
    // Every date language once: the three given first (those available, in this order), then
    // the others in the table's order.
    static QStringList allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
        const QString &first, const QString &withLanguageIdentifierToOrderSecond,
        const QString &withLanguageIdentifierToOrderThird);
    static QStringList allAvailableDateLocalizationsIdentifiersWithDefaultLanguageFirst();

    // The language's own name for itself ("Deutsch"); the identifier when it has none.
    static QString localizationNameForIdentifier(const QString &identifier);

    QString localeIdentifier() const { return m_identifier; }
    QString string(const QString &key) const;

private:
    explicit LocalizationManager(const QString &identifier);
    QString m_identifier;
    QHash<QString, QString> m_strings;
};
