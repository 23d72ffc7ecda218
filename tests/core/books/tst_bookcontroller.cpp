/*
 * Drives a controller over a sample book and checks the resulting tree, the undo stack and the
 * messages sent to the view. Before each test or data row a new context, book and controller are
 * made, and a recording delegate is attached that turns the controller's calls into strings. Edits
 * go through the controller or an item's own setter. The undo tests then compare outlines and
 * stored bytes before the edit, after it, after undo and after redo.
 */
#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookController.h"
#include "core/books/BookControllerViewDelegateProtocol.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Family.h"
#include "core/model/Person.h"

#include "support/BookFixture.h"
#include "support/TestSupport.h"

#include <QUndoStack>

namespace {

// Writes down what the controller tells its view.
class RecordingDelegate : public BookControllerViewDelegateProtocol
{
public:
    QStringList calls;
    // Goes up with willChange and down with didChange, so 0 at the end means that no announced
    // change was left open.
    int depth = 0;
    void bookContentsWillChange() override
    {
        calls << QStringLiteral("willChange");
        ++depth;
    }
    void bookContentsDidChange() override
    {
        calls << QStringLiteral("didChange");
        --depth;
    }
    void rowHeightChangedForItem(BookBaseItem *) override { calls << QStringLiteral("rowHeight"); }
    void addedNewBookItem(BookBaseItem *item, bool select, bool configure) override
    {
        // The two flags are written as 1 or 0: "added BookChapterType 1 0" is a chapter to select
        // but not to configure.
        calls << QStringLiteral("added %1 %2 %3").arg(item->type()).arg(select).arg(configure);
    }
    void configurationOfBookItemChanged(BookBaseItem *) override { calls << QStringLiteral("configuration"); }
    void pageFormatChanged() override { calls << QStringLiteral("pageFormat"); }
};


} // namespace

