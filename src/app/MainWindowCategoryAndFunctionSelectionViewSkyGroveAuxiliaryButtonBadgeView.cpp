/*
 * Paints a small rounded plate holding one or two red arrows. The two flags decide everything:
 * each setter asks for a repaint when its flag changes, and painting reads both to choose the
 * plate's width and the part of it each arrow takes. With neither flag set nothing is drawn, so
 * the widget can stay shown while empty.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView.h"

#include "platform/CommonColorsHelper.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

using BadgeView = MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView;

BadgeView::MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void BadgeView::setShowUpArrow(bool show)
{
    if (m_up == show)
        return;
    m_up = show;
    update();
}

void BadgeView::setShowDownArrow(bool show)
{
    if (m_down == show)
        return;
    m_down = show;
    update();
}

QRect BadgeView::plateRect() const
{
    // The narrower plate keeps to the right edge: at a width of 30 the left 10 pixels (10.5
    // rounded down) stay empty and the plate is 20 wide.
    if (m_up != m_down) {
        const qreal x = std::floor(width() * 0.35);
        return QRect(int(x), 0, width() - int(x), height());
    }
    return rect();
}

void BadgeView::drawArrowInRect(QPainter &p, const QRectF &r, bool up, const QColor &color)
{
    // A downward arrow with its head in the lower 60 % (y down here); the up arrow is mirrored.
    const qreal x = r.x(), w = r.width(), h = r.height();
    // f runs from the tail at 0 to the tip at 1. In a rectangle from y 3 to 13 the tip lands at 13
    // for the down arrow and at 3 for the up arrow, from the same list of points.
    auto yOf = [&](qreal f) { return up ? r.y() + h * (1.0 - f) : r.y() + h * f; };
    QPolygonF arrow;
    arrow << QPointF(x + 0.5 * w, yOf(1.0)) << QPointF(x + w, yOf(0.4)) << QPointF(x + 0.6 * w, yOf(0.4))
          << QPointF(x + 0.6 * w, yOf(0.0)) << QPointF(x + 0.4 * w, yOf(0.0))
          << QPointF(x + 0.4 * w, yOf(0.4)) << QPointF(x, yOf(0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(arrow);
}

void BadgeView::paintEvent(QPaintEvent *)
{
    if (!m_up && !m_down)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const bool light = CommonColorsHelper::userInterfaceAppearance() == 0;
    const bool main = window() && window()->isActiveWindow();
    const QRectF plate = plateRect();
    QPainterPath fill;
    fill.addRoundedRect(plate.adjusted(1, 1, -1, -1), 3.5, 3.5);
    p.fillPath(fill, light ? CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.025)
                           : CommonColorsHelper::predominentBackgroundColor());
    const qreal scale = devicePixelRatioF();
    const qreal d = scale > 1 ? 1.25 : 1.5;
    QColor stroke = CommonColorsHelper::invertedPredominantBackgroundColor();
    stroke.setAlphaF(light ? (main ? 0.175 : 0.1) : (main ? 0.7 : 0.4));
    // One device pixel: 0.5 units at a scale of 2.
    p.setPen(QPen(stroke, 1.0 / scale));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(d, d, -d, -d), 3, 3);
    const QRectF area = plate.adjusted(3, 3, -3, -3);
    const QColor red = QColor::fromRgbF(0.75f, 0.0f, 0.0f,
                                        float(light ? (main ? 0.75 : 0.4) : (main ? 1.0 : 0.5)));
    const QRectF left(area.x(), area.y(), area.width() / 2, area.height());
    const QRectF right(area.x() + area.width() / 2, area.y(), area.width() / 2, area.height());
    if (m_down)
        drawArrowInRect(p, m_up ? left : area, false, red);
    if (m_up)
        drawArrowInRect(p, m_down ? right : area, true, red);
}
