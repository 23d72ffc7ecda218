/*
 * Shows one badge and turns clicks on it into calls. The texts, icon, spinner and number of a new
 * description appear only once updateContents() has copied them or made their widgets;
 * requiredHeightForWidth() measures that copied state, so it has to come afterwards. One layout
 * routine serves both measuring and placing, and paintEvent() draws into the frames it left
 * behind. The animations change scale, opacity and shadow members and leave the layout alone. A
 * left click goes to the badge field first, then to the description's own action.
 */
#include "familysearch/InfoBadgeView.h"

#include "controls/ControlsSpinner.h"
#include "familysearch/InfoBadgeNumberView.h"
#include "familysearch/InfoBadgesView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace {

constexpr int HoverMilliseconds = 200;

// The radius shrinks with the inset, so both outlines share their corner centres: inset 0 gives
// radius 10, inset 2 gives 8.
QPainterPath outerPath(const QRectF &bounds, double inset)
{
    QPainterPath path;
    const double radius = 10 - inset;
    path.addRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), radius, radius);
    return path;
}

// Returns the animation unstarted. The parent is its owner and also the context of the connection,
// so apply, which captures the badge, is not called once the badge has gone. Callers start it with
// DeleteWhenStopped and hold it in a QPointer, which turns null when the animation is deleted.
QVariantAnimation *newAnimation(QObject *parent, double from, double to, int milliseconds,
                                std::function<void(double)> apply)
{
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, parent,
                     [apply](const QVariant &value) { apply(value.toDouble()); });
    return animation;
}

} // namespace

InfoBadgeView::InfoBadgeView(const InfoBadgeDescription &description, InfoBadgesView *infoBadgesView)
    : QWidget(infoBadgesView)
    , m_infoBadgesView(infoBadgesView)
    , m_description(description)
{
    setObjectName(QStringLiteral("InfoBadgeView_") + description.identifier);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    m_shadowEffect = new QGraphicsDropShadowEffect(this);
    m_shadowEffect->setOffset(3, 3);
    setGraphicsEffect(m_shadowEffect);
    setShadow();
}

InfoBadgeView::~InfoBadgeView()
{
    teardown();
}

// Can run more than once: the badge field calls it before it discards a badge, and the destructor
// calls it again. Without the badge field a later click is no longer reported to the delegate.
void InfoBadgeView::teardown()
{
    for (QVariantAnimation *animation : {m_popAnimation.data(), m_opacityAnimation.data(), m_shadowAnimation.data(),
                                         m_pressAnimation.data()})
        if (animation)
            animation->stop();
    m_infoBadgesView = nullptr;
}

QFont InfoBadgeView::titleFont() const
{
    QFont f = QApplication::font();
    f.setBold(true);
    // Whole point sizes only: a 13-point application font at scaling 1.5 gives round(19.5) = 20.
    f.setPointSizeF(std::round(QApplication::font().pointSizeF() * m_badgeScaling));
    return f;
}

QFont InfoBadgeView::informativeFont() const
{
    QFont f = QApplication::font();
    // The 2 points come off before scaling: 13 points at 1.5 give round(16.5) = 17.
    f.setPointSizeF(std::round((QApplication::font().pointSizeF() - 2) * m_badgeScaling));
    return f;
}

// Compares the description with what is on show, piece by piece, and copies over what differs. The
// caller uses the result to choose badges for the update pop. Set the scaling first, because the
// frames worked out at the end depend on it.
bool InfoBadgeView::updateContents()
{
    bool changed = false;
    if (m_title != m_description.title) {
        m_title = m_description.title;
        changed = true;
    }
    if (m_informative != m_description.informative) {
        m_informative = m_description.informative;
        changed = true;
    }
    if (m_description.showSpinningProgressIndicator && !m_progressIndicator) {
        m_progressIndicator = new ControlsSpinner(this);
        m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
        m_progressIndicator->resize(16, 16);
        m_progressIndicator->show();
        m_progressIndicator->startAnimation();
        changed = true;
    } else if (!m_description.showSpinningProgressIndicator && m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        // The QPointer turns null with the deletion, so the layout stops reserving room for the
        // spinner and a later description can create a new one.
        delete m_progressIndicator;
        changed = true;
    }
    // The first test catches an icon that appears or goes, the second a different icon. QImage
    // compares contents, so an equal picture in a new image is no change.
    if (m_description.platformIcon.isNull() != m_icon.isNull()
        || (!m_icon.isNull() && m_icon != m_description.platformIcon)) {
        m_icon = m_description.platformIcon;
        changed = true;
    }
    // -1 stands for no number; 0 is shown like any other.
    if (m_description.badgeNumber != -1) {
        if (!m_numberView) {
            // A number appearing for the first time is no change worth a pop.
            m_numberView = new InfoBadgeNumberView(this);
            m_numberView->setNumberToDisplay(m_description.badgeNumber);
            m_numberView->show();
        } else if (m_numberView->numberToDisplay() != m_description.badgeNumber) {
            m_numberView->setNumberToDisplay(m_description.badgeNumber);
            changed = true;
        }
    } else if (m_numberView) {
        delete m_numberView;
    }
    if (m_lastUsedBaseColor != m_description.platformBaseColor)
        update();
    // A number or spinner that came now gets its place at once (a new widget is 100 wide at the
    // corner until it is given one).
    applyFrames();
    update();
    return changed;
}