class TestBookController : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManagedObjectContext> m_context;
    BookFixture::Objects m_objects;
    std::unique_ptr<Book> m_book;
    std::unique_ptr<BookController> m_controller;
    RecordingDelegate m_delegate;

    BookBaseItem *itemAt(const QList<int> &path)
    {
        BookBaseItem *item = m_book.get();
        for (int index : path)
            item = item->children().value(index);
        return item;
    }
    // The index is looked up at the time of the call: 0 is the preface, 1 the content chapter and
    // 2 the appendix until an edit moves them. A child that is not a chapter, or no child, gives
    // null.
    BookChapter *chapterAt(int index) { return qobject_cast<BookChapter *>(itemAt({index})); }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    void init()
    {
        m_context = std::make_unique<ManagedObjectContext>();
        m_context->setDatabaseIdentifier(QStringLiteral("database-one"));
        m_objects = BookFixture::addObjects(m_context.get());
        m_book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        m_controller = std::make_unique<BookController>(m_book.get(), m_context.get());
        // The delegate is assigned anew to drop the calls and depth of the previous row. It is
        // attached after the book has been built, so building it is not recorded.
        m_delegate = RecordingDelegate();
        m_controller->setBookControllerViewDelegate(&m_delegate);
    }
    void cleanup()
    {
        // The order matters: the controller works on the book and the context, so it goes first,
        // and the context goes last, after deferred deletions have been carried out.
        m_controller.reset();
        m_book.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
    }

    // A book has one preface and one appendix at most; content chapters stay between them.
    void chaptersKeepTheirPlaces()
    {
        QVERIFY(!m_controller->addPrefaceChapter());
        QVERIFY(!m_controller->addAppendixChapter());
        QCOMPARE(m_book->children().size(), 3);
        // An index outside the allowed range is moved into it and not refused: 0 becomes 1, behind
        // the preface. With four chapters then in the book, 99 becomes 3 and the appendix moves on
        // to 4.
        BookChapter *first = m_controller->addContentChapterAtIndex(0);
        QCOMPARE(first->indexInParent(), 1);
        BookChapter *last = m_controller->addContentChapterAtIndex(99);
        QCOMPARE(last->indexInParent(), 3);
        QCOMPARE(m_book->appendixChapter()->indexInParent(), 4);
        m_controller->deleteItems({m_book->prefaceChapter(), m_book->appendixChapter()});
        QVERIFY(!m_book->prefaceChapter() && !m_book->appendixChapter());
        // With the old preface gone, a new one can be added, and it goes to index 0 before the
        // three content chapters left.
        BookChapter *preface = m_controller->addPrefaceChapter();
        QVERIFY(preface && preface->isPrefaceChapter());
        QCOMPARE(preface->indexInParent(), 0);
        BookChapter *appendix = m_controller->addAppendixChapter();
        QCOMPARE(appendix->indexInParent(), int(m_book->children().size()) - 1);
        QVERIFY(!m_controller->addPrefaceChapter());
    }

    // The view hears of a change in this order.
    void theViewHearsOfChangesInOrder_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QStringList>("calls");
        const QString personSection = QStringLiteral("added ") + BookPersonSection::TypeName + QStringLiteral(" 1 1");
        QTest::newRow("add person section") << 0 << QStringList{"willChange", "didChange", personSection};
        QTest::newRow("add generic section")
            << 1 << QStringList{"willChange", "didChange", "added BookGenericReportBuilderSectionType 1 0"};
        QTest::newRow("add chapter") << 2 << QStringList{"willChange", "didChange", "added BookChapterType 1 0"};
        QTest::newRow("delete") << 3 << QStringList{"willChange", "didChange"};
        QTest::newRow("move") << 4 << QStringList{"willChange", "didChange"};
        // An item's own setter changes no structure, so the view gets no willChange and didChange
        // pair, only the row height and the configuration.
        QTest::newRow("item changed by itself") << 5 << QStringList{"rowHeight", "configuration"};
        QTest::newRow("page format") << 6 << QStringList{"pageFormat"};
        QTest::newRow("undo") << 7 << QStringList{"willChange", "didChange", "configuration"};
    }
    void theViewHearsOfChangesInOrder()
    {
        QFETCH(int, operation);
        QFETCH(QStringList, calls);
        // Undo needs a step to take back. The calls of the deletion are cleared, so that the list
        // holds those of the undo alone.
        if (operation == 7) {
            m_controller->deleteItems({itemAt({1, 0})});
            m_delegate.calls.clear();
        }
        switch (operation) {
        case 0: m_controller->addPersonSectionInChapter(chapterAt(1), 0); break;
        case 1: m_controller->addGenericReportBuilderSectionInChapter(chapterAt(1), "StatusReportBuilder", 0); break;
        case 2: m_controller->addContentChapterAtIndex(1); break;
        case 3: m_controller->deleteItems({itemAt({1, 0})}); break;
        case 4: QVERIFY(m_controller->addItems({itemAt({1, 0})}, chapterAt(2), 0, false)); break;
        // This section has the switch on in the fixture book, so turning it off is a real change.
        case 5: itemAt({1, 1})->setAlwaysWantsNewPageForItems(false); break;
        case 6: m_controller->setPageFormat(ReportPageFormat{QSizeF(612, 792)}); break;
        case 7: m_controller->undoManager()->undo(); break;
        }
        QCOMPARE(m_delegate.calls, calls);
        QCOMPARE(m_delegate.depth, 0);
    }

    // Every change is one undo step; undo gives back the book as it was, redo as it became.
    void editsUndoAndRedo_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("add section") << 0;
        QTest::newRow("add chapter") << 1;
        QTest::newRow("delete sections") << 2;
        QTest::newRow("delete a chapter") << 3;
        QTest::newRow("move sections") << 4;
        QTest::newRow("move a chapter") << 5;
        QTest::newRow("rename") << 6;
        QTest::newRow("new-page switch") << 7;
        QTest::newRow("reports of a section") << 8;
        QTest::newRow("objects of a section") << 9;
        QTest::newRow("reset an edited report") << 10;
        QTest::newRow("copy") << 11;
    }
    void editsUndoAndRedo()
    {
        QFETCH(int, operation);
        // A move needs a second content chapter. It is added at index 2, and the stack is then
        // cleared, so that the move to index 1 is the only step counted below.
        if (operation == 5) {
            m_controller->addContentChapterAtIndex(2);
            m_controller->undoManager()->clear();
        }
        const QStringList before = BookFixture::outline(m_book.get());
        const QByteArray storedBefore = m_book->serializedBookContents();
        switch (operation) {
        case 0: QVERIFY(m_controller->addFamilySectionInChapter(chapterAt(1), 2)); break;
        case 1: QVERIFY(m_controller->addContentChapterAtIndex(1)); break;
        // The row {1, 3, 0} lies inside the section {1, 3}, which is deleted too. Such an overlap
        // must still make one step that undo can take back.
        case 2: m_controller->deleteItems({itemAt({1, 0}), itemAt({1, 3}), itemAt({1, 3, 0})}); break;
        case 3: m_controller->deleteItems({chapterAt(1)}); break;
        // Index 7 is the end of the seven sections, counted while the two moved ones are still in
        // their places.
        case 4: QVERIFY(m_controller->addItems({itemAt({1, 0}), itemAt({1, 1})}, chapterAt(1), 7, false)); break;
        case 5: QVERIFY(m_controller->addItems({chapterAt(2)}, m_book.get(), 1, false)); break;
        case 6: m_controller->setCustomTitleOfItem(itemAt({1, 0}), QStringLiteral("Anna's chapter")); break;
        case 7: itemAt({1, 0})->setAlwaysWantsNewPageForItems(true); break;
        case 8:
            // Names that do not fit the kind of section are left out and the rest keep their given
            // order, so three names give two children with PersonReportBuilder second.
            m_controller->updateBaseObjectSection(qobject_cast<BookBaseObjectSection *>(itemAt({1, 0})),
                                                  {"KinshipReportBuilder", "PersonReportBuilder", "FamilyGroupReportBuilder"});
            QCOMPARE(itemAt({1, 0})->children().size(), 2); // a family report is no person report
            QCOMPARE(itemAt({1, 0, 1})->reportBuilderClassName(), QStringLiteral("PersonReportBuilder"));
            break;
        case 9:
            m_controller->updateReportBuilderSection(qobject_cast<BookBaseReportBuilderSection *>(itemAt({1, 2})),
                                                     QList<BaseObject *>{m_objects.ben, m_objects.family, m_objects.anna});
            QCOMPARE(itemAt({1, 2})->children().size(), 2); // a family is no person
            break;
        case 10: m_controller->resetItem(itemAt({2, 1})); break;
        case 11: QVERIFY(m_controller->addItems({itemAt({1, 2})}, chapterAt(2), 0, true)); break;
        }
        // Removed items are destroyed here, before undo runs, so undo cannot pass by putting back
        // objects that were still waiting for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList after = BookFixture::outline(m_book.get());
        const QByteArray storedAfter = m_book->serializedBookContents();
        // Without this check, an operation that did nothing would pass the undo and redo
        // comparisons below.
        QVERIFY(storedAfter != storedBefore);
        QVERIFY(m_controller->hasChanges());
        // One step, however many items the operation touched; the single undo below has to bring
        // everything back.
        QCOMPARE(m_controller->undoManager()->count(), 1);
        m_controller->undoManager()->undo();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(BookFixture::outline(m_book.get()), before);
        // The bytes hold the item identifiers as well, so undo must restore the old numbers and
        // not hand out new ones.
        QCOMPARE(m_book->serializedBookContents(), storedBefore);
        m_controller->undoManager()->redo();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(BookFixture::outline(m_book.get()), after);
        QCOMPARE(m_book->serializedBookContents(), storedAfter);
    }

    // A move lands where the target's index pointed before the items left, and never copies.
    void movesLandWhereTheyWereDropped()
    {
        BookChapter *chapter = chapterAt(1);
        QList<BookBaseItem *> sections = chapter->children();
        // Index 4 points between sections[3] and sections[4]. As both moved sections come from
        // before it, they end up at 2 and 3 once they have left their places.
        QVERIFY(m_controller->addItems({sections[0], sections[1]}, chapter, 4, false));
        // The outer parentheses keep the commas in the braces from being taken for further macro
        // arguments.
        QCOMPARE(chapter->children(), (QList<BookBaseItem *>{sections[2], sections[3], sections[0], sections[1],
                                                             sections[4], sections[5], sections[6]}));
        QVERIFY(m_controller->addItems({sections[6]}, chapter, 0, false));
        QCOMPARE(chapter->children().first(), sections[6]);
        QCOMPARE(chapter->children().size(), 7);
        // A refused drop changes nothing and records nothing.
        const int steps = m_controller->undoManager()->count();
        // Refused for two reasons: a chapter cannot go into a chapter, and a section cannot go
        // directly into the book.
        QVERIFY(!m_controller->addItems({chapter}, chapterAt(2), 0, false));
        QVERIFY(!m_controller->addItems({itemAt({1, 0})}, m_book.get(), 1, false));
        QCOMPARE(m_controller->undoManager()->count(), steps);
    }

    // Undo keeps the items it finds again, so views keep their selection.
    void undoKeepsTheItemsItFindsAgain()
    {
        QPointer<BookBaseItem> kept = itemAt({1, 2});
        QPointer<BookBaseItem> deleted = itemAt({1, 3});
        // Read now, because the pointer is null once the deferred deletion has run.
        const quint64 deletedIdentifier = deleted->itemIdentifier();
        m_controller->deleteItems({deleted});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!deleted);
        m_controller->undoManager()->undo();
        QCOMPARE(itemAt({1, 2}), kept.data());
        // The deleted section is a new object after undo, but it has its old identifier and place,
        // so it can still be found by number.
        QCOMPARE(m_book->itemWithIdentifier(deletedIdentifier), itemAt({1, 3}));
    }

    // Sections of a kind take only builders of that kind.
    void sectionsTakeOnlyBuildersOfTheirKind()
    {
        BookChapter *chapter = chapterAt(1);
        // The add methods return null when the builder is of another kind, when its name is
        // unknown or when there is no chapter.
        QVERIFY(!m_controller->addPersonBasedReportBuilderSectionInChapter(chapter, "FamilyGroupReportBuilder", 0));
        QVERIFY(!m_controller->addGenericReportBuilderSectionInChapter(chapter, "PersonReportBuilder", 0));
        QVERIFY(!m_controller->addChartPageReportBuilderSectionInChapter(chapter, "NoSuchChartBuilder", 0));
        QVERIFY(!m_controller->addPersonSectionInChapter(nullptr, 0));
        // An index of -1 appends, so the new section is expected as the last child.
        QVERIFY(m_controller->addStoryBasedReportBuilderSectionInChapter(chapter, "StoryReportBuilder", -1));
        QCOMPARE(chapter->children().last()->reportBuilderClassName(), QStringLiteral("StoryReportBuilder"));
    }
};

QTEST_GUILESS_MAIN(TestBookController)
#include "tst_bookcontroller.moc"
