/*
 * Shows the functions of one category in a table where they can be enabled, emphasised, spaced,
 * marked as favourites and reordered by dragging. The pane holds the selected category; the model
 * keeps no rows of its own but asks the pane for them, and hands checkbox edits back to it. The
 * table view turns mouse positions into drop rows and lets the pane judge and carry out the move.
 * An edit changes the category objects first, then posts the change and reloads the model.
 * loadNib() has to run before update(), which creates the categories on first use.
 */
#include "PreferencePaneCategoryConfigurations.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "panes/FavoritesPaneCategory.h"
#include "panes/PaneCategoryProxyFunction.h"
#include "platform/CommonColorsHelper.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneCategoryConfigurations)

namespace {

// Null when the entry is empty or of another kind, since qobject_cast accepts a null pointer.
// Callers use the result to tell a category's own functions from proxies.
PaneCategoryFunction *ownRow(const PaneCategoryBaseFunctionPtr &entry)
{
    return qobject_cast<PaneCategoryFunction *>(entry.get());
}

PaneCategoryProxyFunction *proxyRow(const PaneCategoryBaseFunctionPtr &entry)
{
    return qobject_cast<PaneCategoryProxyFunction *>(entry.get());
}

// Proxies (favourites) can always move; own rows as they say.
bool canBeReordered(const PaneCategoryBaseFunctionPtr &entry)
{
    const PaneCategoryFunction *row = ownRow(entry);
    // An empty entry also gives a null row, so the test of the entry keeps it from passing as a
    // movable proxy.
    return entry && (!row || row->canBeReordered());
}

// An empty string means that there is no data or that it has another format; dragEnterEvent()
// turns such drags away.
QString functionIdentifierFromMimeData(const QMimeData *data)
{
    if (!data || !data->hasFormat(PreferencePaneCategoryConfigurations::FunctionIdentifierPasteboardType))
        return {};
    return QString::fromUtf8(
        data->data(PreferencePaneCategoryConfigurations::FunctionIdentifierPasteboardType));
}

} // namespace

// MARK: - Table

PreferencePaneCategoryConfigurationsTableView::PreferencePaneCategoryConfigurationsTableView(
    PreferencePaneCategoryConfigurations *pane, QWidget *parent)
    : AquaSelectionTableView(parent)
    , m_pane(pane)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    // Drops go between rows and do not replace one. With single selection below, selectedRow() can
    // name the one row being dragged.
    setDragDropOverwriteMode(false);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Replaces the view's own drag, which would pack the model's items and remove the dragged row
// after a move. Only the function identifier travels here, and acceptDrop() finds the function by
// it.
void PreferencePaneCategoryConfigurationsTableView::startDrag(Qt::DropActions supportedActions)
{
    const int row = m_pane->selectedRow();
    const QList<PaneCategoryBaseFunctionPtr> rows = m_pane->rows();
    if (row < 0 || row >= rows.size() || !canBeReordered(rows.at(row)))
        return; // the placeholder and fixed rows stay where they are
    auto *data = new QMimeData;
    data->setData(PreferencePaneCategoryConfigurations::FunctionIdentifierPasteboardType,
                  rows.at(row)->functionIdentifier().toUtf8());
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // The picture is fitted into 24 by 24 with its proportions kept: an icon of 48 by 32 becomes
    // 24 by 16.
    const QImage icon = rows.at(row)->functionForProperties()->icon();
    if (!icon.isNull())
        drag->setPixmap(QPixmap::fromImage(icon.scaled(24, 24, Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation)));
    drag->exec(supportedActions, Qt::MoveAction);
}

// Returns the row to insert before, or -1 for a position on the middle of a row. For row 2 with
// its top at 48 and a height of 24, the quarter is 6 and the bottom is 71: y below 54 gives 2, y
// from 65 gives 3, and 54 to 64 gives -1.
int PreferencePaneCategoryConfigurationsTableView::dropRowAt(const QPoint &point) const
{
    const QModelIndex target = indexAt(point);
    // Empty space counts as the end of the list: with 5 rows the result is 5, one past the last
    // index.
    if (!target.isValid())
        return model()->rowCount();
    const QRect r = visualRect(target);
    // The outer quarters of a row mean between rows; its middle means onto it.
    if (point.y() < r.top() + r.height() / 4)
        return target.row();
    if (point.y() >= r.bottom() - r.height() / 4)
        return target.row() + 1;
    return -1;
}

