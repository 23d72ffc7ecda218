#pragma once

#include "core/configuration/ConfigurationDelegate.h"
#include "core/lists/SectionedListControllerDelegateProtocol.h"
#include "core/lists/SectionedListControllerSelectionDelegateProtocol.h"
#include "core/lists/SectionedMultiColumnListInformation.h"
#include "controls/AquaSelectionViewSupport.h"
#include "lists/core/SectionedListTableViewConnectorDelegateProtocol.h"

#include <QMargins>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <map>
#include <memory>

class ManagedObjectContext;
class QMenu;
class SectionedListController;
class SectionedMultiColumnListBaseCellView;
class SectionedMultiColumnListSectionCellView;
class SectionedMultiColumnListTableView;
class SectionedMultiColumnListTableViewConnector;
class SectionedMultiColumnListViewDelegateProtocol;

// The multi-column object list: one column per attribute of the entity, sorted by a click on
// a column header, with columns the user resizes, reorders and hides, optional section rows
// and an optional check-box column. A core list controller feeds it; the column layout is
// remembered in the user defaults under the information's autosave name, written when the
// information is replaced and at teardown.
class SectionedMultiColumnListView : public QWidget,
                                     public SectionedListControllerDelegateProtocol,
                                     public SectionedListControllerSelectionDelegateProtocol,
                                     public SectionedListTableViewConnectorDelegateProtocol,
                                     public AquaSelectionKeyboardDelegate,
                                     public AquaSelectionContextualMenuDelegate,
                                     public ConfigurationDelegate
{
    Q_OBJECT
public:
    static inline const QString ColumnInformationsKey = QStringLiteral("ColumnInformations");
    static inline const QString ColumnIdentifierKey = QStringLiteral("ColumnIdentifier");
    static inline const QString ColumnWidthKey = QStringLiteral("ColumnWidth");
    static inline const QString ColumnHiddenKey = QStringLiteral("ColumnHidden");
    static inline const QString SortedColumnKey = QStringLiteral("ColumnIdentifierOfSortedColumn");
    static inline const QString SortedAscendingKey = QStringLiteral("ColumnSortedAscending");

    SectionedMultiColumnListView(const QRect &frame, const SectionedMultiColumnListInformation &information,
                                 bool inObjectMode, ManagedObjectContext *context, QWidget *parent = nullptr);
    ~SectionedMultiColumnListView() override;
    void teardown();

    void setSectionedMultiColumnListViewDelegate(SectionedMultiColumnListViewDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }
    SectionedMultiColumnListViewDelegateProtocol *sectionedMultiColumnListViewDelegate() const { return m_delegate; }

    // --- Settings -----------------------------------------------------------------------------
    void setAllowsMultipleSelection(bool allows);
    bool allowsMultipleSelection() const;
    void setAllowsDeletion(bool allows) { m_allowsDeletion = allows; }
    bool allowsDeletion() const { return m_allowsDeletion; }
    void setAllowsSectionSelection(bool allows) { m_allowsSectionSelection = allows; }
    void setPreventEmptySelection(bool prevent) { m_preventEmptySelection = prevent; }
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    void setSectionCellAlignment(int alignment) { m_sectionCellAlignment = alignment; }
    int sectionCellAlignment() const { return m_sectionCellAlignment; }
    // Takes effect with the next information; the checked set exists at once.
    void setShouldShowCheckBoxColumn(bool show);
    bool shouldShowCheckBoxColumn() const { return m_shouldShowCheckBoxColumn; }
    void setEmptyListInformativeString(const QString &text);
    void setShouldUseSections(bool use);
    bool shouldUseSections() const;

    // --- The columns --------------------------------------------------------------------------
    void setMultiColumnListInformation(const SectionedMultiColumnListInformation &information);
    const SectionedMultiColumnListInformation &multiColumnListInformation() const { return m_information; }
    // The table's columns by model column (the header's visual order may differ).
    const QStringList &columnIdentifiers() const { return m_columnIdentifiers; }
    // The identifiers in the header's current order, hidden ones included.
    QStringList visualColumnOrder() const;
    int columnForIdentifier(const QString &identifier) const { return int(m_columnIdentifiers.indexOf(identifier)); }
    bool isColumnHidden(const QString &identifier) const;
    void setColumnHidden(const QString &identifier, bool hidden);
    int columnWidth(const QString &identifier) const;
    // The sorted column and direction; empty when the table has no sort order.
    QString sortedColumnIdentifier() const { return m_sortedColumn; }
    bool sortedAscending() const { return m_sortedAscending; }
    void sortAfterColumnWithIdentifier(const QString &identifier, bool ascending);
    // The view options as a menu: "Use Sections" and a checkable entry per column (the
    // check-box column excepted); choosing one applies it at once. The caller owns the menu.
    QMenu *newColumnOptionsMenu(QWidget *parent);
    void storeTableColumnInformation();
    // Sections and visible columns of this list in this database (null for an entity without
    // one, or before the information has an autosave name); hosts show it in their options.
    BaseConfiguration *viewConfiguration() const { return m_viewConfiguration; }
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue, const QVariant &toValue,
                                       BaseConfiguration *configuration) override;

    SectionedListController *sectionedListController() const { return m_controller.get(); }
    SectionedMultiColumnListTableView *tableView() const { return m_tableView; }
    SectionedMultiColumnListTableViewConnector *tableViewConnector() const { return m_connector.get(); }

    // --- Selection, check boxes, scrolling ----------------------------------------------------
    ObjectList selectedObjects() const;
    void setSelectedObjects(const ObjectList &objects);
    BaseObject *objectAtRow(int row) const;
    const QSet<BaseObject *> &checkedObjects() const { return m_checkedObjects; }
    void setCheckedObjects(const QSet<BaseObject *> &objects);
    void checkAllObjects();
    void uncheckAllObjects();
    bool checkBoxStateForObject(BaseObject *object) const { return m_checkedObjects.contains(object); }
    void changedCheckBoxStateToForObject(bool state, BaseObject *object);
    QPoint currentScrollPosition() const;
    void setCurrentScrollPosition(const QPoint &position);
    QMargins contentInsets() const { return m_contentInsets; }
    void setContentInsets(const QMargins &insets);

    // --- Used by the table --------------------------------------------------------------------
    void selectObjectAfterDoubleClick(int row);
    void hoverMovedToRowAndColumn(int row, int column);
    // A click in a cell: the options button or a check box; answers whether it was used and
    // whether tracking is to stay frozen until the host completes.
    bool handleClickInCell(int row, int column, const QPoint &inCell, const QSize &cellSize, bool *freezeTracking);
    SectionedMultiColumnListBaseCellView *cellViewForColumn(int column) const;
    SectionedMultiColumnListSectionCellView *sectionCellView() const { return m_sectionCell.get(); }
    int hoveredOptionsRow() const { return m_optionsRow; }
    int hoveredOptionsColumn() const { return m_optionsColumn; }
    // A picture a cell waited for has been decoded: the visible rows are painted again.
    void pictureDidArrive();

    // SectionedListControllerDelegateProtocol
    bool sectionedListControllerAllowsDeletion(SectionedListController *) override { return m_allowsDeletion; }
    bool sectionedListControllerIsAllowedToDeleteObject(SectionedListController *, BaseObject *object) override;
    void sectionedListControllerChangedObjects(SectionedListController *) override;
    // SectionedListControllerSelectionDelegateProtocol
    bool sectionedListControllerShouldAllowEmptySelection(SectionedListController *) override { return false; }
    bool sectionedListControllerShouldAllowMultiSelection(SectionedListController *) override;
    bool sectionedListControllerShouldAllowSectionSelection(SectionedListController *) override
    {
        return m_allowsSectionSelection;
    }
    bool sectionedListControllerShouldPreventEmptySelection(SectionedListController *) override
    {
        return m_preventEmptySelection;
    }
    void sectionedListControllerDidSelectObjects(SectionedListController *, const ObjectList &objects) override;
    // SectionedListTableViewConnectorDelegateProtocol
    SectionedListBaseCellView *sectionTableCellViewForSection(QTableView *, SectionedListSection *) override { return nullptr; }
    SectionedListBaseCellView *tableCellViewForObject(QTableView *, BaseObject *) override { return nullptr; }
    int heightOfSectionRow() override;
    int heightOfRow() override { return m_rowHeight; }
    void didScrollToPosition(QTableView *tableView, const QPoint &origin) override;
    // AquaSelectionKeyboardDelegate
    bool implementsDeleteAction() const override { return true; }
    bool aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *view) override;
    bool keyPressed(const QString &characters, QAbstractItemView *view) override;
    // AquaSelectionContextualMenuDelegate
    QMenu *menuForSelectedObjects(const QVariantList &objects) override;
    std::optional<QVariantList> selectedObjectsForContextualMenu() override;

