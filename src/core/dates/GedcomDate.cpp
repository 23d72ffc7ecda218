/*
 * Reads GEDCOM date text into a kind, one or two points and perhaps a phrase, and writes it back
 * in the 7.0 or the older notation. fromString() tries readPlainDate() first; what that refuses is
 * cut into upper-case tokens and read by parsePoint(), once for each point. Bad grammar makes the
 * date Invalid and drops its points, while a value the calendar lacks keeps them and only records
 * a problem. Dates read without a problem take their sort value from the Julian day of their
 * start. toGedcomString() goes the other way, falling back on the stored text.
 */
#include "core/dates/GedcomDate.h"

#include "core/dates/CalendarConversion.h"

#include <QStringList>

#include <limits>

namespace {

using Calendar = GedcomDate::Calendar;
using Kind = GedcomDate::Kind;

// In all three tables the position plus 1 is the month number, in both directions: monthNumber()
// searches them and monthToken() indexes them. Changing the order changes the meaning of stored
// months.
constexpr const char16_t *GregorianMonths[12] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                 u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
constexpr const char16_t *HebrewMonths[13] = {u"TSH", u"CSH", u"KSL", u"TVT", u"SHV",
                                              u"ADR", u"ADS", u"NSN", u"IYR", u"SVN",
                                              u"TMZ", u"AAV", u"ELL"};
// The thirteenth entry stands for the complementary days at the end of the year.
constexpr const char16_t *FrenchMonths[13] = {u"VEND", u"BRUM", u"FRIM", u"NIVO", u"PLUV",
                                              u"VENT", u"GERM", u"FLOR", u"PRAI", u"MESS",
                                              u"THER", u"FRUC", u"COMP"};

// Years beyond this have no day number (and would overflow the arithmetic).
constexpr qint64 MaxYear = 1000000;

// Compares exactly, so the token must already be in upper case. FEB gives 2 and ADS gives 7; 0
// means that this calendar has no such month.
int monthNumber(Calendar calendar, const QString &token)
{
    const char16_t *const *names = nullptr;
    int count = 0;
    switch (calendar) {
    case Calendar::Gregorian:
    case Calendar::Julian: names = GregorianMonths, count = 12; break;
    case Calendar::Hebrew: names = HebrewMonths, count = 13; break;
    case Calendar::FrenchRepublican: names = FrenchMonths, count = 13; break;
    case Calendar::Unknown: return 0;
    }
    for (int i = 0; i < count; ++i)
        if (token == QStringView(names[i]))
            return i + 1;
    return 0;
}

// Accepts only the digits 0 to 9, whereas QChar::isDigit() would let in those of other scripts
// too. Empty text is no number, which rules out a year such as "/00".
bool isDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// An underscore and at least one more character from A–Z, 0–9 or underscore: "_MYCAL" passes, "_"
// alone does not.
bool isExtensionName(QStringView s)
{
    if (s.size() < 2 || s[0] != u'_')
        return false;
    for (const QChar c : s)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

// Takes both the bare names of 7.0 and the older @#D…@ escapes. An unrecognised calendar still
// counts, and its name is kept so that it can be written back. On false nothing is changed, and
// the token is then read as part of the date.
bool calendarFromToken(const QString &token, Calendar *calendar, QString *name)
{
    if (token == u"GREGORIAN" || token == u"@#DGREGORIAN@")
        *calendar = Calendar::Gregorian;
    else if (token == u"JULIAN" || token == u"@#DJULIAN@")
        *calendar = Calendar::Julian;
    else if (token == u"HEBREW" || token == u"@#DHEBREW@")
        *calendar = Calendar::Hebrew;
    else if (token == u"FRENCH_R" || token == u"@#DFRENCH_R@")
        *calendar = Calendar::FrenchRepublican;
    else if (isExtensionName(token)
             || (token.startsWith(u"@#D") && token.endsWith(u'@') && token.size() > 4))
        *calendar = Calendar::Unknown, *name = token;
    else
        return false;
    return true;
}

bool isEpochToken(const QString &token)
{
    return token == u"B.C." || token == u"BC" || token == u"BCE" || token == u"B.C.E.";
}

// BadGrammar means the tokens do not form a date; OutOfRange means they do, but the calendar has
// no such year, month or day.
enum class Check { Ok, BadGrammar, OutOfRange };

// Peels the calendar off the front and the epoch off the back, then reads what is left from its
// end, since the year is the one part that must be there. "@#DJULIAN@ 12 MAR 44 B.C." has 5
// tokens; first becomes 1 and last 4, so count is 3, with the year at 3, the month at 2 and the
// day at 1.
Check parsePoint(const QStringList &tokens, GedcomDate::Point &point, QString &problem)
{
    point = GedcomDate::Point();
    qsizetype first = 0, last = tokens.size();
    if (first < last && calendarFromToken(tokens[first], &point.calendar, &point.calendarName))
        ++first;
    if (first < last && isEpochToken(tokens[last - 1])) {
        point.bc = true;
        --last;
    }
    const qsizetype count = last - first;
    // A calendar or an epoch alone ends here; the year token below may be read only because at
    // least one token is left.
    if (count < 1) {
        problem = QStringLiteral("no year");
        return Check::BadGrammar;
    }
    if (count > 3) {
        problem = QStringLiteral("too many parts");
        return Check::BadGrammar;
    }

    const QString &yearToken = tokens[last - 1];
    const qsizetype slash = yearToken.indexOf(u'/');
    const QStringView yearDigits = QStringView(yearToken).left(slash < 0 ? yearToken.size() : slash);
    // Nine digits always fit the conversion, so a year that is merely too large gets through to
    // the range check and is reported there.
    if (!isDigits(yearDigits) || yearDigits.size() > 9) {
        problem = QStringLiteral("“%1” is not a year").arg(yearToken);
        return Check::BadGrammar;
    }
    point.year = yearDigits.toLongLong();
    if (slash >= 0) {
        const QStringView dual = QStringView(yearToken).mid(slash + 1);
        // Only Gregorian dates may have a dual year.
        if (!isDigits(dual) || point.calendar != Calendar::Gregorian) {
            problem = QStringLiteral("“%1” is not a year").arg(yearToken);
            return Check::BadGrammar;
        }
        point.dualYear = dual.toInt();
        // The second year is the one after the first: 1699/00, 1699/1700.
        const qint64 next = point.year + 1;
        // For 1699/00 next is 1700, and 1700 % 100 is 0, which matches the two digits; 1699/1700
        // matches in full. A second part of one or three digits is refused, as is a dual year with
        // an epoch.
        const bool matches = (dual.size() == 2 && point.dualYear == next % 100)
                             || (dual.size() == 4 && point.dualYear == next);
        if (!matches || point.bc) {
            problem = QStringLiteral("“%1” is not a dual year").arg(yearToken);
            return Check::BadGrammar;
        }
    }

    if (count >= 2) {
        point.monthName = tokens[last - 2];
        if (point.calendar == Calendar::Unknown) {
            // There is no month table for an unknown calendar, so only the form of the name is
            // checked. The month number stays unset and the name alone carries the month.
            if (!isExtensionName(point.monthName) && !isDigits(point.monthName)
                && !point.monthName.front().isLetter()) {
                problem = QStringLiteral("“%1” is not a month").arg(point.monthName);
                return Check::BadGrammar;
            }
        } else {
            point.month = monthNumber(point.calendar, point.monthName);
            if (point.month == 0) {
                problem = QStringLiteral("“%1” is not a month").arg(point.monthName);
                return Check::BadGrammar;
            }
        }
    }
    if (count == 3) {
        const QString &dayToken = tokens[first];
        if (!isDigits(dayToken) || dayToken.size() > 2) {
            problem = QStringLiteral("“%1” is not a day").arg(dayToken);
            return Check::BadGrammar;
        }
        point.day = dayToken.toInt();
    }

    // Without knowing the calendar there are no limits to check against, so a well-formed date is
    // accepted as it is.
    if (point.calendar == Calendar::Unknown)
        return Check::Ok;
    if (point.bc && (point.calendar == Calendar::Hebrew
                     || point.calendar == Calendar::FrenchRepublican)) {
        problem = QStringLiteral("no epoch in this calendar");
        return Check::BadGrammar;
    }
    if (point.year == 0 || point.year > MaxYear) {
        problem = QStringLiteral("year %1 out of range").arg(point.year);
        return Check::OutOfRange;
    }
    // A bare year has no month or day left to check.
    if (point.month == 0)
        return Check::Ok;
    // There is no year 0 between 1 BC and AD 1, so 1 BC counts as 0 and 5 BC as -4, which keeps
    // the leap years evenly spaced.
    const qint64 astronomical = point.bc ? 1 - point.year : point.year;
    int length = 0;
    switch (point.calendar) {
    case Calendar::Gregorian:
    case Calendar::Julian:
        // With a dual year the second one decides the length of February: 29 FEB 1703/04 is
        // checked against 1704 and passes, though 1703 has only 28 days.
        length = CalendarConversion::gregorianMonthLength(
            point.dualYear >= 0 ? astronomical + 1 : astronomical, point.month,
            point.calendar == Calendar::Julian);
        break;
    case Calendar::Hebrew: length = CalendarConversion::hebrewMonthLength(point.year, point.month);
        break;
    case Calendar::FrenchRepublican:
        length = CalendarConversion::frenchRepublicanMonthLength(point.year, point.month);
        break;
    case Calendar::Unknown: break;
    }
    // A length of 0 is taken as a month that this year does not have.
    if (length == 0) {
        problem = QStringLiteral("%1 is not a month of year %2").arg(point.monthName).arg(point.year);
        return Check::OutOfRange;
    }
    // Day 0 means "not given" elsewhere, so a 0 that was actually written has to be caught by the
    // token count.
    if (point.day > length || (count == 3 && point.day == 0)) {
        problem = QStringLiteral("%1 %2 has no day %3")
                      .arg(point.monthName)
                      .arg(point.year)
                      .arg(point.day);
        return Check::OutOfRange;
    }
    return Check::Ok;
}

// The keyword without a full stop after it, so "ABT." reads as "ABT". Anything else gives an empty
// string, which fromString() takes as a date without a keyword.
QString keywordOf(const QString &token)
{
    static const QStringList keywords = {QStringLiteral("ABT"), QStringLiteral("CAL"),
                                         QStringLiteral("EST"), QStringLiteral("BEF"),
                                         QStringLiteral("AFT"), QStringLiteral("BET"),
                                         QStringLiteral("AND"), QStringLiteral("FROM"),
                                         QStringLiteral("TO"),  QStringLiteral("INT")};
    QString t = token;
    if (t.endsWith(u'.') && !isEpochToken(t))
        t.chop(1);
    return keywords.contains(t) ? t : QString();
}

// Writes the parts in the order parsePoint() reads them: calendar, day, month, year, epoch.
// Gregorian is the default and goes unnamed.
QString pointToString(const GedcomDate::Point &p, GedcomVersion version)
{
    const bool seven = version == GedcomVersion::Gedcom70;
    QStringList parts;
    switch (p.calendar) {
    case Calendar::Gregorian: break;
    case Calendar::Julian: parts << (seven ? QStringLiteral("JULIAN") : QStringLiteral("@#DJULIAN@"));
        break;
    case Calendar::Hebrew: parts << (seven ? QStringLiteral("HEBREW") : QStringLiteral("@#DHEBREW@"));
        break;
    case Calendar::FrenchRepublican:
        // The older escape contains a space; fromString() turns it into an underscore before
        // splitting, so this text can be read back.
        parts << (seven ? QStringLiteral("FRENCH_R") : QStringLiteral("@#DFRENCH R@"));
        break;
    case Calendar::Unknown: parts << p.calendarName; break;
    }
    if (p.day > 0)
        parts << QString::number(p.day);
    // A numbered month is written with its standard token; for an unknown calendar only the name
    // as read exists.
    if (!p.monthName.isEmpty())
        parts << (p.month > 0 ? GedcomDate::monthToken(p.calendar, p.month) : p.monthName);
    QString year = QString::number(p.year);
    // Padded to two digits, so the 0 stored for 1699/00 comes out as "00" again; 1700 keeps its
    // four digits.
    if (p.dualYear >= 0 && !seven)
        year += QStringLiteral("/%1").arg(p.dualYear, 2, 10, QChar(u'0'));
    parts << year;
    if (p.bc)
        parts << (seven ? QStringLiteral("BCE") : QStringLiteral("B.C."));
    return parts.join(u' ');
}

} // namespace

// A missing month or day counts as 1, so "1750" stands for 1 January 1750. An unknown calendar
// gives false and leaves jdn alone.
bool GedcomDate::Point::julianDay(qint64 *jdn) const
{
    const int m = month > 0 ? month : 1;
    const int d = day > 0 ? day : 1;
    switch (calendar) {
    case Calendar::Gregorian: {
        qint64 y = bc ? 1 - year : year;
        // The second year of a dual date is the one that counts from January, so 1699/00 is
        // reckoned as 1700.
        if (dualYear >= 0)
            ++y;
        *jdn = CalendarConversion::gregorianToJulianDay(y, m, d);
        return true;
    }
    case Calendar::Julian:
        *jdn = CalendarConversion::julianToJulianDay(bc ? 1 - year : year, m, d);
        return true;
    case Calendar::Hebrew:
        *jdn = CalendarConversion::hebrewToJulianDay(year, m, d);
        return true;
    case Calendar::FrenchRepublican:
        *jdn = CalendarConversion::frenchRepublicanToJulianDay(year, m, d);
        return true;
    case Calendar::Unknown: return false;
    }
    return false;
}

// The reverse of monthNumber(). A number outside the calendar's table, or an unknown calendar,
// gives an empty string.
QString GedcomDate::monthToken(Calendar calendar, int month)
{
    switch (calendar) {
    case Calendar::Gregorian:
    case Calendar::Julian:
        return month >= 1 && month <= 12 ? QString::fromUtf16(GregorianMonths[month - 1]) : QString();
    case Calendar::Hebrew:
        return month >= 1 && month <= 13 ? QString::fromUtf16(HebrewMonths[month - 1]) : QString();
    case Calendar::FrenchRepublican:
        return month >= 1 && month <= 13 ? QString::fromUtf16(FrenchMonths[month - 1]) : QString();
    case Calendar::Unknown: return QString();
    }
    return QString();
}

namespace {

// The usual dates ("12 MAR 1750", "ABT 1750", "MAR 1750") read without the general grammar:
// a keyword of one point, then a day, a month and a year of the Gregorian calendar, all of
// them in range. False for anything else, which the general reading takes.
bool readPlainDate(QStringView body, Kind *kind, GedcomDate::Point *point)
{
    // Four parts are the most this form can have: keyword, day, month and year. A fifth sends the
    // text to the general reading.
    QStringView parts[4];
    int count = 0;
    for (qsizetype i = 0; i < body.size();) {
        while (i < body.size() && body[i] == u' ')
            ++i;
        const qsizetype start = i;
        while (i < body.size() && body[i] != u' ')
            ++i;
        if (i > start) {
            if (count == 4)
                return false;
            parts[count++] = body.mid(start, i - start);
        }
    }
    int first = 0;
    *kind = Kind::Exact;
    // Month names have three letters as well, so "MAR 1750" also gets here; it matches no keyword,
    // and first stays 0.
    if (count > 0 && parts[0].size() == 3 && parts[0].front().isLetter()) {
        static const std::pair<QStringView, Kind> keywords[] = {
            {u"ABT", Kind::About}, {u"CAL", Kind::Calculated}, {u"EST", Kind::Estimated},
            {u"BEF", Kind::Before}, {u"AFT", Kind::After}};
        for (const auto &[word, k] : keywords)
            if (parts[0].compare(word, Qt::CaseInsensitive) == 0) {
                *kind = k;
                first = 1;
            }
    }
    // The number of parts after the keyword; "ABT" alone leaves 0 and is refused.
    const int n = count - first;
    if (n < 1 || n > 3)
        return false;
    // The limit on length also keeps the sum within an int. out is written only if the whole text
    // is digits.
    const auto digits = [](QStringView t, int most, int *out) {
        if (t.isEmpty() || t.size() > most)
            return false;
        int v = 0;
        for (const QChar c : t) {
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c.unicode() - u'0');
        }
        *out = v;
        return true;
    };
    int year = 0, month = 0, day = 0;
    // Four digits and not zero, so the year is within MaxYear and needs no further check.
    if (!digits(parts[count - 1], 4, &year) || year == 0)
        return false;
    if (n >= 2) {
        const QStringView name = parts[count - 2];
        for (int m = 0; m < 12 && !month; ++m)
            if (name.compare(QStringView(GregorianMonths[m]), Qt::CaseInsensitive) == 0)
                month = m + 1;
        if (!month)
            return false;
    }
    // With three parts the month has been found by now, so its length can be asked for. 31 APR
    // 1750 is refused here so that the general reading can record what is wrong with it.
    if (n == 3 && (!digits(parts[first], 2, &day) || day == 0
                   || day > CalendarConversion::gregorianMonthLength(year, month, false)))
        return false;
    *point = GedcomDate::Point();
    // The point is filled only after the last check, so a refusal leaves it untouched. The kind
    // may already have been set by then, but the general reading assigns its own.
    point->year = year;
    point->month = month;
    point->day = day;
    if (month)
        point->monthName = QString::fromUtf16(GregorianMonths[month - 1]);
    return true;
}

} // namespace

