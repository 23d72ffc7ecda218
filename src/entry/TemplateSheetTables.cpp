/*
 * Serves key relations to the template tables through columns described by callbacks, and sets
 * those tables up. The model's data and setData find the row's relation and let the column's
 * callbacks read or write it, so the values live in the relations and not in the model. A drop
 * changes no rows either: it calls the move handler, and a new order arrives through setRelations,
 * whose reset also rebuilds the cell views. The flags function decides which cells get such a
 * view, and the delegate then paints only the background beneath it. Call configure before
 * selectRelation, which needs the selection model that comes with the table's model.
 */
#include "TemplateSheetTables.h"

#include "panes/BaseSheet.h"
#include "platform/L10n.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

TemplateKeyTableView::TemplateKeyTableView(QSet<int> dragColumns, QWidget *parent)
    : AquaSelectionInfoTableView(parent)
    , m_dragColumns(std::move(dragColumns))
{
}

// Right of the last column columnAt gives -1, which is in neither of the column sets {0, 1} and
// {0, 2}, so no drag begins there.
bool TemplateKeyTableView::canDragRowsWithIndexesAtPoint(const QModelIndexList &rows, const QPoint &point) const
{
    return !rows.isEmpty() && m_dragColumns.contains(columnAt(point.x()));
}

void TemplateKeyTableView::mousePressEvent(QMouseEvent *event)
{
    // Remembered because startDrag gets no position, and the pointer may have left the column by
    // then. With columns {0, 2}, a press in column 2 that moves over column 1 still drags.
    m_pressColumn = columnAt(event->position().toPoint().x());
    AquaSelectionInfoTableView::mousePressEvent(event);
}

void TemplateKeyTableView::startDrag(Qt::DropActions supportedActions)
{
    // Returning without calling the base class is what suppresses the drag.
    if (!m_dragColumns.contains(m_pressColumn) || selectedIndexes().isEmpty())
        return;
    AquaSelectionInfoTableView::startDrag(supportedActions);
}

TemplateKeyRelationsModel::TemplateKeyRelationsModel(QList<TemplateKeyColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
}

// The model keeps bare pointers and does not delete them. The reset also clears the table's
// selection, so a caller that wants it back has to select again.
void TemplateKeyRelationsModel::setRelations(const QList<BaseTemplateKeyRelation *> &relations)
{
    beginResetModel();
    m_relations = relations;
    endResetModel();
}

// Gives the first match, or -1 when no column has the identifier.
int TemplateKeyRelationsModel::columnOfIdentifier(const QString &identifier) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).identifier == identifier)
            return i;
    return -1;
}

int TemplateKeyRelationsModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : int(m_relations.size());
}

int TemplateKeyRelationsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TemplateKeyRelationsModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, for which relationAtRow gives null, so it ends here before its
    // column -1 could reach the column list.
    BaseTemplateKeyRelation *relation = relationAtRow(index.row());
    if (!relation || relation->isDeleted() || index.column() >= m_columns.size())
        return {};
    const TemplateKeyColumn &column = m_columns.at(index.column());
    // The object and key roles are answered before the shown test, so a cell without a control can
    // still name its relation.
    if (role == TemplateSheetCellView::RepresentedObjectRole)
        return QVariant::fromValue<BaseObject *>(relation);
    if (role == TemplateSheetCellView::RepresentedKeyRole)
        return column.relationKey;
    if (column.shown && !column.shown(relation))
        return {};
    switch (column.kind) {
    case TemplateKeyColumn::Kind::Number:
        // Numbers count from 1: row 0 shows "1". They follow the position, not the relation.
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row() + 1)) : QVariant();
    case TemplateKeyColumn::Kind::Text:
        return role == Qt::DisplayRole && column.text ? QVariant(column.text(relation)) : QVariant();
    case TemplateKeyColumn::Kind::Check:
        if (role == Qt::CheckStateRole)
            return column.value(relation) ? Qt::Checked : Qt::Unchecked;
        return {};
    case TemplateKeyColumn::Kind::Choice: {
        const int current = column.value(relation);
        if (role == Qt::EditRole)
            return current;
        if (role == ChoicesRole) {
            QVariantList list;
            // Wrapping each pair in a variant keeps it nested. Streaming a QVariantList directly
            // would append its two elements to the outer list, and the pop-up's reload could no
            // longer read tag and title by position.
            for (const auto &[tag, title] : column.choices(relation))
                list << QVariant::fromValue(QVariantList{tag, title});
            return list;
        }
        // Shows the title of the current value; a value missing from the choices falls through to
        // an empty result.
        if (role == Qt::DisplayRole)
            for (const auto &[tag, title] : column.choices(relation))
                if (tag == current)
                    return title;
        return {};
    }
    }
    return {};
}

// True means that the value was handed to the column's callback, which reports nothing back. False
// makes the cell view show the stored value again.
bool TemplateKeyRelationsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    BaseTemplateKeyRelation *relation = relationAtRow(index.row());
    if (!relation || relation->isDeleted() || index.column() >= m_columns.size())
        return false;
    const TemplateKeyColumn &column = m_columns.at(index.column());
    // A column without setValue is read-only, and a cell that shows no control accepts no value.
    if (!column.setValue || (column.shown && !column.shown(relation)))
        return false;
    if (column.kind == TemplateKeyColumn::Kind::Check && role == Qt::CheckStateRole) {
        // Qt::Checked is 2, so the state is mapped to 1 or 0 for the callback.
        column.setValue(relation, value.toInt() == Qt::Checked ? 1 : 0);
        return true;
    }
    if (column.kind == TemplateKeyColumn::Kind::Choice && role == Qt::EditRole) {
        column.setValue(relation, value.toInt());
        return true;
    }
    return false;
}

