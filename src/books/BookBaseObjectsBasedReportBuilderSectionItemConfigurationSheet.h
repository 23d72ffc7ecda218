#pragma once

#include "books/BookObjectsSelectionSheet.h"

#include <QComboBox>

// The sheet of a list report section: one ordered list of persons and families together. The
// entity pop-up chooses what the available table lists; the selected list keeps objects of
// every entity the report reads.
class BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet : public BookObjectsSelectionSheet
{
    Q_OBJECT
public:
    static inline const QString DragFromAvailableType = QStringLiteral(
        "application/x-com.tovanesoftware.arborlore.BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheetDragFromAvailableType");
    static inline const QString DragFromSelectedType = QStringLiteral(
        "application/x-com.tovanesoftware.arborlore.BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheetDragFromSelectedType");

    BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet(BookBaseObjectsBasedReportBuilderSection *section,
                                                                   BookController *bookController, QObject *parent = nullptr);

    QString nibName() const override
    {
        return QStringLiteral("BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet");
    }
    QString titleForHeader() const override;
    QString dragFromAvailableType() const override { return DragFromAvailableType; }
    QString dragFromSelectedType() const override { return DragFromSelectedType; }

    QStringList entityNames() const { return m_entityNames; }
    // Only "Person" and "Family" can be shown; any other name is logged and left out.
    void setEntityNames(const QStringList &names);
    static bool checkIfAllEntityNamesAreSupported(const QStringList &names);
    QString selectedEntityName() const { return availableEntityName(); }
    QComboBox *selectedEntityPopupButton() const { return m_selectedEntityPopupButton; }

    void setupSheet();
    void selectedEntityChanged();
    // Rebuilt whenever the actions pop-up is about to open.
    void addActionsToActionsPopUpButton();

protected:
    void sheetWillAppear() override { setupSheet(); }
    bool acceptsObject(const BaseObject *object) const override;
    void actionsMenuWillPopUp() override { addActionsToActionsPopUpButton(); }

private:
    QStringList m_entityNames;
    QPointer<QComboBox> m_selectedEntityPopupButton;
};
