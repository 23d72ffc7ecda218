#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

class QColorDialog;

// A rounded colour swatch. Activating it shows the one colour dialog of the program, which
// offers opacity only while the active well's value may have it.
class FreeformControlsColorControlColorWell : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FreeformControlsColorControlColorWell(QWidget *parent = nullptr);
    ~FreeformControlsColorControlColorWell() override;

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool supportsAlphaValue() const { return m_supportsAlpha; }
    void setSupportsAlphaValue(bool supports) { m_supportsAlpha = supports; }
    bool isActive() const;
    void activate();
    void deactivate();
    qreal outlineWidth() const;

    // The shared dialog and the well it edits now.
    static QColorDialog *sharedColorDialog();
    static FreeformControlsColorControlColorWell *activeWell();

Q_SIGNALS:
    void colorChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
    bool m_supportsAlpha = false;
};

// A colour value edited with a colour well.
class FreeformControlsColorControl : public FreeformControlsBaseLabeledControl
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsColorControl)

public:
    FreeformControlsColorControl();
    ~FreeformControlsColorControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override { return 80; }
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &) override { return true; }
    QWidget *firstKeyView() const override { return m_colorWell; }
    void teardown() override;

    void colorWellChanged();
    int colorWellHeight() const { return int(30 * sizeModeScaling()); }
    FreeformControlsColorControlColorWell *colorWell() const { return m_colorWell; }

private:
    QPointer<FreeformControlsColorControlColorWell> m_colorWell;
    bool m_colorTornDown = false;
};