void PreferencePaneCategoryConfigurationsTableView::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that began in this very table are let in, because the identifier is looked up
    // among the rows shown here.
    if (event->source() != this || functionIdentifierFromMimeData(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PreferencePaneCategoryConfigurationsTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The base class goes first, for its scrolling and drop indicator. It also accepts or ignores
    // the event by its own rules, so the pane's verdict has to come afterwards to be the one that
    // counts.
    AquaSelectionTableView::dragMoveEvent(event);
    const int row = dropRowAt(event->position().toPoint());
    // A result of -1 is passed as row 0 with above set to false, which validateDrop() refuses. The
    // row number does not matter in that case.
    if (m_pane->validateDrop(row < 0 ? 0 : row, row >= 0))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The base class is not called, so the model is never asked to insert or move anything;
// acceptDrop() does the whole move.
void PreferencePaneCategoryConfigurationsTableView::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const int row = dropRowAt(event->position().toPoint());
    if (m_pane->acceptDrop(functionIdentifierFromMimeData(event->mimeData()), row < 0 ? 0 : row,
                           row >= 0))
        event->acceptProposedAction();
    else
        event->ignore();
    // The pane moved the function itself; no removal by the view.
    event->setDropAction(Qt::CopyAction);
}

// MARK: - Model

PreferencePaneCategoryConfigurations_Model::PreferencePaneCategoryConfigurations_Model(
    PreferencePaneCategoryConfigurations *pane)
    : QAbstractTableModel(pane)
    , m_pane(pane)
{
}

int PreferencePaneCategoryConfigurations_Model::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_pane->rows().size());
}

int PreferencePaneCategoryConfigurations_Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PreferencePaneCategoryConfigurations_Model::headerData(int section,
                                                                Qt::Orientation orientation,
                                                                int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn: return L10n::app("_PreferencePaneCategoryConfigurations_ColumnName");
    case EnabledColumn: return L10n::app("_PreferencePaneCategoryConfigurations_ColumnEnabled");
    case EmphasizedColumn:
        return L10n::app("_PreferencePaneCategoryConfigurations_ColumnEmphasized");
    case SpacingColumn: return L10n::app("_PreferencePaneCategoryConfigurations_ColumnSpacing");
    case FavoriteColumn: return L10n::app("_PreferencePaneCategoryConfigurations_ColumnFavorite");
    default: return QString();
    }
}

