/*
 * Finds a widget's tint by climbing its parents and, from there, the further windows they name,
 * and spreads a tint change down through a window's children.
 */
#include "WindowTint.h"

#include "platform/CommonColorsHelper.h"

#include <QSet>
#include <QWidget>

QColor tintColorIfAvailableOrNull(const QWidget *widget)
{
    QSet<const QWidget *> visitedWindows; // a sheet asking its parent must not loop back
    const QWidget *current = widget;
    while (current) {
        const QWidget *window = current->window();
        if (visitedWindows.contains(window))
            return QColor();
        visitedWindows.insert(window);
        const QWidget *next = nullptr;
        // The climb ends at the window even if that has a parent widget, so a dialog reaches its
        // parent's tint through additionalWindowToAskForTintColor(). An implementer with neither a
        // tint nor a further window lets the climb go on.
        for (const QWidget *w = current; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            const auto *tinted = dynamic_cast<const WindowTintColorProtocol *>(w);
            if (!tinted)
                continue;
            const QColor tint = tinted->customWindowTintColor();
            if (tint.isValid())
                return tint;
            next = tinted->additionalWindowToAskForTintColor();
            if (next)
                break;
        }
        current = next;
    }
    return QColor();
}

QColor tintColorIfAvailableOrDefaultColor(const QWidget *widget)
{
    const QColor tint = tintColorIfAvailableOrNull(widget);
    return tint.isValid() ? tint : CommonColorsHelper::generalAppTintColor();
}

void tintColorHasBeenChangedForced(QWidget *window, bool forced)
{
    if (!window)
        return;
    QList<QWidget *> widgets{window};
    // findChildren() is recursive and follows object parents, so dialogs parented to the window
    // are told too.
    widgets += window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (auto *observer = dynamic_cast<TintColorObserver *>(w))
            observer->tintColorHasBeenChangedForced(forced);
        else
            w->update();
    }
}
