/*
 * Edits one book for its views and keeps the undo history. Edits to chapters, sections and rows
 * pass through performTransaction(), which tells the view delegate before and after and then
 * compares the serialized book with m_snapshot. If the bytes differ, a command holding both states
 * is pushed. Undo and redo read a whole state back through restoreSnapshot(), with m_restoring set
 * so that this is not recorded as a new change. Changes signalled by the book arrive in
 * bookItemChanged(). The remaining functions archive dragged items and choose what is shown,
 * exported or warned about.
 */
#include "BookController.h"

#include "core/books/ReportBookWrapper.h"

#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookControllerViewDelegateProtocol.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/books/BookSavedChartPageReportBuilderSection.h"
#include "core/books/BookSavedReportSection.h"
#include "core/model/ManagedObjectContext.h"

#include "platform/L10n.h"

#include <QCborArray>
#include <QCborMap>
#include <QHash>
#include <QSet>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

const QString ArchiveFormat = QStringLiteral("ArborloreBookItems");
// itemsFromArchivedData() accepts just this number, so data written with another version is
// refused and not converted.
constexpr int ArchiveVersion = 1;
// Tested before parsing, so that larger data is not decoded at all.
constexpr qsizetype MaximumArchiveSize = 64 * 1024 * 1024;

QString undoName(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

// The items without those that lie inside another of them.
QList<BookBaseItem *> outermostItems(const QList<BookBaseItem *> &items)
{
    const QSet<BookBaseItem *> set(items.begin(), items.end());
    QList<BookBaseItem *> outermost;
    for (BookBaseItem *item : items) {
        bool inside = false;
        // Climbs through all ancestors and not just the parent: if a chapter and a row deep inside
        // it are given, the row is dropped even though the section between them is not in the
        // list.
        for (BookBaseItem *p = item ? item->parent() : nullptr; p && !inside; p = p->parent())
            inside = set.contains(p);
        // Null entries and repeats are dropped too, and the rest keep the order in which they
        // came.
        if (item && !inside && !outermost.contains(item))
            outermost.append(item);
    }
    return outermost;
}

} // namespace

// One change: the stored book before and after it. The change itself is done already when the
// command is pushed, so its first redo does nothing.
class BookController::SnapshotCommand : public QUndoCommand
{
public:
    SnapshotCommand(BookController *controller, QByteArray before, QByteArray after, const QString &name)
        : QUndoCommand(name)
        , m_controller(controller)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }
    void undo() override { m_controller->restoreSnapshot(m_before); }
    void redo() override
    {
        if (m_done) {
            m_done = false;
            return;
        }
        m_controller->restoreSnapshot(m_after);
    }

private:
    // Not owned. The undo stack belongs to the controller and is cleared in teardown(), so
    // commands do not outlive the object they point to.
    BookController *m_controller;
    QByteArray m_before;
    QByteArray m_after;
    // True until the redo() that QUndoStack::push() makes. From then on redo() restores the state
    // after the change.
    bool m_done = true;
};

QString BookController::mimeTypeForItemType(const QString &itemType)
{
    return QStringLiteral("application/x-com.tovanesoftware.arborlore.") + itemType;
}

QStringList BookController::draggedItemTypes()
{
    // BookBaseReportBuilderSectionBaseObject appears with three names because its rows have
    // separate types for persons, stories and families.
    return {BookChapter::TypeName,
            BookPersonSection::TypeName,
            BookFamilySection::TypeName,
            BookPersonBasedReportBuilderSection::TypeName,
            BookBaseReportBuilderSectionBaseObject::PersonTypeName,
            BookStoryBasedReportBuilderSection::TypeName,
            BookBaseReportBuilderSectionBaseObject::StoryTypeName,
            BookBaseReportBuilderSectionBaseObject::FamilyTypeName,
            BookBaseObjectSectionReportBuilderObject::TypeName,
            BookGenericReportBuilderSection::TypeName,
            BookChartPageReportBuilderSection::TypeName,
            BookSavedChartPageReportBuilderSection::TypeName,
            BookBaseObjectsBasedReportBuilderSection::TypeName,
            BookSavedReportSection::TypeName,
            BookFamilyBasedReportBuilderSection::TypeName};
}

