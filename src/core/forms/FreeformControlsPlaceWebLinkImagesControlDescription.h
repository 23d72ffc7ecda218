#pragma once

#include "core/forms/FreeformControlsBaseImageBrowserControlDescription.h"

// Thumbnails of the images found for a place's web links.
class FreeformControlsPlaceWebLinkImagesControlDescription
    : public FreeformControlsBaseImageBrowserControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsPlaceWebLinkImagesControlDescription)

public:
    using FreeformControlsBaseImageBrowserControlDescription::
        FreeformControlsBaseImageBrowserControlDescription;
};
