/*
 * Builds sample books from a shared fixture and checks how they are stored, read back, damaged,
 * dragged and warned about. Most tests turn a book into CBOR bytes with serializedBookContents,
 * read the bytes into a book and compare text outlines, single values or the bytes themselves.
 * Items are named by paths of child indexes, so the tests depend on the order in which the fixture
 * puts chapters, sections and rows together. The database context and its objects are made anew
 * before a test or data row and dropped after it, while books are local to the test and go before
 * the context does.
 */
#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookController.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/books/BookSavedChartPageReportBuilderSection.h"
#include "core/books/BookSavedReportSection.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/reports/ReportConfigurations.h"
#include "platform/L10n.h"

#include "support/BookFixture.h"
#include "support/TestSupport.h"

#include <QCborArray>
#include <QCborMap>
#include <QFile>

namespace {

// The outline of a book as text: one line per item, indented by depth, "type: title".

QCborMap storedMap(const Book &book)
{
    // A decoding failure would give an empty map here, since toMap falls back to one for any value
    // that is not a map.
    return QCborValue::fromCbor(book.serializedBookContents()).toMap();
}

// The root comes in by value and insert replaces an existing "chapters" entry, so a caller can use
// one good map for many rows and change nothing but the chapters.
QByteArray withChapters(QCborMap root, const QCborArray &chapters)
{
    root.insert(QStringLiteral("chapters"), chapters);
    return root.toCborValue().toCbor();
}

// Builds the smallest stored item: item(chapter, 1) holds just "type" and "id". Other keys, such
// as a custom title, are added by the caller.
QCborMap item(const QString &type, qint64 id, const QCborArray &children = {})
{
    QCborMap map{{QStringLiteral("type"), type}, {QStringLiteral("id"), id}};
    // The "children" key is left out when there are none, so a row with a leaf item tests the leaf
    // and not an empty list.
    if (!children.isEmpty())
        map.insert(QStringLiteral("children"), children);
    return map;
}

} // namespace

