#pragma once

#include <QSize>

class QWidget;

// Small additions to windows that the pane windows, sheets and progress windows use.
namespace WindowAdditions {

// width = min(maximum width, window width - x spacing), height likewise.
QSize sizeForSheetWithXSpacing(const QWidget *window, int xSpacing, int ySpacing,
                               const QSize &maximumSize);
// The window itself when it has no parent window, else its parent's root.
QWidget *findRootParentWindow(QWidget *window);
// Shows and activates the window, then runs the event loop for 0.02 seconds so that it is on
// screen at once during long work on the main thread (other events may be delivered meanwhile).
void instantlyMakeKeyAndOrderFront(QWidget *window);
// Closes the window, then runs the event loop for 0.02 seconds.
void instantlyClose(QWidget *window);
// Marks the view for redrawing, then runs the event loop for 0.02 seconds.
void instantlyRedisplaySubview(QWidget *view);

} // namespace WindowAdditions
