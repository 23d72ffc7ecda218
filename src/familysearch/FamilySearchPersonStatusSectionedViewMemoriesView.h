/*
 * Declares the memories section, which is the delegate of both the memory grid and the batch
 * download. It owns the batch handler outright, while the grid, button, line and spinner are child
 * widgets watched by QPointers. The media picker and the edit sheet are held weakly, so their
 * accessors give null when nothing is open. Data comes in through update(), and the look of the
 * controls is worked out anew from the grid, the handler and the batch each time, with no separate
 * "busy" flag to keep in step.
 */
#pragma once

#include "core/familysearch/FamilySearchPersonMemoriesBatchDownloadHandler.h"
#include "core/model/BaseObject.h"
#include "familysearch/FamilySearchMemoriesContentView.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"

#include <QFrame>
#include <QPushButton>

#include <memory>

class BaseFloatingWidget;
class ControlsSpinner;
class FamilySearchMemoryEditSheet;
class FamilySearchPersonStatusHandler;
class MediaRelation;
class MediaSelectionWidget;

// The person's FamilySearch memories in the status sheet: the grid, a button that downloads
// every memory into the tree in one go (with a spinner and a closing report), and the upload of
// one of the person's pictures, picked from the person's media.
class FamilySearchPersonStatusSectionedViewMemoriesView : public FamilySearchSectionedViewBaseSectionView,
                                                          public FamilySearchMemoriesContentViewDelegate,
                                                          public FamilySearchPersonMemoriesBatchDownloadHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonStatusSectionedViewMemoriesView(FamilySearchBaseSectionedView *handlerView);
    ~FamilySearchPersonStatusSectionedViewMemoriesView() override;
    // Deletes the grid and gives up any batch; memoriesContentView() and
    // personMemoriesBatchDownloadHandler() return null afterwards.
    void teardown() override;

    FamilySearchPersonStatusHandler *statusHandler() const;
    FamilySearchMemoriesContentView *memoriesContentView() const { return m_memoriesContentView; }
    // Still set after a download has finished, so test the handler's state to learn whether one is
    // running. The view stays the owner, and the next download replaces the object.
    FamilySearchPersonMemoriesBatchDownloadHandler *personMemoriesBatchDownloadHandler() const { return m_batchHandler.get(); }
    QPushButton *downloadAllMemoriesToLocalButton() const { return m_downloadButton; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    // The raw pointer does not keep the picker alive; use it at once and do not store it.
    MediaSelectionWidget *mediaSelectionWidget() const { return m_mediaSelectionWidget.lock().get(); }
    FamilySearchMemoryEditSheet *memoryEditSheet() const { return m_memoryEditSheet.lock().get(); }
    // The person's media the upload picker lists (their own and their events' and facts').
    static ObjectList allMediaIncludingFromEventsAndFacts(const Person *person);

    void update() override;
    void viewWillBecomeFrontView() override;

    void downloadAllMemoriesToLocal();
    // Safe to repeat: it derives everything from the current state, so it is called after each
    // change that may touch the button, grid or spinner.
    void updateUserInterfaceState();
    // Called by the picker's commit action; ignores a widget that is not a media picker.
    void mediaSelectionWidgetDidCommit(BaseFloatingWidget *widget);

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchPersonMemoriesBatchDownloadHandlerDidCompleteDownload(FamilySearchPersonMemoriesBatchDownloadHandler *handler,
                                                                          const QString &messageToDisplay,
                                                                          const QString &informativeToDisplay) override;
    void familySearchMemoriesContentViewDidClickOnMemory(FamilySearchMemoriesContentView *view,
                                                         const FamilySearchMemory &memory) override;
    bool familySearchMemoriesContentViewShouldShowUploadItem(FamilySearchMemoriesContentView *view) override;
    QString familySearchMemoriesContentViewRequestsTitleForUploadItem(FamilySearchMemoriesContentView *view) override;
    QString familySearchMemoriesContentViewRequestsSubTitleForUploadItem(FamilySearchMemoriesContentView *view) override;
    void familySearchMemoriesContentViewDidClickOnUploadItem(FamilySearchMemoriesContentView *view, QWidget *itemView,
                                                             const QRect &itemRect) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();
    // Callers pass either a memory or a relation and leave the other one empty.
    void openMemoryEditSheet(const std::optional<FamilySearchMemory> &memory, MediaRelation *relation);

    QPointer<FamilySearchMemoriesContentView> m_memoriesContentView;
    // Null until the first download. Before it is reset or replaced, the handler is returned to
    // the document manager that made it.
    std::unique_ptr<FamilySearchPersonMemoriesBatchDownloadHandler> m_batchHandler;
    QPointer<QPushButton> m_downloadButton;
    QPointer<QFrame> m_bottomLine;
    QPointer<ControlsSpinner> m_progressIndicator;
    std::weak_ptr<MediaSelectionWidget> m_mediaSelectionWidget;
    std::weak_ptr<FamilySearchMemoryEditSheet> m_memoryEditSheet;
};
