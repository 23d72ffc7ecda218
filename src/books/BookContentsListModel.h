#pragma once

#include <QAbstractItemModel>
#include <QPointer>

class Book;
class BookBaseItem;
class BookController;

// The book's items as the outline's rows: the book is the invisible root, its chapters the top
// level, their sections below them and the rows of sections below those. Rows are made on
// demand from the items; drags carry archives of the book controller under our own types.
class BookContentsListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    static constexpr int BookItemRole = Qt::UserRole + 1;

    explicit BookContentsListModel(QObject *parent = nullptr);

    BookController *bookController() const { return m_controller; }
    void setBookController(BookController *controller);
    Book *book() const;
    BookBaseItem *itemForIndex(const QModelIndex &index) const;
    // The book for the root.
    BookBaseItem *itemOrBookForIndex(const QModelIndex &index) const;
    QModelIndex indexForItem(const BookBaseItem *item) const;
    // Wraps a change of the whole contents.
    void beginContentsChange() { beginResetModel(); }
    void endContentsChange() { endResetModel(); }
    void itemChanged(BookBaseItem *item);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

private:
    QList<BookBaseItem *> itemsOfMimeData(const QMimeData *data) const;

    QPointer<BookController> m_controller;
};
