#pragma once

#include <QAction>
#include <QVariant>

// Menus built in code mark their items with integer tags (pop-up menus of codes use the code),
// and label items carry a three-way state.
namespace MenuTag {

inline void setTag(QAction *action, int tag)
{
    action->setProperty("tag", tag);
}

inline int tag(const QAction *action)
{
    return action->property("tag").toInt();
}

// Qt::Unchecked, Qt::PartiallyChecked (some of the objects) or Qt::Checked (all of them).
inline void setState(QAction *action, Qt::CheckState state)
{
    action->setCheckable(true);
    action->setChecked(state == Qt::Checked);
    action->setProperty("menuItemState", int(state));
}

inline Qt::CheckState state(const QAction *action)
{
    return Qt::CheckState(action->property("menuItemState").toInt());
}

} // namespace MenuTag
