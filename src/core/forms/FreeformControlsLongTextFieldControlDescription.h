#pragma once

#include "core/forms/FreeformControlsTextFieldControlDescription.h"

// Long text (a description, a transcription): Return starts a new line.
class FreeformControlsLongTextFieldControlDescription
    : public FreeformControlsTextFieldControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsLongTextFieldControlDescription)

public:
    using FreeformControlsTextFieldControlDescription::FreeformControlsTextFieldControlDescription;

    // The field keeps a comfortable height for writing even while empty.
    bool largerDefaultMinimumHeightEvenIfEmpty() const { return m_larger; }
    void setLargerDefaultMinimumHeightEvenIfEmpty(bool larger)
    {
        setContentMember(m_larger, larger);
    }

private:
    bool m_larger = true;
};
