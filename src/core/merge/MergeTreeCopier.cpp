/*
 * Brings one tree into another in three passes: each incoming object is resolved to a target and a
 * kind, then values are written, then links are set. The passes share the table of resolutions,
 * and a decision found there is final, so merged, shared and dropped objects have to be registered
 * before the run starts. Deciding an owned object first decides its owners, which makes the first
 * pass recursive. The order list collects the copied and merged objects, the two kinds that
 * receive values in the second pass.
 */
#include "MergeTreeCopier.h"

#include "core/merge/MergeMatcher.h"
#include "core/merge/ObjectMerger.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QStringList &treeLevelEntityNames()
{
    static const QStringList names{QStringLiteral("FamilyTreeInformation"), QStringLiteral("ChangeLogEntry"),
                                   QStringLiteral("ChangeLogSubEntry"), QStringLiteral("Scope"),
                                   QStringLiteral("SavedChart"), QStringLiteral("SavedReport"),
                                   QStringLiteral("SavedBook"), QStringLiteral("SavedWebsite")};
    return names;
}

bool isTemplateKeyRelation(const EntityDescription *e)
{
    return e->name().endsWith(QLatin1String("TemplateKeyRelation"));
}

bool matchesByName(const EntityDescription *e)
{
    return e->isKindOf(QStringLiteral("ConclusionType")) || e->name() == QLatin1String("Label")
           || e->name() == QLatin1String("PersonGroup") || e->name().endsWith(QLatin1String("Template"))
           || e->name().endsWith(QLatin1String("TemplateKey"));
}

// Narrower than matchesByName: labels and person groups have no identifier to go by and match by
// name alone.
bool matchesByIdentifier(const EntityDescription *e)
{
    return e->isKindOf(QStringLiteral("ConclusionType")) || e->name().endsWith(QLatin1String("Template"))
           || e->name().endsWith(QLatin1String("TemplateKey"));
}

// The entity and the kind are part of the key, so a label named "work" is stored as
// "Label|name:work" and can't meet a template of that name or an identifier "work".
QString key(const EntityDescription *e, const char *kind, const QString &value)
{
    return e->name() + QLatin1Char('|') + QLatin1String(kind) + value;
}

// A file name not yet used in the folder, keeping the extension.
QString freeFileName(const QDir &folder, const QString &name)
{
    if (!folder.exists(name))
        return name;
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Counting starts at 2, and only the last extension is split off: if "photo.old.jpg" is taken,
    // "photo.old-2.jpg" is tried, then "photo.old-3.jpg".
    for (int n = 2;; ++n) {
        const QString candidate = base + QLatin1Char('-') + QString::number(n) + suffix;
        if (!folder.exists(candidate))
            return candidate;
    }
}

} // namespace

MergeTreeCopier::EntityTraits MergeTreeCopier::traitsOf(const EntityDescription *entity)
{
    auto it = m_traits.find(entity);
    if (it != m_traits.end())
        return *it;
    EntityTraits t;
    t.treeLevel = isTreeLevelEntity(entity);
    t.shared = isSharedEntity(entity);
    t.byName = matchesByName(entity);
    t.byIdentifier = matchesByIdentifier(entity);
    t.templateKeyRelation = isTemplateKeyRelation(entity);
    t.person = entity->isKindOf(QStringLiteral("Person"));
    t.media = entity->isKindOf(QStringLiteral("BaseMedia"));
    // One owner link is enough to send an entity's objects through decideOwned.
    for (const RelationshipDescription &r : entity->relationships())
        t.owned = t.owned || ObjectMerger::isOwnerLink(r);
    return *m_traits.insert(entity, t);
}

// Decides between the row table and the hash, for reading and writing alike. An object's row
// number must therefore not change between the two, or its decision would not be found again. The
// limit keeps one very high row number from blowing up the table.
bool MergeTreeCopier::Resolutions::inTable(const BaseObject *incoming) const
{
    const qint64 row = incoming->rowID();
    return row > 0 && row < m_rowLimit && incoming->managedObjectContext() == m_context;
}

MergeTreeCopier::Resolution MergeTreeCopier::Resolutions::value(const BaseObject *incoming) const
{
    if (inTable(incoming)) {
        const size_t row = size_t(incoming->rowID());
        // A row past the end of the table has had no decision yet and reads as Unresolved.
        return row < m_byRow.size() ? m_byRow[row] : Resolution();
    }
    return m_others.value(incoming);
}

