#pragma once

#include "core/model/EntityDescription.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <limits>
#include <memory>
#include <vector>

class ManagedObjectContext;

using ObjectList = std::vector<BaseObject *>;

// The root of every stored object. Values live in compact slots indexed by the entity
// description (attributes, to-one and to-many relationships). Generic access by key and key
// path reaches every attribute, relationship and derived property; typed accessors in the
// subclasses sit on top. Relationship changes keep the inverse side consistent.
class BaseObject
{
public:
    // With slotMemory (of slotBlockSize bytes for the cells of cellMask) the object uses it
    // for its relationship slots and the attribute cells of cellMask, and does not free it;
    // without, it allocates its own.
    explicit BaseObject(const EntityDescription *entity, void *slotMemory = nullptr,
                        quint64 cellMask = 0);
    static size_t slotBlockSize(const EntityDescription *entity, quint64 cellMask = 0);
    virtual ~BaseObject();
    BaseObject(const BaseObject &) = delete;
    BaseObject &operator=(const BaseObject &) = delete;

    const EntityDescription *entity() const { return m_entity; }
    const QString &entityName() const { return m_entity->name(); }
    bool isKindOfEntity(const QString &entityName) const { return m_entity->isKindOf(entityName); }

    // Row identifier, unique within the database across all entities.
    qint64 rowID() const { return m_rowID; }
    // The owning context; none once deleted.
    ManagedObjectContext *managedObjectContext() const { return m_deleted ? nullptr : m_context; }
    bool isDeleted() const { return m_deleted; }

    // Generic access. Unknown keys answer an invalid QVariant; setValue answers false for
    // unknown or read-only keys. To-one values are BaseObject*, to-many values ObjectList.
    QVariant value(const QString &key) const;
    // The value of one of the entity's attributes, as value() reads it, for loops that look the
    // description up once.
    QVariant value(const AttributeDescription *attribute) const;
    bool setValue(const QString &key, const QVariant &value);
    QVariant valueForKeyPath(const QString &keyPath) const;
    bool setValueForKeyPath(const QString &keyPath, const QVariant &value);

    QVariant attributeValue(int index) const { return rawAttribute(index); }
    // Typed reads of the entity's own attributes (past the base ones) for loops over many
    // objects, without a QVariant: a text attribute's value, null when unset or of another
    // type; a date attribute's milliseconds since the epoch, false when unset or not a date.
    const QString *stringAttribute(const AttributeDescription *attribute) const;
    bool dateAttributeMSecs(const AttributeDescription *attribute, qint64 *msecs) const;
    // A day attribute's day (invalid when unset or not a day attribute).
    QDate dayDateAttribute(const AttributeDescription *attribute) const;
    void setAttributeValue(int index, const QVariant &value);
    // Gives this object the stored values of an object of the same entity (of another context:
    // a copy between trees) that are set there, as they are kept; the unique ID and worked-out
    // values aside. An object inserted in this batch where nothing is recorded or observed
    // takes them without a change record each (its insertion takes it whole); otherwise each
    // value is set as setAttributeValue() does.
    void copyStoredValuesOf(const BaseObject *original);

    BaseObject *toOne(const QString &key) const;
    BaseObject *toOne(const RelationshipDescription *rel) const
    {
        loadObjectsOnDemandBeforeReading(rel);
        return m_toOne[rel->index];
    }
    void setToOne(const QString &key, BaseObject *object);
    void setToOne(const RelationshipDescription *rel, BaseObject *object);

    const ObjectList &toMany(const QString &key) const;
    const ObjectList &toMany(const RelationshipDescription *rel) const
    {
        loadObjectsOnDemandBeforeReading(rel);
        const ObjectList *list = m_toMany[rel->index];
        return list ? *list : emptyObjectList();
    }
    void addToMany(const QString &key, BaseObject *object, int position = -1);
    void addToMany(const RelationshipDescription *rel, BaseObject *object, int position = -1);
    void removeFromToMany(const QString &key, BaseObject *object);
    void removeFromToMany(const RelationshipDescription *rel, BaseObject *object);
    void moveInToMany(const QString &key, int from, int to);
    void setToMany(const QString &key, const ObjectList &objects);

