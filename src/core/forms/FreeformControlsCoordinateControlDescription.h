#pragma once

#include "core/forms/FreeformControlsLabelControlDescription.h"

// A label showing a latitude or longitude of a place (by valueKeyInObject); a click opens
// the coordinate popover.
class FreeformControlsCoordinateControlDescription : public FreeformControlsLabelControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsCoordinateControlDescription)

public:
    using FreeformControlsLabelControlDescription::FreeformControlsLabelControlDescription;
};
