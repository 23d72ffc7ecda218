/*
 * Holds the objects of one open tree: it creates, registers, finds, sorts and deletes them and
 * tracks what changed. A change is recorded for undo, marked in the current batch and entered in
 * the save set; a queued call later refreshes derived values and announces the batch. Recorded
 * changes gather until their undo step is closed. Rows may stay in the store until something needs
 * them, so lookups read them first where an answer could depend on them. Deleted objects stay in
 * memory until teardown, because undo may revive them.
 */
#include "ManagedObjectContext.h"

#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/model/Template.h"
#include "core/store/SqliteStore.h"
#include "platform/L10n.h"

#include <QDebug>
#include <QTimer>
#include <QUuid>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

// One undo step: the primitive changes of one user action.
class ContextUndoCommand : public QUndoCommand
{
public:
    ContextUndoCommand(ManagedObjectContext *context, std::vector<ObjectChange> &&changes,
                       const QString &text)
        : m_context(context)
        , m_changes(std::move(changes))
    {
        setText(text);
    }
    void undo() override { m_context->applyChanges(m_changes, true); }
    void redo() override
    {
        // QUndoStack::push() calls redo() at once, but by then the objects already hold the
        // changes. The first call therefore only sets the flag; applying the list here would
        // reverse the user's action.
        if (m_pushed)
            m_context->applyChanges(m_changes, false);
        m_pushed = true;
    }

private:
    ManagedObjectContext *m_context;
    // Applying a step writes the replaced values back into this list, so one list serves undo and
    // redo in turn.
    std::vector<ObjectChange> m_changes;
    bool m_pushed = false;
};

namespace {

// The objects of an entity in their user-chosen order, ties broken by name.
ObjectList fetchInOrderThenByName(const ManagedObjectContext &context, const QString &entityName)
{
    FetchRequest r;
    r.entityName = entityName;
    r.sortDescriptors = {{QStringLiteral("order"), true, false},
                         {QStringLiteral("name"), true, true}};
    return context.fetch(r);
}

// The first object of an entity whose key (read by keyOf) equals value; null for an empty value.
template <typename T, typename KeyOf>
T *firstOfEntityWithKey(const ManagedObjectContext &context, const QString &entityName,
                        const QString &value, KeyOf keyOf)
{
    // An empty value would otherwise match the first object whose key is not set.
    if (value.isEmpty())
        return nullptr;
    for (BaseObject *o : context.allObjectsOfEntity(entityName)) {
        if ((static_cast<T *>(o)->*keyOf)() == value)
            return static_cast<T *>(o);
    }
    return nullptr;
}

// The rows of the kinds counted.
qint64 rowCount(const QHash<const EntityDescription *, int> &storedCounts)
{
    qint64 rows = 0;
    for (int n : storedCounts)
        rows += n;
    return rows;
}

// How many of the rows may be read one by one before they are read at once: a twenty-fourth of
// them, at least 256.
qint64 rowsReadAloneAtMost(qint64 rows)
{
    // For 48,000 rows this gives 2,000. For 2,400 rows the division gives 100, so the floor of 256
    // applies.
    return std::max<qint64>(256, rows / 24);
}

} // namespace

// The objects made by the read are those past where the list of every object made stood.
template <typename Read>
Error ManagedObjectContext::readAssigningMissingUniqueIDs(Read read) const
{
    // Works because reading only appends to m_owned: with 500 objects before and 520 after, the
    // last 20 are the new ones.
    const size_t before = m_owned.size();
    const Error error = read();
    if (!error && m_owned.size() > before && m_assignsMissingUniqueIDs && !m_readOnly) {
        auto *self = const_cast<ManagedObjectContext *>(this);
        const std::vector<BaseObject *> made(m_owned.begin() + qsizetype(before), m_owned.end());
        // Giving IDs to objects just read is not an action of the user, so it must not turn up as
        // an undo step.
        self->withoutUndoRecording([&] { self->assignMissingUniqueIDs(made); });
    }
    return error;
}

ObjectList ManagedObjectContext::objectsForKey(const Notification &notification,
                                               const QString &key)
{
    // A missing key gives an empty list, so receivers need not test for it.
    return notification.userInfo.value(key).value<ObjectList>();
}

ManagedObjectContext::ManagedObjectContext(QObject *parent)
    : QObject(parent)
    , m_undoStack(new QUndoStack(this))
{
    m_byRow.push_back(nullptr); // row ids start at 1
}

ManagedObjectContext::~ManagedObjectContext()
{
    teardown();
}

void ManagedObjectContext::teardown()
{
    // The destructor calls this too, so after an explicit teardown the second call must do
    // nothing.
    if (m_tornDown)
        return;
    // Set before anything is dismantled: from here on no processing is queued and no undo step is
    // closed.
    m_tornDown = true;
    m_undoStack->clear();
    m_pendingUndo.clear();
    m_valueObservers.clear();
    // The marks live in the objects as well as in the lists, so both are reset together.
    for (BaseObject *o : m_batchObjects) {
        o->m_batchState = NotInBatch;
        o->m_inBatchList = false;
    }
    m_batchObjects.clear();
    m_batchCount = 0;
    for (BaseObject *o : m_cachedValuesPending)
        o->m_cachedValuesPending = false;
    m_cachedValuesPending.clear();
    m_saveSet.clear();
    // The exchange lowers the shared counter only if this context was still counted in it, so it
    // cannot be lowered twice for the same context.
    if (m_hasFirstPartToLoad.exchange(false))
        BaseObject::s_contextsWithFirstPartToLoad.fetch_sub(1);
    if (m_hasRowsToLoad.exchange(false))
        BaseObject::s_contextsWithObjectsToLoad.fetch_sub(1);
    m_rowsToLoad.reset();
    m_registry.clear();
    m_byUuid.clear();
    m_byCustomUniqueID.clear();
    m_byRow.clear();
    m_sparseRows.clear();
    m_store = nullptr;
    m_packageController = nullptr;
    // The dates shown for a large tree need not outlive it (small scratch trees leave the
    // answers of the open ones).
    const bool large = m_owned.size() >= 10000;
    // In this case the destructors of the objects are not run at all, and the arena is abandoned
    // rather than cleared.
    if (s_objectsLeftToProcessEnd) {
        m_owned.clear();
        m_arena.abandon();
        return;
    }
    // The objects live in the arena, so nobody deletes them singly. Their destructors are called
    // by hand and must run before the arena is cleared.
    for (BaseObject *o : m_owned)
        o->~BaseObject();
    m_owned.clear();
    m_arena.clear();
    if (large)
        DateParser::forgetShownDates();
}

// --- objects -------------------------------------------------------------------------------

BaseObject *ManagedObjectContext::insertNewObject(const QString &entityName)
{
    return insertNewObject(ModelSchema::instance().entity(entityName), entityName, nullptr);
}

// Takes over the entity and, where it is still free here, the unique ID. Attributes and
// relationships are not copied.
BaseObject *ManagedObjectContext::insertNewObjectKeepingUniqueIDOf(const BaseObject *original)
{
    if (!original)
        return nullptr;
    return insertNewObject(original->entity(), original->entityName(), original);
}

BaseObject *ManagedObjectContext::insertNewObject(const EntityDescription *entity, const QString &entityName,
                                                  const BaseObject *keepingUniqueIDOf)
{
    if (!entity || entity->isAbstract()) {
        qWarning() << "Cannot insert an object of entity" << entityName;
        return nullptr;
    }
    // New objects come after the stored ones of their kind, as in every list they join.
    if (entity->isLoadedOnDemand())
        loadObjectsOnDemand();
    else if (entity->isLoadedInFirstPart())
        loadFirstPartOnDemand();
    BaseObject *object = ModelSchema::instance().createObject(entity, &m_arena);
    // Set before the object is registered (which indexes it) and awakes (which gives an
    // object without an ID a new one).
    if (keepingUniqueIDOf) {
        // An ID that an object of this context already has is not used a second time. The new
        // object then stays without one until it awakes.
        if (keepingUniqueIDOf->m_customUniqueID) {
            if (!objectForUniqueID(*keepingUniqueIDOf->m_customUniqueID))
                object->m_customUniqueID = std::make_unique<QString>(*keepingUniqueIDOf->m_customUniqueID);
        } else if (!keepingUniqueIDOf->m_uuid.isNull() && !objectForUuid(keepingUniqueIDOf->m_uuid)) {
            object->m_uuid = keepingUniqueIDOf->m_uuid;
            object->m_uuidLowerCase = keepingUniqueIDOf->m_uuidLowerCase;
        }
    }
    m_owned.push_back(object);
    object->m_context = this;
    // Row ids come from a running counter, which finishLoading() has moved past the stored rows; a
    // deleted object's id is not handed out again.
    object->m_rowID = m_nextRowID++;
    registerObject(object);
    // The insertion is recorded and marked before the object awakes. Changes made while awaking
    // thus follow it in the undo step and are undone before it, and markUpdated() finds the object
    // already marked as inserted and leaves that mark alone.
    ObjectChange change;
    change.kind = ObjectChange::Kind::Insert;
    change.object = object;
    recordUndo(std::move(change));
    setBatchState(object, BatchInserted);
    addToSaveSet(object);
    scheduleProcessing();
    object->awakeFromInsert();
    // Reported after awaking, so the listener sees the object with the values it was given there.
    if (reportsChanges())
        m_changeListener->contextDidInsertObject(object);
    return object;
}

