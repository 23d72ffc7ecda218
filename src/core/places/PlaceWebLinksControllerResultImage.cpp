/*
 * Holds one picture found for a place, fetches its full version on request and writes the better
 * of the two into the database as a PNG with a media object. loadFullImageWithCompletionHandler()
 * either starts download() or answers from what is already held, and a successful download fills
 * m_fullImage, which addFullImageToPlace() prefers over the preview. Pictures pass through
 * limitedImage() before they are kept, so the size limit holds for preview and download alike.
 * Load results arrive through the event loop, while adding to a place answers within the call.
 */
#include "PlaceWebLinksControllerResultImage.h"

#include "core/store/CoreDataPackageController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Place.h"
#include "core/media/RasterImageReader.h"
#include "core/web/NetworkDeadline.h"
#include "core/web/WebAddress.h"
#include "platform/L10n.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUuid>

PlaceWebLinksControllerResultImage::PlaceWebLinksControllerResultImage(const QImage &image, const QString &title,
                                                                       QObject *parent)
    : QObject(parent)
    , m_image(limitedImage(image))
    , m_title(title)
{
}

PlaceWebLinksControllerResultImage::PlaceWebLinksControllerResultImage(const QImage &previewImage,
                                                                       const QUrl &fullImageURL, const QString &title,
                                                                       QObject *parent)
    : PlaceWebLinksControllerResultImage(previewImage, title, parent)
{
    // Set in the body because a delegating constructor cannot have further member initializers.
    m_fullImageURL = fullImageURL;
}

PlaceWebLinksControllerResultImage::~PlaceWebLinksControllerResultImage()
{
    // A load still running ends without answering.
    if (m_reply) {
        // Disconnecting has to come first: abort() emits finished() at once, and QPointers to this
        // object are cleared only later, in ~QObject, so the handler would still be called during
        // destruction.
        m_reply->disconnect();
        m_reply->abort();
    }
}

