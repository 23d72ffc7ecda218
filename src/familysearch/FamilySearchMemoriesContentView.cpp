/*
 * Shows a person's memories as icon tiles, with the data kept outside the view. The model stores
 * nothing: each rowCount or data call asks the view, which asks the handler for the memories and
 * the delegate about the upload tile. Handler callbacks travel the other way: a new list resets
 * the model, new thumbnails report single rows, and both then decide whether the spinner timer
 * must run. The list, model and timer are made in buildNibContent, so methods that may run earlier
 * check them for null. After teardown the handler and delegate are gone and the view reports no
 * memories.
 */
#include "familysearch/FamilySearchMemoriesContentView.h"

#include "panes/NibCache.h"
#include "platform/CommonColorsHelper.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Runs during static initialisation, so the builder is in the cache before a constructor calls
// loadNib. The name has to match the one nibName() returns.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("FamilySearchMemoriesContentView"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(700, 480);
        // An owner of another class casts to null and gets an empty content widget.
        if (auto *contentView = qobject_cast<FamilySearchMemoriesContentView *>(owner))
            contentView->buildNibContent(view);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

} // namespace

// ---- Model ----------------------------------------------------------------------------------

FamilySearchMemoriesContentViewModel::FamilySearchMemoriesContentViewModel(FamilySearchMemoriesContentView *view)
    : QAbstractListModel(view)
    , m_view(view)
{
}

int FamilySearchMemoriesContentViewModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children, as Qt expects of list models.
    if (parent.isValid())
        return 0;
    // The upload tile comes after the memories: with 5 memories and the tile wanted there are 6
    // rows, and the tile is row 5.
    return int(m_view->memoriesToDisplay().size()) + (m_view->showsUploadItem() ? 1 : 0);
}

QVariant FamilySearchMemoriesContentViewModel::data(const QModelIndex &index, int role) const
{
    const QList<FamilySearchMemory> memories = m_view->memoriesToDisplay();
    if (!index.isValid() || index.row() < 0)
        return {};
    // A row past the last memory is answered as the upload tile without asking the delegate again
    // whether it is wanted; rowCount alone decides that such a row exists.
    if (index.row() >= memories.size()) {
        FamilySearchMemoriesContentViewDelegate *delegate = m_view->delegate();
        switch (role) {
        case Qt::DisplayRole:
            return delegate ? delegate->familySearchMemoriesContentViewRequestsTitleForUploadItem(m_view) : QString();
        case SubtitleRole:
            return delegate ? delegate->familySearchMemoriesContentViewRequestsSubTitleForUploadItem(m_view) : QString();
        case Qt::DecorationRole:
            return FamilySearchMemoriesContentView::uploadItemImage();
        case IsUploadItemRole:
            return true;
        case IsLoadingRole:
            return false;
        default:
            return {};
        }
    }
    const FamilySearchMemory &memory = memories.at(index.row());
    FamilySearchMemoriesHandler *handler = m_view->memoriesHandler();
    switch (role) {
    case Qt::DisplayRole:
        return memory.titleToDisplay();
    case SubtitleRole:
        return memory.qualifierAndDescriptionToDisplayWithoutNewlines();
    case Qt::DecorationRole:
        return handler ? handler->platformThumbnailForMemory(memory) : QImage();
    case Qt::ToolTipRole:
        return memory.titleToDisplay();
    case IsUploadItemRole:
        return false;
    case IsLoadingRole:
        // A memory without a thumbnail counts as loading only while the handler still has one
        // pending. Otherwise its picture's place stays empty, and it does not keep the spinner
        // timer running.
        return handler && handler->platformThumbnailForMemory(memory).isNull() && handler->isThumbnailPendingForMemory(memory);
    default:
        return {};
    }
}

Qt::ItemFlags FamilySearchMemoriesContentViewModel::flags(const QModelIndex &index) const
{
    // Tiles are clicked, never selected.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void FamilySearchMemoriesContentViewModel::reloadAll()
{
    // With no data held here, an empty reset is enough to make the list ask for the row count and
    // all contents again.
    beginResetModel();
    endResetModel();
}

void FamilySearchMemoriesContentViewModel::reloadRow(int row)
{
    // The signal repaints the tile and also reaches the connection in buildNibContent that records
    // the row in m_reloadedRows.
    const QModelIndex changed = index(row, 0);
    Q_EMIT dataChanged(changed, changed);
}

// ---- Tiles ----------------------------------------------------------------------------------

QSize FamilySearchMemoriesContentViewItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The size must stay the same for all rows, because the list is set to uniform item sizes and
    // does not measure each tile.
    return QSize(TileWidth, TileHeight);
}

void FamilySearchMemoriesContentViewItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                        const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The inset turns a 180 by 200 tile into 168 by 188, so the 140 wide picture area starts (168
    // - 140) / 2 = 14 from its left edge.
    const QRect tile = option.rect.adjusted(6, 6, -6, -6);
    const QRect imageArea(tile.x() + (tile.width() - ImageSide) / 2, tile.y(), ImageSide, ImageSide);
    const QImage image = index.data(Qt::DecorationRole).value<QImage>();
    if (!image.isNull()) {
        // Fits the picture without distorting it, enlarging small ones too: 400 by 200 becomes 140
        // by 70 and is placed 35 below the top of the area.
        const QSize fitted = image.size().scaled(imageArea.size(), Qt::KeepAspectRatio);
        const QRect target(imageArea.x() + (imageArea.width() - fitted.width()) / 2,
                           imageArea.y() + (imageArea.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter->drawImage(target, image);
    } else if (index.data(FamilySearchMemoriesContentViewModel::IsLoadingRole).toBool()) {
        // The spinner: a turning arc in the middle of the picture's place.
        QPen pen(option.palette.color(QPalette::Mid), 3);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        const QRect spinner(imageArea.center().x() - 14, imageArea.center().y() - 14, 28, 28);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise. The negative start makes
        // the three-quarter arc turn clockwise by 30 degrees a phase: phase 1 starts at -480,
        // which is -30 degrees.
        painter->drawArc(spinner, -spinnerPhase * 16 * 30, 270 * 16);
    }
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    // QRect::bottom() is the last row inside the rectangle. For a tile at y 0 the picture covers 6
    // to 145, the title starts at 151 and the subtitle covers 170 to 185, which still fits above
    // the inset bottom at 193.
    const QRect titleRect(tile.x(), imageArea.bottom() + 6, tile.width(), 18);
    painter->drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleRect.width()));
    font.setBold(false);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    const QRect subtitleRect(tile.x(), titleRect.bottom() + 2, tile.width(), 16);
    painter->drawText(subtitleRect, Qt::AlignHCenter | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data(FamilySearchMemoriesContentViewModel::SubtitleRole).toString(),
                                                        Qt::ElideRight, subtitleRect.width()));
    painter->restore();
}

// ---- View -----------------------------------------------------------------------------------

FamilySearchMemoriesContentView::FamilySearchMemoriesContentView(FamilySearchDocumentManager *manager, QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    Q_UNUSED(nibRegistered)
    setObjectName(QStringLiteral("FamilySearchMemoriesContentView"));
    // Without a manager there is no handler, and the grid has no memories to show.
    if (manager) {
        m_handler = manager->newHandler<FamilySearchMemoriesHandler>();
        m_handler->addDelegate(this);
    }
    resize(700, 480);
    // Has to be called from this constructor, not the base's: only here do the virtual nibName()
    // and the qobject_cast in the builder see this class.
    loadNib();
}

FamilySearchMemoriesContentView::~FamilySearchMemoriesContentView()
{
    // Does nothing after teardown(), which has already returned and reset the handler.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchMemoriesContentView::teardown()
{
    // Cleared first, so from here on no click or upload tile question reaches the delegate.
    m_delegate = nullptr;
    if (m_spinnerTimer)
        m_spinnerTimer->stop();
    if (m_handler) {
        // The view unregisters before the handler is handed back, and the reset keeps the
        // destructor from returning it a second time.
        m_handler->removeDelegate(this);
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    FamilySearchBaseContentView::teardown();
}

void FamilySearchMemoriesContentView::buildNibContent(QWidget *view)
{
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_collectionView = new QListView(view);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    m_collectionView->setViewMode(QListView::IconMode);
    m_collectionView->setResizeMode(QListView::Adjust);
    m_collectionView->setMovement(QListView::Static);
    m_collectionView->setUniformItemSizes(true);
    m_collectionView->setSpacing(8);
    m_collectionView->setSelectionMode(QAbstractItemView::NoSelection);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    m_collectionView->setMouseTracking(true);
    m_model = new FamilySearchMemoriesContentViewModel(this);
    m_itemDelegate = new FamilySearchMemoriesContentViewItemDelegate(m_collectionView);
    m_collectionView->setItemDelegate(m_itemDelegate);
    m_collectionView->setModel(m_model);
    layout->addWidget(m_collectionView);
    connect(m_collectionView, &QListView::clicked, this, &FamilySearchMemoriesContentView::itemClicked);
    // Only dataChanged is recorded, so a full reset through reloadAll adds no rows. A row reloaded
    // twice appears twice.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        for (int row = from.row(); row <= to.row(); ++row)
            m_reloadedRows << row;
    });
    m_spinnerTimer = new QTimer(this);
    m_spinnerTimer->setInterval(90);
    connect(m_spinnerTimer, &QTimer::timeout, this, [this] {
        if (!m_itemDelegate || !m_collectionView)
            return;
        // Twelve phases of 30 degrees make a full circle, and at 90 ms each a turn takes 1080 ms.
        // The phase is shared by all tiles, hence the repaint of the whole viewport.
        m_itemDelegate->spinnerPhase = (m_itemDelegate->spinnerPhase + 1) % 12;
        m_collectionView->viewport()->update();
    });
}

