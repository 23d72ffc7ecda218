#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class Place;
class QNetworkAccessManager;
class QNetworkReply;

// One image found for a place: its preview, title and the full image, which can be added to a
// place as a picture. The full image is downloaded from its address when it has one (https, or
// loopback http, as WebAddress allows; no redirects, at most MaximumDownloadBytes within
// DownloadTimeoutMilliseconds in all, decoded only as a raster picture of at most
// MaximumDecodedPixels); without an address the
// preview is the full image. Images are kept at most MaximumPixelSize on their longer side and
// stored as PNG in the database's media folder.
class PlaceWebLinksControllerResultImage : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaximumPixelSize = 4096;
    static constexpr qint64 MaximumDownloadBytes = 20 * 1024 * 1024;
    static constexpr int DownloadTimeoutMilliseconds = 15000;
    static constexpr qint64 MaximumDecodedPixels = 100'000'000;

    explicit PlaceWebLinksControllerResultImage(const QImage &image, const QString &title = {}, QObject *parent = nullptr);
    PlaceWebLinksControllerResultImage(const QImage &previewImage, const QUrl &fullImageURL, const QString &title = {},
                                       QObject *parent = nullptr);
    ~PlaceWebLinksControllerResultImage() override;

    QString title() const { return m_title; }
    QImage previewImage() const { return m_image; }
    QUrl fullImageURL() const { return m_fullImageURL; }
    // The handler gets the full image (null when it cannot be had) on the main thread, later;
    // a result image released before then never calls it.
    void loadFullImageWithCompletionHandler(std::function<void(const QImage &image)> completionHandler);
    // The downloaded full image, once loaded (else null).
    QImage fullImage() const { return m_fullImage; }
    // The picture of downloaded data: null when it is no raster image (RasterImageReader), its
    // bytes contradict the content type or it is larger than MaximumDecodedPixels; decoded at
    // most MaximumPixelSize on its longer side.
    static QImage decodedImage(const QByteArray &data, const QByteArray &contentType = {});
    // The longest a download may take in all (and stay silent): DownloadTimeoutMilliseconds
    // unless set (tests).
    void setDownloadTimeout(int milliseconds) { m_downloadTimeout = milliseconds; }
    // The handler gets whether the picture was added (one undo step): the full image once
    // loaded, else the preview.
    void addFullImageToPlace(Place *place, std::function<void(bool added)> completionHandler);
    // The image scaled down to fit MaximumPixelSize (unchanged when it fits).
    static QImage limitedImage(const QImage &image);

private:
    void download(std::function<void(const QImage &image)> completionHandler);

    QImage m_image;
    QImage m_fullImage;
    QUrl m_fullImageURL;
    QString m_title;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    int m_downloadTimeout = DownloadTimeoutMilliseconds;
};