BookController::BookController(Book *book, ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_book(book)
    , m_context(context)
    , m_undoStack(new QUndoStack(this))
{
    if (m_book) {
        // The starting state must be taken before any edit, as it becomes the "before" of the
        // first recorded change.
        m_snapshot = m_book->serializedBookContents();
        connect(m_book, &Book::bookItemChanged, this, &BookController::bookItemChanged);
    }
}

BookController::~BookController()
{
    teardown();
}

// Ends the controller's work and may be called ahead of the destructor, whose own call then
// returns at once. Afterwards performTransaction() still runs its work, but nothing is recorded or
// announced.
void BookController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Stops the book's signals before the delegate and the history go.
    if (m_book)
        disconnect(m_book, nullptr, this, nullptr);
    m_viewDelegate = nullptr;
    m_undoStack->clear();
}

ManagedObjectContext *BookController::managedObjectContext() const
{
    return static_cast<ManagedObjectContext *>(m_context.data());
}

std::optional<ReportPageFormat> BookController::pageFormat() const
{
    return m_book ? m_book->pageFormat() : std::nullopt;
}

void BookController::setPageFormat(const ReportPageFormat &format)
{
    // A book may have no page format yet. An empty optional equals no format, so the first one set
    // goes through, while setting an equal format again does not reach the delegate.
    if (!m_book || m_book->pageFormat() == format)
        return;
    m_book->setPageFormat(format);
    if (m_viewDelegate)
        m_viewDelegate->pageFormatChanged();
}

// Calls may be nested. The depth counter lets the outermost call alone notify and record, so all
// inner edits become one undo step under the outer action's name.
void BookController::performTransaction(const QString &actionName, const std::function<void()> &work)
{
    // The work is still done in these cases, but without notice or undo step. While a snapshot is
    // read back, recording would add a command in the middle of an undo.
    if (!m_book || m_restoring || m_tornDown) {
        if (work)
            work();
        return;
    }
    const bool outermost = m_transactionDepth == 0;
    if (outermost && m_viewDelegate)
        m_viewDelegate->bookContentsWillChange();
    // Raised before the work starts, so that bookItemChanged() sees an open transaction and leaves
    // the recording to the end.
    ++m_transactionDepth;
    if (work)
        work();
    --m_transactionDepth;
    if (outermost) {
        // Recorded before the delegate is told, so the history is up to date when the views react.
        recordChange(actionName);
        if (m_viewDelegate)
            m_viewDelegate->bookContentsDidChange();
    }
}

void BookController::recordChange(const QString &actionName)
{
    QByteArray after = m_book->serializedBookContents();
    // Work that leaves the stored form of the book the same adds no undo step and does not mark
    // the book as changed.
    if (after == m_snapshot)
        return;
    m_hasChanges = true;
    // m_snapshot already holds the new state when the command is pushed, and the old one moves
    // into the command.
    QByteArray before = std::exchange(m_snapshot, after);
    m_undoStack->push(new SnapshotCommand(this, std::move(before), std::move(after), actionName));
}

// Replaces the contents of the book with a stored state, for undo and redo alike.
void BookController::restoreSnapshot(const QByteArray &snapshot)
{
    if (!m_book || m_tornDown)
        return;
    // Stays set until the delegate has been told, so changes signalled during reading or by
    // reacting views are not recorded.
    m_restoring = true;
    if (m_viewDelegate)
        m_viewDelegate->bookContentsWillChange();
    m_book->readSerializedBookContents(snapshot);
    // The next change is compared with the restored state. Without this line its undo would lead
    // back to the state before the restore.
    m_snapshot = snapshot;
    // Undoing counts as a change as well, even when it leads back to the state the controller
    // started with.
    m_hasChanges = true;
    if (m_viewDelegate) {
        m_viewDelegate->bookContentsDidChange();
        // Any setting may differ after a restore, so the book itself is named as the changed item.
        m_viewDelegate->configurationOfBookItemChanged(m_book);
    }
    m_restoring = false;
}

