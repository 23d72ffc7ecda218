/*
 * Binds a check box to a configuration value kept as 0 or 1: clicks write the value and value
 * updates set the check mark. The height, layout and update methods accept a missing box, so they
 * may run before buildSubviews or after teardown.
 */
#include "ConfigurationViewCheckboxControl.h"

#include <QCheckBox>

ConfigurationViewCheckboxControl::~ConfigurationViewCheckboxControl()
{
    ConfigurationViewCheckboxControl::teardown();
}

void ConfigurationViewCheckboxControl::buildSubviews()
{
    ConfigurationViewBaseLeafControl::buildSubviews();
    const auto &d = userInterfaceControlConfiguration();
    m_checkbox = new QCheckBox(d->title(), this);
    if (!d->tooltip().isEmpty())
        m_checkbox->setToolTip(d->tooltip());
    m_checkbox->setFont(systemFontForControlSize(d->controlSize(), d->emphasized()));
    // The clicked signal is not sent by setChecked, so showing a configuration value does not
    // write it back.
    connect(m_checkbox, &QCheckBox::clicked, this,
            &ConfigurationViewCheckboxControl::checkboxClicked);
}

void ConfigurationViewCheckboxControl::checkboxClicked()
{
    setValueInConfiguration(m_checkbox->isChecked() ? 1 : 0);
}

int ConfigurationViewCheckboxControl::requiredHeightForWidth(int width)
{
    // Must match the height set in layoutSubviews: a size hint of 18 takes 20 pixels, with the
    // base class's height added below.
    const int own = m_checkbox ? m_checkbox->sizeHint().height() + 2 : 0;
    return own + ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewCheckboxControl::layoutSubviews()
{
    ConfigurationViewBaseLeafControl::layoutSubviews();
    if (m_checkbox)
        m_checkbox->setGeometry(0, 0, width(), m_checkbox->sizeHint().height() + 2);
}

void ConfigurationViewCheckboxControl::updateValueInUserInterface(const QVariant &value)
{
    if (m_checkbox)
        m_checkbox->setChecked(value.toInt() != 0);
}

void ConfigurationViewCheckboxControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLeafControl::updateEnabledInUserInterface(enabled);
    if (m_checkbox)
        m_checkbox->setEnabled(enabled);
}

void ConfigurationViewCheckboxControl::teardown()
{
    // The guarded pointer turns null here, so the destructor's second call deletes nothing twice.
    delete m_checkbox;
    ConfigurationViewBaseLeafControl::teardown();
}
