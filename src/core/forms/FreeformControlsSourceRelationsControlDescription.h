#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

// A label showing the sources cited for an object; a click opens their popover editor.
class FreeformControlsSourceRelationsControlDescription
    : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsSourceRelationsControlDescription)

public:
    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;
};
