#pragma once

#include "core/maps/VirtualGlobeListController.h"
#include "lists/scopes/ScopeSelectionView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "treeviews/VirtualGlobePaneSearchView.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <memory>

class VirtualGlobePane;

class VirtualGlobeView;

// The globe column: the globe view with the pane as its delegate and its configuration.
class VirtualGlobeMainViewSubViewController : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit VirtualGlobeMainViewSubViewController(FunctionPaneContainerView *containerView);
    ~VirtualGlobeMainViewSubViewController() override;

    VirtualGlobeView *virtualGlobeView() const { return m_virtualGlobeView; }
    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void layoutMarginsChanged() override;
    void teardown() override;

private:
    QPointer<VirtualGlobeView> m_virtualGlobeView;
    bool m_tornDown = false;
};

// The outline's rows over the list controller: the all-persons item, then the person items,
// each holding its event items. Rows are made on demand.
class VirtualGlobePersonSelectionModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Roles { PersonItemRole = Qt::UserRole + 1, EventItemRole };

    explicit VirtualGlobePersonSelectionModel(VirtualGlobeListController *controller, QObject *parent = nullptr);
    void reload();

    VirtualGlobePersonItem *personItemAt(const QModelIndex &index) const;
    VirtualGlobeEventItem *eventItemAt(const QModelIndex &index) const;
    QModelIndex indexOfPersonItem(const VirtualGlobePersonItem *item) const;
    QModelIndex indexOfEventItem(const VirtualGlobeEventItem *item) const;
    bool isAllPersonsRow(const QModelIndex &index) const { return index.isValid() && !index.parent().isValid() && index.row() == 0; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    VirtualGlobePersonItem *rootItem(int row) const;
    QPointer<VirtualGlobeListController> m_controller;
};

// The outline's selection rules: persons (several) and a single event are never chosen
// together, the all-persons row drops the other persons, a person drops the all-persons row,
// and a click that adds no row clears the choice.
class VirtualGlobePersonSelectionSelectionModel : public QItemSelectionModel
{
    Q_OBJECT
public:
    explicit VirtualGlobePersonSelectionSelectionModel(VirtualGlobePersonSelectionModel *model);
    using QItemSelectionModel::select;
    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;
    // The rows chosen from the rows selected now and the proposed ones.
    QModelIndexList selectionIndexesForProposedSelection(const QModelIndexList &current,
                                                         const QModelIndexList &proposed) const;
    // Selects exactly these rows, without the rules.
    void selectRowsDirectly(const QModelIndexList &rows);

private:
    VirtualGlobePersonSelectionModel *m_rows;
    bool m_direct = false;
};

// A person row: picture (or gender icon), name and birth date, and the number of events.
class VirtualGlobePersonCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 40;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    static void drawPersonItem(QPainter &painter, const QRectF &frame, const VirtualGlobePersonItem *item,
                               bool highlighted, bool dark);
    // The event-count badge of a frame.
    static QRectF badgeRect(const QRectF &frame, const QString &text);
};

// An event row, over the whole width: its type's icon, then date and description.
class VirtualGlobeEventCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TextLeft = 86;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    static void drawEventItem(QPainter &painter, const QRectF &frame, const VirtualGlobeEventItem *item, bool highlighted,
                              bool dark);
    static QRectF iconRectForCellFrame(const QRectF &frame) { return {frame.x() + 66, frame.y() + 4, 16, 16}; }
    static double heightOfCellForDate(const QString &date, const QString &eventDescription, double width);
    static QFont textFont();
};

// The outline of persons and events: separators above unselected person rows, the program's
// selection look, event rows over the full width.
class VirtualGlobePersonSelectionOutlineView : public QTreeView
{
    Q_OBJECT
public:
    static constexpr int TriangleWidth = 14;
    explicit VirtualGlobePersonSelectionOutlineView(QWidget *parent = nullptr);
    QAbstractItemDelegate *itemDelegateForIndex(const QModelIndex &index) const override;
    // Where a row's cell is drawn: event rows from the left edge, person rows after the triangle.
    QRect cellRectForRow(const QRect &rowRect, const QModelIndex &index) const;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    VirtualGlobePersonCell *m_personCell;
    VirtualGlobeEventCell *m_eventCell;
};

// The person and event column of the globe pane: scope bar, search bar and outline, in step
// with the globe's list controller in both directions.
class VirtualGlobePersonSelectionSubViewController : public BaseFunctionPaneContainerSubViewController,
                                                     public VirtualGlobeListControllerDelegate,
                                                     public ScopeSelectionViewDelegateProtocol
{
    Q_OBJECT
public:
    static constexpr int TopViewsInset = 10;
    static constexpr int TopViewsGap = 7;

    explicit VirtualGlobePersonSelectionSubViewController(FunctionPaneContainerView *containerView);
    ~VirtualGlobePersonSelectionSubViewController() override;

    VirtualGlobePersonSelectionOutlineView *personSelectionOutlineView() const { return m_outline; }
    VirtualGlobePersonSelectionModel *personSelectionModel() const { return m_model; }
    VirtualGlobePersonSelectionSelectionModel *personSelectionSelectionModel() const { return m_selection; }
    VirtualGlobePaneSearchView *searchView() const { return m_searchView; }
    ScopeSelectionView *scopeSelectionView() const { return m_scopeSelectionView; }
    VirtualGlobeListController *virtualGlobeListController() const { return m_listController; }

    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void contentViewFrameDidChange();
    void updateColorForAppearanceChange();
    void doubleClickedPersonSelection(const QModelIndex &index);
    void teardown() override;

    // ScopeSelectionViewDelegateProtocol
    void selectedScopeDidChange(ScopeSelectionView *view) override;
    // VirtualGlobeListControllerDelegate
    void virtualGlobeListControllerDidChangeContent(VirtualGlobeListController *controller) override;
    void virtualGlobeListControllerDidChangeSelection(VirtualGlobeListController *controller) override;
    bool virtualGlobeListControllerWantsInitialSelection(VirtualGlobeListController *controller,
                                                         QList<VirtualGlobePersonItem *> *personItems,
                                                         VirtualGlobeEventItem **eventItem) override;
    QVariantMap *virtualGlobeListControllerWantsFunctionPaneDescriptionAttributes(VirtualGlobeListController *) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VirtualGlobePane *pane() const;
    void outlineSelectionDidChange();
    void mirrorSelection();

    QPointer<VirtualGlobeListController> m_listController;
    QPointer<VirtualGlobePersonSelectionOutlineView> m_outline;
    QPointer<VirtualGlobePersonSelectionModel> m_model;
    QPointer<VirtualGlobePersonSelectionSelectionModel> m_selection;
    QPointer<VirtualGlobePaneSearchView> m_searchView;
    QPointer<ScopeSelectionView> m_scopeSelectionView; // a child of the content view
    bool m_mirroring = false;
    bool m_tornDown = false;
};
