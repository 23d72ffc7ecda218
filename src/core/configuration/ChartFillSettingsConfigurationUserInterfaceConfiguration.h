#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// The fill of a chart element: none, a colour, or a linear or radial gradient.
class ChartFillSettingsConfigurationUserInterfaceConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    bool supportsAlphaValue() const { return m_supportsAlphaValue; }
    void setSupportsAlphaValue(bool supportsAlphaValue)
    {
        m_supportsAlphaValue = supportsAlphaValue;
    }

private:
    bool m_supportsAlphaValue = false;
};
