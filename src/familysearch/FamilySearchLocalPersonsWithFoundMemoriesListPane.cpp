/*
 * Lists persons with found memories and runs the batch download over them. Row data flows from the
 * scanner handler through addMemberKeysToRowDictionary() into a dictionary, from which the cell
 * view takes the count for its text and the ids for its reject action. A download starts in
 * downloadAll(), which creates a batch handler with this pane as delegate; from then on the
 * handler's callbacks open the progress panel, move it and end it. Cancel, error, completion, the
 * idle state, teardown and destruction share one cleanup method that empties both the panel and
 * the handler member.
 */
#include "familysearch/FamilySearchLocalPersonsWithFoundMemoriesListPane.h"

#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/model/Person.h"
#include "familysearch/FamilySearchErrorPresentationHelper.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/ProgressWindow.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

FamilySearchLocalPersonsWithFoundMemoriesListPane::FamilySearchLocalPersonsWithFoundMemoriesListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBaseBackgroundScannerListPane(
        description, std::make_unique<FamilySearchLocalPersonsWithFoundMemoriesHandler>(documentManagerForDescription(description)))
{
    setRegisteredClassName(QStringLiteral("FamilySearchLocalPersonsWithFoundMemoriesListPane"));
}

FamilySearchLocalPersonsWithFoundMemoriesListPane::~FamilySearchLocalPersonsWithFoundMemoriesListPane()
{
    // A batch still running would otherwise keep a delegate pointer to a destroyed pane. After
    // teardown() both members are already empty and this does nothing.
    removeProgressWindowAndReturnBatchDownloadHandler();
}

QString FamilySearchLocalPersonsWithFoundMemoriesListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPaneName"), QStringLiteral("FamilySearch"));
}

QImage FamilySearchLocalPersonsWithFoundMemoriesListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

FamilySearchBackgroundScannerListCellView *FamilySearchLocalPersonsWithFoundMemoriesListPane::createCellView()
{
    return new FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView(this);
}

