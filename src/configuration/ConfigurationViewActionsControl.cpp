/*
 * Turns a list of action items into push buttons beside the labeled row that the base class
 * provides. The build step creates the buttons and wires their clicks, and measuring, layout and
 * enabling then walk the same list through buttons(). Teardown empties that list, after which
 * those passes find nothing to do.
 */
#include "ConfigurationViewActionsControl.h"

#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"

#include <QPushButton>

ConfigurationViewActionsControl::~ConfigurationViewActionsControl()
{
    ConfigurationViewActionsControl::teardown();
}

void ConfigurationViewActionsControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    auto *d = dynamic_cast<ActionsConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceControlConfiguration().get());
    // With a description of another type no button is made, and the later passes loop over an
    // empty list.
    if (!d)
        return;
    const QFont font = systemFontForControlSize(d->controlSize());
    const auto &actions = d->actions();
    for (int i = 0; i < actions.size(); ++i) {
        auto *button = new QPushButton(this);
        if (!actions.at(i).platformIcon().isNull())
            button->setIcon(QIcon(QPixmap::fromImage(actions.at(i).platformIcon())));
        if (!actions.at(i).title().isEmpty())
            button->setText(actions.at(i).title());
        button->setFont(font);
        // Inside a dialog, an auto-default button could be pressed by the Enter key, firing an
        // action from another field.
        button->setAutoDefault(false);
        // The description outlives the control (the control holds it), so the item stays.
        const ActionItemConfigurationUserInterfaceControlConfiguration *item = &actions.at(i);
        connect(button, &QPushButton::clicked, this,
                [item, button] { item->performWithSender(button); });
        m_buttons.append(button);
    }
}

QList<QPushButton *> ConfigurationViewActionsControl::buttons() const
{
    QList<QPushButton *> list;
    for (const auto &b : m_buttons)
        if (b)
            list.append(b);
    return list;
}

int ConfigurationViewActionsControl::requiredHeightForWidth(int width)
{
    // The extra 3 matches the height that layoutSubviews gives each button.
    int tallest = 0;
    for (QPushButton *button : buttons())
        tallest = std::max(tallest, button->sizeHint().height() + 3);
    return std::max(requiredHeightForLabelForWidth(width), tallest) +
           ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewActionsControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    int x = width();
    for (QPushButton *button : buttons()) {
        const QSize s = button->sizeHint();
        // In a width of 300, hints 60 and 40 wide put the first button at 224 and the second at
        // 168.
        x -= s.width() + 16;
        button->setGeometry(x, 0, s.width() + 16, s.height() + 3);
    }
}

void ConfigurationViewActionsControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    for (QPushButton *button : buttons())
        button->setEnabled(enabled);
}

void ConfigurationViewActionsControl::teardown()
{
    // The list is emptied before the deletes, so a repeated call, such as the destructor's,
    // deletes nothing twice.
    for (const auto &button : std::exchange(m_buttons, {}))
        delete button;
    ConfigurationViewBaseLabeledControl::teardown();
}
