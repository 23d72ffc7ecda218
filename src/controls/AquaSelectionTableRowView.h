#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// The look of the program's rows: the rounded selection, the row backgrounds and group rows.
// Item views here have no row views of their own; the tables and outlines paint rows through
// these operations.
class AquaSelectionTableRowView
{
public:
    // The selection colour for a base colour (invalid: none) in the key or the inactive look.
    static QColor selectionColor(const QColor &baseColor, bool keyView, const QWidget *view);
    // The rounded selection: radius 6, over the rectangle inset by 5 horizontally and 1
    // vertically.
    static QRectF selectionShapeRect(const QRectF &rect);
    static void drawSelectionInRect(QPainter &painter, const QRectF &rect, const QColor &baseColor,
                                    bool keyView, const QWidget *view);
};

// Group rows fill their bounds with the background shifted slightly toward its inverse and
// blended toward the tint.
class AquaSelectionTableGroupRowView
{
public:
    static QColor groupRowColor(const QWidget *view);
    static void drawBackgroundInRect(QPainter &painter, const QRectF &rect, const QWidget *view);
};
