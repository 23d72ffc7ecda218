/*
 * Checks saved books from the outside: storing a Book in a SavedBook, reading it back, drawing its
 * cover thumbnail, wrapping books and items in variants, and migrating an older database file. The
 * model tests each build a ManagedObjectContext of their own on the stack and fill it through
 * BookFixture, so no data passes from one test to the next. Completions are expected before the
 * call returns, which is why the results are compared at once without running an event loop. The
 * migration test works on a real file instead and uses plain SQLite calls to age it and to read it
 * back.
 */
#include "core/books/Book.h"
#include "core/books/BookBaseItem.h"
#include "core/books/BookController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"
#include "core/store/SqliteStore.h"
#include "core/store/StoreSchema.h"

#include "support/BookFixture.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Runs one or more statements separated by semicolons. sqlite3_exec stops at the first one that
// fails, so true means that the whole script ran.
bool execute(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Gives one string per row in the form title|bookData|author|date. Author and date appear only as
// "null" or as a fixed word, so a test can tell whether they are set without knowing the value.
QStringList savedBookRows(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *statement = nullptr;
    QStringList rows;
    if (sqlite3_prepare_v2(db, "SELECT title, bookData, author, date FROM SavedBook", -1, &statement, nullptr)
        == SQLITE_OK) {
        // The four values go into a single arg() call, which replaces all places in one pass. With
        // chained calls a title that itself contains "%2" would be filled in again.
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))),
                             QString::fromLatin1(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, 1)),
                                                            sqlite3_column_bytes(statement, 1))),
                             sqlite3_column_type(statement, 2) == SQLITE_NULL ? QStringLiteral("null") : QStringLiteral("text"),
                             sqlite3_column_type(statement, 3) == SQLITE_NULL ? QStringLiteral("null") : QStringLiteral("date"));
    }
    // The statement has to be finalized before the connection, because sqlite3_close refuses to
    // close while one is open. If preparing failed, the pointer is still null and finalizing it
    // does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

} // namespace

class TestSavedBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    // Runs after every data row, not just after every test function. Objects given to
    // deleteLater() would otherwise wait for an event loop that these tests don't run.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A saved book keeps the book, its title and author; the completion runs once, with an
    // error when nothing could be stored.
    void serializingStoresTheBook_data()
    {
        QTest::addColumn<int>("situation"); // 0 stored, 1 no book, 2 read-only, 3 deleted
        QTest::addColumn<bool>("stored");
        QTest::newRow("book") << 0 << true;
        QTest::newRow("no book") << 1 << false;
        QTest::newRow("read-only database") << 2 << false;
        QTest::newRow("deleted saved book") << 3 << false;
    }
    void serializingStoresTheBook()
    {
        QFETCH(int, situation);
        QFETCH(bool, stored);
        ManagedObjectContext context;
        const BookFixture::Objects objects = BookFixture::addObjects(&context);
        auto *saved = dynamic_cast<SavedBook *>(context.insertNewObject(QStringLiteral("SavedBook")));
        QVERIFY(saved);
        // Set before the context can become read-only, so that the failing rows have a known title
        // that must survive unchanged.
        saved->setTitle(QStringLiteral("Before"));
        auto book = BookFixture::bookOfEveryKind(&context, objects);
        if (situation == 2)
            context.setReadOnly(true);
        // After this the object is gone for the context, yet serializeBook is still called on it
        // and has to answer with an error.
        if (situation == 3) {
            context.deleteObject(saved);
            context.processPendingChanges();
        }
        // A list rather than a flag, so that a completion that runs twice is noticed as well as
        // one that never runs.
        QList<Error> completions;
        saved->serializeBook(situation == 1 ? nullptr : book.get(), [&](const Error &e) { completions << e; });
        QCOMPARE(completions.size(), 1);
        QCOMPARE(bool(completions.first()), !stored);
        // The values of a deleted object are not read; the error is all this row checks.
        if (situation == 3)
            return;
        // Success replaces all three values from the book, "Before" included. A failure must leave
        // all of them as they were, with no half-stored state such as a new title beside empty
        // data.
        QCOMPARE(saved->title(), stored ? QStringLiteral("Our Family Book") : QStringLiteral("Before"));
        QCOMPARE(saved->author(), stored ? QStringLiteral("Clara Lindqvist") : QString());
        QCOMPARE(saved->bookData(), stored ? book->serializedBookContents() : QByteArray());
    }

    // Reading a saved book gives a new book of its database; a damaged one gives an empty book
    // and the error, exactly once.
    void deserializingReadsTheBook_data()
    {
        QTest::addColumn<int>("stored"); // 0 a book, 1 nothing yet, 2 damaged
        QTest::newRow("a book") << 0;
        QTest::newRow("never stored") << 1;
        QTest::newRow("damaged") << 2;
    }
    void deserializingReadsTheBook()
    {
        QFETCH(int, stored);
        ManagedObjectContext context;
        const BookFixture::Objects objects = BookFixture::addObjects(&context);
        auto *saved = static_cast<SavedBook *>(context.insertNewObject(QStringLiteral("SavedBook")));
        saved->setTitle(QStringLiteral("Family Book"));
        auto original = BookFixture::bookOfEveryKind(&context, objects);
        // Row 1 does neither, so bookData stays unset. The empty completion in row 0 is
        // deliberate: serializeBook must accept a caller that doesn't want an answer.
        if (stored == 0)
            saved->serializeBook(original.get(), {});
        else if (stored == 2)
            saved->setValue(QStringLiteral("bookData"), QByteArray("\xa1\x61x"));
        int completions = 0;
        // Takes over the book from the completion, which owns it only while it runs.
        std::unique_ptr<Book> read;
        Error error;
        saved->deserializeBookWithCompletionHandler([&](std::unique_ptr<Book> book, const Error &e) {
            ++completions;
            read = std::move(book);
            error = e;
        });
        QCOMPARE(completions, 1);
        QVERIFY(read);
        QCOMPARE(read->bookManagedObjectContext(), &context);
        QCOMPARE(bool(error), stored == 2);
        // Equal contents are expected for row 0 alone. The other two rows must also differ from
        // the original, so a reader that handed back some earlier book would fail here.
        QCOMPARE(read->serializedBookContents() == original->serializedBookContents(), stored == 0);
        // With nothing stored there is no error, and the new book takes its title from the saved
        // book.
        if (stored == 1)
            QCOMPARE(read->title(), QStringLiteral("Family Book"));
        if (stored == 2) {
            QVERIFY(read->children().isEmpty());
            // The error is kept in the book too, so code that gets only the book can still find
            // out that reading failed.
            QCOMPARE(read->readError(), error);
            QCOMPARE(error.code(), int(Book::DamagedBookDataError));
        }
    }

    void theThumbnailIsACoverOfTheBook()
    {
        ManagedObjectContext context;
        auto *saved = static_cast<SavedBook *>(context.insertNewObject(QStringLiteral("SavedBook")));
        Book book(&context);
        book.setTitle(QStringLiteral("Our Family Book"));
        // Declared after the book it points to, and therefore destroyed before it.
        BookController controller(&book, &context);
        int completions = 0;
        saved->setThumbnailImageFromBookInBookController(&controller, [&](const Error &e) {
            ++completions;
            // A failing check inside the lambda leaves only the lambda. The counter is raised
            // first, so the count below stays right either way.
            QCOMPARE(e, Error());
        });
        QCOMPARE(completions, 1);
        const QImage thumbnail = saved->thumbnailImage();
        QCOMPARE(thumbnail.size(), QSize(SavedBook::ThumbnailWidth, SavedBook::ThumbnailHeight));
        thumbnail.save(TestSupport::outputDirectory() + QStringLiteral("/savedbook-cover.png"));
        // Without a controller there is nothing to draw, but the completion must still run, this
        // time with an error. The counter goes on from the first call, hence 2 below.
        saved->setThumbnailImageFromBookInBookController(nullptr, [&](const Error &e) {
            ++completions;
            QVERIFY(e);
        });
        QCOMPARE(completions, 2);
    }

    // Books and items travel in descriptions as variants and read back only while they exist.
    void objectsInVariantsFollowTheirLife()
    {
        ManagedObjectContext context;
        auto *report = BookFixture::addSavedReport(&context, QStringLiteral("Report"), 1);
        // release() hands the book to the test, which deletes it by hand further down to see what
        // becomes of the variants.
        auto *book = BookFixture::bookOfSavedReports(&context, QStringLiteral("Book"), {report}).release();
        BookBaseItem *item = book->children().first()->children().first();
        const QVariant bookValue = Book::variantForObject(book);
        const QVariant itemValue = Book::variantForObject(item);
        QCOMPARE(Book::objectFromVariant<Book>(bookValue), book);
        QCOMPARE(Book::objectFromVariant<BookBaseItem>(itemValue), item);
        // The book is the root item of its contents.
        QCOMPARE(Book::objectFromVariant<BookBaseItem>(bookValue), book);
        // The type asked for is checked: an item inside the book is no Book, so the answer is null
        // and not a wrongly cast pointer. An empty variant gives null as well.
        QCOMPARE(Book::objectFromVariant<Book>(itemValue), nullptr);
        QCOMPARE(Book::objectFromVariant<Book>(QVariant()), nullptr);
        QCOMPARE(item->containingBook(), book);
        QVERIFY(!item->isEdited());
        item->setSerializedNodesContainerDataFromEditedReport("edited");
        QVERIFY(item->isEdited());
        // Deletes the items along with the book, so both variants must now read as null. From here
        // on book and item are dangling and may not be used.
        delete book;
        QCOMPARE(Book::objectFromVariant<BookBaseItem>(itemValue), nullptr);
        QCOMPARE(Book::objectFromVariant<Book>(bookValue), nullptr);
    }

    // Databases of the version before keep their saved books: the contents move to "bookData"
    // and author and date are added.
    void theMigrationKeepsSavedBooks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("older.sqlite"));
        QCOMPARE(SqliteStore::createStoreFile(path, QStringLiteral("id")), Error());
        // Turns a freshly created file back into the older layout. The column is renamed before
        // the insert, which uses the old name, and the version number is lowered so that the
        // migration finds work to do.
        QVERIFY(execute(path, "ALTER TABLE SavedBook DROP COLUMN author;"
                              "ALTER TABLE SavedBook DROP COLUMN date;"
                              "ALTER TABLE SavedBook RENAME COLUMN bookData TO bookContentsData;"
                              "INSERT INTO SavedBook (title, bookContentsData) VALUES ('Kept', 'contents');"
                              "PRAGMA user_version = 6;"));
        QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), 6);
        QCOMPARE(StoreSchema::migrateDatabaseFile(path, {}), Error());
        QCOMPARE(StoreSchema::schemaVersionOfDatabaseFile(path), StoreSchema::currentVersion());
        // Exactly one row: title and contents are unchanged, the contents are now read from
        // bookData, and the two added columns are NULL because the old row had no values for them.
        QCOMPARE(savedBookRows(path), QStringList{QStringLiteral("Kept|contents|null|null")});
    }
};

QTEST_MAIN(TestSavedBook)
#include "tst_savedbook.moc"
