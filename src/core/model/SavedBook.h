#pragma once

#include "core/model/BaseObject.h"
#include "platform/Error.h"

#include <QDateTime>
#include <QImage>

#include <functional>
#include <memory>

class Book;
class BookController;

// A book the user stored: its title, author and the date it was stored, the book itself (its
// stored form, "bookData") and a thumbnail.
class SavedBook : public BaseObject
{
public:
    using BaseObject::BaseObject;
    static constexpr int ThumbnailWidth = 256;
    static constexpr int ThumbnailHeight = 362;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title) { setValue(QStringLiteral("title"), title); }
    QString author() const { return value(QStringLiteral("author")).toString(); }
    QDateTime date() const { return value(QStringLiteral("date")).toDateTime(); }
    void setDate(const QDateTime &date) { setValue(QStringLiteral("date"), date); }
    QByteArray bookData() const { return value(QStringLiteral("bookData")).toByteArray(); }
    QImage thumbnailImage() const;

    // Stores the book, its title and its author. The completion runs exactly once: with no
    // error when they are stored, with one when nothing could be stored (no book, a read-only
    // database, a saved book that was deleted).
    void serializeBook(Book *book, const std::function<void(const Error &error)> &completion);
    // Reads the stored book, a new one of this database. The completion runs exactly once with
    // the book; when the stored form is damaged the book is empty and the error says why.
    void deserializeBookWithCompletionHandler(
        const std::function<void(std::unique_ptr<Book> book, const Error &error)> &completion) const;
    // Draws the thumbnail from the book of the controller: its first page, or, for a book
    // without pages, a cover of its title in its theme's colour. The completion runs exactly
    // once. The page's footer counts the book's pages when they are given (they were counted
    // for the book as it is), and else names the page alone: only the first pages are built
    // for a thumbnail.
    void setThumbnailImageFromBookInBookController(BookController *controller,
                                                   const std::function<void(const Error &error)> &completion);
    void setThumbnailImageFromBookInBookController(BookController *controller, int bookPageCount,
                                                   const std::function<void(const Error &error)> &completion);
    static QImage coverImageForBook(const Book &book, const QSize &size);
    // The book's first page, as wide as asked, numbered against the book's page count (0: not
    // known); null when the book has no page.
    static QImage firstPageImageForBook(BookController *controller, int width, int bookPageCount = 0);

    QString objectDescription() const override { return title(); }
    QString objectIcon() const override { return QStringLiteral("BooksPaneMaskIcon"); }
};
