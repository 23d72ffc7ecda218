/*
 * Lays out an icon and a title in a header and supplies the rounded box behind them, optionally
 * with an arrow on its right side. The box is not painted by this widget: paintBoxInParent draws
 * it with a painter in the parent's coordinates, because shadow and arrow reach beyond the
 * widget's own bounds, where Qt would clip them. Setters and events that affect the box therefore
 * ask the parent to repaint. The outline is cached by the layout step, and the colours are worked
 * out anew for each painting.
 */
#include "SearchAndReplacePaneOptionsGroupView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

SearchAndReplacePaneOptionsGroupView::SearchAndReplacePaneOptionsGroupView(QWidget *parent)
    : QWidget(parent)
{
    m_iconView = new QLabel(this);
    // Provisional size; the layout step puts the icon at its real place.
    m_iconView->setGeometry(0, 0, 100, 100);
    m_label = new QLabel(this);
    m_label->setFont(TQDrawing_FontHelper::systemFontOfSize(20));
}

QString SearchAndReplacePaneOptionsGroupView::groupName() const
{
    return m_label->text();
}

void SearchAndReplacePaneOptionsGroupView::setGroupName(const QString &name)
{
    m_label->setText(name);
    m_label->adjustSize();
    updateBox();
}

void SearchAndReplacePaneOptionsGroupView::setGroupIcon(const QImage &icon)
{
    // Skips the scaling and tinting below when the same image is set again.
    if (icon == m_icon)
        return;
    m_icon = icon;
    updateIcon();
}

void SearchAndReplacePaneOptionsGroupView::setHighlightColor(const QColor &color)
{
    if (color == m_highlightColor)
        return;
    m_highlightColor = color;
    QPalette p = m_label->palette();
    // Only the label's palette is changed, so this widget gets no palette event from it and the
    // box is refreshed explicitly below.
    p.setColor(QPalette::WindowText, color);
    m_label->setPalette(p);
    updateIcon();
    updateBox();
}

void SearchAndReplacePaneOptionsGroupView::setShowArrow(bool show)
{
    if (show == m_showArrow)
        return;
    m_showArrow = show;
    // The arrow is part of the cached outline, so the outline must be rebuilt before the repaint.
    layoutHeaderSubViewsAndReturnHeightForWidth(width(), true, false);
    updateBox();
}

void SearchAndReplacePaneOptionsGroupView::updateBox()
{
    // Updating this widget alone would leave the shadow and the arrow stale, as they lie in the
    // parent's area.
    if (QWidget *parent = parentWidget())
        parent->update();
}