bool ManagedObjectContext::canDeleteObject(BaseObject *object) const
{
    if (!object || object->m_deleted || object->m_context != this)
        return false;
    // Follows the cascade rules to collect everything that would go along. If A cascades to B and
    // B has a Deny rule towards C, the deletion is refused unless C is in the set too.
    QSet<BaseObject *> closure{object};
    std::vector<BaseObject *> queue{object};
    while (!queue.empty()) {
        BaseObject *o = queue.back();
        queue.pop_back();
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            if (r.deleteRule != DeleteRule::Cascade)
                continue;
            // A to-one is wrapped in a list to share the loop below; it may be empty and then
            // holds a null, hence the test of t.
            const ObjectList targets = r.toMany ? o->toMany(&r) : ObjectList{o->toOne(&r)};
            for (BaseObject *t : targets) {
                if (t && !closure.contains(t)) {
                    closure.insert(t);
                    queue.push_back(t);
                }
            }
        }
    }
    for (BaseObject *o : closure) {
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            if (r.deleteRule != DeleteRule::Deny)
                continue;
            const ObjectList targets = r.toMany ? o->toMany(&r) : ObjectList{o->toOne(&r)};
            for (BaseObject *t : targets) {
                if (t && !closure.contains(t))
                    return false;
            }
        }
    }
    return true;
}

bool ManagedObjectContext::deleteObject(BaseObject *object)
{
    if (!canDeleteObject(object))
        return false;
    // What the delete rules reach is all read before anything changes.
    loadObjectsOnDemand();
    // Cascade closure, parents before what they own.
    std::vector<BaseObject *> order{object};
    QSet<BaseObject *> seen{object};
    // Goes by index because the list grows while it is walked; push_back may move the elements and
    // would invalidate iterators.
    for (size_t i = 0; i < order.size(); ++i) {
        BaseObject *o = order[i];
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            if (r.deleteRule != DeleteRule::Cascade)
                continue;
            const ObjectList targets = r.toMany ? o->toMany(&r) : ObjectList{o->toOne(&r)};
            for (BaseObject *t : targets) {
                if (t && !seen.contains(t)) {
                    seen.insert(t);
                    order.push_back(t);
                }
            }
        }
    }
    // The links are cut first and the objects removed afterwards. Undo runs through the changes
    // backwards, so it revives the objects before it restores links between them.
    for (BaseObject *o : order) {
        for (const RelationshipDescription &r : o->entity()->relationships()) {
            if (r.toMany) {
                // A copy, as the list itself shrinks with each removal. Going from the end means
                // that A, B, C are removed as C, B, A, and undo puts them back as A, B, C.
                const ObjectList targets = o->toMany(&r);
                for (auto it = targets.rbegin(); it != targets.rend(); ++it)
                    o->removeFromToMany(&r, *it);
            } else if (o->toOne(&r)) {
                o->setToOne(&r, nullptr);
            }
        }
    }
    for (BaseObject *o : order) {
        ObjectChange change;
        change.kind = ObjectChange::Kind::Delete;
        change.object = o;
        recordUndo(std::move(change));
        if (reportsChanges())
            m_changeListener->contextDidDeleteObject(o);
        unregisterObject(o);
        // An object inserted in this same batch simply leaves it, since nobody has been told of it
        // yet. Others are announced as deleted.
        setBatchState(o, o->m_batchState == BatchInserted ? NotInBatch : BatchDeleted);
        addToSaveSet(o);
    }
    scheduleProcessing();
    return true;
}

void ManagedObjectContext::registerObject(BaseObject *object)
{
    object->m_deleted = false;
    // Row ids index a dense table while they stay near the number of objects; a far-off id
    // (a file with gaps, or a damaged one) goes into a hash so that memory follows the objects.
    const qint64 row = object->m_rowID;
    // With 100 objects and no larger expected number the limit is 2 * 100 + 65,536 = 65,736: row
    // 65,000 may enlarge the table, row 70,000 may not. A row that already fits the table goes
    // there regardless of the limit.
    const qint64 denseLimit = 2 * std::max(qint64(m_owned.size()), m_expectedObjects) + (1 << 16);
    if (row > 0 && (size_t(row) < m_byRow.size() || row <= denseLimit)) {
        if (size_t(row) >= m_byRow.size())
            m_byRow.resize(size_t(row) + 1, nullptr);
        m_byRow[size_t(row)] = object;
    } else {
        m_sparseRows.insert(row, object);
    }
    ObjectList &list = m_registry[object->entity()];
    // The object remembers its place in the list so that it can be taken out again without a
    // search.
    object->m_registryIndex = int(list.size());
    list.push_back(object);
    // Until somebody looks up an ID there is no index to maintain; building it later covers the
    // objects registered by then.
    if (m_uniqueIDIndexBuilt)
        indexUniqueID(object);
}

// Takes the object out of the list of its kind and the ID index. Its row entry stays;
// loadedObjectForRowID() passes over objects marked as deleted.
void ManagedObjectContext::unregisterObject(BaseObject *object)
{
    object->m_deleted = true;
    ObjectList &list = m_registry[object->entity()];
    const int at = object->m_registryIndex;
    if (at >= 0 && at < int(list.size()) && list[size_t(at)] == object) {
        // The last entry fills the gap, which avoids shifting the rest: removing B from A, B, C, D
        // leaves A, D, C. The order of the list is therefore not kept across deletions.
        BaseObject *last = list.back();
        list[size_t(at)] = last;
        last->m_registryIndex = at;
        list.pop_back();
    }
    object->m_registryIndex = -1;
    if (m_uniqueIDIndexBuilt) {
        // Straight from the identifier the object keeps, without making its text.
        if (object->m_customUniqueID) {
            unindexUniqueID(*object->m_customUniqueID, object);
        } else if (!object->m_uuid.isNull()) {
            const auto it = m_byUuid.find({object->m_uuid});
            // The entry is removed only if it points to this object; another one with the same ID
            // may have taken its place in the index.
            if (it != m_byUuid.end() && *it == object)
                m_byUuid.erase(it);
        }
    }
}

// --- change recording ----------------------------------------------------------------------

void ManagedObjectContext::recordUndo(ObjectChange &&change)
{
    // While a step is being applied, its changes and those following from them belong to that step
    // and must not form a new one.
    if (m_applyingUndo)
        return;
    if (!m_undoEnabled) {
        // Remembered because the undo stack knows nothing of such a change and would still look as
        // it did at the last save.
        m_changesNotRecordedForUndo = true;
        return;
    }
    m_pendingUndo.push_back(std::move(change));
    scheduleUndoGroupClose();
}

// The owner serves only as a mark by which removeValueObservers() finds its observations. The
// token removes a single one; 0 means that nothing was registered.
quint64 ManagedObjectContext::observeValue(const void *owner, BaseObject *object,
                                           const QString &key, ValueObserver handler)
{
    if (!object || !handler)
        return 0;
    const quint64 token = m_nextObserverToken++;
    m_valueObservers[object].push_back({token, owner, key, std::move(handler)});
    return token;
}

void ManagedObjectContext::removeValueObserver(quint64 token)
{
    for (auto it = m_valueObservers.begin(); it != m_valueObservers.end();) {
        auto &list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [token](const ValueObservation &o) { return o.token == token; }),
                   list.end());
        // Objects without observations are dropped from the table, so that notifyValueObservers()
        // can return early once nobody observes. erase() returns the next entry, which keeps the
        // walk valid.
        it = list.empty() ? m_valueObservers.erase(it) : std::next(it);
    }
}

void ManagedObjectContext::removeValueObservers(const void *owner)
{
    for (auto it = m_valueObservers.begin(); it != m_valueObservers.end();) {
        auto &list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [owner](const ValueObservation &o) { return o.owner == owner; }),
                   list.end());
        it = list.empty() ? m_valueObservers.erase(it) : std::next(it);
    }
}

void ManagedObjectContext::notifyValueObservers(BaseObject *object, const QString &key)
{
    if (m_valueObservers.isEmpty())
        return;
    const auto it = m_valueObservers.constFind(object);
    if (it == m_valueObservers.constEnd())
        return;
    // A snapshot: handlers may add or remove observations.
    const std::vector<ValueObservation> observations = it.value();
    for (const ValueObservation &o : observations) {
        if (o.key == key)
            o.handler(object, key);
    }
}

void ManagedObjectContext::markUpdated(BaseObject *object)
{
    // Only an unmarked object becomes updated. One inserted in this batch must still be announced
    // as inserted, however often it changes afterwards.
    if (object->m_batchState == NotInBatch)
        setBatchState(object, BatchUpdated);
    addToSaveSet(object);
    scheduleProcessing();
}

