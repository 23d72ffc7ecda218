#include "SortableDate.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

int monthFromName(const QString &word)
{
    static const char *names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString w = word.toLower();
    if (w.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        if (w.startsWith(QLatin1String(names[i])))
            return i + 1;
    }
    return 0;
}

QDate firstDay(int year, int month, int day)
{
    if (year <= 0 || year > 9999)
        return {};
    if (month < 1 || month > 12)
        month = 1, day = 1;
    const QDate monthStart(year, month, 1);
    if (day < 1 || day > monthStart.daysInMonth())
        day = 1;
    return QDate(year, month, day);
}

} // namespace

QDate SortableDate::fromText(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    static const QRegularExpression iso(QStringLiteral("^(\\d{3,4})-(\\d{1,2})(?:-(\\d{1,2}))?"));
    static const QRegularExpression dotted(QStringLiteral("(\\d{1,2})\\.(\\d{1,2})\\.(\\d{3,4})"));
    static const QRegularExpression slashed(QStringLiteral("(\\d{1,2})/(\\d{1,2})/(\\d{3,4})"));
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    static const QRegularExpression yearOnly(QStringLiteral("^\\d{3,4}$"));

    if (const auto m = iso.match(text); m.hasMatch())
        return firstDay(m.captured(1).toInt(), m.captured(2).toInt(),
                        m.captured(3).isEmpty() ? 1 : m.captured(3).toInt());
    if (const auto m = dotted.match(text); m.hasMatch())
        return firstDay(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = slashed.match(text); m.hasMatch())
        return firstDay(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());

    // Word form; qualifiers are skipped and a range sorts on its first date.
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    int day = 0, month = 0, year = 0;
    for (const QString &w : words) {
        const QString upper = w.toUpper();
        if (upper == QLatin1String("AND") || upper == QLatin1String("TO")) {
            if (year)
                break;
            continue;
        }
        if (yearOnly.match(w).hasMatch()) {
            year = w.toInt();
            break;
        }
        bool ok = false;
        const int n = w.toInt(&ok);
        if (ok && n >= 1 && n <= 31 && !month) {
            day = n;
            continue;
        }
        if (const int m = monthFromName(w); m && !month)
            month = m;
    }
    if (!year)
        return {};
    return firstDay(year, month ? month : 1, month ? (day ? day : 1) : 1);
}
