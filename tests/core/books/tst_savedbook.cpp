#include "core/books/Book.h"
#include "core/books/BookBaseItem.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"

#include "support/FakeBookItem.h"
#include "support/TestSupport.h"

class TestSavedBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    // A saved book takes the book's title and contents; the completion runs once, also when
    // nothing can be stored.
    void serializingStoresTheBook_data()
    {
        QTest::addColumn<bool>("withBook");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("stored");
        QTest::newRow("book") << true << false << true;
        QTest::newRow("no book") << false << false << false;
        QTest::newRow("read-only database") << true << true << false;
    }
    void serializingStoresTheBook()
    {
        QFETCH(bool, withBook);
        QFETCH(bool, readOnly);
        QFETCH(bool, stored);
        ManagedObjectContext context;
        auto *saved = dynamic_cast<SavedBook *>(context.insertNewObject(QStringLiteral("SavedBook")));
        QVERIFY(saved);
        saved->setTitle(QStringLiteral("Before"));
        FakeBook book(QStringLiteral("Our family"));
        book.addItem("plain");
        book.addItem("plain")->setSerializedNodesContainerDataFromEditedReport("edited");
        context.setReadOnly(readOnly);
        int completions = 0;
        saved->serializeBook(withBook ? &book : nullptr, [&] { ++completions; });
        QCOMPARE(completions, 1);
        QCOMPARE(saved->title(), stored ? QStringLiteral("Our family") : QStringLiteral("Before"));
        QCOMPARE(FakeBook::editedReportsInContents(saved->bookContentsData()),
                 stored ? (QList<QByteArray>{QByteArray(), "edited"}) : QList<QByteArray>());
    }

    // Books and items travel in descriptions as variants and read back only while they exist.
    void objectsInVariantsFollowTheirLife()
    {
        auto *book = new FakeBook(QStringLiteral("Book"));
        FakeBookItem *item = book->addItem("report");
        const QVariant bookValue = Book::variantForObject(book);
        const QVariant itemValue = Book::variantForObject(item);
        QCOMPARE(Book::objectFromVariant<Book>(bookValue), book);
        QCOMPARE(Book::objectFromVariant<BookBaseItem>(itemValue), item);
        QCOMPARE(Book::objectFromVariant<BookBaseItem>(bookValue), nullptr);
        QCOMPARE(Book::objectFromVariant<Book>(QVariant()), nullptr);
        QCOMPARE(item->containingBook(), book);
        QVERIFY(!item->isEdited());
        item->setSerializedNodesContainerDataFromEditedReport("edited");
        QVERIFY(item->isEdited());
        delete book;
        QCOMPARE(Book::objectFromVariant<BookBaseItem>(itemValue), nullptr);
        QCOMPARE(Book::objectFromVariant<Book>(bookValue), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSavedBook)
#include "tst_savedbook.moc"