void FamilySearchMemoriesContentView::setDelegate(FamilySearchMemoriesContentViewDelegate *delegate)
{
    m_delegate = delegate;
    // The delegate decides whether the upload tile exists, so a new one can change the row count
    // and needs a full reset.
    if (m_model)
        m_model->reloadAll();
}

QList<FamilySearchMemory> FamilySearchMemoriesContentView::memoriesToDisplay() const
{
    return m_handler ? m_handler->memories() : QList<FamilySearchMemory>();
}

void FamilySearchMemoriesContentView::setMemoriesToDisplay(const QList<FamilySearchMemory> &memories)
{
    // The list goes to the handler and no copy stays here. The model is not reset by this method
    // but in familySearchMemoriesHandlerDidUpdateMemories.
    if (m_handler)
        m_handler->setMemories(memories);
}

bool FamilySearchMemoriesContentView::showsUploadItem() const
{
    // The delegate is asked on every call and the answer is not cached. If its answer changes, the
    // model needs a reset, or the list's idea of the row count goes stale. The const_cast is there
    // because the delegate interface takes a non-const view.
    return m_delegate && m_delegate->familySearchMemoriesContentViewShouldShowUploadItem(
                             const_cast<FamilySearchMemoriesContentView *>(this));
}

QImage FamilySearchMemoriesContentView::uploadItemImage()
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is looked up each time the picture is drawn, and the picture is not cached.
    QColor colour = CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(1.0);
    colour.setAlphaF(0.2);
    QPen pen(colour, 10);
    pen.setDashPattern({2.0, 1.0}); // 20 on, 10 off at a width of 10
    painter.setPen(pen);
    QPainterPath path;
    // Leaves 30 pixels free on each side of the 256 pixel image (30 + 196 + 30), enough for the
    // outer half of the 10 wide pen.
    path.addRoundedRect(QRectF(30, 30, 196, 196), 15, 15);
    painter.drawPath(path);
    return image;
}

void FamilySearchMemoriesContentView::start()
{
    if (m_handler)
        m_handler->start();
    updateSpinnerTimer();
}

void FamilySearchMemoriesContentView::stop()
{
    if (m_handler)
        m_handler->stop();
    updateSpinnerTimer();
}

QRect FamilySearchMemoriesContentView::rectForItemAtIndex(int index) const
{
    // A row the model does not have gives an invalid index and so an empty rectangle.
    return m_collectionView && m_model ? m_collectionView->visualRect(m_model->index(index, 0)) : QRect();
}

void FamilySearchMemoriesContentView::updateSpinnerTimer()
{
    if (!m_spinnerTimer || !m_model)
        return;
    bool loading = false;
    // Stops at the first loading tile, since one is enough to keep the timer going.
    for (int row = 0; row < m_model->rowCount() && !loading; ++row)
        loading = m_model->index(row, 0).data(FamilySearchMemoriesContentViewModel::IsLoadingRole).toBool();
    // A running timer is left alone: starting it again would restart its 90 ms interval, and
    // thumbnails arriving in quick succession could hold the spinner still.
    if (loading && !m_spinnerTimer->isActive())
        m_spinnerTimer->start();
    else if (!loading)
        m_spinnerTimer->stop();
}

void FamilySearchMemoriesContentView::itemClicked(const QModelIndex &index)
{
    if (!index.isValid() || !m_delegate)
        return;
    const QList<FamilySearchMemory> memories = memoriesToDisplay();
    if (m_collectionView)
        m_collectionView->clearSelection();
    // Rows below the memory count are memories. For a later row the delegate is asked again, so a
    // click is dropped if the upload tile is no longer wanted.
    if (index.row() < memories.size())
        m_delegate->familySearchMemoriesContentViewDidClickOnMemory(this, memories.at(index.row()));
    else if (showsUploadItem())
        m_delegate->familySearchMemoriesContentViewDidClickOnUploadItem(this, m_collectionView->viewport(),
                                                                        rectForItemAtIndex(index.row()));
}

void FamilySearchMemoriesContentView::familySearchMemoriesHandlerDidUpdateMemories(FamilySearchMemoriesHandler *)
{
    // Memories may have come, gone or moved, so single row updates would not do.
    if (m_model)
        m_model->reloadAll();
    updateSpinnerTimer();
}

void FamilySearchMemoriesContentView::familySearchMemoriesHandlerDidUpdateThumbnailsForMemories(
    FamilySearchMemoriesHandler *, const QList<FamilySearchMemory> &memories)
{
    if (!m_model)
        return;
    const QList<FamilySearchMemory> shown = memoriesToDisplay();
    for (const FamilySearchMemory &memory : memories) {
        // Gives the first equal memory's row, or -1 for one that is not in the grid, which is
        // skipped.
        const qsizetype row = shown.indexOf(memory);
        if (row >= 0)
            m_model->reloadRow(int(row));
    }
    // Checked after the rows are reloaded, so the timer stops once the last pending thumbnail has
    // arrived.
    updateSpinnerTimer();
}
