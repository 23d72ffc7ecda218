/*
 * Draws one wrapped, horizontally centred text over its own area and leaves the background alone.
 * A changed string schedules a repaint, and painting works out its rectangle from the current
 * size, so nothing is stored that a resize could make stale.
 */
#include "media/MediaViewPlaceholderView.h"

#include "platform/CommonColorsHelper.h"

#include <QPainter>

MediaViewPlaceholderView::MediaViewPlaceholderView(QWidget *parent)
    : QWidget(parent)
{
    // Clicks reach the widget beneath, although this one lies over it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MediaViewPlaceholderView::setPlaceholderString(const QString &text)
{
    if (text == m_placeholderString)
        return;
    m_placeholderString = text;
    update();
}

// A view of 400 by 200 gives a rectangle of 200 by 120 at (100, 80); fractions are rounded
// outwards.
QRect MediaViewPlaceholderView::textRect() const
{
    // The block starts 40 % of the height below the top edge.
    return QRectF(0.25 * width(), 0.4 * height(), 0.5 * width(), 0.6 * height()).toAlignedRect();
}

void MediaViewPlaceholderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(CommonColorsHelper::colorWithAlpha(CommonColorsHelper::invertedPredominantBackgroundColor(), 0.75));
    painter.drawText(textRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_placeholderString);
}