void ManagedObjectContext::setBatchState(BaseObject *object, quint8 state)
{
    if (object->m_batchState == state)
        return;
    // Counts the marked objects by difference: unmarked to inserted adds 1, updated to deleted
    // adds 0, inserted back to unmarked subtracts 1.
    m_batchCount += (state != NotInBatch) - (object->m_batchState != NotInBatch);
    object->m_batchState = state;
    // An object whose mark was taken back keeps its entry until the batch is processed. The
    // separate flag prevents a second entry if it is marked again.
    if (state != NotInBatch && !object->m_inBatchList) {
        object->m_inBatchList = true;
        m_batchObjects.push_back(object);
    }
}

void ManagedObjectContext::addToSaveSet(BaseObject *object)
{
    // The mark in the object replaces a search of the list, and each object is entered once
    // however often it changes.
    if (!object->m_inSaveSet) {
        object->m_inSaveSet = true;
        m_saveSet.push_back(object);
    }
}

void ManagedObjectContext::recordAttributeChange(BaseObject *object, int index,
                                                 const QVariant &oldValue,
                                                 const QVariant &newValue)
{
    // The old text must be taken out before the new one is entered, or the object would still be
    // found under its former ID.
    if (index == BaseObjectSlots::UniqueID && m_uniqueIDIndexBuilt) {
        Q_UNUSED(newValue)
        unindexUniqueID(oldValue.toString(), object);
        indexUniqueID(object); // the object holds the new value already
    }
    // Cached attributes are derived from others, so they are neither reported to the listener nor
    // kept for undo. They still make the row dirty, because they are stored with it.
    const AttributeDescription &attribute = object->entity()->attributes()[size_t(index)];
    if (!attribute.cached && reportsChanges())
        m_changeListener->contextDidChangeAttribute(object, index, oldValue);
    if (m_undoEnabled && !m_applyingUndo && !attribute.cached) {
        // Built only when it is kept; the new value is the object's own until undone.
        ObjectChange change;
        change.kind = ObjectChange::Kind::Attribute;
        change.object = object;
        change.index = index;
        // Only the old value is kept. When the step is undone, applyChanges() exchanges it with
        // the current one, which then serves redo.
        change.value = oldValue;
        recordUndo(std::move(change));
    } else if (!m_undoEnabled && !m_applyingUndo && !attribute.cached) {
        m_changesNotRecordedForUndo = true;
    }
    object->m_rowDirty = true;
    markUpdated(object);
    // Observers are called last, when undo, batch and save set already know of the change.
    if (!m_valueObservers.isEmpty())
        notifyValueObservers(object, attribute.name);
}

// Keeps the previous target only; the new one is read from the object at the time the step is
// applied.
void ManagedObjectContext::recordToOneChange(BaseObject *object,
                                             const RelationshipDescription *rel,
                                             BaseObject *oldObject)
{
    ObjectChange change;
    change.kind = ObjectChange::Kind::ToOne;
    change.object = object;
    change.relationship = rel;
    change.target = oldObject;
    recordUndo(std::move(change));
    if (reportsChanges())
        m_changeListener->contextDidChangeToOne(object, rel, oldObject);
    object->m_rowDirty = true;
    markUpdated(object);
    if (!m_valueObservers.isEmpty())
        notifyValueObservers(object, rel->name);
}

void ManagedObjectContext::recordToManyChange(BaseObject *object,
                                              const RelationshipDescription *rel,
                                              BaseObject *target, int position, bool inserted)
{
    ObjectChange change;
    change.kind = inserted ? ObjectChange::Kind::ToManyInsert : ObjectChange::Kind::ToManyRemove;
    change.object = object;
    change.relationship = rel;
    change.target = target;
    // The position is kept so that undo restores the order of the list and not just its members.
    change.index = position;
    recordUndo(std::move(change));
    if (reportsChanges())
        m_changeListener->contextDidChangeToMany(object, rel, target, inserted);
    // Each to-many that stores rows has its own bit, so relationship index 3 sets the value 8.
    // Saving can thus tell which lists changed without the object's own row being dirty.
    if (rel->storesRows)
        object->m_dirtyToManyMask |= quint64(1) << rel->index;
    markUpdated(object);
    if (!m_valueObservers.isEmpty())
        notifyValueObservers(object, rel->name);
}

void ManagedObjectContext::scheduleProcessing()
{
    // Counts each request, including those that arrive while a call is already queued.
    ++m_changeCount;
    if (m_processingScheduled || m_tornDown)
        return;
    // One queued call serves the changes made until it runs: a thousand changes in a loop lead to
    // one batch.
    m_processingScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { processPendingChanges(); }, Qt::QueuedConnection);
}

void ManagedObjectContext::scheduleUndoGroupClose()
{
    if (m_undoCloseScheduled || m_tornDown)
        return;
    m_undoCloseScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_undoCloseScheduled = false;
            // While a grouping is open the step must stay open too; endUndoGrouping() closes it
            // then. The flag is reset in either case, so later changes can queue a new call.
            if (m_groupingLevel == 0)
                closeUndoGroup();
        },
        Qt::QueuedConnection);
}

void ManagedObjectContext::setNeedsCachedValueUpdate(BaseObject *object)
{
    if (!object || m_tornDown)
        return;
    // The object's own mark says whether it waits already: no lookup in a large set for each
    // change, nor for each value read while the batch is open.
    if (!object->m_cachedValuesPending) {
        object->m_cachedValuesPending = true;
        m_cachedValuesPending.push_back(object);
    }
    // Processing is requested even if the object waits already, since the drain happens there at
    // the latest.
    scheduleProcessing();
}

void ManagedObjectContext::updatePendingCachedValues(const BaseObject *object)
{
    // Its entry in the list stays behind and is passed over once the mark is gone.
    if (!object->m_cachedValuesPending)
        return;
    // Brings a single object up to date ahead of the queue. The object is const for the caller,
    // but its derived values have to be written, hence the cast.
    auto *o = const_cast<BaseObject *>(object);
    // Cleared before the update, so that a request made during the update is entered anew instead
    // of being swallowed.
    o->m_cachedValuesPending = false;
    if (!o->m_deleted)
        o->updateCachedValues();
}

void ManagedObjectContext::updatePendingCachedValues()
{
    // An update may ask for another (a family's dates after a person's), so drain until empty.
    while (!m_cachedValuesPending.empty()) {
        // The list is taken over before it is walked, because updates may append to the member and
        // would invalidate the iteration. New requests form the next round.
        const ObjectList pending = std::exchange(m_cachedValuesPending, {});
        for (BaseObject *o : pending) {
            if (!o->m_cachedValuesPending)
                continue;
            o->m_cachedValuesPending = false;
            if (!o->m_deleted)
                o->updateCachedValues();
        }
    }
}

void ManagedObjectContext::processPendingChanges()
{
    m_processingScheduled = false;
    if (m_processing || m_tornDown)
        return;
    // Comes before the batch is collected, so that derived values changed here are announced
    // together with the changes that caused them.
    updatePendingCachedValues();
    // Happens, for example, when an object was inserted and deleted within one batch: the list
    // still has its entry although nothing is left to announce. The entry's flag must go as well,
    // or the object could not be listed again.
    if (m_batchCount == 0) {
        for (BaseObject *o : m_batchObjects)
            o->m_inBatchList = false;
        m_batchObjects.clear();
        return;
    }
    m_processing = true;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    ObjectList inserted;
    ObjectList updated;
    ObjectList deleted;
    for (BaseObject *o : m_batchObjects) {
        switch (o->m_batchState) {
        case BatchInserted:
            inserted.push_back(o);
            break;
        case BatchUpdated:
            // During undo the change time is left alone, so going back does not make the object
            // look freshly edited.
            if (!m_applyingUndo && !o->m_deleted) {
                o->m_changeMSecs = now;
                o->m_rowDirty = true;
            }
            updated.push_back(o);
            break;
        case BatchDeleted:
            deleted.push_back(o);
            break;
        default:
            break;
        }
        // The marks are reset before anyone is notified: changes made by a receiver start a new
        // batch instead of mixing with this one.
        o->m_batchState = NotInBatch;
        o->m_inBatchList = false;
    }
    m_batchObjects.clear();
    m_batchCount = 0;
    // Released before the notifications go out, so that a receiver may call
    // processPendingChanges() again. The lists sent are local and unaffected by that.
    m_processing = false;
    QVariantMap info;
    info.insert(InsertedObjectsKey, QVariant::fromValue(inserted));
    info.insert(UpdatedObjectsKey, QVariant::fromValue(updated));
    info.insert(DeletedObjectsKey, QVariant::fromValue(deleted));
    NotificationCenter::defaultCenter().postNotification(ObjectsDidChangeNotification, this, info);
    Q_EMIT objectsDidChange(inserted, updated, deleted);
}

