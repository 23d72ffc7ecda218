/*
 * Turns a date format string into a list of elements once, then uses that list both to read dates
 * from text and to write them. The constructor splits the string into fields, spaces and literals
 * and decides whether the format is usable; matching refuses a format that is not. Reading walks
 * the elements from left to right with no backtracking, looking month names up in the shared word
 * table. Writing first asks which elements survive a missing day or month, and the day-less
 * variant of a format is cut with that same selection, so the two agree on which separators go.
 */
#include "core/dates/DateParserFormatter.h"

#include "core/dates/DateParser.h"
#include "core/dates/DateParserWords.h"

namespace {

// Narrower than QChar::isDigit, which also accepts the digits of other scripts; toLongLong would
// not convert those.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipSpace(QStringView text, qsizetype pos, qsizetype end)
{
    while (pos < end && text[pos].isSpace())
        ++pos;
    return pos;
}

} // namespace

QStringList DateParserFormatter::fullMonthNames()
{
    return DateParser::monthNamesForLanguageIdentifier(DateParser::currentLanguageIdentifier(),
                                                       false);
}

DateParserFormatter::DateParserFormatter(const QString &formatString)
    : m_formatString(formatString)
{
    const QString &f = formatString;
    bool seen[6] = {};
    bool twice = false;
    // A repeated field is only noted here and makes the format unusable at the end. The seen array
    // is indexed by the Field value, so it must grow with that enum.
    auto addField = [&](Field field, int width) {
        if (seen[int(field)])
            twice = true;
        seen[int(field)] = true;
        m_elements.push_back({field, width, {}, {}});
    };
    // Neighbouring literals are merged into one element. The folded text serves matching and the
    // untouched text serves writing, so both must be extended together.
    auto addLiteral = [&](const QString &text) {
        if (text.isEmpty())
            return;
        if (!m_elements.empty() && m_elements.back().field == Field::Literal) {
            m_elements.back().written += text;
            m_elements.back().literal += text.toCaseFolded();
        } else {
            m_elements.push_back({Field::Literal, 0, text.toCaseFolded(), text});
        }
    };
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        // A doubled quote inside quoted text stands for one, so 'o''clock' gives o'clock. An empty
        // pair outside such text is itself a quote, which the check after the loop handles.
        // Without a closing quote, the literal runs to the end of the format.
        if (c == u'\'') {
            // 'text' is literal; '' is a quote.
            qsizetype j = i + 1;
            QString text;
            while (j < f.size()) {
                if (f[j] == u'\'') {
                    if (j + 1 < f.size() && f[j + 1] == u'\'') {
                        text += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += f[j++];
            }
            if (j == i + 1 && j < f.size())
                text = QStringLiteral("'");
            addLiteral(text);
            i = j + 1;
            continue;
        }
        if (c.isSpace()) {
            while (i < f.size() && f[i].isSpace())
                ++i;
            if (m_elements.empty() || m_elements.back().field != Field::Space)
                m_elements.push_back({Field::Space, 0, {}, QStringLiteral(" ")});
            continue;
        }
        // Equal characters are taken as one run: dd/MM/yyyy splits into dd, /, MM, / and yyyy. A
        // run of three or more d is no day field and becomes literal text.
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2)
            addField(Field::Day, int(run));
        else if (c == u'M' && run <= 2)
            addField(Field::Month, int(run));
        else if (c == u'M')
            addField(Field::MonthName, int(run));
        else if (c == u'y')
            addField(Field::Year, int(run));
        else
            addLiteral(f.mid(i, run));
        i += run;
    }
    // A numeric month and a month name are different fields to addField, so having both, as in "M
    // MMM y", has to be ruled out separately.
    const bool hasMonth = seen[int(Field::Month)] || seen[int(Field::MonthName)];
    m_usable = seen[int(Field::Year)] && !twice
               && !(seen[int(Field::Month)] && seen[int(Field::MonthName)])
               && (!seen[int(Field::Day)] || hasMonth);
}

bool DateParserFormatter::has(Field field) const
{
    for (const Element &e : m_elements)
        if (e.field == field)
            return true;
    return false;
}

