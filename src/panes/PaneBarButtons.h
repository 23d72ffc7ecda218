#pragma once

#include "controls/ButtonBarButton.h"

#include <QString>

#include <functional>

class ButtonBarLongPressButton;
class ButtonBarLongPressButtonMenuDelegate;

// The bar buttons of the pane framework: a named mask image, image inset 0, the given frame
// insets and highlighting on hover.
namespace PaneBarButtons {

ButtonBarButton *makeButton(const QString &maskImageName, const QString &label,
                            const QString &toolTip, ButtonBarButton::Action action,
                            const ButtonBarButton::EdgeInsets &insets);
ButtonBarLongPressButton *makeLongPressButton(const QString &maskImageName, const QString &toolTip,
                                              ButtonBarButton::Action action,
                                              const ButtonBarButton::EdgeInsets &insets,
                                              ButtonBarLongPressButtonMenuDelegate *delegate);
// The editors' finish button: a bold label on an amber ground, wide insets.
ButtonBarButton *makeFinishButton(const QString &label, std::function<void()> action);

} // namespace PaneBarButtons