void MergeTreeCopier::Resolutions::insert(const BaseObject *incoming, const Resolution &resolution)
{
    if (inTable(incoming)) {
        const qint64 row = incoming->rowID();
        // Grows at least to double, so rising row numbers don't cause a resize each: with 100
        // entries, row 100 gives 200 entries, while row 5000 gives 5001.
        if (size_t(row) >= m_byRow.size())
            m_byRow.resize(std::max(size_t(row) + 1, m_byRow.size() * 2));
        m_byRow[size_t(row)] = resolution;
    } else {
        m_others.insert(incoming, resolution);
    }
}

// With 10,000 incoming objects the row limit is 2 * 10,000 + 65,536 = 85,536. Without an incoming
// context the limit stays 0 and every decision goes to the hash.
MergeTreeCopier::MergeTreeCopier(ManagedObjectContext *incoming, ManagedObjectContext *target)
    : m_incoming(incoming)
    , m_target(target)
{
    // Rows of the incoming tree's objects go into the table while they stay near their number.
    if (incoming)
        m_resolutions.setIncomingContext(incoming,
                                         2 * qint64(incoming->countForEntity(QStringLiteral("BaseObject"))) + (1 << 16));
}

void MergeTreeCopier::setMediaFolders(const QString &incomingFolder, const QString &targetFolder)
{
    m_incomingMediaFolder = incomingFolder;
    m_targetMediaFolder = targetFolder;
}

// The object is queued here because resolve returns at once for a decided object and would not
// queue it for the values pass.
void MergeTreeCopier::setMerged(BaseObject *incoming, BaseObject *kept)
{
    m_resolutions.insert(incoming, {kept, Kind::Merged});
    m_order.push_back(incoming);
}

// Not queued, so the existing object keeps its values as they are; link still visits the pair.
void MergeTreeCopier::setShared(BaseObject *incoming, BaseObject *existing)
{
    m_resolutions.insert(incoming, {existing, Kind::Shared});
}

// The null target makes link pass the object by, and the Skip kind makes decideOwned leave out
// what it owns.
void MergeTreeCopier::setDropped(BaseObject *incoming)
{
    m_resolutions.insert(incoming, {nullptr, Kind::Skip});
}

BaseObject *MergeTreeCopier::counterpart(BaseObject *incoming) const
{
    return m_resolutions.value(incoming).target;
}

MergeTreeCopier::Kind MergeTreeCopier::kindOf(BaseObject *incoming) const
{
    return m_resolutions.value(incoming).kind;
}

bool MergeTreeCopier::isTreeLevelEntity(const EntityDescription *entity)
{
    return treeLevelEntityNames().contains(entity->name());
}

bool MergeTreeCopier::isSharedEntity(const EntityDescription *entity)
{
    return matchesByName(entity) || entity->isKindOf(QStringLiteral("BaseMedia"))
           || entity->name() == QLatin1String("Story") || entity->name() == QLatin1String("ToDo");
}

// Indexes the target's vocabulary once, on the first look-up that a unique ID doesn't answer. That
// comes before the first shared object is copied, and later copies are not entered, so incoming
// objects are matched to what the open tree had and not to each other.
void MergeTreeCopier::buildSharedTables()
{
    if (m_sharedTablesBuilt)
        return;
    m_sharedTablesBuilt = true;
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities()) {
        if (!isSharedEntity(e))
            continue;
        for (BaseObject *o : m_target->allObjectsOfEntity(e->name(), false)) {
            if (matchesByIdentifier(e)) {
                const QString identifier = o->value(QStringLiteral("identifier")).toString();
                if (!identifier.isEmpty())
                    m_sharedByKey.insert(key(e, "id:", identifier), o);
            }
            if (matchesByName(e)) {
                const QString name = MergeMatcher::fold(o->value(QStringLiteral("name")).toString());
                // Of several objects with the same folded name, the first one read stays the
                // match.
                if (!name.isEmpty() && !m_sharedByKey.contains(key(e, "name:", name)))
                    m_sharedByKey.insert(key(e, "name:", name), o);
            }
        }
    }
}

