#pragma once

#include "core/gedcom/GedcomVersion.h"

#include <QString>

// A date as GEDCOM writes it, in either the 5.5.1 or the 7.0 form: exact dates and partial ones
// ("JAN 1900", "1900"), approximations (ABT, CAL, EST), BEF/AFT, ranges (BET … AND …), periods
// (FROM … TO …), interpreted dates with their phrase (INT … (…)), phrases alone ("(…)"),
// epochs (B.C., BCE), dual years ("1699/00") and the calendars Gregorian, Julian, Hebrew and
// French Republican ("@#DJULIAN@" in 5.5.1, "JULIAN" in 7.0).
//
// The entered text is always kept. A date that does not follow the grammar is of kind Invalid;
// one that names a day or month its calendar does not have keeps its kind but is not valid
// either. Dates that are not valid have no sort value.
class GedcomDate
{
public:
    enum class Calendar { Gregorian, Julian, Hebrew, FrenchRepublican, Unknown };
    enum class Kind {
        Empty,
        Exact,
        About,
        Calculated,
        Estimated,
        Before,
        After,
        Between,     // BET start AND end
        From,        // FROM start
        To,          // TO start
        FromTo,      // FROM start TO end
        Interpreted, // INT start (phrase)
        Phrase,      // (phrase) only
        Invalid,
    };

    struct Point
    {
        Calendar calendar = Calendar::Gregorian;
        QString calendarName; // the extension calendar's name when Unknown ("_MAYA")
        qint64 year = 0;      // as written: always positive, see bc
        int month = 0;        // 0 when the date has only a year
        int day = 0;          // 0 when the date has no day
        bool bc = false;
        int dualYear = -1;    // the digits after "/" of a dual year, -1 without
        QString monthName;    // the month as written (upper case), also for unknown calendars

        bool isSet() const { return year != 0 || !monthName.isEmpty(); }
        // First day of the period the point stands for; false when the calendar is unknown.
        bool julianDay(qint64 *jdn) const;
    };

    GedcomDate() = default;
    static GedcomDate fromString(const QString &text);

    const QString &text() const { return m_text; }
    Kind kind() const { return m_kind; }
    const Point &start() const { return m_start; }
    const Point &end() const { return m_end; }
    const QString &phrase() const { return m_phrase; }
    // Why the date is not valid, in a few words; empty when valid.
    const QString &problem() const { return m_problem; }

    bool isEmpty() const { return m_kind == Kind::Empty; }
    // Follows the grammar (it may still name a day its calendar does not have).
    bool isWellFormed() const { return m_kind != Kind::Invalid; }
    // Follows the grammar and names only days and months that exist.
    bool isValid() const { return m_kind != Kind::Invalid && m_problem.isEmpty(); }
    bool isRange() const { return m_kind == Kind::Between || m_kind == Kind::FromTo; }
    // Whether the date can be placed in time (valid, not a bare phrase, known calendar).
    bool hasSortValue() const { return m_hasSortValue; }
    // A day number to sort by: the Julian Day Number of the first day of the date, for ranges
    // of their start; BEF sorts half a day earlier and AFT half a day later than the date.
    // Dates without a sort value answer +infinity, so they sort last.
    double sortValue() const { return m_sortValue; }

    // The date written for the version. An invalid date answers its text unchanged; in 7.0 a
    // phrase is not part of the date (it goes into a PHRASE line) and dual years are dropped.
    QString toGedcomString(GedcomVersion version) const;

    static QString monthToken(Calendar calendar, int month);

private:
    QString m_text;
    QString m_phrase;
    QString m_problem;
    Point m_start;
    Point m_end;
    void setSortValueFromStart();

    Kind m_kind = Kind::Empty;
    bool m_hasSortValue = false;
    double m_sortValue = 0;
};
