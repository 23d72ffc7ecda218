/*
 * Holds a book as a tree of chapters and their sections, and turns it into CBOR and back. Writing
 * walks the tree with itemToCbor(); reading goes through BookSerialization, which takes up former
 * items again where identifier and type match, so that pointers to them stay good. Title fields
 * and configurations report changes through itemDidChange(), which is silent while a read replaces
 * the contents. Item identifiers come from one rising counter; 0 means none assigned yet, and in a
 * lookup it means the book itself. Reading puts the chapters in the order preface, content,
 * appendix, which the index methods count on.
 */
#include "Book.h"

#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookConfiguration.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/books/BookSavedChartPageReportBuilderSection.h"
#include "core/books/BookSavedReportSection.h"
#include "core/books/BookStoredFields.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/reports/ReportConfigurations.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QHash>
#include <QSet>

namespace {

// Written as "format" and compared exactly when reading, so changing it makes stored books
// unreadable.
const QString FormatName = QStringLiteral("ArborloreBook");

// Makes an empty item for a stored type name; the caller owns it. A new section class needs a
// branch here, or books that hold it can be written but not read back.
BookBaseItem *newItemOfType(const QString &type)
{
    if (type == BookChapter::TypeName)
        return new BookChapter;
    if (type == BookPersonSection::TypeName)
        return new BookPersonSection;
    if (type == BookFamilySection::TypeName)
        return new BookFamilySection;
    if (type == BookBaseObjectSectionReportBuilderObject::TypeName)
        return new BookBaseObjectSectionReportBuilderObject;
    if (type == BookPersonBasedReportBuilderSection::TypeName)
        return new BookPersonBasedReportBuilderSection;
    if (type == BookFamilyBasedReportBuilderSection::TypeName)
        return new BookFamilyBasedReportBuilderSection;
    if (type == BookStoryBasedReportBuilderSection::TypeName)
        return new BookStoryBasedReportBuilderSection;
    if (type == BookBaseObjectsBasedReportBuilderSection::TypeName)
        return new BookBaseObjectsBasedReportBuilderSection;
    if (type == BookGenericReportBuilderSection::TypeName)
        return new BookGenericReportBuilderSection;
    if (type == BookChartPageReportBuilderSection::TypeName)
        return new BookChartPageReportBuilderSection;
    if (type == BookSavedChartPageReportBuilderSection::TypeName)
        return new BookSavedChartPageReportBuilderSection;
    if (type == BookSavedReportSection::TypeName)
        return new BookSavedReportSection;
    // Type names without a branch above may still stand for an entity. One class serves all of
    // these, told apart by the entity name it is given; an empty name means the type is unknown.
    const QString entity = BookBaseReportBuilderSectionBaseObject::entityNameForType(type);
    if (!entity.isEmpty())
        return new BookBaseReportBuilderSectionBaseObject(entity);
    return nullptr;
}

// Writes an item and, by recursion, everything below it. The keys "type", "id" and "children" are
// the ones readItem() looks up itself; the rest is left to the item's writeProperties() and
// readProperties().
QCborMap itemToCbor(const BookBaseItem *item)
{
    QCborMap map;
    map.insert(QStringLiteral("type"), item->type());
    // CBOR integers are held as signed 64-bit values here, and readItem() refuses 0 and below, so
    // an item needs its identifier before it is stored.
    map.insert(QStringLiteral("id"), qint64(item->itemIdentifier()));
    item->writeProperties(map);
    // Left out for an item without children; readItem() takes a missing list as an empty one.
    if (!item->children().isEmpty()) {
        QCborArray children;
        for (const BookBaseItem *child : item->children())
            children.append(itemToCbor(child));
        map.insert(QStringLiteral("children"), children);
    }
    return map;
}

// Gathers the items at every level below the given one, but not that item itself, keyed by
// identifier.
void collectDescendants(BookBaseItem *item, QHash<quint64, BookBaseItem *> &pool)
{
    for (BookBaseItem *child : item->children()) {
        pool.insert(child->itemIdentifier(), child);
        collectDescendants(child, pool);
    }
}

} // namespace

