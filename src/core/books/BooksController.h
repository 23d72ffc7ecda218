#pragma once

#include "core/books/BookGenerator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class BookGenerator;
class ManagedObjectContext;
class SavedBook;

// The books of one database: its saved books, the generator of the next new book, and
// deleting saved books (one undo step of the database each).
class BooksController : public QObject
{
    Q_OBJECT
public:
    explicit BooksController(ManagedObjectContext *context, QObject *parent = nullptr);
    ~BooksController() override;

    ManagedObjectContext *context() const;
    // Every saved book of the database, in no particular order.
    QList<SavedBook *> savedBooks() const;
    // A new generator for the template (the one handed out before is dropped); null for a
    // template class that is none.
    BookGenerator *configuredBookGeneratorWithTemplateClassName(const QString &templateClassName);
    // The generator last handed out, or null.
    BookGenerator *bookGenerator() const { return m_bookGenerator; }
    void deleteSavedBook(SavedBook *savedBook);

private:
    QPointer<QObject> m_context;
    QPointer<BookGenerator> m_bookGenerator;
};
