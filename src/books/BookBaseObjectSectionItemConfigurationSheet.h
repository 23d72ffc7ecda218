/*
 * Declares the shared sheet for editing a section about one object, and its person and family
 * variants. The base class owns the flow from building the widgets to writing on Done, and calls
 * the pure virtual methods for whatever depends on the kind of object. The variants hold no state
 * of their own: they answer those calls and offer the section and the picked object under their
 * real types. A new kind of section would need the same set of overrides.
 */
#pragma once

#include "panes/BaseSheet.h"

#include "books/BaseReportBuildersTableViewController.h"
#include "core/books/BookController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

class AquaSelectionTableView;
class BaseObject;
class BaseObjectSelectionWidget;
class BaseReportBuildersTableViewController;
class BookBaseObjectSection;
class BookController;
class BookFamilySection;
class BookPersonSection;
class Family;
class Person;
class QLabel;
class QLineEdit;
class QPushButton;

// The sheet of a person or family section: which person or family the section is about and
// which of its reports it holds, in which order. Nothing reaches the section before Done,
// which writes the object and then the reports as one change of the book.
class BookBaseObjectSectionItemConfigurationSheet : public BaseSheet
{
    Q_OBJECT
public:
    BookBaseObjectSectionItemConfigurationSheet(BookBaseObjectSection *section, BookController *bookController,
                                                QObject *parent = nullptr);
    ~BookBaseObjectSectionItemConfigurationSheet() override;

    QSize minSheetSize() const override { return QSize(460, 420); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;

    // This accessor and the ones below can return null: the widgets exist only after loadNibNamed,
    // the table controller only after sheetWillAppear, and each is held by a pointer that clears
    // itself when its target is deleted.
    BookController *bookController() const { return m_bookController; }
    QLineEdit *nameTextField() const { return m_nameTextField; }
    QPushButton *changeButton() const { return m_changeButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    AquaSelectionTableView *reportsTableView() const { return m_reportsTableView; }
    BaseReportBuildersTableViewController *reportsTableViewController() const { return m_reportsTableViewController; }
    // The picker the change button opened last (null before).
    BaseObjectSelectionWidget *selectionWidget() const { return m_selectionWidget.get(); }
    // The object picked in this sheet; null until one is picked.
    BaseObject *changedObject() const { return m_changedObject; }

    void updateDoneButton();
    void done();
    // Opens no transaction of its own. done calls it inside the one that also writes the object,
    // so that both form a single change.
    void saveReportsConfiguration();

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    // What the kinds differ in.
    virtual QString placeholderKey() const = 0;
    // Stored in the section beside the object's unique ID when Done is pressed after a pick.
    virtual QString baseObjectClassName() const = 0;
    // Must cope with an object of another kind, for which both variants return a null string.
    virtual QString displayNameOfObject(BaseObject *object) const = 0;
    // Called by changeObject once it knows that the section and its context exist, so overrides
    // may use both directly. Each call makes a new widget.
    virtual std::shared_ptr<BaseObjectSelectionWidget> makeSelectionWidget() = 0;
    // The object the widget committed; null when it holds none.
    virtual BaseObject *objectFromCommittedWidget(BaseObjectSelectionWidget *widget) const = 0;
    void changeObject();
    void objectWidgetDidCommit(BaseObjectSelectionWidget *widget);

    // The sheet owns neither the section nor the controller. Both pointers turn null if their
    // target is deleted while the sheet is open, so they are tested before use.
    QPointer<BookBaseObjectSection> m_section;
    QPointer<BookController> m_bookController;

private:
    QPointer<QLineEdit> m_nameTextField;
    QPointer<QPushButton> m_changeButton;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<AquaSelectionTableView> m_reportsTableView;
    QPointer<BaseReportBuildersTableViewController> m_reportsTableViewController;
    // Keeps the picker alive after changeObject returns. The next call replaces it, after taking
    // the callback from the old one.
    std::shared_ptr<BaseObjectSelectionWidget> m_selectionWidget;
    // Not owned. Null means that the section's stored object is kept on Done.
    BaseObject *m_changedObject = nullptr;
};

// Fills in the person side: the picker is a PersonSelectionWidget, and names carry the birth date
// where there is one.
class BookPersonSectionItemConfigurationSheet : public BookBaseObjectSectionItemConfigurationSheet
{
    Q_OBJECT
public:
    BookPersonSectionItemConfigurationSheet(BookPersonSection *personSection, BookController *bookController,
                                            QObject *parent = nullptr);
    QString nibName() const override { return QStringLiteral("BookPersonSectionItemConfigurationSheet"); }
    QString titleForHeader() const override;
    BookPersonSection *personSection() const;
    Person *changedPerson() const;

protected:
    QString placeholderKey() const override { return QStringLiteral("_No_Person_Selected"); }
    // Written to the section as it stands, so it must remain the stored class name and not become
    // a translated text.
    QString baseObjectClassName() const override { return QStringLiteral("Person"); }
    QString displayNameOfObject(BaseObject *object) const override;
    std::shared_ptr<BaseObjectSelectionWidget> makeSelectionWidget() override;
    BaseObject *objectFromCommittedWidget(BaseObjectSelectionWidget *widget) const override;
};

// Fills in the family side with an ObjectSelectionWidget limited to one family, shown by its
// family name.
class BookFamilySectionItemConfigurationSheet : public BookBaseObjectSectionItemConfigurationSheet
{
    Q_OBJECT
public:
    BookFamilySectionItemConfigurationSheet(BookFamilySection *familySection, BookController *bookController,
                                            QObject *parent = nullptr);
    QString nibName() const override { return QStringLiteral("BookFamilySectionItemConfigurationSheet"); }
    QString titleForHeader() const override;
    BookFamilySection *familySection() const;
    Family *changedFamily() const;

protected:
    QString placeholderKey() const override { return QStringLiteral("_No_Family_Selected"); }
    QString baseObjectClassName() const override { return QStringLiteral("Family"); }
    QString displayNameOfObject(BaseObject *object) const override;
    std::shared_ptr<BaseObjectSelectionWidget> makeSelectionWidget() override;
    BaseObject *objectFromCommittedWidget(BaseObjectSelectionWidget *widget) const override;
};