QVariant PreferencePaneCategoryConfigurations_Model::data(const QModelIndex &index, int role) const
{
    const QList<PaneCategoryBaseFunctionPtr> rows = m_pane->rows();
    // The rows are fetched afresh, so an index from before a change can lie past the end of the
    // list. It gets an empty value.
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const PaneCategoryBaseFunctionPtr &entry = rows.at(index.row());
    // Icon, title and favourite mark come from the function behind the row, while the enabled,
    // emphasised and spacing marks are read from the entry itself. A proxy can therefore show its
    // own emphasis and spacing.
    const PaneCategoryFunction *shown = entry->functionForProperties();
    if (!shown)
        return {};
    const auto check = [](bool on) { return QVariant(int(on ? Qt::Checked : Qt::Unchecked)); };
    switch (index.column()) {
    case IconColumn:
        if (role == Qt::DecorationRole) {
            // Template images take the label colour of the appearance.
            if (ImageCatalog::isTemplate(shown->iconName()))
                return GraphicsAdditions::imageTintedWithColor(shown->icon(),
                                                               CommonColorsHelper::labelColor());
            return shown->icon();
        }
        return {};
    case NameColumn:
        if (role == Qt::DisplayRole)
            return shown->title();
        if (role == Qt::ForegroundRole)
            return canBeReordered(entry) ? CommonColorsHelper::labelColor()
                                         : CommonColorsHelper::secondaryLabelColor();
        return {};
    case EnabledColumn:
        return role == Qt::CheckStateRole ? check(entry->enabled()) : QVariant();
    case EmphasizedColumn:
        return role == Qt::CheckStateRole ? check(entry->emphasized()) : QVariant();
    case SpacingColumn:
        return role == Qt::CheckStateRole ? check(entry->hasSpacingAfter()) : QVariant();
    case FavoriteColumn:
        return role == Qt::CheckStateRole ? check(shown->favorite()) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags PreferencePaneCategoryConfigurations_Model::flags(const QModelIndex &index) const
{
    const QList<PaneCategoryBaseFunctionPtr> rows = m_pane->rows();
    // The invalid index stands for the table as a whole. Only it takes drops, since the rows below
    // never get the drop flag, and that keeps drops between rows.
    if (!index.isValid() || index.row() >= rows.size())
        return Qt::ItemIsDropEnabled;
    const PaneCategoryBaseFunctionPtr &entry = rows.at(index.row());
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (canBeReordered(entry))
        flags |= Qt::ItemIsDragEnabled;
    // Null for a proxy, whose emphasis and spacing can be edited but not its enabled or favourite
    // mark. setValueOfRow() applies the same rules, so keep the two in step.
    const PaneCategoryFunction *row = ownRow(entry);
    bool editable = false;
    switch (index.column()) {
    case EnabledColumn: editable = row && row->canBeDisabled(); break;
    case EmphasizedColumn: editable = !row || row->canBeEmphasized(); break;
    case SpacingColumn: editable = true; break;
    case FavoriteColumn: editable = row && row->canBeFavorite(); break;
    default: return flags;
    }
    flags |= Qt::ItemIsUserCheckable;
    // Without the enabled flag the box still shows its state but does not react to clicks.
    if (!editable)
        flags &= ~Qt::ItemIsEnabled;
    return flags;
}

bool PreferencePaneCategoryConfigurations_Model::setData(const QModelIndex &index,
                                                         const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid())
        return false;
    // Only a full check counts as on: the value 2 gives true, while 0 and the partial state 1 give
    // false.
    return m_pane->setValueOfRow(index.row(), index.column(), value.toInt() == Qt::Checked);
}

// MARK: - Pane

PreferencePaneCategoryConfigurations::PreferencePaneCategoryConfigurations() = default;

PreferencePaneCategoryConfigurations::~PreferencePaneCategoryConfigurations()
{
    teardown();
}

void PreferencePaneCategoryConfigurations::teardown()
{
    // The category is let go before the base class deletes the content view. The model belongs to
    // the pane and outlives the table, and from here on rows() gives it an empty list.
    m_selected.reset();
    m_container.reset();
    PreferencePane::teardown();
}

void PreferencePaneCategoryConfigurations::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(640, 480));
    // A view that has a layout is already filled. Leaving here keeps a second call from adding all
    // controls and connections again.
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    auto *top = new QHBoxLayout;
    m_categoriesPopUp = new QComboBox(view);
    m_categoriesPopUp->setObjectName(QStringLiteral("categoriesSelectionPopupButton"));
    m_categoriesPopUp->setMinimumWidth(180);
    // The activated signal comes from a choice by the user, not from setCurrentIndex(), so
    // setSelectedPaneCategory() can set the popup without being called back.
    connect(m_categoriesPopUp, &QComboBox::activated, this, [this](int index) {
        if (!m_container)
            return;
        const QString identifier = m_categoriesPopUp->itemData(index).toString();
        setSelectedPaneCategory(m_container->categoryWithIdentifier(identifier));
    });
    top->addWidget(m_categoriesPopUp);
    top->addStretch(1);
    layout->addLayout(top);

    m_table = new PreferencePaneCategoryConfigurationsTableView(this, view);
    m_table->setObjectName(QStringLiteral("functionsTableView"));
    m_model = new PreferencePaneCategoryConfigurations_Model(this);
    // The model has to be set before the column settings and the selection connection below: the
    // header has no columns without it, and setting a model gives the table a new selection model.
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setIconSize(QSize(18, 18));
    m_table->horizontalHeader()->setSectionResizeMode(
        PreferencePaneCategoryConfigurations_Model::NameColumn, QHeaderView::Stretch);
    m_table->setColumnWidth(PreferencePaneCategoryConfigurations_Model::IconColumn, 28);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PreferencePaneCategoryConfigurations::updateFavoriteButtons);
    layout->addWidget(m_table, 1);

    auto *bottom = new QHBoxLayout;
    m_addButton = new QPushButton(
        L10n::app("_PreferencePaneCategoryConfigurations_AddFavoriteButton"), view);
    m_addButton->setObjectName(QStringLiteral("addToFavoritesPopupButton"));
    bottom->addWidget(m_addButton);
    m_removeButton = new QPushButton(
        L10n::app("_PreferencePaneCategoryConfigurations_RemoveFavoriteButton"), view);
    m_removeButton->setObjectName(QStringLiteral("removeFromFavoritesButton"));
    connect(m_removeButton, &QPushButton::clicked, this,
            &PreferencePaneCategoryConfigurations::removeFromFavorites);
    bottom->addWidget(m_removeButton);
    bottom->addStretch(1);
    auto *resetButton =
        new QPushButton(L10n::app("_PreferencePaneCategoryConfigurations_ResetButton"), view);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    connect(resetButton, &QPushButton::clicked, this, &PreferencePaneCategoryConfigurations::reset);
    bottom->addWidget(resetButton);
    layout->addLayout(bottom);
    layout->addWidget(PreferencePaneControls::explanation(
        L10n::app("_PreferencePaneCategoryConfigurations_Explanation"), view));
    // Both buttons belong to the favourites list alone; updateFavoriteButtons() shows them when
    // that is selected.
    m_addButton->hide();
    m_removeButton->hide();
}

