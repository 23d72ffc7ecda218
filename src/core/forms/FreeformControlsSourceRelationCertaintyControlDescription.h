#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

// A label showing the certainty of a source citation; a click opens its popover editor.
class FreeformControlsSourceRelationCertaintyControlDescription
    : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsSourceRelationCertaintyControlDescription)

public:
    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;
};
