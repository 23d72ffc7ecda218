#pragma once

#include <functional>

class QWidget;

// How the pane framework reaches the floating widgets of a window (the floating-widget base
// installs these): how many are open in a window, and closing them all.
namespace PaneFloatingWidgets {

void setHooks(std::function<int(QWidget *window)> currentWidgetCountInWindow,
              std::function<void(QWidget *window)> closeCurrentWidgetsInWindow);
int currentWidgetCountInWindow(QWidget *window);
void closeCurrentWidgetsInWindow(QWidget *window);

} // namespace PaneFloatingWidgets
