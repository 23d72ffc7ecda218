/*
 * Converts between calendar dates and Julian Day Numbers with integer arithmetic alone. Divisions
 * that can meet negative numbers go through floorDiv and floorMod, so the formulas hold on both
 * sides of year 0. The Hebrew functions first find the day of the New Year and add month lengths,
 * which in turn depend on the distance between two New Years. The conversions to day numbers do
 * not check month or day; the month length functions answer 0 for a month that does not exist.
 */
#include "core/dates/CalendarConversion.h"

namespace {

// C++ division rounds toward zero, which would shift dates before the epoch: -1 / 4 is 0, while
// floorDiv(-1, 4) is -1.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// For a positive b the result lies in 0 to b - 1, also for negative a: floorMod(-1, 4) is 3.
qint64 floorMod(qint64 a, qint64 b)
{
    return a - b * floorDiv(a, b);
}

// Rata Die (day 1 = 1 January of year 1, Gregorian) to Julian Day Number.
constexpr qint64 RataDieToJdn = 1721425;
constexpr qint64 HebrewEpochRd = -1373427;

// Days from the epoch to the mean new moon of Tishri, with months of 29 days and 13753 parts of
// 25920. Year 2 follows 12 months: 348 days and 177120 parts, or 6 more days, give 354. The last
// line moves a New Year off Sunday, Wednesday and Friday, here to 355.
qint64 hebrewElapsedDays(qint64 year)
{
    const qint64 monthsElapsed = floorDiv(235 * year - 234, 19);
    const qint64 partsElapsed = 12084 + 13753 * monthsElapsed;
    const qint64 days = 29 * monthsElapsed + floorDiv(partsElapsed, 25920);
    return floorMod(3 * (days + 1), 7) < 3 ? days + 1 : days;
}

// Moves the New Year on by 2 days when the year would have 356 days, or by 1 when the year before
// would have 382, so that neither length occurs.
qint64 hebrewYearLengthCorrection(qint64 year)
{
    const qint64 ny0 = hebrewElapsedDays(year - 1);
    const qint64 ny1 = hebrewElapsedDays(year);
    const qint64 ny2 = hebrewElapsedDays(year + 1);
    if (ny2 - ny1 == 356)
        return 2;
    if (ny1 - ny0 == 382)
        return 1;
    return 0;
}

qint64 hebrewNewYearRd(qint64 year)
{
    return HebrewEpochRd + hebrewElapsedDays(year) + hebrewYearLengthCorrection(year);
}

qint64 hebrewDaysInYear(qint64 year)
{
    return hebrewNewYearRd(year + 1) - hebrewNewYearRd(year);
}

} // namespace

namespace CalendarConversion {

// Years are counted from March, so that the leap day comes last and 153 days per five months gives
// the month starts. 1 January 2000 becomes month 10 of 6799: 1 + 306 + 2481635 + 1699 - 67 + 16 -
// 32045 = 2451545.
qint64 gregorianToJulianDay(qint64 year, int month, int day)
{
    const qint64 a = floorDiv(14 - month, 12);
    const qint64 y = year + 4800 - a;
    const qint64 m = month + 12 * a - 3;
    return day + floorDiv(153 * m + 2, 5) + 365 * y + floorDiv(y, 4) - floorDiv(y, 100)
           + floorDiv(y, 400) - 32045;
}

qint64 julianToJulianDay(qint64 year, int month, int day)
{
    const qint64 a = floorDiv(14 - month, 12);
    const qint64 y = year + 4800 - a;
    const qint64 m = month + 12 * a - 3;
    return day + floorDiv(153 * m + 2, 5) + 365 * y + floorDiv(y, 4) - 32083;
}

// Takes off centuries (b), years (d) and March-based months (m) in turn. For 2451545 these are 67,
// 99 and 10, which gives 1 January 2000. The three pointers must not be null.
void julianDayToGregorian(qint64 jdn, qint64 *year, int *month, int *day)
{
    const qint64 a = jdn + 32044;
    const qint64 b = floorDiv(4 * a + 3, 146097);
    const qint64 c = a - floorDiv(146097 * b, 4);
    const qint64 d = floorDiv(4 * c + 3, 1461);
    const qint64 e = c - floorDiv(1461 * d, 4);
    const qint64 m = floorDiv(5 * e + 2, 153);
    *day = int(e - floorDiv(153 * m + 2, 5) + 1);
    *month = int(m + 3 - 12 * floorDiv(m, 10));
    *year = 100 * b + d - 4800 + floorDiv(m, 10);
}

bool isGregorianLeapYear(qint64 year)
{
    return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
}

bool isJulianLeapYear(qint64 year)
{
    return floorMod(year, 4) == 0;
}

int gregorianMonthLength(qint64 year, int month, bool julianCalendar)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2)
        return (julianCalendar ? isJulianLeapYear(year) : isGregorianLeapYear(year)) ? 29 : 28;
    return lengths[month - 1];
}

