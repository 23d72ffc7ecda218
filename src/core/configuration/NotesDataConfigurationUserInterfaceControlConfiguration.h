#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// The notes of a chart person entry, with check boxes and an edit field.
class NotesDataConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    const QString &keyPathOfChartPersonEntryRepresentation() const
    {
        return m_keyPathOfChartPersonEntryRepresentation;
    }
    void setKeyPathOfChartPersonEntryRepresentation(
        const QString &keyPathOfChartPersonEntryRepresentation)
    {
        m_keyPathOfChartPersonEntryRepresentation = keyPathOfChartPersonEntryRepresentation;
    }

private:
    QString m_keyPathOfChartPersonEntryRepresentation{};
};
