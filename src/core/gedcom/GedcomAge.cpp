/*
 * Rewrites a typed age into GEDCOM form by trying three readings in turn: text already in the
 * grammar, a bare number taken as years, then numbers with unit words picked out one by one. Text
 * that fits none of them gives an empty string.
 */
#include "core/gedcom/GedcomAge.h"

#include <QRegularExpression>
#include <QStringList>

namespace GedcomAge {

QString normalized(const QString &text, bool v7)
{
    // Each group is optional, so "<" alone also matches; the digit test below turns it away.
    static const QRegularExpression valid(
        QStringLiteral("^([<>] ?)?(\\d+y)?( ?\\d+m)?( ?\\d+w)?( ?\\d+d)?$"));
    const QString t = text.simplified();
    if (t.isEmpty())
        return {};
    const QRegularExpressionMatch m = valid.match(t);
    if (m.hasMatch() && t.contains(QRegularExpression(QStringLiteral("\\d")))
        && (v7 || !t.contains(u'w'))) {
        if (!v7)
            return t;
        // 7.0 separates the bound and the parts by spaces ("< 99y 11m").
        static const QRegularExpression joined(QStringLiteral("([<>ymwd])(?=\\d)"));
        return QString(t).replace(joined, QStringLiteral("\\1 "));
    }
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    if (number.match(t).hasMatch())
        return t + u'y';
    static const QRegularExpression part(
        QStringLiteral("(\\d+)\\s*(years?|yrs?|y|months?|mos?|m|weeks?|wks?|w|days?|d)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString rest = t;
    QString prefix;
    if (rest.startsWith(u'<') || rest.startsWith(u'>')) {
        prefix = rest.left(1) + u' ';
        rest = rest.mid(1).trimmed();
    }
    // -1 marks a unit that was not given, so that "0 days" still comes out as 0d.
    int years = -1, months = -1, weeks = -1, days = -1;
    qsizetype consumed = 0;
    auto it = part.globalMatch(rest);
    while (it.hasNext()) {
        const QRegularExpressionMatch p = it.next();
        const int n = p.captured(1).toInt();
        const QChar unit = p.captured(2).at(0).toLower();
        if (unit == u'y')
            years = n;
        else if (unit == u'm')
            months = n;
        else if (unit == u'w')
            weeks = n;
        else
            days = n;
        consumed += p.capturedLength();
    }
    // Once the matched parts, commas and "and" are taken out, nothing may be left: "2 yrs and 3
    // mos" passes as 2y 3m, "about 3 years" gives an empty string.
    if (consumed == 0 || QString(rest).remove(part).remove(u',').remove(QStringLiteral("and"))
                                 .trimmed().size() > 0)
        return {};
    if (!v7 && weeks >= 0) {
        // "2w 3d" becomes 3 + 14 = 17d; qMax keeps an absent day count of -1 out of the sum.
        days = qMax(0, days) + 7 * weeks;
        weeks = -1;
    }
    QStringList out;
    if (years >= 0)
        out << QString::number(years) + u'y';
    if (months >= 0)
        out << QString::number(months) + u'm';
    if (weeks >= 0)
        out << QString::number(weeks) + u'w';
    if (days >= 0)
        out << QString::number(days) + u'd';
    return prefix + out.join(u' ');
}


} // namespace GedcomAge
