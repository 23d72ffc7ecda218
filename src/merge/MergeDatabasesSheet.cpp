/*
 * Answers the merge controller's requests while two databases are merged, from the choice of mode
 * and source through progress to the end page. sheetWillAppear starts the merge, and from then on
 * the controller drives the sheet through delegate methods that put up pages with the help of the
 * base class. Choice pages go through presentContentView, which keeps a page of the same class.
 * Cancelling asks the user first. The preparation for Gedcom imports is one value shared by the
 * sheets.
 */
#include "MergeDatabasesSheet.h"

#include "merge/MergeFinishedView.h"
#include "merge/MergeProgressView.h"
#include "merge/MergeProgressWindowProtocolProgressView.h"
#include "merge/MergeQueryMatchingObjectView.h"
#include "merge/MergeSelectDatabaseView.h"
#include "merge/MergeSelectFileURLView.h"
#include "merge/MergeSelectGedcomMediaFolderURLView.h"
#include "merge/MergeSelectMergeModeView.h"

#include "core/merge/MergeController.h"
#include "core/merge/MergeControllerDatabase.h"
#include "platform/widgets/AlertPresenter.h"
#include "stats/TovaneStats.h"

namespace {
MergeDatabasesSheet::GedcomImporterPreparation &gedcomPreparation()
{
    // A local static is built at first use, so the setter works even when called while other
    // statics are being built.
    static MergeDatabasesSheet::GedcomImporterPreparation preparation;
    return preparation;
}
} // namespace

void MergeDatabasesSheet::setGedcomImporterPreparation(GedcomImporterPreparation preparation)
{
    gedcomPreparation() = std::move(preparation);
}

MergeDatabasesSheet::MergeDatabasesSheet(CoreDataPackageController *packageController, QObject *parent)
    : MergeBaseSheet(packageController, parent)
{
}

MergeDatabasesSheet::~MergeDatabasesSheet()
{
    // Runs while this class is still whole; the base destructor's own call then returns at its
    // guard.
    teardown();
}

void MergeDatabasesSheet::sheetWillAppear()
{
    // The base creates the controller, so it comes first. The delegate must be set before the
    // start, because the controller may ask for a page right away.
    MergeBaseSheet::sheetWillAppear();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("MergeDatabasesSheet"));
    mergeController()->setMergeControllerDelegate(this);
    m_started = true;
    mergeController()->startMergingDatabases();
}

void MergeDatabasesSheet::sheetDidAppear()
{
    MergeBaseSheet::sheetDidAppear();
    // The pages shown before the window existed get their buttons now.
    updateBottomButtons();
}

void MergeDatabasesSheet::shouldCancelMerge()
{
    if (cancelAlert() && cancelAlert()->isOpen())
        return;
    auto alert = std::make_shared<AlertPresenter>();
    alert->setMessageText(MergeContentView::text(QStringLiteral("_Merge_CancelMerge_Alert_MessageText")));
    alert->setInformativeText(MergeContentView::text(QStringLiteral("_Merge_CancelMerge_Alert_InformativeText")));
    alert->addButtonWithTitle(MergeContentView::text(QStringLiteral("_Merge_CancelMerge_Alert_CancelMergeButtonTitle")));
    alert->addButtonWithTitle(MergeContentView::text(QStringLiteral("_Common_CancelButton")));
    // The answer comes later, when the sheet may be gone or its controller missing, so both are
    // tested.
    QPointer<MergeDatabasesSheet> self(this);
    alert->beginSheetModalForWindow(sheet(), [self](int response) {
        // Only the first button cancels; the second goes on merging.
        if (self && response == AlertPresenter::FirstButtonReturn && self->mergeController())
            self->mergeController()->delegateRequestsCancelingMerge();
    });
    setCancelAlert(alert);
}

// The pointer handed to the controller is the page itself, so it is good only until a later swap
// removes that page. Backup and import each get a new one.
ProgressWindowProtocol *MergeDatabasesSheet::showProgressPage()
{
    auto *page = new MergeProgressWindowProtocolProgressView(contentView()->rect(), mergeController());
    replaceCurrentContentViewWithContentView(page, SlideFromRight);
    return page;
}

void MergeDatabasesSheet::askDelegateForMergeModeForMergeController(MergeController *controller)
{
    // The string must equal the page's metaObject name. If the class were renamed alone, the test
    // would no longer match and a repeated request would build the page again.
    presentContentView("MergeSelectMergeModeView", [controller](const QRect &frame) {
        return new MergeSelectMergeModeView(frame, controller);
    }, NoAnimation);
}

