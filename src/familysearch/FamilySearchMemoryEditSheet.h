/*
 * Declares the sheet that edits, downloads or deletes one memory, or uploads a local picture. The
 * sheet owns a handler for the work with the service and is its delegate, so state changes,
 * errors, questions and the agreement request come back through the overridden methods. The
 * widgets are held through QPointer members and handed out by plain accessors, which give null
 * once a widget is gone. A separate preview view shows the picture.
 */
#pragma once

#include "core/familysearch/FamilySearchMemoryHandler.h"
#include "familysearch/FamilySearchBaseSheet.h"
#include "familysearch/FamilySearchMemoryPreviewContentView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

class ControlsSpinner;
// The forward declaration is enough for the weak_ptr member and for policySheet(); code that calls
// members of the returned sheet has to include its header.
class FamilySearchMemoriesPolicySheet;
class Person;

// One memory: its picture, title, date and description with Save, Download to Tree, Delete and
// Close; or, for a local picture of the person, the same form with Upload (after the
// content-submission agreement, which is asked for once).
class FamilySearchMemoryEditSheet : public FamilySearchBaseSheet, public FamilySearchMemoryHandlerDelegate
{
    Q_OBJECT
public:
    // The memory is optional: an empty value stands for the case with no memory on the service
    // yet, where the local picture comes from the media relation.
    FamilySearchMemoryEditSheet(FamilySearchDocumentManager *manager, const std::optional<FamilySearchMemory> &memory,
                                const QString &familySearchPersonIDForMemory, Person *mediaContainer,
                                MediaRelation *mediaRelation, QObject *parent = nullptr);
    ~FamilySearchMemoryEditSheet() override;
    void teardown() override;

    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(800, 450); }
    QSize maxSheetSize() const override { return QSize(2000, 2000); }

    // Borrowed pointer: the sheet keeps ownership through its unique_ptr, so callers must neither
    // delete it nor keep it beyond the sheet.
    FamilySearchMemoryHandler *memoryHandler() const { return m_handler.get(); }
    FamilySearchMemoryPreviewContentView *memoryPreviewContentView() const { return m_preview; }
    // Returns the whole form, so its fields can be hidden and shown in one step.
    QWidget *viewToHideWhenUpdating() const { return m_form; }
    ControlsSpinner *updatingProgressIndicator() const { return m_updatingProgressIndicator; }
    QLineEdit *titleTextField() const { return m_titleTextField; }
    QLineEdit *dateTextField() const { return m_dateTextField; }
    QPlainTextEdit *descriptionTextView() const { return m_descriptionTextView; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *downloadToLocalFamilyTreeButton() const { return m_downloadButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    // The agreement sheet while it is open.
    FamilySearchMemoriesPolicySheet *policySheet() const { return m_policySheet.lock().get(); }

    void updateUserInterface();
    void save();
    void downloadToLocalFamilyTree();
    void deleteMemory();

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    // The answer goes back through the completion handler and not as a return value, so the
    // question can stay open while the event loop runs on.
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void documentManagerOfFamilySearchHandlerDidLogOut(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerWantsUserToReviewMemoriesAggreement(FamilySearchBaseHandler *handler,
                                                                std::function<void(bool accepted)> completionHandler) override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    std::optional<FamilySearchMemory> m_memory;
    std::unique_ptr<FamilySearchMemoryHandler> m_handler;
    // QPointer does not own: the widgets belong to their Qt parents, and these members turn null
    // by themselves when the widgets are destroyed.
    QPointer<FamilySearchMemoryPreviewContentView> m_preview;
    QPointer<QWidget> m_form;
    QPointer<ControlsSpinner> m_updatingProgressIndicator;
    QPointer<QLineEdit> m_titleTextField;
    QPointer<QLineEdit> m_dateTextField;
    QPointer<QPlainTextEdit> m_descriptionTextView;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_closeButton;
    QPointer<QPushButton> m_downloadButton;
    QPointer<QPushButton> m_deleteButton;
    // Weak, so that this sheet does not keep the agreement sheet alive after it closes.
    std::weak_ptr<FamilySearchMemoriesPolicySheet> m_policySheet;
    bool m_showingFields = false;
};
