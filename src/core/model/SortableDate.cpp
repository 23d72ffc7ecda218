/*
 * Leaves it to DateParser to decide which day a text sorts on.
 */
#include "SortableDate.h"

#include "core/dates/DateParser.h"

QDate SortableDate::fromText(const QString &text)
{
    return DateParser::sortableDayForDateString(text);
}
