/*
 * Describes a date field for an options panel, adding to the base description one flag for range
 * selection in the picker.
 */
#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// A genealogical date field; the value is the date's text.
class DateSelectorConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    bool allowsRangeSelectionInPicker() const { return m_allowsRangeSelectionInPicker; }
    void setAllowsRangeSelectionInPicker(bool allowsRangeSelectionInPicker)
    {
        m_allowsRangeSelectionInPicker = allowsRangeSelectionInPicker;
    }

private:
    // Ranges are off until the setter turns them on.
    bool m_allowsRangeSelectionInPicker = false;
};
