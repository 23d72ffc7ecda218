/*
 * Collects the text for a new discussion on behalf of
 * FamilySearchDiscussionsContentView::newDiscussion(), which opens the sheet and waits for its
 * result code. On Created that caller reads title() and details() from the still living sheet and
 * hands them to its handler; any other result just unlocks the view.
 */
#pragma once

#include "familysearch/FamilySearchBaseSheet.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The title and details of a new discussion: Done (only with both) ends with Created, Cancel
// with Cancelled.
class FamilySearchCreateNewDiscussionSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    enum Result { Created = 1, Cancelled = 2 };

    explicit FamilySearchCreateNewDiscussionSheet(FamilySearchDocumentManager *manager, QObject *parent = nullptr);

    QString titleForHeader() const override;
    QString title() const;
    QString details() const;

    QLineEdit *titleTextField() const { return m_titleTextField; }
    QPlainTextEdit *detailsTextView() const { return m_detailsTextView; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void updateDoneButton();
    void create();
    void cancel();

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    // QPointer turns null when its widget is destroyed, so the accessors above can return null.
    QPointer<QLineEdit> m_titleTextField;
    QPointer<QPlainTextEdit> m_detailsTextView;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
    QString m_title;
    QString m_details;
};
