// The writing side of the date parser: dates as text in a format and a language.

#include "core/dates/DateParser.h"

#include "core/dates/DateParserFormatter.h"
#include "core/dates/DateParserWords.h"
#include "core/reports/LocalizationManager.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QThread>
#include <QTimeZone>

#include <utility>

namespace {

// The language and format dates are shown in, taken on the main thread, and the texts shown
// so far for stored date texts. Lists ask for the same texts over and over, a list of every
// event of a large tree for every date it holds. The table keeps two generations: the texts
// asked for since the last turn and those of the turn before, an older one asked for again
// moving up. A turn comes when the newer generation holds MaximumShown texts and drops the
// older one, so that what is still asked for stays and the table holds at most twice that.
struct OutputSettings
{
    static constexpr qsizetype MaximumShown = 1 << 17;
    QString language;
    QString format;
    QHash<QString, QString> shown;
    QHash<QString, QString> shownBefore;
    bool read = false;

    const QString *find(const QString &text)
    {
        const auto it = shown.constFind(text);
        if (it != shown.constEnd())
            return &*it;
        const auto before = shownBefore.find(text);
        if (before == shownBefore.end())
            return nullptr;
        const QString answer = *before;
        shownBefore.erase(before);
        return &*keep(text, answer);
    }

    QHash<QString, QString>::const_iterator keep(const QString &text, const QString &answer)
    {
        if (shown.size() >= MaximumShown)
            shownBefore = std::exchange(shown, {});
        return shown.insert(text, answer);
    }

    void forget()
    {
        shown.clear();
        shownBefore.clear();
    }
};

QMutex s_outputMutex;
OutputSettings s_output;

bool onMainThread()
{
    return !QCoreApplication::instance() ||
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

const DateLanguageWords *wordsFor(const QString &identifier)
{
    const DateParserWords &words = DateParserWords::instance();
    if (const DateLanguageWords *w = words.language(identifier))
        return w;
    return words.language(QStringLiteral("en"));
}

// The first word of the language's list, else of the English one.
QString firstWord(const QString &identifier, QStringList DateLanguageWords::*list,
                  const char *fallback)
{
    for (const DateLanguageWords *w : {wordsFor(identifier), wordsFor(QStringLiteral("en"))})
        if (w && !(w->*list).isEmpty())
            return (w->*list).front();
    return QString::fromLatin1(fallback);
}

bool writablePoint(const GedcomDate::Point &point)
{
    return point.year > 0 && (point.calendar == GedcomDate::Calendar::Gregorian ||
                              point.calendar == GedcomDate::Calendar::Julian);
}

QString writePoint(const GedcomDate::Point &point, const DateParserFormatter &formatter,
                   const QString &language)
{
    DateParserFormatter::Components c;
    // A format without a day writes the month and year of a full date, and so on.
    c.day = formatter.hasDay() && formatter.hasMonth() && point.month ? point.day : 0;
    c.month = formatter.hasMonth() ? point.month : 0;
    c.year = point.year;
    c.dualYear = point.dualYear;
    QString text = formatter.stringFromComponents(c, language);
    if (point.calendar == GedcomDate::Calendar::Julian)
        text = QStringLiteral("@#DJULIAN@ ") + text;
    if (point.bc)
        text += u' ' + firstWord(language, &DateLanguageWords::bc, "BC");
    return text;
}

// The date in the format, or none when the format cannot write it.
std::optional<QString> writeDate(const DateParserDate &date, const DateParserFormatter &formatter,
                                 const QString &language)
{
    if (!formatter.isUsable())
        return std::nullopt;
    using K = GedcomDate::Kind;
    const GedcomDate::Point &start = date.start();
    const GedcomDate::Point &end = date.end();
    const bool range = date.kind() == K::Between || date.kind() == K::FromTo;
    if (!writablePoint(start) || (range && !writablePoint(end)))
        return std::nullopt;
    const QString first = writePoint(start, formatter, language);
    auto qualified = [&](QStringList DateLanguageWords::*list, const char *fallback) {
        return firstWord(language, list, fallback) + u' ' + first;
    };
    auto ranged = [&](QStringList DateLanguageWords::*opening, const char *openingFallback,
                      QStringList DateLanguageWords::*joining, const char *joiningFallback) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(firstWord(language, opening, openingFallback), first,
                 firstWord(language, joining, joiningFallback), writePoint(end, formatter, language));
    };
    switch (date.kind()) {
    case K::Exact:
        return first;
    case K::About:
        return qualified(&DateLanguageWords::about, "abt");
    case K::Estimated:
        return qualified(&DateLanguageWords::estimated, "est.");
    case K::Calculated:
        return qualified(&DateLanguageWords::calculated, "cal.");
    case K::Before:
        return qualified(&DateLanguageWords::before, "bef.");
    case K::After:
        return qualified(&DateLanguageWords::after, "aft.");
    case K::From:
        return qualified(&DateLanguageWords::from, "from");
    case K::To:
        return qualified(&DateLanguageWords::to, "to");
    case K::Between:
        return ranged(&DateLanguageWords::between, "bet.", &DateLanguageWords::andWords, "and");
    case K::FromTo:
        return ranged(&DateLanguageWords::from, "from", &DateLanguageWords::to, "to");
    default:
        return std::nullopt;
    }
}

QString storedFormat()
{
    const QString stored = UserDefaults::standardUserDefaults().stringForKey(
        DateParser::DefaultStringFromDateFormatString);
    return DateParser::isFullDateFormatForStringFromDate(stored)
               ? stored
               : DateParser::standardSystemDateFormatForStringFromDate();
}

// The language and the format to write in; read again on the main thread after a change.
std::pair<QString, QString> outputSettings()
{
    {
        QMutexLocker locker(&s_outputMutex);
        if (s_output.read)
            return {s_output.language, s_output.format};
    }
    if (!onMainThread())
        return {LocalizationManager::defaultDateLocalizationIdentifier(),
                DateParser::standardSystemDateFormatForStringFromDate()};
    const QString language = DateParser::currentLanguageIdentifier();
    const QString format = storedFormat();
    QMutexLocker locker(&s_outputMutex);
    s_output.language = language;
    s_output.format = format;
    s_output.read = true;
    return {language, format};
}

} // namespace