    // Stored base properties.
    QString uniqueID() const;
    QDateTime creationDate() const;
    QDateTime changeDate() const;
    // Quicker forms for bulk work (an import): a UUID kept as written in capitals, and the
    // dates as milliseconds since the epoch (UTC). They record the change like any other.
    void setUniqueUuid(const QUuid &uuid);
    // The text of a UUID as unique IDs keep it, and back: null unless the text is the 36
    // characters of a UUID with its letters in one case (lowerCase tells which).
    static QString uuidText(const QUuid &uuid, bool lowerCase);
    static void uuidChars(const QUuid &uuid, bool lowerCase, char *out); // 36 characters
    static QUuid uuidOfText(QStringView text, bool *lowerCase = nullptr);
    void setCreationDateMSecs(qint64 msecs);
    void setChangeDateMSecs(qint64 msecs);
    bool isBookmarked() const;
    void setIsBookmarked(bool on);
    bool isPrivate() const;
    void setIsPrivate(bool on);
    const ObjectList &assignedLabels() const;
    void assignLabel(BaseObject *label);
    void removeLabel(BaseObject *label);
    // A small picture of the assigned labels' colours (ModelListDisplay.cpp); none without
    // labels. isEmpty (optional) tells whether no label is assigned.
    QImage labelImageByExludingEmptyMark(bool excludingEmptyMark, bool *isEmpty) const;
    const ObjectList &notes() const;
    // A new empty note of the object; none without a context.
    BaseObject *createNote();
    // Container roles.
    const ObjectList &mediaRelations() const;
    // A new web-address medium ("MediaURL") linked to the object by a media relation; none
    // without a context or for an address that is not http or https with a host.
    BaseObject *createNewMediaURLWithURLString(const QString &urlString);
    const ObjectList &sourceRelations() const;

    virtual QString objectDescription() const;
    // Name of the object's icon in the image catalog.
    virtual QString objectIcon() const;

    // Called once after the object has been inserted into a context (not when loaded).
    virtual void awakeFromInsert();
    // Called after a stored value of the object changed through any path, including undo.
    virtual void didChangeValueForKey(const QString &key);
    // Recomputes values derived from related objects; the context calls it once per batch for
    // objects that asked with ManagedObjectContext::setNeedsCachedValueUpdate().
    virtual void updateCachedValues();

    static const ObjectList &emptyObjectList();

private:
    // Whether some context has objects still to be read from its store on first use (see
    // ManagedObjectContext::loadObjectsOnDemand()); a relationship that reaches them reads
    // them before answering: those this object reaches (loadObjectsOnDemandOf()) when it is
    // asked, all of them before a change.
    static bool contextsHaveObjectsToLoad()
    {
        return s_contextsWithObjectsToLoad.load(std::memory_order_relaxed) != 0;
    }
    // And whether some context has persons and families still to be read (which it has only
    // while it has the rest to read too).
    static bool contextsHaveFirstPartToLoad()
    {
        return s_contextsWithFirstPartToLoad.load(std::memory_order_relaxed) != 0;
    }
    void loadObjectsOnDemandBeforeReading(const RelationshipDescription *rel) const
    {
        if ((rel->reachesObjectsLoadedOnDemand && !m_readOnDemand && contextsHaveObjectsToLoad())
            || (rel->reachesFirstPart && !m_firstPartRead && contextsHaveFirstPartToLoad()))
            loadObjectsOnDemand(rel);
    }
    void loadObjectsOnDemand(const RelationshipDescription *rel) const;
    void loadAllObjectsOnDemand(bool firstPartOnly) const;
    // Before a change of the relationship, of either side.
    void loadObjectsOnDemandBeforeChanging(const RelationshipDescription *rel) const
    {
        if ((rel->reachesObjectsLoadedOnDemand || rel->inverse->reachesObjectsLoadedOnDemand)
            && contextsHaveObjectsToLoad())
            loadAllObjectsOnDemand(false);
        else if ((rel->reachesFirstPart || rel->inverse->reachesFirstPart) && contextsHaveFirstPartToLoad())
            loadAllObjectsOnDemand(true);
    }
    static inline std::atomic<int> s_contextsWithObjectsToLoad{0};
    static inline std::atomic<int> s_contextsWithFirstPartToLoad{0};

    friend class ManagedObjectContext;
    friend class SqliteStore;
    friend class ObjectChangeApplier;

