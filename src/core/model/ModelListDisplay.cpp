// The texts and pictures the rows of object lists show, for the model classes.
#include "core/model/BaseObject.h"
#include "core/model/Family.h"
#include "core/model/MediaRelation.h"
#include "core/model/BaseMedia.h"
#include "core/model/Person.h"
#include "core/model/PersonThumbnailSources.h"
#include "core/model/Place.h"
#include "core/model/ThumbnailCache.h"

#include "platform/ImageCatalog.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

// An unlabelled object gives a null image. isEmpty may be null; otherwise it is set on both paths,
// before the early return.
QImage BaseObject::labelImageByExludingEmptyMark(bool excludingEmptyMark, bool *isEmpty) const
{
    Q_UNUSED(excludingEmptyMark)
    const ObjectList &labels = assignedLabels();
    if (isEmpty)
        *isEmpty = labels.empty();
    if (labels.empty())
        return {};
    // Up to three overlapping dots, one per label colour, at twice the point size.
    const int shown = int(qMin<qsizetype>(qsizetype(labels.size()), 3));
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // With a ratio of 2 the painter works in 16 by 16 points on the 32 pixels, so the ratio has to
    // be set before the painter is opened.
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal dot = shown == 1 ? 10.0 : 8.0;
    // Spreads the dots over the same width: three dots of 8 are 3 apart and start at 1, 4 and 7,
    // two are 6 apart at 1 and 7, so both rows end at 15 of 16. A single dot skips the division by
    // shown - 1, which would be zero.
    const qreal step = shown == 1 ? 0 : (14.0 - dot) / (shown - 1);
    for (int i = 0; i < shown; ++i) {
        QColor color(labels.at(i)->value(QStringLiteral("color")).toString());
        // A label whose colour text cannot be read still gets a dot, in grey.
        if (!color.isValid())
            color = QColor(0x8e, 0x8e, 0x93);
        const QRectF r(1 + i * step, (16 - dot) / 2, dot, dot);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
        painter.setBrush(color);
        painter.drawEllipse(r);
    }
    return image;
}

QString Person::fullNameWithAllConfiguredAdditionalNames() const
{
    // No additional names are configured for lists yet: the full name alone.
    return fullName();
}

QString Person::fullNameWithMarriedNameAndNumberingSystem() const
{
    return fullName();
}

QImage Person::genderIconForGender(int gender)
{
    switch (gender) {
    case Male:
        return ImageCatalog::imageNamed(QStringLiteral("PersonMaleIcon"), QSize(16, 16));
    case Female:
        return ImageCatalog::imageNamed(QStringLiteral("PersonFemaleIcon"), QSize(16, 16));
    default:
        return ImageCatalog::imageNamed(QStringLiteral("PersonIcon"), QSize(16, 16));
    }
}

QImage Person::genderIcon() const
{
    return genderIconForGender(gender());
}

QImage Person::isConnectedToFamilySearchIcon() const
{
    return {};
}

QImage Person::combinedPersonGroupsImage() const
{
    if (personGroups().empty())
        return {};
    return ImageCatalog::imageNamed(QStringLiteral("EditPersonGroupMaskIcon"), QSize(16, 16));
}

// pictureRelationsOfContainer() puts main pictures first and passes only relations whose media is
// a MediaPicture, so the media needs no null check before the cast.
QList<PersonThumbnailSource> thumbnailSourcesOfPerson(const Person *person, bool useVisionFaceRect)
{
    QList<PersonThumbnailSource> sources;
    for (MediaRelation *relation : MediaRelation::pictureRelationsOfContainer(person)) {
        const QString path = static_cast<BaseMedia *>(relation->baseMedia())->pictureFilePath();
        if (path.isEmpty())
            continue;
        // The rectangle stays null when it is not wanted or the relation has no assignment.
        sources.append({path, useVisionFaceRect && relation->mediaRelationAssignment() ? relation->rect() : QRectF()});
    }
    return sources;
}

QImage Person::bestThumbnailImageWithSize(const QSize &size, bool useVisionFaceRect) const
{
    // A picture that gives no thumbnail is passed over for the next one in order, so one
    // unreadable main picture does not leave the person without an image.
    for (const PersonThumbnailSource &source : thumbnailSourcesOfPerson(this, useVisionFaceRect)) {
        const QImage image = ThumbnailCache::sharedCache().thumbnailForFile(source.filePath, size, source.relativeRect);
        if (!image.isNull())
            return image;
    }
    return {};
}

QString Family::stringWithAllChildNamesSortedByBirthDate() const
{
    // Sorted as a copy, which leaves the family's own child order as it is.
    ObjectList sorted = children();
    std::stable_sort(sorted.begin(), sorted.end(), [](BaseObject *a, BaseObject *b) {
        const QDate da = static_cast<Person *>(a)->cachedBirthDateAsDate();
        const QDate db = static_cast<Person *>(b)->cachedBirthDateAsDate();
        // Dated children come before undated ones; two undated ones compare equal, and the stable
        // sort keeps them in the family's order.
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da.isValid() && da < db;
    });
    QStringList names;
    for (BaseObject *child : sorted) {
        auto *person = static_cast<Person *>(child);
        const QString first = person->firstName().trimmed();
        const QString name = first.isEmpty() ? person->fullName().trimmed() : first;
        if (!name.isEmpty())
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

namespace {
// The parts of a location string, most specific first.
QStringList locationParts(const Place *place)
{
    // "Berlin, , Germany" becomes Berlin and Germany: parts are trimmed first, so that those made
    // of blanks alone are empty by the time empty ones are removed.
    QStringList parts = place->normalLocationString().split(QLatin1Char(','));
    for (QString &part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts;
}
} // namespace

QString Place::normalLocationStringWithOnlyFirstKeyRelation() const
{
    const QStringList parts = locationParts(this);
    return parts.isEmpty() ? QString() : parts.first();
}

QString Place::normalLocationStringOmittingFirstKeyRelation() const
{
    // mid(1) of a list with one part or none is empty, so such a place gives an empty string.
    const QStringList parts = locationParts(this);
    return parts.mid(1).join(QStringLiteral(", "));
}

QImage Place::hasCoordinateIcon() const
{
    return coordinate() ? ImageCatalog::imageNamed(QStringLiteral("MapsMaskIcon"), QSize(16, 16))
                        : QImage();
}

QImage Place::hasMediaIcon() const
{
    return mediaRelations().empty()
               ? QImage()
               : ImageCatalog::imageNamed(QStringLiteral("MediaPicture"), QSize(16, 16));
}
