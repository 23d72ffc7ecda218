/*
 * Gives a linked person a description type of its own; the constructors come from the object
 * description base and no state is added.
 */
#pragma once

#include "core/forms/FreeformControlsBaseObjectControlDescription.h"

// A linked person.
class FreeformControlsPersonControlDescription : public FreeformControlsBaseObjectControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsPersonControlDescription)

public:
    using FreeformControlsBaseObjectControlDescription::
        FreeformControlsBaseObjectControlDescription;
};