// Reads the items of a stored form into a book, taking items of the same identifier and kind
// from the pool of the book's former items.
class BookSerialization
{
public:
    // Former items not yet claimed by a stored one. Those still here after the read are discarded
    // by the book; with an empty pool, as in copyOfItem(), every item is made new.
    QHash<quint64, BookBaseItem *> pool;
    // Covers the whole read, not one chapter, so an identifier used in two chapters is found as
    // well.
    QSet<quint64> seen;
    quint64 highestIdentifier = 0;
    QString error;

    // Reads one item with its subtree and answers it without a parent, for the caller to insert or
    // discard. On failure it answers null with the reason in error, and has already discarded what
    // it built for this item.
    BookBaseItem *readItem(const QCborValue &value, int depth)
    {
        // Checked before anything else, so that the recursion stays bounded however deeply the
        // data is nested.
        if (depth > Book::MaximumDepth) {
            error = QStringLiteral("the contents are nested too deeply");
            return nullptr;
        }
        if (!value.isMap()) {
            error = QStringLiteral("an item is not a map");
            return nullptr;
        }
        const QCborMap map = value.toMap();
        const QCborValue type = map.value(QStringLiteral("type"));
        const QCborValue id = map.value(QStringLiteral("id"));
        if (!type.isString() || !id.isInteger() || id.toInteger() <= 0) {
            error = QStringLiteral("an item has no type or identifier");
            return nullptr;
        }
        const quint64 identifier = quint64(id.toInteger());
        if (seen.contains(identifier)) {
            error = QStringLiteral("two items have the identifier %1").arg(identifier);
            return nullptr;
        }
        seen.insert(identifier);
        highestIdentifier = std::max(highestIdentifier, identifier);
        // A match needs the same type as well. If identifier 7 was a chapter and is now another
        // type, a new item takes the number and the old chapter stays in the pool to be discarded.
        BookBaseItem *item = pool.value(identifier);
        if (item && item->type() == type.toString()) {
            pool.remove(identifier);
            if (item->parent())
                item->parent()->removeChild(item);
            // The stored form decides the children anew, so the old ones are let go. They are
            // still in the pool and may be claimed later, here or under another parent. Clearing
            // the QObject parent matters because deleting a QObject deletes its children, which
            // could take a reused item with it.
            while (!item->children().isEmpty()) {
                BookBaseItem *child = item->children().constLast();
                item->removeChild(child);
                child->setParent(nullptr);
            }
        } else {
            item = newItemOfType(type.toString());
            if (!item) {
                error = QStringLiteral("an item has the unknown type \"%1\"").arg(type.toString());
                return nullptr;
            }
        }
        item->m_itemIdentifier = identifier;
        if (!item->readProperties(map, &error)) {
            discard(item);
            return nullptr;
        }
        const QCborValue children = map.value(QStringLiteral("children"));
        // A missing list passes, and toArray() then gives an empty array; a value of another kind
        // is damage.
        if (!children.isUndefined() && !children.isArray()) {
            error = QStringLiteral("\"children\" is not a list");
            discard(item);
            return nullptr;
        }
        for (const QCborValue &childValue : children.toArray()) {
            BookBaseItem *child = readItem(childValue, depth + 1);
            if (!child) {
                discard(item);
                return nullptr;
            }
            // The child is not in the tree yet, so discarding the parent alone would leave it
            // behind; both are discarded.
            if (!item->acceptsChild(child)) {
                error = QStringLiteral("a %1 cannot hold a %2").arg(item->type(), child->type());
                discard(child);
                discard(item);
                return nullptr;
            }
            item->insertChild(child, -1);
        }
        return item;
    }

    // Items leave at the next turn of the event loop, so that views that still point at them
    // while they reload are safe.
    static void discard(BookBaseItem *item)
    {
        if (!item)
            return;
        // Taken out of its parent at once, so that the tree no longer lists an item that is only
        // waiting for deletion.
        if (item->parent())
            item->parent()->removeChild(item);
        item->deleteLater();
    }
};