int InfoBadgeView::requiredHeightForWidth(int width) const
{
    return layoutAndReturnHeightForWidth(width, false);
}

// Lays out the badge from top to bottom for the given width and returns the height it needs. With
// setFrames false it only measures and leaves the stored frames alone, so the badge field can try
// widths without disturbing what is painted. Both uses run the same arithmetic, which keeps the
// measured height in step with the drawn text.
int InfoBadgeView::layoutAndReturnHeightForWidth(int width, bool setFrames) const
{
    const double s = m_badgeScaling;
    const int m = int(16 * s);
    const bool hasIcon = !m_icon.isNull();
    const int iconSize = hasIcon ? 48 : 0;
    const int textX = int(m + iconSize + (hasIcon ? 12 * s : 0));
    // The icon stays at 48 while margins and gaps scale. At width 350, scaling 1 and with an icon,
    // text starts at 16 + 48 + 12 = 76 and is 350 - 76 - 16 = 258 wide.
    const int textWidth = width - textX - m;
    int titleWidth = textWidth;
    if (m_progressIndicator) {
        const int spinnerWidth = m_progressIndicator->width();
        if (setFrames)
            m_spinnerFrame = QRect(textX + textWidth - spinnerWidth, m, spinnerWidth, m_progressIndicator->height());
        // Only the title gives way to the spinner: 258 becomes 258 - 8 - 16 = 234 for a spinner 16
        // wide. The informative text below keeps the full width.
        titleWidth -= int(8 * s) + spinnerWidth;
    }
    int titleHeight = 0;
    if (!m_title.isEmpty()) {
        // The font must be the one paintEvent() uses, or the lines would wrap differently from the
        // measurement. qMax keeps the rectangle valid when the badge is too narrow for its
        // margins.
        const QFontMetrics metrics(titleFont());
        titleHeight = metrics.boundingRect(QRect(0, 0, qMax(1, titleWidth), 1000), Qt::TextWordWrap, m_title).height();
    }
    if (setFrames)
        m_titleFrame = QRect(textX, m, titleWidth, titleHeight);
    int y = m + titleHeight + 12;
    if (!m_informative.isEmpty()) {
        const QFontMetrics metrics(informativeFont());
        const QRect fitted = metrics.boundingRect(QRect(0, 0, qMax(1, textWidth), 10000), Qt::TextWordWrap, m_informative);
        if (setFrames)
            m_informativeFrame = QRect(textX, y, fitted.width(), fitted.height());
        y += fitted.height() + 12;
    } else if (setFrames) {
        m_informativeFrame = QRect();
    }
    if (hasIcon) {
        if (setFrames)
            m_iconFrame = QRect(m, m, 48, 48);
        y = qMax(y, m + 48);
    } else if (setFrames) {
        m_iconFrame = QRect();
    }
    if (m_numberView && setFrames) {
        const QSize size = m_numberView->requiredSize();
        // Over an icon the capsule's frame ends 12 beyond the icon's right edge and starts 7 above
        // its top. At scaling 1 a frame 30 wide starts at x = 16 + 48 - 30 + 12 = 46 and ends at
        // 76. Without an icon it sits in the card's top left corner.
        m_numberFrame = hasIcon ? QRect(m + 48 - size.width() + 12, m - 7, size.width(), size.height())
                                : QRect(QPoint(0, 0), size);
    }
    // Takes back the gap of 12 added after the last text and puts the bottom margin there. Without
    // an icon, a title 20 high and a text 30 high at scaling 1 give 16 + 20 + 12 + 30 + 16 = 94.
    return y + m - 12;
}

