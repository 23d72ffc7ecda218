/*
 * Joins the book controller, the outline and the editor pane: user actions become insertions,
 * deletions and configuration requests, and the controller's notifications become outline and
 * preview updates. A change of contents is bracketed by bookContentsWillChange and
 * bookContentsDidChange: the first records selection and expansion and begins the model reset, the
 * second ends it and restores both. They must come as a pair, in that order, because the records
 * live in members between them. The model and outline exist from manuallyCreateContentView on,
 * which is why methods test them for null.
 */
#include "BookContentsListSubViewController.h"

#include "books/BookContentsListBaseItemView.h"
#include "books/BookContentsListModel.h"
#include "books/BookContentsListOutlineView.h"
#include "books/BookEditorPane.h"
#include "core/books/Book.h"
#include "core/books/BookBaseSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookController.h"
#include "panes/BaseSheet.h"
#include "panes/FunctionPaneContainerView.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QItemSelectionModel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

void setBooksIcon(AlertPresenter &alert)
{
    alert.messageBox()->setIconPixmap(QPixmap::fromImage(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BooksPaneMaskIcon"), QSize(64, 64))));
}

} // namespace

BookContentsListSubViewController::BookContentsListSubViewController(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

BookContentsListSubViewController::~BookContentsListSubViewController()
{
    teardown();
}

// Builds the model and the outline; the model belongs to this controller, the outline to the
// content widget. setModel has to run before the selection connection below, since it gives the
// view a new selection model.
bool BookContentsListSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(300, 300);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new BookContentsListModel(this);
    m_outline = new BookContentsListOutlineView(this, content);
    m_outline->setModel(m_model);
    m_outline->setKeyboardDelegate(this);
    layout->addWidget(m_outline);
    connect(m_outline, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The row's existing view opens its configuration; none is made for it.
        if (BookContentsListBaseItemView *view = m_outline->itemViewAtIndex(index))
            view->openBookItemConfiguration();
    });
    connect(m_outline->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BookContentsListSubViewController::selectionDidChange);
    // Opening or closing a chapter moves the separators, which rowHasSeparator derives from the
    // expansion state, so the whole viewport is repainted.
    connect(m_outline, &QTreeView::expanded, m_outline->viewport(), qOverload<>(&QWidget::update));
    connect(m_outline, &QTreeView::collapsed, m_outline->viewport(), qOverload<>(&QWidget::update));
    setContentView(content);
    setKeyViews(m_outline, m_outline);
    return true;
}

// Takes effect once, from an explicit call or from the destructor, whichever comes first. It stops
// what could still call back into this object: the delayed configuration, the alerts, the
// controller's delegate and the outline's keyboard delegate.
void BookContentsListSubViewController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    DelayedPerform::cancelPreviousPerformRequests(this);
    if (m_deleteQuestion)
        m_deleteQuestion->teardown();
    if (m_warningExplanation)
        m_warningExplanation->teardown();
    // Another view may have become the delegate meanwhile; its registration is left alone.
    if (m_controller && m_controller->bookControllerViewDelegate() == this)
        m_controller->setBookControllerViewDelegate(nullptr);
    if (m_outline)
        m_outline->setKeyboardDelegate(nullptr);
    m_selectedItemsAtBeginOfTransaction.reset();
    BaseFunctionPaneContainerSubViewController::teardown();
}

BookEditorPane *BookContentsListSubViewController::bookEditorPane() const
{
    return qobject_cast<BookEditorPane *>(functionPane());
}

BookController *BookContentsListSubViewController::bookController() const
{
    return m_controller;
}

Book *BookContentsListSubViewController::book() const
{
    return m_controller ? m_controller->book() : nullptr;
}

void BookContentsListSubViewController::setBookController(BookController *controller)
{
    m_controller = controller;
    if (m_model)
        m_model->setBookController(controller);
}

bool BookContentsListSubViewController::isItemExpanded(BookBaseItem *item) const
{
    return m_outline && m_model && m_outline->isExpanded(m_model->indexForItem(item));
}