// Half a day puts "before" and "after" on either side of the date itself: 1 JAN 2000 is day
// 2451545, so BEF gives 2451544.5 and AFT 2451545.5. Without a Julian day the sort value stays as
// it was.
void GedcomDate::setSortValueFromStart()
{
    qint64 jdn = 0;
    if (m_start.julianDay(&jdn)) {
        const double offset = m_kind == Kind::Before ? -0.5 : m_kind == Kind::After ? 0.5 : 0.0;
        m_sortValue = double(jdn) + offset;
        m_hasSortValue = true;
    }
}

GedcomDate GedcomDate::fromString(const QString &text)
{
    GedcomDate date;
    date.m_text = text;
    // Greater than every day number, and kept by each date that gets no sort value below.
    date.m_sortValue = std::numeric_limits<double>::infinity();
    QString body = text.trimmed();
    if (body.isEmpty())
        return date;
    if (readPlainDate(body, &date.m_kind, &date.m_start)) {
        date.setSortValueFromStart();
        return date;
    }

    // Clears points that may be half read but keeps the text, so an unreadable date can still be
    // written out as it came.
    auto fail = [&date](const QString &why) {
        date.m_kind = Kind::Invalid;
        date.m_problem = why;
        date.m_start = Point();
        date.m_end = Point();
        return date;
    };

    // The phrase runs from the first opening to the last closing parenthesis, so inner pairs
    // belong to it: "(a (b) c)" gives "a (b) c". With no closing one, close is -1 and thus less
    // than open.
    const qsizetype open = body.indexOf(u'(');
    if (open >= 0) {
        const qsizetype close = body.lastIndexOf(u')');
        if (close < open)
            return fail(QStringLiteral("unclosed phrase"));
        if (close != body.size() - 1)
            return fail(QStringLiteral("text after the phrase"));
        date.m_phrase = body.mid(open + 1, close - open - 1);
        body = body.left(open).trimmed();
        // Nothing before the parentheses: the whole date is a phrase, with no point and no sort
        // value.
        if (body.isEmpty()) {
            date.m_kind = Kind::Phrase;
            return date;
        }
    }

    // Only after the phrase has been cut out, so that it keeps its own upper and lower case.
    body = body.toUpper();
    // The space in this escape would otherwise split it into two tokens.
    body.replace(QStringLiteral("@#DFRENCH R@"), QStringLiteral("@#DFRENCH_R@"));
    QStringList tokens = body.split(u' ', Qt::SkipEmptyParts);
    // Only spaces separate tokens, so other white space at their edges is trimmed here, and tokens
    // made of nothing else are removed.
    for (QString &t : tokens)
        t = t.trimmed();
    tokens.removeAll(QString());
    if (tokens.isEmpty())
        return fail(QStringLiteral("empty"));

    const QString keyword = keywordOf(tokens.first());
    QString problem;
    QString rangeProblem;
    // Grammar errors fail the date; days and months its calendar lacks only make it invalid.
    auto point = [&](const QStringList &part, Point &target) {
        QString why;
        const Check check = parsePoint(part, target, why);
        if (check == Check::BadGrammar)
            problem = why;
        else if (check == Check::OutOfRange && rangeProblem.isEmpty())
            rangeProblem = why;
        // A point that is out of range still counts as read, so a range goes on to its second
        // point. Of two such problems the first is kept.
        return check != Check::BadGrammar;
    };
    // Reads everything after the keyword as one point, and sets the kind only if that succeeds.
    auto single = [&](Kind kind) {
        if (!point(tokens.mid(1), date.m_start))
            return false;
        date.m_kind = kind;
        return true;
    };
    // Splits at the first separator after the keyword. For "BET 1850 AND 1860" split is 2, so the
    // points are token 1 and token 3. With nothing on one side, that point fails for want of a
    // year.
    auto pair = [&](Kind kind, const QString &separator, bool secondOptional, Kind singleKind) {
        qsizetype split = -1;
        for (qsizetype i = 1; i < tokens.size(); ++i)
            if (keywordOf(tokens[i]) == separator) {
                split = i;
                break;
            }
        if (split < 0) {
            if (!secondOptional) {
                problem = QStringLiteral("%1 without %2").arg(keyword, separator);
                return false;
            }
            // "FROM 1850" without a TO is an open range with a single point.
            return single(singleKind);
        }
        if (!point(tokens.mid(1, split - 1), date.m_start)
            || !point(tokens.mid(split + 1), date.m_end))
            return false;
        date.m_kind = kind;
        return true;
    };

    bool ok = false;
    // An unset phrase is null, so this refuses "ABT 1850 (guess)" and lets "INT 1850 (guess)"
    // pass.
    if (!date.m_phrase.isNull() && keyword != u"INT")
        return fail(QStringLiteral("a phrase belongs only to an interpreted date"));
    if (keyword == u"ABT")
        ok = single(Kind::About);
    else if (keyword == u"CAL")
        ok = single(Kind::Calculated);
    else if (keyword == u"EST")
        ok = single(Kind::Estimated);
    else if (keyword == u"BEF")
        ok = single(Kind::Before);
    else if (keyword == u"AFT")
        ok = single(Kind::After);
    else if (keyword == u"INT")
        ok = single(Kind::Interpreted);
    else if (keyword == u"TO")
        ok = single(Kind::To);
    else if (keyword == u"BET")
        ok = pair(Kind::Between, QStringLiteral("AND"), false, Kind::Between);
    else if (keyword == u"FROM")
        ok = pair(Kind::FromTo, QStringLiteral("TO"), true, Kind::From);
    else if (keyword.isEmpty()) {
        ok = point(tokens, date.m_start);
        date.m_kind = Kind::Exact;
    } else {
        // Of the known keywords only AND gets here, as it cannot open a date.
        problem = QStringLiteral("%1 without a date").arg(keyword);
    }
    if (!ok)
        return fail(problem);
    // Kind and points are kept, but a day that does not exist has no place in the order, so the
    // sort value is not set: 30 FEB 1750 ends here.
    if (!rangeProblem.isEmpty()) {
        date.m_problem = rangeProblem;
        return date;
    }

    date.setSortValueFromStart();
    return date;
}

