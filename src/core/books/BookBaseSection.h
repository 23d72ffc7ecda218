/*
 * Limits drops on a section to items that already are its children, and turns on the configuration
 * and page background settings for sections.
 */
#pragma once

#include "core/books/BookBaseItem.h"

// The base of a chapter's sections.
class BookBaseSection : public BookBaseItem
{
    Q_OBJECT
public:
    using BookBaseItem::BookBaseItem;

    bool isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const override;
    bool supportsCustomPageBackgroundRendererConfiguration() const override { return true; }
    bool showConfiguration() const override { return true; }
};
