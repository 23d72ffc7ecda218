/*
 * Adds only an identity to the image browser description, so forms that match by class identity
 * tell the two apart.
 */
#pragma once

#include "core/forms/FreeformControlsBaseImageBrowserControlDescription.h"

// Thumbnails of the file icons of media.
class FreeformControlsFileIconMediasControlDescription
    : public FreeformControlsBaseImageBrowserControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsFileIconMediasControlDescription)

public:
    using FreeformControlsBaseImageBrowserControlDescription::
        FreeformControlsBaseImageBrowserControlDescription;
};
