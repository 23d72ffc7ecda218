/*
 * Adds an optional title column to the left of a leaf control. The column width decides where the
 * title wraps, where the explanation starts and which left edge a subclass gets for its own view,
 * so all of these ask leftMarginForLabelForWidth.
 */
#include "ConfigurationViewBaseLabeledControl.h"

#include "platform/CommonColorsHelper.h"

#include <QLabel>

ConfigurationViewBaseLabeledControl::~ConfigurationViewBaseLabeledControl()
{
    ConfigurationViewBaseLabeledControl::teardown();
}

void ConfigurationViewBaseLabeledControl::teardown()
{
    delete m_label;
    ConfigurationViewBaseLeafControl::teardown();
}

void ConfigurationViewBaseLabeledControl::buildSubviews()
{
    ConfigurationViewBaseLeafControl::buildSubviews();
    const auto &description = userInterfaceControlConfiguration();
    // Without a title m_label stays null, and the margin and label height below become 0, which
    // gives the control the full width.
    if (!description || description->title().isEmpty())
        return;
    m_label = new QLabel(description->title(), this);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(
        systemFontForControlSize(description->controlSize(), description->emphasized()));
}

int ConfigurationViewBaseLabeledControl::labelColumnWidth(int width, int displayIntent)
{
    // At a width of 400 this gives 160 for intent 1 and 132 otherwise; a fraction is cut off.
    return int(width * (displayIntent == 1 ? 0.4 : 0.33));
}

int ConfigurationViewBaseLabeledControl::leftMarginForLabelForWidth(int width) const
{
    return m_label ? labelColumnWidth(width, displayIntent()) : 0;
}

int ConfigurationViewBaseLabeledControl::leftMarginForExplanationForWidth(int width) const
{
    return leftMarginForLabelForWidth(width);
}

int ConfigurationViewBaseLabeledControl::requiredHeightForLabelForWidth(int width)
{
    if (!m_label)
        return 0;
    // The 8 pixels keep the text off the control beside it; layoutSubviews subtracts the same
    // amount, so the text wraps as measured here.
    return fittingHeightOfLabel(m_label, leftMarginForLabelForWidth(width) - 8, 100000) +
           yOffsetOfLabel();
}

void ConfigurationViewBaseLabeledControl::layoutSubviews()
{
    ConfigurationViewBaseLeafControl::layoutSubviews();
    if (!m_label)
        return;
    const int w = leftMarginForLabelForWidth(width()) - 8;
    m_label->setGeometry(0, yOffsetOfLabel(), w, fittingHeightOfLabel(m_label, w, 100));
}

void ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLeafControl::updateEnabledInUserInterface(enabled);
    if (!m_label)
        return;
    QPalette palette = m_label->palette();
    const QColor label = CommonColorsHelper::labelColor();
    const QColor color = enabled ? label : CommonColorsHelper::colorWithAlpha(label, 0.35);
    // The same colour goes into all three groups, so the look follows the enabled argument and not
    // the widget's state or the window's focus.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, color);
    m_label->setPalette(palette);
}
