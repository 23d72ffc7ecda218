#pragma once

#include <memory>
#include <vector>

// The base of the core's menu items, which forms turn into platform menus.
class FreeformControlsBaseMenuItem
{
public:
    enum Kind { Separator, Label, Item, ItemWithSubMenu };

    virtual ~FreeformControlsBaseMenuItem() = default;
    virtual Kind kind() const = 0;
};

using FreeformControlsBaseMenuItemPtr = std::shared_ptr<FreeformControlsBaseMenuItem>;
using FreeformControlsMenuItems = std::vector<FreeformControlsBaseMenuItemPtr>;
