#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class BaseObject;
class EntityDescription;

enum class AttributeType { String, Integer, Double, Boolean, Date, DayDate, Data };

enum class DeleteRule { Nullify, Cascade, Deny, NoAction };

// The positions of an entity's attributes (or relationships, or derived properties) by name.
// Names are looked up all the time (every value asked for or set by its key) and an entity has
// a few dozen short ones: a table of open addressing over a hash of the name's length and a few
// of its characters finds one with a single comparison of texts, where a general hash table
// hashes every character first.
class NameIndex
{
public:
    // A name inserted again takes the new position.
    void insert(const QString &name, int position);
    // -1 for a name that is not there.
    int find(QStringView name) const;

private:
    struct Slot
    {
        QString name;
        int position = -1;
    };
    static size_t hashOf(QStringView name);
    size_t slotOf(QStringView name) const;
    std::vector<Slot> m_slots; // a power of two of them, at most half used
    size_t m_used = 0;
};

// One stored attribute. `index` is its slot in every object of the entity (and sub-entities).
struct AttributeDescription
{
    QString name;
    AttributeType type = AttributeType::String;
    QVariant defaultValue;
    int index = -1;
    // A value the object works out from its other values when they change ("cached_" names).
    // Undo keeps no copy of it: restoring what it comes from works it out again.
    bool cached = false;
};

// One relationship. To-one slots and to-many slots are counted separately.
struct RelationshipDescription
{
    QString name;
    QString targetEntityName;
    QString inverseName;
    bool toMany = false;
    bool ordered = false;
    DeleteRule deleteRule = DeleteRule::Nullify;
    int index = -1;
    // Filled in when the schema is finished.
    const EntityDescription *owner = nullptr;
    const EntityDescription *target = nullptr;
    const RelationshipDescription *inverse = nullptr;
    // For to-many relationships: whether the store keeps this side's membership rows
    // (many-to-many storing side, or ordered one-to-many). Otherwise the membership
    // follows from the inverse to-one column or the inverse's rows.
    bool storesRows = false;
    int storeKey = 0;
    // Whether the target's kind includes an entity whose objects are read from the store on
    // first use (see EntityDescription::isLoadedOnDemand()): until they are read, such a
    // relationship's values are not complete.
    bool reachesObjectsLoadedOnDemand = false;
    // For a list that is the inverse of a to-one of objects loaded on demand: whether the store
    // can read one owner's members alone (by the to-one's column), so that an object can have
    // its list read without the whole rest (see ManagedObjectContext::loadObjectsOnDemandOf()).
    bool readsMembersOfOneOwner = false;
    // Whether the relationship's values may be incomplete while persons and families are not
    // read (EntityDescription::isLoadedInFirstPart()): its target's kind includes them, or it
    // is a relationship of a person or family itself.
    bool reachesFirstPart = false;

    bool isToOne() const { return !toMany; }
};

// A value computed from an object (not stored), reachable by key like an attribute.
struct DerivedPropertyDescription
{
    QString name;
    std::function<QVariant(const BaseObject *)> getter;
    std::function<void(BaseObject *, const QVariant &)> setter;
};

// The description of one entity: its name, parent and the attributes and relationships of
// it and its ancestors. Descriptions are built once by ModelSchema and never change.
class EntityDescription
{
public:
    const QString &name() const { return m_name; }
    const EntityDescription *parent() const { return m_parent; }
    bool isAbstract() const { return m_abstract; }
    bool isKindOf(const EntityDescription *other) const;
    bool isKindOf(const QString &entityName) const;

    // Everything below includes inherited properties, parents' first.
    const std::vector<AttributeDescription> &attributes() const { return m_attributes; }
    const std::vector<RelationshipDescription> &relationships() const { return m_relationships; }
    const std::vector<const EntityDescription *> &subEntities() const { return m_subEntities; }
    std::vector<const EntityDescription *> selfAndAllSubEntities() const;

    const AttributeDescription *attribute(const QString &name) const;
    const RelationshipDescription *relationship(const QString &name) const;
    const DerivedPropertyDescription *derivedProperty(const QString &name) const;
    const std::vector<DerivedPropertyDescription> &derivedProperties() const
    {
        return m_derived;
    }
    int attributeIndex(const QString &name) const;

    int toOneCount() const { return m_toOneCount; }
    int toManyCount() const { return m_toManyCount; }
    // The attributes past the base ones whose values take a text-sized cell (texts and data),
    // one bit each from the first such attribute on.
    quint64 wideCellMask() const { return m_wideCellMask; }

    // Objects of an entity loaded on demand (events, facts, citations: most of a tree's rows,
    // few of which a screen shows) are read from the store when first asked for, not when the
    // tree opens. reachesObjectsLoadedOnDemand: this entity or one of its sub-entities is.
    bool isLoadedOnDemand() const { return m_loadedOnDemand; }
    bool reachesObjectsLoadedOnDemand() const { return m_reachesLoadedOnDemand; }
    // Whether a to-one relationship of the entity reaches such objects.
    bool hasToOneReachingObjectsLoadedOnDemand() const { return m_toOneReachesLoadedOnDemand; }
    // Whether an object of the entity can have what it reaches of those objects read for it
    // alone: every such relationship is a to-one, a list the store keeps rows of, or a list
    // whose members of one owner the store reads (RelationshipDescription::readsMembersOfOneOwner).
    bool readsObjectsLoadedOnDemandAlone() const { return m_readsLoadedOnDemandAlone; }
    // Persons and families of a large tree are read on demand too, before the rest and apart
    // from it (the first part): a fetch of them reads them all, one looked up or reached reads
    // alone. reachesFirstPart: this entity or one of its sub-entities is such a kind.
    bool isLoadedInFirstPart() const { return m_loadedInFirstPart; }
    bool reachesFirstPart() const { return m_reachesFirstPart; }
    bool hasToOneReachingFirstPart() const { return m_toOneReachesFirstPart; }
    // Whether an object of the entity can have its relationships that reach the first part made
    // complete for it alone (ManagedObjectContext::loadObjectsOnDemandOf()): a person's or
    // family's lists are each the inverse of a to-one of objects read at the open, rows of the
    // to-many table, a list read by owner, or part of the rest; another kind's such
    // relationships are to-ones.
    bool readsFirstPartAlone() const { return m_readsFirstPartAlone; }

private:
    friend class ModelSchema;
    friend class EntityBuilder;

    QString m_name;
    const EntityDescription *m_parent = nullptr;
    bool m_abstract = false;
    std::vector<AttributeDescription> m_attributes;
    std::vector<RelationshipDescription> m_relationships;
    std::vector<DerivedPropertyDescription> m_derived;
    std::vector<const EntityDescription *> m_subEntities;
    NameIndex m_attributeByName;
    NameIndex m_relationshipByName;
    NameIndex m_derivedByName;
    int m_toOneCount = 0;
    int m_toManyCount = 0;
    quint64 m_wideCellMask = 0;
    bool m_loadedOnDemand = false;
    bool m_reachesLoadedOnDemand = false;
    bool m_toOneReachesLoadedOnDemand = false;
    bool m_readsLoadedOnDemandAlone = false;
    bool m_loadedInFirstPart = false;
    bool m_reachesFirstPart = false;
    bool m_toOneReachesFirstPart = false;
    bool m_readsFirstPartAlone = false;
};
