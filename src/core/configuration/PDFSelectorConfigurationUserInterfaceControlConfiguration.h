#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// A PDF preview with select and remove buttons; the value is the PDF file's bytes.
class PDFSelectorConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
};
