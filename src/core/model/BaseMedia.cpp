/*
 * Answers questions about a media object from its stored values and, for pictures, from the file
 * behind them. The stored name becomes a path inside the open package's media folder, and the EXIF
 * getters read the picture through that path. Without a context, a controller or an acceptable
 * name the path is empty. Nothing is kept between calls, so the answers follow the current values.
 */
#include "BaseMedia.h"

#include "core/media/ExifCoordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/SortableDate.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QUrl>

namespace {

std::optional<ExifCoordinate> exifCoordinateOf(const BaseMedia *media)
{
    if (!media->isKindOfEntity(QStringLiteral("MediaPicture")))
        return std::nullopt;
    return ExifCoordinate::fromFile(media->mediaFilePath());
}

} // namespace

bool BaseMedia::hasCoordinateFromExif() const
{
    return exifCoordinateOf(this).has_value();
}

double BaseMedia::latitudeFromExifData() const
{
    // A latitude of 0 is also a real position on the equator, so hasCoordinateFromExif() has to
    // tell it from a picture without a position.
    const auto c = exifCoordinateOf(this);
    return c ? c->latitude : 0;
}

double BaseMedia::longitudeFromExifData() const
{
    const auto c = exifCoordinateOf(this);
    return c ? c->longitude : 0;
}

QString BaseMedia::mediaFilePath() const
{
    const QString name = fileName();
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *controller = context ? context->coreDataPackageController() : nullptr;
    if (name.isEmpty() || !controller)
        return {};
    // Stored names are plain file names; anything that could leave the folder is refused.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return QDir(controller->mediaFolderPath()).filePath(name);
}

QDate BaseMedia::representativeDateForSorting() const
{
    const QDate stored = value(QStringLiteral("dateForSorting")).toDate();
    if (stored.isValid())
        return stored;
    const QString text = value(QStringLiteral("date")).toString();
    return text.isEmpty() ? QDate() : SortableDate::fromText(text);
}

QStringList BaseMedia::objectDescriptionsForAllRelatedMediaContainers() const
{
    QStringList descriptions;
    for (BaseObject *object : mediaContainerRelations()) {
        const BaseObject *container = static_cast<MediaRelation *>(object)->mediaContainer();
        if (!container || container->isDeleted())
            continue;
        // Compared by text, not by object: two containers that both read "Anna Berg" give one
        // entry.
        const QString description = container->objectDescription();
        if (!description.isEmpty() && !descriptions.contains(description))
            descriptions.append(description);
    }
    return descriptions;
}

QString BaseMedia::validateWebSiteURLFromString(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (!t.contains(QStringLiteral("://")))
        t.prepend(QStringLiteral("https://"));
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    return url.toString();
}

QString BaseMedia::objectDescription() const
{
    const QString t = title();
    if (!t.isEmpty())
        return t;
    // Without a title, the name the file had originally is preferred to the address.
    const QString original = value(QStringLiteral("originalFileName")).toString();
    return original.isEmpty() ? value(QStringLiteral("url")).toString() : original;
}

QString BaseMedia::objectIcon() const
{
    return entityName() + QStringLiteral("Icon");
}
