/*
 * Turns typed date text into GEDCOM text and from there into GedcomDate values. parseTyped splits
 * ranges, parsePoint reads one date with the words of DateParserWords and the formats of the
 * shared ParserState, and dateFromString tries GEDCOM first, then typed text, then a calendar name
 * in brackets. The state is an immutable snapshot behind a mutex, rebuilt whenever the stored
 * formats change; stored settings are read on the main thread only, and other threads use
 * defaults. The rest serves the date fields: highlighting, completion, word lists and the renewal
 * of stored sort dates.
 */
#include "core/dates/DateParser.h"

#include "core/dates/DateParserFormatter.h"
#include "core/dates/DateParserWords.h"
#include "core/reports/LocalizationManager.h"
#include "core/model/BaseObject.h"
#include "core/model/EntityDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <cmath>
#include <memory>

namespace {

using M = DateWordMeaning;

// The formats every date text is read with after the user's own (and their month-year forms).
const char *const BuiltInFormats[] = {"d MMM y", "d. MMM y", "MMM d, y", "MMM y", "y"};

// Never changed once built. A reader holds a shared pointer to it, so a parse under way keeps its
// formats when the settings change.
struct ParserState
{
    std::vector<DateParserFormatter> formats; // the user's, then the built-in ones
};

// Guards the pointer s_state only, not what it points to. It is not recursive, so it must not be
// held while rebuildState runs.
QMutex s_stateMutex;
std::shared_ptr<const ParserState> s_state;
// Only its address matters, as the key under which observers are added and removed.
const int s_observerOwner = 0;

// The order counts, since parsePoint takes the first format that reads the whole text: user
// formats, their forms without the day, then the built-in ones. Formats that are not usable are
// dropped silently.
std::shared_ptr<const ParserState> makeState(const QVariantList &formats)
{
    auto state = std::make_shared<ParserState>();
    for (const QVariant &v : formats) {
        DateParserFormatter f(v.toMap().value(DateParser::FormatStringKey).toString());
        if (f.isUsable())
            state->formats.push_back(std::move(f));
    }
    // A month and a year as the user's formats write them ("1850-03" for "y-M-d").
    const size_t full = state->formats.size();
    // Runs up to the count taken before the loop, because it appends to the same vector and must
    // not reduce the reduced forms again.
    for (size_t i = 0; i < full; ++i) {
        DateParserFormatter reduced = state->formats[i].withoutDay();
        if (reduced.isUsable())
            state->formats.push_back(std::move(reduced));
    }
    for (const char *f : BuiltInFormats)
        state->formats.emplace_back(QString::fromLatin1(f));
    return state;
}

// Without an application object every thread counts as the main thread, so code running without
// one reads the stored settings.
bool onMainThread()
{
    return !QCoreApplication::instance()
           || QThread::currentThread() == QCoreApplication::instance()->thread();
}

void rebuildState()
{
    // Built before the lock is taken, so other threads wait only for the exchange of the pointer
    // and not for the reading of the settings.
    std::shared_ptr<const ParserState> state = makeState(DateParser::parseDateFormats());
    QMutexLocker locker(&s_stateMutex);
    s_state = std::move(state);
}

void postDisplayedDatesDidChange()
{
    NotificationCenter::defaultCenter().postNotification(
        DateParser::DisplayedDatesDidChangeNotificationName);
}

std::shared_ptr<const ParserState> currentState()
{
    {
        // The lock ends with this block. rebuildState takes the same mutex, and calling it with
        // the lock held would block for good.
        QMutexLocker locker(&s_stateMutex);
        if (s_state)
            return s_state;
    }
    // Not yet read: the main thread reads the stored formats, another thread makes do with the
    // standard ones until the main thread has read them.
    if (onMainThread()) {
        rebuildState();
        QMutexLocker locker(&s_stateMutex);
        return s_state;
    }
    // Not stored in s_state, as it would then hide the user's formats from everyone. Until the
    // main thread has filled the state, each call from another thread builds its own.
    return makeState(DateParser::standardParseDateFormats());
}

qsizetype skipSpace(QStringView text, qsizetype pos, qsizetype end)
{
    while (pos < end && text[pos].isSpace())
        ++pos;
    return pos;
}

// Makes a mask with one bit per meaning, the form in which matchWord takes the meanings it may
// answer.
constexpr unsigned bits(std::initializer_list<M> meanings)
{
    unsigned b = 0;
    for (const M m : meanings)
        b |= 1u << unsigned(m);
    return b;
}

constexpr unsigned QualifierBits = bits({M::About, M::Estimated, M::Calculated, M::Before, M::After});
constexpr unsigned EraBits = bits({M::BC, M::AD});

// A suffix that marks an estimate has no GEDCOM keyword of its own and is written as ABT.
const char *qualifierKeyword(M meaning)
{
    switch (meaning) {
    case M::About:
    case M::EstimateSuffix: return "ABT";
    case M::Estimated: return "EST";
    case M::Calculated: return "CAL";
    case M::Before: return "BEF";
    case M::After: return "AFT";
    default: return "";
    }
}

// The date as GEDCOM text without its qualifier, which parseTyped puts in front. prefixes and
// suffixes keep the qualifier words exactly as typed.
struct PointResult
{
    QString gedcom;
    int qualifier = -1; // a DateWordMeaning, -1 for none
    QStringList prefixes;
    QStringList suffixes;
};

// One date of the text between pos and end: qualifiers, an era and a calendar escape around
// one of the formats.
bool parsePoint(QStringView text, qsizetype pos, qsizetype end, bool allowQualifier,
                const ParserState &state, PointResult *out)
{
    const DateParserWords &words = DateParserWords::instance();
    PointResult r;
    int era = -1; // 0 BC, 1 AD
    // A qualifier may be repeated but not contradicted: a word for About before the year and an
    // estimate suffix after it agree, Before and After together fail. In ranges allowQualifier is
    // false, so any qualifier there makes the date unreadable.
    auto setQualifier = [&](M meaning) {
        const int q = meaning == M::EstimateSuffix ? int(M::About) : int(meaning);
        if (!allowQualifier || (r.qualifier >= 0 && r.qualifier != q))
            return false;
        r.qualifier = q;
        return true;
    };
    // Works like setQualifier: naming the same era twice is accepted, BC together with AD is
    // refused.
    auto setEra = [&](M meaning) {
        const int e = meaning == M::BC ? 0 : 1;
        if (era >= 0 && era != e)
            return false;
        era = e;
        return true;
    };

    qsizetype p = skipSpace(text, pos, end);
    QString escape;
    if (p + 1 < end && text[p] == u'@' && text[p + 1] == u'#') {
        const qsizetype close = text.indexOf(u'@', p + 2);
        if (close < 0 || close >= end)
            return false;
        escape = text.mid(p, close - p + 1).toString().toUpper();
        // Typed dates name months as the Gregorian and Julian calendars do.
        if (escape != u"@#DGREGORIAN@" && escape != u"@#DJULIAN@")
            return false;
        p = skipSpace(text, close + 1, end);
    }
    // Takes words in front of the date in any order and number. The text is cut at end rather than
    // sliced from p, so positions stay those of the full text and a word cannot reach into the
    // other half of a range.
    for (;;) {
        const DateWordEntry *entry = nullptr;
        const qsizetype m = words.matchWord(text.left(end), p, QualifierBits | EraBits, &entry);
        if (!m)
            break;
        if (entry->meaning == M::BC || entry->meaning == M::AD) {
            if (!setEra(entry->meaning))
                return false;
        } else {
            if (!setQualifier(entry->meaning))
                return false;
            r.prefixes.append(text.mid(p, m).toString());
        }
        p = skipSpace(text, p + m, end);
    }
    if (p >= end)
        return false;

    // Suffix words change the qualifier, the word lists and the era while a format is tried. Each
    // format therefore starts again from what the prefixes gave, or a failed try would leave its
    // traces in the next.
    const PointResult prefixOnly = r;
    const int prefixEra = era;
    for (const DateParserFormatter &format : state.formats) {
        r = prefixOnly;
        era = prefixEra;
        DateParserFormatter::Components c;
        const std::optional<qsizetype> matched = format.matchAt(text, p, end, &c);
        if (!matched)
            continue;
        qsizetype q = *matched;
        bool ok = true;
        // After the date itself only era words and estimate suffixes may follow, up to the end.
        // Anything else rejects this format, not the text: the format \"y\" may match the start of
        // a longer date and leave a rest, and a later format still gets its turn.
        for (;;) {
            q = skipSpace(text, q, end);
            if (q >= end)
                break;
            const DateWordEntry *entry = nullptr;
            const qsizetype m = words.matchWord(text.left(end), q,
                                                EraBits | DateParserWords::bit(M::EstimateSuffix),
                                                &entry);
            if (!m) {
                ok = false;
                break;
            }
            if (entry->meaning == M::EstimateSuffix) {
                if (!setQualifier(entry->meaning)) {
                    ok = false;
                    break;
                }
                r.suffixes.append(text.mid(q, m).toString());
            } else if (!setEra(entry->meaning)) {
                ok = false;
                break;
            }
            q += m;
        }
        if (!ok)
            continue;
        QString g;
        if (!escape.isEmpty())
            g += escape + u' ';
        // Day and month are 0 where the format has none and are then left out, so a lone year
        // stays a lone year.
        if (c.day)
            g += QString::number(c.day) + u' ';
        if (c.month)
            g += GedcomDate::monthToken(GedcomDate::Calendar::Gregorian, c.month) + u' ';
        g += QString::number(c.year);
        // Two digits with a leading zero: a dual year of 5 is written as /05. A value of -1 means
        // there is none.
        if (c.dualYear >= 0)
            g += QStringLiteral("/%1").arg(c.dualYear, 2, 10, QLatin1Char('0'));
        // Only BC is written; AD is accepted in the text but adds nothing, as a GEDCOM year
        // without an era means the same.
        if (era == 0)
            g += QStringLiteral(" B.C.");
        r.gedcom = g;
        *out = r;
        return true;
    }
    return false;
}

// The GEDCOM text of the whole input, with the range and qualifier words found on the way in the
// user's own spelling.
struct TypedResult
{
    QString gedcom;
    DateParserAnalysis analysis;
};

// Decides by the words found: a To prefix means one open-ended date; otherwise a separator with a
// readable date on both sides makes a range; otherwise From with one date, or a single date that
// may have a qualifier. On false, out may not be used.
bool parseTyped(const QString &string, const ParserState &state, TypedResult *out)
{
    const QStringView text(string);
    const DateParserWords &words = DateParserWords::instance();
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    const qsizetype begin = skipSpace(text, 0, end);
    if (begin >= end)
        return false;

    const DateWordEntry *prefix = nullptr;
    const qsizetype prefixLength = words.matchWord(text.left(end), begin,
                                                   bits({M::Between, M::From, M::To}), &prefix);
    const qsizetype afterPrefix = begin + prefixLength;
    if (prefixLength && prefix->meaning == M::To) {
        PointResult point;
        if (!parsePoint(text, afterPrefix, end, false, state, &point))
            return false;
        out->gedcom = QStringLiteral("TO ") + point.gedcom;
        out->analysis.rangePrefix = text.mid(begin, prefixLength).toString();
        return true;
    }

    // A range: a separator word with a date on either side.
    for (qsizetype q = afterPrefix + 1; q < end; ++q) {
        // A separator starts only where no letter or digit stands directly before it, so one
        // inside a word does not count. The scan begins one character after the prefix, which
        // leaves room for a first date.
        if (text[q].isSpace() || text[q - 1].isLetterOrNumber())
            continue;
        const DateWordEntry *separator = nullptr;
        const qsizetype sl = words.matchWord(text.left(end), q, bits({M::And, M::To}), &separator);
        if (!sl)
            continue;
        // Both halves must read as dates in full. If one does not, the search goes on, since the
        // same characters may also occur inside a date and the real separator come later.
        PointResult first, second;
        if (!parsePoint(text, afterPrefix, q, false, state, &first)
            || !parsePoint(text, q + sl, end, false, state, &second))
            continue;
        // A prefix outweighs the separator: Between with a To separator still gives BET … AND, and
        // From with And gives FROM … TO. Without a prefix the separator decides, And for BET and
        // To for FROM.
        const bool between = prefixLength ? prefix->meaning == M::Between
                                          : separator->meaning == M::And;
        out->gedcom = between ? QStringLiteral("BET %1 AND %2").arg(first.gedcom, second.gedcom)
                              : QStringLiteral("FROM %1 TO %2").arg(first.gedcom, second.gedcom);
        if (prefixLength)
            out->analysis.rangePrefix = text.mid(begin, prefixLength).toString();
        out->analysis.rangeSeparator = text.mid(q, sl).toString().trimmed();
        return true;
    }
    // Between needs two dates, and no pair was found. To has returned further up, so a prefix that
    // gets past this test can only be From.
    if (prefixLength && prefix->meaning == M::Between)
        return false;
    if (prefixLength) {
        PointResult point;
        if (!parsePoint(text, afterPrefix, end, false, state, &point))
            return false;
        out->gedcom = QStringLiteral("FROM ") + point.gedcom;
        out->analysis.rangePrefix = text.mid(begin, prefixLength).toString();
        return true;
    }
    PointResult point;
    if (!parsePoint(text, begin, end, true, state, &point))
        return false;
    out->gedcom = point.qualifier >= 0
                      ? QLatin1String(qualifierKeyword(M(point.qualifier))) + u' ' + point.gedcom
                      : point.gedcom;
    out->analysis.firstPrefixes = point.prefixes;
    out->analysis.firstSuffixes = point.suffixes;
    return true;
}

// GedcomDate also represents text it cannot read, as a phrase. Such a result must not count as a
// date, or the typed forms would never be tried.
bool isAcceptedGedcom(const GedcomDate &date)
{
    return date.isValid() && date.kind() != GedcomDate::Kind::Empty
           && date.kind() != GedcomDate::Kind::Phrase;
}

// Falls back to the first language there is when the current one has no word list, and to null
// when there are none at all.
const DateLanguageWords *wordsForCurrentLanguage()
{
    const DateParserWords &words = DateParserWords::instance();
    if (const DateLanguageWords *w = words.language(DateParser::currentLanguageIdentifier()))
        return w;
    return words.languages().isEmpty() ? nullptr : &words.languages().front();
}

QString firstOf(const QStringList &list)
{
    return list.isEmpty() ? QString() : list.front();
}

const QColor KeywordLight = QColor::fromRgbF(0.05f, 0.35f, 0.75f);
const QColor KeywordDark = QColor::fromRgbF(0.45f, 0.70f, 1.0f);
const QColor DatePartLight = QColor::fromRgbF(0.10f, 0.50f, 0.15f);
const QColor DatePartDark = QColor::fromRgbF(0.45f, 0.85f, 0.50f);

} // namespace