bool DateParserFormatter::hasMonthName() const
{
    return has(Field::MonthName);
}

bool DateParserFormatter::hasDay() const
{
    return has(Field::Day);
}

bool DateParserFormatter::hasMonth() const
{
    return has(Field::Month) || has(Field::MonthName);
}

// The caller's components are assigned only on a full match; a failed one leaves them untouched.
// Text after the last element is not examined, so the caller has to look at the returned position.
std::optional<qsizetype> DateParserFormatter::matchAt(QStringView text, qsizetype pos,
                                                      qsizetype end, Components *out) const
{
    if (!m_usable)
        return std::nullopt;
    Components c;
    // Takes the whole run of digits and fails if it is too long, instead of splitting it. With
    // yyyyMMdd, "18900312" fails because the year sees eight digits, while "1890 03 12" matches.
    // The limit of seven also keeps the value far from overflow.
    auto number = [&](qsizetype &p, qint64 *value, int maxDigits) {
        const qsizetype start = p;
        while (p < end && isAsciiDigit(text[p]))
            ++p;
        const qsizetype digits = p - start;
        if (digits == 0 || digits > maxDigits)
            return false;
        *value = text.mid(start, digits).toLongLong();
        return true;
    };
    qsizetype p = pos;
    for (const Element &e : m_elements) {
        // Space is skipped before each element, so a Space element demands nothing itself and
        // "d.M.y" also reads "12. 3. 1890".
        p = skipSpace(text, p, end);
        switch (e.field) {
        case Field::Space:
            break;
        case Field::Literal: {
            // White space inside a literal is as loose as between fields.
            for (const QChar lc : e.literal) {
                if (lc.isSpace()) {
                    p = skipSpace(text, p, end);
                    continue;
                }
                if (p >= end || text[p].toCaseFolded() != lc)
                    return std::nullopt;
                ++p;
            }
            break;
        }
        case Field::Day: {
            qint64 v = 0;
            if (!number(p, &v, 2) || v < 1 || v > 31)
                return std::nullopt;
            c.day = int(v);
            break;
        }
        case Field::Month: {
            qint64 v = 0;
            if (!number(p, &v, 2) || v < 1 || v > 12)
                return std::nullopt;
            c.month = int(v);
            break;
        }
        // The field's width plays no part in reading: the whole run of letters goes to the word
        // table, where 0 means no month. One point after the name is consumed with it, so "MMM y"
        // can read "Jan. 1890".
        case Field::MonthName: {
            const qsizetype start = p;
            while (p < end && text[p].isLetter())
                ++p;
            if (p == start)
                return std::nullopt;
            const int month = DateParserWords::instance().monthForLetters(text.mid(start, p - start));
            if (!month)
                return std::nullopt;
            if (p < end && text[p] == u'.')
                ++p;
            c.month = month;
            break;
        }
        // A slash counts as a dual year only with exactly two digits after it. For "1699/1700" the
        // match ends before the slash.
        case Field::Year: {
            qint64 v = 0;
            if (!number(p, &v, 7) || v < 1)
                return std::nullopt;
            c.year = v;
            // A dual year: "1699/00".
            if (p + 2 < end && text[p] == u'/' && isAsciiDigit(text[p + 1])
                && isAsciiDigit(text[p + 2]) && (p + 3 >= end || !isAsciiDigit(text[p + 3]))) {
                c.dualYear = text.mid(p + 1, 2).toInt();
                p += 3;
            }
            break;
        }
        }
    }
    // A null out is allowed when only the end position matters.
    if (out)
        *out = c;
    return p;
}

