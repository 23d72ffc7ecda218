#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class ButtonBar;
class ButtonBarButton;
class QWidget;

// The bottom-bar buttons the edit panes add of their own: an image of the catalog, a label of
// the "Edit" table, no tool tip. Buttons kept between populations live in a QPointer (the bar
// owns and deletes what it no longer shows).
namespace EditPaneBarButtons {

ButtonBarButton *makeButton(const char *imageName, const char *labelKey, std::function<void()> action);
// Makes the button on the first call and adds it at the centre with height adjustment.
void addKeptButton(ButtonBar *bar, QPointer<ButtonBarButton> &button, const char *imageName, const char *labelKey,
                   std::function<void()> action);
// Tears down and releases a kept button the bar no longer holds.
void releaseKeptButton(QPointer<ButtonBarButton> &button);

} // namespace EditPaneBarButtons
