/*
 * Sends count and close requests for a window to the installed hook or, when that one is empty, to
 * BaseFloatingWidget; the two hooks last for the run of the program and are tested separately.
 */
#include "panes/PaneFloatingWidgets.h"

#include "panes/BaseFloatingWidget.h"

namespace {
// A local static is made at first use, so the hook exists however early setHooks is called.
std::function<int(QWidget *)> &countHook()
{
    static std::function<int(QWidget *)> hook;
    return hook;
}
std::function<void(QWidget *)> &closeHook()
{
    static std::function<void(QWidget *)> hook;
    return hook;
}
} // namespace

namespace PaneFloatingWidgets {

void setHooks(std::function<int(QWidget *)> currentWidgetCountInWindow,
              std::function<void(QWidget *)> closeCurrentWidgetsInWindow)
{
    countHook() = std::move(currentWidgetCountInWindow);
    closeHook() = std::move(closeCurrentWidgetsInWindow);
}

int currentWidgetCountInWindow(QWidget *window)
{
    if (!window)
        return 0;
    if (countHook())
        return countHook()(window);
    return int(BaseFloatingWidget::currentWidgetsInWindow(window).size());
}

void closeCurrentWidgetsInWindow(QWidget *window)
{
    if (!window)
        return;
    if (closeHook())
        closeHook()(window);
    else
        BaseFloatingWidget::closeCurrentWidgetsInWindow(window);
}

// No hook covers this guard: it reaches BaseFloatingWidget even while hooks are installed.
bool closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(QWidget *view)
{
    return BaseFloatingWidget::
        closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(view);
}

} // namespace PaneFloatingWidgets
