#include "MergeBlockingIndex.h"

#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"

#include <QStringList>

namespace {

QString decadeOf(int year)
{
    return year ? QString::number(year / 10) : QStringLiteral("?");
}

} // namespace

QString MergeBlockingIndex::intern(const QString &text)
{
    if (text.isEmpty())
        return {};
    auto it = m_interned.constFind(text);
    if (it != m_interned.constEnd())
        return *it;
    return *m_interned.insert(text);
}

std::vector<QString> MergeBlockingIndex::keysFor(const QString &entityName,
                                                 const MergeFingerprint &f)
{
    std::vector<QString> keys;
    if (entityName == QLatin1String("Person")) {
        // The surname's sound with the given name's initial; the given name in the decade of
        // birth with the surname's initial (a surname misspelt so that it sounds different); and
        // the surname's sound without its first letter with the given initial in the decade (a
        // surname begun with another letter, Carver and Karver).
        const QString initial = f.secondaryText.left(1);
        if (!f.primaryCode.isEmpty())
            keys.push_back(QLatin1String("s:") + f.primaryCode + QLatin1Char('|') + initial);
        if (!f.secondaryText.isEmpty())
            keys.push_back(QLatin1String("g:") + f.secondaryText + QLatin1Char('|') + decadeOf(f.year1)
                           + QLatin1Char('|') + f.primaryText.left(1));
        if (f.primaryCode.size() > 1)
            keys.push_back(QLatin1String("d:") + f.primaryCode.mid(1) + QLatin1Char('|') + initial
                           + QLatin1Char('|') + decadeOf(f.year1));
        if (keys.empty() && !f.primaryText.isEmpty())
            keys.push_back(QLatin1String("l:") + f.primaryText);
    } else if (entityName == QLatin1String("Place")) {
        if (!f.secondaryText.isEmpty())
            keys.push_back(QLatin1String("p:") + f.secondaryText);
        else if (!f.primaryText.isEmpty())
            keys.push_back(QLatin1String("p:") + f.primaryText);
    } else if (entityName == QLatin1String("PlaceTemplate")) {
        if (!f.secondaryText.isEmpty())
            keys.push_back(QLatin1String("i:") + f.secondaryText);
        if (!f.primaryText.isEmpty())
            keys.push_back(QLatin1String("n:") + f.primaryText);
    } else if (entityName != QLatin1String("Family")) {
        // Sources and repositories: the words of the title or name; short words say little.
        const QStringList words = f.primaryText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words)
            if (word.size() >= 3)
                keys.push_back(QLatin1String("w:") + word);
        if (keys.empty() && !f.primaryText.isEmpty())
            keys.push_back(QLatin1String("w:") + f.primaryText);
    }
    return keys;
}

void MergeBlockingIndex::indexEntity(ManagedObjectContext *context, const QString &entityName)
{
    m_entities.remove(entityName);
    EntityIndex &index = m_entities[entityName];
    if (!context)
        return;
    const ObjectList objects = context->allObjectsOfEntity(entityName);
    index.fingerprints.reserve(objects.size());
    for (BaseObject *object : objects)
        indexObject(entityName, object);
}

void MergeBlockingIndex::indexObject(const QString &entityName, BaseObject *object)
{
    if (!object)
        return;
    EntityIndex &index = m_entities[entityName];
    if (index.byObject.contains(object))
        return;
    const int position = int(index.fingerprints.size());
    index.fingerprints.push_back(
        MergeMatcher::fingerprint(object, [this](const QString &t) { return intern(t); }));
    const MergeFingerprint &f = index.fingerprints.back();
    index.byObject.insert(object, position);
    if (entityName == QLatin1String("Family")) {
        if (f.man)
            index.byPartner[f.man].push_back(position);
        if (f.woman)
            index.byPartner[f.woman].push_back(position);
        return;
    }
    for (const QString &key : keysFor(entityName, f))
        index.buckets[key].push_back(position);
}

void MergeBlockingIndex::clear()
{
    m_entities.clear();
    m_interned.clear();
}

std::vector<const MergeFingerprint *>
MergeBlockingIndex::candidates(const QString &entityName, const MergeFingerprint &incoming) const
{
    std::vector<const MergeFingerprint *> out;
    auto it = m_entities.constFind(entityName);
    if (it == m_entities.constEnd())
        return out;
    const EntityIndex &index = *it;
    std::vector<int> positions;
    for (const QString &key : keysFor(entityName, incoming)) {
        auto bucket = index.buckets.constFind(key);
        if (bucket != index.buckets.constEnd())
            positions.insert(positions.end(), bucket->begin(), bucket->end());
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    out.reserve(positions.size());
    for (int p : positions)
        out.push_back(&index.fingerprints[size_t(p)]);
    return out;
}

std::vector<const MergeFingerprint *> MergeBlockingIndex::familyCandidates(BaseObject *man,
                                                                           BaseObject *woman) const
{
    std::vector<const MergeFingerprint *> out;
    auto it = m_entities.constFind(QStringLiteral("Family"));
    if (it == m_entities.constEnd())
        return out;
    std::vector<int> positions;
    for (BaseObject *partner : {man, woman}) {
        if (!partner)
            continue;
        auto found = it->byPartner.constFind(partner);
        if (found != it->byPartner.constEnd())
            positions.insert(positions.end(), found->begin(), found->end());
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int p : positions)
        out.push_back(&it->fingerprints[size_t(p)]);
    return out;
}

const MergeFingerprint *MergeBlockingIndex::fingerprintOf(const QString &entityName,
                                                          BaseObject *object) const
{
    auto it = m_entities.constFind(entityName);
    if (it == m_entities.constEnd())
        return nullptr;
    auto found = it->byObject.constFind(object);
    return found == it->byObject.constEnd() ? nullptr : &it->fingerprints[size_t(*found)];
}

int MergeBlockingIndex::objectCount(const QString &entityName) const
{
    auto it = m_entities.constFind(entityName);
    return it == m_entities.constEnd() ? 0 : int(it->fingerprints.size());
}

qint64 MergeBlockingIndex::approximateBytes() const
{
    qint64 bytes = 0;
    for (const EntityIndex &index : m_entities) {
        bytes += qint64(index.fingerprints.capacity() * sizeof(MergeFingerprint));
        for (const MergeFingerprint &f : index.fingerprints)
            bytes += qint64(f.children.capacity() * sizeof(BaseObject *));
        for (auto it = index.buckets.cbegin(); it != index.buckets.cend(); ++it)
            bytes += 64 + it.key().size() * 2 + qint64(it->capacity() * sizeof(int));
        bytes += index.byObject.size() * 32;
        bytes += index.byPartner.size() * 48;
    }
    for (const QString &text : m_interned)
        bytes += 48 + text.size() * 2;
    return bytes;
}