// Turns a change of any value in the book's configurations into a change of the book as a whole;
// which property changed is not passed on.
class Book::ConfigurationObserver : public ConfigurationDelegate
{
public:
    explicit ConfigurationObserver(Book *book)
        : m_book(book)
    {
    }
    void didChangeValueForPropertyName(const QString &, const QVariant &, const QVariant &,
                                       BaseConfiguration *) override
    {
        m_book->itemDidChange(m_book);
    }

private:
    // Not owned. The book owns this observer and takes it off the configurations in its
    // destructor.
    Book *m_book;
};

Book::Book(ManagedObjectContext *context, QObject *parent)
    : BookBaseItem(parent)
    , m_context(context)
    , m_bookIdentifier(QUuid::createUuid())
{
    makeConfigurations();
}

Book::~Book()
{
    // The configurations hold a bare pointer to the observer, so it is removed from them before
    // the members are destroyed.
    for (BaseConfiguration *configuration :
         std::initializer_list<BaseConfiguration *>{m_bookConfiguration.get(), m_compositor.get(),
                                                    m_styler.get(), m_pageBackground.get()})
        if (configuration)
            configuration->removeDelegate(m_configurationObserver.get());
}

ManagedObjectContext *Book::bookManagedObjectContext() const
{
    return static_cast<ManagedObjectContext *>(m_context.data());
}

void Book::makeConfigurations()
{
    // The observer has to exist before the loop below hands it to the four configurations.
    m_configurationObserver = std::make_unique<ConfigurationObserver>(this);
    m_bookConfiguration.reset(new BookConfiguration);
    m_compositor.reset(new ReportNodesCompositorConfiguration);
    m_styler.reset(new ReportStylerConfiguration);
    m_pageBackground.reset(new ReportPageBackgroundRendererConfiguration);
    for (BaseConfiguration *configuration :
         std::initializer_list<BaseConfiguration *>{m_bookConfiguration.get(), m_compositor.get(),
                                                    m_styler.get(), m_pageBackground.get()})
        configuration->addDelegate(m_configurationObserver.get());
}

void Book::setTitle(const QString &title)
{
    // Setting the same value again is no change and sends no signal; the other setters keep the
    // same rule.
    if (title == m_title)
        return;
    m_title = title;
    itemDidChange(this);
}

void Book::setSubtitle(const QString &subtitle)
{
    if (subtitle == m_subtitle)
        return;
    m_subtitle = subtitle;
    itemDidChange(this);
}

void Book::setAuthor(const QString &author)
{
    if (author == m_author)
        return;
    m_author = author;
    itemDidChange(this);
}

void Book::setDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    itemDidChange(this);
}

QList<BookChapter *> Book::bookChapters() const
{
    QList<BookChapter *> chapters;
    for (BookBaseItem *child : children())
        if (auto *chapter = qobject_cast<BookChapter *>(child))
            chapters.append(chapter);
    return chapters;
}

BookChapter *Book::prefaceChapter() const
{
    for (BookChapter *chapter : bookChapters())
        if (chapter->isPrefaceChapter())
            return chapter;
    return nullptr;
}

BookChapter *Book::appendixChapter() const
{
    for (BookChapter *chapter : bookChapters())
        if (chapter->isAppendixChapter())
            return chapter;
    return nullptr;
}

// Index of the first place a content chapter can have, counting on the preface being first. It is
// valid as an insertion index even when there is no content chapter yet.
int Book::firstContentChapterIndex() const
{
    return prefaceChapter() ? 1 : 0;
}

// One past the last content chapter. With a preface, three content chapters and an appendix there
// are five children, so content runs from 1 up to but not including 4.
int Book::contentChapterEndIndex() const
{
    return int(children().size()) - (appendixChapter() ? 1 : 0);
}

QList<ConfigurationUserInterface *> Book::bookConfigurationsToDisplay() const
{
    return {m_bookConfiguration.get(), m_pageBackground.get()};
}

QList<ConfigurationUserInterface *> Book::bookThemeConfigurationsToDisplay() const
{
    return {m_compositor.get(), m_styler.get()};
}

bool Book::acceptsChild(const BookBaseItem *item) const
{
    return qobject_cast<const BookChapter *>(item) != nullptr;
}

