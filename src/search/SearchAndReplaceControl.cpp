/*
 * Supplies the shared drawing and colours for the search-and-replace fields, without any state of
 * its own. A control draws the bordered frame first, the focus ring over it when it has the focus,
 * and its text last, which works because applyTextColors makes the field's own background
 * transparent.
 */
#include "SearchAndReplaceControl.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

qreal SearchAndReplaceControl::frameLineWidth(const QWidget *view)
{
    // At a ratio of 2 the line is 0.5 wide. A null view or a ratio that is not positive gives 1.
    const qreal scale = view ? view->devicePixelRatioF() : 1.0;
    return 1.0 / (scale > 0 ? scale : 1.0);
}

QColor SearchAndReplaceControl::frameFillColor(const QWidget *view)
{
    const QColor tint = tintColorIfAvailableOrDefaultColor(view);
    return CommonColorsHelper::blendedColor(tint, 0.96,
                                            CommonColorsHelper::predominentBackgroundColor());
}

QColor SearchAndReplaceControl::frameStrokeColor(const QWidget *view)
{
    const QColor tint = tintColorIfAvailableOrDefaultColor(view);
    if (CommonColorsHelper::isDarkAppearance())
        return CommonColorsHelper::colorWithAlpha(
            CommonColorsHelper::blendedColor(Qt::white, 0.5, tint), 0.35);
    return CommonColorsHelper::colorWithAlpha(tint, 0.15);
}

void SearchAndReplaceControl::drawBorderedFrameInRect(QPainter *painter, const QRectF &rect,
                                                      const QWidget *view)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(frameFillColor(view));
    painter->drawRoundedRect(rect, 2, 2);
    const qreal s = frameLineWidth(view);
    QPen pen(frameStrokeColor(view), s);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Inset by half the line so the stroke stays within the rectangle; centred on the edge, half
    // of it would fall outside.
    painter->drawRoundedRect(rect.adjusted(s / 2, s / 2, -s / 2, -s / 2), 2, 2);
    painter->restore();
}

void SearchAndReplaceControl::drawFocusBorderedFrameInRect(QPainter *painter, const QRectF &rect,
                                                           const QWidget *view)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor focus = view ? view->palette().color(QPalette::Highlight) : QColor(Qt::blue);
    focus.setAlphaF(0.6);
    painter->setPen(QPen(focus, 2));
    painter->setBrush(Qt::NoBrush);
    // With a pen of 2 and an inset of 1.5, the ring covers the band from 0.5 to 2.5 inside the
    // edge.
    painter->drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), 0.66, 0.66);
    painter->restore();
}

void SearchAndReplaceControl::applyTextColors(QWidget *field)
{
    QPalette p = field->palette();
    const QColor text = CommonColorsHelper::labelColor();
    const QColor placeholder = CommonColorsHelper::tertiaryLabelColor();
    // setPalette sends a PaletteChange event, and a field may answer that by calling this again.
    // The comparison ends that round and lets paint code call this without changing the palette
    // each time.
    if (p.color(QPalette::Text) == text && p.color(QPalette::PlaceholderText) == placeholder &&
        p.color(QPalette::Base) == Qt::transparent)
        return;
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, placeholder);
    field->setPalette(p);
}
