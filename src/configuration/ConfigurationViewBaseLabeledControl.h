#pragma once

#include "ConfigurationViewBaseLeafControl.h"

// A leaf control with its title in a left column: 40 % of the width in inspector columns,
// 33 % elsewhere, none without a title. The control's own view and its explanation start at
// the column's right edge.
class ConfigurationViewBaseLabeledControl : public ConfigurationViewBaseLeafControl
{
    Q_OBJECT
public:
    using ConfigurationViewBaseLeafControl::ConfigurationViewBaseLeafControl;
    ~ConfigurationViewBaseLabeledControl() override;

    void teardown() override;
    void buildSubviews() override;
    void layoutSubviews() override;
    void updateEnabledInUserInterface(bool enabled) override;
    int leftMarginForExplanationForWidth(int width) const override;

    QLabel *label() const { return m_label; }
    virtual int leftMarginForLabelForWidth(int width) const;
    int requiredHeightForLabelForWidth(int width);
    // Lines the label's first line up with the control's own view.
    virtual int yOffsetOfLabel() const { return 0; }

    // The label column's width for a width and a display intent (titled controls).
    static int labelColumnWidth(int width, int displayIntent);

private:
    QPointer<QLabel> m_label;
};
