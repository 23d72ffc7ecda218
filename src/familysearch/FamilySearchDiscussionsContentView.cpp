/*
 * Shows a person's discussions on the left and the chosen discussion's comments on the right, and
 * lets the user add or delete either. Requests go out through m_handler, whose callbacks bring
 * back the lists; these are copied into m_discussions and m_comments and laid out as cell widgets
 * over two one-column models. A row number indexes both model and copy, so a copy is replaced
 * before its table is reloaded. A request locks the view through setUpdating(true), and the
 * handler's callbacks or an error release it. updateGUI() derives the controls' state from
 * selection, lists and lock.
 */
#include "familysearch/FamilySearchDiscussionsContentView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "familysearch/FamilySearchCreateNewDiscussionSheet.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/NibCache.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Button captions and the comment placeholder come from the app's strings; the messages for empty
// lists come from the core's through coreText().
QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

QString coreText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// Initialising this constant registers the builder as a side effect, before any view is
// constructed in normal use. The builder makes a bare widget and lets the owner fill it through
// buildNibContent(); an owner of another type gets the empty 760 by 500 widget.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("FamilySearchDiscussionsContentView"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(760, 500);
        if (auto *contentView = qobject_cast<FamilySearchDiscussionsContentView *>(owner))
            contentView->buildNibContent(view);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

QLabel *cellLabel(QWidget *parent, const char *name, bool bold = false, bool small = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(bold);
    // Small labels scale with the platform's font instead of using a fixed size: 10 points become
    // 8.5.
    if (small)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

AquaSelectionInfoTableView *listTable(QWidget *parent, const char *name, QStandardItemModel *model, int rowHeight)
{
    auto *table = new AquaSelectionInfoTableView(parent);
    table->setObjectName(QLatin1String(name));
    // setModel() also creates the selection model, which buildNibContent() connects to, so the
    // model must be set before those connections are made.
    table->setModel(model);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // One whole row at most can be selected, which is why the selectedRow methods look at just the
    // first entry.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->setShouldDelayShowingEmptyListPlaceholder(false);
    return table;
}

} // namespace

FamilySearchDiscussionCellView::FamilySearchDiscussionCellView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DiscussionCellView"));
    // Mouse events pass through the cell to the table beneath, so a click on a label selects the
    // row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *grid = new QVBoxLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setSpacing(1);
    auto *top = new QHBoxLayout;
    m_title = cellLabel(this, "titleTextField", true);
    m_commentsCount = cellLabel(this, "commentsCountTextField", false, true);
    top->addWidget(m_title, 1);
    top->addWidget(m_commentsCount);
    grid->addLayout(top);
    m_details = cellLabel(this, "detailsTextField");
    grid->addWidget(m_details);
    auto *bottom = new QHBoxLayout;
    m_contributor = cellLabel(this, "contributorTextField", false, true);
    m_created = cellLabel(this, "createdTextField", false, true);
    bottom->addWidget(m_contributor, 1);
    bottom->addWidget(m_created);
    grid->addLayout(bottom);
}

void FamilySearchDiscussionCellView::setDiscussion(const FamilySearchDiscussion &discussion, const QString &contributorName)
{
    m_title->setText(discussion.title);
    // simplified() folds line breaks and runs of blanks into single blanks, so "Born\n in  Ohio"
    // shows as "Born in Ohio" and fits the fixed row height.
    m_details->setText(discussion.details.simplified());
    m_created->setText(discussion.displayCreated);
    m_commentsCount->setText(discussion.displayCommentsCount);
    m_contributor->setText(contributorName);
}

FamilySearchCommentCellView::FamilySearchCommentCellView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentCellView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *grid = new QVBoxLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setSpacing(1);
    m_comment = cellLabel(this, "commentTextField");
    grid->addWidget(m_comment);
    auto *bottom = new QHBoxLayout;
    m_contributor = cellLabel(this, "contributorTextField", false, true);
    m_created = cellLabel(this, "createdTextField", false, true);
    bottom->addWidget(m_contributor, 1);
    bottom->addWidget(m_created);
    grid->addLayout(bottom);
}