QList<ButtonBarButton *> FamilySearchLocalPersonsWithFoundMemoriesListPane::memberBarButtons()
{
    // Each button is made on the first call and reused afterwards, so asking again adds no
    // duplicates. teardown() resets both pointers, after which a new call would build them afresh.
    if (!m_markAsSeenButton)
        m_markAsSeenButton = makeBarButton(QStringLiteral("FamilySearchApproveButton"), QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_MarkAllMemoriesAsSeenButton"), QStringLiteral("markAsSeenButton"),
                                 [this] { localPersonsWithFoundMemoriesHandler()->rejectAllFoundPersonMemories(); });
    if (!m_downloadAllButton)
        m_downloadAllButton = makeBarButton(QStringLiteral("DownloadButton"),
                                            QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_DownloadAllButton"),
                                            QStringLiteral("downloadAllButton"), [this] { downloadAll(); });
    return {m_markAsSeenButton, m_downloadAllButton};
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::downloadAll()
{
    FamilySearchDocumentManager *manager = documentManagerForDescription(functionPaneDescription());
    // A set m_batchHandler is the mark of a running batch, so a second click is ignored until the
    // cleanup has emptied it. The manager and the list handler are both used below and may be
    // null.
    if (m_batchHandler || !manager || !localPersonsWithFoundMemoriesHandler())
        return;
    m_batchHandler = manager->newHandler<FamilySearchPersonMemoriesBatchDownloadHandler>();
    m_batchHandler->setPersonIDsToDownloadMemories(localPersonsWithFoundMemoriesHandler()->familySearchPersonIDsWithFoundMemories());
    // The delegate is added before start(), so state changes made during start() already reach
    // this pane. The cast selects the delegate base of the pane; the removal uses the same cast
    // and so passes the same pointer.
    m_batchHandler->addDelegate(static_cast<FamilySearchPersonMemoriesBatchDownloadHandlerDelegate *>(this));
    m_batchHandler->start();
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::cancelBatchMemoriesDownload()
{
    if (m_batchHandler)
        removeProgressWindowAndReturnBatchDownloadHandler();
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::removeProgressWindowAndReturnBatchDownloadHandler()
{
    // Moving the pointer out empties the member before close() runs, so a nested call into this
    // method finds no panel to close again. The local shared pointer keeps the panel alive through
    // both calls.
    if (std::shared_ptr<ProgressWindow> progress = std::move(m_progressWindow)) {
        progress->close();
        progress->teardown();
    }
    // Detached first, so that its last state change does not reach back here. Stopping closes
    // the batch's undo step: what arrived so far stays, as one step. The handler may be calling
    // this pane right now, so it is released once that call is over.
    if (FamilySearchPersonMemoriesBatchDownloadHandler *handler = m_batchHandler.release()) {
        handler->removeDelegate(static_cast<FamilySearchPersonMemoriesBatchDownloadHandlerDelegate *>(this));
        handler->teardownAndReturnToDocumentManager();
        // release() has ended the ownership of the unique_ptr, so this call is what frees the
        // handler. Without it the handler would leak.
        handler->deleteLater();
    }
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    // Updates of handlers other than the current batch are dropped. A handler already given back
    // no longer matches either, because m_batchHandler is null by then.
    if (!handler || handler != m_batchHandler.get())
        return;
    // Stopped without a report (the sign-in was lost): the download is over.
    if (handler->state() == FamilySearchBaseHandler::StateIdle) {
        removeProgressWindowAndReturnBatchDownloadHandler();
        return;
    }
    // The panel is made on the first busy update only; later updates find it in place and leave it
    // alone.
    if (m_progressWindow || !handler->isBusy())
        return;
    auto progress = std::make_shared<ProgressWindow>(windowForSheets());
    // Stored before open(), so an update that arrives while the panel opens does not create a
    // second one, and a cleanup in that time can find and close it.
    m_progressWindow = progress;
    progress->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchLogoForAlerts"), QSize(64, 64)));
    progress->setHeadlineTextString(text(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_MemoriesDownloadedHeadline")));
    progress->setInformativeTextString(L10n::core(QStringLiteral("_Common_PleaseWaitPlaceholder"), QStringLiteral("CoreCommon")));
    progress->setProgress(0);
    progress->setCancelTarget(this);
    // The action holds a guarded pointer because the panel is shared and may outlive the pane; a
    // late Cancel then does nothing.
    QPointer<FamilySearchLocalPersonsWithFoundMemoriesListPane> self(this);
    progress->setCancelAction([self] {
        if (self)
            self->cancelBatchMemoriesDownload();
    });
    progress->open();
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler,
                                                                                             const Error &error, bool)
{
    // Only an error of the current batch ends the download, and the panel is closed before the
    // error appears. Errors of other handlers are shown as well but leave a running batch
    // untouched.
    if (handler && handler == m_batchHandler.get())
        removeProgressWindowAndReturnBatchDownloadHandler();
    FamilySearchErrorPresentationHelper::presentFamilySearchError(error, windowForSheets());
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::familySearchPersonMemoriesBatchDownloadHandlerDidDownloadMemoriesForPerson(
    FamilySearchPersonMemoriesBatchDownloadHandler *handler, qint64 personsDone, qint64 totalPersons, qint64 totalDownloadedMemories)
{
    if (handler != m_batchHandler.get() || !m_progressWindow)
        return;
    // The panel may take a click on Cancel while it redraws: keep it until these calls are over.
    const std::shared_ptr<ProgressWindow> progress = m_progressWindow;
    progress->setProgressTextUnderIndicator(
        text(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_MemoriesDownloadedInformative"))
            .arg(qint32(totalDownloadedMemories)));
    // The casts avoid integer division, which would give 0 until the last person: 3 of 12 persons
    // becomes 0.25 and then 25. A total of 0 shows 0 instead of dividing by it.
    progress->setProgress(totalPersons > 0 ? float(personsDone) / float(totalPersons) * 100.0f : 0.0f);
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(
    FamilySearchPersonMemoriesBatchDownloadHandler *handler, const QString &messageToDisplay, const QString &informativeToDisplay)
{
    // Completion counts only for the batch in progress; after a cancel the member is null, and a
    // late report is dropped without an alert.
    if (handler != m_batchHandler.get())
        return;
    // The application-modal panel goes first, so that the report can be answered.
    removeProgressWindowAndReturnBatchDownloadHandler();
    FamilySearchErrorPresentationHelper::presentFamilySearchAlert(messageToDisplay, informativeToDisplay, windowForSheets());
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::teardown()
{
    // The batch goes first, while the pane is still whole, and the base teardown comes last. The
    // button pointers are cleared after their own teardown, so a repeated call skips them.
    removeProgressWindowAndReturnBatchDownloadHandler();
    if (m_markAsSeenButton)
        m_markAsSeenButton->teardown();
    m_markAsSeenButton = nullptr;
    if (m_downloadAllButton)
        m_downloadAllButton->teardown();
    m_downloadAllButton = nullptr;
    FamilySearchBaseBackgroundScannerListPane::teardown();
}

void FamilySearchLocalPersonsWithFoundMemoriesListPane::addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const
{
    // Without a result the key is left out. Readers then get an empty map from value(), which
    // yields a count of 0 and an empty id list.
    if (auto result = localPersonsWithFoundMemoriesHandler()->personMemoriesActionResultForPerson(person))
        dictionary.insert(QStringLiteral("memoriesResult"), resultDictionary(*result));
}

QList<FamilySearchBackgroundScannerListCellView::CellAction> FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView::cellActions() const
{
    if (!pane())
        return {};
    // The actions run later than this method, on a click, so each one checks pane() again instead
    // of relying on the check above.
    return {
        {QStringLiteral("showPersonPicturesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_ShowPersonPicturesButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             pane()->openPersonStatusSheet(person, QStringLiteral("FamilySearchPersonStatusSectionedViewMemoriesView"));
         }},
        {QStringLiteral("rejectPersonPicturesButton"), pane()->familySearchText(QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane_RejectPersonPicturesButton")),
         [this](Person *person, const QVariantMap &d) {
             Q_UNUSED(d)
             if (!pane())
                 return;
             // The cast holds because createCellView() of that pane is what makes these cells. The
             // ids come from the row's dictionary, so exactly the memories known when the row was
             // built are rejected, not ones found since.
             static_cast<FamilySearchLocalPersonsWithFoundMemoriesListPane *>(pane())
                 ->localPersonsWithFoundMemoriesHandler()
                 ->addFamilySearchMemoriesToRejectedFamilySearchBadFurtherInformationMatchesForLocalPerson(
                     d.value(QStringLiteral("memoriesResult")).toMap().value(QStringLiteral("ids")).toStringList(), person, {});
         }},
    };
}

QString FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView::informationTextForDictionary(const QVariantMap &d) const
{
    // The count sits one level down: a memoriesResult map with count 3 gives the text for 3, and a
    // row without that map gives the text for 0.
    return FamilySearchBackgroundScannerResult::localizedCountString(
        FamilySearchBackgroundScanner::PersonMemories, d.value(QStringLiteral("memoriesResult")).toMap().value(QStringLiteral("count")).toInt());
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchLocalPersonsWithFoundMemoriesListPane)
