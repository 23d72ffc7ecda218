#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"
#include "ActionItemConfigurationUserInterfaceControlConfiguration.h"

// Commands instead of a value: a row of push buttons, or a pull-down menu when mode is
// PullDownMode.
class ActionsConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    static constexpr int PullDownMode = 1;

    const QList<ActionItemConfigurationUserInterfaceControlConfiguration> &actions() const
    {
        return m_actions;
    }
    void setActions(const QList<ActionItemConfigurationUserInterfaceControlConfiguration> &actions)
    {
        m_actions = actions;
    }
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

private:
    QList<ActionItemConfigurationUserInterfaceControlConfiguration> m_actions{};
    int m_mode = 0;
};
