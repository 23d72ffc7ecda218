#pragma once

#include "core/model/Predicate.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractItemView;

class EntityDescription;

// A list controller whose sort order survives restarts (stored under a user-defaults key as a
// list of {key, ascending[, caseInsensitive]} entries and validated against the entity when read
// back) and that can select an object right after its next fetch. A stored order is accepted only
// when every key path leads through to-one relationships to an attribute or derived property of
// the entity.
class PreferenceSavingArrayController : public QObject
{
    Q_OBJECT
public:
    using Fetcher = std::function<QVariantList()>;

    explicit PreferenceSavingArrayController(QObject *parent = nullptr);
    ~PreferenceSavingArrayController() override;

    void setEntity(const EntityDescription *entity) { m_entity = entity; }
    static bool isSortableKeyPath(const EntityDescription *entity, const QString &keyPath);
    void setKeyForSavingUserDefaults(const QString &key);
    QString keyForSavingUserDefaults() const { return m_key; }
    QList<SortDescriptor> sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(const QList<SortDescriptor> &descriptors);
    void saveToUserDefaults();

    void setObjectToSelectFirst(const QVariant &object) { m_objectToSelectFirst = object; }
    // Row index of the object in the arranged objects is scrolled visible after the next fetch.
    void scrollRowToVisibleInTableViewWhenSettingFirstSelection(QAbstractItemView *view)
    {
        m_tableView = view;
    }
    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }
    void fetch();

    QVariantList arrangedObjects() const { return m_arranged; }
    QVariantList selectedObjects() const { return m_selected; }
    void setSelectedObjects(const QVariantList &objects);

Q_SIGNALS:
    void selectedObjectsChanged();
    void scrollRowToVisibleRequested(QAbstractItemView *view, int row);

private:
    const EntityDescription *m_entity = nullptr;
    QString m_key;
    QList<SortDescriptor> m_sortDescriptors;
    QVariant m_objectToSelectFirst;
    QAbstractItemView *m_tableView = nullptr;
    Fetcher m_fetcher;
    QVariantList m_arranged;
    QVariantList m_selected;
    bool m_disableSelectedObjectChanges = false;
};
