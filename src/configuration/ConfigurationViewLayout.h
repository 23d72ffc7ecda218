#pragma once

#include <QList>
#include <QRect>

#include <functional>

// The arithmetic of the group controls, kept apart from the widgets: children stacked top to
// bottom, consecutive children that prefer it paired into two columns, margins and spacings
// per group, and spare height shared by the children that may grow.
namespace ConfigurationViewLayout {

struct Child
{
    std::function<int(int width)> requiredHeightForWidth;
    bool prefersTwoColumnLayout = false;
    bool preferresLargerMarginAfterControl = false;
    int additionalSpacingBeforeControl = 0;
    int additionalSpacingAfterControl = 0;
    bool mayExpandHeightToFillEmptySpace = false;
};

struct Margins
{
    int leftRightMargins = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    int xInterControlSpacing = 0;
    int yInterControlSpacing = 0;
};

// A row: one or two columns, each the indexes of its children in order.
using Row = QList<QList<int>>;

// Whether the child has the two-column preference and a neighbour that has it too.
bool isPairable(const QList<Child> &children, int index);
// Pairable children alternate left, right, left (the column with fewer children, left on a
// tie); the others stack in one-column rows.
QList<Row> rowsForChildren(const QList<Child> &children);

struct Result
{
    int height = 0;
    QList<QRect> frames; // one per child, in order (empty for a dry run)
};

// The height used at that width, and the children's frames unless it is a dry run. A maximum
// height above 0 hands the spare height (when there is any) equally to the expanding children.
Result layoutChildren(const QList<Child> &children, const Margins &margins, int width,
                      bool isDryRun, int maximumHeight = 0);

} // namespace ConfigurationViewLayout
