/*
 * Adds two settings to the base description: whether the date picker may select a range, and the
 * placeholder text. The date itself is not kept in this class.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"

// A genealogical date typed into a form; the date field shows and commits its value.
class FreeformControlsDateTextFieldControlDescription
    : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsDateTextFieldControlDescription)

public:
    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    bool includedDatePickerShouldAllowRangeSelection() const
    {
        return m_includedDatePickerShouldAllowRangeSelection;
    }
    void setIncludedDatePickerShouldAllowRangeSelection(bool value)
    {
        setContentMember(m_includedDatePickerShouldAllowRangeSelection, value);
    }
    QString placeholderString() const { return m_placeholderString; }
    void setPlaceholderString(const QString &value)
    {
        setContentMember(m_placeholderString, value);
    }

private:
    // Ranges are off until asked for. The flag speaks of the included picker only; nothing in this
    // class checks a typed date against it.
    bool m_includedDatePickerShouldAllowRangeSelection = false;
    QString m_placeholderString;
};
