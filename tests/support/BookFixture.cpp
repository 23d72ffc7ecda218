/*
 * Builds a small family in a managed object context and books that refer to it, so that tests of
 * different parts can work on the same known contents. addObjects() comes first, because the books
 * store the unique IDs of the objects it returns. Each book is put together from the top down with
 * add(), and gets its item identifiers last, when the tree is complete. outline() turns such a
 * tree into lines of text that a test can compare.
 */
#include "BookFixture.h"

#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/books/BookSavedChartPageReportBuilderSection.h"
#include "core/books/BookSavedReportSection.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartCompositorTextObject.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SavedChart.h"
#include "core/model/SavedReport.h"
#include "core/model/Story.h"
#include "core/reports/ReportNodesContainer.h"

namespace BookFixture {

namespace {

Person *addPerson(ManagedObjectContext *context, const QString &first, const QString &last)
{
    auto *person = context->insertNew<Person>(QStringLiteral("Person"));
    person->setFirstName(first);
    person->setLastName(last);
    return person;
}

// Returns the item under its own type, so a caller can go on to set it up in the same expression.
// The item passes to the parent: nothing here keeps or deletes it. The index -1 stands for no
// particular position, and the books rely on items staying in the order of the calls.
template<typename T>
T *add(BookBaseItem *parent, T *item)
{
    parent->insertChild(item, -1);
    return item;
}

// The row stores the entity name and the unique ID, not the object. The two are not checked
// against each other here, so the caller must name the entity the object really has.
BookBaseReportBuilderSectionBaseObject *row(BaseObject *object, const QString &entity)
{
    return new BookBaseReportBuilderSectionBaseObject(entity, object->uniqueID());
}

} // namespace

// Goes depth first, each child directly followed by its own contents. The item passed in gets no
// line itself; its children start at the left edge and every level below is indented by two more
// spaces.
QStringList outline(const BookBaseItem *item, int depth)
{
    QStringList lines;
    for (const BookBaseItem *child : item->children()) {
        lines.append(QString(depth * 2, QLatin1Char(' ')) + child->type() + QStringLiteral(": ")
                     + child->bookContentsListTitle());
        lines += outline(child, depth + 1);
    }
    return lines;
}

// The title is set on the stored object and in the report, and is also the text of the heading.
// With 3 paragraphs the report holds four nodes: the heading and "Generation 1" to "Generation 3".
// With 0 only the heading is left.
SavedReport *addSavedReport(ManagedObjectContext *context, const QString &title, int paragraphs)
{
    auto *saved = context->insertNew<SavedReport>(QStringLiteral("SavedReport"));
    saved->setTitle(title);
    ReportNodesContainer report;
    report.setTitle(title);
    report.addNode(ReportNode::heading(title, 1));
    for (int i = 0; i < paragraphs; ++i)
        report.addNode(ReportNode::paragraph(QStringLiteral("Generation %1 lived in the valley.").arg(i + 1)));
    saved->setReportNodesContainer(report);
    return saved;
}

Objects addObjects(ManagedObjectContext *context)
{
    Objects objects;
    objects.anna = addPerson(context, QStringLiteral("Anna"), QStringLiteral("Lindqvist"));
    objects.ben = addPerson(context, QStringLiteral("Ben"), QStringLiteral("Lindqvist"));
    objects.family = context->insertNew<Family>(QStringLiteral("Family"));
    objects.family->setMan(objects.ben);
    objects.family->setWoman(objects.anna);
    objects.story = context->insertNew<Story>(QStringLiteral("Story"));
    objects.story->setTitle(QStringLiteral("The Crossing"));
    objects.savedChart = context->insertNew<SavedChart>(QStringLiteral("SavedChart"));
    objects.savedChart->setTitle(QStringLiteral("Anna's Ancestors"));
    ChartCompositorObjectsContainer chart;
    chart.rootNode()->addNewSubObject<ChartCompositorTextObject>(QStringLiteral("Anna's Ancestors"))->setFrame(QRectF(0, 0, 300, 40));
    // Stored without a thumbnail, which would need fonts (tests of the model run without a GUI).
    objects.savedChart->setValue(QStringLiteral("chartCompositorObjectsContainerData"), chart.serialize());
    objects.savedReport = addSavedReport(context, QStringLiteral("Descendants of Anna"), 3);
    // Comes after all inserts and setters, so that the caller receives the objects with their
    // changes already processed by the context.
    context->processPendingChanges();
    return objects;
}

// Every pointer in objects is dereferenced, so all must be set, as addObjects() leaves them. The
// context should be the one the objects were added to, since the book refers to them by ID.
std::unique_ptr<Book> bookOfEveryKind(ManagedObjectContext *context, const Objects &objects)
{
    auto book = std::make_unique<Book>(context);
    book->setTitle(QStringLiteral("Our Family Book"));
    book->setAuthor(QStringLiteral("Clara Lindqvist"));
    book->setDate(QDate(2026, 12, 24));

    auto *preface = add(book.get(), new BookChapter(BookChapter::PrefaceChapter));
    add(preface, new BookGenericReportBuilderSection(QStringLiteral("TodayReportBuilder")));

    auto *chapter = add(book.get(), new BookChapter);
    chapter->setCustomTitle(QStringLiteral("The Lindqvists"));
    auto *personSection = add(chapter, new BookPersonSection);
    personSection->setBaseObjectUniqueID(objects.anna->uniqueID());
    add(personSection, new BookBaseObjectSectionReportBuilderObject(QStringLiteral("PersonReportBuilder")));
    add(personSection, new BookBaseObjectSectionReportBuilderObject(QStringLiteral("PersonEventsReportBuilder")));
    auto *familySection = add(chapter, new BookFamilySection);
    familySection->setBaseObjectUniqueID(objects.family->uniqueID());
    familySection->setAlwaysWantsNewPageForItems(true);
    add(familySection, new BookBaseObjectSectionReportBuilderObject(QStringLiteral("FamilyGroupReportBuilder")));
    auto *persons = add(chapter, new BookPersonBasedReportBuilderSection(QStringLiteral("PersonReportBuilder")));
    add(persons, row(objects.anna, QStringLiteral("Person")));
    add(persons, row(objects.ben, QStringLiteral("Person")));
    auto *families = add(chapter, new BookFamilyBasedReportBuilderSection(QStringLiteral("FamilyGroupReportBuilder")));
    add(families, row(objects.family, QStringLiteral("Family")));
    auto *stories = add(chapter, new BookStoryBasedReportBuilderSection(QStringLiteral("StoryReportBuilder")));
    add(stories, row(objects.story, QStringLiteral("Story")));
    auto *list = add(chapter, new BookBaseObjectsBasedReportBuilderSection(QStringLiteral("PersonListReportBuilder")));
    list->setCustomListMode(BookBaseItem::PrefersTableMode);
    // This list mixes entities, a person and a family, which is why each row names its own entity
    // and does not take it from the section.
    add(list, row(objects.anna, QStringLiteral("Person")));
    add(list, row(objects.family, QStringLiteral("Family")));
    auto *chart = add(chapter, new BookChartPageReportBuilderSection(QStringLiteral("AncestorChartBuilder")));
    chart->setPersonUniqueIDs({objects.anna->uniqueID()});
    chart->enableCustomPageBackgroundRendererConfiguration();

    auto *appendix = add(book.get(), new BookChapter(BookChapter::AppendixChapter));
    add(appendix, new BookSavedChartPageReportBuilderSection)->setSavedChartUniqueID(objects.savedChart->uniqueID());
    auto *savedReport = add(appendix, new BookSavedReportSection);
    savedReport->setSavedReportUniqueID(objects.savedReport->uniqueID());
    // Besides the ID, the section gets its own serialized copy of the report's nodes, as if the
    // report had been edited within the book. The sections made by bookOfSavedReports() have the
    // ID alone.
    savedReport->setSerializedNodesContainerDataFromEditedReport(
        objects.savedReport->reportNodesContainer()->serialize());

    // Runs once the tree is complete, one call for each top-level chapter. An item that a test
    // adds afterwards is not covered by this loop.
    for (BookBaseItem *child : book->children())
        book->assignItemIdentifiers(child);
    return book;
}

std::unique_ptr<Book> bookOfSavedReports(ManagedObjectContext *context, const QString &title,
                                         const QList<SavedReport *> &reports)
{
    auto book = std::make_unique<Book>(context);
    book->setTitle(title);
    auto *chapter = add(book.get(), new BookChapter);
    // Makes one section per list element, in list order: an empty list leaves a chapter without
    // sections, and a report listed twice gets two. The pointers must not be null, as each is
    // asked for its ID.
    for (SavedReport *report : reports)
        add(chapter, new BookSavedReportSection)->setSavedReportUniqueID(report->uniqueID());
    book->assignItemIdentifiers(chapter);
    return book;
}

} // namespace BookFixture
