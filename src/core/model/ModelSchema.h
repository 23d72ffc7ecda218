#pragma once

#include "core/model/EntityDescription.h"

class ObjectArena;

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The family-tree model: every entity description, built once, plus the factory that makes
// the C++ object for an entity (the class registered for it or for its nearest ancestor).
class ModelSchema
{
public:
    static const ModelSchema &instance();

    const EntityDescription *entity(const QString &name) const;
    const std::vector<const EntityDescription *> &entities() const { return m_entityList; }
    std::vector<const EntityDescription *> concreteEntities() const;

    // With an arena the object and its slots live there (destroy it with ~BaseObject only),
    // with cells for the attributes of cellMask (see BaseObject); without, it is an ordinary
    // heap object.
    BaseObject *createObject(const EntityDescription *entity, ObjectArena *arena = nullptr,
                             quint64 cellMask = 0) const;

    // Slot of an attribute of an entity; -1 when unknown. For typed accessors.
    static int attributeIndex(const QString &entityName, const QString &attribute);
    static const RelationshipDescription *relationship(const QString &entityName,
                                                       const QString &name);

    // Whether persons and families can be left to the first part read on demand: every
    // relationship that reaches them can be made complete for one object alone
    // (EntityDescription::readsFirstPartAlone()), and the rest's objects reach them only by
    // to-ones.
    bool defersFirstPart() const { return m_defersFirstPart; }

    // Problems of the description set (missing inverses, mismatched types); empty when sound.
    QStringList validate() const;

private:
    ModelSchema();
    void build();
    void finish();

    friend class EntityBuilder;
    std::vector<std::unique_ptr<EntityDescription>> m_entities;
    std::vector<const EntityDescription *> m_entityList;
    QHash<QString, EntityDescription *> m_byName;
    bool m_defersFirstPart = false;
    struct Factory
    {
        size_t size = 0;
        BaseObject *(*make)(void *memory, const EntityDescription *entity, void *slotMemory,
                            quint64 cellMask) = nullptr;
    };
    template<typename T>
    void registerClass(const char *entityName);
    QHash<QString, Factory> m_factories;
};
