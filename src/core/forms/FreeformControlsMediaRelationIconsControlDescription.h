#pragma once

#include "core/forms/FreeformControlsBaseIconsListControlDescription.h"
#include "core/forms/FreeformControlsDescriptionAction.h"

// The media of an object as larger icons; a click runs the action.
class FreeformControlsMediaRelationIconsControlDescription
    : public FreeformControlsBaseIconsListControlDescription,
      public FreeformControlsDescriptionAction<FreeformControlsMediaRelationIconsControlDescription>
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsMediaRelationIconsControlDescription)

public:
    using FreeformControlsBaseIconsListControlDescription::
        FreeformControlsBaseIconsListControlDescription;
};
