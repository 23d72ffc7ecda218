#pragma once

#include "merge/MergeBaseSheet.h"

#include "core/model/BaseObject.h"

// Finds duplicate persons, families, sources or places inside the open database and merges
// them, page by page as the merge controller asks. Opened with an entity (and the objects whose
// duplicates are sought) it starts searching at once; without one it asks for the entity first.
// Cancel cancels at once.
class MergeDuplicateEntriesSheet : public MergeBaseSheet
{
    Q_OBJECT
public:
    MergeDuplicateEntriesSheet(CoreDataPackageController *packageController, const QString &entityToUse,
                               const ObjectList &objectsToUse, QObject *parent = nullptr);
    ~MergeDuplicateEntriesSheet() override;

    QString entityToUse() const { return m_entity; }
    // The "uniqueID"s of the objects given, in their order; objects without one are left out.
    QStringList objectsToUseUniqueIDs() const { return m_uniqueIDs; }

    // MergeControllerDelegateProtocol
    void askDelegateForEntityNameForDuplicateMergeForMergeController(MergeController *controller) override;
    void mergeControllerStartedMerging(MergeController *controller) override;
    void showProgressForMergeController(MergeController *controller) override;
    void mergeControllerWillCollectDuplicateInformations(MergeController *controller, qint64 done, qint64 total,
                                                         const QString &uniqueID, const QString &entityName) override;
    void mergeControllerFinishedMerging(MergeController *controller) override;
    void mergeControllerFinishedMergingFinishedByUser(MergeController *controller, bool finishedByUser) override;

protected:
    void sheetWillAppear() override;
    void sheetDidAppear() override;

private:
    QString m_entity;
    QStringList m_uniqueIDs;
};
