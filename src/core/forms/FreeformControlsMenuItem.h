/*
 * Holds what a menu shows and does for one choosable entry: a title, an icon, a check mark, an
 * action and a free value. Whoever shows the menu reads these and calls perform() when the entry
 * is chosen. The represented object lets an owner find an item again by value, as the pop-up
 * button description does.
 */
#pragma once

#include "core/forms/FreeformControlsBaseMenuItem.h"

#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>

// A menu item that runs its action with itself when chosen. An item without an action does
// nothing when chosen.
class FreeformControlsMenuItem : public FreeformControlsBaseMenuItem
{
public:
    using Action = std::function<void(FreeformControlsMenuItem *item)>;

    explicit FreeformControlsMenuItem(const QString &title = {}, Action action = {})
        : m_title(title)
        , m_action(std::move(action))
    {
    }
    Kind kind() const override { return Item; }

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QImage platformIcon() const { return m_icon; }
    void setPlatformIcon(const QImage &icon) { m_icon = icon; }
    bool checked() const { return m_checked; }
    void setChecked(bool checked) { m_checked = checked; }
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant &object) { m_representedObject = object; }

    bool hasTargetAndAction() const { return bool(m_action); }
    const Action &action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    // Runs the action; answers whether there was one.
    bool perform()
    {
        // Calling an empty std::function throws std::bad_function_call, so the action is tested
        // first.
        if (!m_action)
            return false;
        m_action(this);
        return true;
    }

private:
    QString m_title;
    Action m_action;
    QImage m_icon;
    bool m_checked = false;
    // Compared with a pop-up's value to find the selected item; invalid by default, which never
    // counts as selected there.
    QVariant m_representedObject;
};