void DateParser::stringFromDateSettingsDidChange()
{
    QMutexLocker locker(&s_outputMutex);
    s_output.read = false;
    s_output.forget();
}

void DateParser::forgetShownDates()
{
    QMutexLocker locker(&s_outputMutex);
    s_output.forget();
}

bool DateParser::isFullDateFormatForStringFromDate(const QString &format)
{
    const DateParserFormatter formatter(format);
    return formatter.isUsable() && formatter.hasDay() && formatter.hasMonth();
}

QString DateParser::standardSystemDateFormatForStringFromDate()
{
    QString format = dayMonthYearFormatForLanguageIdentifier(
        LocalizationManager::defaultDateLocalizationIdentifier());
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return isFullDateFormatForStringFromDate(format) ? format : QStringLiteral("d MMM y");
}

QString DateParser::defaultStringFromDateFormat()
{
    return outputSettings().second;
}

void DateParser::setDefaultStringFromDateFormat(const QString &format)
{
    if (!isFullDateFormatForStringFromDate(format))
        return;
    // The user-defaults observer of initDateParser tells the views.
    defaults().setString(DefaultStringFromDateFormatString, format);
}

QDateTime DateParser::todayDateAtNoonUTC()
{
    return QDateTime(QDateTime::currentDateTimeUtc().date(), QTime(12, 0), QTimeZone::utc());
}

QString DateParser::stringFromDate(const QDate &date, const QString &format,
                                   const QString &localizationIdentifier)
{
    const DateParserFormatter formatter(format);
    if (!date.isValid() || !formatter.isUsable())
        return QString();
    GedcomDate::Point point;
    point.year = qAbs(date.year());
    point.bc = date.year() < 0;
    point.month = date.month();
    point.day = date.day();
    return writePoint(point, formatter, localizationIdentifier);
}

QString DateParser::stringFromDate(const QDateTime &date, const QString &format,
                                   const QString &localizationIdentifier)
{
    return stringFromDate(date.toUTC().date(), format, localizationIdentifier);
}

QString DateParser::stringFromDateInDefaultFormat(const QDate &date)
{
    const auto [language, format] = outputSettings();
    return stringFromDate(date, format, language);
}

QString DateParser::stringFromDateInDefaultFormat(const QDateTime &date)
{
    return stringFromDateInDefaultFormat(date.toUTC().date());
}

