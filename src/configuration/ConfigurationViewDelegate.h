#pragma once

#include <memory>

class BaseConfigurationUserInterfaceControlConfiguration;
class ConfigurationView;
class ConfigurationViewBaseLeafControl;

// What a panel's owner may supply: its own control for a description (made for that panel;
// the panel sends it createUserInterface and owns it afterwards), or null for the standard one.
class ConfigurationViewDelegate
{
public:
    virtual ~ConfigurationViewDelegate() = default;
    virtual ConfigurationViewBaseLeafControl *
    configurationView(ConfigurationView *configurationView,
                      const std::shared_ptr<BaseConfigurationUserInterfaceControlConfiguration>
                          &requestsControlForUserInterfaceControlConfiguration)
    {
        (void)configurationView;
        (void)requestsControlForUserInterfaceControlConfiguration;
        return nullptr;
    }
};
