#pragma once

#include "platform/Error.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Book;
class BookBaseTemplate;
class BookGenerator;
class Family;
class ManagedObjectContext;
class Person;

// Hears how a generation goes; every call arrives on the main thread.
class BookGeneratorDelegateProtocol
{
public:
    virtual ~BookGeneratorDelegateProtocol() = default;
    // The book exists (empty, with its title and theme) and is about to be filled.
    virtual void bookGeneratorDidStartGeneratingBook(BookGenerator *, Book *) {}
    // Progress from 0 to 1.
    virtual void bookGeneratorDidReachGenerationLevel(BookGenerator *, double) {}
    virtual void bookGeneratorDidFinishGeneratingBook(BookGenerator *, Book *) {}
    // Nothing was generated (the error says why); the book of the start call is gone.
    virtual void bookGeneratorDidFailGeneratingBook(BookGenerator *, Book *, const Error &) {}
};

// Makes a new book of one of five kinds from a template and the answers of the new-book
// assistant. The book names the database's objects; it copies none of them.
// - EmptyBook: a preface chapter and one content chapter to fill.
// - PersonBook: a preface of the book's title page and its contents, a chapter on the start
//   person (a person section with the person report and the family group sheet of the person's
//   families, and an ancestor chart page), a chapter of the ancestors and one of the
//   descendants (person reports over a few generations), and an appendix with the list of
//   sources.
// - FamilyBook: the same around the start family.
// - TimeBasedBook: one chapter per span of chapterDivision years from the start to the end
//   date, with the persons born in it (by date of birth).
// - CompleteBook: the persons chosen (all, the living or the deceased) sorted by name, then
//   their families.
// The generated book lives with the database (its parent is the context) until someone else
// takes it.
class BookGenerator : public QObject
{
    Q_OBJECT
public:
    enum BookType { EmptyBook = 0, PersonBook = 1, FamilyBook = 2, TimeBasedBook = 3, CompleteBook = 4 };
    enum IncludedPersons { AllPersons = 0, LivingPersons = 1, DeceasedPersons = 2 };
    enum ErrorCode { NoStartPersonError = 20, NoStartFamilyError = 21, TimeSpanError = 22, NothingToGenerateError = 23 };
    static constexpr int AncestorGenerations = 4;
    static constexpr int DescendantGenerations = 3;

    BookGenerator(ManagedObjectContext *context, std::unique_ptr<BookBaseTemplate> bookTemplate,
                  QObject *parent = nullptr);
    ~BookGenerator() override;

    ManagedObjectContext *managedObjectContext() const;
    const BookBaseTemplate *bookTemplate() const { return m_template.get(); }
    BookGeneratorDelegateProtocol *bookGeneratorDelegate() const { return m_delegate; }
    void setBookGeneratorDelegate(BookGeneratorDelegateProtocol *delegate) { m_delegate = delegate; }

    // The language of the book's reports, and a text of its tables in that language.
    QString localizationIdentifier() const { return m_localizationIdentifier; }
    void setLocalizationIdentifier(const QString &identifier);
    QString localizedStringForKey(const QString &key) const;

    int bookType() const { return m_bookType; }
    void setBookType(int type) { m_bookType = type; }
    // An empty title gives the template's title in the book's language.
    QString bookTitle() const { return m_title; }
    void setBookTitle(const QString &title) { m_title = title; }
    QString bookSubTitle() const { return m_subtitle; }
    void setBookSubTitle(const QString &subtitle) { m_subtitle = subtitle; }
    QString bookAuthor() const { return m_author; }
    void setBookAuthor(const QString &author) { m_author = author; }
    // The date as the user wrote it (the short form of the locale or any date the date fields
    // read); a text that is no date leaves the book without one.
    QString bookDate() const { return m_date; }
    void setBookDate(const QString &date) { m_date = date; }

    Person *startPerson() const;
    void setStartPerson(Person *person);
    Family *startFamily() const;
    void setStartFamily(Family *family);
    QDate startDate() const { return m_startDate; }
    void setStartDate(const QDate &date) { m_startDate = date; }
    QDate endDate() const { return m_endDate; }
    void setEndDate(const QDate &date) { m_endDate = date; }
    // The years of one chapter of a time-based book.
    int chapterDivision() const { return m_chapterDivision; }
    void setChapterDivision(int years) { m_chapterDivision = years; }
    int completeBookIncludedPersons() const { return m_includedPersons; }
    void setCompleteBookIncludedPersons(int included) { m_includedPersons = included; }

    // Generates the book, reporting to the delegate; answers it (null on failure).
    Book *generateBook();
    // The error of the last generation that failed (none after one that did not).
    Error lastError() const { return m_lastError; }

private:
    bool fill(Book *book, Error *error);
    bool fillPersonBook(Book *book, Error *error);
    bool fillFamilyBook(Book *book, Error *error);
    bool fillTimeBasedBook(Book *book, Error *error);
    bool fillCompleteBook(Book *book, Error *error);
    void report(double level);

    QPointer<QObject> m_context;
    std::unique_ptr<BookBaseTemplate> m_template;
    BookGeneratorDelegateProtocol *m_delegate = nullptr;
    QString m_localizationIdentifier;
    int m_bookType = PersonBook;
    QString m_title;
    QString m_subtitle;
    QString m_author;
    QString m_date;
    // Held by unique ID: a person deleted meanwhile is no start person.
    QString m_startPersonID;
    QString m_startFamilyID;
    QDate m_startDate;
    QDate m_endDate;
    int m_chapterDivision = 50;
    int m_includedPersons = AllPersons;
    Error m_lastError;
};
