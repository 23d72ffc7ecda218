#include "SortableDate.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

int monthFromName(QStringView word)
{
    static const char *names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    if (word.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        if (word.startsWith(QLatin1String(names[i]), Qt::CaseInsensitive))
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

    // The numeric forms are tried only when their separator occurs at all.
    if (text.contains(QLatin1Char('-'))) {
        if (const auto m = iso.match(text); m.hasMatch())
            return firstDay(m.captured(1).toInt(), m.captured(2).toInt(),
                            m.captured(3).isEmpty() ? 1 : m.captured(3).toInt());
    }
    if (text.contains(QLatin1Char('.'))) {
        if (const auto m = dotted.match(text); m.hasMatch())
            return firstDay(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (text.contains(QLatin1Char('/'))) {
        if (const auto m = slashed.match(text); m.hasMatch())
            return firstDay(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    }

    // Word form; qualifiers are skipped and a range sorts on its first date.
    QList<QStringView> words;
    {
        qsizetype start = -1;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool separator = i == text.size() || text[i].isSpace() || text[i] == QLatin1Char(',');
            if (separator && start >= 0) {
                words.append(QStringView(text).mid(start, i - start));
                start = -1;
            } else if (!separator && start < 0) {
                start = i;
            }
        }
    }
    int day = 0, month = 0, year = 0;
    for (const QStringView w : words) {
        if (w.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0
            || w.compare(QLatin1String("TO"), Qt::CaseInsensitive) == 0) {
            if (year)
                break;
            continue;
        }
        const bool allDigits = std::all_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
        if (allDigits && (w.size() == 3 || w.size() == 4)) {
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
