/*
 * Declares a group control that shares ownership of its configuration and overrides the base's
 * measuring, placing and teardown steps.
 */
#pragma once

#include "ConfigurationViewBaseGroupControl.h"

#include <memory>

class MajorGroupConfigurationUserInterfaceControlConfiguration;

// One tab of the panel: its children laid out over the whole tab.
class ConfigurationViewMajorGroupControl : public ConfigurationViewBaseGroupControl
{
    Q_OBJECT
public:
    ConfigurationViewMajorGroupControl(
        const std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
            &configuration,
        ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewMajorGroupControl() override;

    // Returns a reference to the member, not a copy, so it reads as null once teardown() has run;
    // copy the pointer to keep the configuration longer.
    const std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration> &
    majorGroupConfigration() const
    {
        return m_configuration;
    }

    void addSubControl(ConfigurationViewBaseControl *control) override;
    int requiredHeightForWidth(int width) override;
    void layoutSubviews() override;
    void teardown() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The forward declaration above is enough for this member, since a shared_ptr takes its
    // deleter when it is created.
    std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration> m_configuration;
};
