#pragma once

#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// Pops up the menus of the common controls. A menu is shown with no item preselected at a point
// of a view and the call returns when the menu has closed. Tests replace the presentation with
// a hook that records the menu (and may pick an action) instead of running a modal menu loop.
namespace ControlsMenuPresenter {

// Shows the menu at location (in view's coordinates); answers the chosen action or null.
QAction *popUpMenu(QMenu *menu, const QPoint &location, QWidget *view);

using Hook = std::function<QAction *(QMenu *menu, const QPoint &location, QWidget *view)>;
void setHookForTesting(Hook hook);

} // namespace ControlsMenuPresenter