private:
    class ItemDelegate;
    void buildColumns();
    void updateSectionSpans();
    void headerSortIndicatorChanged(int column, Qt::SortOrder order);
    void takeViewConfiguration();
    void releaseViewConfiguration();
    void applyViewConfiguration();

    ManagedObjectContext *m_context;
    bool m_listInObjectMode;
    SectionedMultiColumnListInformation m_information;
    bool m_hasInformation = false;
    std::unique_ptr<SectionedListController> m_controller;
    std::unique_ptr<SectionedMultiColumnListTableViewConnector> m_connector;
    SectionedMultiColumnListTableView *m_tableView = nullptr;
    QStringList m_columnIdentifiers;
    QList<QVariantMap> m_columnInformations; // by column, as m_columnIdentifiers
    std::map<int, std::unique_ptr<SectionedMultiColumnListBaseCellView>> m_cellViews;
    std::unique_ptr<SectionedMultiColumnListSectionCellView> m_sectionCell;
    SectionedMultiColumnListViewDelegateProtocol *m_delegate = nullptr;
    int m_rowHeight = 32;
    int m_sectionCellAlignment = 0;
    bool m_shouldShowCheckBoxColumn = false;
    QSet<BaseObject *> m_checkedObjects;
    bool m_allowsDeletion = false;
    bool m_allowsSectionSelection = false;
    bool m_preventEmptySelection = false;
    QString m_sortedColumn;
    bool m_sortedAscending = true;
    bool m_applyingLayout = false;
    QMargins m_contentInsets;
    int m_optionsRow = -1;
    int m_optionsColumn = -1;
    BaseConfiguration *m_viewConfiguration = nullptr;
    bool m_applyingConfiguration = false;
    bool m_tornDown = false;
};
