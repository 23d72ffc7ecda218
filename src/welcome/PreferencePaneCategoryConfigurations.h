#pragma once

#include "PreferencePane.h"
#include "controls/AquaSelectionTableView.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryContainer.h"

#include <QAbstractTableModel>

class PreferencePaneCategoryConfigurations;
class QComboBox;
class QPushButton;

// The functions table: drags carry the row's function identifier under the pane's own type and
// are accepted only from this table, between rows.
class PreferencePaneCategoryConfigurationsTableView : public AquaSelectionTableView
{
    Q_OBJECT
public:
    PreferencePaneCategoryConfigurationsTableView(PreferencePaneCategoryConfigurations *pane,
                                                  QWidget *parent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The row a drop at the point goes above (the row count for the end); -1 for a drop onto a
    // row's middle.
    int dropRowAt(const QPoint &point) const;
    PreferencePaneCategoryConfigurations *m_pane;
};

class PreferencePaneCategoryConfigurations_Model : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { IconColumn, NameColumn, EnabledColumn, EmphasizedColumn, SpacingColumn,
                  FavoriteColumn, ColumnCount };
    explicit PreferencePaneCategoryConfigurations_Model(PreferencePaneCategoryConfigurations *pane);
    void reload() { beginResetModel(); endResetModel(); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    PreferencePaneCategoryConfigurations *m_pane;
};

// Preferences → Functions: per category of the sidebar, which functions are shown and
// emphasised, where a spacing follows, which are favourites, and their order (by dragging). The
// favourites category has an add menu (grouped by category) and a remove button. Every change
// goes to the categories' settings at once and is announced to the open main windows.
class PreferencePaneCategoryConfigurations : public PreferencePane
{
    Q_OBJECT
public:
    static inline const QString FunctionIdentifierPasteboardType =
        QStringLiteral("application/x-arborlore.functionIdentifier");

    PreferencePaneCategoryConfigurations();
    ~PreferencePaneCategoryConfigurations() override;
    void teardown() override;

    void loadNib() override;
    void update() override;

    PaneCategoryContainer *paneCategoryContainer() const { return m_container.get(); }
    PaneCategory *selectedPaneCategory() const { return m_selected.get(); }
    void setSelectedPaneCategory(const PaneCategoryPtr &category);
    void selectFavoritesCategory();
    // The entries of the table, in order (read anew on every request).
    QList<PaneCategoryBaseFunctionPtr> rows() const;
    bool showsFavorites() const;

    // Actions.
    void reset();
    void addToFavorites(const PaneCategoryFunctionPtr &function);
    void removeFromFavorites();
    void selectRow(int row);
    int selectedRow() const;

    // Drag and drop: a drop above row (count for the end) may take the dragged function.
    bool validateDrop(int row, bool above) const;
    bool acceptDrop(const QString &functionIdentifier, int row, bool above);

    // A change of the row's setting of a column (the table's check boxes).
    bool setValueOfRow(int row, int column, bool value);

    QComboBox *categoriesSelectionPopupButton() const { return m_categoriesPopUp; }
    AquaSelectionTableView *functionsTableView() const { return m_table; }
    QPushButton *removeFromFavoritesButton() const { return m_removeButton; }
    QPushButton *addToFavoritesPopupButton() const { return m_addButton; }

private:
    void updateFavoriteButtons();
    void changed();

    PaneCategoryContainerPtr m_container;
    PaneCategoryPtr m_selected;
    QComboBox *m_categoriesPopUp = nullptr;
    PreferencePaneCategoryConfigurationsTableView *m_table = nullptr;
    PreferencePaneCategoryConfigurations_Model *m_model = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_addButton = nullptr;
};