bool ManagedObjectContext::hasChanges() const
{
    for (BaseObject *o : m_saveSet) {
        // An entry in the save set alone does not mean a change. An object created and deleted
        // since the last save was never in the store, so nothing has to be written for it.
        if (o->m_deleted ? o->m_inStore : (!o->m_inStore || o->m_rowDirty || o->m_dirtyToManyMask))
            return true;
    }
    return false;
}

// --- fetching ------------------------------------------------------------------------------

ObjectList ManagedObjectContext::allObjectsOfEntity(const QString &entityName,
                                                    bool includeSubentities) const
{
    const EntityDescription *entity = ModelSchema::instance().entity(entityName);
    if (!entity)
        return {};
    if (entity->reachesObjectsLoadedOnDemand()) {
        loadObjectsOnDemand();
    } else {
        if (entity->reachesFirstPart())
            loadFirstPartOnDemand();
        // Fetching every object of a kind whose lists are read per owner suggests that the caller
        // will go through them all. The flag makes loadObjectsOnDemandOf() read the rest at once
        // from then on.
        if (m_hasRowsToLoad.load(std::memory_order_relaxed) && !m_fetchedObjectsReadByOwner.load(std::memory_order_relaxed)
            && std::any_of(entity->relationships().begin(), entity->relationships().end(),
                           [](const RelationshipDescription &r) { return r.readsMembersOfOneOwner; }))
            m_fetchedObjectsReadByOwner.store(true, std::memory_order_relaxed);
    }
    ObjectList out;
    if (!includeSubentities)
        return m_registry.value(entity);
    // The result is joined kind by kind, so it has no common order across the subentities; callers
    // who need one sort it, as fetch() does.
    for (const EntityDescription *e : entity->selfAndAllSubEntities()) {
        const auto it = m_registry.constFind(e);
        if (it != m_registry.constEnd())
            out.insert(out.end(), it->begin(), it->end());
    }
    return out;
}

int ManagedObjectContext::countForEntity(const QString &entityName, bool includeSubentities) const
{
    const EntityDescription *entity = ModelSchema::instance().entity(entityName);
    if (!entity)
        return 0;
    int n = 0;
    if (!includeSubentities)
        return storedCountForEntity(entity, &n) ? n : int(m_registry.value(entity).size());
    for (const EntityDescription *e : entity->selfAndAllSubEntities()) {
        int stored = 0;
        // Counts without reading the rows. Objects already read one by one are included in the
        // stored number, so the registered ones must not be added on top. Inserting or deleting
        // such objects reads the rows first, which keeps the stored numbers from going stale.
        if (storedCountForEntity(e, &stored)) {
            n += stored;
            continue;
        }
        const auto it = m_registry.constFind(e);
        if (it != m_registry.constEnd())
            n += int(it->size());
    }
    return n;
}

namespace {

// One sort column: every object's value read once, kept in its plainest form. A column whose
// values are all texts (or unset) compares the texts themselves, one of dates or whole numbers
// compares numbers; any other mix compares the values as compareValuesForSorting() does.
struct SortColumn
{
    enum Kind { Texts, Numbers, Values };
    Kind kind = Texts;
    std::vector<QVariant> values;
    std::vector<QString> texts;
    std::vector<qint64> numbers;
    std::vector<bool> set;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;
    bool ascending = true;

    void read(const ObjectList &objects, const SortDescriptor &descriptor)
    {
        caseSensitivity = descriptor.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        ascending = descriptor.ascending;
        values.reserve(objects.size());
        bool allTexts = true, allNumbers = true;
        // The first set value decides the type. A mix of Int and LongLong, or of dates and
        // numbers, is not treated as a number column.
        int numberType = QMetaType::UnknownType; // the one type of every number
        for (const BaseObject *o : objects) {
            values.push_back(o->valueForKeyPath(descriptor.keyPath));
            const QVariant &v = values.back();
            if (!v.isValid())
                continue;
            const int type = v.metaType().id();
            allTexts = allTexts && type == QMetaType::QString;
            if (numberType == QMetaType::UnknownType)
                numberType = type;
            allNumbers = allNumbers && type == numberType
                         && (type == QMetaType::QDate || type == QMetaType::Int
                             || type == QMetaType::LongLong);
        }
        // Unset values do not influence the choice, so a column in which nothing is set counts as
        // texts and compares as equal throughout.
        kind = allTexts ? Texts : (allNumbers ? Numbers : Values);
        if (kind == Values)
            return;
        set.reserve(values.size());
        for (const QVariant &v : values)
            set.push_back(v.isValid());
        if (kind == Texts) {
            texts.reserve(values.size());
            for (const QVariant &v : values)
                texts.push_back(v.isValid() ? v.toString() : QString());
        } else {
            numbers.reserve(values.size());
            for (const QVariant &v : values)
                numbers.push_back(!v.isValid() ? 0
                                  : v.metaType().id() == QMetaType::QDate ? v.toDate().toJulianDay()
                                                                          : v.toLongLong());
        }
        // The variants are no longer needed once the plain forms exist; only the Values kind
        // returns above and keeps them.
        values = {};
    }

