#pragma once

#include "controls/AquaSelectionContextualTableView.h"
#include "controls/AquaSelectionTableView.h"
#include "controls/AquaSelectionViewSupport.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookController.h"
#include "core/model/BaseObject.h"
#include "panes/BaseSheet.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <vector>

class BookObjectsSelectionSheet;
class QHBoxLayout;
class QMenu;

// One of the two tables of an objects sheet: a virtual model over the sheet's list (no widget
// per row). Each row's cells follow its object's entity: a person's gender icon, name and
// birth date, a family's name and marriage date, a story's title.
class BookObjectsSelectionTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IconColumn, NameColumn, InfoColumn1 };
    BookObjectsSelectionTableModel(BookObjectsSelectionSheet *sheet, bool availableTable);

    Column columnAt(int section) const { return m_columns.value(section, NameColumn); }
    int sectionOfColumn(Column column) const { return int(m_columns.indexOf(column)); }
    void setColumns(const QList<Column> &columns);
    // The table shows its list anew.
    void reload();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    const ObjectList &rows() const;
    BookObjectsSelectionSheet *m_sheet;
    bool m_availableTable;
    QList<Column> m_columns;
};

// What the sheets that choose the objects of a report section share: the available objects of
// an entity (fetched once, with their search text and sort keys computed then) filtered by the
// words typed and sorted by the clicked column, the selected objects in book order, the add
// and remove buttons, the bulk actions and dragging between and within the tables. Nothing
// reaches the section before Done.
class BookObjectsSelectionSheet : public BaseSheet, public AquaSelectionKeyboardDelegate
{
    Q_OBJECT
public:
    BookObjectsSelectionSheet(BookBaseReportBuilderSection *section, BookController *bookController,
                              QObject *parent = nullptr);
    ~BookObjectsSelectionSheet() override;

    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(832, 560); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;

    BookBaseReportBuilderSection *reportBuilderSection() const { return m_section; }
    BookController *bookController() const { return m_bookController; }
    // The entity the available table lists ("Person", "Family" or "Story"; empty: none).
    QString availableEntityName() const { return m_availableEntityName; }
    const ObjectList &allObjects() const { return m_allObjects; }
    const ObjectList &availableObjects() const { return m_availableObjects; }
    const ObjectList &selectedObjects() const { return m_selectedObjects; }
    QString availableObjectsSearchString() const { return m_availableObjectsSearchString; }
    // How many times the entity's objects were fetched.
    int fetchCount() const { return m_fetchCount; }

    QLineEdit *availableObjectsSearchField() const { return m_availableObjectsSearchField; }
    AquaSelectionTableView *availableObjectsTableView() const { return m_availableObjectsTableView; }
    AquaSelectionContextualTableView *selectedObjectsTableView() const { return m_selectedObjectsTableView; }
    BookObjectsSelectionTableModel *availableObjectsModel() const { return m_availableModel; }
    BookObjectsSelectionTableModel *selectedObjectsModel() const { return m_selectedModel; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *actionsPopupButton() const { return m_actionsPopupButton; }
    QMenu *actionsMenu() const { return m_actionsMenu; }
    QLabel *descriptionTextField() const { return m_descriptionTextField; }
    QLabel *availableObjectsLabel() const { return m_availableObjectsLabel; }
    QLabel *selectedObjectsLabel() const { return m_selectedObjectsLabel; }

    void updateAvailableObjects();
    void updateSelectedObjects();
    void availableObjectsSearchStringChanged(const QString &text);
    void addToSelectedObjects();
    void removeFromSelectedObjects();
    void updateDoneButton();
    void done();
    // Bulk actions.
    void addAllAction();
    void removeAllAction();
    void selectOnlyLivingPersons();
    void selectOnlyDeadPersons();
    void selectOnlyMarriedPersonsFamilies();
    void selectOnlyDivorcedPersonsFamilies();
    QMenu *scopeSelectionSubMenu(QWidget *parent);
    void selectedScope(BaseObject *scope);
    // Sorting of the available list by a column (the name column ascending at first).
    void sortAvailableObjectsByColumn(BookObjectsSelectionTableModel::Column column, Qt::SortOrder order);

    // The drag data: the objects' stable identifiers; read back in the section's database,
    // keeping only objects this sheet can hold.
    static QByteArray archivedDataFromObjects(const ObjectList &objects);
    // With onlyHeld, objects the selected list holds now (whatever their entity) in place of
    // the objects the section may take.
    ObjectList objectsFromArchivedData(const QByteArray &data, bool onlyHeld = false) const;
    virtual QString dragFromAvailableType() const = 0;
    virtual QString dragFromSelectedType() const = 0;
    // A drop on the selected table above the row (the row count: at the end).
    bool acceptDropOnSelectedObjects(const QMimeData *data, int row);

    // The keyboard delegate of the selected table: the delete keys remove.
    bool implementsDeleteAction() const override { return true; }
    bool aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *view) override;

