/*
 * Builds a new Book from the database: chapters, sections and the persons or families they report
 * on, chosen by the book type. generateBook sets title, language and theme, then fill hands over
 * to the method for the type, which gathers objects and adds sections that refer to them by unique
 * ID. Failure travels through the Error argument, which generateBook tests once fill returns. The
 * settings are read during generation, so they have to be in place before generateBook is called.
 * The delegate is told of the start, the levels reached and the outcome, and a finished book
 * belongs to the context.
 */
#include "BookGenerator.h"

#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookBaseTemplate.h"
#include "core/books/BookChapter.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookConfiguration.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/dates/DateParser.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/BookElementReportBuilders.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/reports/LocalizationManager.h"

#include "platform/L10n.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// Builders are named by text here, so the compiler does not notice when one of these names no
// longer matches a builder.
const QString PersonReport = QStringLiteral("PersonReportBuilder");
const QString FamilyGroupReport = QStringLiteral("FamilyGroupReportBuilder");
const QString SourcesList = QStringLiteral("SourcesListReportBuilder");
const QString AncestorChart = QStringLiteral("AncestorChartBuilder");
const QString DescendantChart = QStringLiteral("DescendantChartBuilder");

// The message comes from the program's own texts through L10n, unlike chapter titles, which
// localizedStringForKey takes in the language of the book.
Error generationError(int code, const char *key)
{
    return Error(Book::ErrorDomain, code, L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks")));
}

// Returns the item in its own type rather than as BookBaseItem, so a caller can create, insert and
// then configure a section in one expression.
template<typename T>
T *add(BookBaseItem *parent, T *item)
{
    parent->insertChild(item, -1);
    return item;
}

// An empty title sets no custom title, which leaves the chapter with its own; the preface and the
// appendix are made this way.
BookChapter *addChapter(Book *book, const QString &title, BookChapter::ChapterKind kind = BookChapter::ContentChapter)
{
    auto *chapter = add(book, new BookChapter(kind));
    if (!title.isEmpty())
        chapter->setCustomTitle(title);
    return chapter;
}

// Entity must name the type of the objects, since each row keeps just that name and the unique ID,
// not the pointer. The rows follow the order of the list, so callers sort and remove duplicates
// first.
template<typename Section>
Section *addObjectsSection(BookChapter *chapter, const QString &builder, const QString &entity, const QList<BaseObject *> &objects)
{
    auto *section = add(chapter, new Section(builder));
    for (BaseObject *object : objects)
        add(section, new BookBaseReportBuilderSectionBaseObject(entity, object->uniqueID()));
    return section;
}

// Adds nothing when the chart builder is not available, so a book can come out without its chart
// page and still count as generated.
void addChartPage(BookChapter *chapter, const QString &chartBuilder, const QStringList &personIDs)
{
    if (!ChartBuilderRegistry::isBuilderAvailable(chartBuilder))
        return;
    add(chapter, new BookChartPageReportBuilderSection(chartBuilder))->setPersonUniqueIDs(personIDs);
}

// The book's own pages ahead of its chapters: a preface of the title page and the contents.
void addTitleAndContentsPreface(Book *book)
{
    QStringList elements;
    // The registry has to know a builder as a book element before it gets a section. If neither
    // qualifies, the return below keeps an empty preface out of the book.
    for (const QString &builder : {BookTitlePageReportBuilder::ClassName, BookTableOfContentsReportBuilder::ClassName})
        if (ReportBuilderRegistry::bookSectionKindForClassName(builder) == ReportBuilderRegistry::BookElement)
            elements << builder;
    if (elements.isEmpty())
        return;
    BookChapter *preface = addChapter(book, QString(), BookChapter::PrefaceChapter);
    for (const QString &builder : elements)
        add(preface, new BookGenericReportBuilderSection(builder));
}

void addSourcesAppendix(Book *book)
{
    // The check comes before the chapter is made, because an appendix whose sole section is
    // missing would be left empty.
    if (ReportBuilderRegistry::bookSectionKindForClassName(SourcesList) != ReportBuilderRegistry::Generic)
        return;
    add(addChapter(book, QString(), BookChapter::AppendixChapter), new BookGenericReportBuilderSection(SourcesList));
}

// Generation by generation from the given persons (who are not part of the answer), each person
// once, at most the given number of generations.
QList<BaseObject *> relatives(const QList<Person *> &from, int generations, bool ancestors)
{
    QList<BaseObject *> found;
    // The starting persons count as seen from the outset, so they stay out of the answer even if a
    // line leads back to them.
    QSet<const BaseObject *> seen(from.begin(), from.end());
    QList<Person *> generation = from;
    // Walks breadth first. With generations 2 and ancestors true, the first pass finds the parents
    // and the second the grandparents; with 0 the answer is empty. It ends early once a pass finds
    // nobody new.
    for (int g = 0; g < generations && !generation.isEmpty(); ++g) {
        QList<Person *> next;
        for (Person *person : generation) {
            for (BaseObject *relative : ancestors ? person->allParents() : person->allChildren()) {
                // A person reached by two lines, such as a shared ancestor, is kept at the first
                // and nearest place. This also ends the walk if the data contains a loop. A
                // deleted person is not followed, so relatives reachable only through that person
                // are left out.
                if (relative->isDeleted() || seen.contains(relative))
                    continue;
                seen.insert(relative);
                found << relative;
                next << static_cast<Person *>(relative);
            }
        }
        generation = next;
    }
    return found;
}

// The families in which the given persons are parents, in the order of those persons. A couple who
// are both in the list yield their family once, at the place of the first partner. The entries
// must be Person objects, because they are cast without a check.
QList<BaseObject *> familiesOf(const QList<BaseObject *> &persons)
{
    QList<BaseObject *> families;
    QSet<const BaseObject *> seen;
    for (BaseObject *person : persons)
        for (BaseObject *family : static_cast<Person *>(person)->familiesWithPersonAsParent())
            if (!family->isDeleted() && !seen.contains(family)) {
                seen.insert(family);
                families << family;
            }
    return families;
}

QList<BaseObject *> asObjects(const QList<Person *> &persons)
{
    return QList<BaseObject *>(persons.begin(), persons.end());
}

// Empty text gives an invalid date. Otherwise the short form of the default locale is tried first,
// and text it cannot read goes to DateParser.
QDate dateFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QDate local = QLocale().toDate(trimmed, QLocale::ShortFormat);
    // For example, a short date with the year 24 is read as 1924 and moved to 2024, while 75 stays
    // 1975. A year typed in full as 1924 is found in the text and left alone.
    if (local.isValid()) {
        // The short form writes two-digit years; they mean this century or the last.
        if (local.year() < 1950 && !trimmed.contains(QString::number(local.year())))
            return local.addYears(100);
        return local;
    }
    return DateParser::sortableDayForDateString(trimmed);
}

} // namespace

