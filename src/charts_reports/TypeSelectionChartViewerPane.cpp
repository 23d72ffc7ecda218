/*
 * Picks a fit mode by comparing the chart's proportions with the viewer's.
 */
#include "TypeSelectionChartViewerPane.h"

int typeSelectionChartSizeToFitMode(const QSizeF &objects, const QSizeF &viewer)
{
    // An empty size would mean dividing by zero.
    if (objects.width() <= 0 || objects.height() <= 0 || viewer.width() <= 0 || viewer.height() <= 0)
        return 0;
    // A 4000 by 500 chart in an 800 by 600 viewer gives 8 / 1.33 = 6, so mode 2.
    const double ratio = (objects.width() / objects.height()) / (viewer.width() / viewer.height());
    return ratio > 3 ? 2 : 0;
}
