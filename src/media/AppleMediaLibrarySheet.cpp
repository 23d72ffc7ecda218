/*
 * Offers the media files of a folder for picking and hands copies of the picked ones to a
 * delegate. On appearing, the sheet scans the folder on a pool thread; the result fills the
 * outline, the chosen album fills the grid, and the grid's selection fills the set of paths to
 * import. Grid rows and m_assetsToDisplay run in parallel, so a row number indexes both. Scanning,
 * decoding and copying work on captured values, and their results return to the sheet's thread. A
 * generation number, raised by each new scan and by teardown, marks older scan and thumbnail
 * results as stale.
 */
#include "media/AppleMediaLibrarySheet.h"

#include "core/database/DatabasesManager.h"
#include "core/media/AddMediaController.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QUuid>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

constexpr int ItemKeyRole = Qt::UserRole + 1;
constexpr int AssetPathRole = Qt::UserRole + 2;
constexpr int SelectableRole = Qt::UserRole + 3;

// Keys name what an outline row stands for. The part after the collection prefix is the folder's
// path relative to the scanned root, so "COLLECTIONS/Trips/Rome" stands for Trips/Rome.
const QString RecentKey = QStringLiteral("SMART ALBUMS/Recent");
const QString VideosKey = QStringLiteral("SMART ALBUMS/Videos");
const QString CollectionPrefix = QStringLiteral("COLLECTIONS/");

// Goes by the file name's extension alone and reads no contents, which keeps a scan of many files
// quick. SVG is left out of the images and so ends up as Unknown, which scanFolder() skips.
AppleMediaLibraryAsset::MediaType mediaTypeOf(const QMimeDatabase &mimes, const QFileInfo &info)
{
    const QString name = mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension).name();
    if (name.startsWith(u"image/") && name != u"image/svg+xml")
        return AppleMediaLibraryAsset::Image;
    if (name.startsWith(u"video/"))
        return AppleMediaLibraryAsset::Video;
    if (name.startsWith(u"audio/"))
        return AppleMediaLibraryAsset::Audio;
    return AppleMediaLibraryAsset::Unknown;
}