BaseObject *MergeTreeCopier::findShared(BaseObject *incoming)
{
    const EntityDescription *e = incoming->entity();
    // The same unique ID wins over identifier and name, but only for exactly the same entity.
    if (BaseObject *same = m_target->objectForUniqueID(incoming->uniqueID(), e->name());
        same && same->entity() == e)
        return same;
    buildSharedTables();
    const EntityTraits traits = traitsOf(e);
    if (traits.byIdentifier) {
        // A set identifier settles the matter: if the open tree doesn't have it, the result is
        // null and the object is copied, even when a name would match. The name is tried only for
        // objects without an identifier.
        const QString identifier = incoming->value(QStringLiteral("identifier")).toString();
        if (!identifier.isEmpty())
            return m_sharedByKey.value(key(e, "id:", identifier));
    }
    if (traits.byName) {
        const QString name = MergeMatcher::fold(incoming->value(QStringLiteral("name")).toString());
        if (!name.isEmpty())
            return m_sharedByKey.value(key(e, "name:", name));
    }
    // Entities with neither trait had only the unique ID to match by.
    return nullptr;
}

// Only inserts the object. Its values follow in copyAttributes and its relationships in link, once
// every object has its target.
BaseObject *MergeTreeCopier::makeCopy(BaseObject *incoming)
{
    // The copy keeps the original's unique ID unless the open tree has an object with it.
    BaseObject *copy = m_target->insertNewObjectKeepingUniqueIDOf(incoming);
    ++m_copied;
    return copy;
}

// Decides an owned object by what became of its owners. One owner that stays out keeps it out,
// whatever the others are; otherwise one copied owner is enough to copy it; otherwise it is looked
// for among the objects of a merged owner. Resolving an owner may lead back here for that owner's
// own owners.
MergeTreeCopier::Resolution MergeTreeCopier::decideOwned(BaseObject *incoming)
{
    const EntityDescription *e = incoming->entity();
    const bool templateKeyRelation = traitsOf(e).templateKeyRelation;
    bool anyCopy = false;
    bool anyOwner = false;
    const RelationshipDescription *mergedLink = nullptr;
    BaseObject *mergedOwner = nullptr;
    for (const RelationshipDescription &r : e->relationships()) {
        if (!ObjectMerger::isOwnerLink(r))
            continue;
        // A template's structure follows the template alone.
        if (templateKeyRelation && !r.name.endsWith(QLatin1String("Template")))
            continue;
        BaseObject *owner = incoming->toOne(&r);
        if (!owner)
            continue;
        anyOwner = true;
        switch (resolve(owner)) {
        case Kind::Copy:
            anyCopy = true;
            break;
        case Kind::Merged: {
            // Of several merged owners, the one with the fewest owned objects is searched.
            BaseObject *kept = counterpart(owner);
            // A to-one link counts as 0 and so is preferred to a list that has members. Between
            // kept owners with 40 and 3 owned objects the one with 3 is searched, as each
            // candidate costs a full comparison.
            auto ownedCount = [](BaseObject *o, const RelationshipDescription *link) {
                return link->inverse->toMany ? o->toMany(link->inverse).size() : size_t(0);
            };
            if (!mergedLink || ownedCount(kept, &r) < ownedCount(mergedOwner, mergedLink)) {
                mergedLink = &r;
                mergedOwner = kept;
            }
            break;
        }
        case Kind::Skip:
        case Kind::Unresolved:
            // Linked to something that stays out: it stays out too.
            return {nullptr, Kind::Skip};
        // A shared owner asks for neither a copy nor a search, so an object with only shared
        // owners ends as Skip below.
        case Kind::Shared:
            break;
        }
    }
    if (!anyOwner)
        return {nullptr, Kind::Skip}; // an orphan
    if (anyCopy)
        return {makeCopy(incoming), Kind::Copy};
    if (!mergedLink)
        return {nullptr, Kind::Skip}; // belongs to the open tree's own vocabulary
    const RelationshipDescription *back = mergedLink->inverse;
    if (!back->toMany) {
        // A single owned value (a coordinate): the open tree's stays and takes what it lacks.
        if (BaseObject *existing = mergedOwner->toOne(back))
            return {existing, Kind::Merged};
        return {makeCopy(incoming), Kind::Copy};
    }
    // Translates an incoming object to its target for the comparison. It has to be resolved first,
    // since a link may point to an object the run hasn't reached yet; one that stays out gives
    // null.
    const ObjectMerger::Resolver resolver = [this](BaseObject *o) -> BaseObject * {
        if (!o)
            return nullptr;
        resolve(o);
        return counterpart(o);
    };
    // Copies are not linked before the last pass, so the candidates are the objects the kept owner
    // already had. Several incoming objects may end at the same candidate.
    for (BaseObject *candidate : mergedOwner->toMany(back))
        if (ObjectMerger::areEquivalent(candidate, incoming, mergedLink, resolver))
            return {candidate, Kind::Merged};
    return {makeCopy(incoming), Kind::Copy};
}

