#include "FreeformControlsSectionBezelBackgroundView.h"

#include "freeform/FreeformControlsBorderedFrameDrawing.h"
#include "platform/CommonColorsHelper.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

FreeformControlsSectionBezelBackgroundView::FreeformControlsSectionBezelBackgroundView(
    const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FreeformControlsSectionBezelBackgroundView::setBackground(int background)
{
    if (m_background == background)
        return;
    m_background = background;
    update();
}

QColor FreeformControlsSectionBezelBackgroundView::backgroundColorForStyle(int style,
                                                                           int appearance,
                                                                           const QColor &tint)
{
    const bool dark = appearance == CommonColorsHelper::Dark;
    if (style == 1)
        return CommonColorsHelper::colorWithAlpha(
            CommonColorsHelper::invertedPredominantBackgroundColor(), dark ? 0.05 : 0.03);
    if (style == 2)
        return CommonColorsHelper::blendedColor(tint, dark ? 0.9 : 0.97,
                                                CommonColorsHelper::predominentBackgroundColor());
    return QColor();
}

QColor FreeformControlsSectionBezelBackgroundView::borderColorForStyle(int style, int appearance,
                                                                       const QColor &tint)
{
    const bool dark = appearance == CommonColorsHelper::Dark;
    if (style == 1)
        return CommonColorsHelper::colorWithAlpha(
            CommonColorsHelper::invertedPredominantBackgroundColor(), dark ? 0.2 : 0.1);
    if (style == 2) {
        if (dark)
            return CommonColorsHelper::colorWithAlpha(
                CommonColorsHelper::blendedColor(tint, 0.35, Qt::white), 0.35);
        return CommonColorsHelper::colorWithAlpha(tint, 0.1);
    }
    return QColor();
}

void FreeformControlsSectionBezelBackgroundView::paintEvent(QPaintEvent *)
{
    if (m_background != 1 && m_background != 2)
        return;
    const int appearance = CommonColorsHelper::userInterfaceAppearance();
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    const qreal p = FreeformControlsBorderedFrameDrawing::devicePixel(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = QRectF(rect()).adjusted(p / 2, p / 2, -p / 2, -p / 2);
    path.addRoundedRect(r, 10, 10);
    painter.fillPath(path, backgroundColorForStyle(m_background, appearance, tint));
    QPen pen(borderColorForStyle(m_background, appearance, tint));
    pen.setWidthF(p);
    painter.setPen(pen);
    painter.drawPath(path);
}

void FreeformControlsSectionBezelBackgroundView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

void FreeformControlsSectionBezelBackgroundView::tintColorHasBeenChangedForced(bool)
{
    update();
}
