#include "panes/PaneBarButtons.h"

#include "controls/ButtonBarLongPressButton.h"
#include "platform/TQDrawing_ImagesHelper.h"

namespace {

void configure(ButtonBarButton *button, const ButtonBarButton::EdgeInsets &insets)
{
    button->setImageInset(0);
    button->setButtonFrameInsets(insets);
    button->setHighlightsOnHover(true);
}

QImage maskImage(const QString &name)
{
    return TQDrawing_ImagesHelper::imageNamed(name, true, QSize(32, 32));
}

} // namespace

namespace PaneBarButtons {

ButtonBarButton *makeButton(const QString &maskImageName, const QString &label,
                            const QString &toolTip, ButtonBarButton::Action action,
                            const ButtonBarButton::EdgeInsets &insets)
{
    auto *button = new ButtonBarButton(maskImage(maskImageName), label, toolTip, std::move(action));
    configure(button, insets);
    return button;
}

ButtonBarLongPressButton *makeLongPressButton(const QString &maskImageName, const QString &toolTip,
                                              ButtonBarButton::Action action,
                                              const ButtonBarButton::EdgeInsets &insets,
                                              ButtonBarLongPressButtonMenuDelegate *delegate)
{
    auto *button = new ButtonBarLongPressButton(maskImage(maskImageName), QString(), toolTip,
                                                std::move(action));
    configure(button, insets);
    button->setLongPressButtonDelegate(delegate);
    return button;
}

} // namespace PaneBarButtons
