#include "PlatformAdditions.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {
const char *const ContentInsetsProperty = "arborloreContentInsets";

// QAbstractScrollArea::setViewportMargins is protected; a pointer to it formed through a
// subclass may be called on any scroll area.
using SetViewportMargins = void (QAbstractScrollArea::*)(const QMargins &);
struct ViewportMarginsAccess : QAbstractScrollArea
{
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
    for (const QWidget *ancestor = view->parentWidget(); ancestor;
         ancestor = ancestor->isWindow() ? nullptr : ancestor->parentWidget()) {
        QRect area = ancestor->rect();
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
    scrollArea->setProperty(ContentInsetsProperty, QVariant::fromValue(insets));
    if (qobject_cast<QAbstractItemView *>(scrollArea))
        return;
    QScrollBar *vertical = scrollArea->verticalScrollBar();
    QScrollBar *horizontal = scrollArea->horizontalScrollBar();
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
    return scrollArea->property(ContentInsetsProperty).value<QMargins>();
}

} // namespace PlatformAdditions