QDate DateParserDate::sortableDayForSortValue(const GedcomDate &date)
{
    if (!date.hasSortValue())
        return {};
    const double v = date.sortValue();
    // Not a number, infinity and huge values are sorted out before the cast to qint64, which is
    // undefined for values out of range.
    if (!std::isfinite(v) || std::abs(v) >= 1e9)
        return {};
    // Rounds to the nearest whole day, halves upward: both 2451544.5 and 2451545.2 give day
    // 2451545.
    return QDate::fromJulianDay(qint64(std::floor(v + 0.5)));
}

UserDefaults &DateParser::defaults()
{
    return UserDefaults::standardUserDefaults();
}

// May be called again: the old observers are removed first, so a change does not run its handlers
// twice. A change of the parse formats rebuilds the state, while the language and the output
// format only affect how dates are written and post a notification instead.
void DateParser::initDateParser()
{
    defaults().removeObserver(&s_observerOwner);
    defaults().addObserver(&s_observerOwner, ParseDateFormatsUserDefaultsKey,
                           [](const QString &, const QVariant &) {
                               rebuildState();
                               stringFromDateSettingsDidChange();
                           });
    // The language and the format dates are written in: every shown date is written anew.
    for (const QString &key : {DefaultStringFromDateFormatStringLocalizationIdentifier,
                               DefaultStringFromDateFormatString})
        defaults().addObserver(&s_observerOwner, key, [](const QString &, const QVariant &) {
            stringFromDateSettingsDidChange();
            postDisplayedDatesDidChange();
        });
    rebuildState();
    stringFromDateSettingsDidChange();
}

