#pragma once

#include "core/model/BaseObject.h"
#include "core/model/ObjectArena.h"
#include "core/model/Predicate.h"
#include "core/model/UuidHashKey.h"

#include "platform/Error.h"
#include "platform/NotificationCenter.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QUndoStack;
class SqliteStore;
struct RowsLoadedOnDemand;
class CoreDataPackageController;
class Person;
class Family;
class ConclusionType;
class FamilyTreeInformation;
class BaseTemplate;

// Told of every change that belongs to the history of the database: changes recorded for
// undo, and the changes an undo or redo makes. Changes made while undo registration is off
// (imports, maintenance, generated trees) are not reported. Called before the batch ends, so
// a listener gathers here and acts on the objects-did-change signal.
class ObjectChangeListener
{
public:
    virtual ~ObjectChangeListener() = default;
    virtual void contextDidInsertObject(BaseObject *object) = 0;
    virtual void contextDidDeleteObject(BaseObject *object) = 0;
    virtual void contextDidChangeAttribute(BaseObject *object, int index,
                                           const QVariant &oldValue) = 0;
    virtual void contextDidChangeToOne(BaseObject *object, const RelationshipDescription *rel,
                                       BaseObject *oldObject) = 0;
    virtual void contextDidChangeToMany(BaseObject *object, const RelationshipDescription *rel,
                                        BaseObject *target, bool inserted) = 0;
};

// One recorded primitive change; undo replays these backwards.
struct ObjectChange
{
    enum class Kind : quint8 { Attribute, ToOne, ToManyInsert, ToManyRemove, Insert, Delete };
    BaseObject *object = nullptr;
    const RelationshipDescription *relationship = nullptr;
    // To-one: the object on the other side of the change (before it while the change is done,
    // after it while undone). To-many: the object inserted or removed.
    BaseObject *target = nullptr;
    // Attribute: the value on the other side of the change, swapped with the object's value on
    // each undo and redo, so that one copy serves both.
    QVariant value;
    qint32 index = -1; // attribute slot or to-many position
    Kind kind = Kind::Attribute;
};

// The objects of one open database: identity (one object per row), insert and delete with
// delete rules, change sets posted after each batch, fetches with predicates and sort
// orders, undo grouped per user action, and saving through the SQLite store.
class ManagedObjectContext : public QObject
{
    Q_OBJECT
public:
    // Posted on the default NotificationCenter with this context as sender.
    static inline const QString ObjectsDidChangeNotification =
        QStringLiteral("ManagedObjectContextObjectsDidChangeNotification");
    static inline const QString InsertedObjectsKey = QStringLiteral("inserted");
    static inline const QString UpdatedObjectsKey = QStringLiteral("updated");
    static inline const QString DeletedObjectsKey = QStringLiteral("deleted");
    static ObjectList objectsForKey(const Notification &notification, const QString &key);

    explicit ManagedObjectContext(QObject *parent = nullptr);
    ~ManagedObjectContext() override;
    void teardown();
    // For a process that ends as soon as its databases are closed (an import run from the
    // command line): teardown() then leaves the objects to the end of the process instead of
    // taking each one down, as the system takes the memory back at once. Nothing may read a
    // torn-down context's objects either way.
    static void setObjectsLeftToProcessEnd(bool on) { s_objectsLeftToProcessEnd = on; }

    const QString &databaseIdentifier() const { return m_databaseIdentifier; }
    void setDatabaseIdentifier(const QString &identifier) { m_databaseIdentifier = identifier; }
    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    void setCoreDataPackageController(CoreDataPackageController *c) { m_packageController = c; }

    // Objects
    BaseObject *insertNewObject(const QString &entityName);
    // A new object of the original's entity (an object of another context) that keeps the
    // original's unique ID, unless an object here has that ID already (then it gets a new one).
    // Copies between trees take this: the ID is part of the insertion, no change of its own.
    BaseObject *insertNewObjectKeepingUniqueIDOf(const BaseObject *original);
    template<typename T>
    T *insertNew(const QString &entityName)
    {
        return static_cast<T *>(insertNewObject(entityName));
    }
    // Deletes the object and what its cascade rules take along; false when a deny rule
    // blocks it (nothing changes then).
    bool deleteObject(BaseObject *object);
    bool canDeleteObject(BaseObject *object) const;

