#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class InteractiveTreeViewInfoAction;
using InteractiveTreeViewInfoActionPtr = std::shared_ptr<InteractiveTreeViewInfoAction>;

// One entry of a tree info's action menu: a title ("---" for a separator), an identifier
// ("addRelative", "delete", …), nested sub-actions, and what choosing it does: the action is
// called with the info action itself, but only while its target is alive.
class InteractiveTreeViewInfoAction
{
public:
    static inline const QString SeparatorTitle = QStringLiteral("---");
    using Action = std::function<void(InteractiveTreeViewInfoAction *action)>;

    InteractiveTreeViewInfoAction(QString title, QString identifier, QObject *target = nullptr,
                                  Action action = {});
    static InteractiveTreeViewInfoActionPtr separator();

    QString title() const { return m_title; }
    QString identifier() const { return m_identifier; }
    bool isSeparator() const { return m_title == SeparatorTitle; }
    const QList<InteractiveTreeViewInfoActionPtr> &subActions() const { return m_subActions; }
    void setSubActions(QList<InteractiveTreeViewInfoActionPtr> actions)
    {
        m_subActions = std::move(actions);
    }
    QObject *target() const { return m_target; }
    const Action &action() const { return m_action; }
    QVariant userInfo() const { return m_userInfo; }
    void setUserInfo(const QVariant &info) { m_userInfo = info; }
    QImage platformIcon() const { return m_icon; }
    void setPlatformIcon(const QImage &icon) { m_icon = icon; }
    bool hideInfoActionInOverlayMenu() const { return m_hideInOverlayMenu; }
    void setHideInfoActionInOverlayMenu(bool hide) { m_hideInOverlayMenu = hide; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Calls the action when there is one, it is enabled and its target (if any) still lives.
    // Answers whether it ran.
    bool perform();

    // Depth-first search by identifier among the actions and their sub-actions.
    static InteractiveTreeViewInfoActionPtr
    findActionWithIdentifier(const QList<InteractiveTreeViewInfoActionPtr> &actions,
                             const QString &identifier);

private:
    QString m_title;
    QString m_identifier;
    QList<InteractiveTreeViewInfoActionPtr> m_subActions;
    QPointer<QObject> m_target;
    bool m_hasTarget = false;
    Action m_action;
    QVariant m_userInfo;
    QImage m_icon;
    bool m_hideInOverlayMenu = false;
    bool m_enabled = true;
};