// The selected items from top to bottom as they appear on screen. selectedRows follows the
// selection rather than the screen, so the rows are sorted by the top of their visual rectangles.
QList<BookBaseItem *> BookContentsListSubViewController::selectedBookItems() const
{
    QList<BookBaseItem *> items;
    if (!m_outline || !m_model)
        return items;
    QModelIndexList rows = m_outline->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex &a, const QModelIndex &b) {
        return m_outline->visualRect(a).y() < m_outline->visualRect(b).y();
    });
    for (const QModelIndex &row : rows)
        if (BookBaseItem *item = m_model->itemForIndex(row))
            items.append(item);
    return items;
}

// The one item that single-item commands and the preview work on: the current row if it is
// selected, otherwise the topmost selected row. The current row can be unselected, for instance
// after a click that toggles it off.
BookBaseItem *BookContentsListSubViewController::selectedBookItem() const
{
    if (!m_outline || !m_model)
        return nullptr;
    const QModelIndex current = m_outline->currentIndex();
    if (current.isValid() && m_outline->selectionModel()->isSelected(current))
        return m_model->itemForIndex(current);
    const QList<BookBaseItem *> items = selectedBookItems();
    return items.isEmpty() ? nullptr : items.first();
}

BookChapter *BookContentsListSubViewController::selectedBookChapter() const
{
    return qobject_cast<BookChapter *>(selectedBookItem());
}

// The search starts at the item itself, so a chapter returns itself; null gives null.
BookChapter *BookContentsListSubViewController::containingBookChapterOfItem(BookBaseItem *item) const
{
    for (BookBaseItem *p = item; p; p = p->parent())
        if (auto *chapter = qobject_cast<BookChapter *>(p))
            return chapter;
    return nullptr;
}

// Climbs from the item to the ancestor directly below the chapter and returns its position there.
// With sections A, B and C, a row nested under B gives 1, as B itself does. The chapter itself, a
// null argument or an item outside the chapter gives -1.
int BookContentsListSubViewController::indexOfSectionContainingItem(BookBaseItem *item, BookChapter *chapter) const
{
    if (!item || !chapter || item == chapter)
        return -1;
    BookBaseItem *section = item;
    while (section && section->parent() != chapter)
        section = section->parent();
    return section ? int(chapter->children().indexOf(section)) : -1;
}

// New sections go after the selected one, or at the end when the chapter itself is selected. In a
// chapter of three sections, selecting the second, or a row under it, gives 1 + 1 = 2; selecting
// the chapter gives 3. A null result with index -1 means there is no place to insert.
BookChapter *BookContentsListSubViewController::bookChapterAndInsertionIndexForAddingSection(int *index) const
{
    *index = -1;
    BookBaseItem *selected = selectedBookItem();
    BookChapter *chapter = containingBookChapterOfItem(selected);
    if (!selected || !chapter)
        return nullptr;
    *index = selected == chapter ? int(chapter->children().size()) : indexOfSectionContainingItem(selected, chapter) + 1;
    return chapter;
}

void BookContentsListSubViewController::addPrefaceChapter()
{
    if (m_controller)
        m_controller->addPrefaceChapter();
}

void BookContentsListSubViewController::addAppendixChapter()
{
    if (m_controller)
        m_controller->addAppendixChapter();
}

// Inserts after the selected chapter, or at the end if the selected item isn't a chapter; a
// selected section counts as none. With four chapters, selecting the one at index 1 gives 2. A
// chapter not found in bookChapters() gives -1 + 1 = 0, the front.
void BookContentsListSubViewController::addContentChapter()
{
    if (!m_controller || !book())
        return;
    BookChapter *selected = selectedBookChapter();
    const QList<BookChapter *> chapters = book()->bookChapters();
    m_controller->addContentChapterAtIndex(selected ? int(chapters.indexOf(selected)) + 1 : int(chapters.size()));
}

