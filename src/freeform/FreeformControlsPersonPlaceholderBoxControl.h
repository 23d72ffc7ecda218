#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"
#include "freeform/FreeformControlsMenuOptionsButton.h"

#include <QLabel>
#include <QPointer>

// The dashed outline of a placeholder box, in the colour of its text.
class FreeformControlsPersonPlaceholderBoxControlBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit FreeformControlsPersonPlaceholderBoxControlBackgroundView(QWidget *parent = nullptr);
    QColor outlineColor() const { return m_color; }
    void setOutlineColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// Where a person box could stand but no person is: a dashed rounded outline with a centred,
// wrapped text; a click performs the description's action, and while the pointer is over it a
// menu-options button offers the description's menu. Dimmed in an inactive window.
class FreeformControlsPersonPlaceholderBoxControl : public FreeformControlsBaseLabeledControl,
                                                    public FreeformControlsMenuOptionsButtonDelegate
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsPersonPlaceholderBoxControl)

public:
    FreeformControlsPersonPlaceholderBoxControl();
    ~FreeformControlsPersonPlaceholderBoxControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override;
    bool needsCallsToMouseEnteredAndExited() const override { return true; }
    void mouseInsideStateDidChange() override;
    void mouseUpWithCursorInside(bool inside, const QPoint &point) override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &) override { return true; }
    QMenu *menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *button) override;
    void teardown() override;

    FreeformControlsPersonPlaceholderBoxControlBackgroundView *backgroundView() const
    {
        return m_backgroundView;
    }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }
    FreeformControlsMenuOptionsButton *menuOptionsButton() const { return m_menuOptionsButton; }
    void updateColorsAndAlpha();

protected:
    void windowStateDidChange() override { updateColorsAndAlpha(); }

private:
    QPointer<FreeformControlsPersonPlaceholderBoxControlBackgroundView> m_backgroundView;
    QPointer<QLabel> m_placeholderLabel;
    QPointer<FreeformControlsMenuOptionsButton> m_menuOptionsButton;
    bool m_placeholderTornDown = false;
};
