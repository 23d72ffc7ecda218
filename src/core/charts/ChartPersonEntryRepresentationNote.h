#pragma once

#include <QString>

// A note of the person as a chart entry holds it.
class ChartPersonEntryRepresentationNote
{
public:
    QString coreDataEntryUniqueID() const { return m_uniqueID; }
    void setCoreDataEntryUniqueID(const QString &uniqueID) { m_uniqueID = uniqueID; }
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    QString m_uniqueID;
    QString m_text;
};
