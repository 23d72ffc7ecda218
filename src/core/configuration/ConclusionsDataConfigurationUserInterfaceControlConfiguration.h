#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// The events and facts of a chart person entry, with check boxes and edit fields.
class ConclusionsDataConfigurationUserInterfaceControlConfiguration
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
