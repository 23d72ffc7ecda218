/*
 * Declares the painted switch and the form control that places it beside a title and an icon. The
 * control owns the three views as children and keeps them in guarded pointers, and its layout and
 * height methods both work from one set of computed metrics.
 */
#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

// The switch of forms: a small painted on/off slider.
class FreeformControlsToggleControlSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FreeformControlsToggleControlSwitch(QWidget *parent = nullptr);
    bool isSmall() const { return m_small; }
    // Changes the size hint too, so the owning control has to be laid out again to show it
    // properly.
    void setSmall(bool small);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_small = false;
};

// A switch with its title beside it and an optional icon between them; a click on the title or
// the icon flips the switch as well.
class FreeformControlsToggleControl : public FreeformControlsBaseLabeledControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsToggleControl)

public:
    FreeformControlsToggleControl();
    ~FreeformControlsToggleControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    void mouseUpWithCursorInside(bool inside, const QPoint &point) override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &point) override;
    QWidget *firstKeyView() const override { return m_switchButton; }
    void teardown() override;

    void checkboxChanged();
    FreeformControlsToggleControlSwitch *switchButton() const { return m_switchButton; }
    QLabel *iconView() const { return m_iconView; }
    QLabel *toggleLabel() const { return m_toggleLabel; }

private:
    // Horizontal measures for one control width, computed afresh for each use and not stored.
    struct Metrics
    {
        int gap;
        // 0 without an icon; the gap after it is then dropped too.
        int iconWidth;
        // The size hint with one point added to its height.
        QSize switchSize;
        // What remains of the width; may be negative.
        int labelWidth;
    };
    Metrics metricsForWidth(int width) const;

    // Null before buildContentViews() and after teardown().
    QPointer<QLabel> m_toggleLabel;
    QPointer<FreeformControlsToggleControlSwitch> m_switchButton;
    QPointer<QLabel> m_iconView;
    // Follows the description's icon, set at each change of the description.
    bool m_hasIcon = false;
    // Set by the first teardown(), so later calls return at once.
    bool m_toggleTornDown = false;
};