// Runs on a pool thread, so it uses QImage and touches nothing of the sheet. A file that cannot be
// decoded gives a null image.
QImage thumbnailOf(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const int side = 2 * AppleMediaLibrarySheetCollectionViewItem::ItemSide;
    const QSize size = reader.size();
    // Larger pictures are scaled while reading, and smaller ones keep their size. With a limit of
    // 200, a picture of 5000 by 10 would come to 200 by 0, so each side is raised to at least 1.
    if (size.isValid() && (size.width() > side || size.height() > side))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

// Copies the file whole into the folder under a new name; the copy's path, or empty (and
// nothing left behind) when it could not be copied completely.
QString copyIntoTemporaryFolder(const QString &source, const QString &folder)
{
    QFile in(source);
    if (folder.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    // Only ASCII letters and digits of the extension are kept, ten at most, so the source's name
    // brings no odd characters into the new path: "JPEG" becomes "jpeg", and a file without an
    // extension gets none.
    QString suffix;
    for (const QChar c : QFileInfo(source).suffix().toLower())
        if (c.isLetterOrNumber() && c.unicode() < 0x80 && suffix.size() < 10)
            suffix.append(c);
    const QString target = QDir(folder).filePath(
        QStringLiteral("Temp-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
        + (suffix.isEmpty() ? QString() : u'.' + suffix));
    QFile out(target);
    // NewOnly makes the opening fail if the name exists, so no file is overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qint64 copied = 0;
    bool ok = true;
    // Copies in chunks of 1 MiB, so a long video is not held in memory whole. An empty chunk
    // counts as a failure only if the file reports an error.
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            ok = false;
        else if (out.write(chunk) != chunk.size())
            ok = false;
        copied += chunk.size();
    }
    // The source's size is compared as well, because a file that grew or shrank while being read
    // would give a copy that does not match it.
    ok = ok && out.flush() && copied == in.size() && in.error() == QFileDevice::NoError;
    out.close();
    // Checked once more after closing, since an error may show up only then; the partial file is
    // removed before giving up.
    if (!ok || out.error() != QFileDevice::NoError || QFileInfo(target).size() != copied) {
        QFile::remove(target);
        return {};
    }
    return target;
}

} // namespace

// Grants a selection only for exactly one picture or video, so that a multiple selection is
// built one item at a time; ranges and everything else are refused as a whole.
class AppleMediaLibrarySheetSelectionModel : public QItemSelectionModel
{
public:
    AppleMediaLibrarySheetSelectionModel(QAbstractItemModel *model, AppleMediaLibrarySheet *sheet)
        : QItemSelectionModel(model, sheet)
        , m_sheet(sheet)
    {
    }
    // Routed through the other overload, so that both ways of selecting meet the same test.
    void select(const QModelIndex &index, SelectionFlags command) override
    {
        select(QItemSelection(index, index), command);
    }
    void select(const QItemSelection &selection, SelectionFlags command) override
    {
        // Commands that only clear or deselect pass unchecked. With a select or toggle the
        // clearing part is refused too, as ClearAndSelect arrives as one command. Selecting all of
        // two or more pictures at once therefore changes nothing.
        if (command & (Select | Toggle)) {
            const QModelIndexList indexes = selection.indexes();
            if (indexes.size() > 1 || (indexes.size() == 1 && !m_sheet->canSelectRow(indexes.first().row()))) {
                // A click on an item that cannot be chosen still must not clear the others.
                return;
            }
        }
        QItemSelectionModel::select(selection, command);
    }

private:
    AppleMediaLibrarySheet *m_sheet;
};

// --- the grid item ---------------------------------------------------------------------------

QSize AppleMediaLibrarySheetCollectionViewItem::sizeHint(const QStyleOptionViewItem &,
                                                         const QModelIndex &) const
{
    return QSize(ItemSide + Spacing, ItemSide + Spacing);
}

void AppleMediaLibrarySheetCollectionViewItem::paint(QPainter *painter,
                                                     const QStyleOptionViewItem &option,
                                                     const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cell(option.rect.center() - QPoint(ItemSide / 2, ItemSide / 2), QSize(ItemSide, ItemSide));
    if (option.state & QStyle::State_Selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(cell).adjusted(-6, -6, 6, 6), 4, 4);
        painter->fillPath(path, option.palette.color(QPalette::Highlight));
    }
    const bool enabled = index.data(SelectableRole).toBool();
    painter->setOpacity(enabled ? 1.0 : 0.25);
    const QImage image = index.data(Qt::DecorationRole).value<QImage>();
    if (!image.isNull()) {
        // Filled like a photo library's square thumbnails.
        const QSize scaled = image.size().scaled(cell.size(), Qt::KeepAspectRatioByExpanding);
        // The centred part of the picture that shows once the shorter side fills the cell, worked
        // back into the picture's own pixels. For 400 by 200 in a cell of 100, scaled is 200 by
        // 100, so x is 50 * 400 / 200 = 100 and the source is the middle 200 by 200.
        const QRect source((scaled.width() - cell.width()) / 2 * image.width() / std::max(1, scaled.width()),
                           (scaled.height() - cell.height()) / 2 * image.height() / std::max(1, scaled.height()),
                           cell.width() * image.width() / std::max(1, scaled.width()),
                           cell.height() * image.height() / std::max(1, scaled.height()));
        painter->drawImage(cell, image, source);
    } else {
        // Stands in until a thumbnail arrives, and stays if the picture cannot be decoded.
        painter->fillRect(cell, option.palette.color(QPalette::AlternateBase));
    }
    painter->restore();
}

// --- the sheet ---------------------------------------------------------------------------------

AppleMediaLibrarySheet::AppleMediaLibrarySheet(QObject *parent)
    : BaseSheet(parent)
{
}

AppleMediaLibrarySheet::~AppleMediaLibrarySheet()
{
    teardown();
}

void AppleMediaLibrarySheet::teardown()
{
    // Raising the number first turns away thumbnails that finish later; disconnecting the watchers
    // does the same for a scan or an import.
    ++m_generation;
    m_delegate = nullptr;
    if (m_scanWatcher)
        m_scanWatcher->disconnect(this);
    if (m_importWatcher)
        m_importWatcher->disconnect(this);
    BaseSheet::teardown();
    // Work still running holds nothing of the sheet: it finishes on its own and reports to
    // nobody (the sheet does not wait for a long scan).
    m_thumbnails.clear();
    m_assetsToDisplay.clear();
    m_scan = {};
}

