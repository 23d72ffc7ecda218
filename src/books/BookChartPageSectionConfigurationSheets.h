/*
 * Configures whose chart a chart page shows, through a sheet built around a chart page section, a
 * book controller and a person count. One base class holds the name fields, change buttons and
 * changed persons in lists that share an index, 0 for the first person and 1 for the second. The
 * two subclasses add nothing but the count, 1 or 2, and the nib name. sheetForChartPageSection
 * hands out the sheet as a BaseSheet, so a caller need not name the subclass.
 */
#pragma once

#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookController.h"
#include "panes/BaseSheet.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

class Person;
class PersonSelectionWidget;

// The sheets of a chart page: the person a person-based chart is built around, or the two
// persons of a relationship chart. Done writes the persons that changed as one change of the
// book; Done waits until every person the chart needs is known.
class BookChartPageSectionConfigurationSheet : public BaseSheet
{
    Q_OBJECT
public:
    BookChartPageSectionConfigurationSheet(BookChartPageReportBuilderSection *chartPageSection,
                                           BookController *bookController, int personCount, QObject *parent = nullptr);
    ~BookChartPageSectionConfigurationSheet() override;

    QString titleForHeader() const override;
    BookChartPageReportBuilderSection *chartPageSection() const { return m_chartPageSection; }
    // value() gives null for an index the list does not hold, where at() would require a valid
    // one. Asking for the second entry of a list with one or none is therefore allowed, and
    // callers test the result for null.
    QLineEdit *personNameTextField() const { return m_nameFields.value(0); }
    QLineEdit *secondPersonNameTextField() const { return m_nameFields.value(1); }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // The change button of the first (0) or second (1) person.
    QPushButton *changeButton(int index) const { return m_changeButtons.value(index); }
    PersonSelectionWidget *personSelectionWidget() const { return m_picker.get(); }
    Person *changedPerson() const { return m_changedPersons.value(0); }
    Person *changedSecondPerson() const { return m_changedPersons.value(1); }
    // Which stored chart page sheet fits the section's chart (null: none).
    static std::shared_ptr<BaseSheet> sheetForChartPageSection(BookChartPageReportBuilderSection *section,
                                                               BookController *bookController);

    void changePerson(int index);
    void updateDoneButton();
    void done();

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;

private:
    QString personUniqueIDAt(int index) const;
    Person *chartPersonAt(int index) const;
    void showPersonInField(Person *person, int index);

    // QPointer turns null once the section or the book controller is destroyed, so code that runs
    // while the sheet is open has to test both before use.
    QPointer<BookChartPageReportBuilderSection> m_chartPageSection;
    QPointer<BookController> m_bookController;
    int m_personCount;
    QList<QPointer<QLineEdit>> m_nameFields;
    QList<QPointer<QPushButton>> m_changeButtons;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
    QList<Person *> m_changedPersons;
    // Held as a shared_ptr, which accepts the forward declaration above; personSelectionWidget()
    // lends the raw pointer and passes on no ownership.
    std::shared_ptr<PersonSelectionWidget> m_picker;
};

class BookPersonBasedChartPageSectionConfigurationSheet : public BookChartPageSectionConfigurationSheet
{
    Q_OBJECT
public:
    BookPersonBasedChartPageSectionConfigurationSheet(BookChartPageReportBuilderSection *chartPageSection,
                                                      BookController *bookController, QObject *parent = nullptr)
        : BookChartPageSectionConfigurationSheet(chartPageSection, bookController, 1, parent)
    {
    }
    // nibName is virtual, so a call from the base constructor cannot reach this name; it takes
    // effect once the subclass is being constructed.
    QString nibName() const override { return QStringLiteral("BookPersonBasedChartPageSectionConfigurationSheet"); }
};

class BookRelationshipChartPageSectionConfigurationSheet : public BookChartPageSectionConfigurationSheet
{
    Q_OBJECT
public:
    BookRelationshipChartPageSectionConfigurationSheet(BookChartPageReportBuilderSection *chartPageSection,
                                                       BookController *bookController, QObject *parent = nullptr)
        : BookChartPageSectionConfigurationSheet(chartPageSection, bookController, 2, parent)
    {
    }
    QString nibName() const override { return QStringLiteral("BookRelationshipChartPageSectionConfigurationSheet"); }
};