void SearchAndReplacePaneOptionsGroupView::updateIcon()
{
    if (m_icon.isNull()) {
        m_iconView->clear();
        return;
    }
    // Scaled to physical pixels to stay sharp: a ratio of 2 gives up to 48 by 48 pixels, and the
    // ratio set on the pixmap brings it back to 24 by 24 on screen.
    const qreal ratio = devicePixelRatioF();
    QImage image =
        m_icon.scaled(QSize(24, 24) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Without a valid highlight colour the icon keeps its own colours.
    if (m_highlightColor.isValid())
        image = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(image, m_highlightColor);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    m_iconView->setPixmap(pixmap);
}

// Places icon and label, rebuilds the outline and returns the header height. Both flags are
// ignored. The outline follows the widget's actual rect, not the width argument, so it is right
// only once the widget has its final size.
int SearchAndReplacePaneOptionsGroupView::layoutHeaderSubViewsAndReturnHeightForWidth(int width,
                                                                                      bool, bool)
{
    const QRect icon(10, 10, 24, 24);
    m_iconView->setGeometry(icon);
    const int labelHeight = m_label->sizeHint().height();
    // QRect::right() is x + width - 1, here 33, hence the + 1; the label starts at 44. For a width
    // of 300 it is 246 wide and ends at 290, leaving a margin of 10.
    m_label->setGeometry(icon.right() + 1 + 10, 10, width - icon.x() - icon.width() - 20,
                         labelHeight);
    m_shape = shapeInRect(QRectF(rect()).translated(0.5, 0.5).adjusted(0, 0, -1, -1), m_showArrow,
                          CornerRadius, ArrowHeight, ArrowWidth);
    // The taller of label and icon plus 30: a label 18 high gives 54 because the icon's 24 wins,
    // one 31 high gives 61.
    return std::max(labelHeight, icon.height()) + 20 + 10;
}

// Traces the outline clockwise from the left edge below the top left corner. Qt counts arc angles
// counterclockwise from three o'clock, so each corner sweeps by -90.
QPainterPath SearchAndReplacePaneOptionsGroupView::shapeInRect(const QRectF &r, bool withArrow,
                                                               qreal radius, qreal arrowHeight,
                                                               qreal arrowWidth) const
{
    const qreal x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    QPainterPath path;
    path.moveTo(x0, y0 + radius);
    path.arcTo(QRectF(x0, y0, 2 * radius, 2 * radius), 180, -90);
    path.lineTo(x1 - radius, y0);
    path.arcTo(QRectF(x1 - 2 * radius, y0, 2 * radius, 2 * radius), 90, -90);
    // The arrow sits at half height on the right edge, and its tip lies arrowWidth outside r. With
    // r from 0.5 to 53.5 and an arrow 20 high, it spans 17 to 37 with the tip at 27.
    if (withArrow) {
        const qreal m = (y0 + y1) / 2;
        const qreal a = arrowHeight / 2;
        path.lineTo(x1, m - a);
        path.lineTo(x1 + arrowWidth, m);
        path.lineTo(x1, m + a);
    }
    path.lineTo(x1, y1 - radius);
    path.arcTo(QRectF(x1 - 2 * radius, y1 - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(x0 + radius, y1);
    path.arcTo(QRectF(x0, y1 - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    path.closeSubpath();
    return path;
}

SearchAndReplacePaneOptionsGroupView::Look SearchAndReplacePaneOptionsGroupView::currentLook() const
{
    Look look;
    // An inactive window gets a fainter box, with less shadow and a paler stroke.
    const bool main = window() && window()->isActiveWindow();
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    if (dark) {
        look.fill = CommonColorsHelper::blendedColor(
            CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(main ? 0.05
                                                                                         : 0.035),
            main ? 0.1 : 0.07, tint);
        look.shadowOpacity = main ? 0.75 : 0.4;
        look.shadow = Qt::black;
    } else {
        look.fill = CommonColorsHelper::predominentBackgroundColor();
        look.shadowOpacity = main ? 0.2 : 0.1;
        float h = 0, s = 0, v = 0, a = 0;
        tint.toHsv().getHsvF(&h, &s, &v, &a);
        // Qt reports hue -1 for greys, which fromHsvF must not get, so grey or invalid tints give
        // a black shadow. Otherwise the shadow is a dark shade of the tint: saturation 0.8 gives
        // value 0.4.
        look.shadow =
            tint.isValid() && h >= 0 ? QColor::fromHsvF(h, s, 0.5f * s, 1.0f) : QColor(Qt::black);
    }
    look.stroke =
        CommonColorsHelper::colorWithAlpha(CommonColorsHelper::invertedPredominantBackgroundColor(),
                                           main ? 0.125 : (dark ? 0.09 : 0.05));
    look.shadowOffset = main ? QPointF(0.5, 2) : QPointF(0.5, 1);
    look.shadowRadius = main ? 4 : 2.5;
    const qreal scale = devicePixelRatioF();
    // One physical pixel at any scale: a ratio of 2 gives 0.5. The test avoids dividing by zero.
    look.lineWidth = 1.0 / (scale > 0 ? scale : 1.0);
    return look;
}

void SearchAndReplacePaneOptionsGroupView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cached outline depends on the size, so it is rebuilt here before the parent repaints.
    layoutHeaderSubViewsAndReturnHeightForWidth(width(), true, false);
    updateBox();
}

bool SearchAndReplacePaneOptionsGroupView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::PaletteChange:
        // Colours and shadow depend on window activity and appearance, while the outline does not,
        // so a repaint without a new layout is enough.
        updateBox();
        break;
    default:
        break;
    }
    // The event is observed, not consumed; the base class must still get it, as it dispatches
    // resizeEvent among others.
    return QWidget::event(event);
}

void SearchAndReplacePaneOptionsGroupView::paintBoxInParent(QPainter *painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The outline is in this widget's coordinates and the painter in the parent's, so the origin
    // is moved to this widget's corner. save and restore keep that from affecting later drawing.
    painter->translate(geometry().topLeft());
    const Look look = currentLook();
    // A soft shadow: a few widening, fading strokes of the shape, moved by the offset.
    QColor shadow = look.shadow;
    // A radius of 4 gives 4 strokes, 6, 4.5, 3 and 1.5 wide; 2.5 is rounded up to 3 strokes.
    const int steps = int(std::ceil(look.shadowRadius));
    for (int i = steps; i > 0; --i) {
        // All strokes have the same alpha; the fade comes from their overlap, which is densest
        // near the outline. Opacity 0.2 with 4 steps gives 0.04 each.
        shadow.setAlphaF(float(look.shadowOpacity / (steps + 1)));
        painter->setPen(QPen(shadow, i * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(m_shape.translated(look.shadowOffset));
    }
    // Drawn after the shadow, so that the fill covers the part of it that falls inside the box.
    painter->setPen(QPen(look.stroke, look.lineWidth));
    painter->setBrush(look.fill);
    painter->drawPath(m_shape);
    painter->restore();
}
