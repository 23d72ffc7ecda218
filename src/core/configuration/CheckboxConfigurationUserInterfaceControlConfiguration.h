#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// A check box; the value is a number, 0 or 1.
class CheckboxConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
};
