/*
 * Declares the list pane for persons with found memories, its batch download and the cell view of
 * its rows. The pane is both a list pane and the delegate of the batch handler, so list overrides
 * and download callbacks meet in one object. Two members carry the state of a download: the
 * handler, set for as long as the batch runs, and the panel, which appears once the handler
 * reports that it is busy.
 */
#pragma once

#include "core/familysearch/FamilySearchLocalPersonsWithFoundMemoriesHandler.h"
#include "core/familysearch/FamilySearchPersonMemoriesBatchDownloadHandler.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

// A forward declaration is enough, since the header only passes pointers and a shared_ptr may hold
// an incomplete type.
class ProgressWindow;

// Linked persons with memories on FamilySearch; a cell opens the memories or marks them as seen.
// Download All brings every memory of the listed persons into the tree in one batch, with a
// progress panel that can be cancelled and a closing report.
class FamilySearchLocalPersonsWithFoundMemoriesListPane : public FamilySearchBaseBackgroundScannerListPane,
                                                          public FamilySearchPersonMemoriesBatchDownloadHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchLocalPersonsWithFoundMemoriesListPane(const FunctionPaneDescriptionPtr &description);
    ~FamilySearchLocalPersonsWithFoundMemoriesListPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // An unchecked cast; it is valid because the constructor hands the base a handler of this
    // type.
    FamilySearchLocalPersonsWithFoundMemoriesHandler *localPersonsWithFoundMemoriesHandler() const { return static_cast<FamilySearchLocalPersonsWithFoundMemoriesHandler *>(backgroundScannerListHandler()); }
    ButtonBarButton *markAsSeenButton() const { return m_markAsSeenButton; }
    ButtonBarButton *downloadAllButton() const { return m_downloadAllButton; }

    QString textKeyStem() const override { return QStringLiteral("_FamilySearchLocalPersonsWithFoundMemoriesListPane"); }
    FamilySearchBackgroundScannerListCellView *createCellView() override;
    QList<ButtonBarButton *> memberBarButtons() override;
    // Null until memberBarButtons() has made the button, and again after teardown().
    ButtonBarButton *countDependentButton() const override { return m_downloadAllButton; }
    void teardown() override;

    // Present only while a batch download runs; the panel only while it is shown.
    FamilySearchPersonMemoriesBatchDownloadHandler *memoriesBatchDownloadHandler() const { return m_batchHandler.get(); }
    ProgressWindow *memoriesBatchDownloadProgressWindow() const { return m_progressWindow.get(); }

    // Nothing while a batch runs; otherwise starts one over the persons the list shows.
    void downloadAll();
    // Called by the panel's Cancel action; without a running batch it does nothing.
    void cancelBatchMemoriesDownload();
    // The common end of a download, whatever the cause. The first call empties both members, so a
    // second one has no effect.
    void removeProgressWindowAndReturnBatchDownloadHandler();

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchPersonMemoriesBatchDownloadHandlerDidDownloadMemoriesForPerson(
        FamilySearchPersonMemoriesBatchDownloadHandler *handler, qint64 personsDone, qint64 totalPersons,
        qint64 totalDownloadedMemories) override;
    void familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(FamilySearchPersonMemoriesBatchDownloadHandler *handler,
                                                                          const QString &messageToDisplay,
                                                                          const QString &informativeToDisplay) override;

protected:
    void addMemberKeysToRowDictionary(QVariantMap &dictionary, Person *person) const override;

private:
    QPointer<ButtonBarButton> m_markAsSeenButton;
    QPointer<ButtonBarButton> m_downloadAllButton;
    // Given up with release() rather than reset(), because the handler may be further up the call
    // stack when the batch ends and must not be deleted there.
    std::unique_ptr<FamilySearchPersonMemoriesBatchDownloadHandler> m_batchHandler;
    // Shared so that a progress callback can hold its own reference while the panel is being
    // closed.
    std::shared_ptr<ProgressWindow> m_progressWindow;
};

class FamilySearchLocalPersonsWithFoundMemoriesListPaneCellView : public FamilySearchBackgroundScannerListCellView
{
    Q_OBJECT
public:
    using FamilySearchBackgroundScannerListCellView::FamilySearchBackgroundScannerListCellView;
    QList<CellAction> cellActions() const override;
    QString informationTextForDictionary(const QVariantMap &dictionary) const override;
};
