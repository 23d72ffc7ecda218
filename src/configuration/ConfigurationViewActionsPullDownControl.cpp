/*
 * Offers a list of action items as a menu that drops down from one tool button. Building creates
 * the button and then calls rebuildMenu(), which fills the menu and gives the button its face.
 * Choosing an entry performs its item; no choice is stored or shown afterwards.
 */
#include "ConfigurationViewActionsPullDownControl.h"

#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"

#include <QMenu>
#include <QTextDocument>
#include <QToolButton>

ConfigurationViewActionsPullDownControl::~ConfigurationViewActionsPullDownControl()
{
    ConfigurationViewActionsPullDownControl::teardown();
}

void ConfigurationViewActionsPullDownControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    m_pullDownButton = new QToolButton(this);
    // Instant popup opens the menu on press, so the button needs no click handler of its own.
    m_pullDownButton->setPopupMode(QToolButton::InstantPopup);
    m_pullDownButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pullDownButton->setFont(
        systemFontForControlSize(userInterfaceControlConfiguration()->controlSize()));
    rebuildMenu();
}

QMenu *ConfigurationViewActionsPullDownControl::menu() const
{
    return m_menu;
}

void ConfigurationViewActionsPullDownControl::rebuildMenu()
{
    auto *d = dynamic_cast<ActionsConfigurationUserInterfaceControlConfiguration *>(
        userInterfaceControlConfiguration().get());
    // The button must exist first, because it becomes the menu's parent.
    if (!m_pullDownButton || !d)
        return;
    delete m_menu;
    // QToolButton::setMenu does not take ownership, so this parent is what frees the menu along
    // with the button.
    m_menu = new QMenu(m_pullDownButton);
    for (const auto &item : d->actions()) {
        if (item.title() ==
            PopupItemConfigurationUserInterfaceControlConfiguration_SeparatorItemTitle) {
            m_menu->addSeparator();
            continue;
        }
        QString title = item.title();
        // The rich title is reduced to its plain text, so a bold Export becomes Export. If nothing
        // readable remains, the plain title stays.
        if (!item.attributedTitle().isEmpty()) {
            QTextDocument rich;
            rich.setHtml(item.attributedTitle());
            if (!rich.toPlainText().isEmpty())
                title = rich.toPlainText();
        }
        QAction *action = m_menu->addAction(title);
        if (!item.platformIcon().isNull())
            action->setIcon(QIcon(QPixmap::fromImage(
                BaseConfigurationUserInterfaceControlConfiguration::
                    scaleIconImageToAppropriateSizeForMenuItem(item.platformIcon()))));
        const ActionItemConfigurationUserInterfaceControlConfiguration *held = &item;
        // The item passes itself as the sender, not the button or the menu entry.
        connect(action, &QAction::triggered, this, [held] { held->performWithSender(held); });
    }
    m_pullDownButton->setMenu(m_menu);
    // The button takes the text and icon of the first real entry: for separator, Copy, Paste it
    // shows Copy. With separators alone, its face is left as it was.
    const auto actions = m_menu->actions();
    for (QAction *action : actions) {
        if (!action->isSeparator()) {
            m_pullDownButton->setText(action->text());
            m_pullDownButton->setIcon(action->icon());
            break;
        }
    }
}

int ConfigurationViewActionsPullDownControl::requiredHeightForWidth(int width)
{
    const int own = (m_pullDownButton ? m_pullDownButton->sizeHint().height() + 2 : 0) +
                    ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
    return std::max(requiredHeightForLabelForWidth(width), own);
}

void ConfigurationViewActionsPullDownControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_pullDownButton)
        return;
    // The button fills the width right of the label margin: a margin of 100 in a width of 300
    // leaves 200.
    const int m = leftMarginForLabelForWidth(width());
    m_pullDownButton->setGeometry(m, 0, width() - m, m_pullDownButton->sizeHint().height() + 3);
}

void ConfigurationViewActionsPullDownControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_pullDownButton)
        m_pullDownButton->setEnabled(enabled);
}

void ConfigurationViewActionsPullDownControl::teardown()
{
    delete m_pullDownButton;
    ConfigurationViewBaseLabeledControl::teardown();
}