void BookController::bookItemChanged(BookBaseItem *item)
{
    if (m_restoring || m_tornDown)
        return;
    // Inside a transaction the outermost call records everything at its end. Recording here as
    // well would split one action into several undo steps.
    if (m_transactionDepth == 0)
        recordChange(undoName("_BookEditor_Undo_ChangeItem"));
    if (m_viewDelegate) {
        m_viewDelegate->rowHeightChangedForItem(item);
        m_viewDelegate->configurationOfBookItemChanged(item);
    }
}

// Callers must have checked m_book and settled the index, since both are used here without a test.
BookChapter *BookController::addChapter(BookChapter *chapter, int index)
{
    performTransaction(undoName("_BookEditor_Undo_AddChapter"), [&] {
        m_book->insertChild(chapter, index);
        // Part of the same transaction as the insertion, so the recorded state already contains
        // the new identifiers.
        m_book->assignItemIdentifiers(chapter);
    });
    // Announced after the transaction has closed, when the chapter is in place and the delegate
    // has heard of the changed contents.
    if (m_viewDelegate)
        m_viewDelegate->addedNewBookItem(chapter, true, false);
    return chapter;
}

BookChapter *BookController::addPrefaceChapter()
{
    // A book gets one preface at most, and a second request returns null without a change.
    // addAppendixChapter() works the same way.
    if (!m_book || m_book->prefaceChapter())
        return nullptr;
    return addChapter(new BookChapter(BookChapter::PrefaceChapter), 0);
}

BookChapter *BookController::addAppendixChapter()
{
    if (!m_book || m_book->appendixChapter())
        return nullptr;
    return addChapter(new BookChapter(BookChapter::AppendixChapter), -1);
}

BookChapter *BookController::addContentChapterAtIndex(int index)
{
    if (!m_book)
        return nullptr;
    // Keeps content chapters between preface and appendix. If the book gives 1 and 4 as bounds,
    // index 0 becomes 1 and index 9 becomes 4.
    index = std::clamp(index, m_book->firstContentChapterIndex(), m_book->contentChapterEndIndex());
    return addChapter(new BookChapter(BookChapter::ContentChapter), index);
}

BookBaseItem *BookController::addSection(BookChapter *chapter, BookBaseItem *section, int index)
{
    // The section belongs to this function from the call on, so a refused one is deleted here.
    // Callers pass a new object and must not use it after a null result.
    if (!m_book || !chapter || chapter->containingBook() != m_book || !section) {
        delete section;
        return nullptr;
    }
    // An index outside the chapter means the end: with 3 sections, -1 and 7 both become 3.
    if (index < 0 || index > chapter->children().size())
        index = int(chapter->children().size());
    performTransaction(undoName("_BookEditor_Undo_AddSection"), [&] {
        chapter->insertChild(section, index);
        m_book->assignItemIdentifiers(section);
    });
    if (m_viewDelegate)
        m_viewDelegate->addedNewBookItem(section, true, section->needsConfigurationWhenAdded());
    return section;
}

BookBaseItem *BookController::addPersonSectionInChapter(BookChapter *chapter, int index)
{
    return addSection(chapter, new BookPersonSection, index);
}

BookBaseItem *BookController::addFamilySectionInChapter(BookChapter *chapter, int index)
{
    return addSection(chapter, new BookFamilySection, index);
}

BookBaseItem *BookController::addPersonBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index)
{
    // Tested before the section is created, so an unknown class name changes nothing. The other
    // functions that take a builder class follow the same pattern.
    if (!BookPersonBasedReportBuilderSection::availablePersonBasedReportBuilderClasses().contains(reportBuilderClass))
        return nullptr;
    return addSection(chapter, new BookPersonBasedReportBuilderSection(reportBuilderClass), index);
}

BookBaseItem *BookController::addFamilyBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index)
{
    if (!BookFamilyBasedReportBuilderSection::availableFamilyBasedReportBuilderClasses().contains(reportBuilderClass))
        return nullptr;
    return addSection(chapter, new BookFamilyBasedReportBuilderSection(reportBuilderClass), index);
}

