#pragma once

#include "freeform/FreeformControlsBaseLabeledControl.h"
#include "corewidgets/RoundImageView.h"
#include "freeform/FreeformControlsMenuOptionsButton.h"

#include <QLabel>
#include <QPointer>

#include <vector>

class FreeformControlsPersonBoxControl;
class PersonEvent;

// The card of a person box: a vertical gradient of the box colour toward the window background,
// a thin outline and a soft shadow (none in an inactive window). Follows the
// "FreeformControlsPersonBoxControl_HigherSaturationBackground" default.
class FreeformControlsPersonBoxControlBackgroundView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString HigherSaturationDefaultsKey =
        QStringLiteral("FreeformControlsPersonBoxControl_HigherSaturationBackground");

    explicit FreeformControlsPersonBoxControlBackgroundView(QWidget *parent = nullptr);
    ~FreeformControlsPersonBoxControlBackgroundView() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // Re-reads the shadow and gradient settings and redraws.
    void updateAppearance();
    // The gradient colours at 0, 0.6 and 1 for this colour and these settings.
    static QList<QColor> gradientColors(const QColor &color, bool dark, bool higherSaturation);
    int redrawCount() const { return m_redrawCount; }
    qreal shadowOpacity() const { return m_shadowOpacity; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_backgroundColor;
    qreal m_shadowOpacity = 0.0;
    QColor m_shadowColor;
    QImage m_shadowImage; // the blurred shadow, drawn once per size
    int m_redrawCount = 0;
};

// One row item below the name: the base of the numbering row and the event dates.
class FreeformControlsPersonBoxControlBaseAdditionalView : public QWidget
{
    Q_OBJECT
public:
    FreeformControlsPersonBoxControlBaseAdditionalView(FreeformControlsPersonBoxControl *box,
                                                       const QString &identifier);
    QString identifier() const { return m_identifier; }
    QRect intermediateFrameBeforeCenter() const { return m_intermediateFrame; }
    void setIntermediateFrameBeforeCenter(const QRect &frame) { m_intermediateFrame = frame; }
    virtual QSize requiredSize() const { return QSize(); }
    virtual void teardown() { m_box = nullptr; }

protected:
    QLabel *makeSecondaryLabel();
    QPointer<FreeformControlsPersonBoxControl> m_box;

private:
    QString m_identifier;
    QRect m_intermediateFrame;
};

// A date with the small icon of its event type.
class FreeformControlsPersonBoxControlEventView : public FreeformControlsPersonBoxControlBaseAdditionalView
{
    Q_OBJECT
public:
    FreeformControlsPersonBoxControlEventView(PersonEvent *event,
                                              FreeformControlsPersonBoxControl *box,
                                              const QString &identifier);
    PersonEvent *event() const { return m_event; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *iconView() const { return m_iconView; }
    void update();
    void updateColors();
    QSize requiredSize() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateIconViewAlpha();
    PersonEvent *m_event;
    QLabel *m_iconView;
    QLabel *m_dateLabel;
};

// A plain text row (the person's number).
class FreeformControlsPersonBoxControlLabelView : public FreeformControlsPersonBoxControlBaseAdditionalView
{
    Q_OBJECT
public:
    FreeformControlsPersonBoxControlLabelView(FreeformControlsPersonBoxControl *box,
                                              const QString &identifier);
    QString labelString() const { return m_label->text(); }
    void setLabelString(const QString &text) { m_label->setText(text); }
    QSize requiredSize() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label;
};

// One person as a card: portrait, label and group icons over its corner, the full name, and
// below it centred rows with the number and the dates of birth, death, christening and burial.
// Rows that do not fit are hidden. A click performs the description's action; a right click or
// Ctrl-click, or the hover menu button, opens its menu.
class FreeformControlsPersonBoxControl : public FreeformControlsBaseLabeledControl,
                                         public FreeformControlsMenuOptionsButtonDelegate
{
    Q_OBJECT
    FREEFORM_CONTROL_CLASS(FreeformControlsPersonBoxControl)

public:
    FreeformControlsPersonBoxControl();
    ~FreeformControlsPersonBoxControl() override;

    void buildContentViews() override;
    void controlDescriptionHasBeenChanged() override;
    void valueHasBeenChanged() override;
    void layoutContentViewsAnimated(bool animated) override;
    int requiredHeightForWidth(int width) override;
    int preferredWidth() override;
    bool needsCallsToMouseEnteredAndExited() const override { return true; }
    void mouseInsideStateDidChange() override;
    void mouseUpWithCursorInside(bool inside, const QPoint &point) override;
    bool isResponderAndCanBecomeKeyAtPoint(const QPoint &) override { return true; }
    QMenu *menuForMenuOptionsButton(FreeformControlsMenuOptionsButton *button) override;
    void teardown() override;

    void updateColors();
    FreeformControlsPersonBoxControlBaseAdditionalView *
    findAdditionalViewWithIdentifier(const QString &identifier) const;
    void centerEventViews(const std::vector<FreeformControlsPersonBoxControlBaseAdditionalView *> &row,
                          int width, bool animated);

    FreeformControlsPersonBoxControlBackgroundView *backgroundView() const { return m_backgroundView; }
    RoundImageView *personImageView() const { return m_personImageView; }
    QWidget *viewForInformations() const { return m_viewForInformations; }
    QLabel *fullNameLabel() const { return m_fullNameLabel; }
    const std::vector<FreeformControlsPersonBoxControlBaseAdditionalView *> &additionalViews() const
    {
        return m_additionalViews;
    }
    QLabel *labelImageView() const { return m_labelImageView; }
    QLabel *personGroupImageView() const { return m_personGroupImageView; }
    FreeformControlsMenuOptionsButton *menuOptionsButton() const { return m_menuOptionsButton; }
    QColor boxColor() const;
    qreal cardAlpha() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void windowStateDidChange() override;

private:
    void updateSmallImageView(QPointer<QLabel> &view, const QImage &image);

    QPointer<FreeformControlsPersonBoxControlBackgroundView> m_backgroundView;
    QPointer<RoundImageView> m_personImageView;
    QPointer<QWidget> m_viewForInformations;
    QPointer<QLabel> m_fullNameLabel;
    std::vector<FreeformControlsPersonBoxControlBaseAdditionalView *> m_additionalViews;
    QPointer<QLabel> m_labelImageView;
    QPointer<QLabel> m_personGroupImageView;
    QPointer<FreeformControlsMenuOptionsButton> m_menuOptionsButton;
    bool m_menuShownForPress = false;
    bool m_boxTornDown = false;
};
