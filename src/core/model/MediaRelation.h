#pragma once

#include "core/model/BaseObject.h"

#include <QList>
#include <QRectF>

// Links a media object to a container; pictures may carry a face rectangle relative to the
// picture's size (0..1).
class MediaRelation : public BaseObject
{
public:
    using BaseObject::BaseObject;

    static MediaRelation *createMediaRelation(BaseObject *container, BaseObject *media);
    // The container's relations to pictures: the main one (its portrait) first, then the others
    // in their order.
    static QList<MediaRelation *> pictureRelationsOfContainer(const BaseObject *container);

    BaseObject *baseMedia() const { return toOne(QStringLiteral("baseMedia")); }
    BaseObject *mediaContainer() const { return toOne(QStringLiteral("mediaContainer")); }
    BaseObject *mediaRelationAssignment() const
    {
        return toOne(QStringLiteral("mediaRelationAssignment"));
    }
    BaseObject *createMediaRelationAssignment();
    QRectF rect() const;
    void setRect(const QRectF &relativeRect);
};
