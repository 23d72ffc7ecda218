#pragma once

#include <QList>

#include <memory>

#include <QStringList>

class Book;
class BookBaseItem;
class Family;
class ManagedObjectContext;
class Person;
class SavedChart;
class SavedReport;
class Story;

// Books over a small set of objects, for tests of the book model and of what shows books.
namespace BookFixture {

struct Objects
{
    Person *anna = nullptr;
    Person *ben = nullptr;
    Family *family = nullptr;
    Story *story = nullptr;
    SavedChart *savedChart = nullptr;
    SavedReport *savedReport = nullptr;
};

// Two persons (Anna and Ben Lindqvist), their family, a story, a stored chart (one text) and a stored
// report of three paragraphs, added to the context.
Objects addObjects(ManagedObjectContext *context);

// "Our Family Book", with an item of every kind:
//   Preface: today's report (generic)
//   chapter "The Lindqvists": Anna's person section (person report, person events), the
//     family's section (family group report), a person report of Anna and Ben, a family group
//     report of the family, a story report of the story, a person list of Anna and the family,
//     an ancestor chart page of Anna
//   Appendix: the stored chart, the stored report
std::unique_ptr<Book> bookOfEveryKind(ManagedObjectContext *context, const Objects &objects);

// A book of one chapter whose sections each hold a stored report of the objects (as the report
// editor of a book item opens them).
std::unique_ptr<Book> bookOfSavedReports(ManagedObjectContext *context, const QString &title,
                                         const QList<SavedReport *> &reports);
// The contents below the item as text: one line per item, indented by depth, "type: title".
QStringList outline(const BookBaseItem *item, int depth = 0);
// A stored report of a title and paragraphs.
SavedReport *addSavedReport(ManagedObjectContext *context, const QString &title, int paragraphs);

} // namespace BookFixture