// Runs on every resize and also from updateContents(), since a badge whose size stays the same
// gets no resize event and a new spinner or number would go unplaced.
void InfoBadgeView::applyFrames()
{
    layoutAndReturnHeightForWidth(width(), true);
    if (m_progressIndicator)
        m_progressIndicator->setGeometry(m_spinnerFrame);
    if (m_numberView)
        m_numberView->setGeometry(m_numberFrame);
    setShadow();
}

void InfoBadgeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyFrames();
}

// Passes the animated opacity and radius on to the effect, so it has to be called after either
// changes. The blur is twice the radius: 8 at rest, 4 when pressed.
void InfoBadgeView::setShadow()
{
    if (!m_shadowEffect)
        return;
    QColor color = CommonColorsHelper::blendedColor(m_description.platformBaseColor, 0.6, Qt::black);
    color.setAlphaF(float(m_shadowOpacity));
    m_shadowEffect->setColor(color);
    m_shadowEffect->setBlurRadius(m_shadowRadius * 2);
}

// The card is drawn as a gradient with a paler panel 2 pixels inside it, then icon and texts. The
// spinner and the number are child widgets and paint themselves, so the scale and opacity set here
// do not reach them.
void InfoBadgeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    // Pop and press can run together, so their scales multiply. Moving the origin to the centre
    // makes the card grow and shrink evenly on all sides.
    const double scale = m_popScale * m_pressScale;
    if (scale != 1.0) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
    }
    const QRectF bounds = rect();
    // Remembered so that updateContents() can tell when the colour last painted is out of date.
    m_lastUsedBaseColor = m_description.platformBaseColor;
    const QColor background = CommonColorsHelper::predominentBackgroundColor();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
    gradient.setColorAt(0, CommonColorsHelper::blendedColor(m_lastUsedBaseColor, 0.6, background));
    gradient.setColorAt(1, CommonColorsHelper::blendedColor(m_lastUsedBaseColor, 0.2, background));
    const QPainterPath outer = outerPath(bounds, 0);
    painter.setClipPath(outer);
    painter.fillPath(outer, gradient);
    painter.fillPath(outerPath(bounds, 2), CommonColorsHelper::colorWithAlpha(background, 0.4));
    if (!m_icon.isNull()) {
        painter.save();
        // setOpacity() replaces the painter's value, so the fade has to be multiplied in again;
        // restore() then brings back the plain fade for the texts.
        painter.setOpacity(m_opacity * 0.7);
        // Mask icons take the text colour of the appearance.
        const QImage icon = TQDrawing_ImagesHelper::isTemplateImage(m_icon)
                                ? TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(m_icon, CommonColorsHelper::labelColor())
                                : m_icon;
        painter.drawImage(m_iconFrame, icon);
        painter.restore();
    }
    if (!m_title.isEmpty()) {
        painter.setFont(titleFont());
        painter.setPen(CommonColorsHelper::labelColor());
        painter.drawText(m_titleFrame, Qt::TextWordWrap, m_title);
    }
    if (!m_informative.isEmpty()) {
        painter.setFont(informativeFont());
        painter.setPen(CommonColorsHelper::secondaryLabelColor());
        // The frame is exactly as wide as the measured text; the extra pixel keeps a line that
        // only just fits from wrapping again.
        painter.drawText(m_informativeFrame.adjusted(0, 0, 1, 0), Qt::TextWordWrap, m_informative);
    }
}

void InfoBadgeView::animateShadowOpacity(double to)
{
    if (m_shadowAnimation)
        m_shadowAnimation->stop();
    if (!ViewAnimator::animationsEnabled()) {
        m_shadowOpacity = to;
        setShadow();
        return;
    }
    // Starts from the current opacity, so a pointer that leaves halfway through the lift turns the
    // shadow back without a jump.
    m_shadowAnimation = newAnimation(this, m_shadowOpacity, to, HoverMilliseconds, [this](double v) {
        m_shadowOpacity = v;
        setShadow();
    });
    m_shadowAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

// One animation from 0 to 1 drives both scale and shadow radius, which keeps them in step.
void InfoBadgeView::animatePress(bool down)
{
    const double scaleTo = down ? 0.98 : 1.0;
    const double radiusTo = down ? 2 : 4;
    if (m_pressAnimation)
        m_pressAnimation->stop();
    if (!ViewAnimator::animationsEnabled()) {
        m_pressScale = scaleTo;
        m_shadowRadius = radiusTo;
        setShadow();
        update();
        return;
    }
    // The start values are copied before the animation begins, because its steps overwrite the
    // members. Released at scale 0.99, the badge goes from 0.99 to 1.0 rather than from 0.98.
    const double scaleFrom = m_pressScale;
    const double radiusFrom = m_shadowRadius;
    m_pressAnimation = newAnimation(this, 0.0, 1.0, HoverMilliseconds, [=, this](double t) {
        m_pressScale = scaleFrom + (scaleTo - scaleFrom) * t;
        m_shadowRadius = radiusFrom + (radiusTo - radiusFrom) * t;
        setShadow();
        update();
    });
    m_pressAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

void InfoBadgeView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_mouseIsInside = true;
    if (m_description.reactsToClicks())
        animateShadowOpacity(0.45);
}

void InfoBadgeView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_mouseIsInside = false;
    if (m_description.reactsToClicks())
        animateShadowOpacity(0.25);
}

