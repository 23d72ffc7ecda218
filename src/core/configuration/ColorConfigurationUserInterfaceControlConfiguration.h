/*
 * Adds one flag to the base control description, off until set, telling whether the colour being
 * edited may carry an alpha value.
 */
#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// A colour well; the value is a QColor.
class ColorConfigurationUserInterfaceControlConfiguration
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
