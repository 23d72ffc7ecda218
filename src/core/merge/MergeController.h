#pragma once

#include "core/merge/ConflictResolutionControllerConflict.h"
#include "core/merge/MergeBlockingIndex.h"
#include "core/merge/MergeMatcher.h"

#include "platform/Error.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class BaseObject;
class CoreDataPackageController;
class DuplicateFinder;
class MergeDuplicateObjectsUserQuery;
class ManagedObjectContext;
class MergeControllerDatabase;
class MergeControllerDelegateProtocol;
class MergeUserQuery;

// Merges another tree into the open one with the user: the other database package (read-only,
// in its own context) or a GEDCOM file (read into a temporary package). The open tree is backed
// up first. Every incoming place template, place, repository, source, person and family is
// matched against the open tree through a blocking index: an equal unique identifier merges
// without a question, and so does the one object of the open tree that agrees with it in
// everything the matcher compares (when no other does and no other incoming object took it);
// otherwise a best score of 0.5 or more asks the user (merge, drop or add), anything lower is
// added. Nothing changes in the open tree until every question is answered; then the
// decisions are carried out as one undoable change, "Merge Databases". Main thread only.
class MergeController : public QObject
{
    Q_OBJECT
public:
    enum MergeMode { DatabasePackageMode = 0, GedcomFileMode = 1, ListedDatabaseMode = 2,
                     DuplicateEntriesMode = 3 };
    enum Decision { Undecided = 0, MergeDecision, DropDecision, AddDecision };
    // The key of the failure's header text in an error's user information.
    static inline const QString FailedHeaderTextKey = QStringLiteral("MergeFailedViewHeaderText");
    static inline const QString ErrorDomain = QStringLiteral("Merge");
    static constexpr double QueryThreshold = 0.5;
    // Counterparts below this score are not offered.
    static constexpr double ListThreshold = 0.3;

    MergeController();
    ~MergeController() override;
    void teardown();

    void setMergeControllerDelegate(MergeControllerDelegateProtocol *delegate) { m_delegate = delegate; }
    MergeControllerDelegateProtocol *mergeControllerDelegate() const { return m_delegate; }
    int mergeMode() const { return m_mode; }
    void setMergeMode(int mode) { m_mode = mode; }
    QUrl fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl &url) { m_fileURL = url; }
    void setDisableChangeLog(bool disable) { m_disableChangeLog = disable; }
    bool disableChangeLog() const { return m_disableChangeLog; }
    void setObjectsToUseUniqueIDs(const QStringList &ids) { m_objectsToUseUniqueIDs = ids; }
    // The backup before the merge; tests put a failing one in its place.
    using BackupFunction = std::function<Error(CoreDataPackageController *)>;
    void setBackupFunction(BackupFunction backup) { m_backup = std::move(backup); }

    void startMergingDatabases();
    // The search for duplicates inside the open tree (mode 3): without an entity the delegate
    // is asked for one first. Persons, families, sources and places are searched, in steps that
    // report their progress; the objects with possible duplicates are put to the user in one
    // MergeDuplicateObjectsUserQuery. Each answer merges the chosen objects into the kept one as
    // one undoable change, "Merge Duplicate Entries", and asks again without them; when no
    // duplicates are left the delegate hears that the search finished on its own.
    virtual void startMergingDuplicateEntries();
    virtual void startMergingDuplicateEntriesForEntity(const QString &entityName);
    static QStringList duplicateEntities();
    // How many objects a step of the duplicate search looks at before the event loop runs.
    void setDuplicateSearchStepSize(int count) { m_duplicateStep = count > 0 ? count : 1; }

    // Answers of the delegate's pages.
    void delegateDidSelectMergeMode(int mode);
    void delegateDidSelectFileURL(const QUrl &url);
    void delegateDidSelectMediaFolderURLForGedcomImport(const QUrl &folder, MergeControllerDatabase *database);
    virtual void delegateDidSelectEntityNameForDuplicateMerge(const QString &entityName);
    void delegateDidFinishUserQuery(MergeUserQuery *query, bool hasBeenCanceled);
    virtual void delegateRequestsCancelingMerge();
    // The user ends a duplicate search (its Done): the delegate hears that the user finished it.
    virtual void delegateRequestsStopMergingDuplicateObjects();
    virtual void delegateDidHitDone();
    QStringList objectsToUseUniqueIDs() const { return m_objectsToUseUniqueIDs; }

    // What the pages show.
    QStringList mergeEntitiesOrder() const;
    QStringList mergedEntities() const { return m_mergedEntities; }
    // How many incoming objects were merged without a question so far (equal unique
    // identifiers, and objects agreeing in everything compared).
    qint64 mergedWithoutQuestionCount() const { return m_mergedWithoutQuestion; }
    static QString localizedEntityNameToDisplayForEntityName(const QString &entityName);
    BaseObject *managedObjectInMainContextForObjectFromPrimaryDatabaseWithUniqueID(
        const QString &uniqueID, const QString &entityName) const;
    BaseObject *managedObjectInMainContextForObjectFromSecondaryDatabaseWithUniqueID(
        const QString &uniqueID, const QString &entityName) const;
    static QString objectDescriptionForManagedObject(const BaseObject *object);
    ManagedObjectContext *mainManagedObjectContextForPrimaryDatabase() const;
    ManagedObjectContext *secondaryManagedObjectContext() const;
    // One map per entity: "entityName", "localizedEntityName", "merged", "added", "dropped".
    QVariantList mergeDatabasesResults() const { return m_results; }
    // The score of an incoming object against an object of the open tree (a counterpart the
    // user picked).
    double scoreForObjects(BaseObject *incoming, BaseObject *candidate) const;

    bool isRunning() const { return m_running; }
    bool wasCanceled() const { return m_canceled; }
    const MergeMatcher &matcher() const { return m_matcher; }
    const MergeBlockingIndex &blockingIndex() const { return m_index; }
    MergeControllerDatabase *secondaryDatabase() const { return m_secondary.get(); }
    Decision decisionFor(BaseObject *incoming) const;
    BaseObject *counterpartFor(BaseObject *incoming) const;