BookBaseItem *BookController::addStoryBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index)
{
    if (!BookStoryBasedReportBuilderSection::availableStoryBasedReportBuilderClasses().contains(reportBuilderClass))
        return nullptr;
    return addSection(chapter, new BookStoryBasedReportBuilderSection(reportBuilderClass), index);
}

BookBaseItem *BookController::addBaseObjectsBasedReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index)
{
    if (!BookBaseObjectsBasedReportBuilderSection::availableBaseObjectsBasedReportBuilderClasses().contains(reportBuilderClass))
        return nullptr;
    return addSection(chapter, new BookBaseObjectsBasedReportBuilderSection(reportBuilderClass), index);
}

BookBaseItem *BookController::addGenericReportBuilderSectionInChapter(BookChapter *chapter, const QString &reportBuilderClass, int index)
{
    // Generic reports come from two lists, and a class name is refused only if it is in neither.
    if (!BookGenericReportBuilderSection::availableGenericReportBuilderClasses().contains(reportBuilderClass)
        && !BookGenericReportBuilderSection::availableGenericBookReportBuilderClasses().contains(reportBuilderClass))
        return nullptr;
    return addSection(chapter, new BookGenericReportBuilderSection(reportBuilderClass), index);
}

BookBaseItem *BookController::addChartPageReportBuilderSectionInChapter(BookChapter *chapter, const QString &chartBuilderClass, int index)
{
    // The list holds just the charts whose builder is available, so a registered but unavailable
    // chart cannot be added.
    if (!BookChartPageReportBuilderSection::availableChartBuilderClasses().contains(chartBuilderClass))
        return nullptr;
    return addSection(chapter, new BookChartPageReportBuilderSection(chartBuilderClass), index);
}

BookBaseItem *BookController::addSavedReportSectionInChapter(BookChapter *chapter, int index)
{
    return addSection(chapter, new BookSavedReportSection, index);
}

BookBaseItem *BookController::addSavedChartSectionInChapter(BookChapter *chapter, int index)
{
    return addSection(chapter, new BookSavedChartPageReportBuilderSection, index);
}

void BookController::deleteItems(const QList<BookBaseItem *> &items)
{
    if (!m_book)
        return;
    QList<BookBaseItem *> doomed;
    // Items inside another selected item go with it and are not removed by themselves. The book
    // and items of other books are passed over without failing the call.
    for (BookBaseItem *item : outermostItems(items))
        if (item != m_book && item->containingBook() == m_book)
            doomed.append(item);
    if (doomed.isEmpty())
        return;
    performTransaction(undoName("_BookEditor_Undo_Delete"), [&] {
        for (BookBaseItem *item : std::as_const(doomed)) {
            // Detached at once, so the state recorded at the end of the transaction no longer
            // contains the item although the object lives a little longer.
            item->parent()->removeChild(item);
            // Views may still point at it until they reloaded.
            item->deleteLater();
        }
    });
}

// Moves or copies items to a place under target. All tests come before the transaction, so a
// refused call leaves the book untouched, and one item from elsewhere refuses the whole list.
bool BookController::addItems(const QList<BookBaseItem *> &items, BookBaseItem *target, int index, bool makeCopy)
{
    if (!m_book || !target || target->containingBook() != m_book)
        return false;
    const QList<BookBaseItem *> moving = outermostItems(items);
    for (BookBaseItem *item : moving)
        if (item->containingBook() != m_book)
            return false;
    if (!target->isValidDropTargetForItems(moving, index))
        return false;
    performTransaction(undoName(makeCopy ? "_BookEditor_Undo_Copy" : "_BookEditor_Undo_Move"), [&] {
        int at = index < 0 ? int(target->children().size()) : index;
        QList<BookBaseItem *> inserted;
        if (makeCopy) {
            // The originals stay where they are, so the index needs no correction. An item that
            // yields no copy is skipped.
            for (BookBaseItem *item : moving)
                if (BookBaseItem *copy = m_book->copyOfItem(item))
                    inserted.append(copy);
        } else {
            for (BookBaseItem *item : moving) {
                // The index counts places before the move, and taking out an item ahead of it
                // shifts the rest. In A B C D, moving A and B to 3 lowers the index to 1 and gives
                // C A B D.
                if (item->parent() == target && item->indexInParent() < at)
                    --at;
                item->parent()->removeChild(item);
                inserted.append(item);
            }
        }
        if (target == m_book)
            at = std::clamp(at, m_book->firstContentChapterIndex(), m_book->contentChapterEndIndex());
        for (BookBaseItem *item : std::as_const(inserted))
            target->insertChild(item, at++);
    });
    return true;
}

