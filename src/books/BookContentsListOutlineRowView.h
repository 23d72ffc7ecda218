#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

// How a row of the book contents outline is drawn behind its item: the selection in the tint
// colour and the lines that close chapters.
class BookContentsListOutlineRowView
{
public:
    static QColor selectionColor(const QWidget *view, bool emphasized);
    static void drawSelectionInRect(QPainter &painter, const QRectF &rect, const QWidget *view, bool emphasized);
    // A line along the bottom edge of the row, 10 points in from its left edge.
    static void drawSeparatorInRect(QPainter &painter, const QRectF &rowRect);
};