// Qt Test calls a _data function before init, and init and cleanup then run around every row. So
// m_context is null inside the _data functions, and what they need must be made locally.
class TestBook : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManagedObjectContext> m_context;
    // These objects belong to the current m_context and are replaced with it in init, so they must
    // not be kept from one test to the next.
    BookFixture::Objects m_objects;

    // Walks down by child index: {1, 2, 0} is the first row of the third section of the second
    // chapter, and {} is the book itself. An index out of range gives null through QList::value,
    // so only the last step of a path may miss; a miss before it would be dereferenced in the next
    // round.
    BookBaseItem *itemAt(Book &book, const QList<int> &path)
    {
        BookBaseItem *item = &book;
        for (int index : path)
            item = item->children().value(index);
        return item;
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    void init()
    {
        m_context = std::make_unique<ManagedObjectContext>();
        m_context->setDatabaseIdentifier(QStringLiteral("database-one"));
        m_objects = BookFixture::addObjects(m_context.get());
    }
    void cleanup()
    {
        // Objects given to deleteLater go only when this event is delivered. It is delivered by
        // hand before the context is reset, so that items which still refer to the context are
        // destroyed first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
    }

    // Every kind of item, with every value it keeps, reads back as it was stored.
    void aBookOfEveryKindReadsBackAsItWasStored()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        // The colour is set before the book is stored, so the settings take part in the round trip
        // along with the items.
        book->compositorConfiguration()->setValue(ReportNodesCompositorConfiguration::AccentColorKey,
                                                  QVariant::fromValue(QColor(Qt::darkGreen)));
        const QByteArray stored = book->serializedBookContents();
        Error error;
        auto read = Book::bookFromSerializedContents(stored, m_context.get(), &error);
        QCOMPARE(error, Error());
        QCOMPARE(BookFixture::outline(read.get()), BookFixture::outline(book.get()));
        // Equal bytes say more than equal outlines: values that the outline does not print must
        // survive too, and writing must give the same order each time.
        QCOMPARE(read->serializedBookContents(), stored);
        QCOMPARE(read->title(), QStringLiteral("Our Family Book"));
        QCOMPARE(read->author(), QStringLiteral("Clara Lindqvist"));
        QCOMPARE(read->date(), QDate(2026, 12, 24));
        QCOMPARE(read->bookIdentifier(), book->bookIdentifier());
        QCOMPARE(read->compositorConfiguration()->accentColor(), QColor(Qt::darkGreen));
        QVERIFY(read->prefaceChapter() && read->appendixChapter());
        // One line for each item below the book, which is not counted itself. The walk further
        // down must meet the same number, so a change to the fixture book means changing both, and
        // the counts in the other tests as well.
        QCOMPARE(BookFixture::outline(read.get()).size(), 22);
        // Objects are named by unique ID and found again in the database.
        auto *section = qobject_cast<BookPersonSection *>(itemAt(*read, {1, 0}));
        // The same object is expected, not an equal one, because the book is read with the context
        // that already holds it.
        QCOMPARE(section->person(), m_objects.anna);
        QCOMPARE(section->bookContentsListTitle(), m_objects.anna->fullName());
        QVERIFY(itemAt(*read, {1, 1})->alwaysWantsNewPageForItems());
        QCOMPARE(itemAt(*read, {1, 5})->customListMode(), int(BookBaseItem::PrefersTableMode));
        QVERIFY(itemAt(*read, {1, 6})->customPageBackgroundRendererConfigurationIfEnabled());
        QCOMPARE(itemAt(*read, {2, 1})->serializedNodesContainerDataFromEditedReport(),
                 itemAt(*book, {2, 1})->serializedNodesContainerDataFromEditedReport());
        QCOMPARE(itemAt(*read, {1, 2})->children().size(), 2);
        // Every item has its own identifier, kept in the stored form.
        QSet<quint64> identifiers;
        // Visits the whole tree without recursion: an item is taken from the end of the list and
        // its children are put in its place. Two items sharing an identifier would leave the set
        // smaller than 22, and the lookup would return the wrong one of them.
        QList<BookBaseItem *> pending = read->children();
        while (!pending.isEmpty()) {
            BookBaseItem *next = pending.takeLast();
            QVERIFY(next->itemIdentifier() > 0);
            identifiers.insert(next->itemIdentifier());
            QCOMPARE(read->itemWithIdentifier(next->itemIdentifier()), next);
            pending.append(next->children());
        }
        QCOMPARE(identifiers.size(), 22);
    }

    // The first stored form stays readable by every later version of the program.
    void theFirstStoredFormStaysReadable()
    {
        const QString path = TestSupport::fixturePath(QStringLiteral("books/book-version-1.cbor"));
        // With this variable set, the test first overwrites the fixture with what the current code
        // writes and then reads that. Such a run says nothing about older stored forms, so set it
        // only to make the file anew. The inner QFile closes at the end of the block, before the
        // file is opened again for reading.
        if (qEnvironmentVariableIsSet("ARBORLORE_WRITE_BOOK_FIXTURE")) {
            auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(book->serializedBookContents());
        }
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray stored = file.readAll();
        // toInteger gives 0 for a missing or non-integer value, so this passes only for a real
        // version 1. A fixture written in a newer format stops here.
        QCOMPARE(QCborValue::fromCbor(stored).toMap().value(QStringLiteral("version")).toInteger(), 1);
        Book book(m_context.get());
        Error error;
        QVERIFY2(book.readSerializedBookContents(stored, &error), qPrintable(error.localizedDescription()));
        QCOMPARE(book.title(), QStringLiteral("Our Family Book"));
        QCOMPARE(book.author(), QStringLiteral("Clara Lindqvist"));
        const QStringList lines = BookFixture::outline(&book);
        QCOMPARE(lines.size(), 22);
        // Depth shows as two spaces a level: chapters start at the margin, sections have two
        // spaces and rows four. The expected strings here and below carry these spaces.
        QCOMPARE(lines.first(), QStringLiteral("BookChapterType: ") + book.prefaceChapter()->defaultTitle());
        QVERIFY(lines.contains(QStringLiteral("  BookFamilyBasedReportBuilderSectionType: ")
                               + itemAt(book, {1, 3})->defaultTitle()));
        // The objects of the stored form are of another database: they show as missing.
        QVERIFY(lines.contains(QStringLiteral("    BookReportBuilderStoryType: ")
                               + L10n::core(QStringLiteral("_BookItem_MissingObject"), QStringLiteral("CoreBooks"))));
        QCOMPARE(lines.last(), QStringLiteral("  BookSavedReportSectionType: ")
                                   + L10n::core(QStringLiteral("_BookItem_MissingSavedReport"), QStringLiteral("CoreBooks")));
        QVERIFY(!itemAt(book, {2, 1})->serializedNodesContainerDataFromEditedReport().isEmpty());
        // value(0) gives an empty entry when there are no warnings, so a missing warning shows as
        // a failed comparison and not as a crash.
        QCOMPARE(itemAt(book, {1, 2, 0})->warnings().value(0).value(BookBaseItem::WarningKey).toString(),
                 BookBaseReportBuilderSectionBaseObject::MissingObjectWarningKey);
    }

    // Stored forms that are damaged, foreign or newer are refused with an error, and the book
    // is then empty.
    void damagedStoredFormsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("code");
        // A context of its own, since init has not run yet. The rows keep only byte arrays, so the
        // book and the context may go when this function returns.
        ManagedObjectContext context;
        Book book(&context);
        book.setTitle(QStringLiteral("Good"));
        const QCborMap root = storedMap(book);
        const QString chapter = BookChapter::TypeName;
        const QString personSection = BookPersonSection::TypeName;
        // Copies the good map and replaces one entry, so a row differs from a readable book in
        // that entry alone.
        auto changed = [&](const QString &key, const QCborValue &value) {
            QCborMap copy = root;
            copy.insert(key, value);
            return copy.toCborValue().toCbor();
        };
        // The text is JSON. Its first byte, 0x7b, starts a CBOR text string whose length is in the
        // next eight bytes; here these are the characters "title": with their quotes and colon, a
        // length far beyond the data, so decoding fails.
        QTest::newRow("not CBOR") << QByteArray("{\"title\": \"x\"}") << int(Book::DamagedBookDataError);
        QTest::newRow("cut off") << book.serializedBookContents().chopped(3) << int(Book::DamagedBookDataError);
        QTest::newRow("not a map") << QCborValue(QCborArray{1, 2}).toCbor() << int(Book::DamagedBookDataError);
        QTest::newRow("another format") << changed("format", "ArborloreChart") << int(Book::DamagedBookDataError);
        // A version that is no integer counts as damage, while an integer above FormatVersion, as
        // in the next row, has an error code of its own. The two must stay apart.
        QTest::newRow("no version") << changed("version", "one") << int(Book::DamagedBookDataError);
        QTest::newRow("newer version") << changed("version", Book::FormatVersion + 1) << int(Book::NewerBookDataError);
        QTest::newRow("title of a number") << changed("title", 12) << int(Book::DamagedBookDataError);
        QTest::newRow("date not a date") << changed("date", "yesterday") << int(Book::DamagedBookDataError);
        QTest::newRow("settings not a map") << changed("settings", "large") << int(Book::DamagedBookDataError);
        QTest::newRow("chapters not a list") << changed("chapters", 3) << int(Book::DamagedBookDataError);
        QTest::newRow("unknown item type")
            << withChapters(root, {item("BookPoemType", 1)}) << int(Book::DamagedBookDataError);
        QTest::newRow("item without identifier")
            << withChapters(root, {QCborMap{{QStringLiteral("type"), chapter}}}) << int(Book::DamagedBookDataError);
        // Identifiers must be unique in the whole book, because itemWithIdentifier finds an item
        // by that number alone.
        QTest::newRow("twice the same identifier")
            << withChapters(root, {item(chapter, 1), item(chapter, 1)}) << int(Book::DamagedBookDataError);
        QTest::newRow("a section outside a chapter")
            << withChapters(root, {item(personSection, 1)}) << int(Book::DamagedBookDataError);
        QTest::newRow("a chapter in a chapter")
            << withChapters(root, {item(chapter, 1, {item(chapter, 2)})}) << int(Book::DamagedBookDataError);
        // Four levels: chapter 1, section 2, row 3 and a further row 4 below it. A book goes no
        // deeper than chapter, section and row.
        QTest::newRow("too deep")
            << withChapters(root, {item(chapter, 1, {item(BookPersonBasedReportBuilderSection::TypeName, 2,
                                                          {item(BookBaseReportBuilderSectionBaseObject::PersonTypeName, 3,
                                                                {item(BookBaseReportBuilderSectionBaseObject::PersonTypeName, 4)})})})})
            << int(Book::DamagedBookDataError);
        QCborMap titled = item(chapter, 1);
        titled.insert(QStringLiteral("customTitle"), QCborArray{1});
        QTest::newRow("custom title of a list") << withChapters(root, {titled}) << int(Book::DamagedBookDataError);
        // This row has a type and an identifier but no entry that names its object. It is put into
        // a well-formed chapter and section, so that the missing object is what differs.
        QCborMap row = item(BookBaseReportBuilderSectionBaseObject::PersonTypeName, 3);
        QTest::newRow("row without object")
            << withChapters(root, {item(chapter, 1, {item(BookPersonBasedReportBuilderSection::TypeName, 2, {row})})})
            << int(Book::DamagedBookDataError);
        // One byte more than the limit. The byte 0xa0 is an empty map in CBOR, so the data does
        // not begin with a decoding error, and the size must be reported as such and not as
        // damage.
        QTest::newRow("too large") << QByteArray(Book::MaximumSerializedSize + 1, '\xa0') << int(Book::TooLargeBookDataError);
    }
    void damagedStoredFormsAreRefused()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, code);
        // Starts from a full book, so the empty children list below shows that a failed read drops
        // the old contents and does not merely leave an empty book empty.
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        Error error;
        QVERIFY(!book->readSerializedBookContents(stored, &error));
        QCOMPARE(error.domain(), Book::ErrorDomain);
        QCOMPARE(error.code(), code);
        // The error is given twice, through the pointer and as the state of the book, and both
        // must agree.
        QCOMPARE(book->readError(), error);
        QVERIFY(book->children().isEmpty());
        // The book takes new contents afterwards.
        auto good = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        QVERIFY(book->readSerializedBookContents(good->serializedBookContents(), &error));
        QCOMPARE(BookFixture::outline(book.get()), BookFixture::outline(good.get()));
    }

    // Reading a stored form keeps the items it finds again as the same objects.
    void readingKeepsTheItemsItFindsAgain()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        const QByteArray before = book->serializedBookContents();
        // A QPointer turns null when its object is destroyed, so the comparisons below cannot pass
        // with a stale address.
        QPointer<BookBaseItem> kept = itemAt(*book, {1, 2});
        QPointer<BookBaseItem> removed = itemAt(*book, {1, 3});
        QPointer<BookBaseItem> chapter = itemAt(*book, {1});
        // The section is taken out of its chapter before it is deleted. It was at index 3, so the
        // kept section stays at index 2 and the same path finds it after reading.
        chapter->removeChild(removed);
        delete removed.data();
        kept->setCustomTitle(QStringLiteral("Renamed"));
        QVERIFY(book->readSerializedBookContents(before));
        QCOMPARE(itemAt(*book, {1, 2}), kept.data());
        QCOMPARE(itemAt(*book, {1}), chapter.data());
        // The new title was set after the bytes were taken. A kept item must therefore take over
        // the stored values, including the absence of a title, and not hold on to its own.
        QCOMPARE(kept->customTitle(), QString());
        QCOMPARE(BookFixture::outline(book.get()).size(), 22);
    }

    // Where dropped items may go: chapters only between preface and appendix, sections only
    // into chapters, rows only back into their own section.
    void theDropTable_data()
    {
        // A row gives the paths of the dragged items, the path of the target, the index among its
        // children and the expected answer. The index -1 means onto the target itself and not
        // between two children.
        QTest::addColumn<QList<QList<int>>>("dragged");
        QTest::addColumn<QList<int>>("target"); // {} is the book
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("valid");
        using Paths = QList<QList<int>>;
        // The fixture book has the preface at 0, one content chapter at 1 and the appendix at 2.
        // Index 1 is just behind the preface and allowed; index 0 would come before the preface
        // and index 3 after the appendix, so both are refused below.
        QTest::newRow("content chapter at its place") << Paths{{1}} << QList<int>{} << 1 << true;
        QTest::newRow("content chapter onto the book") << Paths{{1}} << QList<int>{} << -1 << true;
        QTest::newRow("content chapter before the preface") << Paths{{1}} << QList<int>{} << 0 << false;
        QTest::newRow("content chapter after the appendix") << Paths{{1}} << QList<int>{} << 3 << false;
        QTest::newRow("preface moved") << Paths{{0}} << QList<int>{} << 2 << false;
        QTest::newRow("chapter into a chapter") << Paths{{1}} << QList<int>{2} << 0 << false;
        QTest::newRow("section into another chapter") << Paths{{1, 0}} << QList<int>{2} << 1 << true;
        QTest::newRow("sections reordered") << Paths{{1, 0}, {1, 1}} << QList<int>{1} << 5 << true;
        QTest::newRow("section to the book") << Paths{{1, 0}} << QList<int>{} << 1 << false;
        QTest::newRow("section into a section") << Paths{{1, 3}} << QList<int>{1, 2} << 0 << false;
        QTest::newRow("rows in their own section") << Paths{{1, 2, 1}} << QList<int>{1, 2} << 0 << true;
        // Both sections list persons, yet the drop is refused: what counts is the section a row
        // came from, not whether its type would fit.
        QTest::newRow("person row into another person section") << Paths{{1, 2, 0}} << QList<int>{1, 5} << 0 << false;
        QTest::newRow("report of a person section into a story section")
            << Paths{{1, 0, 0}} << QList<int>{1, 4} << 0 << false;
        QTest::newRow("report of a person section into a chapter") << Paths{{1, 0, 0}} << QList<int>{1} << 0 << false;
        QTest::newRow("onto a row") << Paths{{1, 2, 1}} << QList<int>{1, 2, 0} << -1 << false;
        QTest::newRow("index past the end") << Paths{{1, 0}} << QList<int>{2} << 9 << false;
    }
    void theDropTable()
    {
        QFETCH(QList<QList<int>>, dragged);
        QFETCH(QList<int>, target);
        QFETCH(int, index);
        QFETCH(bool, valid);
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        QList<BookBaseItem *> items;
        for (const QList<int> &path : dragged)
            items.append(itemAt(*book, path));
        QCOMPARE(itemAt(*book, target)->isValidDropTargetForItems(items, index), valid);
    }

    // Drags carry the database and the book: an archive is read back only by the same book of
    // the same database, and only when every field is what it should be.
    void dragArchivesAreReadOnlyByTheirBook_data()
    {
        // The numbers stand for what the test alters: 1 and 2 change the book that reads, 3 cuts
        // the bytes, and 4 to 6 each replace one entry of the archive.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("readable");
        QTest::newRow("same book") << 0 << true;
        QTest::newRow("another book") << 1 << false;
        QTest::newRow("another database") << 2 << false;
        QTest::newRow("damaged") << 3 << false;
        QTest::newRow("type changed") << 4 << false;
        QTest::newRow("unknown item") << 5 << false;
        QTest::newRow("identifier of text") << 6 << false;
    }
    void dragArchivesAreReadOnlyByTheirBook()
    {
        QFETCH(int, change);
        QFETCH(bool, readable);
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        const QList<BookBaseItem *> items{itemAt(*book, {1, 0}), itemAt(*book, {1, 1})};
        QCOMPARE(BookController::commonTypeForItems(items), QString());
        // The rows are listed against their order in the tree. The final comparison expects this
        // same order, so an archive must keep the order in which it was given the items.
        const QList<BookBaseItem *> rows{itemAt(*book, {1, 2, 1}), itemAt(*book, {1, 2, 0})};
        QCOMPARE(BookController::commonTypeForItems(rows), BookBaseReportBuilderSectionBaseObject::PersonTypeName);
        QByteArray archive = BookController::archivedDataFromItems(rows);
        // Decoded from the intact archive before any change, so that cases 4 to 6 start from valid
        // contents.
        QCborMap map = QCborValue::fromCbor(archive).toMap();
        if (change == 3)
            archive = archive.left(archive.size() / 2);
        else if (change == 4)
            map.insert(QStringLiteral("type"), BookPersonSection::TypeName);
        else if (change == 5)
            map.insert(QStringLiteral("items"), QCborArray{qint64(itemAt(*book, {1, 2, 0})->itemIdentifier()), 999});
        else if (change == 6)
            map.insert(QStringLiteral("items"), QCborArray{QStringLiteral("3")});
        // Only cases 4 to 6 changed the map. Encoding it for case 3 as well would put the whole
        // archive back in place of the cut one.
        if (change >= 4)
            archive = map.toCborValue().toCbor();

        // Declared before the reader, so it is destroyed after the book that uses it.
        ManagedObjectContext otherDatabase;
        otherDatabase.setDatabaseIdentifier(QStringLiteral("database-two"));
        std::unique_ptr<Book> reader;
        if (change == 1)
            reader = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        else if (change == 2)
            reader = Book::bookFromSerializedContents(book->serializedBookContents(), &otherDatabase);
        // In case 1 the reader has equal contents but is another book. In case 2 it is read from
        // the same stored bytes, so it keeps the book identifier and differs by its database. In
        // the other cases the book reads its own archive.
        Book *readingBook = reader ? reader.get() : book.get();
        BookController controller(readingBook, readingBook->bookManagedObjectContext());
        // Case 5 names one real row and one unknown number and must still give an empty list: an
        // archive is taken as a whole or not at all.
        const QList<BookBaseItem *> read = controller.itemsFromArchivedData(archive);
        QCOMPARE(read, readable ? rows : QList<BookBaseItem *>());
    }

    // A drag needs at least one item, and neither the book nor its preface can be dragged. A
    // content chapter can, and so can rows that share a section.
    void whatItemsCanBeDragged()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        QVERIFY(!BookController::itemsCanBeDragged({}));
        QVERIFY(!BookController::itemsCanBeDragged({book.get()}));
        QVERIFY(!BookController::itemsCanBeDragged({book->prefaceChapter()}));
        QVERIFY(BookController::itemsCanBeDragged({itemAt(*book, {1})}));
        QVERIFY(BookController::itemsCanBeDragged({itemAt(*book, {1, 2, 0}), itemAt(*book, {1, 2, 1})}));
        // Rows of two sections are not one drag.
        QVERIFY(!BookController::itemsCanBeDragged({itemAt(*book, {1, 2, 0}), itemAt(*book, {1, 5, 0})}));
    }

    // What the outline shows of an item: warnings follow the item's state.
    void warningsFollowTheItems()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        // Returns the key of the first warning, or an empty string when there is none. The
        // comparisons with QString() below rely on this.
        auto warningOf = [](BookBaseItem *item) {
            return item->warnings().value(0).value(BookBaseItem::WarningKey).toString();
        };
        auto *chapter = new BookChapter;
        // Going in at index 1 pushes the old content chapter to 2 and the appendix to 3. The paths
        // used after this line count the new chapter.
        book->insertChild(chapter, 1);
        QCOMPARE(warningOf(chapter), BookBaseItem::NoChapterContentWarningKey);
        auto *section = new BookPersonSection;
        chapter->insertChild(section, 0);
        QCOMPARE(warningOf(chapter), QString());
        QCOMPARE(warningOf(section), QStringLiteral("_BookBaseItemWarning_No_Person"));
        // The section reports one lack after another: first no person, then, once it has one, no
        // reports, and nothing after a report is added.
        section->setBaseObjectUniqueID(m_objects.ben->uniqueID());
        QCOMPARE(warningOf(section), QStringLiteral("_BookBaseItemWarning_No_Reports"));
        QCOMPARE(section->bookContentsListTitle(), m_objects.ben->fullName());
        section->insertChild(new BookBaseObjectSectionReportBuilderObject(QStringLiteral("PersonReportBuilder")), 0);
        QCOMPARE(warningOf(section), QString());
        QVERIFY(section->showCounter());
        QVERIFY(!chapter->showCounter());
        m_context->deleteObject(m_objects.ben);
        // The warnings are compared after the context has processed the deletion. m_objects.ben
        // must not be used from here on.
        m_context->processPendingChanges();
        // The section still names the deleted person by unique ID, so the warning is that of a
        // missing object and not the earlier one for no person chosen.
        QCOMPARE(warningOf(section), BookBaseReportBuilderSectionBaseObject::MissingObjectWarningKey);
        // Because of the inserted chapter, {2, 2, 1} is the row found at {1, 2, 1} in a fresh
        // fixture book.
        QCOMPARE(warningOf(itemAt(*book, {2, 2, 1})), BookBaseReportBuilderSectionBaseObject::MissingObjectWarningKey);
        QCOMPARE(itemAt(*book, {2, 2, 1})->bookContentsListTitle(),
                 L10n::core(QStringLiteral("_BookItem_MissingObject"), QStringLiteral("CoreBooks")));
    }
};

// A QCoreApplication without a GUI is enough for these tests. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBook)
#include "tst_book.moc"
