#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// A one-line or multi-line text field; the value is a string.
class TextConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    bool multiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine) { m_multiLine = multiLine; }

private:
    bool m_multiLine = false;
};
