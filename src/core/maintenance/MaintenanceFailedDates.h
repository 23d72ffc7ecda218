#pragma once

#include "core/model/BaseObject.h"

#include <QList>
#include <QString>

class ManagedObjectContext;

// One stored date the date parser cannot read.
struct MaintenanceFailedDatesItem
{
    BaseObject *object = nullptr; // the record that holds the date
    QString key;                  // its attribute ("date", "fromDate", "value", ...)
    QString dateString;           // the text as stored
};

// Finds the dates of the open tree that cannot be interpreted: texts of events, facts,
// associate relations, citations, media, stories and date keys of sources that are not empty
// and that the parser reads as no date.
class MaintenanceFailedDates
{
public:
    explicit MaintenanceFailedDates(ManagedObjectContext *context) : m_context(context) {}
    // In the order events, facts, relations, citations, media, stories, source keys.
    QList<MaintenanceFailedDatesItem> findFailedDates() const;

private:
    ManagedObjectContext *m_context;
};
