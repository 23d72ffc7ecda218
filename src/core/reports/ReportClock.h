#pragma once

#include <QDate>

// The day reports take as "today": the system's date, unless a day has been set (tests and
// reports built for another day).
class ReportClock
{
public:
    static QDate today();
    // An invalid date goes back to the system's date.
    static void setToday(const QDate &day);
};
