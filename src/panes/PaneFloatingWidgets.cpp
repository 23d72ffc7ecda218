#include "panes/PaneFloatingWidgets.h"

namespace {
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
    return window && countHook() ? countHook()(window) : 0;
}

void closeCurrentWidgetsInWindow(QWidget *window)
{
    if (window && closeHook())
        closeHook()(window);
}

} // namespace PaneFloatingWidgets