    // As compareValuesForSorting(): unset values first.
    int compare(size_t a, size_t b) const
    {
        if (kind == Values)
            return compareValuesForSorting(values[a], values[b],
                                           caseSensitivity == Qt::CaseInsensitive);
        // An unset value comes before any set one, and two unset ones are equal. In a descending
        // column this is turned round, so unset values come last there.
        if (!set[a] || !set[b])
            return set[a] == set[b] ? 0 : (set[a] ? 1 : -1);
        if (kind == Texts)
            return texts[a].compare(texts[b], caseSensitivity);
        return numbers[a] < numbers[b] ? -1 : (numbers[a] > numbers[b] ? 1 : 0);
    }
};

void sortObjects(ObjectList &objects, const std::vector<SortDescriptor> &descriptors)
{
    // Sort keys once per object rather than per comparison.
    std::vector<SortColumn> columns(descriptors.size());
    for (size_t i = 0; i < descriptors.size(); ++i)
        columns[i].read(objects, descriptors[i]);
    // Positions are sorted rather than objects, as the columns are addressed by the original
    // position of each object.
    std::vector<quint32> order(objects.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = quint32(i);
    std::stable_sort(order.begin(), order.end(), [&columns](quint32 a, quint32 b) {
        for (const SortColumn &column : columns) {
            // The first column that differs decides; later ones only break ties. If all are equal,
            // the stable sort keeps the order in which the objects arrived.
            const int c = column.compare(a, b);
            if (c != 0)
                return column.ascending ? c < 0 : c > 0;
        }
        return false;
    });
    ObjectList sorted(objects.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = objects[order[i]];
    objects.swap(sorted);
}

} // namespace

ObjectList ManagedObjectContext::fetch(const FetchRequest &request) const
{
    ObjectList candidates = allObjectsOfEntity(request.entityName, request.includesSubentities);
    ObjectList out;
    out.reserve(candidates.size());
    // Decided once, so that a fetch without a condition does not evaluate a predicate for each
    // object.
    const bool everything = request.predicate.kind() == Predicate::Kind::True;
    for (BaseObject *o : candidates) {
        if (everything || request.predicate.evaluate(o))
            out.push_back(o);
    }
    if (!request.sortDescriptors.empty())
        sortObjects(out, request.sortDescriptors);
    // Cut after sorting, so a limit of 10 gives the first ten in the requested order. Zero or a
    // negative limit means no limit.
    if (request.fetchLimit > 0 && int(out.size()) > request.fetchLimit)
        out.resize(size_t(request.fetchLimit));
    return out;
}

int ManagedObjectContext::countForFetchRequest(const FetchRequest &request) const
{
    // Without a condition the stored counts may answer, which avoids reading rows just to count
    // them.
    if (request.predicate.kind() == Predicate::Kind::True)
        return countForEntity(request.entityName, request.includesSubentities);
    int n = 0;
    for (BaseObject *o : allObjectsOfEntity(request.entityName, request.includesSubentities)) {
        if (request.predicate.evaluate(o))
            ++n;
    }
    return n;
}

BaseObject *ManagedObjectContext::anyObjectOfEntity(const QString &entityName) const
{
    const EntityDescription *entity = ModelSchema::instance().entity(entityName);
    if (!entity)
        return nullptr;
    if (entity->reachesObjectsLoadedOnDemand())
        loadObjectsOnDemand();
    else if (entity->reachesFirstPart())
        loadFirstPartOnDemand();
    // Returns the first object of the first kind that has one. Which one that is can change with
    // deletions, so it suits questions such as whether there is one at all.
    for (const EntityDescription *e : entity->selfAndAllSubEntities()) {
        const auto it = m_registry.constFind(e);
        if (it != m_registry.constEnd() && !it->empty())
            return it->front();
    }
    return nullptr;
}

BaseObject *ManagedObjectContext::objectForRowID(qint64 rowID) const
{
    BaseObject *o = loadedObjectForRowID(rowID);
    // The rest is read only if the row is not here yet; a lookup of a loaded object costs no
    // reading.
    if (!o && rowID > 0 && hasObjectsToLoadOnDemand()) {
        loadObjectsOnDemand();
        o = loadedObjectForRowID(rowID);
    }
    return o;
}

BaseObject *ManagedObjectContext::loadedObjectForRowID(qint64 rowID) const
{
    if (rowID <= 0)
        return nullptr;
    BaseObject *o = size_t(rowID) < m_byRow.size() ? m_byRow[size_t(rowID)]
                                                   : m_sparseRows.value(rowID);
    // Deleted objects keep their row entry for undo but must not be found.
    return o && !o->m_deleted ? o : nullptr;
}

void ManagedObjectContext::indexUniqueID(BaseObject *object) const
{
    // An object is indexed under one form of ID only: the custom text if it has one, otherwise the
    // UUID.
    if (object->m_customUniqueID)
        m_byCustomUniqueID.insert(*object->m_customUniqueID, object);
    else if (!object->m_uuid.isNull())
        m_byUuid.insert({object->m_uuid}, object);
}

void ManagedObjectContext::unindexUniqueID(const QString &uniqueID, BaseObject *object) const
{
    if (uniqueID.isEmpty())
        return;
    // The text decides which of the two tables to search, as in objectForUniqueID(): what does not
    // read as a UUID is a custom ID.
    const QUuid uuid = BaseObject::uuidOfText(uniqueID);
    if (uuid.isNull()) {
        const auto it = m_byCustomUniqueID.find(uniqueID);
        if (it != m_byCustomUniqueID.end() && *it == object)
            m_byCustomUniqueID.erase(it);
    } else {
        const auto it = m_byUuid.find({uuid});
        if (it != m_byUuid.end() && *it == object)
            m_byUuid.erase(it);
    }
}

void ManagedObjectContext::buildUniqueIDIndexIfNeeded() const
{
    if (m_uniqueIDIndexBuilt)
        return;
    // Keyed by the 16 bytes of each UUID, as the objects keep them: no text is made.
    m_byUuid.reserve(qsizetype(m_owned.size()));
    // m_owned also contains deleted objects, which are skipped. Reviving one later enters it
    // through registerObject().
    for (BaseObject *o : m_owned) {
        if (o && !o->m_deleted)
            indexUniqueID(o);
    }
    m_uniqueIDIndexBuilt = true;
}

BaseObject *ManagedObjectContext::objectForUuid(const QUuid &uuid) const
{
    if (uuid.isNull())
        return nullptr;
    buildUniqueIDIndexIfNeeded();
    BaseObject *o = m_byUuid.value({uuid});
    if (!o && hasObjectsToLoadOnDemand()) {
        loadObjectsOnDemand();
        // The second look suffices because the index is already built at this point, so
        // registering the objects just read has entered them.
        o = m_byUuid.value({uuid});
    }
    return o;
}

BaseObject *ManagedObjectContext::objectForUniqueID(const QString &uniqueID) const
{
    if (uniqueID.isEmpty())
        return nullptr;
    buildUniqueIDIndexIfNeeded();
    bool lowerCase = false;
    const QUuid uuid = BaseObject::uuidOfText(uniqueID, &lowerCase);
    // Reading is put off if the table already has an entry for the ID, so that finding a loaded
    // object does not trigger it.
    if (hasObjectsToLoadOnDemand()
        && !(uuid.isNull() ? m_byCustomUniqueID.contains(uniqueID) : m_byUuid.contains({uuid})))
        loadObjectsOnDemand();
    if (uuid.isNull())
        return m_byCustomUniqueID.value(uniqueID);
    BaseObject *o = m_byUuid.value({uuid});
    // The text must match as written: a UUID kept in small letters is not found in capitals.
    const bool anyLetter = std::any_of(uniqueID.begin(), uniqueID.end(),
                                       [](QChar c) { return c.isLetter(); });
    // The bytes are equal for both spellings, so the letter case is compared separately. An ID
    // made up of digits alone has no case and matches either way.
    return o && (!anyLetter || o->m_uuidLowerCase == lowerCase) ? o : nullptr;
}

BaseObject *ManagedObjectContext::objectForUniqueID(const QString &uniqueID,
                                                    const QString &entityName) const
{
    if (uniqueID.isEmpty())
        return nullptr;
    if (const EntityDescription *entity = entityName.isEmpty() ? nullptr : ModelSchema::instance().entity(entityName)) {
        // A few look-ups ask the store's index; many (a loop over IDs) cost more so than
        // building the index of every object once, which answers the rest.
        constexpr int MostStoreLookUps = 256;
        bool answered = false;
        // The counter rises only while there is a store and no index. From the 257th such lookup
        // on, the call falls through to the general search, which builds the index.
        BaseObject *stored = m_store && !m_uniqueIDIndexBuilt && ++m_storeUniqueIDLookUps <= MostStoreLookUps
                                 ? m_store->storedObjectForUniqueID(this, uniqueID, entity, &answered)
                                 : nullptr;
        // The separate flag tells "no such object" apart from "the store cannot say". A null
        // counts as the answer only if it is set.
        if (answered)
            return stored;
    }
    BaseObject *o = objectForUniqueID(uniqueID);
    if (o && !entityName.isEmpty() && !o->isKindOfEntity(entityName))
        return nullptr;
    return o;
}

QString ManagedObjectContext::idForObject(const BaseObject *object) const
{
    if (!object || object->m_context != this || object->m_deleted)
        return {};
    return QStringLiteral("alr://%1/%2/%3")
        .arg(m_databaseIdentifier, object->entityName())
        .arg(object->rowID());
}

BaseObject *ManagedObjectContext::objectForID(const QString &objectID) const
{
    static const QString prefix = QStringLiteral("alr://");
    if (!objectID.startsWith(prefix))
        return nullptr;
    const QStringList parts = objectID.mid(prefix.size()).split(QLatin1Char('/'));
    // The ID must name this database, in whatever letter case, and have exactly three parts after
    // the prefix.
    if (parts.size() != 3 || parts[0].compare(m_databaseIdentifier, Qt::CaseInsensitive) != 0)
        return nullptr;
    bool ok = false;
    const qint64 row = parts[2].toLongLong(&ok);
    if (!ok)
        return nullptr;
    BaseObject *o = objectForRowID(row);
    // Rows are numbered across all kinds, so row 42 might be a family. The entity name has to
    // match, or an ID for a person could return something else.
    return o && o->entityName() == parts[1] ? o : nullptr;
}

// --- undo ----------------------------------------------------------------------------------

void ManagedObjectContext::setUndoRegistrationEnabled(bool enabled)
{
    // What was recorded so far becomes a step of its own before recording stops; otherwise it
    // would run together with whatever is recorded after it resumes.
    if (!enabled)
        closeUndoGroup();
    m_undoEnabled = enabled;
}

void ManagedObjectContext::beginUndoGrouping(const QString &actionName)
{
    if (m_groupingLevel == 0) {
        // Changes made before the grouping are closed off first, so they do not end up in the
        // named step.
        closeUndoGroup();
        m_undoActionName = actionName;
    }
    // Groupings may be nested: only the outermost one sets the name, and only its end closes the
    // step.
    ++m_groupingLevel;
}

void ManagedObjectContext::endUndoGrouping()
{
    // An end without a beginning is ignored; the level must not fall below zero, or later steps
    // would not close.
    if (m_groupingLevel == 0)
        return;
    if (--m_groupingLevel == 0)
        closeUndoGroup();
}

void ManagedObjectContext::closeUndoGroup()
{
    if (m_tornDown)
        return;
    updatePendingCachedValues(); // derived values belong to the action that changed them
    if (m_pendingUndo.empty())
        return;
    // The list and the name are taken out before the push, so the next step starts empty and
    // without a name.
    std::vector<ObjectChange> changes = std::move(m_pendingUndo);
    changes.shrink_to_fit(); // a large step keeps no spare capacity while it sits on the stack
    m_pendingUndo.clear();
    const QString name = m_undoActionName;
    m_undoActionName.clear();
    m_undoStack->push(new ContextUndoCommand(this, std::move(changes), name));
}

void ManagedObjectContext::undo()
{
    // Derived values are settled and the open step is closed first, so that undo takes back the
    // latest action, even if its queued close has not run yet.
    processPendingChanges();
    closeUndoGroup();
    m_undoStack->undo();
}

void ManagedObjectContext::redo()
{
    processPendingChanges();
    closeUndoGroup();
    m_undoStack->redo();
}

bool ManagedObjectContext::isAtSavedUndoState() const
{
    // The clean step alone is not enough: changes waiting to be pushed and changes made without
    // recording also count as unsaved.
    return m_pendingUndo.empty() && m_undoStack->isClean() && !m_changesNotRecordedForUndo;
}

bool ManagedObjectContext::canUndo() const
{
    return !m_pendingUndo.empty() || m_undoStack->canUndo();
}

bool ManagedObjectContext::canRedo() const
{
    // Pending changes will be pushed as a new step, and a push onto a QUndoStack discards the
    // steps that could be redone.
    return m_pendingUndo.empty() && m_undoStack->canRedo();
}

void ManagedObjectContext::applyChanges(std::vector<ObjectChange> &changes, bool reverse)
{
    // Earlier changes are processed while the flag is still off, so they receive their change time
    // as usual.
    processPendingChanges();
    m_applyingUndo = true;
    auto apply = [this, reverse](ObjectChange &c) {
        BaseObject *o = c.object;
        switch (c.kind) {
        case ObjectChange::Kind::Attribute: {
            // The current value takes the place of the one written back. That is why attributes
            // and to-one links need no look at the direction: each pass exchanges the two states.
            QVariant current = o->rawAttribute(c.index);
            o->primitiveSetAttribute(c.index, c.value, true);
            c.value = std::move(current);
            // Derived values follow through the object's own hook.
            o->didChangeValueForKey(o->entity()->attributes()[size_t(c.index)].name);
            return;
        }
        case ObjectChange::Kind::ToOne: {
            BaseObject *current = o->toOne(c.relationship);
            o->primitiveSetToOne(c.relationship, c.target, true);
            c.target = current;
            break;
        }
        // Insertion and removal mirror each other: undoing an insertion removes at the recorded
        // position, and undoing a removal inserts there again.
        case ObjectChange::Kind::ToManyInsert:
            if (reverse)
                o->primitiveRemoveAtFromToMany(c.relationship, c.index, true);
            else
                o->primitiveInsertToMany(c.relationship, c.target, c.index, true);
            break;
        case ObjectChange::Kind::ToManyRemove:
            if (reverse)
                o->primitiveInsertToMany(c.relationship, c.target, c.index, true);
            else
                o->primitiveRemoveAtFromToMany(c.relationship, c.index, true);
            break;
        case ObjectChange::Kind::Insert:
        case ObjectChange::Kind::Delete: {
            // Redoing an insertion and undoing a deletion bring the object to life; the other two
            // cases take it away.
            const bool revive = (c.kind == ObjectChange::Kind::Insert) != reverse;
            if (m_changeListener) {
                if (revive)
                    m_changeListener->contextDidInsertObject(o);
                else
                    m_changeListener->contextDidDeleteObject(o);
            }
            if (revive) {
                registerObject(o);
                // Opposite marks cancel out: an object deleted and revived within one batch is not
                // announced at all.
                setBatchState(o, o->m_batchState == BatchDeleted ? NotInBatch : BatchInserted);
            } else {
                unregisterObject(o);
                setBatchState(o, o->m_batchState == BatchInserted ? NotInBatch : BatchDeleted);
            }
            addToSaveSet(o);
            return;
        }
        }
        o->didChangeValueForKey(c.relationship->name);
    };
    // Undo goes from the last change to the first, because recorded positions are only right in
    // the state that existed directly after each change.
    if (reverse) {
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            apply(*it);
    } else {
        for (ObjectChange &c : changes)
            apply(c);
    }
    // The batch is processed while the flag is still set, so derived values written now are not
    // recorded as new changes and the change times stay as they are.
    processPendingChanges();
    m_applyingUndo = false;
}

// --- store interface -----------------------------------------------------------------------

void ManagedObjectContext::adoptLoadedObject(BaseObject *object)
{
    // Unlike an insertion, this records no undo, marks no batch and does not awake the object: it
    // exists in the store already.
    m_owned.push_back(object);
    object->m_context = this;
    object->m_inStore = true;
    registerObject(object);
}

void ManagedObjectContext::forgetRegisteredObjectsLoadedOnDemand(bool firstPart)
{
    for (auto it = m_registry.begin(); it != m_registry.end(); ++it)
        if (firstPart ? it.key()->isLoadedInFirstPart() : it.key()->isLoadedOnDemand())
            it->clear();
}

void ManagedObjectContext::registerLoadedObjectAgain(BaseObject *object)
{
    ObjectList &list = m_registry[object->entity()];
    object->m_registryIndex = int(list.size());
    list.push_back(object);
}

void ManagedObjectContext::reserveRows(qint64 objectCount)
{
    // Sized by the objects actually read, never by a number stored in the file.
    if (objectCount > 0) {
        // The expected total also raises the limit in registerObject(), so that rows of a large
        // tree go into the dense table from the first object on.
        m_expectedObjects = std::max(m_expectedObjects, qint64(m_owned.size()) + objectCount);
        m_owned.reserve(m_owned.size() + size_t(objectCount));
        m_byRow.reserve(std::min<size_t>(size_t(objectCount) + 1, size_t(2 * objectCount + (1 << 16))));
    }
}

void ManagedObjectContext::finishLoading(qint64 maxRowID)
{
    // A highest stored row of 120 makes 121 the next one. The counter never moves back, even if
    // the rows read later have smaller numbers.
    m_nextRowID = std::max<qint64>(m_nextRowID, maxRowID + 1);
}

void ManagedObjectContext::setRowsToLoadOnDemand(std::unique_ptr<RowsLoadedOnDemand> rows)
{
    std::lock_guard<std::recursive_mutex> lock(m_loadOnDemandMutex);
    const bool had = m_rowsToLoad != nullptr;
    m_rowsToLoad = std::move(rows);
    // The shared counters tell how many contexts still have something to read, so they change only
    // when this context's state does, not with each call.
    if (m_rowsToLoad && !had)
        BaseObject::s_contextsWithObjectsToLoad.fetch_add(1);
    else if (!m_rowsToLoad && had)
        BaseObject::s_contextsWithObjectsToLoad.fetch_sub(1);
    // Stored with release order after the rows are in place, so a thread that sees the flag
    // without taking the lock also finds them.
    m_hasRowsToLoad.store(m_rowsToLoad != nullptr, std::memory_order_release);
    const bool first = m_rowsToLoad && !m_rowsToLoad->first.parts.empty();
    if (first != m_hasFirstPartToLoad.exchange(first))
        BaseObject::s_contextsWithFirstPartToLoad.fetch_add(first ? 1 : -1);
}

void ManagedObjectContext::firstPartWasRead() const
{
    if (m_hasFirstPartToLoad.exchange(false))
        BaseObject::s_contextsWithFirstPartToLoad.fetch_sub(1);
}

void ManagedObjectContext::loadFirstPartOnDemand() const
{
    // The flag is asked without the lock, which keeps the usual case of nothing to read cheap. It
    // is checked again under the lock, as another thread may have finished the reading meanwhile.
    if (!m_hasFirstPartToLoad.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> lock(m_loadOnDemandMutex);
    if (!m_rowsToLoad || m_rowsToLoad->first.parts.empty() || m_rowsToLoad->first.reading)
        return;
    auto *self = const_cast<ManagedObjectContext *>(this);
    // The mutex is recursive, so the reading thread can get back here; this mark stops it from
    // starting a second read within the first.
    m_rowsToLoad->first.reading = true;
    const Error error = readAssigningMissingUniqueIDs([&] {
        return m_store ? m_store->loadFirstPartInto(self, *m_rowsToLoad)
                       : Error(QStringLiteral("ALRStore"), 1, QStringLiteral("The database has no store."));
    });
    m_rowsToLoad->first.reading = false;
    if (error) {
        // As for the rest: nothing is written any more, and nothing waits to be read.
        qWarning() << "Part of the tree could not be read:" << error.localizedDescription();
        self->m_readOnly = true;
        m_rowsToLoad->first = {};
    }
    // Comes last: while the flag is still set, other threads wait at the mutex instead of using a
    // half-read part.
    firstPartWasRead();
}

void ManagedObjectContext::loadObjectsOnDemand() const
{
    if (!m_hasRowsToLoad.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> lock(m_loadOnDemandMutex);
    // Asked again while the rows are being read (by the reading itself): nothing to do.
    if (!m_rowsToLoad)
        return;
    // Persons and families first, apart, when some were read one by one (those are kept);
    // otherwise the rest's read reads them too.
    if (!m_rowsToLoad->first.readAlone.empty() || !m_rowsToLoad->readAlone.empty())
        loadFirstPartOnDemand();
    if (!m_rowsToLoad)
        return;
    // Taking the rows out of the member marks the reading as begun: calls made by the reading
    // itself find it empty and return.
    std::unique_ptr<RowsLoadedOnDemand> rows = std::move(m_rowsToLoad);
    auto *self = const_cast<ManagedObjectContext *>(this);
    const Error error = readAssigningMissingUniqueIDs([&] {
        return m_store ? m_store->loadOnDemandInto(self, *rows)
                       : Error(QStringLiteral("ALRStore"), 1, QStringLiteral("The database has no store."));
    });
    if (error) {
        // What is shown lacks the objects that could not be read; saving could overwrite
        // what refers to them, so the tree is no longer written to.
        qWarning() << "Part of the tree could not be read:" << error.localizedDescription();
        self->m_readOnly = true;
    }
    firstPartWasRead();
    // Cleared only after the read, so other threads do not pass the check at the top before the
    // objects are there.
    m_hasRowsToLoad.store(false, std::memory_order_release);
    BaseObject::s_contextsWithObjectsToLoad.fetch_sub(1);
}

void ManagedObjectContext::loadObjectsOnDemandOf(const BaseObject *object, const RelationshipDescription *rel) const
{
    if (!m_hasRowsToLoad.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::recursive_mutex> lock(m_loadOnDemandMutex);
    if (!m_rowsToLoad)
        return;
    // Without a relationship both parts are wanted. With one, only the part that it reaches is
    // read for the object.
    if ((!rel || rel->reachesFirstPart) && !object->m_firstPartRead && !m_rowsToLoad->first.parts.empty())
        loadFirstPartOf(object);
    if (!m_rowsToLoad || object->m_readOnDemand || (rel && !rel->reachesObjectsLoadedOnDemand))
        return;
    auto *self = const_cast<ManagedObjectContext *>(this);
    auto *o = const_cast<BaseObject *>(object);
    // An object made here reaches no stored object that is not read: a new object of those
    // kinds reads them all first.
    if (!o->m_inStore && !o->m_deleted) {
        o->m_readOnDemand = true;
        return;
    }
    // Read one by one, a few persons' events cost less than all of them; many persons' more:
    // past a twenty-fourth of the rest (at least 256 rows) the rest is read at once. A row read
    // so costs about eighteen times one of the whole read, so that what is read one by one
    // before the whole read costs at most about three quarters of it.
    // So it is once every person (or family) was fetched: what follows is likely to go through
    // them all (an export, a list, a chart of everyone); and for a rest of fewer than 16 384
    // rows, which takes a few milliseconds to read whole.
    const qint64 restRows = rowCount(m_rowsToLoad->storedCounts);
    // With at least 16,384 rows the allowance is 682 or more, so the floor of 256 does not come
    // into play here. A rest of 48,000 rows is read whole once more than 2,000 have been read
    // singly.
    if (!m_store || o->m_deleted || o->m_context != this || !o->entity()->readsObjectsLoadedOnDemandAlone()
        || restRows < 16384 || m_rowsToLoad->rowsReadAlone > rowsReadAloneAtMost(restRows)
        || m_fetchedObjectsReadByOwner.load(std::memory_order_relaxed)) {
        loadObjectsOnDemand();
        return;
    }
    const Error error = readAssigningMissingUniqueIDs(
        [&] { return m_store->loadOnDemandFor(self, *m_rowsToLoad, o); });
    // A failure leaves the rest to the whole read, which says what could not be read.
    if (error)
        loadObjectsOnDemand();
}

void ManagedObjectContext::loadFirstPartOf(const BaseObject *object) const
{
    auto *self = const_cast<ManagedObjectContext *>(this);
    auto *o = const_cast<BaseObject *>(object);
    // A new object names no stored object that is not read: making it, or linking it, read
    // them first.
    if (!o->m_inStore && !o->m_deleted) {
        o->m_firstPartRead = true;
        return;
    }
    // As for the rest: past a twenty-fourth of the persons and families (at least 256 rows)
    // read one by one, they are read at once.
    RowsLoadedOnDemand::FirstPart &first = m_rowsToLoad->first;
    // Here the floor does matter: in a tree with 2,400 persons and families, 256 rows may be read
    // alone, not 100.
    if (!m_store || o->m_deleted || o->m_context != this || !o->entity()->readsFirstPartAlone()
        || first.rowsReadAlone > rowsReadAloneAtMost(rowCount(first.storedCounts))) {
        loadFirstPartOnDemand();
        return;
    }
    const Error error = readAssigningMissingUniqueIDs(
        [&] { return m_store->loadFirstPartFor(self, *m_rowsToLoad, o); });
    if (error)
        loadFirstPartOnDemand();
}

bool ManagedObjectContext::storedCountForEntity(const EntityDescription *entity, int *count) const
{
    if (!(entity->isLoadedOnDemand() || entity->isLoadedInFirstPart()) || !m_hasRowsToLoad.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_loadOnDemandMutex);
    if (!m_rowsToLoad)
        return false;
    if (entity->isLoadedInFirstPart()) {
        // Once the first part has been read its list of parts is empty, and the caller must count
        // the registered objects instead.
        if (m_rowsToLoad->first.parts.empty())
            return false;
        *count = m_rowsToLoad->first.storedCounts.value(entity);
        return true;
    }
    *count = m_rowsToLoad->storedCounts.value(entity);
    return true;
}

void ManagedObjectContext::didSave()
{
    for (BaseObject *o : m_saveSet) {
        // A deleted object leaves the store and a live one is in it now. hasChanges() relies on
        // these marks to judge the next changes.
        o->m_inStore = !o->m_deleted;
        o->m_rowDirty = false;
        o->m_dirtyToManyMask = 0;
        o->m_inSaveSet = false;
    }
    m_saveSet.clear();
}

Error ManagedObjectContext::save()
{
    // Derived values have to be up to date before the rows are written.
    processPendingChanges();
    if (!m_store)
        return Error(QStringLiteral("ALRStore"), 1, QStringLiteral("The database has no store."));
    // A stored object whose to-one may name an object not read yet would be written without
    // it: such objects are read first (a failure to read them leaves the tree read-only).
    if (hasObjectsToLoadOnDemand() && !m_readOnly) {
        for (const BaseObject *o : m_saveSet) {
            if (o->m_inStore && o->entity()->hasToOneReachingObjectsLoadedOnDemand()) {
                loadObjectsOnDemand();
                break;
            }
        }
    }
    // Objects whose own first part was read already have their links complete and do not force the
    // whole part to be read.
    if (hasFirstPartToLoad() && !m_readOnly) {
        for (const BaseObject *o : m_saveSet) {
            if (o->m_inStore && o->entity()->hasToOneReachingFirstPart() && !o->m_firstPartRead) {
                loadFirstPartOnDemand();
                break;
            }
        }
    }
    // Checked after the reading above, since a failed read turns the tree read-only and the save
    // must then not go ahead.
    if (m_readOnly)
        return Error(QStringLiteral("ALRStore"), 2,
                     QStringLiteral("The database is open in read-only mode."));
    // The open step belongs to what is saved: the saved state is the stack's clean step.
    closeUndoGroup();
    const Error error = m_store->save(this);
    // After a failure the marks stay, so the next save tries the same objects again.
    if (!error) {
        didSave();
        m_changesNotRecordedForUndo = false;
        m_undoStack->setClean();
    }
    return error;
}

// --- model operations ----------------------------------------------------------------------

Person *ManagedObjectContext::createNewPerson()
{
    auto *p = insertNew<Person>(QStringLiteral("Person"));
    p->setNeedsCachedNameValues();
    // The first person of a tree becomes its start person; later ones leave the existing choice
    // alone.
    if (!startPerson())
        setStartPerson(p);
    return p;
}

Family *ManagedObjectContext::createNewFamily()
{
    return insertNew<Family>(QStringLiteral("Family"));
}

Family *ManagedObjectContext::createNewFamilyWithMan(Person *man, Person *woman)
{
    Family *f = createNewFamily();
    if (man)
        f->setMan(man);
    if (woman)
        f->setWoman(woman);
    return f;
}

BaseObject *ManagedObjectContext::createNewSourceAndAssignDefaultTemplate(bool assign)
{
    BaseObject *source = insertNewObject(QStringLiteral("Source"));
    if (assign)
        if (BaseObject *t = defaultSourceTemplateOrReplacementIfNotSet(true))
            source->setToOne(QStringLiteral("sourceTemplate"), t);
    return source;
}

BaseObject *ManagedObjectContext::createNewToDo()
{
    return insertNewObject(QStringLiteral("ToDo"));
}

BaseObject *ManagedObjectContext::createNewSourceRepository()
{
    return insertNewObject(QStringLiteral("SourceRepository"));
}

ConclusionType *ManagedObjectContext::addNewConclusionTypeOfEntity(const QString &entityName)
{
    const EntityDescription *entity = ModelSchema::instance().entity(entityName);
    if (isReadOnly() || !entity || entity->isAbstract() || !entity->isKindOf(QStringLiteral("ConclusionType")))
        return nullptr;
    // The grouping puts the new type and its three values into one undo step.
    beginUndoGrouping();
    auto *type = static_cast<ConclusionType *>(insertNewObject(entityName));
    type->setValue(QStringLiteral("isUserCreated"), true);
    // A fresh UUID as identifier keeps types made by the user distinct from each other and from
    // the standard ones.
    type->setValue(QStringLiteral("identifier"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    type->setValue(QStringLiteral("name"), L10n::core("_ConclusionType_NewTypeName", "CoreEdit"));
    endUndoGrouping();
    return type;
}

ConclusionType *ManagedObjectContext::addNewPersonEventConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionPersonEventType"));
}

ConclusionType *ManagedObjectContext::addNewFamilyEventConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionFamilyEventType"));
}

ConclusionType *ManagedObjectContext::addNewPersonFactConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionPersonFactType"));
}

ConclusionType *ManagedObjectContext::addNewAdditionalNameConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionAdditionalNameType"));
}

ConclusionType *ManagedObjectContext::addNewAssociateRelationConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionAssociateRelationType"));
}

ConclusionType *ManagedObjectContext::addNewToDoPriorityConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionToDoPriorityType"));
}

ConclusionType *ManagedObjectContext::addNewToDoStatusConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionToDoStatusType"));
}

