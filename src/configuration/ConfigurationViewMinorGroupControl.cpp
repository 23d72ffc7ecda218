/*
 * Shows a group of children in one of two looks: a flat one with an optional title and separator
 * line for display intent 1, and a titled box for other intents. buildSubviews picks the look, and
 * viewForSubControls then tells addSubControl which widget becomes the children's parent, so the
 * subviews must be built before children are added. Measuring subtracts the same box insets that
 * layoutSubviews applies; change them together or the children won't fit the height that was
 * reported.
 */
#include "ConfigurationViewMinorGroupControl.h"

#include "controls/InlineHelpWidgetBaseButton.h"
#include "core/configuration/MinorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "platform/CommonColorsHelper.h"

#include <QEvent>

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

ConfigurationViewMinorGroupControl::ConfigurationViewMinorGroupControl(
    const std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration> &configuration,
    ConfigurationView *configurationView, int displayIntent)
    : ConfigurationViewBaseGroupControl(configurationView, displayIntent)
    , m_configuration(configuration)
{
    if (displayIntent == 0) {
        setLeftRightMargins(6);
        setTopMargin(5);
        setBottomMargin(12);
        setXInterControlSpacing(12);
        setYInterControlSpacing(8);
    } else {
        const bool titled = m_configuration && !m_configuration->title().isEmpty();
        setLeftRightMargins(0);
        // In the flat look, 24 clears the title label, which is 20 high, and the line at y 18;
        // without a title neither is created and 4 is enough.
        setTopMargin(titled ? 24 : 4);
        setBottomMargin(4);
        setXInterControlSpacing(6);
        setYInterControlSpacing(6);
    }
}

ConfigurationViewMinorGroupControl::~ConfigurationViewMinorGroupControl()
{
    ConfigurationViewMinorGroupControl::teardown();
}

void ConfigurationViewMinorGroupControl::buildSubviews()
{
    const QString title = m_configuration ? m_configuration->title() : QString();
    if (displayIntent() == 1) {
        if (!title.isEmpty()) {
            m_titleLabel = new QLabel(title, this);
            m_titleLabel->setFont(systemFontForControlSize(0, true));
            m_labelLineBox = new QFrame(this);
            m_labelLineBox->setFrameShape(QFrame::HLine);
            m_labelLineBox->setFrameShadow(QFrame::Plain);
            m_labelLineBox->setLineWidth(1);
            updateSeparatorColor();
        }
    } else {
        m_containerBox = new QGroupBox(title, this);
        // The content view belongs to the box, so deleting the box in teardown() deletes it as
        // well.
        m_boxContentView = new QWidget(m_containerBox);
    }
    if (m_configuration && !m_configuration->helpString().isEmpty()) {
        // The button is a child of the group rather than of the box, so layoutSubviews() can raise
        // it above the box's frame.
        m_helpButton = new InlineHelpWidgetTextualButton(this);
        m_helpButton->setHelpStringToDisplayInWidget(m_configuration->helpString());
        m_helpButton->setHelpWidgetWidth(450);
        m_helpButton->setFont(systemFontForControlSize(1));
    }
}

void ConfigurationViewMinorGroupControl::updateSeparatorColor()
{
    // A palette change can arrive before the subviews are built, and the boxed look has no line at
    // all.
    if (!m_labelLineBox)
        return;
    QPalette palette = m_labelLineBox->palette();
    const QColor line = CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.3);
    // A plain QFrame line is drawn in the WindowText colour. Setting all three groups keeps it the
    // same when the window is inactive or the control is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, line);
    m_labelLineBox->setPalette(palette);
}

void ConfigurationViewMinorGroupControl::changeEvent(QEvent *event)
{
    ConfigurationViewBaseGroupControl::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateSeparatorColor();
}

bool ConfigurationViewMinorGroupControl::prefersTwoColumnLayout() const
{
    return m_configuration && m_configuration->preferresTwoColumnLayout();
}

QWidget *ConfigurationViewMinorGroupControl::viewForSubControls()
{
    // Before buildSubviews() has run this falls back to the group itself, which in the boxed look
    // would leave children outside the content view.
    return m_boxContentView ? m_boxContentView.data() : this;
}

void ConfigurationViewMinorGroupControl::addSubControl(ConfigurationViewBaseControl *control)
{
    ConfigurationViewBaseGroupControl::addSubControl(control);
    if (control) {
        control->setParent(viewForSubControls());
        control->show();
    }
}

int ConfigurationViewMinorGroupControl::requiredHeightForWidth(int width)
{
    if (displayIntent() == 1)
        return layoutSubControlsAndReturnHeightForWidth(width, true, 0);
    return layoutSubControlsAndReturnHeightForWidth(width - BoxHorizontalInset, true, 0) +
           BoxVerticalInset;
}

void ConfigurationViewMinorGroupControl::layoutSubviews()
{
    const int w = width();
    int reserve = 0;
    if (m_helpButton) {
        const QSize s = m_helpButton->sizeHint().boundedTo(QSize(100, 100));
        const int inset = m_containerBox ? 14 : 0;
        m_helpButton->setGeometry(w - s.width() - inset, 0, s.width(), s.height());
        m_helpButton->raise();
        // The title gives up the width the button takes. In the flat look a button 60 wide in a
        // group 300 wide sits at x 240 and leaves 240 for the title.
        reserve = s.width() + inset;
    }
    if (m_titleLabel)
        m_titleLabel->setGeometry(0, 0, w - reserve, 20);
    if (m_labelLineBox)
        m_labelLineBox->setGeometry(0, 18, w, 1);
    if (m_containerBox) {
        m_containerBox->setGeometry(rect());
        // Half the horizontal inset on the left centres the content view. Its top is 4 less than
        // the vertical inset, so 4 pixels stay free below it.
        m_boxContentView->setGeometry(BoxHorizontalInset / 2, BoxVerticalInset - 4,
                                      w - BoxHorizontalInset, height() - BoxVerticalInset);
        // The frames are relative to the children's parent, so the content view's own size is used
        // here, not the group's.
        layoutSubControlsAndReturnHeightForWidth(m_boxContentView->width(), false,
                                                 height() - BoxVerticalInset);
    } else {
        layoutSubControlsAndReturnHeightForWidth(w, false, height());
    }
}

void ConfigurationViewMinorGroupControl::teardown()
{
    // The base goes first, while the children still exist: those parented to the content view
    // would be destroyed together with the box.
    ConfigurationViewBaseGroupControl::teardown();
    delete m_helpButton;
    delete m_titleLabel;
    delete m_labelLineBox;
    delete m_containerBox;
    m_configuration.reset();
}
