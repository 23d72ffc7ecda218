/*
 * Keeps a sorted snapshot of one entity's objects and serves it to table views, reading the cell
 * values from the objects themselves. Construction, the context's change notification and
 * setSortComparator() all end in reload(), which fetches and sorts again inside a model reset.
 * Edits go the other way: setData() writes to the context as one undo group, and the change
 * notification brings the rows back through reload(). After teardown() the model stays empty,
 * because there is no context left to fetch from.
 */
#include "EntityObjectsTableModel.h"

#include "core/model/ManagedObjectContext.h"
#include "platform/NotificationCenter.h"

#include <QCollator>

EntityObjectsTableModel::EntityObjectsTableModel(ManagedObjectContext *context,
                                                 const QString &entityName, const QStringList &keys,
                                                 const QStringList &titles,
                                                 const QString &undoActionName, QObject *parent)
    : QAbstractTableModel(parent)
    , m_context(context)
    , m_entityName(entityName)
    , m_keys(keys)
    , m_titles(titles)
    , m_undoActionName(undoActionName)
{
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
        [this](const Notification &) { reload(); });
    // A view may outlive its sheet and ask for rows after the tree has closed.
    if (m_context)
        connect(m_context, &QObject::destroyed, this, [this] { teardown(); });
    reload();
}

EntityObjectsTableModel::~EntityObjectsTableModel()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    m_context = nullptr;
    m_objects.clear();
}

// Runs when an owner calls it or when the context is destroyed; a repeat call finds nothing left
// to do. During the context's destruction the QPointer is already null, so disconnect() is
// skipped.
void EntityObjectsTableModel::teardown()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = nullptr;
    // The rows name objects of the tree; once torn down the model shows none.
    if (!m_objects.empty()) {
        beginResetModel();
        m_objects.clear();
        endResetModel();
    }
}

void EntityObjectsTableModel::reload()
{
    beginResetModel();
    m_objects = m_context ? m_context->allObjectsOfEntity(m_entityName) : ObjectList();
    // Both sorts are stable, so rows that compare equal keep the order the context returned them
    // in. With the collator below, "archive" and "Archive" are such a pair.
    if (m_sortComparator) {
        std::stable_sort(m_objects.begin(), m_objects.end(), m_sortComparator);
    } else {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const QString sortKey = m_keys.value(0);
        std::stable_sort(m_objects.begin(), m_objects.end(), [&](BaseObject *a, BaseObject *b) {
            return collator.compare(a->value(sortKey).toString(), b->value(sortKey).toString()) < 0;
        });
    }
    endResetModel();
}

void EntityObjectsTableModel::setSortComparator(SortComparator comparator)
{
    m_sortComparator = std::move(comparator);
    reload();
}

BaseObject *EntityObjectsTableModel::objectAtRow(int row) const
{
    return row >= 0 && row < int(m_objects.size()) ? m_objects.at(size_t(row)) : nullptr;
}

int EntityObjectsTableModel::rowOfObject(BaseObject *object) const
{
    // Compares pointers only, so an object that has since been deleted can be looked up without
    // being touched.
    const auto it = std::find(m_objects.begin(), m_objects.end(), object);
    return it == m_objects.end() ? -1 : int(it - m_objects.begin());
}

int EntityObjectsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_objects.size());
}

int EntityObjectsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

QVariant EntityObjectsTableModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and so finds no object. A row can still hold a deleted object
    // until the next reload, and its values must not be read.
    BaseObject *object = objectAtRow(index.row());
    if (!object || object->isDeleted() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return object->value(m_keys.value(index.column()));
}

bool EntityObjectsTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    BaseObject *object = objectAtRow(index.row());
    if (!object || !m_context || role != Qt::EditRole || m_context->isReadOnly())
        return false;
    const QString key = m_keys.value(index.column());
    // The trimmed text is what gets compared and stored, so typing " Census " over "Census"
    // returns false and leaves no empty undo step.
    const QString text = value.toString().trimmed();
    if (object->value(key).toString() == text)
        return false;
    m_context->beginUndoGrouping(m_undoActionName);
    object->setValue(key, text);
    m_context->endUndoGrouping();
    m_context->processPendingChanges();
    return true;
}

QVariant EntityObjectsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return m_titles.value(section);
}

Qt::ItemFlags EntityObjectsTableModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
