/*
 * Gives the media thumbnails a type of their own on top of the image browser description, whose
 * constructors it inherits; it adds no state.
 */
#pragma once

#include "core/forms/FreeformControlsBaseImageBrowserControlDescription.h"

// Thumbnails of the media linked to an object.
class FreeformControlsMediaRelationsControlDescription
    : public FreeformControlsBaseImageBrowserControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsMediaRelationsControlDescription)

public:
    using FreeformControlsBaseImageBrowserControlDescription::
        FreeformControlsBaseImageBrowserControlDescription;
};
