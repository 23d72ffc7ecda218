#pragma once

#include <functional>

// The action of a description that a click on its control runs with the description
// ("target and action" of the control's Part: the callback is set or not).
template <typename Description> class FreeformControlsDescriptionAction
{
public:
    using Action = std::function<void(Description *description)>;

    bool hasTargetAndAction() const { return bool(m_action); }
    const Action &action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    void perform()
    {
        if (m_action)
            m_action(static_cast<Description *>(this));
    }

private:
    Action m_action;
};
