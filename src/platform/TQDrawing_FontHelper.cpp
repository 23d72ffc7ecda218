/*
 * Builds fonts from copies of the application or fixed-pitch system font, leaving the originals
 * unchanged. A size of zero or less keeps the size that font already has.
 */
#include "TQDrawing_FontHelper.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

QFont TQDrawing_FontHelper::systemFontOfSize(qreal pointSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    // Set even for the default argument, so a bold application font still yields a normal one.
    font.setWeight(weight);
    return font;
}

QFont TQDrawing_FontHelper::boldSystemFontOfSize(qreal pointSize)
{
    return systemFontOfSize(pointSize, QFont::Bold);
}

QFont TQDrawing_FontHelper::semiboldSystemFontOfSize(qreal pointSize)
{
    return systemFontOfSize(pointSize, QFont::DemiBold);
}

QFont TQDrawing_FontHelper::monospacedSystemFontOfSize(qreal pointSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

qreal TQDrawing_FontHelper::systemFontSize()
{
    // pointSizeF() is -1 for a font sized in pixels, hence the fallback.
    const qreal size = QGuiApplication::font().pointSizeF();
    return size > 0 ? size : 13.0;
}

qreal TQDrawing_FontHelper::smallSystemFontSize()
{
    // A size of 13 gives 11, while 9 gives 8 and not 7.
    return std::max(systemFontSize() - 2.0, 8.0);
}