// Fills in what is missing and leaves the user's choices alone. The output format is also replaced
// when it is present but not a full date format. The state is rebuilt last, so that it is made
// from the values just stored.
void DateParser::setStandardStringAndParseDateFormatsIfNecessary()
{
    UserDefaults &d = defaults();
    if (d.objectIsMissing(ParseDateFormatsUserDefaultsKey))
        d.setObject(ParseDateFormatsUserDefaultsKey, standardParseDateFormats());
    if (d.objectIsMissing(DefaultStringFromDateFormatStringLocalizationIdentifier))
        d.setString(DefaultStringFromDateFormatStringLocalizationIdentifier,
                    LocalizationManager::defaultDateLocalizationIdentifier());
    if (!isFullDateFormatForStringFromDate(d.stringForKey(DefaultStringFromDateFormatString)))
        d.setString(DefaultStringFromDateFormatString, standardSystemDateFormatForStringFromDate());
    rebuildState();
    stringFromDateSettingsDidChange();
}

namespace {

// The GEDCOM text with the calendar's escape before each of its dates: "FROM 1700 TO 1701"
// becomes "FROM @#DJULIAN@ 1700 TO @#DJULIAN@ 1701".
QString withCalendarEscape(const QString &gedcom, const QString &escape)
{
    static const QSet<QString> keywords = {QStringLiteral("ABT"), QStringLiteral("CAL"), QStringLiteral("EST"),
                                           QStringLiteral("BEF"), QStringLiteral("AFT"), QStringLiteral("FROM"),
                                           QStringLiteral("TO"),  QStringLiteral("BET"), QStringLiteral("AND")};
    QStringList out;
    // True at the start and after a keyword, the places where a date begins. In \"BET 11 FEB 1731
    // AND 1732\" the escape goes before 11 and before 1732, but not before FEB.
    bool dateStarts = true;
    for (const QString &token : gedcom.split(u' ', Qt::SkipEmptyParts)) {
        const bool keyword = keywords.contains(token.toUpper());
        if (!keyword && dateStarts)
            out << escape;
        out << token;
        dateStarts = keyword;
    }
    return out.join(u' ');
}

} // namespace