void FamilySearchCommentCellView::setComment(const FamilySearchDiscussionComment &comment, const QString &contributorName)
{
    m_comment->setText(comment.text.simplified());
    m_created->setText(comment.displayCreated);
    m_contributor->setText(contributorName);
}

FamilySearchDiscussionsContentView::FamilySearchDiscussionsContentView(FamilySearchDocumentManager *manager, QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    // Refers to the registration constant, which nothing else in the code uses.
    Q_UNUSED(nibRegistered)
    setObjectName(QStringLiteral("FamilySearchDiscussionsContentView"));
    // Without a manager there is no handler; the view still builds, and the methods below check
    // m_handler before they send a request.
    if (manager) {
        m_handler = manager->newHandler<FamilySearchDiscussionsHandler>();
        m_handler->addDelegate(this);
    }
    resize(760, 500);
    // Belongs in this constructor rather than the base one: while the base constructor runs, the
    // object is not yet a FamilySearchDiscussionsContentView and the qobject_cast in the builder
    // would give null.
    loadNib();
    updateGUI();
}

FamilySearchDiscussionsContentView::~FamilySearchDiscussionsContentView()
{
    // Covers a view destroyed without teardown(); after teardown() m_handler is empty, so the
    // handler is not returned twice.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchDiscussionsContentView::teardown()
{
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    // With the copies empty, selectedDiscussionRow() and selectedCommentRow() return -1 even if a
    // table still reports a selection.
    m_discussions.clear();
    m_comments.clear();
    for (AquaSelectionInfoTableView *table : {m_discussionsTableView.data(), m_commentsTableView.data()})
        if (table)
            table->teardown();
    FamilySearchBaseContentView::teardown();
}

void FamilySearchDiscussionsContentView::buildNibContent(QWidget *view)
{
    auto *layout = new QHBoxLayout(view);
    layout->setContentsMargins(12, 8, 12, 8);
    auto *left = new QVBoxLayout;
    // The models belong to this object, not to the nib's view. They start with no rows; the reload
    // methods set the count.
    m_discussionsModel = new QStandardItemModel(0, 1, this);
    m_discussionsTableView = listTable(view, "discussionsTableView", m_discussionsModel, 72);
    m_discussionsTableView->setEmptyListInformativeString(coreText("_FamilySearchDiscussionsView_NoDiscussionsMessage"));
    left->addWidget(m_discussionsTableView, 1);
    auto *leftButtons = new QHBoxLayout;
    m_newDiscussionButton = new QPushButton(text("_FamilySearchDiscussionsContentView_NewDiscussion"), view);
    m_newDiscussionButton->setObjectName(QStringLiteral("newDiscussionButton"));
    m_deleteDiscussionButton = new QPushButton(text("_FamilySearchDiscussionsContentView_DeleteDiscussion"), view);
    m_deleteDiscussionButton->setObjectName(QStringLiteral("deleteDiscussionButton"));
    leftButtons->addWidget(m_newDiscussionButton);
    leftButtons->addWidget(m_deleteDiscussionButton);
    leftButtons->addStretch(1);
    left->addLayout(leftButtons);
    layout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    m_commentsModel = new QStandardItemModel(0, 1, this);
    m_commentsTableView = listTable(view, "commentsTableView", m_commentsModel, 56);
    right->addWidget(m_commentsTableView, 1);
    m_commentTextView = new QPlainTextEdit(view);
    m_commentTextView->setObjectName(QStringLiteral("commentTextView"));
    m_commentTextView->setPlaceholderText(text("_FamilySearchDiscussionsContentView_CommentPlaceholder"));
    m_commentTextView->setFixedHeight(64);
    right->addWidget(m_commentTextView);
    auto *rightButtons = new QHBoxLayout;
    m_deleteCommentButton = new QPushButton(text("_FamilySearchDiscussionsContentView_DeleteComment"), view);
    m_deleteCommentButton->setObjectName(QStringLiteral("deleteCommentButton"));
    m_newCommentButton = new QPushButton(text("_FamilySearchDiscussionsContentView_NewComment"), view);
    m_newCommentButton->setObjectName(QStringLiteral("newCommentButton"));
    rightButtons->addWidget(m_deleteCommentButton);
    rightButtons->addStretch(1);
    rightButtons->addWidget(m_newCommentButton);
    right->addLayout(rightButtons);
    layout->addLayout(right, 1);

    // Connected after all the widgets exist, because these slots reach updateGUI(), which checks
    // just m_newDiscussionButton and then uses the others unchecked.
    connect(m_discussionsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchDiscussionsContentView::discussionSelectionChanged);
    connect(m_commentsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchDiscussionsContentView::updateGUI);
    connect(m_commentTextView, &QPlainTextEdit::textChanged, this, &FamilySearchDiscussionsContentView::updateGUI);
    connect(m_newDiscussionButton, &QPushButton::clicked, this, &FamilySearchDiscussionsContentView::newDiscussion);
    connect(m_deleteDiscussionButton, &QPushButton::clicked, this, &FamilySearchDiscussionsContentView::deleteDiscussion);
    connect(m_newCommentButton, &QPushButton::clicked, this, &FamilySearchDiscussionsContentView::newComment);
    connect(m_deleteCommentButton, &QPushButton::clicked, this, &FamilySearchDiscussionsContentView::deleteComment);
}

QString FamilySearchDiscussionsContentView::familySearchPersonID() const
{
    return m_handler ? m_handler->familySearchPersonID() : QString();
}

void FamilySearchDiscussionsContentView::setFamilySearchPersonID(const QString &personID)
{
    if (m_handler)
        m_handler->setFamilySearchPersonID(personID);
}

int FamilySearchDiscussionsContentView::selectedDiscussionRow() const
{
    if (!m_discussionsTableView)
        return -1;
    const QModelIndexList rows = m_discussionsTableView->selectionModel()->selectedRows();
    // A row beyond the copied list counts as no selection. This matters between replacing the list
    // and resizing the model: with row 4 still selected and a new list of 3, the result is -1 and
    // callers can use at() without a range check of their own.
    return rows.isEmpty() || rows.first().row() >= m_discussions.size() ? -1 : rows.first().row();
}

int FamilySearchDiscussionsContentView::selectedCommentRow() const
{
    if (!m_commentsTableView)
        return -1;
    const QModelIndexList rows = m_commentsTableView->selectionModel()->selectedRows();
    return rows.isEmpty() || rows.first().row() >= m_comments.size() ? -1 : rows.first().row();
}

FamilySearchDiscussionCellView *FamilySearchDiscussionsContentView::discussionCellAtRow(int row) const
{
    if (!m_discussionsTableView || row < 0 || row >= m_discussionsModel->rowCount())
        return nullptr;
    // The cast gives null for a row that has no cell widget yet, so callers must check the result
    // even for a valid row.
    return qobject_cast<FamilySearchDiscussionCellView *>(m_discussionsTableView->indexWidget(m_discussionsModel->index(row, 0)));
}

FamilySearchCommentCellView *FamilySearchDiscussionsContentView::commentCellAtRow(int row) const
{
    if (!m_commentsTableView || row < 0 || row >= m_commentsModel->rowCount())
        return nullptr;
    return qobject_cast<FamilySearchCommentCellView *>(m_commentsTableView->indexWidget(m_commentsModel->index(row, 0)));
}

void FamilySearchDiscussionsContentView::setUpdating(bool updating)
{
    // The lock spans the time from the user's action to the handler's first report, and so keeps a
    // second click from sending the request again.
    m_requestLock = updating;
    updateGUI();
}

void FamilySearchDiscussionsContentView::handlerWillUpdate(AquaSelectionInfoTableView *table)
{
    // The handler has taken over, so the count replaces the request lock. Discussions and comments
    // can load at the same time: two starts give 2, and the first end leaves 1.
    ++m_pendingUpdates;
    m_requestLock = false;
    if (table)
        table->showProgressIndicator(true);
    updateGUI();
}

void FamilySearchDiscussionsContentView::handlerDidUpdate(AquaSelectionInfoTableView *table)
{
    // Clamped because an error resets the count to 0; an end that is reported after that would
    // otherwise make it -1 and upset the next update's count.
    m_pendingUpdates = qMax(0, m_pendingUpdates - 1);
    m_requestLock = false;
    if (table)
        table->showProgressIndicator(false);
    updateGUI();
}

void FamilySearchDiscussionsContentView::updateGUI()
{
    // Does nothing until buildNibContent() has made the controls.
    if (!m_newDiscussionButton)
        return;
    const bool u = isUpdating();
    const int discussionRow = selectedDiscussionRow();
    const int commentRow = selectedCommentRow();
    const bool hasDiscussion = discussionRow >= 0;
    // The handler decides on deletion rights from the discussion itself, and takes an empty
    // optional when none is selected.
    const std::optional<FamilySearchDiscussion> selected =
        hasDiscussion ? std::optional<FamilySearchDiscussion>(m_discussions.at(discussionRow)) : std::nullopt;
    m_discussionsTableView->setEnabled(!u);
    m_commentsTableView->setEnabled(!u);
    // A new discussion needs a person to attach it to, but no selected row.
    m_newDiscussionButton->setEnabled(!u && m_handler && !m_handler->familySearchPersonID().isEmpty());
    m_deleteDiscussionButton->setEnabled(!u && hasDiscussion && m_handler && m_handler->canDeleteDiscussion(selected));
    // The text view's textChanged signal leads here, so this button follows each keystroke; a
    // draft of blanks keeps it disabled.
    m_newCommentButton->setEnabled(!u && hasDiscussion && !m_commentTextView->toPlainText().trimmed().isEmpty());
    m_commentTextView->setReadOnly(u || !hasDiscussion);
    m_commentTextView->setEnabled(!u && hasDiscussion);
    // The order of the tests matters: commentRow >= 0 has to come before m_comments.at(), which
    // requires a valid index.
    m_deleteCommentButton->setEnabled(!u && hasDiscussion && commentRow >= 0 && m_handler
                                      && m_handler->canDeleteComment(m_comments.at(commentRow), selected));
}

void FamilySearchDiscussionsContentView::discussionSelectionChanged()
{
    // reloadDiscussions() clears and restores the selection itself. Without this guard each reload
    // would wipe the user's comment draft and set the handler's selected discussion anew.
    if (m_reloading || !m_handler)
        return;
    const int row = selectedDiscussionRow();
    // A draft belongs to the discussion it was written for, so a change of selection drops it.
    m_commentTextView->clear();
    if (row < 0) {
        // With no discussion selected the comments table shows no message, since "no comments"
        // would describe a discussion that isn't there.
        m_commentsTableView->setEmptyListInformativeString(QString());
        m_handler->setSelectedDiscussion(std::nullopt);
    } else {
        m_commentsTableView->setEmptyListInformativeString(coreText("_FamilySearchDiscussionsView_NoCommentsMessage"));
        // The handler is given its own entry for the row; value() returns a default discussion
        // instead of failing if its list is shorter than the row.
        m_handler->setSelectedDiscussion(m_handler->familySearchDiscussions().value(row));
    }
    updateGUI();
}

void FamilySearchDiscussionsContentView::reloadDiscussions()
{
    // Set before the row count changes, as removing a selected row also emits selectionChanged.
    m_reloading = true;
    // Resizing instead of clearing keeps the rows that remain along with their cell widgets: going
    // from 5 discussions to 3 drops two rows, and the other three cells just get new contents.
    m_discussionsModel->setRowCount(int(m_discussions.size()));
    for (int row = 0; row < m_discussions.size(); ++row) {
        const QModelIndex index = m_discussionsModel->index(row, 0);
        if (!m_discussionsModel->item(row, 0))
            m_discussionsModel->setItem(row, 0, new QStandardItem);
        auto *cell = qobject_cast<FamilySearchDiscussionCellView *>(m_discussionsTableView->indexWidget(index));
        if (!cell) {
            cell = new FamilySearchDiscussionCellView;
            // The table takes ownership of the cell and deletes it with its row.
            m_discussionsTableView->setIndexWidget(index, cell);
        }
        const FamilySearchDiscussion &discussion = m_discussions.at(row);
        cell->setDiscussion(discussion, m_handler->displayNameOfContributorForContributorID(discussion.contributorFamilySearchID));
    }
    // The handler's selected discussion stays selected while it is in the list.
    m_discussionsTableView->selectionModel()->clearSelection();
    // The selection is restored by value and not by row number, because a discussion may have
    // moved. If the selected one was at row 0 and a new one is now listed before it, indexOf()
    // gives 1 and that row is selected.
    const std::optional<FamilySearchDiscussion> selected = m_handler->selectedDiscussion();
    const qsizetype row = selected ? m_discussions.indexOf(*selected) : -1;
    if (row >= 0)
        m_discussionsTableView->selectionModel()->select(m_discussionsModel->index(int(row), 0),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_commentsTableView->setEmptyListInformativeString(row >= 0 ? coreText("_FamilySearchDiscussionsView_NoCommentsMessage")
                                                                : QString());
    // The selected discussion is gone from the list, or none was selected, so its comments must
    // not stay on show beside no selection.
    if (row < 0 && !m_comments.isEmpty()) {
        m_comments.clear();
        reloadComments();
    }
    m_discussionsTableView->reloadData();
    // Cleared at the end, after the last step that can touch the selection.
    m_reloading = false;
}

void FamilySearchDiscussionsContentView::reloadComments()
{
    // Rows and cells are reused as in reloadDiscussions(), but the selection is not restored:
    // after a reload no comment is selected and Delete Comment is disabled.
    m_commentsModel->setRowCount(int(m_comments.size()));
    for (int row = 0; row < m_comments.size(); ++row) {
        const QModelIndex index = m_commentsModel->index(row, 0);
        if (!m_commentsModel->item(row, 0))
            m_commentsModel->setItem(row, 0, new QStandardItem);
        auto *cell = qobject_cast<FamilySearchCommentCellView *>(m_commentsTableView->indexWidget(index));
        if (!cell) {
            cell = new FamilySearchCommentCellView;
            m_commentsTableView->setIndexWidget(index, cell);
        }
        const FamilySearchDiscussionComment &comment = m_comments.at(row);
        cell->setComment(comment, m_handler->displayNameOfContributorForContributorID(comment.contributorFamilySearchID));
    }
    m_commentsTableView->selectionModel()->clearSelection();
    m_commentsTableView->reloadData();
}

void FamilySearchDiscussionsContentView::newDiscussion()
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    if (!m_handler || !manager || isUpdating())
        return;
    // Locked before the sheet opens and kept locked while it is up. Cancelling unlocks at once;
    // after Created the lock holds until the handler reports an update or an error.
    setUpdating(true);
    auto sheet = std::make_shared<FamilySearchCreateNewDiscussionSheet>(manager);
    // The member keeps the sheet alive after this method returns, so the callback can read the
    // fields through the raw pointer.
    m_createSheet = sheet;
    QPointer<FamilySearchDiscussionsContentView> self(this);
    FamilySearchCreateNewDiscussionSheet *raw = sheet.get();
    // The view may be destroyed or torn down while the sheet is open, hence the checks on self and
    // on m_handler before the request is sent.
    sheet->openAsSheetModalForWindow(window(), [self, raw](qint64 result) {
        if (!self)
            return;
        if (result != FamilySearchCreateNewDiscussionSheet::Created || !self->m_handler) {
            self->setUpdating(false);
            return;
        }
        self->m_handler->createNewDiscussion(raw->title(), raw->details());
    });
}

void FamilySearchDiscussionsContentView::deleteDiscussion()
{
    const int row = selectedDiscussionRow();
    if (!m_handler || row < 0 || isUpdating())
        return;
    // Unlocked by the handler's callbacks, not here; the row disappears when the new list arrives.
    setUpdating(true);
    m_handler->deleteDiscussionWithID(m_discussions.at(row).familySearchID);
}

void FamilySearchDiscussionsContentView::newComment()
{
    const int row = selectedDiscussionRow();
    // Read before anything is sent or cleared, and trimmed so that a draft of blanks is refused
    // here as well as by the button.
    const QString comment = m_commentTextView ? m_commentTextView->toPlainText().trimmed() : QString();
    if (!m_handler || row < 0 || comment.isEmpty() || isUpdating())
        return;
    setUpdating(true);
    m_handler->createNewComment(comment, m_discussions.at(row).familySearchID);
    // The draft is cleared after its text has been handed over, without waiting for the outcome.
    m_commentTextView->clear();
    // Drops the keyboard focus if it lies within this view, and leaves focus elsewhere alone.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void FamilySearchDiscussionsContentView::deleteComment()
{
    const int discussionRow = selectedDiscussionRow();
    const int commentRow = selectedCommentRow();
    if (!m_handler || discussionRow < 0 || commentRow < 0 || isUpdating())
        return;
    setUpdating(true);
    // A comment is addressed by its own ID together with that of its discussion, so both rows must
    // be valid.
    m_handler->deleteCommentWithID(m_comments.at(commentRow).familySearchID, m_discussions.at(discussionRow).familySearchID);
}

void FamilySearchDiscussionsContentView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error, bool)
{
    // A failed request unlocks the view.
    m_pendingUpdates = 0;
    setUpdating(false);
    if (m_discussionsTableView)
        m_discussionsTableView->showProgressIndicator(false);
    if (m_commentsTableView)
        m_commentsTableView->showProgressIndicator(false);
    FamilySearchStandardAnswers::showError(window(), error);
}

void FamilySearchDiscussionsContentView::familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *,
                                                                                     const Question &question,
                                                                                     std::function<void(int)> completionHandler)
{
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

void FamilySearchDiscussionsContentView::familySearchDiscussionsHandlerWillUpdateDiscussions(FamilySearchDiscussionsHandler *)
{
    handlerWillUpdate(m_discussionsTableView);
}

void FamilySearchDiscussionsContentView::familySearchDiscussionsHandlerDidUpdateDiscussions(FamilySearchDiscussionsHandler *handler)
{
    // The copy comes first because reloadDiscussions() reads it, and handlerDidUpdate() last so
    // that its updateGUI() works on the new rows and the restored selection. The comments callback
    // below follows the same order.
    m_discussions = handler->familySearchDiscussions();
    if (m_discussionsTableView)
        reloadDiscussions();
    handlerDidUpdate(m_discussionsTableView);
}

void FamilySearchDiscussionsContentView::familySearchDiscussionsHandlerWillUpdateComments(FamilySearchDiscussionsHandler *)
{
    handlerWillUpdate(m_commentsTableView);
}

void FamilySearchDiscussionsContentView::familySearchDiscussionsHandlerDidUpdateComments(FamilySearchDiscussionsHandler *handler)
{
    m_comments = handler->familySearchComments();
    if (m_commentsTableView)
        reloadComments();
    handlerDidUpdate(m_commentsTableView);
}
