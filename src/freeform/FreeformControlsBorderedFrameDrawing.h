#pragma once

#include "platform/PlatformControlMetrics.h"

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// The one drawing of field frames in forms: a flat rounded frame for fields on a white
// background, a filled one for fields on a tinted background, and the focus-ring shape.
// Bordered text fields, labels and pop-ups of forms and the date entry field use it.
class FreeformControlsBorderedFrameDrawing
{
public:
    // Padding of the field interior inside the frame.
    static constexpr int InteriorInset = PlatformControlMetrics::BorderedFieldInteriorInset;
    static constexpr int CornerRadius = 2;

    static void drawBorderedFrameSuiteableForWhiteBackgroundInRect(QPainter *painter,
                                                                   const QRectF &rect,
                                                                   const QWidget *view);
    static void drawBorderedFrameSuiteableForTintedBackgroundInRect(QPainter *painter,
                                                                    const QRectF &rect,
                                                                    const QWidget *view);
    static void drawFocusBorderedFrameInRect(QPainter *painter, const QRectF &rect,
                                             const QWidget *view);

    // The colours, for callers that draw the same frame another way.
    static QColor whiteBackgroundFillColor(const QWidget *view);
    static QColor whiteBackgroundStrokeColor(const QWidget *view);
    static QColor tintedBackgroundFillColor();
    // One device pixel of the view's screen, in points.
    static qreal devicePixel(const QWidget *view);
};
