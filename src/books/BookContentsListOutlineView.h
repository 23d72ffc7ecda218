#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>

class BookBaseItem;
class BookContentsListBaseItemView;
class BookContentsListModel;
class BookContentsListOutlineViewKeyboardDelegateProtocol;
class BookContentsListSubViewController;

// The outline of a book's contents. Rows are painted by the delegate; the row under the pointer
// and the current row get an item view with real buttons. Delete and Forward Delete delete the
// selection through the keyboard delegate; separators between chapters are drawn by the rows.
class BookContentsListOutlineView : public QTreeView
{
    Q_OBJECT
public:
    explicit BookContentsListOutlineView(BookContentsListSubViewController *controller, QWidget *parent = nullptr);
    ~BookContentsListOutlineView() override;

    BookContentsListOutlineViewKeyboardDelegateProtocol *keyboardDelegate() const { return m_keyboardDelegate; }
    void setKeyboardDelegate(BookContentsListOutlineViewKeyboardDelegateProtocol *delegate) { m_keyboardDelegate = delegate; }
    BookContentsListModel *bookContentsListModel() const;

    // The item view of a row, when the row has one now.
    BookContentsListBaseItemView *itemViewAtIndex(const QModelIndex &index) const;
    // Gives the row its item view (the configuration command runs on it).
    BookContentsListBaseItemView *makeItemViewAtIndex(const QModelIndex &index);
    QModelIndex hoveredIndex() const { return m_hoveredIndex; }
    // Whether the row is drawn emphasized: selected while the outline has the focus.
    bool isRowEmphasized(const QModelIndex &index) const;
    // Whether a line closes the row: under a collapsed chapter, and above a chapter.
    bool rowHasSeparator(const QModelIndex &index) const;
    void refreshItemViews();
    // Drops the item views kept for their popovers once those have closed.
    void releaseUnusedItemViews();

    // Relayouts rows whose height may have changed.
    void noteHeightOfRowsChanged() { scheduleDelayedItemsLayout(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void reset() override;

private:
    void setHoveredIndex(const QModelIndex &index);
    void releaseItemViewIfUnused(const QPersistentModelIndex &index);

    QPointer<BookContentsListSubViewController> m_controller;
    BookContentsListOutlineViewKeyboardDelegateProtocol *m_keyboardDelegate = nullptr;
    QPersistentModelIndex m_hoveredIndex;
    QPersistentModelIndex m_currentIndexWithView;
    // Rows that keep their view while a popover is attached to its menu button.
    QList<QPersistentModelIndex> m_indexesKeptForPopovers;
};

// Paints the rows that have no item view of their own, from the same class operations.
class BookContentsListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BookContentsListItemDelegate(BookContentsListOutlineView *outline);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    BookContentsListOutlineView *m_outline;
};
