/*
 * Groups children into rows, then turns the rows into heights and frames, keeping no state between
 * calls. layoutChildren is the entry: when there is a height to fill, it first makes a dry pass to
 * learn the spare height, then runs the pass whose result it returns. Both passes go through
 * layoutRows, which hands each column to layoutColumn; a running y goes down and comes back as the
 * column's bottom.
 */
#include "ConfigurationViewLayout.h"

namespace ConfigurationViewLayout {

bool isPairable(const QList<Child> &children, int index)
{
    if (!children.at(index).prefersTwoColumnLayout)
        return false;
    return (index > 0 && children.at(index - 1).prefersTwoColumnLayout) ||
           (index + 1 < children.size() && children.at(index + 1).prefersTwoColumnLayout);
}

QList<Row> rowsForChildren(const QList<Child> &children)
{
    QList<Row> rows;
    for (int i = 0; i < children.size(); ++i) {
        const bool pairable = isPairable(children, i);
        // A new row starts only when the column count has to change. With children 0, 1 and 2
        // preferring pairs, 3 not, and 4 preferring but without a like neighbour, the rows are
        // [[0, 2], [1]] and [[3, 4]].
        const bool startNew = rows.isEmpty() || (rows.last().size() == 1 && pairable) ||
                              (rows.last().size() == 2 && !pairable);
        if (startNew)
            rows.append(pairable ? Row{{}, {}} : Row{{}});
        Row &row = rows.last();
        if (pairable)
            (row[1].size() < row[0].size() ? row[1] : row[0]).append(i);
        else
            row[0].append(i);
    }
    return rows;
}

namespace {

struct Filling
{
    QList<int> expanding; // indexes of the children that take spare height
    int extra = 0;
};

int layoutColumn(const QList<Child> &children, const QList<int> &column, int x0, int x1, int top,
                 bool isDryRun, bool honorLargerMarginOfLastControl, const Filling &filling,
                 int ySpacing, QList<QRect> &frames)
{
    int y = top;
    for (int k = 0; k < column.size(); ++k) {
        const int index = column.at(k);
        const Child &child = children.at(index);
        int h = child.requiredHeightForWidth ? child.requiredHeightForWidth(x1 - x0) : 0;
        // Integer division drops the remainder: 50 spare pixels over 3 expanding children give 16
        // each and leave 2 unused.
        if (!isDryRun && filling.expanding.contains(index))
            h += filling.extra / int(filling.expanding.size());
        if (k > 0)
            y += child.additionalSpacingBeforeControl;
        if (!isDryRun)
            frames[index] = QRect(x0, y, x1 - x0, h);
        y += h;
        const bool last = k == column.size() - 1;
        if (!last)
            y += ySpacing + child.additionalSpacingAfterControl;
        // With a ySpacing of 8 the larger margin makes a gap of 8 + 16 = 24. For the last child of
        // a column, the 16 is added here and the 8 by layoutRows, so the gap to the next row
        // matches.
        if ((!last || honorLargerMarginOfLastControl) && child.preferresLargerMarginAfterControl)
            y += 2 * ySpacing;
    }
    return y;
}

int layoutRows(const QList<Child> &children, const Margins &m, int width, bool isDryRun,
               const Filling &filling, QList<QRect> &frames)
{
    const QList<Row> rows = rowsForChildren(children);
    int y = m.topMargin;
    for (int r = 0; r < rows.size(); ++r) {
        const Row &row = rows.at(r);
        const int columns = int(row.size());
        // A width of 300 with side margins of 6 and a column gap of 12 gives (300 - 12 - 12) / 2 =
        // 138, so the second column runs from 156 to 294.
        const int columnWidth =
            (width - 2 * m.leftRightMargins - (columns - 1) * m.xInterControlSpacing) / columns;
        int bottom = y;
        for (int k = 0; k < columns; ++k) {
            const int x0 = m.leftRightMargins + k * (columnWidth + m.xInterControlSpacing);
            // Both columns start at the same y, and the taller one decides where the next row
            // begins.
            bottom = std::max(bottom, layoutColumn(children, row.at(k), x0, x0 + columnWidth, y,
                                                   isDryRun, r < rows.size() - 1, filling,
                                                   m.yInterControlSpacing, frames));
        }
        y = bottom;
        if (r < rows.size() - 1)
            y += m.yInterControlSpacing;
    }
    return y + m.bottomMargin;
}

} // namespace

Result layoutChildren(const QList<Child> &children, const Margins &margins, int width,
                      bool isDryRun, int maximumHeight)
{
    Result result;
    QList<QRect> frames(children.size());
    Filling filling;
    if (!isDryRun && maximumHeight > 0) {
        // The dry pass leaves frames untouched. A negative result means the children already need
        // more than the maximum; filling then stays empty and they keep their required heights.
        const int extra = maximumHeight - layoutRows(children, margins, width, true, {}, frames);
        if (extra >= 0) {
            filling.extra = extra;
            for (int i = 0; i < children.size(); ++i)
                if (children.at(i).mayExpandHeightToFillEmptySpace)
                    filling.expanding.append(i);
        }
    }
    result.height = layoutRows(children, margins, width, isDryRun, filling, frames);
    if (!isDryRun)
        result.frames = frames;
    return result;
}

} // namespace ConfigurationViewLayout
