#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/FreeformControlsBaseMenuItem.h"

#include <functional>

// A pop-up of menu items; choosing an item assigns its represented object as the value (items
// with an action run it instead). Its look (0 to 7) picks the kind of button.
class FreeformControlsPopupButtonControlDescription : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsPopupButtonControlDescription)

public:
    static constexpr int NotFound = -1;
    using ItemsProvider = std::function<FreeformControlsMenuItems()>;

    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    const FreeformControlsMenuItems &items() const { return m_items; }
    void setItems(FreeformControlsMenuItems items)
    {
        m_items = std::move(items);
        noteContentChanged();
    }
    bool pullsDown() const { return m_pullsDown; }
    void setPullsDown(bool pullsDown) { setContentMember(m_pullsDown, pullsDown); }
    int additionalLeftRightPadding() const { return m_padding; }
    void setAdditionalLeftRightPadding(int padding) { setContentMember(m_padding, padding); }

    // The items offered when the pop-up opens: freshly built by the provider when one is set,
    // else items().
    void setItemsToUseWhenOpeningPopupControlProvider(ItemsProvider provider)
    {
        m_openingProvider = std::move(provider);
    }
    FreeformControlsMenuItems itemsToUseWhenOpeningPopupControl() const
    {
        return m_openingProvider ? m_openingProvider() : m_items;
    }

    // The index in items() of the item whose represented object equals the value; NotFound
    // when none does.
    virtual int findSelectedItemIndex() const;

private:
    FreeformControlsMenuItems m_items;
    bool m_pullsDown = false;
    int m_padding = 0;
    ItemsProvider m_openingProvider;
};