bool Book::isValidDropTargetForItems(const QList<BookBaseItem *> &items, int childIndex) const
{
    if (!BookBaseItem::isValidDropTargetForItems(items, childIndex))
        return false;
    // Only content chapters move, and only between the preface and the appendix.
    for (const BookBaseItem *item : items)
        if (static_cast<const BookChapter *>(item)->chapterKind() != BookChapter::ContentChapter)
            return false;
    // The end index is allowed, since it is a position between children: in a book with a preface,
    // three content chapters and an appendix, 1 to 4 are valid, and 4 lands just before the
    // appendix. An index of -1 names no position and passes without the range check.
    return childIndex == -1 || (childIndex >= firstContentChapterIndex() && childIndex <= contentChapterEndIndex());
}

BookBaseItem *Book::itemWithIdentifier(quint64 identifier) const
{
    // Because 0 answers the book, an item that has no identifier yet cannot be found through this
    // method.
    if (identifier == 0)
        return const_cast<Book *>(this);
    // Walks the tree with a list of items still to visit instead of recursion. Taking from the end
    // goes deep first, and the order does not matter while identifiers are unique.
    QList<BookBaseItem *> pending = children();
    while (!pending.isEmpty()) {
        BookBaseItem *item = pending.takeLast();
        if (item->itemIdentifier() == identifier)
            return item;
        pending.append(item->children());
    }
    return nullptr;
}

// Numbers an item and everything below it, keeping numbers already given. With the counter at 7, a
// new chapter holding a section numbered 3 and a new section gets 7, the sections stay 3 and
// become 8, and the counter ends at 9.
void Book::assignItemIdentifiers(BookBaseItem *item)
{
    if (!item || item == this)
        return;
    if (item->m_itemIdentifier == 0)
        item->m_itemIdentifier = m_nextItemIdentifier++;
    for (BookBaseItem *child : item->children())
        assignItemIdentifiers(child);
}

// Copies by writing the item and reading it back, so the copy has exactly what the stored form
// carries. The result has fresh identifiers but no place in the tree; inserting it is up to the
// caller. Null means the book itself, no item, or a subtree the reader refused, such as one with
// an unnumbered item.
BookBaseItem *Book::copyOfItem(const BookBaseItem *item)
{
    if (!item || item == this)
        return nullptr;
    BookSerialization reader;
    BookBaseItem *copy = reader.readItem(itemToCbor(item), 2);
    if (!copy)
        return nullptr;
    // All numbers are cleared first because assignItemIdentifiers() fills in only those that are
    // 0; otherwise the copy would share identifiers with its source.
    QList<BookBaseItem *> pending{copy};
    while (!pending.isEmpty()) {
        BookBaseItem *next = pending.takeLast();
        next->m_itemIdentifier = 0;
        pending.append(next->children());
    }
    assignItemIdentifiers(copy);
    return copy;
}

QByteArray Book::serializedBookContents() const
{
    QCborMap root;
    root.insert(QStringLiteral("format"), FormatName);
    root.insert(QStringLiteral("version"), FormatVersion);
    root.insert(QStringLiteral("book"), m_bookIdentifier.toString(QUuid::WithoutBraces));
    root.insert(QStringLiteral("title"), m_title);
    // Empty optional fields are not written. The title always is, even when empty.
    if (!m_subtitle.isEmpty())
        root.insert(QStringLiteral("subtitle"), m_subtitle);
    if (!m_author.isEmpty())
        root.insert(QStringLiteral("author"), m_author);
    if (m_date.isValid())
        root.insert(QStringLiteral("date"), m_date.toString(Qt::ISODate));
    root.insert(QStringLiteral("settings"), QCborMap::fromVariantMap(m_bookConfiguration->storedValues()));
    root.insert(QStringLiteral("compositor"), QCborMap::fromVariantMap(m_compositor->storedValues()));
    root.insert(QStringLiteral("styler"), QCborMap::fromVariantMap(m_styler->storedValues()));
    root.insert(QStringLiteral("pageBackground"), QCborMap::fromVariantMap(m_pageBackground->storedValues()));
    QCborArray chapters;
    for (const BookBaseItem *chapter : children())
        chapters.append(itemToCbor(chapter));
    root.insert(QStringLiteral("chapters"), chapters);
    return root.toCborValue().toCbor();
}

