/*
 * Draws a filled ellipse whose size follows an endless animation. showAndAnimate creates the
 * animation, each value it reports is stored in m_scale and triggers a repaint, and hideAndStop
 * removes it again. The animation pointer doubles as the running state, so without it nothing is
 * painted.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator.h"

#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton.h"

#include <QPainter>
#include <QVariantAnimation>

using Indicator = MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator;

Indicator::MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator(
    MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton *button)
    : QWidget(button)
    , m_button(button)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    hide();
}

Indicator::~MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator()
{
    teardown();
}

void Indicator::teardown()
{
    hideAndStop();
    m_button = nullptr;
}

void Indicator::showAndAnimate()
{
    show();
    // A repeated call only shows the widget again; the running pulse is neither restarted nor
    // doubled.
    if (m_animation)
        return;
    updateBouncingCircleColor();
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(1.0);
    // The dot shrinks to 0.4 of its size at 750 ms and is back at full size at 1500 ms. Start and
    // end are equal, so the loop has no jump.
    animation->setKeyValueAt(0.5, 0.4);
    animation->setEndValue(1.0);
    animation->setDuration(1500);
    animation->setLoopCount(-1);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scale = v.toReal();
        update();
    });
    m_animation = animation;
    animation->start();
}

void Indicator::hideAndStop()
{
    hide();
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        // Deletion is deferred, so the pointer is cleared by hand to let the next showAndAnimate
        // start afresh.
        m_animation = nullptr;
    }
    m_scale = 1.0;
}

void Indicator::setDotAlpha(qreal alpha)
{
    m_alpha = alpha;
    update();
}

void Indicator::updateBouncingCircleColor()
{
    if (m_button)
        m_color = m_button->iconColor();
    update();
}

void Indicator::paintEvent(QPaintEvent *)
{
    if (!m_animation)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setOpacity(m_alpha);
    const QRectF r(0, 0, width(), height() - 0.5);
    const QPointF c = r.center();
    const qreal rx = r.width() / 2 * m_scale;
    const qreal ry = r.height() / 2 * m_scale;
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(c, rx, ry);
}