    void processPendingChanges();
    bool hasChanges() const;
    // Grows with every change of an object (inserts, updates, deletes, undo and redo); answers
    // that depend on the objects can be cached under it.
    quint64 changeCount() const { return m_changeCount; }
    // Derived values (a person's cached dates, …) are recomputed once at the end of the batch
    // rather than on every change, so that adding many events stays linear.
    void setNeedsCachedValueUpdate(BaseObject *object);
    // Recomputes what is pending: for one object (before it is read) or for all.
    void updatePendingCachedValues(const BaseObject *object);
    void updatePendingCachedValues();
    bool hasPendingCachedValues() const { return !m_cachedValuesPending.empty(); }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Fetching (on memory: the whole database is loaded while open).
    ObjectList fetch(const FetchRequest &request) const;
    ObjectList allObjectsOfEntity(const QString &entityName, bool includeSubentities = true) const;
    int countForEntity(const QString &entityName, bool includeSubentities = true) const;
    int countForFetchRequest(const FetchRequest &request) const;
    BaseObject *anyObjectOfEntity(const QString &entityName) const;
    BaseObject *objectForRowID(qint64 rowID) const;
    BaseObject *objectForUniqueID(const QString &uniqueID, const QString &entityName) const;
    BaseObject *objectForUniqueID(const QString &uniqueID) const;
    // The object whose unique ID is this UUID, whatever the case of its letters.
    BaseObject *objectForUuid(const QUuid &uuid) const;

    // Stable IDs: alr://<database-id>/<Entity>/<row-id>
    QString idForObject(const BaseObject *object) const;
    BaseObject *objectForID(const QString &objectID) const;

    // Undo. Changes of one event-loop turn (or of an explicit group) form one undo step.
    QUndoStack *undoStack() const { return m_undoStack; }
    void setUndoRegistrationEnabled(bool enabled);
    bool isUndoRegistrationEnabled() const { return m_undoEnabled; }
    // Runs work whose changes are not recorded for undo, leaving the open undo step open.
    template <typename Work>
    void withoutUndoRecording(Work &&work)
    {
        const bool was = std::exchange(m_undoEnabled, false);
        work();
        m_undoEnabled = was;
    }
    // Runs work whose changes stay out of the undo history altogether: not recorded for undo,
    // and not counted by isAtSavedUndoState() as changes since the save (bookkeeping such as
    // the change log, which is saved with the next save).
    template <typename Work>
    void withoutUndoHistory(Work &&work)
    {
        const bool was = std::exchange(m_undoEnabled, false);
        const bool unrecorded = m_changesNotRecordedForUndo;
        work();
        m_undoEnabled = was;
        m_changesNotRecordedForUndo = unrecorded;
    }
    void beginUndoGrouping(const QString &actionName = {});
    void endUndoGrouping();
    void setUndoActionName(const QString &name) { m_undoActionName = name; }
    // Closes the open undo step now instead of at the end of the event-loop turn.
    void closeUndoGroup();
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // Whether the objects are as last saved, judged by the undo stack: its clean step (set by
    // a save) is the current one, no step is still open, and nothing was changed without
    // being recorded for undo (imports, maintenance) since the save.
    bool isAtSavedUndoState() const;

    // Observing one key of one object: the handler runs after every change of the stored
    // value, including changes by undo and by inverse maintenance. Owners remove theirs in
    // teardown.
    using ValueObserver = std::function<void(BaseObject *object, const QString &key)>;
    quint64 observeValue(const void *owner, BaseObject *object, const QString &key,
                         ValueObserver handler);
    void removeValueObserver(quint64 token);
    void removeValueObservers(const void *owner);

    // One listener at most (the database's change log); non-owning, cleared by its owner.
    void setChangeListener(ObjectChangeListener *listener) { m_changeListener = listener; }
    ObjectChangeListener *changeListener() const { return m_changeListener; }

