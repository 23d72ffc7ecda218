#include "SavedBook.h"

#include "core/books/Book.h"
#include "core/model/ManagedObjectContext.h"

void SavedBook::serializeBook(Book *book, const std::function<void()> &completion)
{
    ManagedObjectContext *context = managedObjectContext();
    if (book && context && !context->isReadOnly() && !isDeleted()) {
        setValue(QStringLiteral("bookContentsData"), book->serializedBookContents());
        setTitle(book->title());
        context->processPendingChanges();
    }
    if (completion)
        completion();
}