void BookController::resetItem(BookBaseItem *item)
{
    // An item that is not edited is left alone, so there is no empty transaction for it.
    if (!item || item->containingBook() != m_book || !item->isEdited())
        return;
    performTransaction(undoName("_BookEditor_Undo_Reset"),
                       [&] { item->setSerializedNodesContainerDataFromEditedReport(QByteArray()); });
}

// Makes the rows follow the given class names in their order, reusing rows where it can. With rows
// A, B and C and the names C and D, C is kept and comes first, D is new, and A and B are deleted.
void BookController::updateBaseObjectSection(BookBaseObjectSection *section, const QStringList &reportBuilderClasses)
{
    if (!section || section->containingBook() != m_book)
        return;
    performTransaction(undoName("_BookEditor_Undo_ChangeItem"), [&] {
        QList<BookBaseItem *> kept = section->children();
        // All rows are taken out first, so that reused and new ones can be put back in the new
        // order.
        for (BookBaseItem *child : std::as_const(kept))
            section->removeChild(child);
        for (const QString &className : reportBuilderClasses) {
            // A class the section does not offer gets no row, and an existing row of that class is
            // deleted with the leftovers.
            if (!section->availableReportBuilderClasses().contains(className))
                continue;
            BookBaseItem *row = nullptr;
            for (BookBaseItem *candidate : std::as_const(kept))
                if (candidate->reportBuilderClassName() == className) {
                    row = candidate;
                    break;
                }
            if (row)
                kept.removeOne(row);
            else
                row = new BookBaseObjectSectionReportBuilderObject(className);
            section->insertChild(row, -1);
            m_book->assignItemIdentifiers(row);
        }
        for (BookBaseItem *left : std::as_const(kept))
            left->deleteLater();
    });
}

// Replaces all rows by new ones for the given objects. Unlike updateBaseObjectSection(), it reuses
// none of the old rows. Leaf sections are refused.
void BookController::updateReportBuilderSection(BookBaseReportBuilderSection *section, const QList<BaseObject *> &objects)
{
    if (!section || section->containingBook() != m_book || section->isLeafNode())
        return;
    performTransaction(undoName("_BookEditor_Undo_ChangeItem"), [&] {
        const QList<BookBaseItem *> old = section->children();
        for (BookBaseItem *child : old) {
            section->removeChild(child);
            child->deleteLater();
        }
        const QStringList entities = section->objectEntityNames();
        for (BaseObject *object : objects) {
            if (!object)
                continue;
            QString entity;
            // The loop runs to the end, so if an object is of several listed entities, the last
            // one listed is used.
            for (const QString &candidate : entities)
                if (object->isKindOfEntity(candidate))
                    entity = candidate;
            // Objects of an entity the section does not list get no row.
            if (entity.isEmpty())
                continue;
            // The row stores the entity name and the unique ID, not the object itself.
            auto *row = new BookBaseReportBuilderSectionBaseObject(entity, object->uniqueID());
            section->insertChild(row, -1);
            m_book->assignItemIdentifiers(row);
        }
    });
}

void BookController::setCustomTitleOfItem(BookBaseItem *item, const QString &title)
{
    if (!item || item->containingBook() != m_book)
        return;
    // Blanks around the title are cut off, so a title of blanks alone is passed on as empty.
    performTransaction(undoName("_BookEditor_Undo_Rename"), [&] { item->setCustomTitle(title.trimmed()); });
}

