#pragma once

#include "core/model/BaseObject.h"

#include <QRectF>

class MediaRelation;

// The rectangle of a picture that shows the object a media relation links it to. The rectangle
// is relative to the picture (fractions of its width and height) and measured from the picture's
// lower left corner; its four columns relativeX/Y/Width/Height are the stored form.
class MediaRelationAssignmentPicture : public BaseObject
{
public:
    using BaseObject::BaseObject;

    MediaRelation *mediaRelation() const;
    QRectF rect() const;
    // Clamped into the picture; one change of the database.
    void setRect(const QRectF &relativeRect);

    // Picture rectangles are measured from the lower left, image rows from the top: this is the
    // one conversion between the two (it is its own inverse).
    static QRectF topDownRect(const QRectF &relativeRectFromLowerLeft)
    {
        const QRectF &r = relativeRectFromLowerLeft;
        return QRectF(r.x(), 1.0 - r.y() - r.height(), r.width(), r.height());
    }
};
