#pragma once

#include "core/forms/FreeformControlsBaseIconsListControlDescription.h"

// The labels given to objectForValue; a click opens their popover editor when editable.
class FreeformControlsAssignedLabelsControlDescription
    : public FreeformControlsBaseIconsListControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsAssignedLabelsControlDescription)

public:
    using FreeformControlsBaseIconsListControlDescription::
        FreeformControlsBaseIconsListControlDescription;
};
