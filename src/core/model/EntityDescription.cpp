/*
 * Answers kind and property lookups on entity descriptions, and implements the name table behind
 * them. A lookup by name asks the matching NameIndex for a position and returns a pointer into the
 * entity's own vector, or null for an unknown name. Positions must therefore keep matching the
 * order of those vectors.
 */
#include "EntityDescription.h"

#include <algorithm>
#include <cstring>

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
    // Goes by index because the vector grows during the loop, which would invalidate iterators.
    // Parents come before their sub-entities, level by level.
    for (size_t i = 0; i < result.size(); ++i) {
        for (const EntityDescription *sub : result[i]->m_subEntities)
            result.push_back(sub);
    }
    return result;
}

inline size_t NameIndex::hashOf(QStringView name)
{
    // Many names share their start ("cached_…"): their length, ends and middles tell them apart.
    const qsizetype n = name.size();
    quint64 h = quint64(n) * 0x9E3779B97F4A7C15ULL;
    if (n > 0) {
        const QChar *c = name.data();
        // Samples four characters, which may coincide in short names: with a length of 8 they are
        // at 7, 4, 2 and 6.
        h ^= quint64(c[n - 1].unicode()) | quint64(c[n / 2].unicode()) << 16
             | quint64(c[(n - 1) / 3].unicode()) << 32 | quint64(c[n - 1 - (n - 1) / 4].unicode()) << 48;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
    }
    return size_t(h);
}

inline size_t NameIndex::slotOf(QStringView name) const
{
    // The slot holding the name, or the empty one where it would go.
    const size_t mask = m_slots.size() - 1;
    // Masking works only with a power of two slots, and the search ends only because an empty slot
    // always exists; insert() maintains both. The table must not be empty.
    for (size_t i = hashOf(name) & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.position < 0
            || (slot.name.size() == name.size()
                && std::memcmp(slot.name.constData(), name.data(), size_t(name.size()) * sizeof(QChar)) == 0))
            return i;
    }
}

void NameIndex::insert(const QString &name, int position)
{
    // Grows before more than half would be used: the ninth name in 16 slots moves everything to
    // 32. Entries are inserted afresh since their slots depend on the size.
    if (2 * (m_used + 1) > m_slots.size()) {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(16, 2 * old.size()), Slot{});
        m_used = 0;
        for (Slot &slot : old)
            if (slot.position >= 0)
                insert(slot.name, slot.position);
    }
    Slot &slot = m_slots[slotOf(name)];
    if (slot.position < 0) {
        slot.name = name;
        ++m_used;
    }
    slot.position = position;
}

int NameIndex::find(QStringView name) const
{
    // An empty slot holds position -1, which doubles as the answer for a missing name.
    return m_slots.empty() ? -1 : m_slots[slotOf(name)].position;
}

const AttributeDescription *EntityDescription::attribute(const QString &name) const
{
    const int i = m_attributeByName.find(name);
    return i < 0 ? nullptr : &m_attributes[size_t(i)];
}

const RelationshipDescription *EntityDescription::relationship(const QString &name) const
{
    const int i = m_relationshipByName.find(name);
    return i < 0 ? nullptr : &m_relationships[size_t(i)];
}

const DerivedPropertyDescription *EntityDescription::derivedProperty(const QString &name) const
{
    const int i = m_derivedByName.find(name);
    return i < 0 ? nullptr : &m_derived[size_t(i)];
}

int EntityDescription::attributeIndex(const QString &name) const
{
    const AttributeDescription *a = attribute(name);
    return a ? a->index : -1;
}
