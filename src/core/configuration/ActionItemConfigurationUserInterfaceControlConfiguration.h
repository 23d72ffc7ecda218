#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <variant>

// One command of an actions description. A click sends the action to the target: from a row
// of buttons with the push button as sender, from a pull-down with the item itself. Without a
// target (or once the target is gone) or without an action the command does nothing.
class ActionItemConfigurationUserInterfaceControlConfiguration
{
public:
    using Sender =
        std::variant<QObject *, const ActionItemConfigurationUserInterfaceControlConfiguration *>;
    using Action = std::function<void(QObject *target, Sender sender)>;

    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // Rich text, used by the pull-down only (empty: the plain title).
    const QString &attributedTitle() const { return m_attributedTitle; }
    void setAttributedTitle(const QString &title) { m_attributedTitle = title; }
    const QImage &platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QImage &icon) { m_platformIcon = icon; }
    QObject *target() const { return m_target; }
    void setTarget(QObject *target) { m_target = target; }
    const Action &action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }

    bool canPerform() const { return m_target && m_action; }
    // Sends the action when there is a target and an action; answers whether it did.
    bool performWithSender(Sender sender) const;

private:
    QString m_title;
    QString m_attributedTitle;
    QImage m_platformIcon;
    QPointer<QObject> m_target;
    Action m_action;
};
