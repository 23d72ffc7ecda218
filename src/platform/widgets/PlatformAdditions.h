#pragma once

#include <QMargins>

class QAbstractScrollArea;
class QWidget;

// Small additions to widgets that views use everywhere.
namespace PlatformAdditions {

enum ClippingState { NotClipped = 0, PartlyClipped = 1, EntirelyClipped = 2 };

// Whether the widget is clipped by one of its ancestors up to its window: walking up from the
// parent, each ancestor's rectangle (for a scroll area: less its content insets) must contain
// the widget's; the first one that does not answers 1 when they still intersect, else 2.
// A widget without a parent answers 0.
int checkIfViewIsClippedBySuperViews(const QWidget *view);

// Sets the scroll area's content insets (the heights of bars covering its top and bottom) and
// nothing else: the scroll position stays as it is. The insets are kept with the scroll area
// (contentInsets) and become its viewport margins, so that the content is not covered;
// item views, which lay out their own viewport margins for their headers, only keep them.
void setContentInsetsAndAdjustTopScrollPosition(QAbstractScrollArea *scrollArea,
                                                const QMargins &insets);
// The insets set above; none when never set.
QMargins contentInsets(const QAbstractScrollArea *scrollArea);

// Keeps the vertical scroll bar between the bars covering the scroll area's top and bottom
// (insets.top() and insets.bottom()), for content that scrolls on under those bars: the scroll
// bar starts below the top bar and ends above the bottom bar, while the viewport, the content
// and the scroll range stay as they are. Setting it again replaces the earlier insets.
void setScrollerInsets(QAbstractScrollArea *scrollArea, const QMargins &insets);
// The scroller insets set above; none when never set.
QMargins scrollerInsets(const QAbstractScrollArea *scrollArea);

} // namespace PlatformAdditions