bool BookController::changedBookItemRequiresRedisplayForSelectedBookItem(BookBaseItem *changed, BookBaseItem *selected) const
{
    if (!changed)
        return false;
    // With no selection any change counts, as does a change of the book. Otherwise the two must be
    // the same item or one must lie inside the other, so a change in a neighbouring section is
    // ignored.
    return !selected || changed == m_book || changed == selected || selected->isDescendantOf(changed)
           || changed->isDescendantOf(selected);
}

QList<BookBaseItem *> BookController::bookItemsToDisplayForSelectedBookItem(BookBaseItem *selected) const
{
    if (!m_book)
        return {};
    // With nothing usable selected, the first chapter is shown. This also covers an item that is
    // not part of this book.
    if (!selected || selected == m_book || !selected->isDescendantOf(m_book)) {
        const QList<BookChapter *> chapters = m_book->bookChapters();
        return chapters.isEmpty() ? QList<BookBaseItem *>() : chapters.first()->children();
    }
    if (auto *chapter = qobject_cast<BookChapter *>(selected))
        return chapter->children();
    if (qobject_cast<BookBaseSection *>(selected))
        return {selected};
    // A row inside a section shows the whole section around it.
    if (BookBaseSection *section = selected->containingSection())
        return {section};
    return {};
}

QList<std::shared_ptr<ReportBaseWrapper>> BookController::currentReportBookWrappersForPDFExport() const
{
    QList<std::shared_ptr<ReportBaseWrapper>> wrappers;
    if (!m_book)
        return wrappers;
    // Follows the order of the book, which becomes the order of the wrappers. Sections that yield
    // no wrapper are left out, and rows get none of their own.
    for (BookChapter *chapter : m_book->bookChapters())
        for (BookBaseItem *section : chapter->children())
            if (auto wrapper = ReportBookWrapper::initWithBookBaseItem(section, managedObjectContext()))
                wrappers.append(wrapper);
    return wrappers;
}

// Collects the warnings of the book and everything in it, parents before their children. The
// returned list does not depend on addWarnings, which just decides whether the views are updated.
QList<QVariantMap> BookController::collectGenerateErrorInformationsAddWarnings(bool addWarnings)
{
    QList<QVariantMap> problems;
    if (!m_book)
        return problems;
    QList<BookBaseItem *> warned;
    // A std::function and not a plain lambda, because it calls itself for the children.
    std::function<void(BookBaseItem *)> visit = [&](BookBaseItem *item) {
        const QList<QVariantMap> warnings = item->warnings();
        for (QVariantMap warning : warnings) {
            // Lets the receiver find the item a warning belongs to.
            warning.insert(ItemIdentifierKey, item->itemIdentifier());
            problems.append(warning);
        }
        if (!warnings.isEmpty())
            warned.append(item);
        for (BookBaseItem *child : item->children())
            visit(child);
    };
    visit(m_book);
    if (addWarnings && m_viewDelegate && !warned.isEmpty()) {
        for (BookBaseItem *item : warned)
            m_viewDelegate->rowHeightChangedForItem(item);
        // The first warned item in book order is shown.
        m_viewDelegate->revealItem(warned.first(), false);
    }
    return problems;
}

// An empty result stands for an empty list, a null item or mixed types, and the callers here treat
// it as a refusal.
QString BookController::commonTypeForItems(const QList<BookBaseItem *> &items)
{
    QString type;
    for (const BookBaseItem *item : items) {
        if (!item)
            return {};
        if (type.isEmpty())
            type = item->type();
        else if (item->type() != type)
            return {};
    }
    return type;
}

bool BookController::itemsCanBeDragged(const QList<BookBaseItem *> &items)
{
    if (items.isEmpty() || commonTypeForItems(items).isEmpty())
        return false;
    const BookBaseItem *parent = items.first()->parent();
    for (const BookBaseItem *item : items) {
        // Items must share one parent. The type test above has already refused null items, so they
        // can be dereferenced here.
        if (!item->parent() || item->parent() != parent)
            return false;
        // Prefaces and appendices keep their places, so content chapters are the only ones that
        // can be dragged.
        if (auto *chapter = qobject_cast<const BookChapter *>(item); chapter && chapter->chapterKind() != BookChapter::ContentChapter)
            return false;
    }
    return true;
}