// Shared body of the section commands: finds chapter and index, then makes the given call on the
// controller, or does nothing if no chapter contains the selection. The call names the variables
// chapter and index, which the macro itself declares, so it can be used once per scope.
#define ALR_ADD_SECTION(call)                                                                      \
    int index = -1;                                                                                \
    BookChapter *chapter = bookChapterAndInsertionIndexForAddingSection(&index);                   \
    if (chapter && m_controller)                                                                   \
        m_controller->call;

void BookContentsListSubViewController::addPersonSection()
{
    ALR_ADD_SECTION(addPersonSectionInChapter(chapter, index))
}

void BookContentsListSubViewController::addFamilySection()
{
    ALR_ADD_SECTION(addFamilySectionInChapter(chapter, index))
}

void BookContentsListSubViewController::addPersonBasedReportBuilderSectionWithReportBuilderClass(const QString &className)
{
    ALR_ADD_SECTION(addPersonBasedReportBuilderSectionInChapter(chapter, className, index))
}

void BookContentsListSubViewController::addFamilyBasedReportBuilderSectionWithReportBuilderClass(const QString &className)
{
    ALR_ADD_SECTION(addFamilyBasedReportBuilderSectionInChapter(chapter, className, index))
}

void BookContentsListSubViewController::addStoryBasedReportBuilderSectionWithReportBuilderClass(const QString &className)
{
    ALR_ADD_SECTION(addStoryBasedReportBuilderSectionInChapter(chapter, className, index))
}

void BookContentsListSubViewController::addBaseObjectsBasedReportBuilderSectionWithReportBuilderClass(
    const QString &className)
{
    ALR_ADD_SECTION(addBaseObjectsBasedReportBuilderSectionInChapter(chapter, className, index))
}

void BookContentsListSubViewController::addGenericSectionWithReportBuilderClass(const QString &className)
{
    ALR_ADD_SECTION(addGenericReportBuilderSectionInChapter(chapter, className, index))
}

void BookContentsListSubViewController::addChartPageReportBuilderSectionWithChartBuilderClass(const QString &className)
{
    ALR_ADD_SECTION(addChartPageReportBuilderSectionInChapter(chapter, className, index))
}

void BookContentsListSubViewController::addSavedReportSection()
{
    ALR_ADD_SECTION(addSavedReportSectionInChapter(chapter, index))
}

void BookContentsListSubViewController::addSavedChartSection()
{
    ALR_ADD_SECTION(addSavedChartSectionInChapter(chapter, index))
}

#undef ALR_ADD_SECTION

// Deletes at once if the user has turned the question off; otherwise asks in a sheet and deletes
// from its callback. Callers can't assume that the items are gone on return.
void BookContentsListSubViewController::deleteItems(const QList<BookBaseItem *> &items)
{
    if (items.isEmpty() || !m_controller)
        return;
    if (UserDefaults::standardUserDefaults().boolForKey(SuppressDeleteAlertKey)) {
        deleteBookItemsNow(items);
        return;
    }
    // A second request while the question is open is dropped; going on would replace the presenter
    // that is being shown.
    if (m_deleteQuestion && m_deleteQuestion->isOpen())
        return;
    m_deleteQuestion = std::make_unique<AlertPresenter>();
    m_deleteQuestion->setMessageText(booksText("_DeleteBookItemAlertMessage"));
    const int deleteResponse = m_deleteQuestion->addButtonWithTitle(commonText("_Common_DeleteButton"));
    m_deleteQuestion->addButtonWithTitle(commonText("_Common_CancelButton"));
    m_deleteQuestion->setShowsSuppressionButton(true);
    setBooksIcon(*m_deleteQuestion);
    // Guarded pointers, because items can be destroyed while the sheet waits for an answer. Those
    // that are gone are left out below.
    QList<QPointer<BookBaseItem>> doomed;
    for (BookBaseItem *item : items)
        doomed.append(item);
    QPointer<BookContentsListSubViewController> self(this);
    m_deleteQuestion->beginSheetModalForWindow(m_outline ? m_outline->window() : nullptr,
                                               [self, doomed, deleteResponse](int response) {
        if (!self || response != deleteResponse)
            return;
        QList<BookBaseItem *> still;
        for (const QPointer<BookBaseItem> &item : doomed)
            if (item)
                still.append(item);
        // Only a confirmed deletion stores the wish not to be asked again.
        const bool suppress = self->m_deleteQuestion && self->m_deleteQuestion->isSuppressionButtonChecked();
        self->deleteBookItemsNow(still);
        UserDefaults::standardUserDefaults().setBool(SuppressDeleteAlertKey, suppress);
    });
}