// Composes the text afresh from kind and points, so spacing, case and full stops after keywords
// come out in standard form. A date that is not valid returns its text unchanged.
QString GedcomDate::toGedcomString(GedcomVersion version) const
{
    const bool seven = version == GedcomVersion::Gedcom70;
    if (!isValid())
        return m_text;
    // Kinds without a start are dealt with first, since the start is written out right after this
    // switch.
    switch (m_kind) {
    case Kind::Empty: return QString();
    // Gives no date text in 7.0, where a phrase is kept apart from the date.
    case Kind::Phrase: return seven ? QString() : QStringLiteral("(%1)").arg(m_phrase);
    default: break;
    }
    const QString start = pointToString(m_start, version);
    switch (m_kind) {
    case Kind::Exact: return start;
    case Kind::About: return QStringLiteral("ABT ") + start;
    case Kind::Calculated: return QStringLiteral("CAL ") + start;
    case Kind::Estimated: return QStringLiteral("EST ") + start;
    case Kind::Before: return QStringLiteral("BEF ") + start;
    case Kind::After: return QStringLiteral("AFT ") + start;
    case Kind::To: return QStringLiteral("TO ") + start;
    case Kind::From: return QStringLiteral("FROM ") + start;
    case Kind::Between:
        return QStringLiteral("BET %1 AND %2").arg(start, pointToString(m_end, version));
    case Kind::FromTo:
        return QStringLiteral("FROM %1 TO %2").arg(start, pointToString(m_end, version));
    case Kind::Interpreted:
        // 7.0 has no INT: the date stands alone and the interpretation becomes its PHRASE.
        if (seven)
            return start;
        if (m_phrase.isNull())
            return QStringLiteral("INT ") + start;
        // Both values go into a single arg() call, so a "%1" within the phrase is not taken for a
        // placeholder.
        return QStringLiteral("INT %1 (%2)").arg(start, m_phrase);
    default: return m_text;
    }
}
