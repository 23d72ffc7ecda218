#pragma once

#include "books/BookObjectsSelectionSheet.h"

// The sheet of a report section run once for each of its persons, families or stories: the
// objects the reports are about, in book order. The selected list can be sorted by name and,
// for persons, by birth date or gender.
class BookObjectBasedReportBuilderSectionItemConfigurationSheet : public BookObjectsSelectionSheet
{
    Q_OBJECT
public:
    static inline const QString DragFromAvailableType = QStringLiteral(
        "application/x-com.tovanesoftware.arborlore.BookObjectBasedReportBuilderSectionItemConfigurationSheetDragFromAvailableType");
    static inline const QString DragFromSelectedType = QStringLiteral(
        "application/x-com.tovanesoftware.arborlore.BookObjectBasedReportBuilderSectionItemConfigurationSheetDragFromSelectedType");

    BookObjectBasedReportBuilderSectionItemConfigurationSheet(BookBaseReportBuilderSection *reportBuilderSection,
                                                              BookController *bookController, QObject *parent = nullptr);

    QString nibName() const override { return QStringLiteral("BookObjectBasedReportBuilderSectionItemConfigurationSheet"); }
    QString titleForHeader() const override;
    QString dragFromAvailableType() const override { return DragFromAvailableType; }
    QString dragFromSelectedType() const override { return DragFromSelectedType; }

    // "Person", "Family" or "Story" by the kind of section; empty for any other.
    QString entityName() const { return m_entityName; }
    QPushButton *sortPopupButton() const { return m_sortPopupButton; }
    QMenu *sortMenu() const { return m_sortMenu; }

    void setupSheet();
    void sortByNameAction();
    void sortByBirthDateAscendingAction();
    void sortByBirthDateDescendingAction();
    void sortByGenderAction();

protected:
    void sheetWillAppear() override { setupSheet(); }
    bool acceptsObject(const BaseObject *object) const override;

private:
    void addActionsToActionsPopUpButton(QMenu *menu);
    void addSortActionsToSortPopUpButton(QMenu *menu);
    QString m_entityName;
    QPointer<QPushButton> m_sortPopupButton;
    QPointer<QMenu> m_sortMenu;
};
