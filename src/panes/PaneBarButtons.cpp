/*
 * Makes the bar buttons of the pane framework in one consistent look. The plain and the long-press
 * button share configure(), while the finish button sets its own font, colours and insets. No
 * parent is passed to the new buttons, so the caller has to give each one a parent, as
 * PaneButtonBar::addView() does, or delete it.
 */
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

// Each mask is requested at 32 by 32, whatever size the button ends up with.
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
    // The click action goes in through the constructor and the menu through the delegate, so the
    // two can be changed independently.
    button->setLongPressButtonDelegate(delegate);
    return button;
}

ButtonBarButton *makeFinishButton(const QString &label, std::function<void()> action)
{
    // The button hands its action a widget, which the finish action does not take. The test
    // matters because calling an empty std::function throws.
    auto *button = new ButtonBarButton(QImage(), label, QString(), [action](QWidget *) {
        if (action)
            action();
    });
    // Starts from the button's current font, so the family stays and just size and weight change.
    QFont font = button->labelFont();
    font.setPointSizeF(13);
    font.setWeight(QFont::DemiBold);
    button->setLabelFont(font);
    // The text colour is fixed because the ground below is: the amber is the same in light and
    // dark appearance.
    button->setLabelColor(Qt::black);
    button->setBackgroundColor(QColor::fromRgbF(1.0, 0.8, 0.3, 1.0));
    button->setHighlightsOnHover(true);
    ButtonBarButton::EdgeInsets insets;
    insets.top = 3;
    insets.left = 40;
    insets.bottom = 3;
    insets.right = 40;
    button->setButtonFrameInsets(insets);
    return button;
}

} // namespace PaneBarButtons
