#pragma once

#include <QHash>
#include <QString>

#include <vector>

class BaseObject;
class EntityDescription;
class ManagedObjectContext;
struct RelationshipDescription;

// Brings the objects of an incoming tree into the open tree as the merge has decided: objects
// to add are copied with everything they own and refer to; objects to merge give their values
// and relationships to their counterparts, and what they own is copied onto the counterpart
// unless the counterpart owns the same already (two events that agree, equal citations, notes,
// names, media links), in which case the two become one; dropped objects stay out with what
// they own. Shared vocabulary (event and fact types, labels, groups, templates and their keys,
// media and stories of the same identifier) is matched to the open tree's instead of copied.
// The tree-level records (tree information, saved charts, reports, books and web sites,
// scopes, the change log) stay the open tree's own.
class MergeTreeCopier
{
public:
    enum class Kind : quint8 { Unresolved, Copy, Merged, Shared, Skip };

    MergeTreeCopier(ManagedObjectContext *incoming, ManagedObjectContext *target);

    // Media files are copied only from inside the incoming folder into the target folder.
    void setMediaFolders(const QString &incomingFolder, const QString &targetFolder);

    void setMerged(BaseObject *incoming, BaseObject *kept);
    void setShared(BaseObject *incoming, BaseObject *existing);
    void setDropped(BaseObject *incoming);

    // Makes the changes in the target tree (inside the caller's undo group).
    void run();

    BaseObject *counterpart(BaseObject *incoming) const;
    Kind kindOf(BaseObject *incoming) const;
    int copiedObjectCount() const { return m_copied; }
    int copiedMediaFileCount() const { return m_copiedFiles; }

    static bool isTreeLevelEntity(const EntityDescription *entity);
    // Entities matched to the open tree's own by identifier or name instead of copied.
    static bool isSharedEntity(const EntityDescription *entity);

private:
    struct Resolution
    {
        BaseObject *target = nullptr;
        Kind kind = Kind::Unresolved;
    };
    // What the copying asks of an entity, worked out once per entity (answered by value: the
    // table grows while objects are decided).
    struct EntityTraits
    {
        bool treeLevel = false;
        bool shared = false;
        bool byName = false;
        bool byIdentifier = false;
        bool templateKeyRelation = false;
        bool person = false;
        bool media = false;
        bool owned = false; // has a link to an owner
    };
    EntityTraits traitsOf(const EntityDescription *entity);
    Kind resolve(BaseObject *incoming);
    Resolution decideOwned(BaseObject *incoming);
    BaseObject *findShared(BaseObject *incoming);
    BaseObject *makeCopy(BaseObject *incoming);
    void copyAttributes(BaseObject *incoming, BaseObject *copy);
    void copyMediaFile(BaseObject *incoming, BaseObject *copy);
    void link(BaseObject *incoming);
    static bool handlesManyToMany(const RelationshipDescription &r);
    void buildSharedTables();

    ManagedObjectContext *m_incoming;
    ManagedObjectContext *m_target;
    QString m_incomingMediaFolder;
    QString m_targetMediaFolder;
    // The decisions by incoming object: the incoming tree's objects by their row numbers in a
    // table (rows are dense: one look-up is one read), others in a hash.
    class Resolutions
    {
    public:
        void setIncomingContext(const ManagedObjectContext *context, qint64 rowLimit)
        {
            m_context = context;
            m_rowLimit = rowLimit;
        }
        Resolution value(const BaseObject *incoming) const;
        void insert(const BaseObject *incoming, const Resolution &resolution);

    private:
        bool inTable(const BaseObject *incoming) const;
        const ManagedObjectContext *m_context = nullptr;
        qint64 m_rowLimit = 0;
        std::vector<Resolution> m_byRow;
        QHash<const BaseObject *, Resolution> m_others;
    };
    Resolutions m_resolutions;
    QHash<const EntityDescription *, EntityTraits> m_traits;
    // Shared vocabulary of the target: "<entity>|<key>" to object.
    QHash<QString, BaseObject *> m_sharedByKey;
    bool m_sharedTablesBuilt = false;
    std::vector<BaseObject *> m_order;
    int m_copied = 0;
    int m_copiedFiles = 0;
};
