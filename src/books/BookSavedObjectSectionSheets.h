/*
 * Declares a base sheet that holds the pop-up, the list and the choice, and two thin subclasses
 * that bind it to a chart section and a report section. A subclass fixes the entity name in its
 * constructor and answers three questions for the base: which ID is current, which text stands for
 * an empty list, and how a choice is written. The base calls the first two while filling the list
 * and the last one from Done.
 */
#pragma once

#include "core/books/BookController.h"
#include "core/books/BookSavedChartPageReportBuilderSection.h"
#include "core/books/BookSavedReportSection.h"
#include "panes/BaseSheet.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

class BaseObject;

// Which stored chart or stored report a section shows: a pop-up of the database's stored
// objects by title. The one the section shows now is chosen at first (the first one when it
// was deleted); Done switches the section as one change of the book.
class BookSavedObjectSectionSheet : public BaseSheet
{
    Q_OBJECT
public:
    // The entity name decides which stored objects are listed; it is kept and used afresh at each
    // showing.
    BookSavedObjectSectionSheet(BookBaseItem *section, BookController *bookController, const QString &entityName,
                                QObject *parent = nullptr);

    // Null until the content has been loaded, like the two buttons below.
    QComboBox *popUpButton() const { return m_popUpButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // The stored object chosen now (null: none).
    BaseObject *chosenObject() const { return m_chosenObject; }

    void changedSelection(int index);
    void updateDoneButton();
    void done();

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    // An empty string means that no object is current, and the first one in the list is then
    // chosen.
    virtual QString currentUniqueID() const = 0;
    virtual QString emptyListKey() const = 0;
    // Called inside the controller's transaction and with a non-null object, so an override only
    // has to set the value.
    virtual void writeChosenObject(BaseObject *object) = 0;

    // Guarded, because the book can drop the section while the sheet is open.
    QPointer<BookBaseItem> m_section;
    QPointer<BookController> m_bookController;

private:
    QString m_entityName;
    QPointer<QComboBox> m_popUpButton;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
    // In the order of the pop-up's lines, so an index there is an index here; empty while the
    // pop-up shows its placeholder.
    QList<BaseObject *> m_objects;
    // Points into the list above. Done is enabled exactly when an update finds it non-null.
    BaseObject *m_chosenObject = nullptr;
};

class BookSavedChartPageReportBuilderSectionSheet : public BookSavedObjectSectionSheet
{
    Q_OBJECT
public:
    // Takes the concrete section type, while the base keeps it as a general book item; the
    // overrides cast it back.
    BookSavedChartPageReportBuilderSectionSheet(BookSavedChartPageReportBuilderSection *section,
                                                BookController *bookController, QObject *parent = nullptr)
        : BookSavedObjectSectionSheet(section, bookController, QStringLiteral("SavedChart"), parent)
    {
    }
    QString nibName() const override { return QStringLiteral("BookSavedChartPageReportBuilderSectionSheet"); }
    QString titleForHeader() const override;
    QComboBox *savedChartPopUpButton() const { return popUpButton(); }

protected:
    QString currentUniqueID() const override;
    QString emptyListKey() const override
    {
        return QStringLiteral("_BookSavedChartPageReportBuilderSectionSheet_NoSavedCharts");
    }
    void writeChosenObject(BaseObject *object) override;
};

class BookSavedReportSectionConfigurationSheet : public BookSavedObjectSectionSheet
{
    Q_OBJECT
public:
    BookSavedReportSectionConfigurationSheet(BookSavedReportSection *section, BookController *bookController,
                                             QObject *parent = nullptr)
        : BookSavedObjectSectionSheet(section, bookController, QStringLiteral("SavedReport"), parent)
    {
    }
    QString nibName() const override { return QStringLiteral("BookSavedReportSectionConfigurationSheet"); }
    QString titleForHeader() const override;
    QComboBox *savedReportPopUpButton() const { return popUpButton(); }

protected:
    QString currentUniqueID() const override;
    // The key of the text, not the text itself; the base looks it up when it fills an empty list.
    QString emptyListKey() const override { return QStringLiteral("_BookSavedReportSectionConfigurationSheet_NoSavedReports"); }
    void writeChosenObject(BaseObject *object) override;
};
