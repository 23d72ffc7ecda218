#pragma once

#include "core/model/BaseObject.h"

#include <QDate>
#include <QStringList>

// A media object. File-based media keep their file in the package's media folder under
// "fileName"; web addresses keep "url".
class BaseMedia : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    QString fileName() const { return value(QStringLiteral("fileName")).toString(); }
    // Absolute path of the media file in the open package; empty without file or package, and
    // for a stored name that would leave the media folder.
    //
    // A media file is never rewritten in place: adding media, image editing and recordings
    // always write a file under a new name. So the file name identifies the file's content,
    // and caches keyed by it (thumbnails, faces found) never show an old picture.
    QString mediaFilePath() const;
    QString filePath() const { return mediaFilePath(); }
    QString pictureFilePath() const { return mediaFilePath(); }
    // Changes whenever the picture is replaced: the file name (see above). Watch "fileName".
    QString pictureFileIdentifier() const { return fileName(); }
    // "dateForSorting" when set, else the day parsed from "date"; invalid without either.
    QDate representativeDateForSorting() const;
    // The descriptions of the objects this medium is attached to, in relation order, each once.
    QStringList objectDescriptionsForAllRelatedMediaContainers() const;
    const ObjectList &mediaContainerRelations() const
    {
        return toMany(QStringLiteral("mediaContainerRelations"));
    }
    // The GPS position in a picture file's EXIF data (pictures only; 0 without one).
    bool hasCoordinateFromExif() const;
    double latitudeFromExifData() const;
    double longitudeFromExifData() const;
    // Accepts http and https addresses only; answers the normalized address or empty.
    static QString validateWebSiteURLFromString(const QString &text);

    QString objectDescription() const override;
    QString objectIcon() const override;
};
