#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

// A label showing the story sections an object appears in; a click opens their popover editor.
class FreeformControlsStorySectionRelationsControlDescription
    : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsStorySectionRelationsControlDescription)

public:
    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;
};