// The folder chosen earlier, or the user's pictures folder if none was stored. A stored path is
// returned unchecked; appleMediaLibrarySheetIsAvailable() does the checking.
QString AppleMediaLibrarySheet::libraryFolderPath()
{
    const QString chosen = UserDefaults::standardUserDefaults().stringForKey(FolderDefaultsKey);
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

bool AppleMediaLibrarySheet::appleMediaLibrarySheetIsAvailable()
{
    const QFileInfo folder(libraryFolderPath());
    return !folder.filePath().isEmpty() && folder.isDir() && folder.isReadable() && folder.isExecutable();
}

// Walks the folder without touching the sheet, so it can run on a pool thread. A folder that does
// not exist gives an empty scan, and hidden entries are not listed. The truncated flag is set only
// when a further media file turns up beyond MaximumFiles, not on reaching that number.
AppleMediaLibraryScan AppleMediaLibrarySheet::scanFolder(const QString &folder)
{
    AppleMediaLibraryScan scan;
    // Links are resolved in the root too, since the resolved targets of links are compared with it
    // below.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return scan;
    const QMimeDatabase mimes;
    struct Pending
    {
        QString path;
        int depth;
    };
    QList<Pending> pending{{root, 0}};
    int files = 0;
    while (!pending.isEmpty()) {
        const Pending current = pending.takeFirst();
        const QFileInfoList entries = QDir(current.path).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
        QList<Pending> subfolders;
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink()) {
                // A link is followed only to a file that lies inside the folder.
                const QString target = entry.canonicalFilePath();
                // The slash matters: with a root of /home/pics, a target in /home/pics-old would
                // otherwise pass. Links to folders are skipped altogether, which also keeps the
                // walk from going in circles.
                if (entry.isDir() || target.isEmpty() || !target.startsWith(root + u'/'))
                    continue;
            }
            if (entry.isDir()) {
                // The root has depth 0. Folders at MaximumDepth are still read, but subfolders of
                // theirs are neither listed nor entered.
                if (current.depth + 1 <= MaximumDepth) {
                    subfolders.append({entry.absoluteFilePath(), current.depth + 1});
                    scan.folders.append(QDir(root).relativeFilePath(entry.absoluteFilePath()));
                }
                continue;
            }
            const AppleMediaLibraryAsset::MediaType type = mediaTypeOf(mimes, entry);
            // Empty files and other types are passed over before the limit is tested, so they do
            // not use it up.
            if (type == AppleMediaLibraryAsset::Unknown || entry.size() == 0)
                continue;
            if (files == MaximumFiles) {
                scan.truncated = true;
                break;
            }
            ++files;
            AppleMediaLibraryAsset asset;
            asset.path = entry.absoluteFilePath();
            // Relative to the root, with an empty string for files directly in it, whose relative
            // path is ".". A linked file counts for the folder that holds the link.
            const QString relative = QDir(root).relativeFilePath(entry.absolutePath());
            asset.folder = relative == QLatin1String(".") ? QString() : relative;
            asset.modificationDate = entry.lastModified();
            asset.mediaType = type;
            scan.assets.append(asset);
        }
        // Ends the whole walk; folders noted so far stay in the list even if their files were not
        // read.
        if (scan.truncated)
            break;
        // Depth first, so that children follow their parent in the list of folders.
        pending = subfolders + pending;
    }
    // Newest first. The stable sort keeps files with equal dates in the order of the walk, so the
    // order does not change between scans of an unchanged folder.
    std::stable_sort(scan.assets.begin(), scan.assets.end(),
                     [](const AppleMediaLibraryAsset &a, const AppleMediaLibraryAsset &b) {
                         return a.modificationDate > b.modificationDate;
                     });
    return scan;
}

QString AppleMediaLibrarySheet::titleForHeader() const
{
    return text("_AppleMediaLibrarySheet_Title");
}

