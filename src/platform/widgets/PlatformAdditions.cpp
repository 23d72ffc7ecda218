/*
 * Measures how ancestors clip a widget and reserves room in scroll areas for bars that cover their
 * ends. Both kinds of insets are stored as dynamic properties on the scroll area, so they live and
 * die with it and no table is needed here. The clipping test reads the content insets back, so an
 * area under a bar counts as hidden. Scroller insets act through two spacer widgets beside the
 * scroll bar and leave the viewport alone.
 */
#include "PlatformAdditions.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {
const char *const ContentInsetsProperty = "arborloreContentInsets";
const char *const ScrollerInsetsProperty = "arborloreScrollerInsets";
const char *const TopScrollerSpacerName = "arborloreTopScrollerSpacer";
const char *const BottomScrollerSpacerName = "arborloreBottomScrollerSpacer";

// The empty widget that takes the place of the scroll bar at one end, made on first use. It
// paints nothing: what lies behind the scroll area (the bar above it) shows through.
QWidget *scrollerSpacer(QAbstractScrollArea *scrollArea, const char *name, Qt::Alignment end)
{
    // An existing spacer is found again by its object name, so repeated calls resize it instead of
    // stacking new ones.
    for (QWidget *widget : scrollArea->scrollBarWidgets(end))
        if (widget->objectName() == QLatin1String(name))
            return widget;
    auto *spacer = new QWidget;
    spacer->setObjectName(QLatin1String(name));
    spacer->setAutoFillBackground(false);
    spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The scroll area takes ownership of the spacer.
    scrollArea->addScrollBarWidget(spacer, end);
    return spacer;
}

// QAbstractScrollArea::setViewportMargins is protected; a pointer to it formed through a
// subclass may be called on any scroll area.
using SetViewportMargins = void (QAbstractScrollArea::*)(const QMargins &);
struct ViewportMarginsAccess : QAbstractScrollArea
{
    // The return type selects the QMargins overload of setViewportMargins. No object of this
    // struct is needed.
    static SetViewportMargins setter() { return &ViewportMarginsAccess::setViewportMargins; }
};
const SetViewportMargins setViewportMarginsFn = ViewportMarginsAccess::setter();
} // namespace

namespace PlatformAdditions {

int checkIfViewIsClippedBySuperViews(const QWidget *view)
{
    if (!view || view->isWindow() || !view->parentWidget())
        return NotClipped;
    const QRect viewRect(QPoint(0, 0), view->size());
    // The window itself is still tested; the walk ends after it.
    for (const QWidget *ancestor = view->parentWidget(); ancestor;
         ancestor = ancestor->isWindow() ? nullptr : ancestor->parentWidget()) {
        QRect area = ancestor->rect();
        // With a 100 pixel high scroll area and a top inset of 20, the free rows are 20 to 99. A
        // widget 30 high at y 10 covers rows 10 to 39 and is partly clipped; at y -40 it is
        // entirely clipped.
        if (const auto *scrollArea = qobject_cast<const QAbstractScrollArea *>(ancestor))
            area = area.marginsRemoved(contentInsets(scrollArea));
        const QRect mapped(view->mapTo(ancestor, QPoint(0, 0)), viewRect.size());
        if (area.contains(mapped))
            continue;
        return area.intersects(mapped) ? PartlyClipped : EntirelyClipped;
    }
    return NotClipped;
}

void setContentInsetsAndAdjustTopScrollPosition(QAbstractScrollArea *scrollArea,
                                                const QMargins &insets)
{
    if (!scrollArea)
        return;
    // Stored before the item view check, so contentInsets() and the clipping test work for item
    // views as well.
    scrollArea->setProperty(ContentInsetsProperty, QVariant::fromValue(insets));
    if (qobject_cast<QAbstractItemView *>(scrollArea))
        return;
    QScrollBar *vertical = scrollArea->verticalScrollBar();
    QScrollBar *horizontal = scrollArea->horizontalScrollBar();
    // Both positions are read before the margins change, since the new layout may move the scroll
    // bars.
    const int verticalValue = vertical->value();
    const int horizontalValue = horizontal->value();
    (scrollArea->*setViewportMarginsFn)(insets);
    // A smaller viewport only widens the scroll range; keep the position where it was.
    vertical->setValue(verticalValue);
    horizontal->setValue(horizontalValue);
}

QMargins contentInsets(const QAbstractScrollArea *scrollArea)
{
    if (!scrollArea)
        return QMargins();
    // A property that was never set gives an invalid variant, which converts to zero margins.
    return scrollArea->property(ContentInsetsProperty).value<QMargins>();
}

void setScrollerInsets(QAbstractScrollArea *scrollArea, const QMargins &insets)
{
    // An untouched scroll area reads as zero insets, so setting zero there creates no spacers.
    if (!scrollArea || scrollerInsets(scrollArea) == insets)
        return;
    scrollArea->setProperty(ScrollerInsetsProperty, QVariant::fromValue(insets));
    // Negative insets are stored as given but give a spacer of height 0.
    scrollerSpacer(scrollArea, TopScrollerSpacerName, Qt::AlignTop)->setFixedHeight(std::max(0, insets.top()));
    scrollerSpacer(scrollArea, BottomScrollerSpacerName, Qt::AlignBottom)
        ->setFixedHeight(std::max(0, insets.bottom()));
}

QMargins scrollerInsets(const QAbstractScrollArea *scrollArea)
{
    if (!scrollArea)
        return QMargins();
    return scrollArea->property(ScrollerInsetsProperty).value<QMargins>();
}

} // namespace PlatformAdditions
