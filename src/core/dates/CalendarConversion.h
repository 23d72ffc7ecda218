#pragma once

#include <QtGlobal>

// Day numbers of the calendars GEDCOM dates use: the Julian Day Number (the day count of
// astronomers, JDN 2451545 = 1 January 2000) of a day in the Gregorian, Julian, Hebrew and French
// Republican calendars. Years are astronomical: 1 BC is year 0, 2 BC year -1.
namespace CalendarConversion {

qint64 gregorianToJulianDay(qint64 year, int month, int day);
qint64 julianToJulianDay(qint64 year, int month, int day);
void julianDayToGregorian(qint64 jdn, qint64 *year, int *month, int *day);

bool isGregorianLeapYear(qint64 year);
bool isJulianLeapYear(qint64 year);
int gregorianMonthLength(qint64 year, int month, bool julianCalendar);

// Hebrew months are numbered as GEDCOM lists them: 1 Tishri … 6 Adar (Adar I in leap years),
// 7 Adar Sheni (leap years only), 8 Nisan … 13 Elul.
qint64 hebrewToJulianDay(qint64 year, int month, int day);
bool isHebrewLeapYear(qint64 year);
int hebrewMonthLength(qint64 year, int month);

// French Republican: months 1–12 of 30 days, month 13 the complementary days (5, or 6 in a
// leap year). Leap years are III, VII, XI and XV as used, then every fourth year.
qint64 frenchRepublicanToJulianDay(qint64 year, int month, int day);
bool isFrenchRepublicanLeapYear(qint64 year);
int frenchRepublicanMonthLength(qint64 year, int month);

} // namespace CalendarConversion