BookGenerator::BookGenerator(ManagedObjectContext *context, std::unique_ptr<BookBaseTemplate> bookTemplate, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_template(std::move(bookTemplate))
    , m_localizationIdentifier(LocalizationManager::defaultLocalizationIdentifier())
{
}

BookGenerator::~BookGenerator() = default;

// Null when there is no context, so callers test the result before using it.
ManagedObjectContext *BookGenerator::managedObjectContext() const
{
    return qobject_cast<ManagedObjectContext *>(m_context.data());
}

// An identifier that is not among the available report languages is replaced by the default one
// rather than refused.
void BookGenerator::setLocalizationIdentifier(const QString &identifier)
{
    m_localizationIdentifier = LocalizationManager::availableReportLocalizationIdentifiers().contains(identifier)
                                   ? identifier
                                   : LocalizationManager::defaultLocalizationIdentifier();
}

// Falls back to the key itself when the language has no manager, so a title made from it is then
// the bare key.
QString BookGenerator::localizedStringForKey(const QString &key) const
{
    LocalizationManager *manager = LocalizationManager::localizationManagerForLocaleIdentifier(m_localizationIdentifier);
    return manager ? manager->string(key) : key;
}

// The person is looked up anew on each call from the stored ID. One deleted since setStartPerson
// therefore gives null here, which fillPersonBook turns into an error, instead of a stale pointer.
Person *BookGenerator::startPerson() const
{
    ManagedObjectContext *context = managedObjectContext();
    BaseObject *object = context && !m_startPersonID.isEmpty()
                             ? context->objectForUniqueID(m_startPersonID, QStringLiteral("Person"))
                             : nullptr;
    return object && !object->isDeleted() ? static_cast<Person *>(object) : nullptr;
}

void BookGenerator::setStartPerson(Person *person)
{
    m_startPersonID = person ? person->uniqueID() : QString();
}

// Works as startPerson does: null without a context, without a stored ID, or when the family is
// gone or deleted.
Family *BookGenerator::startFamily() const
{
    ManagedObjectContext *context = managedObjectContext();
    BaseObject *object = context && !m_startFamilyID.isEmpty()
                             ? context->objectForUniqueID(m_startFamilyID, QStringLiteral("Family"))
                             : nullptr;
    return object && !object->isDeleted() ? static_cast<Family *>(object) : nullptr;
}

void BookGenerator::setStartFamily(Family *family)
{
    m_startFamilyID = family ? family->uniqueID() : QString();
}

// Levels run from 0 to 1. Generation reports 0 before filling and 1 after success; a failed run
// never reaches 1.
void BookGenerator::report(double level)
{
    if (m_delegate)
        m_delegate->bookGeneratorDidReachGenerationLevel(this, level);
}

Book *BookGenerator::generateBook()
{
    // Clears the error of an earlier run, so that after a success m_lastError holds none.
    m_lastError = Error();
    ManagedObjectContext *context = managedObjectContext();
    auto book = std::make_unique<Book>(context);
    // A title of blanks counts as none, and the template's default then takes its place in the
    // book's language.
    QString title = m_title.trimmed();
    if (title.isEmpty() && m_template)
        title = localizedStringForKey(m_template->defaultBookTitleKey());
    book->setTitle(title);
    book->setSubtitle(m_subtitle.trimmed());
    book->setAuthor(m_author.trimmed());
    book->setDate(dateFromText(m_date));
    book->bookConfiguration()->setValue(BookConfiguration::LocalizationIdentifierKey, m_localizationIdentifier);
    if (m_template)
        m_template->applyThemeToBook(book.get());
    // At this point the delegate sees a book with title and theme but no chapters yet.
    if (m_delegate)
        m_delegate->bookGeneratorDidStartGeneratingBook(this, book.get());
    report(0);
    Error error;
    // The fill methods use the context without testing it, so this test has to come before the
    // call to fill.
    if (!context)
        error = generationError(NothingToGenerateError, "_BookGenerator_Error_NoDatabase");
    else
        fill(book.get(), &error);
    // The error decides, not the bool that fill returns. A fill method that returned false without
    // setting the error would pass for a success.
    if (error) {
        m_lastError = error;
        if (m_delegate)
            m_delegate->bookGeneratorDidFailGeneratingBook(this, book.get(), error);
        // The book is still owned by the unique_ptr and is destroyed on this return, so the
        // delegate must not keep the pointer it was given.
        return nullptr;
    }
    // Identifiers are given out after filling, when the chapters and their sections are in place.
    for (BookBaseItem *chapter : book->children())
        book->assignItemIdentifiers(chapter);
    report(1);
    // The unique_ptr has to let go before the context becomes the parent; otherwise the book would
    // be deleted here and the caller would receive a dangling pointer.
    Book *result = book.release();
    result->setParent(context);
    if (m_delegate)
        m_delegate->bookGeneratorDidFinishGeneratingBook(this, result);
    return result;
}

// Picks the method for the book type. An empty book is a success and gets an untitled preface and
// one untitled content chapter; an unknown type is an error.
bool BookGenerator::fill(Book *book, Error *error)
{
    switch (m_bookType) {
    case EmptyBook:
        addChapter(book, QString(), BookChapter::PrefaceChapter);
        addChapter(book, QString());
        return true;
    case PersonBook:
        return fillPersonBook(book, error);
    case FamilyBook:
        return fillFamilyBook(book, error);
    case TimeBasedBook:
        return fillTimeBasedBook(book, error);
    case CompleteBook:
        return fillCompleteBook(book, error);
    default:
        *error = generationError(NothingToGenerateError, "_BookGenerator_Error_UnknownType");
        return false;
    }
}

bool BookGenerator::fillPersonBook(Book *book, Error *error)
{
    Person *person = startPerson();
    if (!person) {
        *error = generationError(NoStartPersonError, "_BookGenerator_Error_NoStartPerson");
        return false;
    }
    // The order of the calls from here on is the order of the book: preface, the person,
    // ancestors, descendants, sources. Chapters for ancestors or descendants are made only if
    // there are such persons, so no empty chapter appears.
    addTitleAndContentsPreface(book);
    BookChapter *about = addChapter(book, person->fullName());
    auto *section = add(about, new BookPersonSection);
    section->setBaseObjectUniqueID(person->uniqueID());
    add(section, new BookBaseObjectSectionReportBuilderObject(PersonReport));
    const QList<BaseObject *> families = familiesOf({person});
    if (!families.isEmpty())
        addObjectsSection<BookFamilyBasedReportBuilderSection>(about, FamilyGroupReport, QStringLiteral("Family"), families);
    addChartPage(about, AncestorChart, {person->uniqueID()});
    report(0.3);
    const QList<BaseObject *> ancestors = relatives({person}, AncestorGenerations, true);
    if (!ancestors.isEmpty())
        addObjectsSection<BookPersonBasedReportBuilderSection>(
            addChapter(book, localizedStringForKey(QStringLiteral("_BookGenerator_AncestorsChapterTitle"))), PersonReport,
            QStringLiteral("Person"), ancestors);
    report(0.6);
    const QList<BaseObject *> descendants = relatives({person}, DescendantGenerations, false);
    if (!descendants.isEmpty())
        addObjectsSection<BookPersonBasedReportBuilderSection>(
            addChapter(book, localizedStringForKey(QStringLiteral("_BookGenerator_DescendantsChapterTitle"))),
            PersonReport, QStringLiteral("Person"), descendants);
    addSourcesAppendix(book);
    return true;
}

bool BookGenerator::fillFamilyBook(Book *book, Error *error)
{
    Family *family = startFamily();
    if (!family) {
        *error = generationError(NoStartFamilyError, "_BookGenerator_Error_NoStartFamily");
        return false;
    }
    // Either partner may be missing or deleted. With none left, the partner reports, the chart and
    // the ancestors chapter drop out, while the family's own section remains.
    QList<Person *> partners;
    for (Person *partner : {family->man(), family->woman()})
        if (partner && !partner->isDeleted())
            partners << partner;
    addTitleAndContentsPreface(book);
    BookChapter *about = addChapter(book, family->familyName());
    auto *section = add(about, new BookFamilySection);
    section->setBaseObjectUniqueID(family->uniqueID());
    add(section, new BookBaseObjectSectionReportBuilderObject(FamilyGroupReport));
    if (!partners.isEmpty()) {
        addObjectsSection<BookPersonBasedReportBuilderSection>(about, PersonReport, QStringLiteral("Person"), asObjects(partners));
        // The chart starts from one person: the man if he is present, otherwise the woman.
        addChartPage(about, DescendantChart, {partners.first()->uniqueID()});
    }
    report(0.3);
    // Both partners start the walk together, so an ancestor they share is listed once.
    const QList<BaseObject *> ancestors = relatives(partners, AncestorGenerations, true);
    if (!ancestors.isEmpty())
        addObjectsSection<BookPersonBasedReportBuilderSection>(
            addChapter(book, localizedStringForKey(QStringLiteral("_BookGenerator_AncestorsChapterTitle"))), PersonReport,
            QStringLiteral("Person"), ancestors);
    report(0.6);
    // The descendants of this couple: their children and those children's lines.
    QList<Person *> children;
    for (BaseObject *child : family->children())
        if (!child->isDeleted())
            children << static_cast<Person *>(child);
    QList<BaseObject *> descendants = asObjects(children);
    // The children are already the first generation, hence one less here. Starting from the
    // children rather than the partners keeps out children whom a partner had in another family.
    descendants += relatives(children, DescendantGenerations - 1, false);
    if (!descendants.isEmpty())
        addObjectsSection<BookPersonBasedReportBuilderSection>(
            addChapter(book, localizedStringForKey(QStringLiteral("_BookGenerator_DescendantsChapterTitle"))),
            PersonReport, QStringLiteral("Person"), descendants);
    addSourcesAppendix(book);
    return true;
}

bool BookGenerator::fillTimeBasedBook(Book *book, Error *error)
{
    // Both dates must be valid and in order; the same day for both is allowed.
    if (!m_startDate.isValid() || !m_endDate.isValid() || m_startDate > m_endDate) {
        *error = generationError(TimeSpanError, "_BookGenerator_Error_TimeSpan");
        return false;
    }
    // A division of 0 or less becomes 1, because the loop below would otherwise never move its
    // start date forward.
    const int years = std::max(1, m_chapterDivision);
    // Persons by their date of birth, earliest first.
    QList<std::pair<QDate, Person *>> born;
    for (BaseObject *object : managedObjectContext()->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        const QDate birth = person->cachedBirthDateAsDate();
        if (!person->isDeleted() && birth.isValid() && birth >= m_startDate && birth <= m_endDate)
            born.append({birth, person});
    }
    // Needed for the single pass below, which takes persons from the front of the list. A stable
    // sort keeps those born on the same day in the order the context gave them.
    std::stable_sort(born.begin(), born.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const QString titleFormat = localizedStringForKey(QStringLiteral("_BookGenerator_TimeSpanChapterTitle"));
    qsizetype next = 0;
    // For 1 January 1900 to 31 December 1924 with a division of 10, the spans are 1900 to 1909,
    // 1910 to 1919 and 1920 to 1924, the last cut off at the end date. The loop stops as soon as
    // everyone is placed.
    for (QDate from = m_startDate; from <= m_endDate && next < born.size(); from = from.addYears(years)) {
        const QDate to = std::min(from.addYears(years).addDays(-1), m_endDate);
        QList<BaseObject *> persons;
        // The index carries on from the previous span, and spans follow one another without a gap,
        // so each person lands in exactly one chapter.
        for (; next < born.size() && born[next].first <= to; ++next)
            persons << born[next].second;
        if (persons.isEmpty())
            continue;
        addObjectsSection<BookPersonBasedReportBuilderSection>(
            addChapter(book, titleFormat.arg(from.year()).arg(to.year())), PersonReport, QStringLiteral("Person"), persons);
    }
    // This test works because the loop adds chapters with persons and nothing else. A preface
    // added beforehand would hide the case in which nobody was born in the span.
    if (book->children().isEmpty()) {
        *error = generationError(NothingToGenerateError, "_BookGenerator_Error_NoPersonsInTimeSpan");
        return false;
    }
    return true;
}

bool BookGenerator::fillCompleteBook(Book *book, Error *error)
{
    QList<std::pair<QString, Person *>> chosen;
    const ObjectList everyone = managedObjectContext()->allObjectsOfEntity(QStringLiteral("Person"));
    chosen.reserve(qsizetype(everyone.size()));
    for (BaseObject *object : everyone) {
        auto *person = static_cast<Person *>(object);
        if (person->isDeleted())
            continue;
        // The filter applies to these two settings; with another value everyone not deleted is
        // taken. For DeceasedPersons the right side is false, so a living person differs from it
        // and is skipped.
        if (m_includedPersons == LivingPersons || m_includedPersons == DeceasedPersons) {
            if (person->isLiving() != (m_includedPersons == LivingPersons))
                continue;
        }
        // The folded name is computed once per person and kept beside the pointer, which spares
        // the sort from building it at each comparison and makes the order ignore case.
        chosen.append({person->fullNameForSorting().toCaseFolded(), person});
    }
    if (chosen.isEmpty()) {
        *error = generationError(NothingToGenerateError, "_BookGenerator_Error_NoPersons");
        return false;
    }
    report(0.3);
    std::stable_sort(chosen.begin(), chosen.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<BaseObject *> persons;
    persons.reserve(chosen.size());
    for (const auto &entry : chosen)
        persons << entry.second;
    report(0.6);
    addObjectsSection<BookPersonBasedReportBuilderSection>(
        addChapter(book, localizedStringForKey(QStringLiteral("_BookGenerator_PersonsChapterTitle"))), PersonReport,
        QStringLiteral("Person"), persons);
    // Families are drawn from the chosen persons, so a family appears when at least one of its
    // parents passed the filter, in the order of the sorted names.
    const QList<BaseObject *> families = familiesOf(persons);
    if (!families.isEmpty())
        addObjectsSection<BookFamilyBasedReportBuilderSection>(
            addChapter(book, localizedStringForKey(QStringLiteral("_BookGenerator_FamiliesChapterTitle"))),
            FamilyGroupReport, QStringLiteral("Family"), families);
    return true;
}
