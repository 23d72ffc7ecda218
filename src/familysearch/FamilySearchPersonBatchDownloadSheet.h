/*
 * Declares a sheet that is at once the user interface of a batch download and the delegate of the
 * handler doing the work. Commands and settings go to the handler, and its reports come back
 * through the overrides. The controls exist only after the content has been built, and the handler
 * only between construction with a manager and teardown().
 */
#pragma once

#include "core/familysearch/FamilySearchPersonBatchDownloadHandler.h"
#include "familysearch/FamilySearchBaseSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <memory>

class ControlsSpinner;

// Downloads a FamilySearch person and generations around it into the database: how many
// generations, ancestors or descendants, with progress and a final report. While it runs the
// settings are locked and Stop is shown; closing the sheet stops a running download.
class FamilySearchPersonBatchDownloadSheet : public FamilySearchBaseSheet,
                                             public FamilySearchPersonBatchDownloadHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonBatchDownloadSheet(FamilySearchDocumentManager *manager, QObject *parent = nullptr);
    ~FamilySearchPersonBatchDownloadSheet() override;
    // Returns the handler to the document manager. From then on personBatchDownloadHandler() is
    // null and start() and stop() do nothing.
    void teardown() override;
    static void registerSheet();

    QString titleForHeader() const override;
    // Kept in the handler, not in the sheet, so it is empty when there is no handler.
    QString startPersonFamilySearchID() const;
    void setStartPersonFamilySearchID(const QString &id);
    FamilySearchPersonBatchDownloadHandler *personBatchDownloadHandler() const { return m_handler.get(); }

    // These return null until the content has been built, and again once the widgets are deleted.
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *stopButton() const { return m_stopButton; }
    QSlider *generationsSlider() const { return m_generationsSlider; }
    QComboBox *downloadModePopupButton() const { return m_downloadModePopupButton; }
    QCheckBox *downloadMemoriesCheckbox() const { return m_downloadMemoriesCheckbox; }
    QLabel *progressLabel() const { return m_progressLabel; }

    // Must follow every change of the handler's busy state; the delegate overrides for state and
    // errors call it.
    void updateUIState();
    void start();
    void stop();
    void cancel();

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchPersonBatchDownloadHandlerDidUploadDownloadProgressString(FamilySearchPersonBatchDownloadHandler *handler,
                                                                                const QString &progress) override;
    void familySearchPersonBatchDownloadHandlerIsDoneDownloadingWithStatusMessage(
        FamilySearchPersonBatchDownloadHandler *handler, const QString &message, const QString &informative) override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    // Owned here, but before it is released it has to go through
    // teardownAndReturnToDocumentManager(); a plain reset would skip that step.
    std::unique_ptr<FamilySearchPersonBatchDownloadHandler> m_handler;
    // The widgets belong to the content view and the button bar. The guarded pointers turn null
    // when those are deleted.
    QPointer<QPushButton> m_startButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_stopButton;
    QPointer<QSlider> m_generationsSlider;
    QPointer<QLabel> m_generationsValueLabel;
    QPointer<QComboBox> m_downloadModePopupButton;
    QPointer<QCheckBox> m_downloadMemoriesCheckbox;
    QPointer<QLabel> m_progressLabel;
    QPointer<ControlsSpinner> m_progressIndicator;
};
