/*
 * Splits one line of GEDCOM text from left to right into level, xref, tag and value, stopping at
 * the first part that does not fit. The parts are views, so the caller must keep the text alive
 * and unchanged while using them. The helpers below decide what counts as white space and as a tag
 * character for the whole split.
 */
#include "core/gedcom/GedcomLine.h"

namespace {

bool isSpace(QChar c)
{
    // Tab, space, and the byte-order mark or DOS end-of-file mark some writers leave behind.
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == 0xFEFF || u == 0x1A || u == 0xA0;
}

bool isTagChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
           || u == u'_';
}

} // namespace

GedcomLine::Result GedcomLine::parse(QStringView text, GedcomLine &line)
{
    // Clears what an earlier line left behind. After a failure, the level and xref may already be
    // set, so the other fields count only with Result::Ok.
    line = GedcomLine();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isSpace(text[i]))
        ++i;
    if (i == n)
        return Result::Blank;

    // Level: digits, at most MaxLevel. A leading zero on a multi-digit level is accepted.
    const qsizetype levelStart = i;
    int level = 0;
    while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
        level = level * 10 + (text[i].unicode() - u'0');
        // Tested after each digit, so a long run of digits stops at three significant ones at most
        // and cannot overflow the int.
        if (level > MaxLevel)
            return Result::LevelTooLarge;
        ++i;
    }
    if (i == levelStart)
        return Result::NoLevel;
    // A lone "1" has a level but no tag, while in "12abc" the digits are not a level at all.
    if (i == n || !isSpace(text[i]))
        return i == n ? Result::BadTag : Result::NoLevel;
    while (i < n && isSpace(text[i]))
        ++i;
    line.level = level;

    if (i < n && text[i] == u'@') {
        const qsizetype close = text.indexOf(u'@', i + 1);
        if (close < 0 || close == i + 1)
            return Result::BadXref;
        line.xref = text.mid(i + 1, close - i - 1);
        i = close + 1;
        if (i == n || !isSpace(text[i]))
            return Result::BadXref;
        while (i < n && isSpace(text[i]))
            ++i;
    }

    const qsizetype tagStart = i;
    while (i < n && isTagChar(text[i]))
        ++i;
    if (i == tagStart || (i < n && !isSpace(text[i])))
        return Result::BadTag;
    line.tag = text.mid(tagStart, i - tagStart);

    // For "1 NOTE  x" the value is " x" with its second space kept. A tag followed by one space
    // and nothing else has no value.
    if (i < n) {
        // Exactly one delimiter; further spaces belong to the value.
        line.value = text.mid(i + 1);
        line.hasValue = !line.value.isEmpty();
    }
    return Result::Ok;
}

bool GedcomLine::isPointer(QStringView value)
{
    // The minimum of three characters also makes value[1] a character between the at-signs.
    if (value.size() < 3 || value.front() != u'@' || value.back() != u'@')
        return false;
    if (value[1] == u'@' || value[1] == u'#')
        return false;
    for (qsizetype i = 1; i + 1 < value.size(); ++i)
        if (value[i] == u'@' || value[i] == u' ')
            return false;
    return true;
}

bool GedcomLine::hasVisibleValue() const
{
    for (const QChar c : value)
        if (!isSpace(c))
            return true;
    return false;
}
