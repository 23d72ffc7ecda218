/*
 * Declares the widget for one package in the downloads list, which shares ownership of the package
 * and reports the height it needs for a given width. The list creates it, refreshes it through
 * update, asks for its height, then sets its geometry, and calls teardown before deleting it.
 */
#pragma once

#include "core/content/ContentDownloadManagerPackageInformation.h"

#include <QWidget>

class QLabel;
class ContentDownloadManagerDownloadsView;
class ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView;

// One package of the downloads list: icon, title, subtitle and one row per download.
class ContentDownloadManagerDownloadsPackageInformationView : public QWidget
{
    Q_OBJECT
public:
    ContentDownloadManagerDownloadsPackageInformationView(
        std::shared_ptr<ContentDownloadManagerPackageInformation> packageInformation,
        ContentDownloadManagerDownloadsView *downloadsView);
    ~ContentDownloadManagerDownloadsPackageInformationView() override;

    const std::shared_ptr<ContentDownloadManagerPackageInformation> &packageInformation() const { return m_package; }
    // Hides QWidget::update, so a call through a QWidget pointer only schedules a repaint and does
    // not refresh the package's contents.
    void update();
    int layoutForWidth(int width, bool reallySetFrames);
    // Passes false for reallySetFrames to measure only; the list then sets the geometry with this
    // height.
    int requiredHeightForWidth(int width) { return layoutForWidth(width, false); }
    void teardown();

    QLabel *iconImageView() const { return m_iconView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }
    const QVector<ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView *> &availableDownloadViews() const
    {
        return m_rows;
    }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<ContentDownloadManagerPackageInformation> m_package;
    ContentDownloadManagerDownloadsView *m_downloadsView = nullptr;
    QLabel *m_iconView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QVector<ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView *> m_rows;
};
