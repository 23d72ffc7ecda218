/*
 * A choosable item that also carries a list of further items; title, action and represented object
 * come from its base, so both kinds can be handled through a base pointer.
 */
#pragma once

#include "core/forms/FreeformControlsMenuItem.h"

class FreeformControlsMenuItemWithSubMenu : public FreeformControlsMenuItem
{
public:
    using FreeformControlsMenuItem::FreeformControlsMenuItem;
    Kind kind() const override { return ItemWithSubMenu; }

    const FreeformControlsMenuItems &subMenuItems() const { return m_subMenuItems; }
    void setSubMenuItems(FreeformControlsMenuItems items) { m_subMenuItems = std::move(items); }

private:
    FreeformControlsMenuItems m_subMenuItems;
};
