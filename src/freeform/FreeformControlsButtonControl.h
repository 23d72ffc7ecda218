#pragma once

#include "freeform/FreeformControlsBaseControl.h"
#include "platform/widgets/WindowTint.h"

#include <QPointer>

#include "corewidgets/EffectButton.h"
#include "freeform/FreeformControlsIconContentDrawing.h"

#include <QPushButton>

class FreeformControlsButtonControlDescription;

// A button that performs its description's action, in the look the description names:
// push buttons (0 plain, 1 semibold, 2 red title), icon buttons (3 icon only, 4 icon above the
// title) and large effect buttons (5, 6 semibold, 7 red). The look is chosen once, when the
// content is built.
class FreeformControlsButtonControl : public FreeformControlsBaseControl, public TintColorObserver
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsButtonControl)

public:
    FreeformControlsButtonControl();
    ~FreeformControlsButtonControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    QWidget *firstKeyView() const override;
    void teardown() override;
    void tintColorHasBeenChangedForced(bool forced) override;

    void clicked();
    void updateEffectButtonTintColor();
    // The configuration the effect buttons of forms share (buttons and pop-ups).
    static void configureEffectButton(EffectButton *button);
    int buttonHeight() const;

    QPushButton *button() const { return m_button; }
    FreeformControlsIconNSButton *iconButton() const { return m_iconButton; }
    EffectButton *effectButton() const { return m_effectButton; }
    int builtLook() const { return m_builtLook; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    FreeformControlsButtonControlDescription *buttonDescription() const;
    QWidget *buttonWidget() const;

    QPointer<QPushButton> m_button;
    QPointer<FreeformControlsIconNSButton> m_iconButton;
    QPointer<EffectButton> m_effectButton;
    int m_builtLook = -1;
    bool m_buttonTornDown = false;
};
