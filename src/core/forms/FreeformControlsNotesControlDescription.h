#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

// A label showing the notes of an object; a click opens their popover editor.
class FreeformControlsNotesControlDescription : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsNotesControlDescription)

public:
    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;
};