// Replaces the chapters with those in the data. The outcome is also kept in m_readError, so
// passing a null error is fine. On failure the book ends up without chapters, while its title
// fields, identifier and configurations keep their former values. No bookItemChanged is sent
// either way, so the caller has to refresh what shows the book.
bool Book::readSerializedBookContents(const QByteArray &data, Error *error)
{
    // Silences itemDidChange() until the end. The method has a single exit for this reason: an
    // early return would leave the flag set and the book silent from then on.
    m_replacingContents = true;
    BookSerialization reader;
    // Must come before the chapters are removed, as it finds the former items by walking the tree.
    collectDescendants(this, reader.pool);
    while (!children().isEmpty())
        removeChild(children().constLast());

    int code = 0;
    QString problem;
    QCborMap root;
    // Tested before parsing, so that oversized data is never decoded.
    if (data.size() > MaximumSerializedSize) {
        code = TooLargeBookDataError;
        problem = QStringLiteral("the stored book is larger than %1 bytes").arg(MaximumSerializedSize);
    } else {
        QCborParserError parserError;
        const QCborValue value = QCborValue::fromCbor(data, &parserError);
        if (parserError.error != QCborError::NoError || !value.isMap()) {
            code = DamagedBookDataError;
            problem = QStringLiteral("the stored book is not readable");
        } else {
            root = value.toMap();
            const QCborValue version = root.value(QStringLiteral("version"));
            // A wrong format name, a version that is no integer and a version below 1 all count as
            // damage. Only a version above FormatVersion gets the separate code for newer books.
            if (root.value(QStringLiteral("format")).toString() != FormatName || !version.isInteger()
                || version.toInteger() < 1) {
                code = DamagedBookDataError;
                problem = QStringLiteral("the data is no stored book");
            } else if (version.toInteger() > FormatVersion) {
                code = NewerBookDataError;
                problem = QStringLiteral("the book was stored by a newer version of the program");
            }
        }
    }

    QList<BookBaseItem *> chapters;
    if (!code) {
        QString title, subtitle, author, date, identifier;
        QCborMap settings, compositor, styler, pageBackground;
        // Everything goes into local variables first, and the chain stops at the first field that
        // fails, so problem describes that one.
        const bool fieldsRead =
            BookStoredFields::readString(root, QStringLiteral("title"), &title, &problem)
            && BookStoredFields::readString(root, QStringLiteral("subtitle"), &subtitle, &problem)
            && BookStoredFields::readString(root, QStringLiteral("author"), &author, &problem)
            && BookStoredFields::readString(root, QStringLiteral("date"), &date, &problem)
            && BookStoredFields::readString(root, QStringLiteral("book"), &identifier, &problem)
            && BookStoredFields::readMap(root, QStringLiteral("settings"), &settings, &problem)
            && BookStoredFields::readMap(root, QStringLiteral("compositor"), &compositor, &problem)
            && BookStoredFields::readMap(root, QStringLiteral("styler"), &styler, &problem)
            && BookStoredFields::readMap(root, QStringLiteral("pageBackground"), &pageBackground, &problem);
        const QDate parsedDate = QDate::fromString(date, Qt::ISODate);
        const QUuid parsedIdentifier(identifier);
        const QCborValue chapterValues = root.value(QStringLiteral("chapters"));
        if (!fieldsRead) {
            code = DamagedBookDataError;
        } else if ((!date.isEmpty() && !parsedDate.isValid()) || parsedIdentifier.isNull()) {
            // An empty date means none and is accepted, but text that does not parse is not. The
            // book identifier has no such exception: empty or malformed text gives a null QUuid.
            code = DamagedBookDataError;
            problem = QStringLiteral("the date or the identifier of the book is not valid");
        } else if (!chapterValues.isArray()) {
            code = DamagedBookDataError;
            problem = QStringLiteral("\"chapters\" is not a list");
        } else {
            for (const QCborValue &chapterValue : chapterValues.toArray()) {
                BookBaseItem *chapter = reader.readItem(chapterValue, 2);
                // Two failures meet here: a null chapter, for which the reader has set its error,
                // and a readable item that is no chapter, which gets its message now. discard()
                // accepts null, so both can share the lines below.
                if (!chapter || !acceptsChild(chapter)) {
                    if (chapter)
                        reader.error = QStringLiteral("the book holds a %1 outside a chapter").arg(chapter->type());
                    BookSerialization::discard(chapter);
                    code = DamagedBookDataError;
                    problem = reader.error;
                    break;
                }
                chapters.append(chapter);
            }
            if (!code) {
                // Reached only when every chapter was read, so a failure halfway leaves these
                // values as they were.
                m_title = title;
                m_subtitle = subtitle;
                m_author = author;
                m_date = parsedDate;
                m_bookIdentifier = parsedIdentifier;
                m_bookConfiguration->setStoredValues(settings.toVariantMap());
                m_compositor->setStoredValues(compositor.toVariantMap());
                m_styler->setStoredValues(styler.toVariantMap());
                m_pageBackground->setStoredValues(pageBackground.toVariantMap());
            }
        }
    }

    if (code) {
        // The chapters read before the failure are neither in the book nor in the pool any more,
        // so nothing else would release them.
        for (BookBaseItem *chapter : std::as_const(chapters))
            BookSerialization::discard(chapter);
        chapters.clear();
    }
    // A preface first and an appendix last, whatever order the stored form had.
    std::stable_sort(chapters.begin(), chapters.end(), [](BookBaseItem *a, BookBaseItem *b) {
        auto rank = [](BookBaseItem *item) {
            const auto kind = static_cast<BookChapter *>(item)->chapterKind();
            return kind == BookChapter::PrefaceChapter ? 0 : kind == BookChapter::AppendixChapter ? 2 : 1;
        };
        return rank(a) < rank(b);
    });
    bool hasPreface = false, hasAppendix = false;
    for (BookBaseItem *chapter : std::as_const(chapters)) {
        auto *c = static_cast<BookChapter *>(chapter);
        // A content chapter also gets a reference to hasAppendix, but both tests below leave
        // content chapters out, so the flag is neither read nor set for them.
        bool &seen = c->isPrefaceChapter() ? hasPreface : hasAppendix;
        // Only one preface and one appendix are kept. The first in stored order wins and further
        // ones are discarded with their contents.
        if (c->chapterKind() != BookChapter::ContentChapter && seen) {
            BookSerialization::discard(chapter);
            continue;
        }
        if (c->chapterKind() != BookChapter::ContentChapter)
            seen = true;
        insertChild(chapter, -1);
    }
    // These are former items the new contents did not claim. After a failed read that includes all
    // those the reader never got to.
    for (BookBaseItem *left : std::as_const(reader.pool))
        BookSerialization::discard(left);
    // The counter only rises. At 5, after reading a highest identifier of 9, it becomes 10; at 20
    // it stays 20, so numbers given earlier in this book are not handed out again.
    m_nextItemIdentifier = std::max(m_nextItemIdentifier, reader.highestIdentifier + 1);
    // Success stores an empty Error, which clears the one from an earlier failed read.
    m_readError = code ? Error(ErrorDomain, code, QStringLiteral("The book could not be read: %1.").arg(problem))
                       : Error();
    if (error)
        *error = m_readError;
    m_replacingContents = false;
    return !code;
}

// Answers a book even when reading fails, so callers must look at the error and not test for null.
// Such a book has no chapters and keeps the new identifier made by its constructor.
std::unique_ptr<Book> Book::bookFromSerializedContents(const QByteArray &data, ManagedObjectContext *context,
                                                       Error *error)
{
    auto book = std::make_unique<Book>(context);
    book->readSerializedBookContents(data, error);
    return book;
}

// The one place that sends bookItemChanged. The setters and the configuration observer both come
// through here, so the flag silences them together during a read.
void Book::itemDidChange(BookBaseItem *item)
{
    if (!m_replacingContents)
        Q_EMIT bookItemChanged(item);
}