    // Loading on demand
    // The objects of the kinds loaded on demand (EntityDescription::isLoadedOnDemand()) are
    // read from the store when first asked for: by a relationship that reaches them, a fetch,
    // count or look-up of their kind, a look-up by row or unique ID that finds nothing else,
    // a new object of their kind, or a save that could depend on them. This reads them now
    // (once; nothing when they are read already or the tree was made here). Safe to call
    // from any thread; another thread asking meanwhile waits until they are read.
    void loadObjectsOnDemand() const;
    // Reads what the object reaches of those objects (a person's events, facts and citations,
    // and theirs), for it alone while few objects were read so and its kind allows it;
    // otherwise all of them, as loadObjectsOnDemand() does. Every relationship of the object
    // then answers as after reading everything.
    // rel (when given) is the relationship asked for: only what it needs is read.
    // The relationships that reach persons and families, while those are not all read, are
    // made complete the same way: for the object alone (a person's or family's lists, the
    // to-ones of an object read at the open) while few were read so, otherwise by reading all
    // persons and families (loadFirstPartOnDemand()).
    void loadObjectsOnDemandOf(const BaseObject *object, const RelationshipDescription *rel = nullptr) const;
    bool hasObjectsToLoadOnDemand() const { return m_hasRowsToLoad.load(std::memory_order_acquire); }
    // Persons and families of a large tree are read after the open, apart from the rest
    // (EntityDescription::isLoadedInFirstPart()): this reads every one not read yet, leaving the
    // rest to read; the tree is then as an open that reads them gives it.
    void loadFirstPartOnDemand() const;
    bool hasFirstPartToLoad() const { return m_hasFirstPartToLoad.load(std::memory_order_acquire); }

    // Saving
    void setStore(SqliteStore *store) { m_store = store; }
    SqliteStore *store() const { return m_store; }
    Error save();

