#pragma once

#include "freeform/FreeformControlsBaseControl.h"

class QLabel;

// A control with the description's title above (or below) its content.
class FreeformControlsBaseLabeledControl : public FreeformControlsBaseControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsBaseLabeledControl)

public:
    FreeformControlsBaseLabeledControl();
    ~FreeformControlsBaseLabeledControl() override;

    void controlDescriptionHasBeenChanged() override;
    QRect contentRect() const override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    void teardown() override;

    int titleLabelHeight() const;
    int preferredWidth() override;
    virtual int leftRightSpacingOfTitleLabel() const { return 0; }
    virtual int topSpacingOfTitleLabel() const { return 0; }

    QLabel *titleLabel() const { return m_titleLabel; }
    // The title font for a size-mode scaling: the integer part of 11 × scaling, 9 below 10.
    static int titleFontSizeForScaling(double scaling);

private:
    QLabel *m_titleLabel = nullptr;
};
