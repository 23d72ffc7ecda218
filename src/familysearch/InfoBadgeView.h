#pragma once

#include "core/familysearch/InfoBadgesDescription.h"

#include <QPointer>
#include <QWidget>

#include "controls/ControlsSpinner.h"
#include "familysearch/InfoBadgeNumberView.h"
class InfoBadgesView;
class QGraphicsDropShadowEffect;
class QVariantAnimation;

// One badge of an InfoBadgesView: icon, bold title, secondary informative text, a spinner while
// its result is being worked out and a number over the icon's corner, on a tinted rounded
// card with a shadow. Badges that lead somewhere lift under the pointer and press in when
// clicked; every click is reported to the badge field's delegate.
class InfoBadgeView : public QWidget
{
    Q_OBJECT
public:
    InfoBadgeView(const InfoBadgeDescription &description, InfoBadgesView *infoBadgesView);
    ~InfoBadgeView() override;
    void teardown();

    const InfoBadgeDescription &infoBadgeDescription() const { return m_description; }
    void setInfoBadgeDescription(const InfoBadgeDescription &description) { m_description = description; }
    QString identifier() const { return m_description.identifier; }
    double badgeScaling() const { return m_badgeScaling; }
    void setBadgeScaling(double scaling) { m_badgeScaling = scaling; }

    // Brings what is shown in line with the description; true when anything visible changed.
    bool updateContents();
    int requiredHeightForWidth(int width) const;

    // What is shown (null or empty when absent).
    QString shownTitle() const { return m_title; }
    QString shownInformative() const { return m_informative; }
    bool showsIcon() const { return !m_icon.isNull(); }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    InfoBadgeNumberView *numberView() const { return m_numberView; }
    QRect titleFrame() const { return m_titleFrame; }

    void addOrderInAnimation();
    void addUpdatedAnimation();
    bool isAnimatingPop() const;
    QString runningAnimationKey() const { return m_animationKey; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int layoutAndReturnHeightForWidth(int width, bool setFrames) const;
    void applyFrames();
    QFont titleFont() const;
    QFont informativeFont() const;
    void animateShadowOpacity(double to);
    void animatePress(bool down);
    void setShadow();

    QPointer<InfoBadgesView> m_infoBadgesView;
    InfoBadgeDescription m_description;
    double m_badgeScaling = 1.0;
    QString m_title;
    QString m_informative;
    QImage m_icon;
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<InfoBadgeNumberView> m_numberView;
    QColor m_lastUsedBaseColor;
    bool m_mouseIsDown = false;
    bool m_mouseIsDownInside = false;
    bool m_mouseIsInside = false;
    // Frames from the last layout.
    mutable QRect m_titleFrame;
    mutable QRect m_informativeFrame;
    mutable QRect m_iconFrame;
    mutable QRect m_spinnerFrame;
    mutable QRect m_numberFrame;
    // Drawing state the animations drive.
    double m_popScale = 1.0;
    double m_opacity = 1.0;
    double m_pressScale = 1.0;
    double m_shadowOpacity = 0.25;
    double m_shadowRadius = 4;
    QString m_animationKey;
    QPointer<QVariantAnimation> m_popAnimation;
    QPointer<QVariantAnimation> m_opacityAnimation;
    QPointer<QVariantAnimation> m_shadowAnimation;
    QPointer<QVariantAnimation> m_pressAnimation;
    QGraphicsDropShadowEffect *m_shadowEffect = nullptr;
};
