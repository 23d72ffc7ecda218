#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "corewidgets/RoundImageView.h"

// The small button after an object's name that opens the object. It acts only on a release
// inside after a press inside.
class FreeformControlsBaseObjectControlRevealButton : public QWidget
{
    Q_OBJECT
public:
    explicit FreeformControlsBaseObjectControlRevealButton(QWidget *parent = nullptr);
    ~FreeformControlsBaseObjectControlRevealButton() override;

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    bool mouseIsDown() const { return m_mouseIsDown; }
    bool mouseIsDownInside() const { return m_mouseIsDownInside; }
    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_action;
    bool m_mouseIsDown = false;
    bool m_mouseIsDownInside = false;
};

// A linked object on one line: its icon, its name and the reveal button that opens it.
class FreeformControlsBaseObjectControl : public FreeformControlsBaseLabeledControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsBaseObjectControl)

public:
    FreeformControlsBaseObjectControl();
    ~FreeformControlsBaseObjectControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override;
    void teardown() override;

    void editClicked();
    int iconWidth() const;
    int maximumIconHeight() const { return 16; }
    int iconViewSpacing() const;
    int editButtonWidth() const;

    QLabel *nameLabel() const { return m_nameLabel; }
    RoundImageView *iconView() const { return m_iconView; }
    FreeformControlsBaseObjectControlRevealButton *editButton() const { return m_editButton; }

private:
    QPointer<QLabel> m_nameLabel;
    QPointer<RoundImageView> m_iconView;
    QPointer<FreeformControlsBaseObjectControlRevealButton> m_editButton;
    bool m_objectTornDown = false;
};

// A linked person; it behaves as the object control.
class FreeformControlsPersonControl : public FreeformControlsBaseObjectControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsPersonControl)
};
