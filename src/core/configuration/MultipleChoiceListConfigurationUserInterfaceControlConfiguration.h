/*
 * Describes a check box outline by pointing to a tree of groups and items, plus how the outline
 * first appears. The tree supplies the choices, while the checked ones live in the property's
 * value.
 */
#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"
#include "MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration.h"
#include <memory>

// An outline of check boxes; the value is the list of the checked items' represented
// objects.
class MultipleChoiceListConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    // Null until a root group is set, so check it before walking the tree.
    const std::shared_ptr<MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration> &
    rootGroup() const
    {
        return m_rootGroup;
    }
    // The group is shared, not copied: later changes to it show through this description as well.
    void setRootGroup(
        const std::shared_ptr<MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration>
            &rootGroup)
    {
        m_rootGroup = rootGroup;
    }
    bool autoExpandFirstLevelOfGroups() const { return m_autoExpandFirstLevelOfGroups; }
    void setAutoExpandFirstLevelOfGroups(bool autoExpandFirstLevelOfGroups)
    {
        m_autoExpandFirstLevelOfGroups = autoExpandFirstLevelOfGroups;
    }
    int listControlHeight() const { return m_listControlHeight; }
    void setListControlHeight(int listControlHeight) { m_listControlHeight = listControlHeight; }

private:
    std::shared_ptr<MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration>
        m_rootGroup{};
    // First-level groups start open unless this is turned off.
    bool m_autoExpandFirstLevelOfGroups = true;
    int m_listControlHeight = 150;
};
