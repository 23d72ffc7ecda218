#pragma once

#include "core/model/BaseObject.h"

// A media object. File-based media keep their file in the package's media folder under
// "fileName"; web addresses keep "url".
class BaseMedia : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    QString fileName() const { return value(QStringLiteral("fileName")).toString(); }
    // Absolute path of the media file in the open package; empty without file or package.
    QString mediaFilePath() const;
    QString pictureFilePath() const { return mediaFilePath(); }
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
