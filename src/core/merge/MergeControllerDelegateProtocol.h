#pragma once

#include "platform/Error.h"

#include <QUrl>

class CoreDataPackageController;
class GedcomImporter;
class MergeController;
class MergeControllerDatabase;
class MergeUserQuery;
class ProgressWindowProtocol;

// What the merge controller asks of the program that presents a merge. Optional requests have
// defaults that let a merge run without pages: the mode and file set on the controller are
// taken, no media folder, no progress display.
class ConflictResolutionControllerConflict;

class MergeControllerDelegateProtocol
{
public:
    virtual ~MergeControllerDelegateProtocol() = default;

    virtual CoreDataPackageController *currentCoreDataPackageController() = 0;

    virtual void askDelegateForMergeModeForMergeController(MergeController *controller);
    virtual void askDelegateForFileURLForMergeMode(int mode, MergeController *controller);
    virtual ProgressWindowProtocol *showAndReturnProgressForInitialBackupForMergeController(
        MergeController *) { return nullptr; }
    virtual ProgressWindowProtocol *showAndReturnProgressForGedcomImportForMergeController(
        MergeController *) { return nullptr; }
    virtual void askDelegateForGedcomMediaFolderURLForMergeController(
        MergeController *controller, MergeControllerDatabase *database);
    // Lets the program attach its encoding and import-issues questions to the import.
    virtual void mergeControllerWillImportGedcom(MergeController *, GedcomImporter *) {}
    virtual void askDelegateForEntityNameForDuplicateMergeForMergeController(MergeController *) {}

    virtual void mergeControllerStartedMerging(MergeController *controller) = 0;
    virtual void showProgressForMergeController(MergeController *) {}
    virtual void mergeControllerDidMerge(MergeController *, qint64 /*merged*/, qint64 /*total*/,
                                         const QString & /*primaryUniqueID*/,
                                         const QString & /*secondaryUniqueID*/,
                                         const QString & /*entityName*/, bool /*wasAdded*/) {}
    virtual void mergeControllerWillCollectDuplicateInformations(MergeController *, qint64, qint64,
                                                                 const QString &, const QString &) {}
    virtual void presentUserQuery(MergeUserQuery *query, MergeController *controller) = 0;
    // Objects being merged disagree: the delegate settles the conflict through the conflict's
    // own calls. Without a user interface for it the kept object's values stand.
    virtual void presentConflict(ConflictResolutionControllerConflict *conflict, MergeController *controller);
    // Whether the user settles the conflicts of a database merge. Without (the default) the
    // merge keeps the open tree's values and adds the other tree's differing events beside them.
    virtual bool presentsConflictsOfDatabaseMerge() const { return false; }
    virtual void mergeControllerFinishedMerging(MergeController *controller) = 0;
    virtual void mergeControllerFinishedMergingFinishedByUser(MergeController *, bool) {}
    virtual void mergeControllerFailedMerging(MergeController *controller, const Error &error) = 0;
    virtual void mergeControllerWillCancelMerging(MergeController *controller) = 0;
    virtual void mergeControllerCanceledMerging(MergeController *controller) = 0;
    virtual void mergeControllerRequestsClose(MergeController *controller) = 0;
};
