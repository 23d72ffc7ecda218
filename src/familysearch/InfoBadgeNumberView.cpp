/*
 * Draws a count as a capsule sized to its digits. The owner sets the number, asks requiredSize()
 * for the room and gives the widget that geometry; measuring and painting share numberFont(), so
 * the digits fit what was measured. Mouse events pass through to the widget underneath.
 */
#include "familysearch/InfoBadgeNumberView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

InfoBadgeNumberView::InfoBadgeNumberView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("numberView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont InfoBadgeNumberView::numberFont() const
{
    QFont f = font();
    f.setPointSizeF(12);
    f.setBold(true);
    return f;
}

void InfoBadgeNumberView::setNumberToDisplay(qint64 number)
{
    // A new view holds -1 with no text, so setting -1 on it leaves it blank.
    if (number == m_numberToDisplay)
        return;
    m_numberToDisplay = number;
    m_text = QString::number(number);
    update();
}

QSize InfoBadgeNumberView::requiredSize() const
{
    const QFontMetrics metrics(numberFont());
    const QRect fitted = metrics.boundingRect(QRect(0, 0, 100, 100), Qt::AlignCenter, m_text);
    // Digits measuring 14 × 19 ask for 34 × 35.
    return QSize(int(std::ceil(qMin(100, fitted.width()) + 20.0)), int(std::ceil(qMin(100, fitted.height()) + 16.0)));
}

void InfoBadgeNumberView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(4, 4, -4, -4);
    const qreal radius = (qMin(width(), height()) - 8) / 2.0;
    QPainterPath path;
    path.addRoundedRect(capsule, radius, radius);
    // The shadow shows only outside the translucent capsule.
    painter.fillPath(path.translated(1, 1), QColor(0, 0, 0, int(0.4 * 255)));
    // Source replaces pixels; with SourceOver a transparent fill would change nothing and the
    // shadow would darken the red.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(path, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillPath(path, QColor(255, 0, 0, int(0.9 * 255)));
    painter.setFont(numberFont());
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
