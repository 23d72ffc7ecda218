/*
 * Runs a menu modally at a point of a view, unless a process-wide hook is set, which then receives
 * the request instead.
 */
#include "ControlsMenuPresenter.h"

#include <QMenu>
#include <QWidget>

namespace {
ControlsMenuPresenter::Hook &hook()
{
    static ControlsMenuPresenter::Hook h;
    return h;
}
} // namespace

namespace ControlsMenuPresenter {

QAction *popUpMenu(QMenu *menu, const QPoint &location, QWidget *view)
{
    if (!menu || !view)
        return nullptr;
    if (hook())
        return hook()(menu, location, view);
    return menu->exec(view->mapToGlobal(location));
}

void setHookForTesting(Hook h)
{
    // An empty function brings the real menu loop back.
    hook() = std::move(h);
}

} // namespace ControlsMenuPresenter