    // Model operations
    Person *createNewPerson();
    Family *createNewFamily();
    Family *createNewFamilyWithMan(Person *man, Person *woman);
    BaseObject *createNewSourceAndAssignDefaultTemplate(bool assignDefaultTemplate);
    BaseObject *createNewToDo();
    BaseObject *createNewSourceRepository();
    BaseObject *createNewPlace();
    Person *startPerson() const;
    void setStartPerson(Person *person);
    void removePerson(Person *person) { removePerson(person, false); }
    void removePerson(Person *person, bool andRemoveFamiliesIfEmpty);
    void removeFamily(BaseObject *family) { deleteObject(family); }
    void removeSource(BaseObject *source) { deleteObject(source); }
    void removePlace(BaseObject *place) { deleteObject(place); }
    void removeToDo(BaseObject *toDo) { deleteObject(toDo); }
    void removeSourceRepository(BaseObject *repository) { deleteObject(repository); }
    // The events, facts, names, relations or to-dos that used the type lose it.
    void removeConclusionType(BaseObject *type) { deleteObject(type); }
    // A new user-made type of the list, in one undo step; ordered types go to the end.
    ConclusionType *addNewPersonEventConclusion();
    ConclusionType *addNewFamilyEventConclusion();
    ConclusionType *addNewPersonFactConclusion();
    ConclusionType *addNewAdditionalNameConclusion();
    ConclusionType *addNewAssociateRelationConclusion();
    ConclusionType *addNewToDoPriorityConclusion();
    ConclusionType *addNewToDoStatusConclusion();
    ConclusionType *addNewToDoTypeConclusion();
    ConclusionType *addNewConclusionTypeOfEntity(const QString &entityName);
    void removeAllLabels();
    Person *anyPersonInContext() const;
    bool anyPersonInContextPresent() const { return countForEntity(QStringLiteral("Person")); }
    BaseObject *anyFamilyInContext() const;
    bool anyFamilyInContextPresent() const { return countForEntity(QStringLiteral("Family")); }
    BaseObject *anySourceInContext() const;
    bool anySourceInContextPresent() const { return countForEntity(QStringLiteral("Source")); }
    BaseObject *anyPlaceInContext() const;
    bool anyPlaceInContextPresent() const { return countForEntity(QStringLiteral("Place")); }
    BaseObject *anyToDoInContext() const;
    BaseObject *anyStoryInContext() const;
    BaseObject *anySourceTemplateInContext() const;
    BaseObject *anyPlaceTemplateInContext() const;
    ObjectList allOrderedPlaceTemplatesInContext() const;
    ObjectList allSortedLabelsInContext() const;
    ObjectList allPersonsInContext() const;
    int personCountInContext() const { return countForEntity(QStringLiteral("Person")); }
    int familyCountInContext() const { return countForEntity(QStringLiteral("Family")); }
    int mediaCountInContext() const { return countForEntity(QStringLiteral("BaseMedia")); }
    int countOfManagedObjectsForClassName(const QString &entityName) const
    {
        return countForEntity(entityName);
    }
    Person *personForFamilySearchID(const QString &familySearchID) const;
    ConclusionType *findConclusionTypeForIdentifier(const QString &identifier) const;
    FamilyTreeInformation *familyTreeInformation();
    // The database's default source (or place) template; without one, any template of the kind
    // when a replacement is asked for, else null.
    BaseTemplate *defaultSourceTemplateOrReplacementIfNotSet(bool replacement) const;
    BaseTemplate *defaultPlaceTemplateOrReplacementIfNotSet(bool replacement) const;
    // Null clears the default.
    void setDefaultSourceTemplate(BaseObject *sourceTemplate);
    void setDefaultPlaceTemplate(BaseObject *placeTemplate);
    // Adds the standard conclusion types and the family-tree information when missing.
    void addStandardObjectsIfMissing();
    // Gives every object without a unique ID a new one; answers how many were given.
    int assignMissingUniqueIDs();

Q_SIGNALS:
    void objectsDidChange(const ObjectList &inserted, const ObjectList &updated,
                          const ObjectList &deleted);

private:
    BaseObject *insertNewObject(const EntityDescription *entity, const QString &entityName,
                                const BaseObject *keepingUniqueIDOf);
    friend class BaseObject;
    friend class SqliteStore;
    friend class ContextUndoCommand;

    void recordAttributeChange(BaseObject *object, int index, const QVariant &oldValue,
                               const QVariant &newValue);
    void recordToOneChange(BaseObject *object, const RelationshipDescription *rel,
                           BaseObject *oldObject);
    void recordToManyChange(BaseObject *object, const RelationshipDescription *rel,
                            BaseObject *target, int position, bool inserted);
    void recordUndo(ObjectChange &&change);
    void notifyValueObservers(BaseObject *object, const QString &key);
    void markUpdated(BaseObject *object);
    void addToSaveSet(BaseObject *object);
    void scheduleProcessing();
    void scheduleUndoGroupClose();

    void registerObject(BaseObject *object);
    void unregisterObject(BaseObject *object);
    void applyChanges(std::vector<ObjectChange> &changes, bool reverse);

    // Store interface
    void adoptLoadedObject(BaseObject *object);
    // While the rest is read after objects read for single objects: those of the kinds loaded
    // on demand leave their kind's list, and join it again in the order of the rows.
    // Of the kinds of the rest, or (firstPart) of persons and families.
    void forgetRegisteredObjectsLoadedOnDemand(bool firstPart);
    void registerLoadedObjectAgain(BaseObject *object);
    void adoptArena(ObjectArena &arena) { m_arena.adopt(arena); }
    void finishLoading(qint64 maxRowID);
    // What the store left to read on first use; the look-up below finds only loaded objects.
    void setRowsToLoadOnDemand(std::unique_ptr<RowsLoadedOnDemand> rows);
    BaseObject *loadedObjectForRowID(qint64 rowID) const;
    void reserveRows(qint64 objectCount);
    void didSave();
    const std::vector<BaseObject *> &objectsToSave() const { return m_saveSet; }
    qint64 maxRowID() const { return m_nextRowID - 1; }

