#include "EntityDescription.h"

bool EntityDescription::isKindOf(const EntityDescription *other) const
{
    for (const EntityDescription *e = this; e; e = e->m_parent) {
        if (e == other)
            return true;
    }
    return false;
}

bool EntityDescription::isKindOf(const QString &entityName) const
{
    for (const EntityDescription *e = this; e; e = e->m_parent) {
        if (e->m_name == entityName)
            return true;
    }
    return false;
}

std::vector<const EntityDescription *> EntityDescription::selfAndAllSubEntities() const
{
    std::vector<const EntityDescription *> result{this};
    for (size_t i = 0; i < result.size(); ++i) {
        for (const EntityDescription *sub : result[i]->m_subEntities)
            result.push_back(sub);
    }
    return result;
}

const AttributeDescription *EntityDescription::attribute(const QString &name) const
{
    const auto it = m_attributeByName.constFind(name);
    return it == m_attributeByName.constEnd() ? nullptr : &m_attributes[size_t(*it)];
}

const RelationshipDescription *EntityDescription::relationship(const QString &name) const
{
    const auto it = m_relationshipByName.constFind(name);
    return it == m_relationshipByName.constEnd() ? nullptr : &m_relationships[size_t(*it)];
}

const DerivedPropertyDescription *EntityDescription::derivedProperty(const QString &name) const
{
    const auto it = m_derivedByName.constFind(name);
    return it == m_derivedByName.constEnd() ? nullptr : &m_derived[size_t(*it)];
}

int EntityDescription::attributeIndex(const QString &name) const
{
    const AttributeDescription *a = attribute(name);
    return a ? a->index : -1;
}