void BookContentsListSubViewController::deleteSelectedItems()
{
    deleteItems(selectedBookItems());
}

void BookContentsListSubViewController::performDeleteAction()
{
    deleteSelectedItems();
}

// The controller is checked again, as it may have gone while the question was open.
void BookContentsListSubViewController::deleteBookItemsNow(const QList<BookBaseItem *> &items)
{
    if (m_controller)
        m_controller->deleteItems(items);
}

void BookContentsListSubViewController::redrawAllRowViews()
{
    if (m_outline)
        m_outline->viewport()->update();
}

// Looks the row up afresh because the contents may have changed during the delay, and does nothing
// if the item has no row now. Unlike the double-click, it creates the row's view if needed, since
// the configuration is opened through that view.
void BookContentsListSubViewController::delayedConfigureItem(BookBaseItem *item)
{
    const QModelIndex index = m_model ? m_model->indexForItem(item) : QModelIndex();
    if (!index.isValid() || !m_outline)
        return;
    if (BookContentsListBaseItemView *view = m_outline->makeItemViewAtIndex(index))
        view->openBookItemConfiguration();
}

void BookContentsListSubViewController::openConfigurationOfItem(BookBaseItem *item)
{
    if (!item)
        return;
    revealItem(item, true);
    Q_EMIT configurationRequested(item);
    if (BookEditorPane *pane = bookEditorPane())
        if (std::shared_ptr<BaseSheet> sheet = pane->configurationSheetForBookItem(item))
            sheet->openAsSheetModalForWindow(m_outline ? m_outline->window() : nullptr);
}

void BookContentsListSubViewController::explainWarning(const QString &warningKey, QWidget *window)
{
    if (warningKey.isEmpty())
        return;
    // Kept in a member so that the alert lives on after this method returns; a further warning
    // replaces it.
    m_warningExplanation = std::make_unique<AlertPresenter>();
    m_warningExplanation->setMessageText(L10n::core(warningKey, QStringLiteral("CoreBooks")));
    if (warningKey == BookBaseItem::NoChapterContentWarningKey)
        m_warningExplanation->setInformativeText(
            booksText("_BookBaseItemWarning_Warning_Alert_InformativeText_NoChapterContent"));
    m_warningExplanation->addButtonWithTitle(commonText("_Common_OKButton"));
    setBooksIcon(*m_warningExplanation);
    m_warningExplanation->beginSheetModalForWindow(window, {});
}

// Finds the row of an item recorded before a change. The pointer is used if the object still
// exists and belongs to the current book; otherwise the identifier is looked up, unless it is 0.
// The book itself is refused, as it is the root and has no row.
QModelIndex BookContentsListSubViewController::indexOfRecordedItem(const QPointer<BookBaseItem> &item,
                                                                  quint64 identifier) const
{
    Book *current = book();
    if (!current || !m_model)
        return {};
    if (item && item->containingBook() == current)
        return m_model->indexForItem(item);
    // Undo and redo read the book anew: an item may come back as another object.
    if (identifier)
        if (BookBaseItem *again = current->itemWithIdentifier(identifier); again && again != current)
            return m_model->indexForItem(again);
    return {};
}