// Text that is valid GEDCOM is taken as it stands, so the user's formats cannot reinterpret it.
// Typed text is converted to GEDCOM and must then pass the same test, as a format may match
// numbers that do not make a valid date.
std::optional<DateParserDate> DateParser::dateFromString(const QString &text)
{
    GedcomDate gedcom = GedcomDate::fromString(text);
    if (gedcom.isEmpty())
        return std::nullopt;
    if (isAcceptedGedcom(gedcom))
        return DateParserDate(std::move(gedcom));
    TypedResult typed;
    if (!parseTyped(text, *currentState(), &typed)) {
        // A date of another calendar as dates are shown: "11 Feb 1731 (Julian)".
        static const QList<std::pair<const char *, QString>> calendars = {
            {"_DateParser_Calendar_Julian", QStringLiteral("@#DJULIAN@")},
            {"_DateParser_Calendar_Hebrew", QStringLiteral("@#DHEBREW@")},
            {"_DateParser_Calendar_French", QStringLiteral("@#DFRENCH R@")},
            {"_DateParser_Calendar_Roman", QStringLiteral("@#DROMAN@")},
            {"_DateParser_Calendar_Unknown", QStringLiteral("@#DUNKNOWN@")}};
        const QString trimmed = text.trimmed();
        if (!trimmed.endsWith(u')') || !trimmed.contains(u'('))
            return std::nullopt;
        const qsizetype open = trimmed.lastIndexOf(u'(');
        // For \"11 Feb 1731 (Julian)\" with 20 characters the bracket opens at 12, and 20 - 12 - 2
        // leaves the 6 letters between the brackets.
        const QString word = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed();
        const QString rest = trimmed.left(open).trimmed();
        for (const auto &[key, escape] : calendars) {
            // compare answers 0 for equal, so a nonzero result means that this is not the calendar
            // named.
            if (word.compare(L10n::core(QString::fromLatin1(key), QStringLiteral("CoreDateParser")), Qt::CaseInsensitive))
                continue;
            TypedResult inCalendar;
            // Typed reading only knows Gregorian month names. Where it fails, as it may for months
            // of another calendar, the text itself is passed on in capitals in the hope that it
            // already holds GEDCOM month codes.
            const QString gedcomText = parseTyped(rest, *currentState(), &inCalendar) ? inCalendar.gedcom : rest.toUpper();
            GedcomDate date = GedcomDate::fromString(withCalendarEscape(gedcomText, escape));
            if (isAcceptedGedcom(date))
                return DateParserDate(std::move(date));
            // The calendar has been named, so no other one is tried when the date does not fit it.
            return std::nullopt;
        }
        return std::nullopt;
    }
    GedcomDate date = GedcomDate::fromString(typed.gedcom);
    if (!isAcceptedGedcom(date))
        return std::nullopt;
    return DateParserDate(std::move(date));
}

