/*
 * Generates books from an imported sample tree and checks the chapters, the calls to the delegate,
 * the errors and the undo steps that result. Before each test a new context is filled with the
 * tree and a controller is set up on it; a test gets a generator from that controller, sets its
 * answers and calls generateBook(), which has told the delegate everything by the time it returns.
 * The finished book is read as nested items: chapters, their sections, and the rows of a section.
 * Expected persons and families are worked out from the same context, so the checks follow the
 * tree rather than a fixed list of names.
 */
#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookBaseTemplate.h"
#include "core/books/BookChapter.h"
#include "core/books/BookConfiguration.h"
#include "core/books/BookGenerator.h"
#include "core/books/BooksController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SavedBook.h"
#include "core/reports/BookElementReportBuilders.h"
#include "core/reports/LocalizationManager.h"
#include "core/reports/ReportConfigurations.h"

#include "platform/L10n.h"

#include "support/BookFixture.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QSet>
#include <QUndoStack>

namespace {

// Hears the generator and keeps what it was told.
class RecordingGeneratorDelegate : public BookGeneratorDelegateProtocol
{
public:
    // Holds start, finish and fail in the order they come. Levels go to a list of their own, so a
    // test can compare this one exactly, however many levels were reported.
    QStringList calls;
    // A QPointer turns null when its object is destroyed, so after a failure a test can ask
    // whether the announced book is gone without touching a dangling pointer.
    QPointer<Book> started;
    QPointer<Book> finished;
    Error error;
    QList<double> levels;
    void bookGeneratorDidStartGeneratingBook(BookGenerator *, Book *book) override
    {
        calls << QStringLiteral("start");
        started = book;
    }
    void bookGeneratorDidReachGenerationLevel(BookGenerator *, double level) override { levels << level; }
    void bookGeneratorDidFinishGeneratingBook(BookGenerator *, Book *book) override
    {
        calls << QStringLiteral("finish");
        finished = book;
    }
    void bookGeneratorDidFailGeneratingBook(BookGenerator *, Book *, const Error &e) override
    {
        calls << QStringLiteral("fail");
        error = e;
    }
};

// The chapters of a book with the kinds of their sections: "Title: kind, kind".
QStringList skeleton(const Book *book)
{
    QStringList lines;
    for (const BookBaseItem *chapter : book->children()) {
        QStringList kinds;
        // remove() takes out every occurrence, not just a prefix or suffix: a type reading
        // "BookPersonSectionType" would become "PersonSection". A chapter without sections gives
        // its title, a colon and a space.
        for (const BookBaseItem *section : chapter->children())
            kinds << QString(section->type()).remove(QStringLiteral("Book")).remove(QStringLiteral("Type"));
        lines << chapter->bookContentsListTitle() + QStringLiteral(": ") + kinds.join(QStringLiteral(", "));
    }
    return lines;
}

// The unique IDs of the objects behind a section's rows. Rows of another class are skipped, and a
// set loses order and duplicates, so a test that cares about those has to walk the rows itself.
QSet<QString> rowIDs(const BookBaseItem *section)
{
    QSet<QString> ids;
    for (const BookBaseItem *row : section->children())
        if (auto *object = qobject_cast<const BookBaseReportBuilderSectionBaseObject *>(row))
            ids.insert(object->objectUniqueID());
    return ids;
}

// Looks the key up in the English report table by name, so the expected text doesn't depend on the
// language the tests run in.
QString reportText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("ReportOutput_en"));
}

} // namespace

