#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QPointer>

#include <QMenu>
#include <QToolButton>

// The actions of a description in a pull-down menu (its first item is the button's face).
// Choosing an item sends its action with the action item as sender. No value.
class ConfigurationViewActionsPullDownControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewActionsPullDownControl() override;

    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateEnabledInUserInterface(bool enabled) override;
    QVariant valueFromConfiguration() const override { return {}; }
    void setValueInConfiguration(const QVariant &, bool) override {}
    int yOffsetOfLabel() const override { return 2; }
    void teardown() override;

    QToolButton *pullDownButton() const { return m_pullDownButton; }
    QMenu *menu() const;
    void rebuildMenu();

private:
    QPointer<QToolButton> m_pullDownButton;
    QPointer<QMenu> m_menu;
};