// Tries the typed reading before GEDCOM, the reverse of dateFromString, because only parseTyped
// reports the words used. When it fails, the date may still be found but the word fields stay
// empty.
DateParserAnalysis DateParser::analyzeDateString(const QString &text)
{
    DateParserAnalysis analysis;
    TypedResult typed;
    if (parseTyped(text, *currentState(), &typed)) {
        GedcomDate date = GedcomDate::fromString(typed.gedcom);
        if (isAcceptedGedcom(date)) {
            analysis = typed.analysis;
            analysis.date = DateParserDate(std::move(date));
            return analysis;
        }
    }
    analysis.date = dateFromString(text);
    return analysis;
}

QDate DateParser::sortableDayForDateString(const QString &text)
{
    const std::optional<DateParserDate> date = dateFromString(text);
    return date ? date->sortableDay() : QDate();
}

QList<DateParserHighlightInfo> DateParser::highlightedTextInfosForDateString(
    const QString &dateString, qsizetype atCursorPosition)
{
    Q_UNUSED(atCursorPosition)
    QList<DateParserHighlightInfo> infos;
    const QStringView text(dateString);
    const DateParserWords &words = DateParserWords::instance();
    // Whether the whole text is a date is worked out at the first number and kept, so a text with
    // several numbers is parsed once and one without numbers not at all.
    bool valid = false;
    bool validKnown = false;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        const DateWordEntry *entry = nullptr;
        // With all bits set every kind of word is accepted. Words are coloured even when the text
        // as a whole is not a date yet, unlike numbers.
        if (const qsizetype m = words.matchWord(text, i, ~0u, &entry)) {
            const bool month = entry->meaning == M::Month;
            infos.append({i, m, month ? DatePartLight : KeywordLight,
                          month ? DatePartDark : KeywordDark});
            i += m;
            continue;
        }
        if (text[i].isDigit()) {
            qsizetype j = i;
            while (j < text.size() && text[j].isDigit())
                ++j;
            if (!validKnown) {
                valid = dateFromString(dateString).has_value();
                validKnown = true;
            }
            if (valid)
                infos.append({i, j - i, DatePartLight, DatePartDark});
            i = j;
            continue;
        }
        // An unknown word is skipped as a whole, so that no known word is found in its middle.
        // Other characters are passed one at a time.
        if (text[i].isLetterOrNumber()) {
            while (i < text.size() && text[i].isLetterOrNumber())
                ++i;
        } else {
            ++i;
        }
    }
    return infos;
}

