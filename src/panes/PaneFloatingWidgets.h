#pragma once

#include <functional>

class QWidget;

// How the pane framework reaches the floating widgets of a window: through BaseFloatingWidget,
// or through hooks a test installs in its place.
namespace PaneFloatingWidgets {

// Null hooks restore BaseFloatingWidget.
void setHooks(std::function<int(QWidget *window)> currentWidgetCountInWindow,
              std::function<void(QWidget *window)> closeCurrentWidgetsInWindow);
int currentWidgetCountInWindow(QWidget *window);
void closeCurrentWidgetsInWindow(QWidget *window);
// The toggle guard of controls that open a widget (see BaseFloatingWidget).
bool closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(QWidget *view);

} // namespace PaneFloatingWidgets
