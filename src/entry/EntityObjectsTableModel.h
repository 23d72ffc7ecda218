#pragma once

#include "core/model/BaseObject.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <functional>

class ManagedObjectContext;

// The objects of one entity of a context as table rows, sorted by a key, one column per
// attribute; cells are edited in place, each edit one undo step of the context. The rows follow
// the context's changes (also undo and redo).
class EntityObjectsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    EntityObjectsTableModel(ManagedObjectContext *context, const QString &entityName,
                            const QStringList &keys, const QStringList &titles,
                            const QString &undoActionName, QObject *parent = nullptr);
    ~EntityObjectsTableModel() override;

    const ObjectList &objects() const { return m_objects; }
    BaseObject *objectAtRow(int row) const;
    int rowOfObject(BaseObject *object) const;
    void reload();
    void teardown();
    // Rows in this order instead of by the first key; reloads.
    using SortComparator = std::function<bool(BaseObject *a, BaseObject *b)>;
    void setSortComparator(SortComparator comparator);
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    const QString &undoActionName() const { return m_undoActionName; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QPointer<ManagedObjectContext> m_context;
    QString m_entityName;
    QStringList m_keys;
    QStringList m_titles;
    QString m_undoActionName;
    ObjectList m_objects;
    SortComparator m_sortComparator;
};
