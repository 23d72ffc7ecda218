/*
 * Draws a number in a capsule and works out the width that capsule needs. Both jobs are static
 * methods taking plain values, so a live button and a row painted without one share them.
 * setCounter repaints but does not resize: the owner asks neededWidthForHeight afterwards and sets
 * the geometry.
 */
#include "BookContentsListBaseItemCounterButton.h"

#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

BookContentsListBaseItemCounterButton::BookContentsListBaseItemCounterButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to the row underneath, as if the counter were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(17, 17);
}

void BookContentsListBaseItemCounterButton::setCounter(quint64 counter)
{
    if (counter == m_counter)
        return;
    m_counter = counter;
    update();
}

void BookContentsListBaseItemCounterButton::setBackgroundStyle(int style)
{
    m_backgroundStyle = style;
    update();
}

int BookContentsListBaseItemCounterButton::neededWidthForCounter(quint64 counter, int height)
{
    // Text counts for at most 100, with 4 on both sides. At height 17, a text 7 wide needs 15 and
    // gets 17, one 21 wide gets 29, and a very long one stops at 108. Going through float drops
    // tiny remainders that ceil would turn into an extra pixel.
    const QFontMetricsF metrics{QFont()};
    const qreal textWidth = std::min<qreal>(MaxCounterStringWidth,
                                            metrics.horizontalAdvance(QString::number(qlonglong(counter))));
    return int(std::ceil(float(std::max<qreal>(height, 2 * CounterBackgroundInset + textWidth))));
}

int BookContentsListBaseItemCounterButton::neededWidthForHeight(int height) const
{
    return neededWidthForCounter(m_counter, height);
}

void BookContentsListBaseItemCounterButton::drawCounter(QPainter &painter, const QRectF &rect, quint64 counter,
                                                        bool emphasized, const QColor &tintColor, bool dark)
{
    // The caller may go on painting with the same painter, so its pen and render hints are put
    // back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::white;
    if (!emphasized)
        fill = CommonColorsHelper::colorWithAlpha(
            CommonColorsHelper::blendedColor(tintColor, dark ? 0.25 : 0.5, Qt::black), 0.6);
    QPainterPath capsule;
    capsule.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.fillPath(capsule, fill);
    QColor text = emphasized ? (tintColor.isValid() ? tintColor : QColor(Qt::white)) : QColor(Qt::white);
    if (dark)
        text.setAlphaF(0.75);
    painter.setPen(text);
    painter.drawText(rect, Qt::AlignCenter, QString::asprintf("%ld", long(counter)));
    painter.restore();
}

void BookContentsListBaseItemCounterButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawCounter(painter, QRectF(rect()), m_counter, m_backgroundStyle == 1,
                PaneColors::tintColorIfAvailableOrDefaultColor(this), CommonColorsHelper::isDarkAppearance());
}
