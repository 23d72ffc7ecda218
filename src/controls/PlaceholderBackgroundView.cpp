/*
 * Paints a rounded, antialiased plate whose colour is cached and read again when the palette
 * changes. The fade opacity scales both the plate and the colour of its shadow effect, so an
 * animation needs to drive only that one property.
 */
#include "PlaceholderBackgroundView.h"

#include "platform/CommonColorsHelper.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

PlaceholderBackgroundView::PlaceholderBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    updateBackgroundProperties();
}

void PlaceholderBackgroundView::updateBackgroundProperties()
{
    m_color = CommonColorsHelper::predominentBackgroundColor();
    update();
}

void PlaceholderBackgroundView::setFadeOpacity(qreal opacity)
{
    m_fade = opacity;
    // The effect is attached from outside and may be absent. At an opacity of 0.5 the shadow's
    // alpha is 0.05 * 0.5 = 0.025.
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect()))
        shadow->setColor(CommonColorsHelper::colorWithAlpha(Qt::black, ShadowOpacity * opacity));
    update();
}

void PlaceholderBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(m_fade);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
    p.fillPath(path, m_color);
}

void PlaceholderBackgroundView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The cached colour would otherwise stay that of the former palette.
    if (event->type() == QEvent::PaletteChange)
        updateBackgroundProperties();
}