void PreferencePaneCategoryConfigurations::update()
{
    PreferencePane::update();
    if (!m_table)
        return;
    // The categories are made once, on the first update after the controls exist. Later updates
    // keep them and the user's chosen category, and only refresh the buttons and the table.
    if (!m_container) {
        m_container = PaneCategoryContainer::makeFunctionTable();
        m_categoriesPopUp->clear();
        if (m_container)
            for (const PaneCategoryPtr &category : m_container->categories())
                m_categoriesPopUp->addItem(category->title(), category->identifier());
        if (m_container && !m_container->categories().isEmpty())
            setSelectedPaneCategory(m_container->categories().first());
    }
    updateFavoriteButtons();
    m_model->reload();
}

// Returns a list by value, empty while no category is selected. Callers can go through it while
// the category changes, but must fetch it again to see the new order.
QList<PaneCategoryBaseFunctionPtr> PreferencePaneCategoryConfigurations::rows() const
{
    return m_selected ? m_selected->orderedFunctions() : QList<PaneCategoryBaseFunctionPtr>();
}

bool PreferencePaneCategoryConfigurations::showsFavorites() const
{
    return qobject_cast<FavoritesPaneCategory *>(m_selected.get()) != nullptr;
}

void PreferencePaneCategoryConfigurations::setSelectedPaneCategory(const PaneCategoryPtr &category)
{
    // Choosing the current category again does nothing, so the table keeps its selection. Without
    // the popup there are no controls to update yet.
    if (category == m_selected || !m_categoriesPopUp)
        return;
    m_selected.reset();
    // A null category, or one the popup does not list, gives -1. The selection then stays empty
    // and the table shows no rows.
    const int index = category ? m_categoriesPopUp->findData(category->identifier()) : -1;
    if (index >= 0) {
        m_categoriesPopUp->setCurrentIndex(index);
        m_selected = category;
    }
    using M = PreferencePaneCategoryConfigurations_Model;
    // The favourites list hides these two columns, since its proxies cannot change either value.
    // Switching to another category shows them again.
    m_table->setColumnHidden(M::FavoriteColumn, showsFavorites());
    m_table->setColumnHidden(M::EnabledColumn, showsFavorites());
    m_model->reload();
    for (int column : {M::EnabledColumn, M::EmphasizedColumn, M::SpacingColumn, M::FavoriteColumn})
        m_table->resizeColumnToContents(column);
    updateFavoriteButtons();
}

void PreferencePaneCategoryConfigurations::selectFavoritesCategory()
{
    // The container exists only after the first update(), so an earlier call has no effect and is
    // not remembered.
    if (!m_container)
        return; // not shown yet
    setSelectedPaneCategory(m_container->categoryWithIdentifier(QStringLiteral("Favorites")));
}

