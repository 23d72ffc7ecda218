/*
 * Declares a leaf control that fills in the build, layout, update and teardown steps of its base
 * class around a single check box.
 */
#pragma once

#include "ConfigurationViewBaseLeafControl.h"

#include <QPointer>

#include <QCheckBox>

// A check box titled by the description (no label column); writes 0 or 1.
class ConfigurationViewCheckboxControl : public ConfigurationViewBaseLeafControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLeafControl::ConfigurationViewBaseLeafControl;
    ~ConfigurationViewCheckboxControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    void teardown() override;

    QCheckBox *checkboxButton() const { return m_checkbox; }
    void checkboxClicked();

private:
    // Guarded because the box is also a child widget of this control; it reads as null once the
    // box is deleted.
    QPointer<QCheckBox> m_checkbox;
};