bool AppleMediaLibrarySheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 10, 12, 6);

    m_mainViewsContainerView = new QWidget(content);
    auto *main = new QHBoxLayout(m_mainViewsContainerView);
    main->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, m_mainViewsContainerView);
    m_outlineView = new QTreeView(splitter);
    m_outlineView->setObjectName(QStringLiteral("collectionsOutlineView"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_outlineModel = new QStandardItemModel(this);
    m_outlineView->setModel(m_outlineModel);
    m_gridView = new QListView(splitter);
    m_gridView->setObjectName(QStringLiteral("photosCollectionView"));
    m_gridView->setViewMode(QListView::IconMode);
    m_gridView->setResizeMode(QListView::Adjust);
    m_gridView->setMovement(QListView::Static);
    m_gridView->setUniformItemSizes(true);
    m_gridView->setSpacing(4);
    m_gridView->setSelectionMode(QAbstractItemView::MultiSelection);
    m_gridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridView->setDragEnabled(false);
    m_gridModel = new QStandardItemModel(this);
    m_gridView->setModel(m_gridModel);
    // The view does not delete the selection model it had, so that is done here once the new one
    // is set. The exchange has to come before nibDidLoad(), which connects to the model in place.
    QItemSelectionModel *old = m_gridView->selectionModel();
    m_gridView->setSelectionModel(new AppleMediaLibrarySheetSelectionModel(m_gridModel, this));
    delete old;
    m_gridView->setItemDelegate(new AppleMediaLibrarySheetCollectionViewItem(m_gridView));
    splitter->addWidget(m_outlineView);
    splitter->addWidget(m_gridView);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 600});
    main->addWidget(splitter);
    layout->addWidget(m_mainViewsContainerView, 1);

    m_progressIndicator = new QWidget(content);
    auto *progress = new QVBoxLayout(m_progressIndicator);
    progress->addStretch(1);
    auto *message = new QLabel(text("_AppleMediaLibrarySheet_ReadingFolderMessage"), m_progressIndicator);
    message->setAlignment(Qt::AlignCenter);
    progress->addWidget(message);
    auto *bar = new QProgressBar(m_progressIndicator);
    // An empty range turns the bar into a busy indicator, as the length of a scan is not known.
    bar->setRange(0, 0);
    bar->setMaximumWidth(240);
    progress->addWidget(bar, 0, Qt::AlignHCenter);
    progress->addStretch(1);
    layout->addWidget(m_progressIndicator, 1);
    setContentView(content);
    content->resize(900, 560);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_chooseFolderButton = new QPushButton(text("_AppleMediaLibrarySheet_ChooseFolderButton"), bottomBar);
    m_chooseFolderButton->setAutoDefault(false);
    buttons->addWidget(m_chooseFolderButton);
    m_folderLabel = new QLabel(bottomBar);
    m_folderLabel->setTextFormat(Qt::PlainText);
    buttons->addWidget(m_folderLabel, 1);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
                                     bottomBar);
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    m_importButton = new QPushButton(text("_AppleMediaLibrarySheet_ImportButton"), bottomBar);
    m_importButton->setDefault(true);
    m_importButton->setEnabled(false);
    buttons->addWidget(m_importButton);
    setBottomBarContentView(bottomBar);
    return true;
}

