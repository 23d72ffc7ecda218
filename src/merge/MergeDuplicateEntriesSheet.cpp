/*
 * Runs the search for duplicates as a sheet whose pages follow the calls of the merge controller.
 * The constructor keeps only the entity name and the identifiers of the objects; the controller is
 * configured and started in sheetWillAppear(). From then on it drives the sheet through the
 * delegate methods, which show the entity choice, the progress or the closing page, or close the
 * sheet.
 */
#include "MergeDuplicateEntriesSheet.h"

#include "merge/MergeNoMoreDuplicateEntriesContentView.h"
#include "merge/MergeProgressView.h"
#include "merge/MergeSelectEntityForDuplicateMergeContentView.h"

#include "core/merge/MergeController.h"
#include "stats/TovaneStats.h"

#include <QDebug>

MergeDuplicateEntriesSheet::MergeDuplicateEntriesSheet(CoreDataPackageController *packageController,
                                                       const QString &entityToUse, const ObjectList &objectsToUse,
                                                       QObject *parent)
    : MergeBaseSheet(packageController, parent)
    , m_entity(entityToUse)
{
    for (BaseObject *object : objectsToUse) {
        // A null object is treated like one without an identifier. Keeping the strings means the
        // sheet holds no pointers to the objects passed in.
        const QString uniqueID = object ? object->uniqueID() : QString();
        // Only stored objects carry an identifier; anything else cannot be searched for.
        if (uniqueID.isEmpty()) {
            qWarning() << "MergeDuplicateEntriesSheet: an object without uniqueID is left out";
            continue;
        }
        m_uniqueIDs << uniqueID;
    }
}

MergeDuplicateEntriesSheet::~MergeDuplicateEntriesSheet()
{
    // Done in this destructor because virtual calls made from here still reach this class; from
    // the base destructor they no longer would.
    teardown();
}

void MergeDuplicateEntriesSheet::sheetWillAppear()
{
    MergeBaseSheet::sheetWillAppear();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("MergeDuplicateEntriesSheet"));
    MergeController *controller = mergeController();
    controller->setDisableChangeLog(false);
    // Delegate, mode and identifiers are set before the start call below, since the controller can
    // ask for the first page as soon as it is started.
    controller->setMergeControllerDelegate(this);
    controller->setMergeMode(MergeController::DuplicateEntriesMode);
    controller->setObjectsToUseUniqueIDs(m_uniqueIDs);
    // An empty entity name selects the start without an entity, and the same test later decides
    // how the progress page comes in.
    if (!m_entity.isEmpty())
        controller->startMergingDuplicateEntriesForEntity(m_entity);
    else
        controller->startMergingDuplicateEntries();
}

void MergeDuplicateEntriesSheet::sheetDidAppear()
{
    MergeBaseSheet::sheetDidAppear();
    // The page shown before the window existed gets its buttons now.
    updateBottomButtons();
}

void MergeDuplicateEntriesSheet::askDelegateForEntityNameForDuplicateMergeForMergeController(MergeController *controller)
{
    presentContentView("MergeSelectEntityForDuplicateMergeContentView", [controller](const QRect &frame) {
        return new MergeSelectEntityForDuplicateMergeContentView(frame, controller);
    }, NoAnimation);
}

void MergeDuplicateEntriesSheet::mergeControllerStartedMerging(MergeController *controller)
{
    auto *page = new MergeProgressView(contentView()->rect(), controller);
    page->setHeaderText(MergeContentView::text(QStringLiteral("_Merge_ProgressView_MergeDuplicateEntries_HeaderText")));
    // Opened with an entity, the progress is the first page: it comes without a slide.
    replaceCurrentContentViewWithContentView(page, m_entity.isEmpty() ? SlideFromRight : NoAnimation);
}

void MergeDuplicateEntriesSheet::showProgressForMergeController(MergeController *controller)
{
    presentContentView("MergeProgressView", [controller](const QRect &frame) {
        return new MergeProgressView(frame, controller);
    }, SlideFromRight);
}

void MergeDuplicateEntriesSheet::mergeControllerWillCollectDuplicateInformations(MergeController *controller,
                                                                                 qint64 done, qint64 total,
                                                                                 const QString &uniqueID,
                                                                                 const QString &entityName)
{
    // Progress may be reported while another page is current; the cast then gives null and the
    // report is dropped.
    auto *page = qobject_cast<MergeProgressView *>(currentContentView());
    if (!page)
        return;
    // A total of 0 gives 0.0 instead of a division by zero; 25 of 200 gives 0.125.
    page->setProgress(total > 0 ? double(done) / double(total) : 0.0);
    const QString description = MergeController::objectDescriptionForManagedObject(
        controller->managedObjectInMainContextForObjectFromPrimaryDatabaseWithUniqueID(uniqueID, entityName));
    page->setMergeStatus(
        MergeContentView::text(QStringLiteral("_Merge_ProgressView_WillCollectDuplicateInformation_ForObject"))
            .arg(description));
    // QString::arg() fills the lowest numbered placeholder first, so the done count must come
    // before the total.
    page->setMergeProgress(
        MergeContentView::text(
            QStringLiteral("_Merge_ProgressView_WillCollectDuplicateInformation_ObjectCount_Of_TotalObjectCount"))
            .arg(done)
            .arg(total));
}

void MergeDuplicateEntriesSheet::mergeControllerFinishedMerging(MergeController *)
{
    // The search ends through the request below.
}

void MergeDuplicateEntriesSheet::mergeControllerFinishedMergingFinishedByUser(MergeController *controller,
                                                                             bool finishedByUser)
{
    // Ended by the user, the sheet closes and must return here so that no new page is put into it.
    // Otherwise the search ran out of duplicates, and a last page says so.
    if (finishedByUser) {
        closeForController(controller, true);
        return;
    }
    replaceCurrentContentViewWithContentView(new MergeNoMoreDuplicateEntriesContentView(contentView()->rect(), controller),
                                             SlideFromRight);
}

