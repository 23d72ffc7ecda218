#pragma once

#include <QList>

class BookBaseItem;

// What a book controller tells the view that shows its book. Around every change of the
// contents it sends bookContentsWillChange and bookContentsDidChange; an added item follows with
// addedNewBookItem. Every operation is optional.
class BookControllerViewDelegateProtocol
{
public:
    virtual ~BookControllerViewDelegateProtocol() = default;
    virtual void bookContentsWillChange() {}
    virtual void bookContentsDidChange() {}
    virtual void rowHeightChangedForItem(BookBaseItem *item) { (void)item; }
    virtual void addedNewBookItem(BookBaseItem *item, bool shouldBeSelected, bool needsConfiguration)
    {
        (void)item;
        (void)shouldBeSelected;
        (void)needsConfiguration;
    }
    virtual void expandItems(const QList<BookBaseItem *> &items) { (void)items; }
    virtual void revealItem(BookBaseItem *item, bool andSelect)
    {
        (void)item;
        (void)andSelect;
    }
    virtual void configurationOfBookItemChanged(BookBaseItem *item) { (void)item; }
    virtual void pageFormatChanged() {}
};
