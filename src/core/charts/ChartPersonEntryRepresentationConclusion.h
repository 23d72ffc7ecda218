#pragma once

#include <QDate>
#include <QString>

// One conclusion of a person (an event, a family event or a fact) as a chart entry holds it:
// texts copied from the database that a chart editor may change for the chart alone.
class ChartPersonEntryRepresentationConclusion
{
public:
    enum Kind { PersonEventKind, FamilyEventKind, PersonFactKind };
    virtual ~ChartPersonEntryRepresentationConclusion() = default;
    virtual Kind kind() const = 0;

    // The unique ID of the database object the entry was made from.
    QString coreDataEntryUniqueID() const { return m_uniqueID; }
    void setCoreDataEntryUniqueID(const QString &uniqueID) { m_uniqueID = uniqueID; }
    QString localizedTypeString() const { return m_type; }
    void setLocalizedTypeString(const QString &type) { m_type = type; }
    // Where the conclusion sorts (invalid: undated, after the dated ones).
    QDate dateForSorting() const { return m_sortDate; }
    void setDateForSorting(const QDate &date) { m_sortDate = date; }

private:
    QString m_uniqueID;
    QString m_type;
    QDate m_sortDate;
};