int PreferencePaneCategoryConfigurations::selectedRow() const
{
    if (!m_table)
        return -1;
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void PreferencePaneCategoryConfigurations::selectRow(int row)
{
    if (!m_table)
        return;
    // A row outside the list, such as -1, clears the selection instead of failing.
    if (row < 0 || row >= m_model->rowCount())
        m_table->clearSelection();
    else
        m_table->selectRow(row);
    updateFavoriteButtons();
}

void PreferencePaneCategoryConfigurations::updateFavoriteButtons()
{
    if (!m_addButton)
        return;
    if (!showsFavorites()) {
        m_addButton->hide();
        m_removeButton->hide();
        return;
    }
    m_addButton->show();
    m_removeButton->show();
    const int row = selectedRow();
    const QList<PaneCategoryBaseFunctionPtr> entries = rows();
    // The selected category cannot be null here, because showsFavorites() was true. A row that is
    // not a proxy, or lies past the category's functions, leaves the button disabled.
    m_removeButton->setEnabled(row >= 0 && row < m_selected->functions().size()
                               && row < entries.size() && proxyRow(entries.at(row)));

    // The menu is built anew on each call, so a function that has just become or ceased to be a
    // favourite is listed correctly.
    auto *menu = new QMenu(m_addButton);
    const PaneCategory *previousCategory = nullptr;
    const QList<PaneCategoryFunctionPtr> candidates =
        m_container ? m_container->paneCategoryFunctionsThatCanBeSetAsFavoriteSortedByCategoryAndTitle()
                    : QList<PaneCategoryFunctionPtr>();
    for (const PaneCategoryFunctionPtr &function : candidates) {
        // The candidates come sorted by category, so a change of category starts a new group with
        // a disabled title. Two functions of A and one of B give title A, two items, a separator,
        // title B and one item.
        if (function->category() != previousCategory) {
            if (previousCategory)
                menu->addSeparator();
            QAction *header = menu->addAction(function->category() ? function->category()->title()
                                                                   : QString());
            header->setEnabled(false);
            previousCategory = function->category();
        }
        QAction *item = menu->addAction(QIcon(QPixmap::fromImage(function->icon())), function->title());
        QPointer<PreferencePaneCategoryConfigurations> self = this;
        // The menu must not keep functions alive. If one is gone by the time its item is chosen,
        // lock() gives null and nothing happens.
        std::weak_ptr<PaneCategoryFunction> weak = function;
        connect(item, &QAction::triggered, this, [self, weak] {
            if (const PaneCategoryFunctionPtr target = weak.lock(); self && target)
                self->addToFavorites(target);
        });
    }
    m_addButton->setEnabled(!candidates.isEmpty());
    // This method can run from an item of the old menu, by way of addToFavorites() and update().
    // The old menu is therefore deleted later, after its signal has finished.
    QMenu *old = m_addButton->menu();
    m_addButton->setMenu(menu);
    if (old)
        old->deleteLater();
}

// Called after the category objects have been changed, so that listeners read the new values.
void PreferencePaneCategoryConfigurations::changed()
{
    PaneCategory::postConfigurationsDidChange();
}

void PreferencePaneCategoryConfigurations::reset()
{
    if (!m_container)
        return;
    // Covers all categories of the container, not just the one shown in the table.
    for (const PaneCategoryPtr &category : m_container->categories())
        category->resetToDefaults();
    changed();
    m_model->reload();
    m_table->clearSelection();
    updateFavoriteButtons();
}

void PreferencePaneCategoryConfigurations::addToFavorites(const PaneCategoryFunctionPtr &function)
{
    if (!function || function->favorite())
        return;
    // A new favourite goes to the end of the favourites.
    int last = -1;
    if (FavoritesPaneCategory *favorites = m_container ? m_container->favoritesCategory() : nullptr)
        for (const auto &entry : favorites->functions())
            if (PaneCategoryProxyFunction *proxy = proxyRow(entry))
                last = std::max(last, proxy->targetFunction()->favoriteOrder());
    // The highest order in use plus one: orders 0, 1 and 4 give 5, and an empty list gives -1 + 1
    // = 0. The order is set before the favourite mark, so the function already has its place when
    // it becomes a favourite.
    function->setFavoriteOrderQuietly(last + 1);
    function->setFavorite(true);
    changed();
    update();
}

void PreferencePaneCategoryConfigurations::removeFromFavorites()
{
    const int row = selectedRow();
    const QList<PaneCategoryBaseFunctionPtr> entries = rows();
    if (row < 0 || row >= entries.size())
        return;
    PaneCategoryProxyFunction *proxy = proxyRow(entries.at(row));
    // Only a proxy with a target can be removed. The mark is cleared on the target function, since
    // the proxy merely stands for it in this list.
    if (!proxy || !proxy->targetFunction())
        return;
    proxy->targetFunction()->setFavorite(false);
    changed();
    update();
}

// Applies one checkbox and returns false, with nothing changed or posted, when the row, the column
// or the function's own rules do not allow it.
bool PreferencePaneCategoryConfigurations::setValueOfRow(int row, int column, bool value)
{
    const QList<PaneCategoryBaseFunctionPtr> entries = rows();
    if (row < 0 || row >= entries.size())
        return false;
    PaneCategoryFunction *own = ownRow(entries.at(row));
    PaneCategoryProxyFunction *proxy = proxyRow(entries.at(row));
    PaneCategoryFunction *target = proxy ? proxy->targetFunction() : nullptr;
    using M = PreferencePaneCategoryConfigurations_Model;
    switch (column) {
    case M::EnabledColumn:
        if (!own || !own->canBeDisabled())
            return false;
        own->setEnabled(value);
        break;
    case M::EmphasizedColumn:
        // An own function changes its normal emphasis. A proxy writes to a separate favourite
        // setting of its target, so the look in the favourites list is independent of the one in
        // the home category.
        if (own && own->canBeEmphasized())
            own->setEmphasized(value);
        else if (target)
            target->setFavoriteShouldBeEmphasized(value);
        else
            return false;
        break;
    case M::SpacingColumn:
        if (own)
            own->setHasSpacingAfter(value);
        else if (target)
            target->setFavoriteHasSpacingAfter(value);
        else
            return false;
        break;
    case M::FavoriteColumn:
        if (!own || !own->canBeFavorite())
            return false;
        own->setFavorite(value);
        break;
    default:
        return false;
    }
    changed();
    m_model->reload();
    // Selects the edited row again, so that the reload does not cost the user the selection.
    selectRow(row);
    return true;
}

bool PreferencePaneCategoryConfigurations::validateDrop(int row, bool above) const
{
    const QList<PaneCategoryBaseFunctionPtr> entries = rows();
    if (!above || row < 0 || row > entries.size())
        return false;
    // The end of the list is always allowed. Elsewhere the row that would be pushed down must be
    // movable, so nothing can be dropped directly above a fixed row.
    return row == entries.size() || canBeReordered(entries.at(row));
}

bool PreferencePaneCategoryConfigurations::acceptDrop(const QString &functionIdentifier, int row,
                                                      bool above)
{
    // The rules are checked again here, because a drop has to be valid by itself and not only
    // through an earlier drag move.
    if (!m_selected || !validateDrop(row, above))
        return false;
    QList<PaneCategoryBaseFunctionPtr> ordered = rows();
    qsizetype from = -1;
    for (qsizetype i = 0; i < ordered.size(); ++i)
        if (ordered.at(i)->functionIdentifier() == functionIdentifier) {
            from = i;
            break;
        }
    if (from < 0 || !canBeReordered(ordered.at(from)))
        return false;
    const PaneCategoryBaseFunctionPtr moved = ordered.takeAt(from);
    // Taking the function out shifts the later rows up by one. In A B C D, moving A (0) to row 3
    // inserts at 2 and gives B C A D; moving D (3) to row 1 inserts at 1 and gives A D B C.
    ordered.insert(from < row ? row - 1 : row, moved);
    m_selected->setOrderOfFunctions(ordered);
    changed();
    m_model->reload();
    // The list is read again and searched by identifier, so the selection follows the function to
    // wherever the category has actually put it.
    const QList<PaneCategoryBaseFunctionPtr> now = rows();
    for (qsizetype i = 0; i < now.size(); ++i)
        if (now.at(i)->functionIdentifier() == functionIdentifier) {
            selectRow(int(i));
            break;
        }
    return true;
}
