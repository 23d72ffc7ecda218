/*
 * Declares a sheet whose answer has two parts, a result number and the typed text, which stay
 * separate: the text is kept whichever button ends the sheet.
 */
#pragma once

#include "familysearch/FamilySearchBaseSheet.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// Asks why a change is made to the FamilySearch tree: the change described above a text view.
// Ends with 1 (continue with the reason typed), 2 (continue without) or 3 (cancel).
class FamilySearchAskForReasonSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    // These values are what finish() sets as the modal session result. They start at 1, so 0
    // stands for none of the three answers.
    enum Result { ContinueWithReason = 1, ContinueWithoutReason = 2, Cancelled = 3 };

    FamilySearchAskForReasonSheet(const QString &changeDescription, FamilySearchDocumentManager *manager,
                                  QObject *parent = nullptr);

    QString titleForHeader() const override;
    QString enteredReturnReason() const;

    QLabel *changeDescriptionLabel() const { return m_changeDescriptionLabel; }
    QPlainTextEdit *reasonTextView() const { return m_reasonTextView; }
    QPushButton *continueWithReasonButton() const { return m_continueWithReasonButton; }
    QPushButton *continueWithoutReasonButton() const { return m_continueWithoutReasonButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void continueWithReason();
    void continueWithoutReason();
    void cancel();

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    // Common end of the three public actions; takes a Result value.
    void finish(int result);

    QString m_changeDescription;
    // The content and bar widgets own these, so the pointers are null until the content is built
    // and again once it is deleted. The accessors can return null accordingly.
    QPointer<QLabel> m_changeDescriptionLabel;
    QPointer<QPlainTextEdit> m_reasonTextView;
    QPointer<QPushButton> m_continueWithReasonButton;
    QPointer<QPushButton> m_continueWithoutReasonButton;
    QPointer<QPushButton> m_cancelButton;
    // Copy of the text made by finish(), used when the text view no longer exists.
    QString m_enteredReason;
};