QString DateParser::stringFromDateAndTimeInDefaultFormat(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const QDateTime local = moment.toLocalTime();
    return stringFromDateInDefaultFormat(local.date()) + u' ' +
           QLocale().toString(local.time(), QLocale::ShortFormat);
}

std::optional<QString> DateParser::reformatDateString(const QString &text, const QString &format,
                                                      const QString &localizationIdentifier,
                                                      ReformatState *state)
{
    auto answer = [state](ReformatState s, std::optional<QString> result) {
        if (state)
            *state = s;
        return result;
    };
    const std::optional<DateParserDate> date = dateFromString(text);
    if (!date)
        return answer(ReformatStateNotADate, std::nullopt);
    const std::optional<QString> written =
        writeDate(*date, DateParserFormatter(format), localizationIdentifier);
    if (!written)
        return answer(ReformatStateNotWritable, std::nullopt);
    return answer(*written == text ? ReformatStateUnchanged : ReformatStateReformatted, written);
}

std::optional<QString> DateParser::reformatDateString(const QString &text, const QString &format)
{
    return reformatDateString(text, format, outputSettings().first);
}

std::optional<QString> DateParser::reformatDateStringToDefaultFormat(const QString &text)
{
    const auto [language, format] = outputSettings();
    return reformatDateString(text, format, language);
}

namespace {

// What is shown keeps no GEDCOM escapes: "@#DJULIAN@ 11 Feb 1731" reads "11 Feb 1731 (Julian)",
// a range of two Julian dates names its calendar once.
QString withCalendarWords(const QString &written)
{
    if (!written.contains(QStringLiteral("@#D")))
        return written;
    static const QList<std::pair<QString, const char *>> calendars = {
        {QStringLiteral("@#DJULIAN@"), "_DateParser_Calendar_Julian"},
        {QStringLiteral("@#DGREGORIAN@"), nullptr},
        {QStringLiteral("@#DHEBREW@"), "_DateParser_Calendar_Hebrew"},
        {QStringLiteral("@#DFRENCH R@"), "_DateParser_Calendar_French"},
        {QStringLiteral("@#DROMAN@"), "_DateParser_Calendar_Roman"},
        {QStringLiteral("@#DUNKNOWN@"), "_DateParser_Calendar_Unknown"}};
    QString text = written;
    QStringList names;
    for (const auto &[escape, key] : calendars) {
        if (!text.contains(escape, Qt::CaseInsensitive))
            continue;
        text.remove(escape, Qt::CaseInsensitive);
        if (key)
            names.append(L10n::core(QString::fromLatin1(key), QStringLiteral("CoreDateParser")));
    }
    text = text.simplified();
    if (names.isEmpty())
        return text;
    return L10n::core(QStringLiteral("_DateParser_DateInCalendarFormat"), QStringLiteral("CoreDateParser"))
        .arg(text, names.join(QStringLiteral(", ")));
}

} // namespace

QString DateParser::displayStringForDateString(const QString &stored)
{
    // Spacing is no part of a date: "15  Jan  1945" from a file is shown as "15 Jan 1945".
    const QString text = stored.simplified();
    if (text.isEmpty())
        return text;
    {
        // Answers are kept only once the settings are read (and dropped when they change).
        QMutexLocker locker(&s_outputMutex);
        if (s_output.read) {
            if (const QString *known = s_output.find(text))
                return *known;
        }
    }
    const auto [language, format] = outputSettings();
    const QString shown = withCalendarWords(reformatDateString(text, format, language).value_or(text));
    QMutexLocker locker(&s_outputMutex);
    // Settings that changed meanwhile cleared the table; this answer is then not kept.
    if (s_output.read && s_output.language == language && s_output.format == format)
        s_output.keep(text, shown);
    return shown;
}

QString DateParser::convertStringFromDateFormatToParseDateFormat(const QString &format)
{
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted text stays as it is, quotes included.
            qsizetype j = i + 1;
            while (j < format.size()) {
                if (format[j] == u'\'' && (j + 1 >= format.size() || format[j + 1] != u'\''))
                    break;
                j += format[j] == u'\'' ? 2 : 1;
            }
            out += format.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2)
            out += u'd';
        else if (c == u'M')
            out += run <= 2 ? QStringLiteral("M") : QStringLiteral("MMM");
        else if (c == u'y')
            out += u'y';
        else
            out += format.mid(i, run);
        i += run;
    }
    return out;
}