// Records the selection and the expanded rows before the model reset, which makes the view forget
// both. Selected items are stored with their identifiers so that they can be found even if the
// objects are replaced.
void BookContentsListSubViewController::bookContentsWillChange()
{
    m_selectedItemsAtBeginOfTransaction = std::make_unique<QList<SelectedItemRecord>>();
    for (BookBaseItem *item : selectedBookItems()) {
        SelectedItemRecord record{item, item->itemIdentifier(), {}};
        // The chapter is listed before the section, and the restoring loop reads the list
        // backwards. An item without a chapter gets no replacements, and one without a section
        // gets just the chapter.
        for (BookBaseItem *replacement : {static_cast<BookBaseItem *>(item->containingChapter()),
                                          static_cast<BookBaseItem *>(item->containingSection())}) {
            if (!replacement)
                break;
            record.replacements.append({replacement, replacement->itemIdentifier()});
        }
        m_selectedItemsAtBeginOfTransaction->append(record);
    }
    // Expansion is kept by identifier alone, for chapters and their direct sections; deeper rows
    // aren't recorded.
    m_expandedAtBeginOfTransaction.clear();
    if (Book *current = book(); current && m_outline) {
        for (BookBaseItem *chapter : current->children()) {
            if (m_outline->isExpanded(m_model->indexForItem(chapter)))
                m_expandedAtBeginOfTransaction.insert(chapter->itemIdentifier());
            for (BookBaseItem *section : chapter->children())
                if (!section->isLeafNode() && m_outline->isExpanded(m_model->indexForItem(section)))
                    m_expandedAtBeginOfTransaction.insert(section->itemIdentifier());
        }
    }
    // Last, because the lookups above need the model's indexes from before the reset.
    if (m_model)
        m_model->beginContentsChange();
}

void BookContentsListSubViewController::bookContentsDidChange()
{
    if (!m_model || !m_outline)
        return;
    // Ends the reset first: the view then starts from collapsed rows and an empty selection, and
    // the indexes used below belong to the new contents.
    m_model->endContentsChange();
    if (Book *current = book()) {
        for (BookBaseItem *chapter : current->children()) {
            if (m_expandedAtBeginOfTransaction.contains(chapter->itemIdentifier()))
                m_outline->expand(m_model->indexForItem(chapter));
            for (BookBaseItem *section : chapter->children())
                if (m_expandedAtBeginOfTransaction.contains(section->itemIdentifier()))
                    m_outline->expand(m_model->indexForItem(section));
        }
    }
    QModelIndexList rows;
    if (m_selectedItemsAtBeginOfTransaction) {
        for (const SelectedItemRecord &record : std::as_const(*m_selectedItemsAtBeginOfTransaction)) {
            QModelIndex index = indexOfRecordedItem(record.item, record.identifier);
            // The section first, then the chapter.
            for (auto it = record.replacements.crbegin(); !index.isValid() && it != record.replacements.crend(); ++it)
                index = indexOfRecordedItem(it->first, it->second);
            // Several lost items can share a replacement: if two deleted sections were selected,
            // both can lead to their chapter, which is taken once.
            if (index.isValid() && !rows.contains(index))
                rows.append(index);
        }
    }
    m_selectedItemsAtBeginOfTransaction.reset();
    m_expandedAtBeginOfTransaction.clear();
    if (!rows.isEmpty())
        selectIndexesAlone(rows);
    m_outline->refreshItemViews();
}

