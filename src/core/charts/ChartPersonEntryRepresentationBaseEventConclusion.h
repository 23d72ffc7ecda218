#pragma once

#include "ChartPersonEntryRepresentationConclusion.h"

// An event of a person as a chart entry holds it: its date, the person's age then, its place,
// its description and its cause.
class ChartPersonEntryRepresentationBaseEventConclusion : public ChartPersonEntryRepresentationConclusion
{
public:
    Kind kind() const override { return PersonEventKind; }

    QString dateString() const { return m_date; }
    void setDateString(const QString &date) { m_date = date; }
    QString ageStringAtEvent() const { return m_age; }
    void setAgeStringAtEvent(const QString &age) { m_age = age; }
    QString locationString() const { return m_location; }
    void setLocationString(const QString &location) { m_location = location; }
    QString userDescription() const { return m_description; }
    void setUserDescription(const QString &description) { m_description = description; }
    QString cause() const { return m_cause; }
    void setCause(const QString &cause) { m_cause = cause; }

private:
    QString m_date;
    QString m_age;
    QString m_location;
    QString m_description;
    QString m_cause;
};
