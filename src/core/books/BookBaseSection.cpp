#include "BookBaseSection.h"

bool BookBaseSection::isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const
{
    if (!BookBaseItem::isValidDropTargetForItems(items, childIndex))
        return false;
    // The rows of a section are its own: they are put in order there, never moved elsewhere.
    for (const BookBaseItem *item : items)
        if (item->parent() != this)
            return false;
    return true;
}