MergeTreeCopier::Kind MergeTreeCopier::resolve(BaseObject *incoming)
{
    // Decisions registered by the caller and those made earlier in the run both end here, so an
    // object is decided and copied at most once.
    if (const Kind known = m_resolutions.value(incoming).kind; known != Kind::Unresolved)
        return known;
    const EntityTraits traits = traitsOf(incoming->entity());
    Resolution r;
    // Guards against a cycle of owners (none in the model; a broken tree stays out).
    m_resolutions.insert(incoming, {nullptr, Kind::Skip});
    if (traits.treeLevel) {
        r.kind = Kind::Skip;
    } else if (traits.shared) {
        if (BaseObject *existing = findShared(incoming))
            r = {existing, Kind::Shared};
        else
            r = {makeCopy(incoming), Kind::Copy};
    } else {
        // An entity without any owner link has nothing to depend on and is copied outright.
        r = traits.owned ? decideOwned(incoming) : Resolution{makeCopy(incoming), Kind::Copy};
    }
    // Replaces the provisional Skip from above. Until this point a look-up from further down the
    // recursion sees the object as staying out.
    m_resolutions.insert(incoming, r);
    // Shared and skipped objects take no values from the incoming side and are not queued.
    if (r.kind == Kind::Copy || r.kind == Kind::Merged)
        m_order.push_back(incoming);
    return r.kind;
}

void MergeTreeCopier::copyAttributes(BaseObject *incoming, BaseObject *copy)
{
    // Only what is set: an unset value reads as its default on the copy as well. The unique
    // ID came with the insertion.
    copy->copyStoredValuesOf(incoming);
    if (traitsOf(incoming->entity()).media)
        copyMediaFile(incoming, copy);
}

// Copies the file behind a media object and stores the name it got in the target folder. With an
// empty name or a folder not set there is nothing to copy and the stored name stays.
void MergeTreeCopier::copyMediaFile(BaseObject *incoming, BaseObject *copy)
{
    const QString name = incoming->value(QStringLiteral("fileName")).toString();
    if (name.isEmpty() || m_incomingMediaFolder.isEmpty() || m_targetMediaFolder.isEmpty())
        return;
    // Only files that really lie inside the incoming media folder are taken, whatever the
    // stored name says (no "..", no links out of the folder).
    const QString folder = QFileInfo(m_incomingMediaFolder).canonicalFilePath();
    // The canonical path has links and ".." worked out and is empty for a file that doesn't exist,
    // so a missing file is treated like one outside the folder: the copy loses its file name.
    const QString source = QFileInfo(QDir(m_incomingMediaFolder).filePath(name)).canonicalFilePath();
    // The slash belongs to the test: without it the folder "/a/media" would also accept
    // "/a/media2/x.jpg".
    if (folder.isEmpty() || source.isEmpty() || !source.startsWith(folder + QLatin1Char('/'))
        || !QFileInfo(source).isFile()) {
        qWarning() << "Merge: media file outside the media folder left out:" << name;
        copy->setValue(QStringLiteral("fileName"), QString());
        return;
    }
    QDir target(m_targetMediaFolder);
    if (!target.exists() && !QDir().mkpath(m_targetMediaFolder))
        return;
    // Subfolders are not kept: "2020/a.jpg" arrives as "a.jpg", or as "a-2.jpg" if that name is
    // taken. QFile::copy doesn't overwrite, so a free name is needed.
    const QString targetName = freeFileName(target, QFileInfo(source).fileName());
    if (!QFile::copy(source, target.filePath(targetName))) {
        qWarning() << "Merge: could not copy the media file" << name;
        return;
    }
    ++m_copiedFiles;
    copy->setValue(QStringLiteral("fileName"), targetName);
}

