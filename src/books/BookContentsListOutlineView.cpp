/*
 * Shows rows in two ways: the delegate paints them, except where a hovered or current row has a
 * widget with working buttons. Pointer moves and current-row changes record the new row first,
 * then release the old widget and make the new one. A widget with an open popover outlives this
 * and waits in m_indexesKeptForPopovers until releaseUnusedItemViews is called. Selection and
 * focus changes restyle the widgets and repaint the viewport, because emphasis depends on both.
 * The model has to be a BookContentsListModel; with another, bookContentsListModel() is null and
 * rows have no item.
 */
#include "BookContentsListOutlineView.h"

#include "books/BookContentsListBaseItemView.h"
#include "books/BookContentsListModel.h"
#include "books/BookContentsListOutlineRowView.h"
#include "books/BookContentsListOutlineViewKeyboardDelegateProtocol.h"
#include "books/BookContentsListSubViewController.h"
#include "core/books/BookBaseItem.h"
#include "core/books/BookChapter.h"
#include "panes/PaneColors.h"
#include "platform/CommonColorsHelper.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

BookContentsListOutlineView::BookContentsListOutlineView(BookContentsListSubViewController *controller, QWidget *parent)
    : QTreeView(parent)
    , m_controller(controller)
{
    setHeaderHidden(true);
    setItemDelegate(new BookContentsListItemDelegate(this));
    // Needed for hover: without tracking, Qt sends mouse moves only while a button is pressed, and
    // viewportEvent would not see the pointer pass over rows.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setIndentation(30);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAutoExpandDelay(600);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Heights come from sizeHint per item, so the tree can't assume one row's height for the rest.
    setUniformRowHeights(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A double-click is taken by the controller to open the row's configuration.
    setExpandsOnDoubleClick(false);
    setAllColumnsShowFocus(true);
    // The rows draw their own selection.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, Qt::transparent);
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    viewport()->setAutoFillBackground(false);
}

BookContentsListOutlineView::~BookContentsListOutlineView() = default;

BookContentsListModel *BookContentsListOutlineView::bookContentsListModel() const
{
    return qobject_cast<BookContentsListModel *>(model());
}

BookContentsListBaseItemView *BookContentsListOutlineView::itemViewAtIndex(const QModelIndex &index) const
{
    return index.isValid() ? qobject_cast<BookContentsListBaseItemView *>(indexWidget(index)) : nullptr;
}

// Returns the row's existing view or creates one, so a second call for the same row keeps the view
// and its state. Null when the index has no item or no view is made for that item.
BookContentsListBaseItemView *BookContentsListOutlineView::makeItemViewAtIndex(const QModelIndex &index)
{
    if (BookContentsListBaseItemView *view = itemViewAtIndex(index))
        return view;
    BookContentsListModel *model = bookContentsListModel();
    BookBaseItem *item = model ? model->itemForIndex(index) : nullptr;
    BookContentsListBaseItemView *view = item ? BookContentsListBaseItemView::itemViewForItem(item, m_controller) : nullptr;
    if (!view)
        return nullptr;
    view->setBackgroundStyle(isRowEmphasized(index) ? 1 : 0);
    // The tree takes ownership of the view here; releaseItemViewIfUnused gives it up again by
    // setting a null widget.
    setIndexWidget(index, view);
    view->updateView();
    return view;
}

bool BookContentsListOutlineView::isRowEmphasized(const QModelIndex &index) const
{
    return selectionModel() && selectionModel()->isSelected(index) && hasFocus();
}

bool BookContentsListOutlineView::rowHasSeparator(const QModelIndex &index) const
{
    BookContentsListModel *model = bookContentsListModel();
    if (!model || !index.isValid())
        return false;
    // A collapsed chapter closes itself, even as the last row, where there is no row below.
    if (qobject_cast<BookChapter *>(model->itemForIndex(index)) && !isExpanded(index))
        return true;
    // indexBelow follows the visible rows, so the line falls on the last shown row of a chapter.
    // With chapter 1 expanded to sections A and B and chapter 2 after it, B gets the line and A
    // doesn't; the last row of an expanded final chapter gets none.
    const QModelIndex next = indexBelow(index);
    return next.isValid() && qobject_cast<BookChapter *>(model->itemForIndex(next));
}

void BookContentsListOutlineView::refreshItemViews()
{
    for (const QPersistentModelIndex &index : {m_hoveredIndex, m_currentIndexWithView})
        if (BookContentsListBaseItemView *view = itemViewAtIndex(index)) {
            view->setBackgroundStyle(isRowEmphasized(index) ? 1 : 0);
            view->updateView();
        }
    viewport()->update();
}

void BookContentsListOutlineView::keyPressEvent(QKeyEvent *event)
{
    // With a modifier held, or without a delegate, the key goes to the tree as usual.
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && m_keyboardDelegate
        && event->modifiers() == Qt::NoModifier) {
        m_keyboardDelegate->performDeleteAction();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void BookContentsListOutlineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    // Spans the viewport from its left edge, so the selection covers the indentation of nested
    // rows too.
    const QRectF rowRect(0, option.rect.y(), viewport()->width(), option.rect.height());
    if (selectionModel() && selectionModel()->isSelected(index))
        BookContentsListOutlineRowView::drawSelectionInRect(*painter, rowRect, this, isRowEmphasized(index));
    // No focus frame: the selection says where the focus is.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QTreeView::drawRow(painter, plain, index);
    if (rowHasSeparator(index))
        BookContentsListOutlineRowView::drawSeparatorInRect(*painter, rowRect);
}

bool BookContentsListOutlineView::viewportEvent(QEvent *event)
{
    // Hover stands still while the left button is down, so a drag doesn't swap the views of the
    // rows it crosses. Over empty space indexAt is invalid, which clears the hover.
    if (event->type() == QEvent::MouseMove && !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
        setHoveredIndex(indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
    return QTreeView::viewportEvent(event);
}

void BookContentsListOutlineView::setHoveredIndex(const QModelIndex &index)
{
    if (QPersistentModelIndex(index) == m_hoveredIndex)
        return;
    // A copy, since the member is overwritten before the old row is released.
    const QPersistentModelIndex previous = m_hoveredIndex;
    if (BookContentsListBaseItemView *view = itemViewAtIndex(previous))
        view->mouseExited();
    // Must come before the release: releaseItemViewIfUnused keeps the view of whatever row
    // m_hoveredIndex names.
    m_hoveredIndex = index;
    releaseItemViewIfUnused(previous);
    if (BookContentsListBaseItemView *view = makeItemViewAtIndex(index))
        view->mouseEntered();
}

void BookContentsListOutlineView::releaseItemViewIfUnused(const QPersistentModelIndex &index)
{
    // A row that is both hovered and current keeps its view until it is neither.
    if (!index.isValid() || index == m_hoveredIndex || index == m_currentIndexWithView)
        return;
    BookContentsListBaseItemView *view = itemViewAtIndex(index);
    if (!view)
        return;
    // A popover at the row's menu button would close with its anchor.
    if (view->isShowingPopover()) {
        if (!m_indexesKeptForPopovers.contains(index))
            m_indexesKeptForPopovers.append(index);
        return;
    }
    m_indexesKeptForPopovers.removeAll(index);
    setIndexWidget(index, nullptr);
}

void BookContentsListOutlineView::releaseUnusedItemViews()
{
    // The list is emptied first because releaseItemViewIfUnused appends the rows whose popovers
    // are still open; looping over the member itself would change it during the loop.
    const QList<QPersistentModelIndex> kept = std::exchange(m_indexesKeptForPopovers, {});
    for (const QPersistentModelIndex &index : kept)
        releaseItemViewIfUnused(index);
}

void BookContentsListOutlineView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    const QPersistentModelIndex before = m_currentIndexWithView;
    m_currentIndexWithView = current;
    releaseItemViewIfUnused(before);
    makeItemViewAtIndex(current);
}

void BookContentsListOutlineView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    refreshItemViews();
}

void BookContentsListOutlineView::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    refreshItemViews();
}

