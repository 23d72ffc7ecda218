/*
 * Reports the start and end of a left-button drag to two optional callbacks.
 */
#include "NSBeginEndSlider.h"

#include <QMouseEvent>

NSBeginEndSlider::NSBeginEndSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
}

void NSBeginEndSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_tracking = true;
        // Runs before the base class handles the press, so the receiver still sees the old value.
        if (m_begin)
            m_begin(this);
    }
    QSlider::mousePressEvent(event);
}

void NSBeginEndSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // Base class first, so the end action sees the final value.
    QSlider::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_tracking) {
        m_tracking = false;
        if (m_end)
            m_end(this);
    }
}
