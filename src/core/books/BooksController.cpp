/*
 * Lists and deletes the saved books of one database and prepares a generator for the next new
 * book. The context is held weakly, so each method fetches it anew and does without it when it is
 * gone. One generator is kept at a time; asking for the next destroys the one before, so callers
 * must not hold on to an old pointer.
 */
#include "BooksController.h"

#include "core/books/BookBaseTemplate.h"
#include "core/books/BookGenerator.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SavedBook.h"

#include "platform/L10n.h"

BooksController::BooksController(ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

BooksController::~BooksController() = default;

ManagedObjectContext *BooksController::context() const
{
    return qobject_cast<ManagedObjectContext *>(m_context.data());
}

QList<SavedBook *> BooksController::savedBooks() const
{
    QList<SavedBook *> books;
    if (ManagedObjectContext *objects = context())
        for (BaseObject *object : objects->allObjectsOfEntity(QStringLiteral("SavedBook")))
            if (!object->isDeleted())
                books << static_cast<SavedBook *>(object);
    return books;
}

BookGenerator *BooksController::configuredBookGeneratorWithTemplateClassName(const QString &templateClassName)
{
    std::unique_ptr<BookBaseTemplate> bookTemplate = BookBaseTemplate::templateWithClassName(templateClassName);
    // Returning here, before the delete, leaves the earlier generator in place for an unknown
    // template class.
    if (!bookTemplate)
        return nullptr;
    delete m_bookGenerator.data();
    ManagedObjectContext *objects = context();
    auto *generator = new BookGenerator(objects, std::move(bookTemplate), this);
    // The assistant's first answers: the tree's start person and that person's last family, a
    // century until today, chapters of fifty years, every person.
    Person *start = objects ? objects->startPerson() : nullptr;
    generator->setStartPerson(start);
    // Without a start person the list is empty and the start family is set to null.
    const ObjectList families = start ? start->familiesWithPersonAsParent() : ObjectList();
    generator->setStartFamily(families.empty() ? nullptr : static_cast<Family *>(families.back()));
    const QDate today = QDate::currentDate();
    generator->setStartDate(today.addYears(-100));
    generator->setEndDate(today);
    m_bookGenerator = generator;
    return generator;
}

void BooksController::deleteSavedBook(SavedBook *savedBook)
{
    ManagedObjectContext *objects = context();
    // A deleted book, a book of another database and a read-only database are all left alone.
    if (!objects || !savedBook || savedBook->isDeleted() || savedBook->managedObjectContext() != objects
        || objects->isReadOnly())
        return;
    objects->beginUndoGrouping(L10n::core(QStringLiteral("_Books_Undo_DeleteBook"), QStringLiteral("CoreBooks")));
    objects->deleteObject(savedBook);
    objects->endUndoGrouping();
    objects->processPendingChanges();
}
