/*
 * Keeps a sort order in memory, writes it out on request and on destruction, and refills the
 * arranged objects through a fetcher. The entity has to be set before the key, because setting the
 * key reads the stored order at once and checks it against the entity; without one nothing is
 * accepted. An object to select first applies to one fetch and is then forgotten.
 */
#include "panes/PreferenceSavingArrayController.h"

#include "core/model/EntityDescription.h"
#include "platform/UserDefaults.h"

#include <QAbstractItemView>
#include <QModelIndex>

PreferenceSavingArrayController::PreferenceSavingArrayController(QObject *parent)
    : QObject(parent)
{
}

PreferenceSavingArrayController::~PreferenceSavingArrayController()
{
    m_objectToSelectFirst = QVariant();
    saveToUserDefaults();
}

void PreferenceSavingArrayController::setKeyForSavingUserDefaults(const QString &key)
{
    m_key = key;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The key is already taken over here, so a later save writes under it even when nothing was
    // stored yet.
    if (key.isEmpty() || defaults.objectIsMissing(key))
        return;
    // Read back only a well-formed list over attributes the entity has; anything else leaves
    // the order as it is.
    const QVariantList stored = defaults.arrayForKey(key);
    QList<SortDescriptor> restored;
    for (const QVariant &entry : stored) {
        const QVariantMap map = entry.toMap();
        const QString sortKey = map.value(QStringLiteral("key")).toString();
        const QVariant ascending = map.value(QStringLiteral("ascending"));
        // One bad entry rejects the whole list: returning here skips the assignment below, so a
        // half-read order never takes effect.
        if (!ascending.isValid() || !isSortableKeyPath(m_entity, sortKey))
            return;
        restored.append({sortKey, ascending.toBool(),
                         map.value(QStringLiteral("caseInsensitive")).toBool()});
    }
    if (!restored.isEmpty())
        m_sortDescriptors = restored;
}

// Walks the path from entity to entity: for "owner.address.city", owner and address must be to-one
// relationships with a target, and city an attribute or derived property of the last target. A
// trailing dot leaves an empty last part, which is looked up like any other name.
bool PreferenceSavingArrayController::isSortableKeyPath(const EntityDescription *entity,
                                                        const QString &keyPath)
{
    const QStringList parts = keyPath.split(QLatin1Char('.'));
    if (!entity || keyPath.isEmpty())
        return false;
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (i == parts.size() - 1)
            return entity->attribute(part) || entity->derivedProperty(part);
        const RelationshipDescription *relationship = entity->relationship(part);
        if (!relationship || !relationship->isToOne() || !relationship->target)
            return false;
        entity = relationship->target;
    }
    return false;
}

void PreferenceSavingArrayController::setSortDescriptors(const QList<SortDescriptor> &descriptors)
{
    m_sortDescriptors = descriptors;
}

void PreferenceSavingArrayController::saveToUserDefaults()
{
    if (m_key.isEmpty())
        return;
    QVariantList list;
    for (const SortDescriptor &descriptor : std::as_const(m_sortDescriptors)) {
        QVariantMap entry{{QStringLiteral("key"), descriptor.keyPath},
                          {QStringLiteral("ascending"), descriptor.ascending}};
        if (descriptor.caseInsensitive)
            entry.insert(QStringLiteral("caseInsensitive"), true);
        list.append(entry);
    }
    UserDefaults::standardUserDefaults().setObject(m_key, list);
}

void PreferenceSavingArrayController::setSelectedObjects(const QVariantList &objects)
{
    m_selected = objects;
    if (!m_disableSelectedObjectChanges)
        Q_EMIT selectedObjectsChanged();
}

void PreferenceSavingArrayController::fetch()
{
    const bool hasObjectToSelect = m_objectToSelectFirst.isValid();
    // Selection changes made while the fetcher runs are stored silently; one signal after the
    // fetch covers them.
    m_disableSelectedObjectChanges = hasObjectToSelect;
    if (m_fetcher)
        m_arranged = m_fetcher();
    m_disableSelectedObjectChanges = false;
    if (hasObjectToSelect) {
        const qsizetype row = m_arranged.indexOf(m_objectToSelectFirst);
        // An object missing from the result (row -1) or already selected leaves the selection
        // alone, but the signal held back above is still sent.
        if (!m_selected.contains(m_objectToSelectFirst) && row >= 0)
            setSelectedObjects({m_objectToSelectFirst});
        else
            Q_EMIT selectedObjectsChanged();
        if (m_tableView && row >= 0) {
            if (m_tableView->model())
                m_tableView->scrollTo(m_tableView->model()->index(int(row), 0));
            Q_EMIT scrollRowToVisibleRequested(m_tableView, int(row));
        }
        m_objectToSelectFirst = QVariant();
        m_tableView = nullptr;
    }
    if (m_arranged.isEmpty())
        Q_EMIT selectedObjectsChanged();
}