// Replaces the selection with the given rows and makes the first the current one. Parents are
// expanded on the way, since a row inside a collapsed parent isn't shown.
void BookContentsListSubViewController::selectIndexesAlone(const QModelIndexList &indexes)
{
    if (!m_outline || indexes.isEmpty())
        return;
    QItemSelection selection;
    for (const QModelIndex &index : indexes) {
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            m_outline->expand(parent);
        selection.select(index, index);
    }
    // The current row is set before the selection because the selection signal leads to
    // selectedBookItem, which prefers the current row. The other way round, the preview could be
    // updated for the topmost row instead. NoUpdate keeps this call from changing the selection.
    m_outline->selectionModel()->setCurrentIndex(indexes.first(), QItemSelectionModel::NoUpdate);
    m_outline->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void BookContentsListSubViewController::selectionDidChange()
{
    if (BookEditorPane *pane = bookEditorPane())
        pane->updatePreviewViewForSelectedBookItem(selectedBookItem());
}

// Row heights depend on the item, so after the model's notice the outline lays its rows out again.
// Item views are refreshed too, as the delegate doesn't paint them.
void BookContentsListSubViewController::rowHeightChangedForItem(BookBaseItem *item)
{
    if (m_model)
        m_model->itemChanged(item);
    if (m_outline) {
        m_outline->noteHeightOfRowsChanged();
        m_outline->refreshItemViews();
    }
}

void BookContentsListSubViewController::addedNewBookItem(BookBaseItem *item, bool, bool needsConfiguration)
{
    if (!item || !m_model || !m_outline)
        return;
    // A chapter's parent is the book, which has no row to expand.
    if (BookBaseItem *parent = item->parent(); parent && parent != book())
        m_outline->expand(m_model->indexForItem(parent));
    const QModelIndex index = m_model->indexForItem(item);
    if (index.isValid()) {
        selectIndexesAlone({index});
        m_outline->scrollTo(index);
    }
    if (needsConfiguration) {
        // A new item replaces the configuration an earlier one still waited for.
        DelayedPerform::cancelPreviousPerformRequests(this);
        // The item may be destroyed before the delay ends; the pointer is then null and the
        // request does nothing.
        QPointer<BookBaseItem> added(item);
        DelayedPerform::performAfterDelay(this, QStringLiteral("delayedConfigureItem:"), ConfigurationDelaySeconds,
                                          [this, added] {
                                              if (added)
                                                  delayedConfigureItem(added);
                                          });
    }
}

void BookContentsListSubViewController::expandItems(const QList<BookBaseItem *> &items)
{
    if (!m_outline || !m_model)
        return;
    for (BookBaseItem *item : items)
        m_outline->expand(m_model->indexForItem(item));
}

void BookContentsListSubViewController::revealItem(BookBaseItem *item, bool andSelect)
{
    if (!item || !m_outline || !m_model)
        return;
    QList<BookBaseItem *> ancestors;
    // Collected by prepending, so that the loop below expands the chapter first and then the
    // sections inside it.
    for (BookBaseItem *p = item->parent(); p && p != book(); p = p->parent())
        ancestors.prepend(p);
    for (BookBaseItem *ancestor : ancestors)
        m_outline->expand(m_model->indexForItem(ancestor));
    const QModelIndex index = m_model->indexForItem(item);
    if (!index.isValid())
        return;
    m_outline->scrollTo(index);
    if (andSelect)
        selectIndexesAlone({index});
}

// A change to the book itself refreshes its configuration view and the preview. For another item
// the controller decides whether the selected item's preview has to be shown again. The rows are
// repainted in either case.
void BookContentsListSubViewController::configurationOfBookItemChanged(BookBaseItem *item)
{
    BookEditorPane *pane = bookEditorPane();
    if (item && item == book() && pane)
        pane->updateBookConfigurationView();
    if (pane && m_controller
        && (item == book() || m_controller->changedBookItemRequiresRedisplayForSelectedBookItem(item, selectedBookItem())))
        pane->updatePreviewViewForSelectedBookItem(selectedBookItem());
    redrawAllRowViews();
}

// The selection doesn't change here, so no selection signal would refresh the preview; it is
// updated directly.
void BookContentsListSubViewController::pageFormatChanged()
{
    if (BookEditorPane *pane = bookEditorPane())
        pane->updatePreviewViewForSelectedBookItem(selectedBookItem());
}

ALR_REGISTER_SUBVIEW_CONTROLLER(BookContentsListSubViewController)