void BookContentsListOutlineView::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    refreshItemViews();
}

// The base reset discards the row widgets, so the recorded rows are forgotten as well. The next
// pointer move or change of the current row creates views afresh.
void BookContentsListOutlineView::reset()
{
    QTreeView::reset();
    m_hoveredIndex = QPersistentModelIndex();
    m_currentIndexWithView = QPersistentModelIndex();
}

BookContentsListItemDelegate::BookContentsListItemDelegate(BookContentsListOutlineView *outline)
    : QStyledItemDelegate(outline)
    , m_outline(outline)
{
}

void BookContentsListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // The widget draws itself; painting here too would show the content twice.
    if (m_outline->itemViewAtIndex(index))
        return;
    BookContentsListModel *model = m_outline->bookContentsListModel();
    BookBaseItem *item = model ? model->itemForIndex(index) : nullptr;
    const BookContentsListBaseItemView::ItemViewClass *c = BookContentsListBaseItemView::itemViewClassForItem(item);
    if (!c)
        return;
    const bool emphasized = m_outline->isRowEmphasized(index);
    const QColor tint = PaneColors::tintColorIfAvailableOrDefaultColor(m_outline);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QRectF bounds(option.rect);
    BookContentsListBaseItemView::drawItem(*painter, bounds, item, c->metrics, emphasized,
                                           BookContentsListBaseItemView::widthOfButtonsForItem(item, c->metrics), tint,
                                           dark);
    BookContentsListBaseItemView::drawButtonsForItem(*painter, bounds, item, c->metrics, emphasized, tint, dark);
}

QSize BookContentsListItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    BookContentsListModel *model = m_outline->bookContentsListModel();
    BookBaseItem *item = model ? model->itemForIndex(index) : nullptr;
    return QSize(option.rect.width(), BookContentsListBaseItemView::neededHeightForItem(item));
}
