#pragma once

#include <QImage>
#include <QString>
#include <QVector>

#include <memory>

// One download of a content package as the catalogue announces it: the zip file, its size and
// SHA-256, and its state on this computer. The manager owns and updates these objects; views keep
// them and compare them by identity.
class ContentDownloadManagerPackageInformationAvailableDownload
{
public:
    QString packageIdentifier;
    QString majorVersion;
    QString version;
    QString title;
    QString fileName;       // in the catalogue's folder or under its address
    qint64 size = 0;        // of the zip file
    qint64 unpackedSize = 0; // of everything in it
    QString sha256;         // lower-case hex

    QString localizedTitle() const;
    QString localizedSubTitleIncludingDownloadSizes() const;
    bool isDownloadedAndAvailableLocally() const { return m_local; }
    bool isCurrentlyDownloading() const { return m_downloading; }
    // 0 to 1, or -1 while no progress value is known.
    double downloadProgress() const { return m_progress; }

private:
    friend class ContentDownloadManager;
    bool m_local = false;
    bool m_downloading = false;
    double m_progress = -1;
};

class ContentDownloadManagerPackageInformation
{
public:
    QString identifier;
    QString localizedTitle;
    QString localizedSubTitle;
    QImage platformIcon;
    // A mask icon is drawn in the label colour of the appearance at the time it is shown.
    bool platformIconIsMask = false;
    QVector<std::shared_ptr<ContentDownloadManagerPackageInformationAvailableDownload>> availableDownloads;
};
