#include "PlaceWebLinksControllerResultImage.h"

#include "core/store/CoreDataPackageController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Place.h"
#include "platform/L10n.h"

#include <QDir>
#include <QPointer>
#include <QUuid>

PlaceWebLinksControllerResultImage::PlaceWebLinksControllerResultImage(const QImage &image, const QString &title,
                                                                       QObject *parent)
    : QObject(parent)
    , m_image(limitedImage(image))
    , m_title(title)
{
}

QImage PlaceWebLinksControllerResultImage::limitedImage(const QImage &image)
{
    if (image.isNull() || (image.width() <= MaximumPixelSize && image.height() <= MaximumPixelSize))
        return image;
    return image.scaled(MaximumPixelSize, MaximumPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PlaceWebLinksControllerResultImage::loadFullImageWithCompletionHandler(std::function<void(const QImage &)> completionHandler)
{
    if (!completionHandler)
        return;
    QPointer<PlaceWebLinksControllerResultImage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, completionHandler] {
            if (self)
                completionHandler(self->m_image);
        },
        Qt::QueuedConnection);
}

void PlaceWebLinksControllerResultImage::addFullImageToPlace(Place *place, std::function<void(bool)> completionHandler)
{
    auto answer = [&](bool added) {
        if (completionHandler)
            completionHandler(added);
    };
    ManagedObjectContext *context = place && !place->isDeleted() ? place->managedObjectContext() : nullptr;
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    const QString folder = package ? package->mediaFolderPath() : QString();
    if (!context || context->isReadOnly() || m_image.isNull() || folder.isEmpty() || !QDir().mkpath(folder)) {
        answer(false);
        return;
    }
    const QString fileName = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
    if (!m_image.save(QDir(folder).filePath(fileName), "PNG")) {
        answer(false);
        return;
    }
    context->beginUndoGrouping(L10n::core(QStringLiteral("_PlaceWebLinks_UndoAddImage"), QStringLiteral("CorePlaceLookup")));
    BaseObject *media = context->insertNewObject(QStringLiteral("MediaPicture"));
    media->setValue(QStringLiteral("fileName"), fileName);
    media->setValue(QStringLiteral("title"), m_title.isEmpty() ? place->normalLocationString() : m_title);
    MediaRelation::createMediaRelation(place, media);
    context->endUndoGrouping();
    context->processPendingChanges();
    answer(true);
}