private:
    struct Decided
    {
        Decision decision = Undecided;
        BaseObject *counterpart = nullptr;
    };
    void run();
    bool openSecondary();
    void fail(const QString &header, const QString &description, const QString &reason = {});
    void advance();
    void decideCurrent();
    void record(BaseObject *incoming, Decision decision, BaseObject *counterpart);
    // Before the changes: the places, sources, persons and families to merge whose values
    // disagree are put to the user, one conflict after the other; then the changes are made.
    void settleDatabaseConflicts();
    void presentNextDatabaseConflict();
    void apply();
    void finishCleanup();
    CoreDataPackageController *primaryPackage() const;
    bool checkPrimaryForDuplicateSearch();
    void continueDuplicateSearch();
    void presentDuplicateQuery(std::unique_ptr<MergeDuplicateObjectsUserQuery> query);
    void mergeDuplicates(MergeDuplicateObjectsUserQuery *query);
    // Presents the next conflict of the answer being merged, or merges once all are settled.
    void settleNextDuplicateConflict();
    void performDuplicateMerge();
    void finishDuplicateSearch();

    MergeControllerDelegateProtocol *m_delegate = nullptr;
    int m_mode = DatabasePackageMode;
    QUrl m_fileURL;
    bool m_disableChangeLog = true;
    QStringList m_objectsToUseUniqueIDs;
    BackupFunction m_backup;
    std::unique_ptr<MergeControllerDatabase> m_secondary;
    std::unique_ptr<DuplicateFinder> m_finder;
    QString m_duplicateEntity;
    int m_duplicateStep = 1000;
    // The answer being merged: the kept object, each other object with its conflict (none when
    // they agree), and how far the conflicts are settled.
    struct DuplicateToMerge
    {
        BaseObject *object = nullptr;
        std::unique_ptr<ConflictResolutionControllerConflict> conflict;
        bool skipped = false;
    };
    MergeDuplicateObjectsUserQuery *m_mergingQuery = nullptr;
    BaseObject *m_mergingKept = nullptr;
    std::vector<DuplicateToMerge> m_mergingOthers;
    size_t m_mergingConflict = 0;
    // Settled conflicts stay while the controller lives: the pages that showed them may still be
    // on their way out.
    std::vector<std::unique_ptr<ConflictResolutionControllerConflict>> m_settledConflicts;
    // The database merge's conflicts, in the order of the other tree's objects.
    std::shared_ptr<ConflictMergeAcrossTrees> m_across;
    std::vector<std::unique_ptr<ConflictResolutionControllerConflict>> m_databaseConflicts;
    size_t m_databaseConflictPosition = 0;

    // The pass over the incoming objects skips pairs below the list's threshold; a counterpart
    // the user picks gets its full score.
    MergeMatcher m_matcher;
    MergeMatcher m_everyScore;
    MergeBlockingIndex m_index{true};
    QHash<BaseObject *, Decided> m_decisions;
    // Objects of the open tree an incoming object is merged into.
    QSet<BaseObject *> m_taken;
    qint64 m_mergedWithoutQuestion = 0;
    std::vector<std::unique_ptr<MergeUserQuery>> m_queries;
    MergeUserQuery *m_pendingQuery = nullptr;
    QStringList m_mergedEntities;
    int m_entityPosition = 0;
    size_t m_objectPosition = 0;
    std::vector<BaseObject *> m_currentObjects;
    QVariantList m_results;
    bool m_running = false;
    bool m_canceled = false;
    bool m_advancing = false;
    bool m_advanceScheduled = false;
    bool m_finished = false;
    bool m_tornDown = false;
};
