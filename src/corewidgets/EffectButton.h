#pragma once

#include <QStringList>

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QFont>
#include <QWidget>

#include <QVariantAnimation>

// The large tinted button of the sidebar's categories and of the overview panes: a rounded plate
// with a soft shadow, a tinted icon and a title with an optional details line. Alignment 0 puts
// the icon on top and centres the texts below it; alignment 1 puts the icon at the left and the
// texts beside it. A selected button is filled with its tint colour and draws icon and texts in
// the background colour. A highlight pulse can draw attention to one button.
class EffectButton : public QWidget
{
    Q_OBJECT
public:
    enum Alignment { IconOnTop = 0, IconAtLeft = 1 };

    explicit EffectButton(QWidget *parent = nullptr);
    ~EffectButton() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString details() const { return m_details; }
    void setDetails(const QString &details);
    QImage platformIcon() const { return m_icon; }
    void setPlatformIcon(const QImage &icon);
    // 1: the icon's shape filled with the content tint colour; 0: the icon as it is.
    int iconFillMode() const { return m_iconFillMode; }
    void setIconFillMode(int mode);

    QColor platformContentTintColor() const { return m_tint; }
    void setPlatformContentTintColor(const QColor &color);
    void setLightShadowPlatformContentTintColor(const QColor &color);
    void setDarkShadowPlatformContentTintColor(const QColor &color);
    void setTintShadowColorAccordingToContentTintColor(bool tint);
    // The colour the shadow is drawn in for the current appearance.
    QColor shadowColor() const;

    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    int titleFontSize() const { return m_titleFontSize; }
    QFont::Weight titleFontWeight() const { return m_titleFontWeight; }
    void setTitleFontWeight(QFont::Weight weight);
    void setTitleFontSize(int size);
    int detailsFontSize() const { return m_detailsFontSize; }
    void setDetailsFontSize(int size);
    Qt::TextElideMode titleLineBreakMode() const { return m_titleElide; }
    void setTitleLineBreakMode(Qt::TextElideMode mode);
    // A title too wide for one line wraps at word boundaries onto up to this many lines before
    // its last line is elided (1: always one line).
    int titleMaximumNumberOfLines() const { return m_titleMaximumLines; }
    void setTitleMaximumNumberOfLines(int lines);
    int xContentInsets() const { return m_xInsets; }
    void setXContentInsets(int insets);
    int yContentInsets() const { return m_yInsets; }
    void setYContentInsets(int insets);
    int additionalLabelsIconSpacing() const { return m_labelsIconSpacing; }
    void setAdditionalLabelsIconSpacing(int spacing);
    void setAdditionalLabelDetailSpacing(int spacing);
    void setMinimumSpaceForTitleAndDetailsWithTopIcon(int space);
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    void setShadowOffset(const QSizeF &offset);
    void setLightAppearanceShadowOpacity(qreal opacity);
    void setDarkAppearanceShadowOpacity(qreal opacity);
    void setDarkApperanceBackgroundTintFactor(qreal factor);
    void setDarkApperanceBackgroundBevelStrength(qreal strength);
    void setLightApperanceBackgroundBevelStrength(qreal strength);

    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);
    bool isPressed() const { return m_pressed; }

    // The width the title and the details need on one line each, with the insets.
    int requiredWidthForFullNameAndDetails() const;
    // Where the icon, the title and the details are drawn for the current bounds.
    QRectF iconRect() const;
    QRectF titleRect() const;
    QRectF detailsRect() const;
    // The title as drawn: its lines (wrapped, the last one elided to the rectangle) joined
    // by line breaks.
    QString displayedTitle() const;
    QStringList displayedTitleLines() const;

    void addHighlightPulseAnimation();
    void removeHighlightPulseAnimation();
    bool hasHighlightPulseAnimation() const { return m_pulse != nullptr; }

    void teardown();

    // When set, a press sends pressed() and at once ends the click as a release would (a button
    // that opens a menu on mouse down); clicked() is then not sent.
    bool callMouseUpDirectlyAfterCallingDownAction() const { return m_mouseUpAfterDown; }
    void setCallMouseUpDirectlyAfterCallingDownAction(bool on) { m_mouseUpAfterDown = on; }

Q_SIGNALS:
    void clicked();
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont titleFont() const;
    QFont detailsFont() const;
    QRectF plateRect() const;
    QImage tintedIcon(const QColor &color, const QSize &pixelSize) const;

    QString m_title;
    QString m_details;
    QImage m_icon;
    QColor m_tint;
    QColor m_lightShadowTint;
    QColor m_darkShadowTint;
    qreal titleWidth() const;
    QStringList titleLinesForWidth(qreal width) const;
    Qt::TextElideMode m_titleElide = Qt::ElideRight;
    int m_titleMaximumLines = 1;
    QSizeF m_shadowOffset = QSizeF(0, 2);
    qreal m_shadowRadius = 4;
    qreal m_lightShadowOpacity = 0.15;
    qreal m_darkShadowOpacity = 0.35;
    qreal m_darkBackgroundTintFactor = 0.25;
    qreal m_darkBevel = 0.2;
    qreal m_lightBevel = 0.0;
    qreal m_pulsePhase = 0;
    QPointer<QVariantAnimation> m_pulse;
    int m_iconFillMode = 1;
    int m_alignment = IconOnTop;
    int m_titleFontSize = 11;
    int m_detailsFontSize = 9;
    int m_xInsets = 4;
    int m_yInsets = 6;
    int m_labelsIconSpacing = 3;
    int m_labelDetailSpacing = 1;
    int m_minimumLabelsSpace = 0;
    int m_cornerRadius = 8;
    bool m_tintShadow = false;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_pressInside = false;
    bool m_hover = false;
    bool m_tornDown = false;
    bool m_mouseUpAfterDown = false;
    QFont::Weight m_titleFontWeight = QFont::Medium;
};
