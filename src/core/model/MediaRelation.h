#pragma once

#include "core/model/BaseObject.h"

#include <QList>
#include <QRectF>

class MediaRelationAssignmentPicture;

// Links a media object to a container; on a picture, its assignment may hold the rectangle of
// the picture that shows the container (relative, measured from the lower left corner).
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
    MediaRelationAssignmentPicture *pictureAssignment() const;
    // The relation's assignment, made when there is none yet.
    MediaRelationAssignmentPicture *createMediaRelationAssignment();
    // The assignment's rectangle (null without one) / sets it, making the assignment.
    QRectF rect() const;
    void setRect(const QRectF &relativeRect);
};