class TestBookGenerator : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManagedObjectContext> m_context;
    // Works on the raw pointer of the context above, so it has to go first: cleanup() resets it
    // first, and the reverse order of member destruction does the same.
    std::unique_ptr<BooksController> m_books;

    // Gives a new generator with the Classic template, or null if there is none. The controller
    // keeps one generator at a time, so each call ends the life of the one before; don't use an
    // older pointer afterwards.
    BookGenerator *generator(int type)
    {
        BookGenerator *g = m_books->configuredBookGeneratorWithTemplateClassName(BookBaseTemplate::ClassicTemplateClassName);
        if (g)
            g->setBookType(type);
        return g;
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    // Qt Test runs this before every test function and every data row. Tests may therefore delete
    // persons or make the context read-only without disturbing the next one.
    void init()
    {
        m_context = std::make_unique<ManagedObjectContext>();
        QVERIFY(SampleTreeFixture::importSampleTree(m_context.get()));
        m_context->processPendingChanges();
        QVERIFY(m_context->startPerson());
        m_books = std::make_unique<BooksController>(m_context.get());
    }
    void cleanup()
    {
        // The controller goes before the context it points to. deleteLater() only posts an event,
        // so those events are sent here; otherwise such objects could live on into a later test.
        m_books.reset();
        m_context.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each template has a name, pictures, a title in the book's language and its own theme.
    void theTemplates()
    {
        const QStringList classes = BookBaseTemplate::availableBookTemplateClasses();
        QCOMPARE(classes.size(), 3);
        // Sets drop equal values, so a size of 3 at the end proves that no two of the three
        // templates share a name or an accent colour.
        QSet<QString> names;
        QSet<QRgb> accents;
        for (const QString &className : classes) {
            auto bookTemplate = BookBaseTemplate::templateWithClassName(className);
            QVERIFY(bookTemplate);
            // The text keys used here begin with an underscore. A text that still begins with one
            // is taken as a key that found no translation.
            QVERIFY(!bookTemplate->templateName().startsWith(QLatin1Char('_')));
            names.insert(bookTemplate->templateName());
            QVERIFY(!bookTemplate->templateThumbnailNames().isEmpty());
            // The thumbnails can be asked for by class name or from an instance, and both ways
            // have to agree.
            QCOMPARE(BookBaseTemplate::templateThumbnailNamesForClassName(className), bookTemplate->templateThumbnailNames());
            QVERIFY(!reportText(bookTemplate->defaultBookTitleKey().toLatin1().constData()).startsWith(QLatin1Char('_')));
            Book book(m_context.get());
            bookTemplate->applyThemeToBook(&book);
            QCOMPARE(book.compositorConfiguration()->accentColor(), bookTemplate->theme().accentColor);
            QCOMPARE(book.pageBackgroundRendererConfiguration()->values().drawsBorder, bookTemplate->theme().drawsPageBorder);
            // rgb() leaves the alpha out, so accents that differ only in transparency would count
            // as the same.
            accents.insert(bookTemplate->theme().accentColor.rgb());
        }
        QCOMPARE(names.size(), 3);
        QCOMPARE(accents.size(), 3);
        // An unknown class name must come back as null or empty from all three entry points, so
        // callers have to check the result before using it.
        QVERIFY(!BookBaseTemplate::templateWithClassName(QStringLiteral("NoSuchTemplate")));
        QVERIFY(BookBaseTemplate::templateNameForClassName(QStringLiteral("NoSuchTemplate")).isEmpty());
        QVERIFY(!m_books->configuredBookGeneratorWithTemplateClassName(QStringLiteral("NoSuchTemplate")));
    }

    // A generator starts from the tree's start person, that person's last family, the last
    // hundred years in chapters of fifty, and a person book; a new one replaces the old.
    void aConfiguredGeneratorStartsFromTheTree()
    {
        QPointer<BookGenerator> first = generator(BookGenerator::PersonBook);
        QVERIFY(first);
        Person *start = m_context->startPerson();
        QCOMPARE(first->startPerson(), start);
        const ObjectList families = start->familiesWithPersonAsParent();
        // back() must not be called on an empty list, so a start person without families is
        // expected to give a null start family.
        QCOMPARE(first->startFamily(), families.empty() ? nullptr : static_cast<Family *>(families.back()));
        QCOMPARE(first->startDate(), QDate::currentDate().addYears(-100));
        QCOMPARE(first->endDate(), QDate::currentDate());
        QCOMPARE(first->chapterDivision(), 50);
        // QCOMPARE wants the same type on both sides; the enum value is cast because the getter's
        // value is compared as an int.
        QCOMPARE(first->completeBookIncludedPersons(), int(BookGenerator::AllPersons));
        QCOMPARE(first->managedObjectContext(), m_context.get());
        QCOMPARE(m_books->bookGenerator(), first.data());
        BookGenerator *second = m_books->configuredBookGeneratorWithTemplateClassName(BookBaseTemplate::ModernTemplateClassName);
        // No event loop has run since the second generator was asked for, so the first must have
        // been deleted directly and not through deleteLater().
        QVERIFY(first.isNull());
        QCOMPARE(m_books->bookGenerator(), second);
        QCOMPARE(second->bookTemplate()->templateClassName(), BookBaseTemplate::ModernTemplateClassName);
    }

    // What the assistant asked for reaches the book: title (or the template's in the chosen
    // language), subtitle, author, date, language and theme.
    void theAnswersReachTheBook_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expectedTitle");
        QTest::addColumn<QDate>("expectedDate");
        // The month in capitals has to be understood when the date is read: "24 DEC 2026" becomes
        // 24 December 2026.
        QTest::newRow("typed") << "The Lindqvists" << "24 DEC 2026" << "The Lindqvists" << QDate(2026, 12, 24);
        // An empty title stands for the template's default, expected in English because the test
        // sets the language to "en". The date is today in the short format of the current locale
        // and must be read back as today.
        QTest::newRow("placeholders") << "" << QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)
                                      << reportText("_BookTemplate_Classic_DefaultTitle") << QDate::currentDate();
        // Spaces around a title are trimmed. A date that can't be read doesn't stop the
        // generation; the book just gets an invalid QDate.
        QTest::newRow("no date") << "  Spaces  " << "sometime" << "Spaces" << QDate();
    }
    void theAnswersReachTheBook()
    {
        QFETCH(QString, title);
        QFETCH(QString, date);
        QFETCH(QString, expectedTitle);
        QFETCH(QDate, expectedDate);
        BookGenerator *g = generator(BookGenerator::EmptyBook);
        RecordingGeneratorDelegate delegate;
        g->setBookGeneratorDelegate(&delegate);
        g->setBookTitle(title);
        g->setBookSubTitle(QStringLiteral("A subtitle"));
        g->setBookAuthor(QStringLiteral("Clara"));
        g->setBookDate(date);
        g->setLocalizationIdentifier(QStringLiteral("en"));
        Book *book = g->generateBook();
        QVERIFY(book);
        // Exactly one start and one finish, in that order. They are checked right after
        // generateBook(), so the calls must come during it and not from a later event.
        QCOMPARE(delegate.calls, (QStringList{"start", "finish"}));
        QCOMPARE(delegate.started.data(), book);
        QCOMPARE(delegate.finished.data(), book);
        // Only the ends of the progress are fixed, 0 at the start and 1 at the end; the levels
        // between them are left open.
        QCOMPARE(delegate.levels.first(), 0.0);
        QCOMPARE(delegate.levels.last(), 1.0);
        QCOMPARE(book->title(), expectedTitle);
        QCOMPARE(book->subtitle(), QStringLiteral("A subtitle"));
        QCOMPARE(book->author(), QStringLiteral("Clara"));
        QCOMPARE(book->date(), expectedDate);
        QCOMPARE(book->bookConfiguration()->localizationIdentifier(), QStringLiteral("en"));
        QCOMPARE(book->compositorConfiguration()->accentColor(), g->bookTemplate()->theme().accentColor);
        // The book lives with the database and reads back as generated.
        QCOMPARE(book->QObject::parent(), m_context.get());
        auto read = Book::bookFromSerializedContents(book->serializedBookContents(), m_context.get());
        QCOMPARE(BookFixture::outline(read.get()), BookFixture::outline(book));
        QCOMPARE(read->title(), expectedTitle);
        // A language that is none falls back to the default.
        g->setLocalizationIdentifier(QStringLiteral("xx"));
        QCOMPARE(g->localizationIdentifier(), LocalizationManager::defaultLocalizationIdentifier());
    }

    // The skeletons of the five kinds of book over the sample tree.
    void eachKindOfBookHasItsSkeleton()
    {
        Person *start = m_context->startPerson();
        QVERIFY(start);
        // Returns only the book. The generator that made it can still be had from
        // m_books->bookGenerator() until the next call replaces it.
        const auto generate = [this](int type) {
            BookGenerator *g = generator(type);
            return g->generateBook();
        };
        const QString ancestors = reportText("_BookGenerator_AncestorsChapterTitle");
        const QString descendants = reportText("_BookGenerator_DescendantsChapterTitle");
        // The appendix and preface titles come from the CoreBooks table, unlike the two titles
        // above, which come from the English report table.
        const QString appendix = L10n::core(QStringLiteral("_BookChapter_AppendixTitle"), QStringLiteral("CoreBooks"));
        // A person or family book opens with its title page and contents.
        const QString preface = L10n::core(QStringLiteral("_BookChapter_PrefaceTitle"), QStringLiteral("CoreBooks"))
                                + QStringLiteral(": GenericReportBuilderSection, GenericReportBuilderSection");
        // In the skeleton both sections of the preface read "GenericReportBuilderSection", so it
        // can't tell the title page from the contents. Their builder class names show which comes
        // first.
        const auto opensWithTitleAndContents = [](const Book *book) {
            // value(0) gives null for a book without chapters where at(0) would assert; the check
            // of first then makes the result false.
            const BookChapter *first = book->bookChapters().value(0);
            return first && first == book->prefaceChapter() && first->children().size() == 2
                   && first->children().at(0)->reportBuilderClassName() == BookTitlePageReportBuilder::ClassName
                   && first->children().at(1)->reportBuilderClassName() == BookTableOfContentsReportBuilder::ClassName;
        };

        Book *empty = generate(BookGenerator::EmptyBook);
        QCOMPARE(skeleton(empty).size(), 2);
        QVERIFY(empty->prefaceChapter());
        QCOMPARE(empty->bookChapters().size(), 2);

        // A person with parents and children, and the tree's start person, who has no parents:
        // the chapters of relatives are there only when there are relatives.
        Person *middle = nullptr;
        // There is no break, so the last person with both parents and children is taken. Any such
        // person will do.
        for (BaseObject *object : m_context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *candidate = static_cast<Person *>(object);
            if (!candidate->allParents().empty() && !candidate->allChildren().empty())
                middle = candidate;
        }
        QVERIFY(middle);
        QVERIFY(start->allParents().empty());
        // Covers both shapes of a person book: five chapters for the one with parents (preface,
        // person, ancestors, descendants, appendix) and four for the start person, who has no
        // ancestors' chapter.
        for (Person *about : {middle, start}) {
            BookGenerator *g = generator(BookGenerator::PersonBook);
            g->setStartPerson(about);
            Book *person = g->generateBook();
            QVERIFY(person);
            QStringList expected{preface, about->fullName() + QStringLiteral(": PersonSection, FamilyBasedReportBuilderSection, ChartPageReportBuilderSection")};
            if (!about->allParents().empty())
                expected << ancestors + QStringLiteral(": PersonBasedReportBuilderSection");
            expected << descendants + QStringLiteral(": PersonBasedReportBuilderSection");
            expected << appendix + QStringLiteral(": GenericReportBuilderSection");
            QCOMPARE(skeleton(person), expected);
            QVERIFY(opensWithTitleAndContents(person));
            // Goes down from the person's chapter (index 1) to its first section and that
            // section's first row, which must be the report on the person.
            QCOMPARE(person->children().at(1)->children().first()->children().first()->reportBuilderClassName(),
                     QStringLiteral("PersonReportBuilder"));
            QVERIFY(person->children().at(1)->warnings().isEmpty());
            // The ancestors' chapter holds the parents and grandparents, the descendants' the
            // children and grandchildren, and neither the person the book is about.
            QSet<QString> nearAncestors;
            for (BaseObject *parent : about->allParents()) {
                nearAncestors.insert(parent->uniqueID());
                for (BaseObject *grandparent : static_cast<Person *>(parent)->allParents())
                    nearAncestors.insert(grandparent->uniqueID());
            }
            QSet<QString> nearDescendants;
            for (BaseObject *child : about->allChildren()) {
                nearDescendants.insert(child->uniqueID());
                for (BaseObject *grandchild : static_cast<Person *>(child)->allChildren())
                    nearDescendants.insert(grandchild->uniqueID());
            }
            // The preface is 0 and the person's chapter 1. With parents the ancestors take 2 and
            // the descendants 3; without them the descendants move up to 2.
            const int descendantsChapter = about->allParents().empty() ? 2 : 3;
            const QSet<QString> descendantIDs = rowIDs(person->children().at(descendantsChapter)->children().first());
            // Asks only that children and grandchildren are among the rows, so later generations
            // may be there too. For a person without children the set is empty and this holds by
            // itself.
            QVERIFY(descendantIDs.contains(nearDescendants));
            QVERIFY(!descendantIDs.contains(about->uniqueID()));
            if (descendantsChapter == 3) {
                const QSet<QString> ancestorIDs = rowIDs(person->children().at(2)->children().first());
                QVERIFY(ancestorIDs.contains(nearAncestors));
                QVERIFY(!ancestorIDs.contains(about->uniqueID()));
                // Nobody may stand in both chapters; an overlap would mean that one walk through
                // the tree had strayed into the other direction.
                QVERIFY(!ancestorIDs.intersects(descendantIDs));
            }
        }

        Book *family = generate(BookGenerator::FamilyBook);
        // The start family was chosen by the generator, so it is read from there, before the next
        // generate() call replaces that generator.
        Family *startFamily = m_books->bookGenerator()->startFamily();
        QVERIFY(startFamily);
        const QStringList lines = skeleton(family);
        QCOMPARE(lines.value(0), preface);
        QVERIFY(opensWithTitleAndContents(family));
        QCOMPARE(lines.value(1), startFamily->familyName() + QStringLiteral(": FamilySection, PersonBasedReportBuilderSection, ChartPageReportBuilderSection"));
        QCOMPARE(lines.last(), appendix + QStringLiteral(": GenericReportBuilderSection"));
        // Counted from the end because an ancestors' chapter may or may not come before it: the
        // descendants stand just ahead of the appendix, at index 3 of five chapters or 2 of four.
        const QSet<QString> familyDescendants = rowIDs(family->children().at(family->children().size() - 2)->children().first());
        for (BaseObject *child : startFamily->children())
            QVERIFY(familyDescendants.contains(child->uniqueID()));

        Book *complete = generate(BookGenerator::CompleteBook);
        // The whole skeleton is compared, so this also shows that a complete book has no preface
        // and no appendix.
        QCOMPARE(skeleton(complete), (QStringList{reportText("_BookGenerator_PersonsChapterTitle") + ": PersonBasedReportBuilderSection",
                                                  reportText("_BookGenerator_FamiliesChapterTitle") + ": FamilyBasedReportBuilderSection"}));
        QCOMPARE(complete->children().first()->children().first()->children().size(),
                 qsizetype(m_context->allObjectsOfEntity(QStringLiteral("Person")).size()));

        Book *time = generate(BookGenerator::TimeBasedBook);
        // Without this check an empty book would pass, since the loop below would have nothing to
        // look at.
        QVERIFY(!time->children().isEmpty());
        for (const QString &line : skeleton(time))
            QVERIFY2(line.endsWith(QStringLiteral(": PersonBasedReportBuilderSection")), qPrintable(line));
    }

    // The complete book: all, the living or the deceased, sorted by name, with their families.
    void theCompleteBookTakesThePersonsChosen_data()
    {
        QTest::addColumn<int>("included");
        QTest::newRow("all") << int(BookGenerator::AllPersons);
        QTest::newRow("living") << int(BookGenerator::LivingPersons);
        QTest::newRow("deceased") << int(BookGenerator::DeceasedPersons);
    }
    void theCompleteBookTakesThePersonsChosen()
    {
        QFETCH(int, included);
        BookGenerator *g = generator(BookGenerator::CompleteBook);
        g->setCompleteBookIncludedPersons(included);
        Book *book = g->generateBook();
        QVERIFY(book);
        QStringList expected;
        QSet<QString> families;
        for (BaseObject *object : m_context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            // With LivingPersons the right side is true, so isLiving() must be true; with
            // DeceasedPersons it is false, so isLiving() must be false. AllPersons is handled
            // before that comparison.
            if (included == BookGenerator::AllPersons || person->isLiving() == (included == BookGenerator::LivingPersons)) {
                expected << person->uniqueID();
                // One chosen parent is enough to bring a family in, so in the "living" row a
                // family counts even if the other parent has died. The set keeps a couple's family
                // from counting twice.
                for (BaseObject *family : person->familiesWithPersonAsParent())
                    families.insert(family->uniqueID());
            }
        }
        QVERIFY(!expected.isEmpty());
        const BookBaseItem *section = book->children().first()->children().first();
        QStringList ids;
        QStringList names;
        for (const BookBaseItem *row : section->children()) {
            auto *object = qobject_cast<const BookBaseReportBuilderSectionBaseObject *>(row);
            // Lists and not sets, since the number of rows and their order are checked below.
            ids << object->objectUniqueID();
            names << static_cast<Person *>(m_context->objectForUniqueID(object->objectUniqueID()))->fullNameForSorting().toCaseFolded();
        }
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()), QSet<QString>(expected.begin(), expected.end()));
        // The set comparison above can't see a person listed twice; the equal count rules that
        // out.
        QCOMPARE(ids.size(), expected.size());
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        // The names were taken in row order, so they equal their sorted copy only if the rows were
        // in order already. Case folding keeps capitals from affecting the order.
        QCOMPARE(names, sorted);
        // If none of the chosen persons has a family, a second chapter isn't taken for granted and
        // at(1) is not reached.
        if (!families.isEmpty())
            QCOMPARE(rowIDs(book->children().at(1)->children().first()), families);
    }

    // A time book has a chapter per span holding exactly the persons born in it.
    void aTimeBookDividesTheSpan()
    {
        BookGenerator *g = generator(BookGenerator::TimeBasedBook);
        // Two hundred whole years in steps of 50 allow the chapters 1800 – 1849, 1850 – 1899, 1900
        // – 1949 and 1950 – 1999. The test doesn't require all four to be there.
        const QDate from(1800, 1, 1);
        const QDate to(1999, 12, 31);
        g->setStartDate(from);
        g->setEndDate(to);
        g->setChapterDivision(50);
        Book *book = g->generateBook();
        QVERIFY(book);
        QSet<QString> inBook;
        for (const BookBaseItem *chapter : book->children()) {
            const QStringList years = chapter->bookContentsListTitle().split(QStringLiteral(" – "));
            QCOMPARE(years.size(), 2);
            const int first = years[0].toInt();
            // Both years belong to the span, so a chapter of 50 years ends 49 after its first:
            // 1850 gives 1899.
            QCOMPARE(years[1].toInt(), first + 49);
            QCOMPARE((first - 1800) % 50, 0);
            // Starts invalid in each chapter, so the first row has nothing to be compared with.
            // After that births may be equal but never go backwards.
            QDate previous;
            for (const BookBaseItem *row : chapter->children().first()->children()) {
                auto *object = qobject_cast<const BookBaseReportBuilderSectionBaseObject *>(row);
                auto *person = static_cast<Person *>(m_context->objectForUniqueID(object->objectUniqueID()));
                const QDate birth = person->cachedBirthDateAsDate();
                QVERIFY(birth.year() >= first && birth.year() <= first + 49);
                QVERIFY(!previous.isValid() || previous <= birth);
                previous = birth;
                inBook.insert(person->uniqueID());
            }
        }
        for (BaseObject *object : m_context->allObjectsOfEntity(QStringLiteral("Person"))) {
            const QDate birth = static_cast<Person *>(object)->cachedBirthDateAsDate();
            // Compared for every person in the tree, so it works both ways: whoever was born in
            // the span is in the book, and whoever was born outside it or has no valid birth date
            // is not.
            QCOMPARE(inBook.contains(object->uniqueID()), birth.isValid() && birth >= from && birth <= to);
        }
    }

    // What cannot be generated fails with a clear error and leaves no book.
    void whatCannotBeMadeFails_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::newRow("person book without a person") << int(BookGenerator::PersonBook) << int(BookGenerator::NoStartPersonError);
        QTest::newRow("family book without a family") << int(BookGenerator::FamilyBook) << int(BookGenerator::NoStartFamilyError);
        QTest::newRow("time span backwards") << int(BookGenerator::TimeBasedBook) << int(BookGenerator::TimeSpanError);
        QTest::newRow("time span without births") << int(BookGenerator::TimeBasedBook) << int(BookGenerator::NothingToGenerateError);
        // A number that is none of the kinds must end in an ordinary error and not in an empty
        // book.
        QTest::newRow("no such kind") << 7 << int(BookGenerator::NothingToGenerateError);
    }
    void whatCannotBeMadeFails()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        BookGenerator *g = generator(type);
        // A configured generator already has a start person and family from the tree, so both are
        // cleared to bring about the two "without" errors.
        g->setStartPerson(nullptr);
        g->setStartFamily(nullptr);
        if (code == BookGenerator::TimeSpanError) {
            g->setStartDate(QDate(2000, 1, 1));
            g->setEndDate(QDate(1900, 1, 1));
        } else {
            // A span in the right order but with no births from the sample tree in it, so the time
            // book gets past the check of its dates and fails for want of persons.
            g->setStartDate(QDate(1, 1, 1));
            g->setEndDate(QDate(2, 1, 1));
        }
        RecordingGeneratorDelegate delegate;
        g->setBookGeneratorDelegate(&delegate);
        // findChildren() searches the context's QObject children at every depth. The same count
        // after the failure shows that the unfinished book was not left with the context.
        const int booksBefore = int(m_context->findChildren<Book *>().size());
        QVERIFY(!g->generateBook());
        QCOMPARE(delegate.calls, (QStringList{"start", "fail"}));
        QCOMPARE(delegate.error.code(), code);
        QVERIFY(!delegate.error.localizedDescription().isEmpty());
        QVERIFY(!delegate.error.localizedDescription().startsWith(QLatin1Char('_')));
        QCOMPARE(g->lastError(), delegate.error);
        // The delegate was told of a start, yet its pointer must be null as soon as generateBook()
        // returns, so a delegate can't rely on that book after a failure.
        QVERIFY(delegate.started.isNull());
        QCOMPARE(int(m_context->findChildren<Book *>().size()), booksBefore);
    }

    // A deleted start person is none.
    void aDeletedStartPersonIsNone()
    {
        BookGenerator *g = generator(BookGenerator::PersonBook);
        Person *start = g->startPerson();
        QVERIFY(start);
        // The generator was given this person before the deletion and is not told of it by the
        // test. It must notice by itself, both in startPerson() and when generating; start is not
        // used after this line.
        m_context->deleteObject(start);
        m_context->processPendingChanges();
        QVERIFY(!g->startPerson());
        QVERIFY(!g->generateBook());
        QCOMPARE(g->lastError().code(), int(BookGenerator::NoStartPersonError));
    }

    // The saved books, and deleting one as a single undo step.
    void deletingASavedBookIsOneUndoStep()
    {
        QCOMPARE(m_books->savedBooks().size(), 0);
        auto *first = static_cast<SavedBook *>(m_context->insertNewObject(QStringLiteral("SavedBook")));
        first->setTitle(QStringLiteral("First"));
        auto *second = static_cast<SavedBook *>(m_context->insertNewObject(QStringLiteral("SavedBook")));
        second->setTitle(QStringLiteral("Second"));
        m_context->processPendingChanges();
        // Closes the undo group of the two insertions. Otherwise the deletion could join them in
        // one step, and neither the count nor the undo below would tell anything about the
        // deletion alone.
        m_context->closeUndoGroup();
        QCOMPARE(m_books->savedBooks().size(), 2);
        const int steps = m_context->undoStack()->count();
        m_books->deleteSavedBook(first);
        QCOMPARE(m_books->savedBooks(), (QList<SavedBook *>{second}));
        QCOMPARE(m_context->undoStack()->count(), steps + 1);
        // One undo must bring the whole deletion back, and it must not take the insertions with
        // it: the list has two books again.
        m_context->undo();
        QCOMPARE(m_books->savedBooks().size(), 2);
        // Read-only, nothing is deleted.
        m_context->setReadOnly(true);
        m_books->deleteSavedBook(second);
        QCOMPARE(m_books->savedBooks().size(), 2);
    }
};

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestBookGenerator)
#include "tst_bookgenerator.moc"
