/*
 * Fills and runs a two-column table in which the user ticks the reports of a book section and
 * drags them into order. The rows are built once from the section, and from then on ticks and
 * moves change only those rows, never the section. A drag carries row numbers, which the drop
 * turns back into a moveRow call. The outcome is read with activeReportBuilderClasses, which gives
 * the ticked classes in table order.
 */
#include "books/BaseReportBuildersTableViewController.h"

#include "controls/AquaSelectionTableView.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookReportBuilders.h"
#include "core/reports/BaseReportBuilder.h"

#include <QCborArray>
#include <QCborValue>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QMimeData>
#include <QSet>

namespace {
Q_LOGGING_CATEGORY(lcBookSheets, "arborlore.books.sheets")
} // namespace

// The rows are built even without a table view, so the model also works on its own; only the view
// setup is skipped then.
BaseReportBuildersTableViewController::BaseReportBuildersTableViewController(AquaSelectionTableView *tableView,
                                                                             BookBaseObjectSection *baseObjectSection,
                                                                             QObject *parent)
    : QAbstractTableModel(parent)
    , m_tableView(tableView)
    , m_baseObjectSection(baseObjectSection)
    , m_data(generateData(baseObjectSection))
{
    if (!tableView)
        return;
    // Comes before the header setup, because setting the resize mode of a single column needs a
    // header that already has the model's columns.
    tableView->setModel(this);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tableView->setDragEnabled(true);
    tableView->setAcceptDrops(true);
    tableView->setDropIndicatorShown(true);
    // In overwrite mode Qt clears the dragged cells after a move, which would reach setData and
    // untick them; switched off, drops go between rows.
    tableView->setDragDropOverwriteMode(false);
    tableView->setDragDropMode(QAbstractItemView::DragDrop);
    tableView->setDefaultDropAction(Qt::MoveAction);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    tableView->horizontalHeader()->setSectionResizeMode(ReportBuilderActiveColumn, QHeaderView::ResizeToContents);
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->setShowGrid(false);
}

// Puts the section's own reports first, ticked and in their order, then the remaining available
// ones, unticked. With A, B and C available and the children C, X, C, where X is not registered,
// the rows are C ticked, then A and B unticked. A registered child gets its row even if it is not
// among the available classes.
QList<BaseReportBuildersTableViewController::Row>
BaseReportBuildersTableViewController::generateData(const BookBaseObjectSection *section)
{
    QList<Row> rows;
    if (!section)
        return rows;
    QStringList available = section->availableReportBuilderClasses();
    QSet<QString> held;
    for (const QString &className : section->reportBuilderClassNamesOfChildren()) {
        if (!ReportBuilderRegistry::isReportBuilderClassName(className) || held.contains(className)) {
            qCInfo(lcBookSheets) << "the section's report" << className << "is left out of its reports table";
            continue;
        }
        held.insert(className);
        rows.append({className, BookReportBuilders::reportName(className), true});
        // Keeps a report that already has a row from appearing again among the unticked ones.
        available.removeAll(className);
    }
    for (const QString &className : available)
        rows.append({className, BookReportBuilders::reportName(className), false});
    return rows;
}

QStringList BaseReportBuildersTableViewController::activeReportBuilderClasses() const
{
    QStringList classes;
    for (const Row &row : m_data)
        if (row.reportBuilderActive)
            classes << row.reportBuilderClass;
    return classes;
}

// The target is a gap between rows as counted before the move, from 0 up to the row count, which
// means the end. Values outside are ignored.
void BaseReportBuildersTableViewController::moveRow(int sourceIndex, int targetIndex)
{
    if (sourceIndex < 0 || sourceIndex >= m_data.size() || targetIndex < 0 || targetIndex > m_data.size())
        return;
    // A full reset spares the exact move signals, at the price that the view loses its selection.
    beginResetModel();
    // A copy, not a reference, because the list changes before the row is put back.
    const Row row = m_data.at(sourceIndex);
    if (sourceIndex < targetIndex) {
        // Inserting first keeps the target valid when moving down: in A B C D, moving 0 to 2 gives
        // A B A C D and, once index 0 is removed, B A C D.
        m_data.insert(targetIndex, row);
        m_data.removeAt(sourceIndex);
    } else {
        // Moving up removes first, as the target lies at or before the source and does not shift:
        // moving 2 to 0 in A B C D gives C A B D.
        m_data.removeAt(sourceIndex);
        m_data.insert(targetIndex, row);
    }
    endResetModel();
}

int BaseReportBuildersTableViewController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_data.size());
}

int BaseReportBuildersTableViewController::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant BaseReportBuildersTableViewController::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_data.size())
        return {};
    const Row &row = m_data.at(index.row());
    if (index.column() == ReportBuilderActiveColumn && role == Qt::CheckStateRole)
        return row.reportBuilderActive ? Qt::Checked : Qt::Unchecked;
    if (index.column() == LocalizedReportBuilderNameColumn && role == Qt::DisplayRole)
        return row.localizedReportBuilderName;
    return {};
}

bool BaseReportBuildersTableViewController::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the tick can be edited; the name column and other roles are refused.
    if (!index.isValid() || index.row() >= m_data.size() || index.column() != ReportBuilderActiveColumn
        || role != Qt::CheckStateRole)
        return false;
    // A mixed state changes nothing.
    const auto state = Qt::CheckState(value.toInt());
    if (state == Qt::PartiallyChecked)
        return false;
    m_data[index.row()].reportBuilderActive = state == Qt::Checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags BaseReportBuildersTableViewController::flags(const QModelIndex &index) const
{
    // The invalid index stands for the area outside the rows. Only it accepts drops, while rows
    // can be dragged but not dropped on.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == ReportBuilderActiveColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QMimeData *BaseReportBuildersTableViewController::mimeData(const QModelIndexList &indexes) const
{
    // One entry per dragged row, in table order; a drop moves the first.
    QList<int> rows;
    // Selecting whole rows yields one index per column, so each row turns up twice and is kept
    // once. Rows 3 and 1 selected together give 1, 3.
    for (const QModelIndex &index : indexes)
        if (index.isValid() && !rows.contains(index.row()))
            rows << index.row();
    std::sort(rows.begin(), rows.end());
    // With no data Qt does not start a drag.
    if (rows.isEmpty())
        return nullptr;
    QCborArray array;
    for (int row : rows)
        array.append(row);
    // Ownership passes to the caller, in a drag to Qt.
    auto *data = new QMimeData;
    data->setData(DragType, QCborValue(array).toCbor());
    return data;
}

bool BaseReportBuildersTableViewController::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                                            const QModelIndex &parent) const
{
    // Only between rows (or below the last), never on a row.
    return data && data->hasFormat(DragType) && !parent.isValid() && row <= int(m_data.size());
}

bool BaseReportBuildersTableViewController::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                                         int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // The payload is decoded step by step and its row number checked against the current rows, so
    // malformed or outdated data is refused without a change.
    const QCborValue decoded = QCborValue::fromCbor(data->data(DragType));
    if (!decoded.isArray() || decoded.toArray().isEmpty() || !decoded.toArray().first().isInteger())
        return false;
    const int source = int(decoded.toArray().first().toInteger());
    if (source < 0 || source >= m_data.size())
        return false;
    // The model moves the row itself; the table removes nothing afterwards (no row can be
    // removed from outside).
    moveRow(source, row < 0 ? int(m_data.size()) : row);
    return true;
}