    // Primitive changes: no inverse maintenance, recorded with the context.
    void primitiveSetAttribute(int index, const QVariant &value, bool record);
    void primitiveSetToOne(const RelationshipDescription *rel, BaseObject *object, bool record);
    void primitiveInsertToMany(const RelationshipDescription *rel, BaseObject *object,
                               int position, bool record);
    int primitiveRemoveFromToMany(const RelationshipDescription *rel, BaseObject *object,
                                  bool record);
    void primitiveRemoveAtFromToMany(const RelationshipDescription *rel, int position,
                                     bool record);

    // Slot access. The base attributes live in compact fields of their own (every stored
    // object has them); the entity's other attributes in cells (see m_cells).
    QVariant rawAttribute(int index) const;
    void setRawAttribute(int index, const QVariant &value);
    void setUniqueIDFromUtf8(const char *text, int length);
    void setBaseDateMSecs(int index, qint64 msecs);
    // Whether a base slot may be set without the general path: nothing records, indexes or
    // observes the change.
    bool baseSlotNeedsNoRecord() const;
    void didSetBaseSlot(int index);
    ObjectList &mutableToMany(int index);
    // Cells of the attributes past the base ones.
    static size_t cellBlockSize(const EntityDescription *entity, quint64 cellMask);
    const QString *stringCell(int index) const; // a text attribute's value, null when unset
    void insertCell(int cell);
    void removeCell(int cell);
    void constructCell(int cell, char *at);
    void destroyCell(int cell, char *at);
    void destroyCells();

    static constexpr qint64 NoDate = std::numeric_limits<qint64>::min();

    const EntityDescription *m_entity;
    ManagedObjectContext *m_context = nullptr;
    qint64 m_rowID = 0;
    QUuid m_uuid;
    std::unique_ptr<QString> m_customUniqueID; // an identifier that is not a UUID
    qint64 m_creationMSecs = NoDate;
    qint64 m_changeMSecs = NoDate;
    // One allocation holds the to-one targets and the to-many lists (a list exists only while
    // it is not empty), starting at m_toOne.
    BaseObject **m_toOne = nullptr;
    ObjectList **m_toMany = nullptr;
    // Only the attributes that have a value take a cell, one after the other in slot order:
    // a text or data value its QString or QByteArray, every other type 8 bytes (a number, a
    // flag, milliseconds since the epoch, a Julian day). Bit i of m_cellMask says whether
    // attribute BaseObjectSlots::Count + i has a cell. Most attributes of most objects are
    // empty, so this holds a tree in a fraction of what a value slot for each would take.
    char *m_cells = nullptr;
    quint64 m_cellMask = 0;
    // Save bookkeeping.
    quint64 m_dirtyToManyMask = 0;
    int m_registryIndex = -1;
    bool m_isBookmarked = false;
    bool m_isPrivate = false;
    bool m_uuidLowerCase = false;
    bool m_deleted = false;
    bool m_inStore = false;
    bool m_rowDirty = false;
    bool m_inSaveSet = false;
    bool m_slotsOwned = false; // the block at m_toOne was allocated by the object
    bool m_cellsOwned = false;
    quint16 m_cellCapacity = 0; // the bytes of the block at m_cells
    // Where the object stands in the context's change batch (a BatchState of the context),
    // and whether it is on the batch's list already.
    quint8 m_batchState = 0;
    bool m_inBatchList = false;
    // Whether the context is to call updateCachedValues() at the end of the batch.
    bool m_cachedValuesPending = false;
    // Whether every relationship of the object that reaches objects loaded on demand holds
    // its stored values, read for this object before the rest of the tree.
    bool m_readOnDemand = false;
    // The same for the relationships that reach persons and families while they are not all
    // read (RelationshipDescription::reachesFirstPart).
    bool m_firstPartRead = false;
};

Q_DECLARE_METATYPE(BaseObject *)
Q_DECLARE_METATYPE(ObjectList)

// Base attribute slots, the same in every entity.
namespace BaseObjectSlots {
inline constexpr int UniqueID = 0;
inline constexpr int CreationDate = 1;
inline constexpr int ChangeDate = 2;
inline constexpr int IsBookmarked = 3;
inline constexpr int IsPrivate = 4;
inline constexpr int Count = 5;
} // namespace BaseObjectSlots
