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
    QHash<BaseObject *, Resolution> m_resolutions;
    // Shared vocabulary of the target: "<entity>|<key>" to object.
    QHash<QString, BaseObject *> m_sharedByKey;
    bool m_sharedTablesBuilt = false;
    std::vector<BaseObject *> m_order;
    int m_copied = 0;
    int m_copiedFiles = 0;
};
