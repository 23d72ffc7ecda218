#pragma once

#include "core/familysearch/FamilySearchMemoriesHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <memory>

class FamilySearchMemoriesContentView;

class FamilySearchMemoriesContentViewDelegate
{
public:
    virtual ~FamilySearchMemoriesContentViewDelegate() = default;
    virtual void familySearchMemoriesContentViewDidClickOnMemory(FamilySearchMemoriesContentView *view,
                                                                 const FamilySearchMemory &memory)
    {
        Q_UNUSED(view) Q_UNUSED(memory)
    }
    virtual bool familySearchMemoriesContentViewShouldShowUploadItem(FamilySearchMemoriesContentView *view)
    {
        Q_UNUSED(view)
        return false;
    }
    virtual QString familySearchMemoriesContentViewRequestsTitleForUploadItem(FamilySearchMemoriesContentView *view)
    {
        Q_UNUSED(view)
        return {};
    }
    virtual QString familySearchMemoriesContentViewRequestsSubTitleForUploadItem(FamilySearchMemoriesContentView *view)
    {
        Q_UNUSED(view)
        return {};
    }
    virtual void familySearchMemoriesContentViewDidClickOnUploadItem(FamilySearchMemoriesContentView *view, QWidget *itemView,
                                                                     const QRect &itemRect)
    {
        Q_UNUSED(view) Q_UNUSED(itemView) Q_UNUSED(itemRect)
    }
};

// The tiles of the memories grid: one a memory, and the upload tile at the end when the
// delegate wants it.
class FamilySearchMemoriesContentViewModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { SubtitleRole = Qt::UserRole + 1, IsUploadItemRole, IsLoadingRole };

    explicit FamilySearchMemoriesContentViewModel(FamilySearchMemoriesContentView *view);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void reloadAll();
    void reloadRow(int row);

private:
    FamilySearchMemoriesContentView *m_view;
};

// Draws a tile: the picture (or a spinner while it loads), the title and the subtitle.
class FamilySearchMemoriesContentViewItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int TileWidth = 180;
    static constexpr int TileHeight = 200;
    static constexpr int ImageSide = 140;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int spinnerPhase = 0;
};

// A person's FamilySearch memories as a grid of thumbnails with an optional upload tile; a click
// on a tile goes to the delegate, and no tile is ever left selected.
class FamilySearchMemoriesContentView : public FamilySearchBaseContentView, public FamilySearchMemoriesHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchMemoriesContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchMemoriesContentView() override;
    void teardown() override;

    FamilySearchMemoriesHandler *memoriesHandler() const { return m_handler.get(); }
    FamilySearchMemoriesContentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(FamilySearchMemoriesContentViewDelegate *delegate);
    QListView *collectionView() const { return m_collectionView; }
    FamilySearchMemoriesContentViewModel *model() const { return m_model; }

    QList<FamilySearchMemory> memoriesToDisplay() const;
    void setMemoriesToDisplay(const QList<FamilySearchMemory> &memories);
    bool showsUploadItem() const;
    // The upload tile's picture: a dashed rounded square.
    static QImage uploadItemImage();

    void start();
    void stop();
    // Rows reloaded since the view was made (each tile's reload counts once).
    const QList<int> &reloadedRows() const { return m_reloadedRows; }
    // Where a tile is on screen (in the collection view's viewport).
    QRect rectForItemAtIndex(int index) const;

    void familySearchMemoriesHandlerDidUpdateMemories(FamilySearchMemoriesHandler *handler) override;
    void familySearchMemoriesHandlerDidUpdateThumbnailsForMemories(FamilySearchMemoriesHandler *handler,
                                                                   const QList<FamilySearchMemory> &memories) override;

    void buildNibContent(QWidget *view);

protected:
    QString nibName() const override { return QStringLiteral("FamilySearchMemoriesContentView"); }

private:
    void itemClicked(const QModelIndex &index);
    void updateSpinnerTimer();

    std::unique_ptr<FamilySearchMemoriesHandler> m_handler;
    FamilySearchMemoriesContentViewDelegate *m_delegate = nullptr;
    QPointer<QListView> m_collectionView;
    FamilySearchMemoriesContentViewModel *m_model = nullptr;
    FamilySearchMemoriesContentViewItemDelegate *m_itemDelegate = nullptr;
    QTimer *m_spinnerTimer = nullptr;
    QList<int> m_reloadedRows;
};
