/*
 * Paints a table's row background, stripes and merged selection beneath the cells, and centres a
 * spinner over it. The mixin's paint handler calls drawBackgroundInClipRect and then
 * highlightSelectionInClipRect before Qt paints the cells. Both get their row geometry from
 * rowRectsInRect, in viewport coordinates, and leave the arithmetic of stripes and runs to
 * AquaSelectionViewSupport.
 */
#include "AquaSelectionTableView.h"

#include "AquaSelectionTableRowView.h"
#include "ControlsSpinner.h"
#include "ControlsColors.h"
#include "platform/widgets/WindowTint.h"

#include <QHeaderView>
#include <QPainter>

using namespace AquaSelectionViewSupport;

AquaSelectionTableView::AquaSelectionTableView(QWidget *parent)
    : AquaSelectionViewMixin<QTableView>(parent)
{
    awakeFromNib();
}

AquaSelectionTableView::~AquaSelectionTableView()
{
    // Runs before the base destructors, so the appearance observer, which captures this, is
    // removed while the object is still whole.
    teardown();
}

void AquaSelectionTableView::awakeFromNib()
{
    // A second pass through setUpSelectionLook would install another delegate and register another
    // observer.
    if (m_awakeFromNibAlreadyCalled)
        return;
    m_awakeFromNibAlreadyCalled = true;
    m_useAlternateColor = true;
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    verticalHeader()->hide();
    setUpSelectionLook();
}

QColor AquaSelectionTableView::alternateRowColor() const
{
    return ControlsColors::alternatingTableViewBackgroundColorForTintColor(
        tintColorIfAvailableOrNull(this));
}

QColor AquaSelectionTableView::rowBackgroundColor(int row) const
{
    // Parity goes by the model's row number, so hidden rows count too: with row 1 hidden, rows 0
    // and 2 meet in the same colour.
    if (alternatingRowColors() && row % 2 != 0)
        return alternateRowColor();
    return normalRowColor();
}

QList<RowRect> AquaSelectionTableView::rowRectsInRect(const QRectF &clip) const
{
    QList<RowRect> rows;
    if (!model())
        return rows;
    const int count = model()->rowCount(rootIndex());
    if (count == 0)
        return rows;
    int first = rowAt(int(clip.top()));
    // rowAt answers -1 where there is no row. A clip that starts above row 0 begins at row 0; one
    // that starts below the rows begins at count, so the loop adds nothing.
    if (first < 0)
        first = clip.top() < rowViewportPosition(0) ? 0 : count;
    for (int row = first; row < count; ++row) {
        if (isRowHidden(row))
            continue;
        const int y = rowViewportPosition(row);
        if (y >= clip.bottom())
            break;
        rows.append({row, QRectF(0, y, viewport()->width(), rowHeight(row))});
    }
    return rows;
}

double AquaSelectionTableView::stripePitch() const
{
    return verticalHeader()->defaultSectionSize();
}

void AquaSelectionTableView::drawBackgroundInClipRect(QPainter &painter, const QRectF &clip)
{
    const QColor normal = normalRowColor();
    painter.fillRect(clip, normal);
    const QColor alternate = alternateRowColor();
    if (!alternatingRowColors() || !alternate.isValid())
        return;
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    // Without rows the stripes still follow scrolling: an offset of 30 puts the origin at -30.
    const double origin = count > 0 ? rowViewportPosition(0) : -verticalOffset();
    const double lastBottom =
        count > 0 ? rowViewportPosition(count - 1) + rowHeight(count - 1) : origin;
    for (const QRectF &stripe :
         alternateStripes(clip, rowRectsInRect(clip), count, lastBottom, origin, stripePitch()))
        painter.fillRect(stripe, alternate);
}

void AquaSelectionTableView::highlightSelectionInClipRect(QPainter &painter, const QRectF &clip)
{
    if (selectionMode() == QAbstractItemView::NoSelection || !selectionModel())
        return;
    // Takes the whole viewport, not the clip, because a run is rounded only at its ends. With rows
    // 2 to 5 selected and just row 4 repainted, the shape must still span all four, or corners
    // would appear in the middle of the run.
    const QList<RowRect> rows =
        rowRectsInRect(QRectF(0, 0, viewport()->width(), viewport()->height()));
    const QModelIndex root = rootIndex();
    const QList<QRectF> shapes = selectionShapes(
        rows, [this, root](int row) { return selectionModel()->isRowSelected(row, root); });
    const bool key = selectionUsesKeyLook();
    const QColor base = tintColorIfAvailableOrNull(this);
    for (const QRectF &shape : shapes) {
        if (shape.intersects(clip))
            AquaSelectionTableRowView::drawSelectionInRect(painter, shape, base, key, this);
    }
}

void AquaSelectionTableView::showProgressIndicator(bool show)
{
    if (show) {
        if (!m_spinner) {
            // Created on first use and then kept. It is a child of the table, not of the viewport,
            // which matches the table size that placeSpinner centres it in.
            m_spinner = new ControlsSpinner(this);
            m_spinner->resize(32, 32);
        }
        placeSpinner();
        m_spinner->show();
        m_spinner->raise();
        m_spinner->startAnimation();
    } else if (m_spinner) {
        m_spinner->hide();
        m_spinner->stopAnimation();
    }
    viewport()->update();
}

bool AquaSelectionTableView::progressIndicatorIsVisible() const
{
    // isHidden tells whether the spinner itself was hidden, so the answer stays true while the
    // table's window is not on screen.
    return m_spinner && !m_spinner->isHidden();
}

void AquaSelectionTableView::placeSpinner()
{
    if (!m_spinner)
        return;
    // 16 is half the size set in showProgressIndicator, so the two must change together. A width
    // of 301 gives 151 - 16 = 135.
    m_spinner->move(int(std::round(width() / 2.0)) - 16, int(std::round(height() / 2.0)) - 16);
}

void AquaSelectionTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeSpinner();
}

