/*
 * Builds menu entries, runs them when their conditions hold and searches nested lists of them by
 * identifier.
 */
#include "InteractiveTreeViewInfoAction.h"

InteractiveTreeViewInfoAction::InteractiveTreeViewInfoAction(QString title, QString identifier,
                                                             QObject *target, Action action)
    : m_title(std::move(title))
    , m_identifier(std::move(identifier))
    , m_target(target)
    , m_hasTarget(target != nullptr)
    , m_action(std::move(action))
{
}

InteractiveTreeViewInfoActionPtr InteractiveTreeViewInfoAction::separator()
{
    return std::make_shared<InteractiveTreeViewInfoAction>(SeparatorTitle, QString());
}

bool InteractiveTreeViewInfoAction::perform()
{
    // m_target reads null both when no target was given and when it has been destroyed.
    // m_hasTarget tells the two apart: an entry made without a target runs, one whose target is
    // gone does not.
    if (!m_action || !m_enabled || (m_hasTarget && !m_target))
        return false;
    m_action(this);
    return true;
}

InteractiveTreeViewInfoActionPtr InteractiveTreeViewInfoAction::findActionWithIdentifier(
    const QList<InteractiveTreeViewInfoActionPtr> &actions, const QString &identifier)
{
    for (const InteractiveTreeViewInfoActionPtr &action : actions) {
        if (action->identifier() == identifier)
            return action;
        if (auto found = findActionWithIdentifier(action->subActions(), identifier))
            return found;
    }
    return nullptr;
}
