#pragma once

#include "ConfigurationViewBaseLeafControl.h"
#include "core/configuration/ReorderableObjectsListConfigurationUserInterfaceControlConfiguration.h"

#include <QAbstractTableModel>
#include <QPointer>

#include "controls/AquaSelectionTableView.h"
class QLabel;
class ConfigurationViewReorderableObjectsListControl;

// The table's model: one row per entry of the control's flat list, the columns whose keys the
// description sets, group headers spanning the row. Rows are dragged inside this one list only.
class ConfigurationViewReorderableObjectsListControlModel : public QAbstractTableModel
{
public:
    using ListDescription = ReorderableObjectsListConfigurationUserInterfaceControlConfiguration;
    enum Column { EnabledColumn, ImageColumn, TitleColumn, PopupColumn };
    // The pop-up column's values: the option titles, and the chosen position (-1: none).
    static constexpr int PopupTitlesRole = Qt::UserRole + 1;

    explicit ConfigurationViewReorderableObjectsListControlModel(
        ConfigurationViewReorderableObjectsListControl *control);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // The kind shown in a column position (the columns present, in order).
    Column kindOfColumn(int column) const;
    int columnOfKind(Column kind) const;
    // The source row a drag carries, or -1 when it is not this list's, not a number or no row.
    int sourceRowOfDrag(const QMimeData *data) const;
    void reset();

private:
    ConfigurationViewReorderableObjectsListControl *m_control;
    QList<Column> m_columns;
};

// A list of objects, optionally in titled groups: rows reordered by dragging, an on/off check box
// and a pop-up per object as the description's keys say. After every change the objects are
// handed back to the configuration with a forced set.
class ConfigurationViewReorderableObjectsListControl : public ConfigurationViewBaseLeafControl
{
    Q_OBJECT
public:
    using ListDescription = ReorderableObjectsListConfigurationUserInterfaceControlConfiguration;
    using RowList = ListDescription::RowList;

    ConfigurationViewReorderableObjectsListControl(const Description &userInterfaceConfiguration,
                                                   ConfigurationView *configurationView,
                                                   int displayIntent);
    ~ConfigurationViewReorderableObjectsListControl() override;

    void teardown() override;
    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    bool mayExpandHeightToFillEmptySpace() const override { return true; }

    // The drag type of this list: a number of its own, so rows go back only into this list.
    QString identifierToUseForDragDrop() const;
    void setCurrentObjectsAndGroupDictsArrayInObject();
    // Moves a row as the description allows (false: refused).
    bool moveRow(int fromIndex, int toIndex);
    // Chooses option position of an object row's pop-up (a position outside its values is ignored).
    bool choosePopupOption(int row, int position);
    // Switches an object row's on/off value.
    bool toggleEnabled(int row);

    const ListDescription *listDescription() const;
    const RowList &currentObjectsAndGroupDictsArray() const { return m_rows; }
    AquaSelectionTableView *tableView() const { return m_tableView; }
    ConfigurationViewReorderableObjectsListControlModel *model() const { return m_model; }

private:
    void openPopupEditors();

    QPointer<QLabel> m_titleLabel;
    QPointer<AquaSelectionTableView> m_tableView;
    QPointer<ConfigurationViewReorderableObjectsListControlModel> m_model;
    RowList m_rows;
    quint64 m_dragNumber = 0;
};
