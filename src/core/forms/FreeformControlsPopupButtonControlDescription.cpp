/*
 * Finds which item of a pop-up stands for its current value by comparing represented objects; the
 * first match wins.
 */
#include "FreeformControlsPopupButtonControlDescription.h"

#include "core/forms/FreeformControlsMenuItem.h"

int FreeformControlsPopupButtonControlDescription::findSelectedItemIndex() const
{
    const QVariant value = findValue();
    // An item without a represented object holds an invalid QVariant, which would equal an invalid
    // value, so the search ends here.
    if (!value.isValid())
        return NotFound;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const auto &item = m_items[i];
        // Other kinds are skipped but still counted: with a label, a separator, A and B, the value
        // of B gives 3. The kind check also makes the cast below valid.
        if (!item || (item->kind() != FreeformControlsBaseMenuItem::Item &&
                      item->kind() != FreeformControlsBaseMenuItem::ItemWithSubMenu))
            continue;
        if (static_cast<FreeformControlsMenuItem *>(item.get())->representedObject() == value)
            return int(i);
    }
    return NotFound;
}