ConclusionType *ManagedObjectContext::addNewToDoTypeConclusion()
{
    return addNewConclusionTypeOfEntity(QStringLiteral("ConclusionToDoTypeType"));
}

BaseObject *ManagedObjectContext::createNewPlace()
{
    return insertNewObject(QStringLiteral("Place"));
}

Person *ManagedObjectContext::startPerson() const
{
    // The remembered person is used only while it still exists and carries the flag: undo or a
    // direct change of the value may have moved the flag elsewhere.
    if (m_startPersonCache && !m_startPersonCache->isDeleted()
        && static_cast<Person *>(m_startPersonCache)->isStartPerson())
        return static_cast<Person *>(m_startPersonCache);
    m_startPersonCache = nullptr;
    loadFirstPartOnDemand();
    for (BaseObject *o : m_registry.value(ModelSchema::instance().entity(QStringLiteral("Person")))) {
        if (static_cast<Person *>(o)->isStartPerson()) {
            m_startPersonCache = o;
            return static_cast<Person *>(o);
        }
    }
    return nullptr;
}

void ManagedObjectContext::setStartPerson(Person *person)
{
    // Clears one flagged person after another until the given one is met or none is left. With
    // null, the tree ends up without a start person.
    while (Person *current = startPerson()) {
        if (current == person)
            break;
        current->setValue(QStringLiteral("isStartPerson"), false);
    }
    if (person) {
        person->setValue(QStringLiteral("isStartPerson"), true);
        m_startPersonCache = person;
    }
}

