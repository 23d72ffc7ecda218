/*
 * Lays out a group's children over its whole area, with margins and spacings picked by display
 * intent. Measuring and placing share one base method: requiredHeightForWidth calls it as a dry
 * run, while layoutSubviews passes the real height so that spare space can be filled. Resizing
 * triggers the placing until teardown.
 */
#include "ConfigurationViewMajorGroupControl.h"

#include "core/configuration/MajorGroupConfigurationUserInterfaceControlConfiguration.h"

ConfigurationViewMajorGroupControl::ConfigurationViewMajorGroupControl(
    const std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration> &configuration,
    ConfigurationView *configurationView, int displayIntent)
    : ConfigurationViewBaseGroupControl(configurationView, displayIntent)
    , m_configuration(configuration)
{
    static constexpr int leftRight[] = {15, 10, 0};
    static constexpr int xSpacing[] = {15, 10, 6};
    // The clamp keeps the table index valid: an intent of 5 uses the last column, with no side
    // margin and a spacing of 6.
    const int i = std::clamp(displayIntent, 0, 2);
    setLeftRightMargins(leftRight[i]);
    setTopMargin(6);
    setBottomMargin(16);
    setXInterControlSpacing(xSpacing[i]);
    setYInterControlSpacing(8);
}

ConfigurationViewMajorGroupControl::~ConfigurationViewMajorGroupControl()
{
    ConfigurationViewMajorGroupControl::teardown();
}

void ConfigurationViewMajorGroupControl::addSubControl(ConfigurationViewBaseControl *control)
{
    ConfigurationViewBaseGroupControl::addSubControl(control);
    if (control) {
        // Qt hides a widget when its parent changes, so show() has to follow setParent().
        control->setParent(this);
        control->show();
    }
}

int ConfigurationViewMajorGroupControl::requiredHeightForWidth(int width)
{
    return layoutSubControlsAndReturnHeightForWidth(width, true, 0);
}

void ConfigurationViewMajorGroupControl::layoutSubviews()
{
    layoutSubControlsAndReturnHeightForWidth(width(), false, height());
}

void ConfigurationViewMajorGroupControl::teardown()
{
    ConfigurationViewBaseGroupControl::teardown();
    m_configuration.reset();
}

void ConfigurationViewMajorGroupControl::resizeEvent(QResizeEvent *event)
{
    ConfigurationViewBaseGroupControl::resizeEvent(event);
    if (!isTornDown())
        layoutSubviews();
}
