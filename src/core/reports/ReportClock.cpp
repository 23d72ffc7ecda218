/*
 * Keeps one process-wide day behind a mutex, so that reading and setting it may happen on
 * different threads.
 */
#include "ReportClock.h"

#include <QMutex>

namespace {
QMutex mutex;
// Starts out invalid, which makes today() fall back to the system's date.
QDate fixedDay;
} // namespace

QDate ReportClock::today()
{
    QMutexLocker locker(&mutex);
    return fixedDay.isValid() ? fixedDay : QDate::currentDate();
}

void ReportClock::setToday(const QDate &day)
{
    QMutexLocker locker(&mutex);
    fixedDay = day;
}
