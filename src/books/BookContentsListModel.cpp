/*
 * Presents the item tree of the controller's book as a one-column Qt model and turns drags of rows
 * into moves within that book. Each index carries a raw item pointer, and the book itself is the
 * invisible root, represented by the invalid index. Nothing is cached: rows, parents and titles
 * are read from the items on every call. A drag is packed by mimeData, checked by canDropMimeData
 * while it hovers, and carried out by dropMimeData through the controller.
 */
#include "BookContentsListModel.h"

#include "core/books/Book.h"
#include "core/books/BookController.h"

#include <QMimeData>

#include <algorithm>

BookContentsListModel::BookContentsListModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

void BookContentsListModel::setBookController(BookController *controller)
{
    // The reset makes views drop their indexes, whose pointers refer to items of the previous
    // controller's book.
    beginResetModel();
    m_controller = controller;
    endResetModel();
}

Book *BookContentsListModel::book() const
{
    return m_controller ? m_controller->book() : nullptr;
}

BookBaseItem *BookContentsListModel::itemForIndex(const QModelIndex &index) const
{
    // The model check comes before the cast because another model's internal pointer need not be a
    // book item.
    return index.isValid() && index.model() == this ? static_cast<BookBaseItem *>(index.internalPointer()) : nullptr;
}

BookBaseItem *BookContentsListModel::itemOrBookForIndex(const QModelIndex &index) const
{
    // Only an invalid index stands for the book; a valid index of another model gives null.
    return index.isValid() ? itemForIndex(index) : book();
}

QModelIndex BookContentsListModel::indexForItem(const BookBaseItem *item) const
{
    Book *root = book();
    // The book has no index of its own, and an item outside the current book must not get one.
    if (!item || !root || item == root || item->containingBook() != root)
        return {};
    return createIndex(item->indexInParent(), 0, const_cast<BookBaseItem *>(item));
}

void BookContentsListModel::itemChanged(BookBaseItem *item)
{
    const QModelIndex index = indexForItem(item);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

QModelIndex BookContentsListModel::index(int row, int column, const QModelIndex &parent) const
{
    BookBaseItem *item = itemOrBookForIndex(parent);
    if (!item || column != 0 || row < 0 || row >= item->children().size())
        return {};
    return createIndex(row, 0, item->children().at(row));
}

QModelIndex BookContentsListModel::parent(const QModelIndex &child) const
{
    BookBaseItem *item = itemForIndex(child);
    BookBaseItem *parent = item ? item->parent() : nullptr;
    // Top-level items report an invalid parent, matching the root that index() starts from.
    if (!parent || parent == book())
        return {};
    return createIndex(parent->indexInParent(), 0, parent);
}

int BookContentsListModel::rowCount(const QModelIndex &parent) const
{
    BookBaseItem *item = itemOrBookForIndex(parent);
    // An invalid parent has column -1, so this test lets the root through as well as column 0.
    return item && parent.column() <= 0 ? int(item->children().size()) : 0;
}

int BookContentsListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool BookContentsListModel::hasChildren(const QModelIndex &parent) const
{
    BookBaseItem *item = itemOrBookForIndex(parent);
    // A leaf node reports no children even if its list has some, so a view offers no expander for
    // it; the root is exempt from the leaf test.
    return item && (!parent.isValid() || !item->isLeafNode()) && !item->children().isEmpty();
}

QVariant BookContentsListModel::data(const QModelIndex &index, int role) const
{
    BookBaseItem *item = itemForIndex(index);
    if (!item)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return item->bookContentsListTitle();
    // Stored as a QObject pointer, so readers must take it out as that type and cast it back.
    if (role == BookItemRole)
        return QVariant::fromValue(static_cast<QObject *>(item));
    return {};
}

Qt::ItemFlags BookContentsListModel::flags(const QModelIndex &index) const
{
    // Lets a drop on the empty area of the outline reach the book itself.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList BookContentsListModel::mimeTypes() const
{
    QStringList types;
    for (const QString &type : BookController::draggedItemTypes())
        types.append(BookController::mimeTypeForItemType(type));
    return types;
}

QMimeData *BookContentsListModel::mimeData(const QModelIndexList &indexes) const
{
    QList<BookBaseItem *> items;
    for (const QModelIndex &index : indexes)
        if (BookBaseItem *item = itemForIndex(index); item && !items.contains(item))
            items.append(item);
    // In the order the outline shows them.
    std::sort(items.begin(), items.end(), [](BookBaseItem *a, BookBaseItem *b) {
        return a->parent() == b->parent() ? a->indexInParent() < b->indexInParent() : a < b;
    });
    const QString type = BookController::commonTypeForItems(items);
    // Without data the view starts no drag.
    if (type.isEmpty() || !BookController::itemsCanBeDragged(items))
        return nullptr;
    auto *data = new QMimeData;
    data->setData(BookController::mimeTypeForItemType(type), BookController::archivedDataFromItems(items));
    return data;
}

QList<BookBaseItem *> BookContentsListModel::itemsOfMimeData(const QMimeData *data) const
{
    if (!data || !m_controller)
        return {};
    // The last of our types the drag carries.
    const QStringList ours = mimeTypes();
    const QStringList formats = data->formats();
    for (auto it = formats.crbegin(); it != formats.crend(); ++it)
        if (ours.contains(*it))
            return m_controller->itemsFromArchivedData(data->data(*it));
    return {};
}

bool BookContentsListModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                            const QModelIndex &parent) const
{
    if (action != Qt::MoveAction)
        return false;
    BookBaseItem *target = itemOrBookForIndex(parent);
    const QList<BookBaseItem *> items = itemsOfMimeData(data);
    // Row and parent follow Qt's convention: row -1 with a valid parent means a drop onto that
    // item, otherwise the row is the position to insert before.
    return target && !items.isEmpty() && target->isValidDropTargetForItems(items, row);
}

bool BookContentsListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                         const QModelIndex &parent)
{
    if (action != Qt::MoveAction || !m_controller)
        return false;
    const QList<BookBaseItem *> items = itemsOfMimeData(data);
    // A drop always moves the items within the book, never copies them.
    return !items.isEmpty() && m_controller->addItems(items, itemOrBookForIndex(parent), row, false);
}
