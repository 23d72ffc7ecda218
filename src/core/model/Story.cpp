/*
 * Turns the raw fields of a story into display text and keeps a sortable day beside each typed
 * date. The setters write text and day together, so the day follows the text; fromToDateString
 * works from the texts alone.
 */
#include "Story.h"

#include "core/dates/DateParser.h"
#include "core/model/SortableDate.h"
#include "platform/L10n.h"

QString Story::titleOrUnnamed() const
{
    // Whitespace alone counts as no title, and a real title is answered trimmed.
    const QString t = title().trimmed();
    return t.isEmpty() ? L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon")) : t;
}

void Story::setFromDate(const QString &text)
{
    setValue(QStringLiteral("fromDate"), text.isEmpty() ? QVariant() : QVariant(text));
    const QDate day = SortableDate::fromText(text);
    // Text that is no date is kept as typed, while its day is cleared so that the day of an
    // earlier date doesn't linger.
    setValue(QStringLiteral("cached_fromDateAsDate"), day.isValid() ? QVariant(day) : QVariant());
}

void Story::setToDate(const QString &text)
{
    setValue(QStringLiteral("toDate"), text.isEmpty() ? QVariant() : QVariant(text));
    const QDate day = SortableDate::fromText(text);
    setValue(QStringLiteral("cached_toDateAsDate"), day.isValid() ? QVariant(day) : QVariant());
}

QString Story::fromToDateString() const
{
    const QString from = DateParser::displayStringForDateString(fromDate().trimmed());
    const QString to = DateParser::displayStringForDateString(toDate().trimmed());
    if (from.isEmpty() && to.isEmpty())
        return subtitle();
    if (to.isEmpty())
        return L10n::core(QStringLiteral("_Story_FromDate"), QStringLiteral("CoreCommon")).arg(from);
    if (from.isEmpty())
        return L10n::core(QStringLiteral("_Story_ToDate"), QStringLiteral("CoreCommon")).arg(to);
    return from + QStringLiteral(" \u2013 ") + to;
}
