#pragma once

#include "core/dates/GedcomDate.h"

#include <QDate>
#include <QString>

// A date the parser has read: the GEDCOM date it stands for (kind, points, calendar, sort
// value), whatever form the user typed it in.
class DateParserDate
{
public:
    DateParserDate() = default;
    explicit DateParserDate(GedcomDate date) : m_date(std::move(date)) {}

    const GedcomDate &gedcomDate() const { return m_date; }
    GedcomDate::Kind kind() const { return m_date.kind(); }
    const GedcomDate::Point &start() const { return m_date.start(); }
    const GedcomDate::Point &end() const { return m_date.end(); }
    bool isRange() const { return m_date.isRange(); }
    double sortValue() const { return m_date.sortValue(); }
    QString gedcomString(GedcomVersion version = GedcomVersion::Gedcom551) const
    {
        return m_date.toGedcomString(version);
    }
    // The day to sort by, as stored in the model's "dateForSorting"; invalid without one.
    QDate sortableDay() const { return sortableDayForSortValue(m_date); }

    static QDate sortableDayForSortValue(const GedcomDate &date);

private:
    GedcomDate m_date;
};
