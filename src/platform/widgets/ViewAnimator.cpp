/*
 * Collects geometry and opacity animations into one group and runs them together, or applies the
 * values at once when animation is off or the animator has already started. The current animation
 * is found through dynamic properties, kept on the widget for the frame and on its opacity effect
 * for the alpha, so separate animators can replace each other's animations. Changes are queued
 * first and start() runs them; the group belongs to the application object and can outlive the
 * animator.
 */
#include "ViewAnimator.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

namespace {

const char *const frameAnimationProperty = "_alr_frameAnimation";
const char *const alphaAnimationProperty = "_alr_alphaAnimation";
const char *const targetFrameProperty = "_alr_targetFrame";

// Clears the property before stopping, so that a finished handler no longer recognises the
// animation as current and leaves the values of its successor alone. removeAnimation() hands
// ownership back, hence the deleteLater().
void stopAnimation(QObject *object, const char *property)
{
    if (!object)
        return;
    auto *running = object->property(property).value<QObject *>();
    if (auto *animation = qobject_cast<QPropertyAnimation *>(running)) {
        object->setProperty(property, QVariant());
        animation->stop();
        if (auto *group = qobject_cast<QAnimationGroup *>(animation->parent()))
            group->removeAnimation(animation);
        animation->deleteLater();
    }
}

QGraphicsOpacityEffect *opacityEffect(const QWidget *widget)
{
    return qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
}

QGraphicsOpacityEffect *ensureOpacityEffect(QWidget *widget)
{
    if (auto *effect = opacityEffect(widget))
        return effect;
    // A widget holds one graphics effect, so installing this one deletes an effect of another
    // kind.
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(1.0);
    widget->setGraphicsEffect(effect);
    return effect;
}

// Values outside the range are accepted: -0.2 gives an effect with opacity 0.0, while 1.2 removes
// the effect altogether.
void applyAlpha(QWidget *widget, qreal alpha)
{
    if (alpha >= 1.0) {
        if (opacityEffect(widget))
            widget->setGraphicsEffect(nullptr);
        return;
    }
    ensureOpacityEffect(widget)->setOpacity(std::max<qreal>(0.0, alpha));
}

// A running group deletes itself when it stops; one still running when the program ends goes
// with the application object.
QParallelAnimationGroup *newAnimationGroup()
{
    return new QParallelAnimationGroup(QCoreApplication::instance());
}

} // namespace

// Seconds become whole milliseconds by truncation: 0.3 gives 300, 0.0015 gives 1.
ViewAnimator::ViewAnimator(bool animated, double duration)
    : m_animated(animated && animationsEnabled())
    , m_durationMs(int(duration * 1000.0))
{
}

// The completion handler is copied into the connection, so it may run after the animator is gone;
// what it captures has to live that long.
ViewAnimator::~ViewAnimator()
{
    start();
}

bool ViewAnimator::animationsEnabled()
{
    const QVariant value =
        UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("AnimateGUIElements"));
    return value.isValid() && value.toBool();
}

void ViewAnimator::setFrameDirectly(QWidget *widget, const QRect &frame)
{
    if (!widget)
        return;
    stopAnimation(widget, frameAnimationProperty);
    widget->setProperty(targetFrameProperty, QVariant());
    widget->setGeometry(frame);
}

void ViewAnimator::setAlphaDirectly(QWidget *widget, qreal alpha)
{
    if (!widget)
        return;
    stopAnimation(opacityEffect(widget), alphaAnimationProperty);
    applyAlpha(widget, alpha);
}

qreal ViewAnimator::alpha(const QWidget *widget)
{
    if (!widget)
        return 0.0;
    const auto *effect = opacityEffect(widget);
    return effect ? effect->opacity() : 1.0;
}

QRect ViewAnimator::targetFrame(const QWidget *widget)
{
    const QVariant target = widget ? widget->property(targetFrameProperty) : QVariant();
    return target.isValid() ? target.toRect() : (widget ? widget->geometry() : QRect());
}

// Also true for a change that is queued but not yet started, since the properties are set when the
// animation is created.
bool ViewAnimator::isAnimating(const QWidget *widget)
{
    if (!widget)
        return false;
    if (widget->property(frameAnimationProperty).value<QObject *>())
        return true;
    const auto *effect = opacityEffect(widget);
    return effect && effect->property(alphaAnimationProperty).value<QObject *>();
}

void ViewAnimator::setFrame(QWidget *widget, const QRect &frame)
{
    if (!widget)
        return;
    if (!m_animated || m_started || isZeroFrame(widget->geometry())) {
        setFrameDirectly(widget, frame);
        return;
    }
    stopAnimation(widget, frameAnimationProperty);
    if (widget->geometry() == frame) {
        widget->setProperty(targetFrameProperty, QVariant());
        return;
    }
    if (!m_group)
        m_group = newAnimationGroup();
    auto *animation = new QPropertyAnimation(widget, "geometry", m_group);
    animation->setDuration(m_durationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(widget->geometry());
    animation->setEndValue(frame);
    widget->setProperty(frameAnimationProperty, QVariant::fromValue<QObject *>(animation));
    widget->setProperty(targetFrameProperty, frame);
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget, animation] {
        if (widget->property(frameAnimationProperty).value<QObject *>() == animation) {
            widget->setProperty(frameAnimationProperty, QVariant());
            widget->setProperty(targetFrameProperty, QVariant());
        }
    });
    m_group->addAnimation(animation);
}

void ViewAnimator::setAlpha(QWidget *widget, qreal alpha)
{
    if (!widget)
        return;
    if (!m_animated || m_started) {
        setAlphaDirectly(widget, alpha);
        return;
    }
    const qreal current = ViewAnimator::alpha(widget);
    auto *effect = ensureOpacityEffect(widget);
    stopAnimation(effect, alphaAnimationProperty);
    // For an opaque widget asked for 1.0 the effect may have been created just above; applyAlpha()
    // removes it again and no animation is queued.
    if (qFuzzyCompare(current, alpha)) {
        applyAlpha(widget, alpha);
        return;
    }
    if (!m_group)
        m_group = newAnimationGroup();
    // The opacity animation targets the effect, not the widget, and keeps the default linear
    // curve, unlike the eased frame animation.
    auto *animation = new QPropertyAnimation(effect, "opacity", m_group);
    animation->setDuration(m_durationMs);
    animation->setStartValue(current);
    animation->setEndValue(alpha);
    effect->setProperty(alphaAnimationProperty, QVariant::fromValue<QObject *>(animation));
    QObject::connect(
        animation, &QAbstractAnimation::finished, effect, [widget, effect, animation, alpha] {
            if (effect->property(alphaAnimationProperty).value<QObject *>() != animation)
                return;
            effect->setProperty(alphaAnimationProperty, QVariant());
            if (alpha >= 1.0)
                widget->setGraphicsEffect(
                    nullptr); // deletes the effect, and with it this connection
        });
    m_group->addAnimation(animation);
}

void ViewAnimator::start()
{
    if (m_started)
        return;
    // Set before the handler runs, so a handler that calls start() again returns at once, and
    // later setFrame() or setAlpha() calls apply directly.
    m_started = true;
    // The group can be empty although changes were queued: setting a frame directly after queuing
    // one takes its animation out of the group.
    if (!m_group || m_group->animationCount() == 0) {
        delete m_group;
        if (m_completion)
            m_completion();
        return;
    }
    // The handler is bound here, so one set after start() has no effect.
    if (m_completion)
        QObject::connect(m_group, &QAbstractAnimation::finished, m_group, m_completion);
    m_group->start(QAbstractAnimation::DeleteWhenStopped);
}
