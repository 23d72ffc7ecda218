/*
 * Shows two linked lists for one FamilySearch person, the discussions and the comments on the
 * selected discussion, with actions to add to or delete from them. The view owns the handler and
 * is also its delegate, so results come back through the callbacks and not as return values. Those
 * callbacks form will-update and did-update pairs, one pair for each list. The view counts as
 * updating while a pair is open or a request is still unanswered, and both states feed the same
 * isUpdating() check.
 */
#pragma once

#include "core/familysearch/FamilySearchDiscussionsHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

#include "controls/AquaSelectionInfoTableView.h"
// Forward declarations are enough because this header holds only pointers and a weak_ptr to these
// types. Code that calls their members has to include the full headers.
class FamilySearchCreateNewDiscussionSheet;
class QStandardItemModel;

// A discussion in the list: title, details, when, how many comments, by whom.
class FamilySearchDiscussionCellView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchDiscussionCellView(QWidget *parent = nullptr);
    QLabel *titleTextField() const { return m_title; }
    QLabel *detailsTextField() const { return m_details; }
    QLabel *createdTextField() const { return m_created; }
    QLabel *commentsCountTextField() const { return m_commentsCount; }
    QLabel *contributorTextField() const { return m_contributor; }
    // The contributor's name is a separate argument, so the caller has to supply it along with the
    // discussion.
    void setDiscussion(const FamilySearchDiscussion &discussion, const QString &contributorName);

private:
    // These pointers have no default value, so the constructor has to set all five before an
    // accessor is used.
    QLabel *m_title;
    QLabel *m_details;
    QLabel *m_created;
    QLabel *m_commentsCount;
    QLabel *m_contributor;
};

// A comment in the list: the text, when, by whom.
class FamilySearchCommentCellView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchCommentCellView(QWidget *parent = nullptr);
    QLabel *commentTextField() const { return m_comment; }
    QLabel *createdTextField() const { return m_created; }
    QLabel *contributorTextField() const { return m_contributor; }
    void setComment(const FamilySearchDiscussionComment &comment, const QString &contributorName);

private:
    QLabel *m_comment;
    QLabel *m_created;
    QLabel *m_contributor;
};

// The discussions of a FamilySearch person and the comments of the one selected: start one,
// comment, delete where the service allows it. Everything is locked while a request runs.
class FamilySearchDiscussionsContentView : public FamilySearchBaseContentView, public FamilySearchDiscussionsHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchDiscussionsContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchDiscussionsContentView() override;
    void teardown() override;

    // The view keeps ownership. The returned pointer must not be deleted and is good only as long
    // as the view holds this handler.
    FamilySearchDiscussionsHandler *discussionsHandler() const { return m_handler.get(); }
    QString familySearchPersonID() const;
    void setFamilySearchPersonID(const QString &personID);
    // Two sources keep the view busy. With the lock off and two updates open, the count is 2; one
    // did-update brings it to 1 and this still returns true, until the second brings it to 0.
    bool isUpdating() const { return m_requestLock || m_pendingUpdates > 0; }
    // Returns a reference to the view's own list, so its content changes when the view replaces
    // the list. Copy it to keep a stable snapshot.
    const QList<FamilySearchDiscussion> &discussionsToDisplay() const { return m_discussions; }
    const QList<FamilySearchDiscussionComment> &commentsToDisplay() const { return m_comments; }

    AquaSelectionInfoTableView *discussionsTableView() const { return m_discussionsTableView; }
    AquaSelectionInfoTableView *commentsTableView() const { return m_commentsTableView; }
    QPlainTextEdit *commentTextView() const { return m_commentTextView; }
    QPushButton *newDiscussionButton() const { return m_newDiscussionButton; }
    QPushButton *deleteDiscussionButton() const { return m_deleteDiscussionButton; }
    QPushButton *newCommentButton() const { return m_newCommentButton; }
    QPushButton *deleteCommentButton() const { return m_deleteCommentButton; }
    FamilySearchDiscussionCellView *discussionCellAtRow(int row) const;
    FamilySearchCommentCellView *commentCellAtRow(int row) const;
    // The new-discussion sheet while it is open.
    FamilySearchCreateNewDiscussionSheet *createNewDiscussionSheet() const { return m_createSheet.lock().get(); }

    void newDiscussion();
    void deleteDiscussion();
    void newComment();
    void deleteComment();
    void updateGUI();

    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    // The answer is delivered through completionHandler and not returned, which lets the question
    // stay open after this call has ended.
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    // Each will-update needs its matching did-update. A missing one would leave m_pendingUpdates
    // above zero and isUpdating() true.
    void familySearchDiscussionsHandlerWillUpdateDiscussions(FamilySearchDiscussionsHandler *handler) override;
    void familySearchDiscussionsHandlerDidUpdateDiscussions(FamilySearchDiscussionsHandler *handler) override;
    void familySearchDiscussionsHandlerWillUpdateComments(FamilySearchDiscussionsHandler *handler) override;
    void familySearchDiscussionsHandlerDidUpdateComments(FamilySearchDiscussionsHandler *handler) override;

    void buildNibContent(QWidget *view);

protected:
    QString nibName() const override { return QStringLiteral("FamilySearchDiscussionsContentView"); }

private:
    int selectedDiscussionRow() const;
    int selectedCommentRow() const;
    void discussionSelectionChanged();
    void reloadDiscussions();
    void reloadComments();
    void setUpdating(bool updating);
    // The table argument says which of the two lists the update concerns, so one helper can serve
    // both pairs of callbacks.
    void handlerWillUpdate(AquaSelectionInfoTableView *table);
    void handlerDidUpdate(AquaSelectionInfoTableView *table);

    std::unique_ptr<FamilySearchDiscussionsHandler> m_handler;
    QList<FamilySearchDiscussion> m_discussions;
    QList<FamilySearchDiscussionComment> m_comments;
    // A QPointer turns null when Qt deletes the widget, so the accessors above can return null.
    QPointer<AquaSelectionInfoTableView> m_discussionsTableView;
    QPointer<AquaSelectionInfoTableView> m_commentsTableView;
    // Plain pointers, unlike the widgets around them: they start as null but are not cleared when
    // a model is deleted.
    QStandardItemModel *m_discussionsModel = nullptr;
    QStandardItemModel *m_commentsModel = nullptr;
    QPointer<QPlainTextEdit> m_commentTextView;
    QPointer<QPushButton> m_newDiscussionButton;
    QPointer<QPushButton> m_deleteDiscussionButton;
    QPointer<QPushButton> m_newCommentButton;
    QPointer<QPushButton> m_deleteCommentButton;
    // Weak, so the view does not keep the sheet alive. Once the last owner releases the sheet,
    // createNewDiscussionSheet() gives null; the raw pointer it returns does not prolong the
    // sheet's life either.
    std::weak_ptr<FamilySearchCreateNewDiscussionSheet> m_createSheet;
    bool m_requestLock = false; // a request was asked for and the handler has not answered yet
    int m_pendingUpdates = 0;   // will-update callbacks without their did-update yet
    bool m_reloading = false;
};
