#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QList>
#include <QPointer>

#include <QPushButton>

// A row of push buttons, one per action item, from the right edge: the first action is the
// rightmost button. A click sends the item's action with the button as sender. No value.
class ConfigurationViewActionsControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewActionsControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateEnabledInUserInterface(bool enabled) override;
    QVariant valueFromConfiguration() const override { return {}; }
    void setValueInConfiguration(const QVariant &, bool) override {}
    void teardown() override;

    QList<QPushButton *> buttons() const;

private:
    QList<QPointer<QPushButton>> m_buttons;
};
