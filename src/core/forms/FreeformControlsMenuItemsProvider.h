#pragma once

#include "core/forms/FreeformControlsBaseMenuItem.h"

#include <functional>

// Menu items of a description, built when asked so that they reflect the current state.
class FreeformControlsMenuItemsProvider
{
public:
    using Provider = std::function<FreeformControlsMenuItems()>;

    bool canHaveMenuItems() const { return bool(m_provider); }
    void setMenuItemsProvider(Provider provider) { m_provider = std::move(provider); }
    FreeformControlsMenuItems menuItems() const
    {
        return m_provider ? m_provider() : FreeformControlsMenuItems();
    }

private:
    Provider m_provider;
};
