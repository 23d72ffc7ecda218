/*
 * Paints field frames as a filled rounded rectangle, with a hairline stroke added for white
 * backgrounds, and paints the focus ring as a stroke of its own. The class keeps no state: colours
 * come from the view passed in or from the current appearance. The drawing methods wrap their
 * painter changes in save and restore, so the caller's pen, brush and hints come back unchanged,
 * and a null painter draws nothing. The ring has to be drawn after the frame, whose fill would
 * cover it.
 */
#include "FreeformControlsBorderedFrameDrawing.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

void fillFrame(QPainter *painter, const QRectF &rect, const QColor &color)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    fill.addRoundedRect(rect, FreeformControlsBorderedFrameDrawing::CornerRadius,
                        FreeformControlsBorderedFrameDrawing::CornerRadius);
    painter->fillPath(fill, color);
}

} // namespace

// Turns the view's pixel ratio into the width of one physical pixel: a ratio of 2 gives 0.5.
// Without a view, or with a ratio that is not positive, it falls back to 1.
qreal FreeformControlsBorderedFrameDrawing::devicePixel(const QWidget *view)
{
    const qreal ratio = view ? view->devicePixelRatioF() : 1.0;
    return ratio > 0 ? 1.0 / ratio : 1.0;
}

QColor FreeformControlsBorderedFrameDrawing::whiteBackgroundFillColor(const QWidget *view)
{
    return CommonColorsHelper::blendedColor(tintColorIfAvailableOrDefaultColor(view), 0.96,
                                            CommonColorsHelper::predominentBackgroundColor());
}

QColor FreeformControlsBorderedFrameDrawing::whiteBackgroundStrokeColor(const QWidget *view)
{
    const QColor tint = tintColorIfAvailableOrDefaultColor(view);
    if (CommonColorsHelper::isDarkAppearance())
        return CommonColorsHelper::colorWithAlpha(
            CommonColorsHelper::blendedColor(Qt::white, 0.5, tint), 0.35);
    return CommonColorsHelper::colorWithAlpha(tint, 0.15);
}

QColor FreeformControlsBorderedFrameDrawing::tintedBackgroundFillColor()
{
    return CommonColorsHelper::predominentBackgroundColor();
}

void FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForWhiteBackgroundInRect(
    QPainter *painter, const QRectF &rect, const QWidget *view)
{
    if (!painter)
        return;
    painter->save();
    fillFrame(painter, rect, whiteBackgroundFillColor(view));
    const qreal p = devicePixel(view);
    QPen pen(whiteBackgroundStrokeColor(view));
    pen.setWidthF(p);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving the path in by half the line keeps the whole stroke
    // inside rect: at ratio 2 the line is 0.5 wide and the path lies 0.25 in.
    painter->drawRoundedRect(rect.adjusted(p / 2, p / 2, -p / 2, -p / 2), CornerRadius,
                             CornerRadius);
    painter->restore();
}

void FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForTintedBackgroundInRect(
    QPainter *painter, const QRectF &rect, const QWidget *)
{
    if (!painter)
        return;
    painter->save();
    fillFrame(painter, rect, tintedBackgroundFillColor());
    painter->restore();
}

void FreeformControlsBorderedFrameDrawing::drawFocusBorderedFrameInRect(QPainter *painter,
                                                                        const QRectF &rect,
                                                                        const QWidget *view)
{
    if (!painter)
        return;
    // The mask of the focus ring: drawn as a ring of the tint colour around it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor ring = tintColorIfAvailableOrDefaultColor(view);
    ring.setAlphaF(0.6);
    QPen pen(ring);
    pen.setWidthF(2.0);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(rect.adjusted(1.5, 1.5, -1.5, -1.5), 0.66, 0.66);
    painter->restore();
}