void MergeDatabasesSheet::askDelegateForFileURLForMergeMode(int mode, MergeController *controller)
{
    // Both modes share one page class, so going from one to the other keeps the page on show. A
    // mode not listed here changes nothing.
    if (mode == MergeController::DatabasePackageMode || mode == MergeController::GedcomFileMode)
        presentContentView("MergeSelectFileURLView", [controller](const QRect &frame) {
            return new MergeSelectFileURLView(frame, controller);
        }, SlideFromRight);
    else if (mode == MergeController::ListedDatabaseMode)
        presentContentView("MergeSelectDatabaseView", [controller](const QRect &frame) {
            return new MergeSelectDatabaseView(frame, controller);
        }, SlideFromRight);
}

ProgressWindowProtocol *MergeDatabasesSheet::showAndReturnProgressForInitialBackupForMergeController(MergeController *)
{
    return showProgressPage();
}

ProgressWindowProtocol *MergeDatabasesSheet::showAndReturnProgressForGedcomImportForMergeController(MergeController *)
{
    return showProgressPage();
}

void MergeDatabasesSheet::askDelegateForGedcomMediaFolderURLForMergeController(MergeController *controller,
                                                                               MergeControllerDatabase *database)
{
    presentContentView("MergeSelectGedcomMediaFolderURLView", [controller, database](const QRect &frame) {
        return new MergeSelectGedcomMediaFolderURLView(frame, controller, database);
    }, SlideFromRight);
}

void MergeDatabasesSheet::mergeControllerWillImportGedcom(MergeController *controller, GedcomImporter *importer)
{
    // Skipped when no preparation is set or there is no second database; otherwise it gets the
    // importer and the database's local path.
    if (gedcomPreparation() && controller->secondaryDatabase())
        gedcomPreparation()(importer, controller->secondaryDatabase()->url().toLocalFile());
}

void MergeDatabasesSheet::mergeControllerStartedMerging(MergeController *controller)
{
    // Builds a new page even if one of this class is on show, unlike
    // showProgressForMergeController, which keeps it.
    auto *page = new MergeProgressView(contentView()->rect(), controller);
    page->setHeaderText(MergeContentView::text(QStringLiteral("_Merge_ProgressView_MergeDatabases_HeaderText")));
    replaceCurrentContentViewWithContentView(page, SlideFromRight);
}

void MergeDatabasesSheet::showProgressForMergeController(MergeController *controller)
{
    presentContentView("MergeProgressView", [controller](const QRect &frame) {
        return new MergeProgressView(frame, controller);
    }, SlideFromRight);
}

void MergeDatabasesSheet::mergeControllerDidMerge(MergeController *controller, qint64 merged, qint64 total,
                                                  const QString &primaryUniqueID, const QString &secondaryUniqueID,
                                                  const QString &entityName, bool wasAdded)
{
    // After the entity name come four numbers: with 2 entities merged, an order of 5 entries and
    // 30 of 120 objects they are 2, 6, 30 and 120.
    QString progress =
        MergeContentView::text(
            QStringLiteral("_Merge_ProgressView_ObjectType_TypesMerged_Merged_ObjectCount_Of_TotalObjectCount"))
            .arg(MergeController::localizedEntityNameToDisplayForEntityName(entityName))
            .arg(quint32(controller->mergedEntities().size()))
            .arg(quint32(controller->mergeEntitiesOrder().size() + 1))
            .arg(merged)
            .arg(total);
    if (const qint64 unasked = controller->mergedWithoutQuestionCount(); unasked > 0)
        progress = MergeContentView::text(QStringLiteral("_Merge_ProgressView_Progress_MergedWithoutQuestion"))
                       .arg(progress)
                       .arg(unasked);
    if (auto *page = qobject_cast<MergeProgressView *>(currentContentView())) {
        // 30 of 120 gives 0.25; a total of 0 gives 0 and avoids the division.
        page->setProgress(total > 0 ? double(merged) / double(total) : 0.0);
        const QString other = MergeController::objectDescriptionForManagedObject(
            controller->managedObjectInMainContextForObjectFromSecondaryDatabaseWithUniqueID(secondaryUniqueID, entityName));
        const QString mine = MergeController::objectDescriptionForManagedObject(
            controller->managedObjectInMainContextForObjectFromPrimaryDatabaseWithUniqueID(primaryUniqueID, entityName));
        // other comes from the secondary database, mine from the primary. Passing both to one
        // arg() call keeps a percent sign in a name from being taken as a place to fill.
        page->setMergeStatus(
            wasAdded ? MergeContentView::text(QStringLiteral("_Merge_ProgressView_Merged_Added_Object")).arg(other)
                     : MergeContentView::text(QStringLiteral("_Merge_ProgressView_Merged_Object_With_Object"))
                           .arg(other, mine));
        page->setMergeProgress(progress);
    }
    // Stands outside the test for a progress page, so another page that shows the status line gets
    // the new count too.
    updateStatusMessage(progress);
}

void MergeDatabasesSheet::mergeControllerFinishedMerging(MergeController *controller)
{
    replaceCurrentContentViewWithContentView(new MergeFinishedView(contentView()->rect(), controller), SlideFromRight);
}