void ManagedObjectContext::removePerson(Person *person, bool andRemoveFamiliesIfEmpty)
{
    if (!person || person->isDeleted())
        return;
    // The flag and the families are read before the deletion, which cuts the person's links;
    // afterwards they could no longer be found.
    const bool wasStart = person->isStartPerson();
    ObjectList families = person->familiesWithPersonAsParent();
    for (BaseObject *f : person->familiesWithPersonAsChild())
        families.push_back(f);
    deleteObject(person);
    if (andRemoveFamiliesIfEmpty) {
        for (BaseObject *f : families) {
            // A family with a remaining partner or child is kept. One in which the person was the
            // last member goes.
            if (!f->isDeleted() && static_cast<Family *>(f)->isEmpty())
                deleteObject(f);
        }
    }
    if (wasStart) {
        // The tree gets another start person as long as it has persons left.
        if (Person *any = anyPersonInContext())
            setStartPerson(any);
    }
}

void ManagedObjectContext::removeAllLabels()
{
    // The loop runs over a returned list of its own, so the deletions may change the registered
    // one meanwhile.
    for (BaseObject *l : allObjectsOfEntity(QStringLiteral("Label")))
        deleteObject(l);
}

Person *ManagedObjectContext::anyPersonInContext() const
{
    return static_cast<Person *>(anyObjectOfEntity(QStringLiteral("Person")));
}