// Marks 7 years of every 19: year 3 gives 22 mod 19 = 3 and is a leap year, year 4 gives 10 and is
// not.
bool isHebrewLeapYear(qint64 year)
{
    return floorMod(7 * year + 1, 19) < 7;
}

// Month numbers of the calculation: 1 Nisan … 6 Elul, 7 Tishri … 12 Adar, 13 Adar II.
static int hebrewCalcMonth(int gedcomMonth)
{
    static constexpr int map[14] = {0, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6};
    return gedcomMonth >= 1 && gedcomMonth <= 13 ? map[gedcomMonth] : 0;
}

static int hebrewCalcMonthLength(qint64 year, int m)
{
    switch (m) {
    case 2: case 4: case 6: case 10: case 13: return 29;
    case 12: return isHebrewLeapYear(year) ? 30 : 29;
    // Months 8 and 9 absorb the varying year length: 8 gains a day in years of 355 or 385 days, 9
    // loses one in years of 353 or 383.
    case 8: {
        const qint64 len = hebrewDaysInYear(year);
        return (len == 355 || len == 385) ? 30 : 29;
    }
    case 9: {
        const qint64 len = hebrewDaysInYear(year);
        return (len == 353 || len == 383) ? 29 : 30;
    }
    default: return 30;
    }
}

int hebrewMonthLength(qint64 year, int month)
{
    const int m = hebrewCalcMonth(month);
    if (m == 0 || (m == 13 && !isHebrewLeapYear(year)))
        return 0;
    return hebrewCalcMonthLength(year, m);
}

// The year number changes at month 7 of the calculation, so months 1 to 6 come after 7 to 12 or
// 13. The month must exist in that year, which hebrewMonthLength tells.
qint64 hebrewToJulianDay(qint64 year, int month, int day)
{
    const int m = hebrewCalcMonth(month);
    qint64 rd = hebrewNewYearRd(year) + day - 1;
    const int lastMonth = isHebrewLeapYear(year) ? 13 : 12;
    if (m < 7) {
        for (int mm = 7; mm <= lastMonth; ++mm)
            rd += hebrewCalcMonthLength(year, mm);
        for (int mm = 1; mm < m; ++mm)
            rd += hebrewCalcMonthLength(year, mm);
    } else {
        for (int mm = 7; mm < m; ++mm)
            rd += hebrewCalcMonthLength(year, mm);
    }
    return rd + RataDieToJdn;
}

bool isFrenchRepublicanLeapYear(qint64 year)
{
    if (year <= 16)
        return floorMod(year, 4) == 3;
    return isGregorianLeapYear(year);
}

int frenchRepublicanMonthLength(qint64 year, int month)
{
    if (month >= 1 && month <= 12)
        return 30;
    if (month == 13)
        return isFrenchRepublicanLeapYear(year) ? 6 : 5;
    return 0;
}

qint64 frenchRepublicanToJulianDay(qint64 year, int month, int day)
{
    static const qint64 epoch = gregorianToJulianDay(1792, 9, 22);
    qint64 days = 365 * (year - 1);
    // Leap days before the year: the early ones as used, then the four-year rule.
    const qint64 before = year - 1;
    // (early + 1) / 4 counts the years 3, 7, 11 and 15: three years before give 1, sixteen give 4.
    // count(16) is taken off so that later years add only their own leap days.
    if (before > 0) {
        const qint64 early = std::min<qint64>(before, 16);
        days += (early + 1) / 4;
        if (before > 16) {
            auto count = [](qint64 y) { return y / 4 - y / 100 + y / 400; };
            days += count(before) - count(16);
        }
    }
    return epoch + days + (month - 1) * 30 + day - 1;
}

} // namespace CalendarConversion