namespace {

// Steps back over letters only, so a digit, a point or a space ends the fragment. It equals the
// cursor when no letter stands before it.
qsizetype fragmentStart(QStringView text, qsizetype cursor)
{
    qsizetype start = cursor;
    while (start > 0 && text[start - 1].isLetter())
        --start;
    return start;
}

// Languages come in order of preference, the current one first, and within a language the months
// come before the other words. Words shared by languages appear more than once here; the caller
// removes the repeats.
QStringList completionWordsInOrder()
{
    const DateParserWords &words = DateParserWords::instance();
    const QStringList order =
        LocalizationManager::allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
            DateParser::currentLanguageIdentifier(),
            LocalizationManager::defaultDateLocalizationIdentifier(), QStringLiteral("en"));
    QStringList all;
    for (const QString &identifier : order) {
        const DateLanguageWords *w = words.language(identifier);
        if (!w)
            continue;
        for (const QStringList *list :
             {&w->months, &w->about, &w->estimated, &w->calculated, &w->before, &w->after,
              &w->between, &w->andWords, &w->from, &w->to, &w->bc, &w->ad})
            all += *list;
    }
    return all;
}

} // namespace

QStringList DateParser::possibleAutoCompleteStringsForDateString(const QString &dateString,
                                                                 qsizetype cursor)
{
    const QStringView text(dateString);
    if (cursor < 0 || cursor > text.size())
        return {};
    // Inside a word nothing is offered, because applying a completion would leave the rest of that
    // word behind it.
    if (cursor < text.size() && text[cursor].isLetterOrNumber())
        return {};
    const qsizetype start = fragmentStart(text, cursor);
    if (start == cursor)
        return {};
    const QStringView fragment = text.mid(start, cursor - start);
    QStringList result;
    QSet<QString> seen;
    for (const QString &word : completionWordsInOrder()) {
        // A word that is already complete is not offered again; it must be longer than what has
        // been typed.
        if (word.size() <= fragment.size() || !word.startsWith(fragment, Qt::CaseInsensitive))
            continue;
        // Compared without regard to case. The first spelling stays, which is that of the
        // preferred language.
        const QString key = word.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.append(word);
    }
    return result;
}

// Replaces the letters before the cursor and places the cursor after one space: \"3 ja\" with the
// cursor at 4 and \"January\" gives \"3 January \" and 10. Where a space already follows, that one
// is stepped over and none is added. On failure the new position is -1.
std::optional<QString> DateParser::applyAutoCompleteString(const QString &completion,
                                                           const QString &dateString,
                                                           qsizetype cursor,
                                                           qsizetype *newCursorPosition)
{
    if (newCursorPosition)
        *newCursorPosition = -1;
    if (completion.isEmpty() || cursor < 0 || cursor > dateString.size())
        return std::nullopt;
    const qsizetype start = fragmentStart(dateString, cursor);
    QString result = dateString.left(start) + completion;
    qsizetype newCursor = result.size();
    const QString rest = dateString.mid(cursor);
    if (rest.isEmpty() || !rest.front().isSpace()) {
        result += u' ';
        newCursor += 1;
    } else {
        newCursor += 1;
    }
    result += rest;
    if (newCursorPosition)
        *newCursorPosition = newCursor;
    return result;
}

QCalendar DateParser::gregorianCalendarWithUTCTimeZone()
{
    return QCalendar(QCalendar::System::Gregorian);
}

QString DateParser::currentLanguageIdentifier()
{
    // The settings are not read on other threads, which therefore get the default language. The
    // same goes for a stored language without a word list.
    const QString stored = onMainThread()
                               ? defaults().stringForKey(DefaultStringFromDateFormatStringLocalizationIdentifier)
                               : QString();
    if (!stored.isEmpty() && DateParserWords::instance().language(stored))
        return stored;
    return LocalizationManager::defaultDateLocalizationIdentifier();
}

QString DateParser::bestBCPrefixForCurrentLanguage()
{
    return QString();
}

QString DateParser::bestBCSuffixForCurrentLanguage()
{
    const DateLanguageWords *w = wordsForCurrentLanguage();
    return w ? firstOf(w->bc) : QString();
}

QString DateParser::bestADPrefixForCurrentLanguage()
{
    return QString();
}

QString DateParser::bestADSuffixForCurrentLanguage()
{
    const DateLanguageWords *w = wordsForCurrentLanguage();
    return w ? firstOf(w->ad) : QString();
}

// Era 0 is BC and any other value AD. A prefix is preferred over a suffix, and the English letters
// stand in when the language has neither, so the title is never empty.
QString DateParser::eraTitleForCurrentLanguage(int era)
{
    QString title = era == 0 ? bestBCPrefixForCurrentLanguage() : bestADPrefixForCurrentLanguage();
    if (title.isEmpty())
        title = era == 0 ? bestBCSuffixForCurrentLanguage() : bestADSuffixForCurrentLanguage();
    if (title.isEmpty())
        title = era == 0 ? QStringLiteral("BC") : QStringLiteral("AD");
    return title;
}

