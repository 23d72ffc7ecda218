#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

// A label showing a date, with a warning after a date that could not be read.
class FreeformControlsDateLabelControlDescription : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsDateLabelControlDescription)

public:
    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;

    bool hasInvalidDate() const { return m_hasInvalidDate; }
    void setHasInvalidDate(bool value) { setContentMember(m_hasInvalidDate, value); }

private:
    bool m_hasInvalidDate = false;
};
