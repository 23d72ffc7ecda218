#pragma once

#include "controls/AquaSelectionContextualTableView.h"
#include <QLineEdit>
#include <QPushButton>

#include "controls/AquaSelectionViewSupport.h"
#include "core/edit/ManagePersonGroupPersonsController.h"
#include "panes/BaseSheet.h"

#include <QPointer>

#include <memory>

class AquaSelectionContextualTableView;
class CoreDataPackageController;
class ManagePersonGroupPersonsAddRelativesSheet;
class PersonGroup;
class QAbstractItemView;
class QDropEvent;
class QLineEdit;
class QMimeData;
class QPushButton;

// The sheet in which the members of a person group are edited: the persons that can be added
// and the members side by side, each searchable, with buttons to add and remove the selection
// and to add a person with chosen relatives. Double click, Return, the delete keys and drags
// between the two tables are shortcuts. Every change goes through the core's controller.
class ManagePersonGroupPersonsSheet : public BaseSheet,
                                      public ManagePersonGroupPersonsControllerDelegate,
                                      public AquaSelectionKeyboardDelegate
{
    Q_OBJECT
public:
    static inline const QString DragType =
        QStringLiteral("com.tovanesoftware.arborlore.managepersonsinpersonsgroupuniqueids");

    ManagePersonGroupPersonsSheet(PersonGroup *personGroup,
                                  CoreDataPackageController *packageController,
                                  QObject *parent = nullptr);
    ~ManagePersonGroupPersonsSheet() override;

    QString nibName() const override { return QStringLiteral("ManagePersonGroupPersonsSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(1050, 300); }
    QSize maxSheetSize() const override { return QSize(1800, 4000); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight,
                                              int titleBarHeight) const override;

    ManagePersonGroupPersonsController *managePersonGroupPersonsController() const
    {
        return m_controller.get();
    }
    AquaSelectionContextualTableView *availablePersonsTableView() const { return m_availableTable; }
    AquaSelectionContextualTableView *personsInGroupTableView() const { return m_inGroupTable; }
    QLineEdit *availablePersonsSearchField() const { return m_availableSearch; }
    QLineEdit *personsInGroupSearchField() const { return m_inGroupSearch; }
    QPushButton *addPersonsButton() const { return m_addButton; }
    QPushButton *addPersonAndRelativesButton() const { return m_addWithRelativesButton; }
    QPushButton *removePersonsButton() const { return m_removeButton; }
    QPushButton *addRelativesButton() const { return m_addRelativesButton; }
    // The add-relatives sheet opened last (tests).
    ManagePersonGroupPersonsAddRelativesSheet *addRelativesSheet() const
    {
        return m_addRelativesSheet.get();
    }

    void addPersons();
    void removePersons();
    void addPersonAndRelatives();
    void addRelatives();
    void updateButtons();
    void updateEmptyListStrings();

    // Drags: the persons of the rows as our own data; drops: only from the other table, only
    // between rows, only persons of this database.
    QMimeData *mimeDataForRows(QAbstractItemView *table, const QList<int> &rows) const;
    bool validateDrop(QAbstractItemView *table, QObject *source, bool ontoRow) const;
    bool acceptDrop(QAbstractItemView *table, const QMimeData *data, QObject *source, bool ontoRow);

    void managePersonGroupPersonsControllerDidUpdatePersonsToDisplay(
        ManagePersonGroupPersonsController *controller) override;
    bool implementsDeleteAction() const override { return true; }
    bool aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *view) override;
    bool keyPressed(const QString &characters, QAbstractItemView *view) override;

    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;

private:
    ObjectList selectedPersonsOfTable(AquaSelectionContextualTableView *table) const;
    void openAddRelativesSheetForPerson(BaseObject *person);
    void reloadTables();

    std::unique_ptr<ManagePersonGroupPersonsController> m_controller;
    QPointer<AquaSelectionContextualTableView> m_availableTable;
    QPointer<AquaSelectionContextualTableView> m_inGroupTable;
    QPointer<QLineEdit> m_availableSearch;
    QPointer<QLineEdit> m_inGroupSearch;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_addWithRelativesButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_addRelativesButton;
    QPointer<QObject> m_availableModel;
    QPointer<QObject> m_inGroupModel;
    std::shared_ptr<ManagePersonGroupPersonsAddRelativesSheet> m_addRelativesSheet;
    bool m_tornDown = false;
};