QStringList DateParser::dateRangePrefixesForLanguageIdentifier(const QString &identifier)
{
    const DateLanguageWords *w = DateParserWords::instance().language(identifier);
    return w ? w->between + w->from : QStringList();
}

QStringList DateParser::dateRangeSeperatorsForLanguageIdentifier(const QString &identifier)
{
    const DateLanguageWords *w = DateParserWords::instance().language(identifier);
    return w ? w->andWords + w->to : QStringList();
}

QStringList DateParser::estimatePrefixesForLanguageIdentifier(const QString &identifier)
{
    const DateLanguageWords *w = DateParserWords::instance().language(identifier);
    return w ? w->about + w->estimated + w->calculated + w->before + w->after : QStringList();
}

QStringList DateParser::estimateSuffixesForLanguageIdentifier(const QString &identifier)
{
    const DateLanguageWords *w = DateParserWords::instance().language(identifier);
    return w ? w->estimateSuffixes : QStringList();
}

// Falls back to the English names for an unknown language or one without months, where the other
// word lists answer an empty list. The abbreviated list is returned as it is, even if empty.
QStringList DateParser::monthNamesForLanguageIdentifier(const QString &identifier, bool abbreviated)
{
    const DateParserWords &words = DateParserWords::instance();
    const DateLanguageWords *w = words.language(identifier);
    if (!w || w->months.isEmpty())
        w = words.language(QStringLiteral("en"));
    if (!w)
        return {};
    return abbreviated ? w->monthAbbreviations : w->months;
}

QString DateParser::dayMonthYearFormatForLanguageIdentifier(const QString &identifier)
{
    const DateLanguageWords *w = DateParserWords::instance().language(identifier);
    return w && !w->dayMonthYearFormat.isEmpty() ? w->dayMonthYearFormat
                                                 : QStringLiteral("d MMMM y");
}

QString DateParser::monthYearFormatForLanguageIdentifier(const QString &identifier)
{
    const DateLanguageWords *w = DateParserWords::instance().language(identifier);
    return w && !w->monthYearFormat.isEmpty() ? w->monthYearFormat : QStringLiteral("MMMM y");
}

QStringList DateParser::availableLanguageIdentifiers()
{
    QStringList identifiers;
    for (const DateLanguageWords &w : DateParserWords::instance().languages())
        identifiers.append(w.identifier);
    return identifiers;
}

QVariantList DateParser::parseDateFormats()
{
    if (!onMainThread())
        return standardParseDateFormats();
    UserDefaults &d = defaults();
    // Only a missing setting brings the standard formats. A stored list that is empty stays empty,
    // and the built-in formats then do the work alone.
    if (d.objectIsMissing(ParseDateFormatsUserDefaultsKey))
        return standardParseDateFormats();
    QVariantList formats;
    // toMap gives an empty map for anything that is not a map, so stored entries of the wrong kind
    // fail the type test and are passed over.
    for (const QVariant &v : d.arrayForKey(ParseDateFormatsUserDefaultsKey))
        if (v.toMap().value(FormatStringKey).metaType().id() == QMetaType::QString)
            formats.append(v.toMap());
    return formats;
}

// The first matching format wins, so the order settles ambiguous input: 3/4/1850 is read as 4
// March with M/d/y in front and as 3 April with d/M/y.
QVariantList DateParser::standardParseDateFormats()
{
    auto entry = [](const char *format) {
        return QVariantMap{{FormatStringKey, QString::fromLatin1(format)}};
    };
    // Month before day where the country writes dates so.
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::UnitedStates || territory == QLocale::Philippines)
        return {entry("M/d/y"), entry("d.M.y"), entry("y-M-d"), entry("M/y"), entry("M.y")};
    return {entry("d.M.y"), entry("d/M/y"), entry("y-M-d"), entry("M.y"), entry("M/y")};
}

// The order of steps matters: the formats are stored, the state is rebuilt from them, the open
// databases get new sort dates with that state, and only then are listeners told, so they find
// everything up to date.
void DateParser::setParseDateFormats(const QVariantList &formats)
{
    QVariantList kept;
    for (const QVariant &v : formats) {
        const QVariantMap map = v.toMap();
        if (map.value(FormatStringKey).metaType().id() == QMetaType::QString)
            kept.append(map);
    }
    defaults().setObject(ParseDateFormatsUserDefaultsKey, kept);
    // Done here as well, so that the new formats apply even if initDateParser has not registered
    // its observer.
    rebuildState();
    stringFromDateSettingsDidChange();
    for (const CoreDataPackageController::Pointer &controller :
         CoreDataPackageController::allInUseCoreDataPackageControllers())
        if (controller && controller->isCurrentlyOpen())
            reevaluateSortDatesInContext(controller->managedObjectContext());
    NotificationCenter::defaultCenter().postNotification(
        ParseDateFormatsInPreferencesDidChangeNotificationName);
    postDisplayedDatesDidChange();
}