// Both ends of a many-to-many relationship come past link, and this picks the one that does the
// work. An ordered end wins over an unordered one, so that its order is carried over; then the
// smaller name decides, then the entity name. The last test allows equality, so a relationship
// that is its own inverse is still handled.
bool MergeTreeCopier::handlesManyToMany(const RelationshipDescription &r)
{
    if (r.ordered != r.inverse->ordered)
        return r.ordered;
    if (r.name != r.inverse->name)
        return r.name < r.inverse->name;
    return r.owner->name() <= r.inverse->owner->name();
}

// Repeats the incoming object's relationships between the targets. Shared and merged objects pass
// through here as well, which is how an existing object gets its links to newly copied ones.
void MergeTreeCopier::link(BaseObject *incoming)
{
    const Resolution self = m_resolutions.value(incoming);
    BaseObject *mine = self.target;
    if (!mine)
        return;
    const bool selfCopy = self.kind == Kind::Copy;
    for (const RelationshipDescription &r : incoming->entity()->relationships()) {
        if (!r.inverse)
            continue;
        if (!r.toMany) {
            if (r.inverse->toMany)
                continue; // set from the to-many side, in its order
            BaseObject *other = incoming->toOne(&r);
            if (!other)
                continue;
            const Resolution their = m_resolutions.value(other);
            if (!their.target || mine->toOne(&r) == their.target)
                continue;
            // A new object takes its links; an object of the open tree only fills what it lacks.
            bool set = selfCopy;
            // An existing object never gives up a link it has. If the other side is a copy, a free
            // place on this side is enough; if both existed before, both ends must be free, since
            // setting the link would otherwise take the other object from its partner.
            if (!set && their.kind == Kind::Copy)
                set = !mine->toOne(&r);
            else if (!set)
                set = !mine->toOne(&r) && !their.target->toOne(r.inverse);
            if (set)
                mine->setToOne(&r, their.target);
            continue;
        }
        const ObjectList &members = incoming->toMany(&r);
        if (members.empty())
            continue;
        const bool manyToMany = r.inverse->toMany;
        if (manyToMany && !handlesManyToMany(r))
            continue;
        for (BaseObject *member : members) {
            const Resolution their = m_resolutions.value(member);
            if (!their.target)
                continue;
            // A copied member always goes to this owner. A member that was already in the open
            // tree moves only if it has no owner there, so it isn't pulled away from another
            // object.
            if (!manyToMany) {
                // The member's owner or reference is set unless the open tree's object has one.
                if (their.kind == Kind::Copy || !their.target->toOne(r.inverse))
                    mine->addToMany(&r, their.target);
                continue;
            }
            mine->addToMany(&r, their.target); // answers at once when they are linked already
        }
    }
}

void MergeTreeCopier::run()
{
    // The lists are read once and serve both the deciding and the linking pass, so both see the
    // same objects in the same order. Tree-level entities are left out from the start.
    std::vector<ObjectList> objectsByEntity;
    for (const EntityDescription *e : ModelSchema::instance().concreteEntities())
        if (!traitsOf(e).treeLevel)
            objectsByEntity.push_back(m_incoming->allObjectsOfEntity(e->name(), false));
    // Decide (and make) every object first, so that links always find their other side.
    for (const ObjectList &objects : objectsByEntity)
        for (BaseObject *o : objects)
            resolve(o);
    // Values wait until everything is decided: filling a kept object earlier would change what
    // areEquivalent compares for the objects still to come.
    for (BaseObject *o : m_order) {
        const Resolution r = m_resolutions.value(o);
        if (r.kind == Kind::Copy) {
            copyAttributes(o, r.target);
        } else if (r.kind == Kind::Merged) {
            // The names are compared before the fill, because filling an empty first or last name
            // changes the kept person's name.
            if (traitsOf(o->entity()).person)
                ObjectMerger::keepDifferingName(r.target, o);
            ObjectMerger::fillEmptyAttributes(r.target, o);
        }
    }
    // Links come last, when each target exists and the existing objects' own relationships are no
    // longer needed for decisions.
    for (const ObjectList &objects : objectsByEntity)
        for (BaseObject *o : objects)
            link(o);
}
