/*
 * Declares an assistant sheet whose answers live in its input widgets, a step number and two ID
 * strings until they are saved. The generator and the books pane are referenced through guarded
 * pointers and not owned. BaseSheet comes first among the bases because moc expects the QObject
 * branch there, and the second base lets the date fields report edits back to the sheet. The
 * inline getters hand out the live widgets, so a caller that changes one changes the sheet itself.
 */
#pragma once

#include "core/books/BookGenerator.h"
#include "entry/DateTextFieldView.h"
#include "books/BooksPane.h"
#include "panes/BaseSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

class BookGenerator;
class BooksPane;
class Family;
class FamilySelectionWidget;
class Person;
class PersonSelectionWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The assistant of a new book, in three steps: title, subtitle, author, date and language; the
// kind of book; the settings of that kind (a start person, a start family, a time span, the
// persons of a complete book). Done writes the answers into the generator (an empty field
// gives its placeholder) and hands back to the books pane; Cancel generates nothing. Between
// steps the sheet grows or shrinks around its horizontal centre and keeps its top edge.
class BooksPaneNewBookConfigurationSheet : public BaseSheet, public DateTextFieldViewDelegate
{
    Q_OBJECT
public:
    static constexpr int Width = 520;
    static constexpr int BottomBarHeight = 56;
    static constexpr int SlideMilliseconds = 180;

    BooksPaneNewBookConfigurationSheet(BookGenerator *bookGenerator, BooksPane *booksPane, QObject *parent = nullptr);
    ~BooksPaneNewBookConfigurationSheet() override;

    QString titleForHeader() const override;
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;
    void sheetWillAppear() override;
    void teardown() override;

    static QString bookTypeNameForBookType(int type);
    static QString bookTypeDescriptionForBookType(int type);
    QWidget *settingsViewForBookType(int type) const;
    QWidget *viewForAssistantStep(int step) const;

    // Steps count from 1, not 0: a new sheet reports 1 until another step has been set.
    int currentAssistantStep() const { return m_currentStep; }
    void switchToAssistantStep(int step, bool animated);
    void showPreviousView();
    void showNextView();
    void updateBottomButtons();
    bool configurationIsCompleted() const;
    bool timeBasedBookConfigurationCompleted() const;
    void saveSettingsAndCloseSheet();

    void languageChanged();
    void bookTypeChanged();
    Person *selectedPerson() const;
    void setSelectedPerson(Person *person);
    Family *selectedFamily() const;
    void setSelectedFamily(Family *family);
    void selectPersonBasedBookStartPerson();
    void selectFamilyBasedBookStartFamily();
    // One sheet serves both the start and the end date field, so the view argument is what tells a
    // caller's edits apart.
    void dateTextFieldViewDidChange(DateTextFieldView *view) override;

    // Turns null once the generator is destroyed, because the member is a QPointer. The raw
    // pointer returned here has no such guard, so ask again instead of keeping it.
    BookGenerator *bookGenerator() const { return m_generator; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *previousButton() const { return m_previousButton; }
    QPushButton *nextButton() const { return m_nextButton; }
    // This getter and the widget getters after it give null before the widget exists and after Qt
    // has destroyed it.
    QLineEdit *bookTitleTextField() const { return m_titleField; }
    QLineEdit *bookSubTitleTextField() const { return m_subtitleField; }
    QLineEdit *bookAuthorTextField() const { return m_authorField; }
    QLineEdit *bookDateTextField() const { return m_dateField; }
    QComboBox *languagePopupButton() const { return m_languagePopup; }
    QComboBox *bookTypePopupButton() const { return m_bookTypePopup; }
    QLabel *bookTypeDescriptionTextField() const { return m_bookTypeDescription; }
    QLineEdit *personBasedBookSelectedPersonTextField() const { return m_personField; }
    QPushButton *personBasedBookSelectButton() const { return m_personButton; }
    QLineEdit *familyBasedBookSelectedFamilyTextField() const { return m_familyField; }
    QPushButton *familyBasedBookSelectButton() const { return m_familyButton; }
    DateTextFieldView *timeBasedBookStartDateTextFieldView() const { return m_startDateField; }
    DateTextFieldView *timeBasedBookEndDateTextFieldView() const { return m_endDateField; }
    QComboBox *timeBasedBookChapterDivisionPopupButton() const { return m_divisionPopup; }
    QComboBox *completeBookIncludedPersonsPopupButton() const { return m_includedPopup; }
    // Lends the picker without sharing ownership: null while none is stored, and not to be deleted
    // or kept, since it dangles once the last shared pointer to the picker goes.
    PersonSelectionWidget *personSelectionWidget() const { return m_personPicker.get(); }
    FamilySelectionWidget *familySelectionWidget() const { return m_familyPicker.get(); }

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    QWidget *makeStep(int height);
    void setupViews();

    QPointer<BookGenerator> m_generator;
    QPointer<BooksPane> m_booksPane;
    int m_currentStep = 1;
    QPointer<QWidget> m_container;
    // Child widgets are deleted by their Qt parent, not by these members; the guarded pointers
    // then become null instead of dangling.
    QPointer<QWidget> m_baseSettingsView, m_bookTypeView, m_emptyBookView, m_personBasedBookView, m_familyBasedBookView,
        m_timeBasedBookView, m_completeBookView;
    QPointer<QLineEdit> m_titleField, m_subtitleField, m_authorField, m_dateField, m_personField, m_familyField;
    QPointer<QComboBox> m_languagePopup, m_bookTypePopup, m_divisionPopup, m_includedPopup;
    QPointer<QLabel> m_bookTypeDescription;
    QPointer<QPushButton> m_cancelButton, m_previousButton, m_nextButton, m_personButton, m_familyButton;
    QPointer<DateTextFieldView> m_startDateField, m_endDateField;
    // The selection is held by ID and not by pointer, so a person or family deleted while the
    // sheet is open leaves no dangling pointer here. Both strings start empty.
    QString m_selectedPersonID, m_selectedFamilyID;
    // A shared_ptr takes its deleter when it receives the object, so the forward declarations
    // above are enough for this header. A unique_ptr would need the full type wherever it is
    // destroyed.
    std::shared_ptr<PersonSelectionWidget> m_personPicker;
    std::shared_ptr<FamilySelectionWidget> m_familyPicker;
    bool m_tornDown = false;
};
