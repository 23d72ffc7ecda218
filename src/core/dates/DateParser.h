#pragma once

#include "core/dates/DateParserDate.h"

#include <QCalendar>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class ManagedObjectContext;
class UserDefaults;

// One coloured part of a date text: where it lies and its colour in the light and the dark
// appearance.
struct DateParserHighlightInfo
{
    qsizetype location = 0; // rangeInDateToHighlight
    qsizetype length = 0;
    QColor lightColor;
    QColor darkColor;

    // appearance: 0 light, 1 dark (CommonColorsHelper's numbering).
    QColor proposedDynamicPlatformColorDependingOnAppearance(int appearance) const
    {
        return appearance == 1 ? darkColor : lightColor;
    }
};

// What the parser read in a date text beyond the date itself: the qualifying words the user
// typed, in the order typed, so that the picker can show and keep them.
struct DateParserAnalysis
{
    std::optional<DateParserDate> date;
    QString rangePrefix;    // "bet.", "from", … (empty when the text is no range)
    QString rangeSeparator; // "and", "to", …
    QStringList firstPrefixes;
    QStringList firstSuffixes;
    QStringList secondPrefixes;
    QStringList secondSuffixes;
};

// Reads, checks, colours, completes and writes genealogical dates. Every GEDCOM date is
// understood; beyond that, typed dates follow the user's ordered parse formats (LDML date field
// symbols: d, dd, M, MM, MMM, MMMM, y, yyyy; 'quoted' and unknown letters are literals) and the
// words of every language the word table has (qualifiers, ranges, eras, month names).
//
// The parse formats are a snapshot taken on the main thread, so dateFromString may be called
// from worker threads (the GEDCOM import does).
class DateParser
{
public:
    static inline const QString DefaultStringFromDateFormatStringLocalizationIdentifier =
        QStringLiteral("DateParser_DefaultStringFromDateFormatStringLocalizationIdentifier");
    static inline const QString ParseDateFormatsUserDefaultsKey =
        QStringLiteral("DateParser_ParseDateFormats");
    static inline const QString ParseDateFormatsInPreferencesDidChangeNotificationName =
        QStringLiteral("DateParser_ParseDateFormatsInPreferencesDidChangeNotificationName");
    static inline const QString FormatStringKey = QStringLiteral("formatString");

    // Start-up: reads the stored formats (standard user defaults) and follows later changes.
    static void initDateParser();
    // Writes the standard parse formats and the date language when they are missing.
    static void setStandardStringAndParseDateFormatsIfNecessary();

    // None when the text is no valid date (an empty text included).
    static std::optional<DateParserDate> dateFromString(const QString &text);
    static DateParserAnalysis analyzeDateString(const QString &text);
    // The day a date sorts on (model's "dateForSorting"); invalid when the text is no date.
    static QDate sortableDayForDateString(const QString &text);

    static QList<DateParserHighlightInfo> highlightedTextInfosForDateString(
        const QString &dateString, qsizetype atCursorPosition);
    static QStringList possibleAutoCompleteStringsForDateString(const QString &dateString,
                                                                qsizetype atCursorPosition);
    // The text with the completion applied, or none; newCursorPosition is -1 for none.
    static std::optional<QString> applyAutoCompleteString(const QString &autoCompleteString,
                                                          const QString &toDateString,
                                                          qsizetype withCursorPosition,
                                                          qsizetype *andReturnNewCursorPosition);

    static QCalendar gregorianCalendarWithUTCTimeZone();

    // The language dates are written in: the stored one when the word table has it, else the
    // default localization.
    static QString currentLanguageIdentifier();
    static QString bestBCPrefixForCurrentLanguage();
    static QString bestBCSuffixForCurrentLanguage();
    static QString bestADPrefixForCurrentLanguage();
    static QString bestADSuffixForCurrentLanguage();
    // The word that names an era (0 BC, 1 AD) in menus: the prefix, else the suffix, else
    // "BC" or "AD".
    static QString eraTitleForCurrentLanguage(int era);

    static QStringList dateRangePrefixesForLanguageIdentifier(const QString &languageIdentifier);
    static QStringList dateRangeSeperatorsForLanguageIdentifier(const QString &languageIdentifier);
    static QStringList estimatePrefixesForLanguageIdentifier(const QString &languageIdentifier);
    static QStringList estimateSuffixesForLanguageIdentifier(const QString &languageIdentifier);
    // Month names of the language (12), full or abbreviated; English when it has none.
    static QStringList monthNamesForLanguageIdentifier(const QString &languageIdentifier,
                                                       bool abbreviated);
    // The format the language writes a full date and a month with its year in ("d MMMM y").
    static QString dayMonthYearFormatForLanguageIdentifier(const QString &languageIdentifier);
    static QString monthYearFormatForLanguageIdentifier(const QString &languageIdentifier);
    // The languages the word table has, in its order.
    static QStringList availableLanguageIdentifiers();

    // The parse formats: maps with "formatString" (other keys are carried along).
    static QVariantList parseDateFormats();
    static QVariantList standardParseDateFormats();
    // Stores the formats, re-evaluates the sort dates of every open database and posts
    // ParseDateFormatsInPreferencesDidChangeNotificationName, all before it returns.
    static void setParseDateFormats(const QVariantList &formats);
    static void setStandardParseAndStringDateFormats();
    // A few texts the format accepts, made from one fixed date; empty for a format that can
    // accept nothing.
    static QString concanatedExamplesForParseDateFormatterString(const QString &formatString);

    // Recomputes "dateForSorting" of every dated object of the context; answers how many
    // changed. No undo is registered.
    static int reevaluateSortDatesInContext(ManagedObjectContext *context);

private:
    static UserDefaults &defaults();
};
