#pragma once

#include "core/dates/DateParserDate.h"

#include <QCalendar>
#include <QColor>
#include <QDateTime>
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
    // Posted (before the change returns) when dates are written anew: the language, the output
    // format or the parse formats changed. Views that show dates show them again.
    static inline const QString DisplayedDatesDidChangeNotificationName =
        QStringLiteral("DateParser_DisplayedDatesDidChangeNotificationName");
    // The format dates are written in (a full date format; see isFullDateFormatForStringFromDate).
    static inline const QString DefaultStringFromDateFormatString =
        QStringLiteral("DateParser_DefaultStringFromDateFormatString");

    // What reformatDateString did with a text.
    enum ReformatState {
        ReformatStateNotADate = 0,    // the text is no date the parser reads; left alone
        ReformatStateReformatted = 1, // the date was written anew
        ReformatStateUnchanged = 2,   // the text already is the date in that form
        ReformatStateNotWritable = 3, // a date, but one the format cannot write (another
                                      // calendar, an interpreted date); left alone
    };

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

    // Writing dates. Formats use the symbols of the parse formats: d, dd, M, MM, MMM (the
    // abbreviated month name), MMMM (the full one), y or yyyy; 'quoted' text and other signs are
    // written as they stand. A date without a day (or without a month) is written in the format
    // without that field and the separator next to it ("d MMM y" gives "MMM y" and "y").

    // A format with a day, a month and a year.
    static bool isFullDateFormatForStringFromDate(const QString &format);
    // The format the standard settings write dates in: the day-month-year form of the
    // default localization with the abbreviated month name ("d MMM y").
    static QString standardSystemDateFormatForStringFromDate();
    // The stored format when it is a full one, else the standard one.
    static QString defaultStringFromDateFormat();
    // Stores the format (ignored unless full); open views rewrite their dates.
    static void setDefaultStringFromDateFormat(const QString &format);
    static QDateTime todayDateAtNoonUTC();
    // The day of the date (its UTC day for a date and time) in the format, month names in the
    // language; empty for an invalid date or a format that is not usable.
    static QString stringFromDate(const QDate &date, const QString &format,
                                  const QString &localizationIdentifier);
    static QString stringFromDate(const QDateTime &date, const QString &format,
                                  const QString &localizationIdentifier);
    static QString stringFromDateInDefaultFormat(const QDate &date);
    static QString stringFromDateInDefaultFormat(const QDateTime &date);
    // A moment as people read it: its local day in the default format, then the local time of
    // day ("24 May 2026 14:05"); empty for an invalid moment.
    static QString stringFromDateAndTimeInDefaultFormat(const QDateTime &moment);

    // The date of the text written in the format: qualifiers and range words in the language,
    // eras as its words. None when the text is no date (state 0) or not one the format can
    // write (state 3); the text itself when it already is that form (state 2).
    static std::optional<QString> reformatDateString(const QString &text, const QString &format,
                                                     const QString &localizationIdentifier,
                                                     ReformatState *state = nullptr);
    // In the language dates are written in.
    static std::optional<QString> reformatDateString(const QString &text, const QString &format);
    static std::optional<QString> reformatDateStringToDefaultFormat(const QString &text);
    // What lists, editors and reports show for a stored date text: the date in the default
    // format and language, or the text unchanged when it is no date that can be written so.
    // Answers are kept per text until the formats or the language change; any thread may ask.
    static QString displayStringForDateString(const QString &text);
    // Forgets the answers kept so far (a large tree was closed).
    static void forgetShownDates();

    // The parse format that reads what the output format writes ("dd.MM.yyyy" → "d.M.y",
    // "d MMMM y" → "d MMM y": month names of either length are read by MMM).
    static QString convertStringFromDateFormatToParseDateFormat(const QString &format);
    // Whether the stored parse formats, or the ones every text is read with, hold the format.
    static bool isParseDateFormatAvailable(const QString &parseFormat);

    // Recomputes "dateForSorting" of every dated object of the context; answers how many
    // changed. No undo is registered.
    static int reevaluateSortDatesInContext(ManagedObjectContext *context);

private:
    static UserDefaults &defaults();
    // Forgets the language, the format and the texts written so far.
    static void stringFromDateSettingsDidChange();
};
