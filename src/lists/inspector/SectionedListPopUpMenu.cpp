/*
 * Places a menu relative to a label and shows it without blocking the caller.
 */
#include "SectionedListPopUpMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace SectionedListPopUpMenu {

void popUpMenuPositioningItem(QMenu *menu, QAction *item, QWidget *label)
{
    if (!menu || !label)
        return;
    menu->ensurePolished();
    const QSize size = menu->sizeHint();
    // A menu 160 wide on a label 100 wide starts at x = -30.
    QPoint local((label->width() - size.width()) / 2, 0);
    if (item)
        local -= QPoint(0, menu->actionGeometry(item).top());
    menu->popup(label->mapToGlobal(local), item);
}

} // namespace SectionedListPopUpMenu