// A left press is not handed to the base class, which would ignore it and pass it to the parent;
// the badge has to keep the press to get the matching release.
void InfoBadgeView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_mouseIsDown = true;
    m_mouseIsDownInside = rect().contains(event->position().toPoint());
    if (m_description.reactsToClicks())
        animatePress(true);
}

void InfoBadgeView::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking also delivers moves with no button down, and those must not touch the press
    // state.
    if (m_mouseIsDown)
        m_mouseIsDownInside = rect().contains(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void InfoBadgeView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_mouseIsDown || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Counts as a click only if the pointer was inside at the last press or move and is inside at
    // the release. Dragging out and back in still counts.
    const bool inside = m_mouseIsDownInside && rect().contains(event->position().toPoint());
    m_mouseIsDown = false;
    m_mouseIsDownInside = false;
    if (m_description.reactsToClicks())
        animatePress(false);
    if (!inside)
        return;
    // The view may go while its delegate acts on the click.
    QPointer<InfoBadgeView> self(this);
    // Copied because the delegate may rebuild the badges and replace this description; the action
    // that runs is then still that of the badge clicked.
    const InfoBadgeDescription description = m_description;
    if (m_infoBadgesView)
        m_infoBadgesView->badgeViewWasClicked(this);
    if (description.action)
        description.action();
    Q_UNUSED(self)
}

// Pops and fades in a new badge. The easing applies to the whole run, so the 1.03 peak at progress
// 0.6 comes after about 158 of the 600 ms, and the badge settles slowly from there.
void InfoBadgeView::addOrderInAnimation()
{
    if (m_popAnimation)
        m_popAnimation->stop();
    m_animationKey = QStringLiteral("popAnimation");
    auto *pop = new QVariantAnimation(this);
    pop->setDuration(600);
    pop->setEasingCurve(QEasingCurve::OutCubic);
    pop->setKeyValueAt(0, 0.8);
    pop->setKeyValueAt(0.6, 1.03);
    pop->setKeyValueAt(1, 1.0);
    connect(pop, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_popScale = v.toDouble();
        update();
    });
    connect(pop, &QVariantAnimation::finished, this, [this] {
        // Exactly 1.0 lets paintEvent() skip the transform.
        m_popScale = 1.0;
        m_animationKey.clear();
        update();
    });
    m_popAnimation = pop;
    m_opacityAnimation = newAnimation(this, 0.0, 1.0, 300, [this](double v) {
        m_opacity = v;
        update();
    });
    // Set before the start so that a paint ahead of the first step does not show the full badge
    // for a moment.
    m_opacity = 0;
    m_popScale = 0.8;
    pop->start(QAbstractAnimation::DeleteWhenStopped);
    m_opacityAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

// A smaller pop for a badge already on show. It replaces a running pop but leaves the fade alone,
// so a badge updated while it is still coming in goes on to full opacity.
void InfoBadgeView::addUpdatedAnimation()
{
    if (m_popAnimation)
        m_popAnimation->stop();
    m_animationKey = QStringLiteral("popAnimation");
    auto *pop = new QVariantAnimation(this);
    pop->setDuration(300);
    pop->setEasingCurve(QEasingCurve::OutCubic);
    pop->setKeyValueAt(0, 1.0);
    pop->setKeyValueAt(0.5, 1.02);
    pop->setKeyValueAt(1, 1.0);
    connect(pop, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_popScale = v.toDouble();
        update();
    });
    connect(pop, &QVariantAnimation::finished, this, [this] {
        m_popScale = 1.0;
        m_animationKey.clear();
        update();
    });
    m_popAnimation = pop;
    pop->start(QAbstractAnimation::DeleteWhenStopped);
}

bool InfoBadgeView::isAnimatingPop() const
{
    // The pointer is null before the first pop and after a finished one has been deleted.
    return m_popAnimation && m_popAnimation->state() == QAbstractAnimation::Running;
}