void AppleMediaLibrarySheet::nibDidLoad()
{
    m_mainViewsContainerView->hide();
    m_progressIndicator->show();
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateAssetsToDisplay(); });
    connect(m_gridView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelectedAssets(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    connect(m_importButton, &QPushButton::clicked, this, [this] { import(); });
    connect(m_chooseFolderButton, &QPushButton::clicked, this, [this] { chooseFolder(); });
}

void AppleMediaLibrarySheet::sheetWillAppear()
{
    runInitialUpdate();
}

// Starts over for the current folder; used when the sheet appears and again when another folder is
// chosen. The old contents are hidden until fetchCollections() has replaced them.
void AppleMediaLibrarySheet::runInitialUpdate()
{
    m_selectedAssets.clear();
    m_fetched = false;
    m_mainViewsContainerView->hide();
    m_progressIndicator->show();
    m_importButton->setEnabled(false);
    const QString folder = libraryFolderPath();
    m_folderLabel->setText(QDir::toNativeSeparators(folder));
    // The callback keeps the number of its own scan, so a result for an earlier folder is dropped.
    // Replacing the watcher also ends the old one's connection, while the old scan runs on
    // unobserved.
    const int generation = ++m_generation;
    m_scanWatcher = std::make_unique<QFutureWatcher<AppleMediaLibraryScan>>();
    connect(m_scanWatcher.get(), &QFutureWatcher<AppleMediaLibraryScan>::finished, this,
            [this, generation] {
                if (generation == m_generation && m_scanWatcher)
                    fetchCollections(m_scanWatcher->result());
            });
    m_scanWatcher->setFuture(QtConcurrent::run([folder] { return scanFolder(folder); }));
}

// Rebuilds the outline from a finished scan. The thumbnail caches go too, as a file may have
// changed since it was decoded.
void AppleMediaLibrarySheet::fetchCollections(const AppleMediaLibraryScan &scan)
{
    m_scan = scan;
    m_thumbnails.clear();
    m_requestedThumbnails.clear();
    m_outlineModel->clear();

    auto *all = new QStandardItem(text("_AppleMediaLibrarySheet_AllPhotosSection"));
    all->setData(AllPhotosItem, ItemKeyRole);
    QFont large = all->font();
    large.setPointSizeF(large.pointSizeF() * 1.15);
    all->setFont(large);
    auto *smart = new QStandardItem(text("_AppleMediaLibrarySheet_SmartAlbumsSection"));
    smart->setData(SmartAlbumsItem, ItemKeyRole);
    auto *collections = new QStandardItem(text("_AppleMediaLibrarySheet_CollectionsSection"));
    collections->setData(CollectionsItem, ItemKeyRole);
    for (QStandardItem *group : {smart, collections}) {
        // Group rows head their albums; they are not albums themselves.
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font();
        bold.setBold(true);
        group->setFont(bold);
    }
    for (QStandardItem *item : {all, smart, collections})
        item->setEditable(false);
    auto *recent = new QStandardItem(text("_AppleMediaLibrarySheet_RecentAlbum"));
    recent->setData(RecentKey, ItemKeyRole);
    auto *videos = new QStandardItem(text("_AppleMediaLibrarySheet_VideosAlbum"));
    videos->setData(VideosKey, ItemKeyRole);
    smart->appendRow(recent);
    smart->appendRow(videos);
    QHash<QString, QStandardItem *> folderItems;
    // Relies on scanFolder() listing each folder before its subfolders. "Trips" has the path "."
    // and goes under the collections row; "Trips/Rome" has the path "Trips" and finds that item in
    // the hash.
    for (const QString &relative : std::as_const(m_scan.folders)) {
        const QString name = QFileInfo(relative).fileName();
        auto *item = new QStandardItem(name.isEmpty() ? text("_AppleMediaLibrarySheet_NoTitle") : name);
        item->setData(CollectionPrefix + relative, ItemKeyRole);
        item->setEditable(false);
        const QString parent = QFileInfo(relative).path();
        QStandardItem *parentItem = parent == QLatin1String(".") ? collections : folderItems.value(parent, collections);
        parentItem->appendRow(item);
        folderItems.insert(relative, item);
    }
    m_outlineModel->appendRow(all);
    m_outlineModel->appendRow(smart);
    m_outlineModel->appendRow(collections);
    // The groups open; nothing is chosen yet.
    m_outlineView->expand(smart->index());
    m_outlineView->expand(collections->index());
    m_fetched = true;
    m_progressIndicator->hide();
    m_mainViewsContainerView->show();
    // Called directly, because clearing the outline's model resets its selection without a
    // selectionChanged signal.
    updateAssetsToDisplay();
}

QModelIndex AppleMediaLibrarySheet::outlineIndexForItem(const QString &item) const
{
    if (!m_outlineModel)
        return {};
    const QModelIndexList found = m_outlineModel->match(m_outlineModel->index(0, 0), ItemKeyRole, item, 1,
                                                        Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

// Filters the scan by the chosen outline row and refills the grid, keeping the scan's order with
// the newest first.
void AppleMediaLibrarySheet::updateAssetsToDisplay()
{
    const QModelIndexList chosen = m_outlineView ? m_outlineView->selectionModel()->selectedIndexes()
                                                 : QModelIndexList();
    const QString key = chosen.isEmpty() ? QString() : chosen.first().data(ItemKeyRole).toString();
    m_assetsToDisplay.clear();
    const QDateTime recentSince = QDateTime::currentDateTime().addDays(-RecentDays);
    for (const AppleMediaLibraryAsset &asset : std::as_const(m_scan.assets)) {
        // A folder's album holds the files directly in it and not those of its subfolders: the key
        // "COLLECTIONS/Trips" gives the folder "Trips", which a file in "Trips/Rome" does not
        // equal. A date exactly RecentDays ago still counts as recent.
        if (key == AllPhotosItem
            || (key == RecentKey && asset.modificationDate >= recentSince)
            || (key == VideosKey && asset.mediaType == AppleMediaLibraryAsset::Video)
            || (key.startsWith(CollectionPrefix) && asset.folder == key.mid(CollectionPrefix.size())))
            m_assetsToDisplay.append(asset);
    }
    m_selectedAssets.clear();
    m_gridModel->clear();
    const QImage videoIcon = AddMediaController::previewTileForMediaEntityName(QStringLiteral("MediaVideo"));
    const QImage audioIcon = AddMediaController::previewTileForMediaEntityName(QStringLiteral("MediaAudio"));
    for (const AppleMediaLibraryAsset &asset : std::as_const(m_assetsToDisplay)) {
        auto *item = new QStandardItem;
        item->setData(asset.path, AssetPathRole);
        item->setData(QFileInfo(asset.path).fileName(), Qt::ToolTipRole);
        item->setData(QFileInfo(asset.path).fileName(), Qt::AccessibleTextRole);
        item->setData(asset.isPhotoOrVideo(), SelectableRole);
        // Files that are neither pictures nor videos appear but cannot be chosen. The role repeats
        // this for paint(), which draws such items faded.
        item->setFlags(asset.isPhotoOrVideo() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
        if (asset.mediaType == AppleMediaLibraryAsset::Video)
            item->setData(videoIcon, Qt::DecorationRole);
        else if (asset.mediaType == AppleMediaLibraryAsset::Audio)
            item->setData(audioIcon, Qt::DecorationRole);
        m_gridModel->appendRow(item);
    }
    m_gridView->scrollToTop();
    // Clearing the grid's model sends no selectionChanged either, so the import button is brought
    // up to date here.
    updateSelectedAssets();
    // Done last, since a cached thumbnail is written to its grid item at once, which needs the
    // rows to exist.
    for (int row = 0; row < m_assetsToDisplay.size(); ++row)
        if (m_assetsToDisplay.at(row).mediaType == AppleMediaLibraryAsset::Image)
            requestThumbnail(row);
}

// Sets a cached picture at once, or starts a decoding unless one was already requested for that
// path. A failed decode is cached as a null image, so it is not tried again until the next scan
// empties the caches.
void AppleMediaLibrarySheet::requestThumbnail(int row)
{
    const QString path = m_assetsToDisplay.value(row).path;
    if (path.isEmpty())
        return;
    if (const auto cached = m_thumbnails.constFind(path); cached != m_thumbnails.constEnd()) {
        m_gridModel->item(row)->setData(*cached, Qt::DecorationRole);
        return;
    }
    if (m_requestedThumbnails.contains(path))
        return;
    m_requestedThumbnails.insert(path);
    const int generation = m_generation;
    // Decoded on the pool; shown only while the sheet still shows that folder's scan.
    QtConcurrent::run([path] { return thumbnailOf(path); })
        .then(this, [this, path, generation](const QImage &image) {
            if (generation != m_generation)
                return;
            m_thumbnails.insert(path, image);
            // The album may have changed meanwhile, so the rows are searched afresh by path
            // instead of using the row number of the request.
            for (int i = 0; i < m_assetsToDisplay.size(); ++i)
                if (m_assetsToDisplay.at(i).path == path && m_gridModel->item(i))
                    m_gridModel->item(i)->setData(image, Qt::DecorationRole);
        });
}

bool AppleMediaLibrarySheet::canSelectRow(int row) const
{
    return row >= 0 && row < m_assetsToDisplay.size() && m_assetsToDisplay.at(row).isPhotoOrVideo();
}

// Rebuilds the set from the view instead of tracking single changes, so set and button follow what
// is shown as selected.
void AppleMediaLibrarySheet::updateSelectedAssets()
{
    m_selectedAssets.clear();
    for (const QModelIndex &index : m_gridView->selectionModel()->selectedIndexes())
        if (canSelectRow(index.row()))
            m_selectedAssets.insert(m_assetsToDisplay.at(index.row()).path);
    m_importButton->setEnabled(!m_selectedAssets.isEmpty());
}

QStringList AppleMediaLibrarySheet::selectedAssetPaths() const
{
    QStringList paths(m_selectedAssets.begin(), m_selectedAssets.end());
    paths.sort();
    return paths;
}

void AppleMediaLibrarySheet::setLibraryFolderPath(const QString &folder)
{
    if (folder.isEmpty())
        return;
    UserDefaults::standardUserDefaults().setString(FolderDefaultsKey, folder);
    // A closed sheet needs no scan now, since sheetWillAppear() starts one.
    if (isOpen())
        runInitialUpdate();
}

void AppleMediaLibrarySheet::chooseFolder()
{
    if (!sheet())
        return;
    auto *panel = new QFileDialog(sheet());
    panel->setObjectName(QStringLiteral("AppleMediaLibrarySheetFolderPanel"));
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    panel->setDirectory(libraryFolderPath());
    panel->setWindowModality(Qt::WindowModal);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<AppleMediaLibrarySheet> self(this);
    connect(panel, &QFileDialog::fileSelected, this, [self](const QString &folder) {
        if (self)
            self->setLibraryFolderPath(folder);
    });
    panel->open();
}

void AppleMediaLibrarySheet::import()
{
    // An existing watcher marks an import already started, so a second press starts no other.
    if (m_selectedAssets.isEmpty() || m_importWatcher)
        return;
    // With the buttons disabled and the grid hidden, folder and selection stay as they are while
    // the files are copied.
    m_importButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_chooseFolderButton->setEnabled(false);
    m_mainViewsContainerView->hide();
    m_progressIndicator->show();
    QList<AppleMediaLibraryAsset> chosen;
    // Taken from the scan, so the files are copied and reported newest first and carry their
    // dates.
    for (const AppleMediaLibraryAsset &asset : std::as_const(m_scan.assets))
        if (m_selectedAssets.contains(asset.path))
            chosen.append(asset);
    const QString folder = DatabasesManager::pathToArborloreTempFolder();
    m_importWatcher = std::make_unique<QFutureWatcher<QList<QVariantMap>>>();
    connect(m_importWatcher.get(), &QFutureWatcher<QList<QVariantMap>>::finished, this,
            [this] { finishImport(m_importWatcher->result()); });
    // The worker gets its own copies of the list and the folder path. A file that cannot be copied
    // is passed over, so three chosen files may give two dictionaries.
    m_importWatcher->setFuture(QtConcurrent::run([chosen, folder] {
        QList<QVariantMap> dictionaries;
        for (const AppleMediaLibraryAsset &asset : chosen) {
            // Only files that were copied completely are reported.
            const QString copy = copyIntoTemporaryFolder(asset.path, folder);
            if (!copy.isEmpty())
                dictionaries.append({{QStringLiteral("url"), QUrl::fromLocalFile(copy)},
                                     {QStringLiteral("date"), asset.modificationDate}});
        }
        return dictionaries;
    }));
}

// The delegate may receive fewer entries than were chosen, even none. The copies are left to it;
// without a delegate they have no taker and are deleted here.
void AppleMediaLibrarySheet::finishImport(const QList<QVariantMap> &dictionaries)
{
    if (AppleMediaLibrarySheetDelegate *delegate = m_delegate)
        delegate->appleMediaLibrarySheetDidChoosePhotosOrVideosWithDictionaries(this, dictionaries);
    else
        for (const QVariantMap &dictionary : dictionaries)
            QFile::remove(dictionary.value(QStringLiteral("url")).toUrl().toLocalFile());
    setModalSessionResult(1);
    close(m_importButton);
}
