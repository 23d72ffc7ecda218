/*
 * Draws twelve round-capped spokes that fade with their distance behind a leading spoke; a timer
 * moves the lead on by one spoke every 80 ms, a full turn in 960 ms.
 */
#include "ControlsSpinner.h"

#include "platform/CommonColorsHelper.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

ControlsSpinner::ControlsSpinner(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ControlsSpinner::startAnimation()
{
    m_timer->start();
}

void ControlsSpinner::stopAnimation()
{
    m_timer->stop();
}

bool ControlsSpinner::isAnimating() const
{
    return m_timer->isActive();
}

void ControlsSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double r = std::min(width(), height()) / 2.0;
    const QColor base = CommonColorsHelper::labelColor();
    for (int i = 0; i < 12; ++i) {
        // The -90 puts spoke 0 at twelve o'clock; y grows downwards, so the spokes run clockwise.
        const double angle = (i * 30.0 - 90.0) * M_PI / 180.0;
        // Steps since spoke i led; the added 12 keeps the remainder from going negative. With
        // m_step 2 and i 5 the age is 9, so alpha is 4/13.
        const int age = (m_step - i + 12) % 12;
        p.setPen(QPen(CommonColorsHelper::colorWithAlpha(base, 1.0 - age / 13.0), r * 0.16,
                      Qt::SolidLine, Qt::RoundCap));
        const QPointF dir(std::cos(angle), std::sin(angle));
        p.drawLine(c + dir * r * 0.45, c + dir * r * 0.9);
    }
}