QVariant TemplateKeyRelationsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_columns.size())
        return {};
    return m_columns.at(section).title;
}

Qt::ItemFlags TemplateKeyRelationsModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The invalid index stands for the space between rows. Only it gets the drop flag, so the rows
    // themselves are no drop targets.
    if (!index.isValid())
        return flags | Qt::ItemIsDropEnabled;
    flags |= Qt::ItemIsDragEnabled;
    BaseTemplateKeyRelation *relation = relationAtRow(index.row());
    const TemplateKeyColumn &column = m_columns.at(index.column());
    // TemplateSheetCellViews::install reads these two flags to choose the rows that get a control.
    if (relation && (!column.shown || column.shown(relation))) {
        if (column.kind == TemplateKeyColumn::Kind::Check && column.setValue)
            flags |= Qt::ItemIsUserCheckable;
        if (column.kind == TemplateKeyColumn::Kind::Choice && column.setValue)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QMimeData *TemplateKeyRelationsModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    // One row is enough because configureList allows a single selected row; its selected cells all
    // share that row number.
    data->setData(RowIndexMimeType, QByteArray::number(indexes.first().row()));
    // A guarded pointer: it turns null once the drag's data is deleted, so a finished drag is not
    // matched later.
    m_lastDrag = data;
    return data;
}

int TemplateKeyRelationsModel::draggedRow(const QMimeData *data) const
{
    // Only a drag of this table: the other tables of the sheet index other lists.
    if (!data || data != m_lastDrag || !data->hasFormat(RowIndexMimeType))
        return -1;
    bool ok = false;
    const int row = data->data(RowIndexMimeType).toInt(&ok);
    // The range is tested again because the relations may have been replaced since the drag began.
    return ok && row >= 0 && row < m_relations.size() ? row : -1;
}

bool TemplateKeyRelationsModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                                const QModelIndex &parent) const
{
    // Between rows only: a drop onto a row comes with a valid parent.
    return !parent.isValid() && row >= 0 && row <= m_relations.size() && draggedRow(data) >= 0;
}

bool TemplateKeyRelationsModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                             int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent) || !m_moveHandler)
        return false;
    // The row is counted with the dragged relation still in place: dragging row 1 to the gap
    // between rows 3 and 4 passes 4. The lookup has a valid row because canDropMimeData has just
    // required one.
    m_moveHandler(m_relations.at(draggedRow(data)), row);
    // The rows follow the core's report; the view must not remove the dragged row itself.
    return false;
}

void TemplateSheetCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!view || !view->indexWidget(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    // This fills in text, icon and check state from the model, so the clearing has to come after
    // it. Otherwise the value would be painted behind the control as well.
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                             QStyleOptionViewItem::HasDecoration);
    QStyle *style = view->style();
    // Drawing through the view's style keeps the selection background the same as in neighbouring
    // cells without a control.
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);
}

namespace TemplateSheetTables {

void configureList(QTableView *table)
{
    // setItemDelegate takes no ownership, so the table is made the delegate's parent.
    table->setItemDelegate(new TemplateSheetCellDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Choice cells carry the editable flag for the sake of their cell views; without this a double
    // click could open the delegate's own editor as well.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
}

QWidget *closeBar(BaseSheet *sheet, int width)
{
    // Created without a parent, so the caller has to place it in a layout or otherwise own it.
    auto *bar = new QWidget;
    bar->resize(width, 48);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addStretch(1);
    auto *button = new QPushButton(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")), bar);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, sheet, [sheet, button] {
        // The result is set before closing, so it is already in place for whatever the close sets
        // off.
        sheet->setModalSessionResult(1);
        sheet->close(button);
    });
    return bar;
}

void configure(TemplateKeyTableView *table, TemplateKeyRelationsModel *model)
{
    // The model comes first: install does nothing on a table without one.
    table->setModel(model);
    configureList(table);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setDragDropOverwriteMode(false);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDefaultDropAction(Qt::MoveAction);
    // An empty factory tests as false, and such a column is painted by the delegate alone.
    for (int column = 0; column < model->columnCount(); ++column)
        if (const TemplateSheetCellViews::Factory &cellView = model->columns().at(column).cellView)
            TemplateSheetCellViews::install(table, column, cellView);
}

void selectRelation(TemplateKeyTableView *table, TemplateKeyRelationsModel *model,
                    BaseTemplateKeyRelation *relation)
{
    // The lookup compares pointers. A null relation and one that is not in the table both give -1,
    // which clears the selection.
    const int row = relation ? int(model->relations().indexOf(relation)) : -1;
    QItemSelectionModel *selection = table->selectionModel();
    if (!selection)
        return;
    if (row < 0) {
        selection->clearSelection();
        return;
    }
    // select leaves the current index alone, whereas setting that would make the view scroll to
    // it. The Rows flag extends the selection from column 0 to the whole row.
    selection->select(model->index(row, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace TemplateSheetTables
