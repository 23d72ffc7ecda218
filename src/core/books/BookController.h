#pragma once

#include "core/books/Book.h"
#include "core/books/BookChapter.h"
#include "core/reports/ReportPageFormat.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BaseObject;
class Book;
class BookBaseItem;
class BookBaseObjectSection;
class BookBaseReportBuilderSection;
class BookControllerViewDelegateProtocol;
class ManagedObjectContext;
class QUndoStack;
class ReportBaseWrapper;

// The controller of one book: every change of the book's contents goes through it. Each change
// is one step of its own undo stack, which keeps the book's stored form before and after the
// change; undo and redo read those back into the same book (keeping the items they find
// again). The view delegate hears of every change, in this order: bookContentsWillChange,
// bookContentsDidChange, then addedNewBookItem for an added item.
class BookController : public QObject
{
    Q_OBJECT
public:
    // The MIME type of a drag of items of one type ("application/x-…<type>").
    static QString mimeTypeForItemType(const QString &itemType);
    // The item types an outline accepts in drags, in the outline's order.
    static QStringList draggedItemTypes();

    BookController(Book *book, ManagedObjectContext *context, QObject *parent = nullptr);
    ~BookController() override;
    void teardown();

    Book *book() const { return m_book; }
    ManagedObjectContext *managedObjectContext() const;
    QUndoStack *undoManager() const { return m_undoStack; }
    BookControllerViewDelegateProtocol *bookControllerViewDelegate() const { return m_viewDelegate; }
    void setBookControllerViewDelegate(BookControllerViewDelegateProtocol *delegate) { m_viewDelegate = delegate; }
    // Whether the book changed since the controller was made (or since markSaved).
    bool hasChanges() const { return m_hasChanges; }
    void markSaved() { m_hasChanges = false; }

    std::optional<ReportPageFormat> pageFormat() const;
    void setPageFormat(const ReportPageFormat &format);

    // Chapters. A book has at most one preface and one appendix; adding a second does nothing
    // (and answers null).
    BookChapter *addPrefaceChapter();
    BookChapter *addAppendixChapter();
    // At the index among the chapters, kept between the preface and the appendix.
    BookChapter *addContentChapterAtIndex(int index);

    // Sections, in the chapter at the index (out of range: at the end).
    BookBaseItem *addPersonSectionInChapter(BookChapter *chapter, int index);
    BookBaseItem *addFamilySectionInChapter(BookChapter *chapter, int index);
    BookBaseItem *addPersonBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index);
    BookBaseItem *addFamilyBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index);
    BookBaseItem *addStoryBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index);
    BookBaseItem *addBaseObjectsBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index);
    BookBaseItem *addGenericReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index);
    BookBaseItem *addChartPageReportBuilderSectionInChapter(BookChapter *chapter, const QString &chartBuilderClass, int index);
    BookBaseItem *addSavedReportSectionInChapter(BookChapter *chapter, int index);
    BookBaseItem *addSavedChartSectionInChapter(BookChapter *chapter, int index);

    // Removes the items (and what they hold); the book itself is never removed.
    void deleteItems(const QList<BookBaseItem *> &items);
    // Moves (or, with makeCopy, copies) the items into the target before the child at the
    // index (-1: at the end). False, changing nothing, when the target refuses them.
    bool addItems(const QList<BookBaseItem *> &items, BookBaseItem *target, int index, bool makeCopy);
    // Drops the report the user edited by hand: the item builds its own again.
    void resetItem(BookBaseItem *item);
    // The section holds one report per class, in this order, and no other; reports it held
    // already keep their options.
    void updateBaseObjectSection(BookBaseObjectSection *section, const QStringList &reportBuilderClasses);
    // The section holds exactly these objects, in this order.
    void updateReportBuilderSection(BookBaseReportBuilderSection *section, const QList<BaseObject *> &objects);
    // Renames an item (an empty title gives it back its own).
    void setCustomTitleOfItem(BookBaseItem *item, const QString &title);

    // Runs the work as one undoable change named actionName; changes made inside join it.
    void performTransaction(const QString &actionName, const std::function<void()> &work);
    bool isInTransaction() const { return m_transactionDepth > 0; }
    // Whether a change of the item requires the preview of the selected item to be redrawn.
    bool changedBookItemRequiresRedisplayForSelectedBookItem(BookBaseItem *changed, BookBaseItem *selected) const;

    // The items whose pages the preview shows for a selection: a section itself, a chapter its
    // sections, an object row its section, and with nothing (or the book) selected the first
    // chapter's sections.
    QList<BookBaseItem *> bookItemsToDisplayForSelectedBookItem(BookBaseItem *selected) const;
    // The wrappers of every section of the book, in reading order.
    QList<std::shared_ptr<ReportBaseWrapper>> currentReportBookWrappersForPDFExport() const;
    // The problems that keep the book from being generated, each a warning map (its key under
    // BookBaseItem::WarningKey) with the item's identifier under ItemIdentifierKey; empty when
    // the book can be generated. With addWarnings the items with problems are redrawn with
    // their warning signs and the first is revealed.
    static inline const QString ItemIdentifierKey = QStringLiteral("itemIdentifier");
    QList<QVariantMap> collectGenerateErrorInformationsAddWarnings(bool addWarnings);

    // Drags.
    static QString commonTypeForItems(const QList<BookBaseItem *> &items);
    static bool itemsCanBeDragged(const QList<BookBaseItem *> &items);
    static QByteArray archivedDataFromItems(const QList<BookBaseItem *> &items);
    // The items of an archive of this book and database; none for anything else.
    QList<BookBaseItem *> itemsFromArchivedData(const QByteArray &data) const;

private:
    class SnapshotCommand;
    friend class SnapshotCommand;
    BookBaseItem *addSection(BookChapter *chapter, BookBaseItem *section, int index);
    BookChapter *addChapter(BookChapter *chapter, int index);
    void restoreSnapshot(const QByteArray &snapshot);
    void bookItemChanged(BookBaseItem *item);
    void recordChange(const QString &actionName);

    QPointer<Book> m_book;
    QPointer<QObject> m_context;
    QUndoStack *m_undoStack = nullptr;
    BookControllerViewDelegateProtocol *m_viewDelegate = nullptr;
    QByteArray m_snapshot;
    int m_transactionDepth = 0;
    bool m_transactionChanged = false;
    bool m_restoring = false;
    bool m_hasChanges = false;
    bool m_tornDown = false;
};