QImage PlaceWebLinksControllerResultImage::limitedImage(const QImage &image)
{
    // A null image passes through unchanged. An 8000 x 6000 image becomes 4096 x 3072.
    if (image.isNull() || (image.width() <= MaximumPixelSize && image.height() <= MaximumPixelSize))
        return image;
    return image.scaled(MaximumPixelSize, MaximumPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage PlaceWebLinksControllerResultImage::decodedImage(const QByteArray &data, const QByteArray &contentType)
{
    RasterImageReader raster(data, contentType);
    if (!raster.isValid())
        return {};
    QImageReader &reader = raster.reader();
    reader.setAutoTransform(true);
    // The size comes from the header, so an oversized picture is refused before its pixels are
    // decoded. 10000 x 10000 just passes, 12000 x 9000 (108 million) does not; the qint64 factor
    // keeps the product from overflowing int.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MaximumDecodedPixels)
        return {};
    // Scaling is asked of the reader, so formats that can decode at reduced size need not build
    // the full picture first.
    if (size.width() > MaximumPixelSize || size.height() > MaximumPixelSize)
        reader.setScaledSize(size.scaled(MaximumPixelSize, MaximumPixelSize, Qt::KeepAspectRatio));
    // A failed read gives a null image, which limitedImage() hands on as the failure answer.
    return limitedImage(reader.read());
}

void PlaceWebLinksControllerResultImage::loadFullImageWithCompletionHandler(std::function<void(const QImage &)> completionHandler)
{
    if (!completionHandler)
        return;
    // A picture that was loaded once is reused; without an address the preview stands in for it.
    if (!m_fullImageURL.isEmpty() && m_fullImage.isNull()) {
        download(std::move(completionHandler));
        return;
    }
    QPointer<PlaceWebLinksControllerResultImage> self(this);
    // Queued even though the image is at hand, so the handler never runs before this call has
    // returned, just as with a download.
    QMetaObject::invokeMethod(
        this,
        [self, completionHandler] {
            if (self)
                completionHandler(self->m_fullImage.isNull() ? self->m_image : self->m_fullImage);
        },
        Qt::QueuedConnection);
}

void PlaceWebLinksControllerResultImage::download(std::function<void(const QImage &)> completionHandler)
{
    QPointer<PlaceWebLinksControllerResultImage> self(this);
    auto answer = [self, completionHandler](const QImage &image) {
        if (self)
            completionHandler(image);
    };
    // A refused address is answered with a null image, also queued.
    if (!WebAddress::isAllowedAddress(m_fullImageURL)) {
        QMetaObject::invokeMethod(this, [answer] { answer({}); }, Qt::QueuedConnection);
        return;
    }
    if (m_reply) {
        m_reply->disconnect();
        m_reply->abort();
    }
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        // Only the first address was checked above, so redirects are not followed. A 301 then ends
        // as an ordinary reply and fails the 200 to 299 test in the finished handler.
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkRequest request(m_fullImageURL);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Arborlore/%1 (place images)").arg(QCoreApplication::applicationVersion()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_downloadTimeout);
    QNetworkReply *reply = m_network->get(request);
    // The time-out above bounds silence; this bounds the whole download.
    NetworkDeadline::apply(reply, m_downloadTimeout);
    m_reply = reply;
    // Shared by the copies of finish in the three connections below. abort() emits finished()
    // synchronously, so that handler answers first and the finish({}) after abort() finds the flag
    // set and does nothing.
    auto answered = std::make_shared<bool>(false);
    auto finish = [reply, answer, answered](const QImage &image) {
        if (*answered)
            return;
        *answered = true;
        reply->deleteLater();
        answer(image);
    };
    // Stops an oversized download as soon as its headers announce it. A missing length reads as 0
    // and passes; the progress check below covers that case.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, finish] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MaximumDownloadBytes) {
            reply->abort();
            finish({});
        }
    });
    // total is -1 while the length is unknown, so then only the received bytes count.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, finish](qint64 received, qint64 total) {
        if (received > MaximumDownloadBytes || total > MaximumDownloadBytes) {
            reply->abort();
            finish({});
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, reply, finish] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            finish({});
            return;
        }
        // One byte more than allowed is read to tell a full body from an oversized one: 20,971,520
        // bytes are decoded, 20,971,521 give a null image instead of a truncated picture.
        const QByteArray body = reply->read(MaximumDownloadBytes + 1);
        const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1();
        const QImage image = body.size() > MaximumDownloadBytes ? QImage() : decodedImage(body, type);
        // Stored before finish() so that the handler already finds it in fullImage(). A failed
        // download stores nothing, and the next load tries again.
        if (self && !image.isNull())
            self->m_fullImage = image;
        finish(image);
    });
}

void PlaceWebLinksControllerResultImage::addFullImageToPlace(Place *place, std::function<void(bool)> completionHandler)
{
    // Capturing by reference works because answer is called only before this method returns.
    auto answer = [&](bool added) {
        if (completionHandler)
            completionHandler(added);
    };
    ManagedObjectContext *context = place && !place->isDeleted() ? place->managedObjectContext() : nullptr;
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    const QString folder = package ? package->mediaFolderPath() : QString();
    const QImage image = m_fullImage.isNull() ? m_image : m_fullImage;
    if (!context || context->isReadOnly() || image.isNull() || folder.isEmpty() || !QDir().mkpath(folder)) {
        answer(false);
        return;
    }
    // A fresh name for each picture, so adding the same image twice gives two files. The media
    // object stores the bare name, without the folder.
    const QString fileName = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
    // The file is written before the model is touched, so a failed write leaves no media object
    // pointing to a missing picture.
    if (!image.save(QDir(folder).filePath(fileName), "PNG")) {
        answer(false);
        return;
    }
    // The new object, its values and its relation to the place form one undo step. An early return
    // added before endUndoGrouping() would leave the group open.
    context->beginUndoGrouping(L10n::core(QStringLiteral("_PlaceWebLinks_UndoAddImage"), QStringLiteral("CorePlaceLookup")));
    BaseObject *media = context->insertNewObject(QStringLiteral("MediaPicture"));
    media->setValue(QStringLiteral("fileName"), fileName);
    media->setValue(QStringLiteral("title"), m_title.isEmpty() ? place->normalLocationString() : m_title);
    MediaRelation::createMediaRelation(place, media);
    context->endUndoGrouping();
    context->processPendingChanges();
    answer(true);
}