std::vector<bool> DateParserFormatter::elementsWritten(bool withoutDay, bool withoutMonth) const
{
    // Which elements are written: a field left out takes the separator run after it along
    // when another field follows, else the run before it.
    const qsizetype n = qsizetype(m_elements.size());
    std::vector<bool> write(size_t(n), true);
    auto isField = [&](qsizetype i) {
        return m_elements[size_t(i)].field != Field::Literal &&
               m_elements[size_t(i)].field != Field::Space;
    };
    std::vector<bool> absent(size_t(n), false);
    for (qsizetype i = 0; i < n; ++i) {
        const Field f = m_elements[size_t(i)].field;
        absent[size_t(i)] = (f == Field::Day && withoutDay) ||
                            ((f == Field::Month || f == Field::MonthName) && withoutMonth);
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!absent[size_t(i)])
            continue;
        write[size_t(i)] = false;
        qsizetype after = i + 1;
        while (after < n && !isField(after))
            ++after;
        // Fields that are themselves left out do not count as following. For "y-M-d" without day
        // and month, the month therefore drops the hyphen before it and the day drops the other,
        // leaving "y" and not "y-".
        bool presentFieldFollows = false;
        for (qsizetype j = after; j < n && !presentFieldFollows; ++j)
            presentFieldFollows = isField(j) && !absent[size_t(j)];
        if (presentFieldFollows) {
            for (qsizetype j = i + 1; j < after; ++j)
                write[size_t(j)] = false;
        } else {
            for (qsizetype j = i - 1; j >= 0 && !isField(j); --j)
                write[size_t(j)] = false;
        }
    }
    return write;
}

DateParserFormatter DateParserFormatter::withoutDay() const
{
    DateParserFormatter reduced;
    // The default constructor leaves m_usable false, so this early return is an unusable format.
    if (!m_usable || !hasDay() || !hasMonth())
        return reduced;
    const std::vector<bool> write = elementsWritten(true, false);
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (write[i])
            reduced.m_elements.push_back(m_elements[i]);
    // Separators at either end would ask for text that is not there.
    while (!reduced.m_elements.empty() && reduced.m_elements.front().field == Field::Space)
        reduced.m_elements.erase(reduced.m_elements.begin());
    while (!reduced.m_elements.empty() && reduced.m_elements.back().field == Field::Space)
        reduced.m_elements.pop_back();
    // The format string stays the full one, day included; only the elements are reduced. Building
    // a formatter from this string again would bring the day back.
    reduced.m_formatString = m_formatString;
    reduced.m_usable = true;
    return reduced;
}

// Day and month are judged separately, so a caller without a month must pass day 0 too, or the day
// is written beside the year. Usability is not checked here.
QString DateParserFormatter::stringFromComponents(const Components &c,
                                                  const QString &languageIdentifier) const
{
    const qsizetype n = qsizetype(m_elements.size());
    const std::vector<bool> write = elementsWritten(c.day == 0, c.month == 0);
    QString out;
    for (qsizetype i = 0; i < n; ++i) {
        if (!write[size_t(i)])
            continue;
        const Element &e = m_elements[size_t(i)];
        switch (e.field) {
        case Field::Literal:
        case Field::Space: out += e.written; break;
        case Field::Day:
            out += e.width == 2 ? QStringLiteral("%1").arg(c.day, 2, 10, QLatin1Char('0'))
                                : QString::number(c.day);
            break;
        case Field::Month:
            out += e.width == 2 ? QStringLiteral("%1").arg(c.month, 2, 10, QLatin1Char('0'))
                                : QString::number(c.month);
            break;
        case Field::MonthName: {
            const QStringList names = DateParser::monthNamesForLanguageIdentifier(languageIdentifier,
                                                                                 e.width == 3);
            // A month outside the list of names adds nothing instead of indexing past its end.
            if (c.month >= 1 && c.month <= names.size())
                out += names[c.month - 1];
            break;
        }
        case Field::Year:
            // The width is a minimum: yyyy writes 812 as "0812", while yy does not shorten 1890.
            out += e.width >= 3 ? QStringLiteral("%1").arg(c.year, e.width, 10, QLatin1Char('0'))
                                : QString::number(c.year);
            // Zero is a real dual year, written "/00"; only a negative value means none.
            if (c.dualYear >= 0)
                out += QStringLiteral("/%1").arg(c.dualYear, 2, 10, QLatin1Char('0'));
            break;
        }
    }
    // Leaving out a field can expose a space at either end, which is trimmed here.
    return out.trimmed();
}
