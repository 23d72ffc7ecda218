/*
 * Declares a row widget that follows a shared download object: the owner calls update when the
 * download changes, asks for the height at a given width and sets the geometry, and calls teardown
 * to cut the row off from its data early.
 */
#pragma once

#include "core/content/ContentDownloadManagerPackageInformation.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class ContentDownloadManagerDownloadsView;
class ContentDownloadManagerDownloadsPackageInformationView;
class ContentDownloadManager;

// One download of a package: title, subtitle with the sizes, one button (download, cancel or
// delete, by its state) and a progress bar while it runs.
class ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView : public QWidget
{
    Q_OBJECT
public:
    ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView(
        std::shared_ptr<ContentDownloadManagerPackageInformationAvailableDownload> availableDownload,
        ContentDownloadManagerDownloadsView *downloadsView,
        ContentDownloadManagerDownloadsPackageInformationView *packageInformationView);
    ~ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView() override;

    const std::shared_ptr<ContentDownloadManagerPackageInformationAvailableDownload> &availableDownload() const
    {
        return m_download;
    }
    // Hides QWidget::update, which is not virtual: a call through a QWidget pointer only repaints
    // and does not reread the download.
    void update();
    // Returns the height needed at this width; children are moved only when reallySetFrames is
    // true.
    int layoutForWidth(int width, bool reallySetFrames);
    int requiredHeightForWidth(int width) { return layoutForWidth(width, false); }
    void teardown();

    void download();
    void cancelDownload();
    void deleteLocalDownload();

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }
    QPushButton *downloadButton() const { return m_downloadButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QProgressBar *downloadProgressIndicator() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ContentDownloadManager *manager() const;

    // Shared with the package. The package view compares this pointer to find the row of a
    // download, so identity counts, not content.
    std::shared_ptr<ContentDownloadManagerPackageInformationAvailableDownload> m_download;
    // Not owned. It leads to the manager and is null after teardown.
    ContentDownloadManagerDownloadsView *m_downloadsView = nullptr;
    ContentDownloadManagerDownloadsPackageInformationView *m_packageView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    // At most one of the three buttons is set after an update.
    QPushButton *m_downloadButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    // Exists only while the download was running at the last update.
    QProgressBar *m_progress = nullptr;
};