// The language and the output format are stored first, because setParseDateFormats ends by telling
// listeners to write their dates anew.
void DateParser::setStandardParseAndStringDateFormats()
{
    defaults().setString(DefaultStringFromDateFormatStringLocalizationIdentifier,
                         LocalizationManager::defaultDateLocalizationIdentifier());
    defaults().setString(DefaultStringFromDateFormatString,
                         standardSystemDateFormatForStringFromDate());
    setParseDateFormats(standardParseDateFormats());
}

QString DateParser::concanatedExamplesForParseDateFormatterString(const QString &formatString)
{
    const DateParserFormatter formatter(formatString);
    if (!formatter.isUsable())
        return QString();
    // A day above 12 shows which number is the day.
    const DateParserFormatter::Components sample{23, 3, 1890, -1};
    // Digits look the same in every language, so one example is enough. With a month name there is
    // one per language, without repeats.
    if (!formatter.hasMonthName())
        return formatter.stringFromComponents(sample, currentLanguageIdentifier());
    QStringList examples;
    const QStringList order =
        LocalizationManager::allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
            currentLanguageIdentifier(), LocalizationManager::defaultDateLocalizationIdentifier(),
            QStringLiteral("en"));
    for (const QString &identifier : order) {
        const QString example = formatter.stringFromComponents(sample, identifier);
        if (!examples.contains(example))
            examples.append(example);
    }
    return examples.join(QStringLiteral(", "));
}

// Compares the format strings literally. The forms without a day that makeState derives are not
// counted as available.
bool DateParser::isParseDateFormatAvailable(const QString &parseFormat)
{
    for (const QVariant &v : parseDateFormats())
        if (v.toMap().value(FormatStringKey).toString() == parseFormat)
            return true;
    for (const char *f : BuiltInFormats)
        if (parseFormat == QLatin1String(f))
            return true;
    return false;
}

// Reads the date text of the objects again and stores the day it now gives. Returns how many
// objects changed, and 0 without a context.
int DateParser::reevaluateSortDatesInContext(ManagedObjectContext *context)
{
    if (!context)
        return 0;
    // The previous setting is kept and put back at the end, rather than simply switching undo on,
    // since the caller may have it off already.
    const bool undo = context->isUndoRegistrationEnabled();
    context->setUndoRegistrationEnabled(false);
    // Trees repeat dates a lot; each distinct text is read once. Attributes are reached by
    // their index, looked up once per kind of object.
    QHash<QString, QDate> days;
    int changed = 0;
    const QString dateKey = QStringLiteral("date");
    const QString sortKey = QStringLiteral("dateForSorting");
    const EntityDescription *lastEntity = nullptr;
    int dateIndex = -1;
    int sortIndex = -1;
    for (const QString &entity :
         {QStringLiteral("Event"), QStringLiteral("PersonFact"), QStringLiteral("BaseMedia")}) {
        for (BaseObject *object : context->allObjectsOfEntity(entity)) {
            // The indexes belong to one entity description, so they are looked up again whenever
            // it differs from that of the object before. -1 marks an attribute the entity lacks,
            // and its objects are skipped.
            if (object->entity() != lastEntity) {
                lastEntity = object->entity();
                const AttributeDescription *date = lastEntity->attribute(dateKey);
                const AttributeDescription *sort = lastEntity->attribute(sortKey);
                dateIndex = date ? date->index : -1;
                sortIndex = sort ? sort->index : -1;
            }
            if (dateIndex < 0 || sortIndex < 0)
                continue;
            const QString text = object->attributeValue(dateIndex).toString();
            // Unreadable text is remembered too, with an invalid day, so it is not parsed again
            // for every object that repeats it.
            auto it = days.constFind(text);
            if (it == days.constEnd())
                it = days.insert(text, text.isEmpty() ? QDate() : sortableDayForDateString(text));
            const QVariant oldValue = object->attributeValue(sortIndex);
            // Writes only on a real difference: both invalid, or both valid and the same day,
            // leaves the object untouched. An invalid day is stored as an empty value, which
            // clears a sort date that no longer applies.
            const bool oldValid = oldValue.isValid() && oldValue.toDate().isValid();
            if (oldValid == it->isValid() && (!oldValid || oldValue.toDate() == *it))
                continue;
            object->setAttributeValue(sortIndex, it->isValid() ? QVariant(*it) : QVariant());
            ++changed;
        }
    }
    context->setUndoRegistrationEnabled(undo);
    return changed;
}
