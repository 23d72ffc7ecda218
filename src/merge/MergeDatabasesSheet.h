#pragma once

#include "merge/MergeBaseSheet.h"

// Merges another database package, a GEDCOM file or a database of the user's list into the open
// database: every request of the merge controller becomes one page. Cancel asks first.
class MergeDatabasesSheet : public MergeBaseSheet
{
    Q_OBJECT
public:
    explicit MergeDatabasesSheet(CoreDataPackageController *packageController, QObject *parent = nullptr);
    ~MergeDatabasesSheet() override;

    void shouldCancelMerge() override;

    // MergeControllerDelegateProtocol
    void askDelegateForMergeModeForMergeController(MergeController *controller) override;
    void askDelegateForFileURLForMergeMode(int mode, MergeController *controller) override;
    ProgressWindowProtocol *showAndReturnProgressForInitialBackupForMergeController(MergeController *controller) override;
    ProgressWindowProtocol *showAndReturnProgressForGedcomImportForMergeController(MergeController *controller) override;
    void askDelegateForGedcomMediaFolderURLForMergeController(MergeController *controller,
                                                              MergeControllerDatabase *database) override;
    void mergeControllerWillImportGedcom(MergeController *controller, GedcomImporter *importer) override;
    void mergeControllerStartedMerging(MergeController *controller) override;
    void showProgressForMergeController(MergeController *controller) override;
    void mergeControllerDidMerge(MergeController *controller, qint64 merged, qint64 total,
                                 const QString &primaryUniqueID, const QString &secondaryUniqueID,
                                 const QString &entityName, bool wasAdded) override;
    void mergeControllerFinishedMerging(MergeController *controller) override;

    // How the program lets the import of a GEDCOM file ask for its encoding and show its issues
    // (set at start-up by the application; without it the importer decides alone).
    using GedcomImporterPreparation = std::function<void(GedcomImporter *importer, const QString &gedcomPath)>;
    static void setGedcomImporterPreparation(GedcomImporterPreparation preparation);

protected:
    void sheetWillAppear() override;
    void sheetDidAppear() override;

private:
    ProgressWindowProtocol *showProgressPage();
    bool m_started = false;
};
