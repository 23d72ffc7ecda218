/*
 * A menu entry without data, recognised by its kind alone.
 */
#pragma once

#include "core/forms/FreeformControlsBaseMenuItem.h"

class FreeformControlsMenuSeparatorItem : public FreeformControlsBaseMenuItem
{
public:
    Kind kind() const override { return Separator; }
};