    // The cells of an object (the models ask).
    static QString nameOfObject(const BaseObject *object);
    static QString infoOfObject(const BaseObject *object);
    static QIcon iconOfObject(const BaseObject *object);
    static QImage genderTableHeaderImage();

protected:
    bool loadNibNamed(const QString &name) override;
    // Whether a dropped object may be held by the section.
    virtual bool acceptsObject(const BaseObject *object) const = 0;
    virtual void saveSelectedObjects();
    // Switches the available table to the entity: fetches its objects once, computes their
    // keys and sorts by name.
    void setAvailableEntityName(const QString &entityName);
    // The actions for the entity of the available list, appended to the menu.
    void addEntityActionsToMenu(QMenu *menu, const QString &keyPrefix, const QString &scopeKeyPrefix);
    // A button that pops up the menu (made before each showing).
    static void popUpMenuOfButton(QPushButton *button, QMenu *menu);
    // Called before the actions menu shows.
    virtual void actionsMenuWillPopUp() {}
    // Widgets the subclass places in the row above the selected table.
    QHBoxLayout *selectedToolsLayout() const { return m_selectedToolsLayout; }
    // Objects the section may not take are left out unless told to keep them (the section's
    // own objects at set-up).
    void setSelectedObjects(const ObjectList &objects, bool keepEvery = false);
    void afterBulkAction();

    QPointer<BookBaseReportBuilderSection> m_section;
    QPointer<BookController> m_bookController;

private:
    void recomputeSortedOrder();
    void tableSelectionChanged();

    QPointer<QLineEdit> m_availableObjectsSearchField;
    QPointer<AquaSelectionTableView> m_availableObjectsTableView;
    QPointer<AquaSelectionContextualTableView> m_selectedObjectsTableView;
    QPointer<BookObjectsSelectionTableModel> m_availableModel;
    QPointer<BookObjectsSelectionTableModel> m_selectedModel;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_actionsPopupButton;
    QPointer<QMenu> m_actionsMenu;
    QPointer<QLabel> m_descriptionTextField;
    QPointer<QLabel> m_availableObjectsLabel;
    QPointer<QLabel> m_selectedObjectsLabel;
    QHBoxLayout *m_selectedToolsLayout = nullptr;

    QString m_availableEntityName;
    ObjectList m_allObjects;
    // Per object of m_allObjects: the folded search text and the sort keys.
    std::vector<QString> m_foldedSearchTexts;
    // Each object's place in the collation order of the sort names (each distinct name keyed
    // once); the date and gender keys are made when the list is first sorted by them.
    std::vector<int> m_nameRanks;
    std::vector<qint64> m_dateKeys;
    std::vector<int> m_genderKeys;
    // Indexes into m_allObjects in the order of the current sort.
    std::vector<int> m_sortedOrder;
    BookObjectsSelectionTableModel::Column m_sortColumn = BookObjectsSelectionTableModel::NameColumn;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    ObjectList m_availableObjects;
    ObjectList m_selectedObjects;
    QString m_availableObjectsSearchString;
    int m_fetchCount = 0;
};