BaseObject *ManagedObjectContext::anyFamilyInContext() const
{
    return anyObjectOfEntity(QStringLiteral("Family"));
}

BaseObject *ManagedObjectContext::anySourceInContext() const
{
    return anyObjectOfEntity(QStringLiteral("Source"));
}

BaseObject *ManagedObjectContext::anyPlaceInContext() const
{
    return anyObjectOfEntity(QStringLiteral("Place"));
}

BaseObject *ManagedObjectContext::anyToDoInContext() const
{
    return anyObjectOfEntity(QStringLiteral("ToDo"));
}

BaseObject *ManagedObjectContext::anyStoryInContext() const
{
    return anyObjectOfEntity(QStringLiteral("Story"));
}

BaseObject *ManagedObjectContext::anySourceTemplateInContext() const
{
    return anyObjectOfEntity(QStringLiteral("SourceTemplate"));
}

BaseObject *ManagedObjectContext::anyPlaceTemplateInContext() const
{
    return anyObjectOfEntity(QStringLiteral("PlaceTemplate"));
}

ObjectList ManagedObjectContext::allOrderedPlaceTemplatesInContext() const
{
    return fetchInOrderThenByName(*this, QStringLiteral("PlaceTemplate"));
}

ObjectList ManagedObjectContext::allSortedLabelsInContext() const
{
    return fetchInOrderThenByName(*this, QStringLiteral("Label"));
}

ObjectList ManagedObjectContext::allPersonsInContext() const
{
    return allObjectsOfEntity(QStringLiteral("Person"));
}

Person *ManagedObjectContext::personForFamilySearchID(const QString &familySearchID) const
{
    return firstOfEntityWithKey<Person>(*this, QStringLiteral("Person"), familySearchID,
                                        &Person::familySearchID);
}

ConclusionType *ManagedObjectContext::findConclusionTypeForIdentifier(const QString &identifier) const
{
    if (identifier.isEmpty())
        return nullptr;
    // Asked for each fact and event an import adds: the identifiers (stored texts, never
    // derived values) are compared in their cells, without a value made of each.
    const EntityDescription *entity = nullptr;
    const AttributeDescription *attribute = nullptr;
    for (BaseObject *o : allObjectsOfEntity(QStringLiteral("ConclusionType"))) {
        // The attribute is looked up again only when the kind changes. As the objects come grouped
        // by kind, that is once for each kind.
        if (o->entity() != entity) {
            entity = o->entity();
            attribute = entity->attribute(QStringLiteral("identifier"));
        }
        if (!attribute)
            continue;
        const QString *text = o->stringAttribute(attribute);
        // An object without a stored text has the default of its attribute, which is what it is
        // compared by then.
        if (text ? *text == identifier : attribute->defaultValue.toString() == identifier)
            return static_cast<ConclusionType *>(o);
    }
    return nullptr;
}

FamilyTreeInformation *ManagedObjectContext::familyTreeInformation()
{
    return FamilyTreeInformation::fetchFamilyTreeInformationSingletonFromManagedObjectContext(this);
}

namespace {

BaseTemplate *defaultTemplateOrReplacement(const ManagedObjectContext &context, const QString &defaultKey,
                                           const QString &templateEntity, bool replacement)
{
    // Merely asks for the record and does not create it, so reading the default template leaves
    // the tree unchanged. With replacement, any template of the kind stands in for a missing
    // default.
    BaseObject *info = context.anyObjectOfEntity(QStringLiteral("FamilyTreeInformation"));
    BaseObject *found = info ? info->toOne(defaultKey) : nullptr;
    if (!found && replacement)
        found = context.anyObjectOfEntity(templateEntity);
    return static_cast<BaseTemplate *>(found);
}

} // namespace

BaseTemplate *ManagedObjectContext::defaultSourceTemplateOrReplacementIfNotSet(bool replacement) const
{
    return defaultTemplateOrReplacement(*this, QStringLiteral("defaultSourceTemplate"),
                                        QStringLiteral("SourceTemplate"), replacement);
}

BaseTemplate *ManagedObjectContext::defaultPlaceTemplateOrReplacementIfNotSet(bool replacement) const
{
    return defaultTemplateOrReplacement(*this, QStringLiteral("defaultPlaceTemplate"),
                                        QStringLiteral("PlaceTemplate"), replacement);
}

void ManagedObjectContext::setDefaultSourceTemplate(BaseObject *sourceTemplate)
{
    // Unlike the reading side, this may create the information record. In a read-only tree without
    // one there is nowhere to keep the choice, and it is dropped.
    if (FamilyTreeInformation *info = familyTreeInformation())
        info->setToOne(QStringLiteral("defaultSourceTemplate"), sourceTemplate);
}

void ManagedObjectContext::setDefaultPlaceTemplate(BaseObject *placeTemplate)
{
    if (FamilyTreeInformation *info = familyTreeInformation())
        info->setToOne(QStringLiteral("defaultPlaceTemplate"), placeTemplate);
}

int ManagedObjectContext::assignMissingUniqueIDs()
{
    // Switches the assignment on for objects read later as well; the number returned covers only
    // those in memory now.
    m_assignsMissingUniqueIDs = true;
    return assignMissingUniqueIDs(m_owned);
}

int ManagedObjectContext::assignMissingUniqueIDs(const std::vector<BaseObject *> &objects)
{
    int assigned = 0;
    for (BaseObject *o : objects) {
        // An object with either form of ID keeps it, so running this again changes nothing for
        // objects already served.
        if (o->m_deleted || !o->m_uuid.isNull() || o->m_customUniqueID)
            continue;
        o->primitiveSetAttribute(BaseObjectSlots::UniqueID,
                                 QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), true);
        ++assigned;
    }
    return assigned;
}

void ManagedObjectContext::addStandardObjectsIfMissing()
{
    ConclusionType::addOrUpdateStandardConclusionTypes(this, false);
    // Called for its effect: it creates the information record if the tree has none.
    familyTreeInformation();
}
