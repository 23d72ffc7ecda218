#pragma once

#include "panes/BaseSheet.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class AppleMediaLibrarySheet;
class QStandardItem;
class QStandardItemModel;

class AppleMediaLibrarySheetDelegate
{
public:
    virtual ~AppleMediaLibrarySheetDelegate() = default;
    // One map per imported item: "url" (the file URL of its copy in the temporary folder) and
    // "date" (the original's modification time).
    virtual void appleMediaLibrarySheetDidChoosePhotosOrVideosWithDictionaries(
        AppleMediaLibrarySheet *sheet, const QList<QVariantMap> &dictionaries) = 0;
};

// One picture, video or other file of the pictures folder, as the scan found it.
struct AppleMediaLibraryAsset
{
    enum MediaType { Unknown = 0, Image = 1, Video = 2, Audio = 3 };
    QString path;
    QString folder; // the folder it lies in, relative to the pictures folder ("" for the top)
    QDateTime modificationDate;
    MediaType mediaType = Unknown;
    bool isPhotoOrVideo() const { return mediaType == Image || mediaType == Video; }
};

// What the scan of the pictures folder found: every file (newest first) and the subfolders.
struct AppleMediaLibraryScan
{
    QList<AppleMediaLibraryAsset> assets;
    QStringList folders; // relative paths, parents before their children
    bool truncated = false;
};

// Draws one thumbnail of the grid: the picture at 120 points, dimmed for items that cannot be
// chosen, with a rounded selection background 6 points larger on every side.
class AppleMediaLibrarySheetCollectionViewItem : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int ItemSide = 120;
    static constexpr int Spacing = 16;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Picks pictures and videos from the user's pictures folder (or a folder chosen once in the
// sheet) as from a photo library: an outline with all photos, the smart albums (recent items
// and videos) and the subfolders as collections; a grid of 120-point thumbnails in which
// pictures and videos are chosen one by one. Import copies the chosen files unchanged into the
// temporary folder and hands the delegate one map per file that was copied completely.
//
// The folder is scanned on a worker thread, at most MaximumDepth levels deep and MaximumFiles
// files, and links that lead out of it are not followed.
class AppleMediaLibrarySheet : public BaseSheet
{
    Q_OBJECT
public:
    static constexpr int MaximumDepth = 8;
    static constexpr int MaximumFiles = 20000;
    static constexpr int RecentDays = 30;
    static inline const QString FolderDefaultsKey = QStringLiteral("AppleMediaLibrarySheet_Folder");
    static inline const QString AllPhotosItem = QStringLiteral("ALL PHOTOS");
    static inline const QString SmartAlbumsItem = QStringLiteral("SMART ALBUMS");
    static inline const QString CollectionsItem = QStringLiteral("COLLECTIONS");

    explicit AppleMediaLibrarySheet(QObject *parent = nullptr);
    ~AppleMediaLibrarySheet() override;
    void teardown() override;

    // The folder shown: the one chosen in the sheet, else the user's pictures folder.
    static QString libraryFolderPath();
    // Whether that folder exists and can be read.
    static bool appleMediaLibrarySheetIsAvailable();
    // The scan itself (any thread).
    static AppleMediaLibraryScan scanFolder(const QString &folder);

    AppleMediaLibrarySheetDelegate *appleMediaLibrarySheetDelegate() const { return m_delegate; }
    void setAppleMediaLibrarySheetDelegate(AppleMediaLibrarySheetDelegate *delegate) { m_delegate = delegate; }

    QString nibName() const override { return QStringLiteral("AppleMediaLibrarySheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(700, 400); }
    QSize maxSheetSize() const override { return QSize(1500, 1000); }

    QTreeView *collectionsOutlineView() const { return m_outlineView; }
    QListView *photosCollectionView() const { return m_gridView; }
    QPushButton *importButton() const { return m_importButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *chooseFolderButton() const { return m_chooseFolderButton; }
    QWidget *mainProgressIndicator() const { return m_progressIndicator; }
    QWidget *mainViewsContainerView() const { return m_mainViewsContainerView; }
    // True once the scan has been shown.
    bool hasFetchedCollections() const { return m_fetched; }

    // The items shown in the grid, in their order; the chosen ones.
    const QList<AppleMediaLibraryAsset> &assetsToDisplay() const { return m_assetsToDisplay; }
    QStringList selectedAssetPaths() const;
    // The outline's item for an album: "ALL PHOTOS", "SMART ALBUMS/Recent", "SMART ALBUMS/Videos"
    // or "COLLECTIONS/<relative folder>".
    QModelIndex outlineIndexForItem(const QString &item) const;

    // Takes another folder (remembered in the user defaults) and scans it.
    void setLibraryFolderPath(const QString &folder);
    void import();

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillAppear() override;

private:
    friend class AppleMediaLibrarySheetSelectionModel;
    void runInitialUpdate();
    void fetchCollections(const AppleMediaLibraryScan &scan);
    void updateAssetsToDisplay();
    void updateSelectedAssets();
    void requestThumbnail(int row);
    bool canSelectRow(int row) const;
    void chooseFolder();
    void finishImport(const QList<QVariantMap> &dictionaries);

    AppleMediaLibrarySheetDelegate *m_delegate = nullptr;
    AppleMediaLibraryScan m_scan;
    QList<AppleMediaLibraryAsset> m_assetsToDisplay;
    QSet<QString> m_selectedAssets;
    QHash<QString, QImage> m_thumbnails;
    QSet<QString> m_requestedThumbnails;
    bool m_fetched = false;
    int m_generation = 0;

    QPointer<QWidget> m_mainViewsContainerView;
    QPointer<QWidget> m_progressIndicator;
    QPointer<QTreeView> m_outlineView;
    QPointer<QListView> m_gridView;
    QPointer<QPushButton> m_importButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_chooseFolderButton;
    QPointer<QLabel> m_folderLabel;
    QStandardItemModel *m_outlineModel = nullptr;
    QStandardItemModel *m_gridModel = nullptr;
    std::unique_ptr<QFutureWatcher<AppleMediaLibraryScan>> m_scanWatcher;
    std::unique_ptr<QFutureWatcher<QList<QVariantMap>>> m_importWatcher;
};