    QString m_databaseIdentifier;
    CoreDataPackageController *m_packageController = nullptr;
    SqliteStore *m_store = nullptr;
    QUndoStack *m_undoStack = nullptr;
    ObjectChangeListener *m_changeListener = nullptr;
    bool reportsChanges() const { return m_changeListener && (m_undoEnabled || m_applyingUndo); }

    ObjectArena m_arena;
    std::vector<BaseObject *> m_owned; // every object ever made here, living in m_arena
    static inline std::atomic<bool> s_objectsLeftToProcessEnd{false};
    std::vector<BaseObject *> m_byRow;
    QHash<qint64, BaseObject *> m_sparseRows;
    qint64 m_expectedObjects = 0;
    QHash<const EntityDescription *, ObjectList> m_registry;
    mutable std::unique_ptr<RowsLoadedOnDemand> m_rowsToLoad;
    mutable std::atomic<bool> m_hasRowsToLoad{false};
    mutable std::atomic<bool> m_hasFirstPartToLoad{false};
    void firstPartWasRead() const;
    // Under the lock, with persons and families left to read: makes the object's
    // relationships that reach them complete.
    void loadFirstPartOf(const BaseObject *object) const;
    // Whether every object of a kind whose lists are read by owner (persons, families) was
    // fetched while the rest was not read: from then on it is read at once.
    mutable std::atomic<bool> m_fetchedObjectsReadByOwner{false};
    mutable std::recursive_mutex m_loadOnDemandMutex;
    // Set once the open gave every object a unique ID: so are those read later.
    bool m_assignsMissingUniqueIDs = false;
    int assignMissingUniqueIDs(const std::vector<BaseObject *> &objects);
    // Reads through the store (read answers its error); the objects made meanwhile get the unique
    // IDs they lack, as those read at the open did.
    template <typename Read>
    Error readAssigningMissingUniqueIDs(Read read) const;
    // Whether the count of a kind loaded on demand is known without reading its objects.
    bool storedCountForEntity(const EntityDescription *entity, int *count) const;
    // Built on the first look-up by unique ID, then kept current.
    mutable QHash<UuidHashKey, BaseObject *> m_byUuid;
    mutable QHash<QString, BaseObject *> m_byCustomUniqueID;
    mutable bool m_uniqueIDIndexBuilt = false;
    mutable std::atomic_int m_storeUniqueIDLookUps{0}; // look-ups answered through the store
    void indexUniqueID(BaseObject *object) const;
    void buildUniqueIDIndexIfNeeded() const;
    void unindexUniqueID(const QString &uniqueID, BaseObject *object) const;
    qint64 m_nextRowID = 1;

    // The change batch: each object's state is kept on the object itself (one of the three or
    // none), so that marking a change is a flag test instead of hash look-ups; the list holds
    // every object that entered the batch, in order, with counts of the states in force.
    enum BatchState : quint8 { NotInBatch = 0, BatchInserted, BatchUpdated, BatchDeleted };
    void setBatchState(BaseObject *object, quint8 state);
    std::vector<BaseObject *> m_batchObjects;
    qsizetype m_batchCount = 0;
    quint64 m_changeCount = 0;
    ObjectList m_cachedValuesPending; // the objects marked m_cachedValuesPending, and some no longer
    std::vector<BaseObject *> m_saveSet;
    bool m_processingScheduled = false;
    bool m_processing = false;
    bool m_readOnly = false;

    std::vector<ObjectChange> m_pendingUndo;
    bool m_undoEnabled = true;
    bool m_changesNotRecordedForUndo = false;
    bool m_applyingUndo = false;
    bool m_undoCloseScheduled = false;
    int m_groupingLevel = 0;
    QString m_undoActionName;
    bool m_tornDown = false;
    mutable BaseObject *m_startPersonCache = nullptr;
    struct ValueObservation
    {
        quint64 token;
        const void *owner;
        QString key;
        ValueObserver handler;
    };
    QHash<BaseObject *, std::vector<ValueObservation>> m_valueObservers;
    quint64 m_nextObserverToken = 1;
};