// Archives identifiers and not contents, so the data can be resolved only while the items still
// exist in the same book.
QByteArray BookController::archivedDataFromItems(const QList<BookBaseItem *> &items)
{
    const QString type = commonTypeForItems(items);
    Book *book = items.isEmpty() ? nullptr : items.first()->containingBook();
    if (type.isEmpty() || !book)
        return {};
    QCborArray identifiers;
    for (const BookBaseItem *item : items) {
        if (item->containingBook() != book)
            return {};
        identifiers.append(qint64(item->itemIdentifier()));
    }
    ManagedObjectContext *context = book->bookManagedObjectContext();
    QCborMap archive;
    archive.insert(QStringLiteral("format"), ArchiveFormat);
    archive.insert(QStringLiteral("version"), ArchiveVersion);
    archive.insert(QStringLiteral("database"), context ? context->databaseIdentifier() : QString());
    archive.insert(QStringLiteral("book"), book->bookIdentifier().toString(QUuid::WithoutBraces));
    archive.insert(QStringLiteral("type"), type);
    archive.insert(QStringLiteral("items"), identifiers);
    return archive.toCborValue().toCbor();
}

// Turns archived data back into the live items of this book. Any mismatch gives an empty list,
// never part of the items.
QList<BookBaseItem *> BookController::itemsFromArchivedData(const QByteArray &data) const
{
    if (!m_book || data.isEmpty() || data.size() > MaximumArchiveSize)
        return {};
    QCborParserError parserError;
    const QCborValue value = QCborValue::fromCbor(data, &parserError);
    if (parserError.error != QCborError::NoError || !value.isMap())
        return {};
    const QCborMap archive = value.toMap();
    const QCborValue format = archive.value(QStringLiteral("format"));
    const QCborValue version = archive.value(QStringLiteral("version"));
    const QCborValue database = archive.value(QStringLiteral("database"));
    const QCborValue book = archive.value(QStringLiteral("book"));
    const QCborValue type = archive.value(QStringLiteral("type"));
    const QCborValue identifiers = archive.value(QStringLiteral("items"));
    // The kinds are checked before the values are used, because QCborValue returns a default and
    // no error when asked for the wrong kind.
    if (!format.isString() || format.toString() != ArchiveFormat || !version.isInteger()
        || version.toInteger() != ArchiveVersion || !database.isString() || !book.isString() || !type.isString()
        || !identifiers.isArray() || identifiers.toArray().isEmpty())
        return {};
    const QString ownDatabase = managedObjectContext() ? managedObjectContext()->databaseIdentifier() : QString();
    // An identifier has meaning within its own book, so both the database and the book must match.
    if (database.toString() != ownDatabase || QUuid(book.toString()) != m_book->bookIdentifier())
        return {};
    QHash<quint64, BookBaseItem *> byIdentifier;
    // Starts with the children, so the book itself cannot be named by an archive. The visiting
    // order does not matter, as only a lookup table is filled.
    QList<BookBaseItem *> pending = m_book->children();
    while (!pending.isEmpty()) {
        BookBaseItem *item = pending.takeLast();
        byIdentifier.insert(item->itemIdentifier(), item);
        pending.append(item->children());
    }
    QList<BookBaseItem *> items;
    QSet<BookBaseItem *> taken;
    for (const QCborValue &identifier : identifiers.toArray()) {
        // Refused before the cast to unsigned, which would turn -1 into a huge identifier.
        if (!identifier.isInteger() || identifier.toInteger() <= 0)
            return {};
        BookBaseItem *item = byIdentifier.value(quint64(identifier.toInteger()));
        // An item that has gone, has another type than the archive states, or is named twice makes
        // the whole archive invalid.
        if (!item || item->type() != type.toString() || taken.contains(item))
            return {};
        taken.insert(item);
        items.append(item);
    }
    return items;
}
