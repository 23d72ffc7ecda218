/*
 * Reads and writes a picture's relative rectangle as four separate attributes, with setRect()
 * keeping it within the unit square.
 */
#include "MediaRelationAssignmentPicture.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"

MediaRelation *MediaRelationAssignmentPicture::mediaRelation() const
{
    return static_cast<MediaRelation *>(toOne(QStringLiteral("mediaRelation")));
}

QRectF MediaRelationAssignmentPicture::rect() const
{
    return QRectF(value(QStringLiteral("relativeX")).toDouble(),
                  value(QStringLiteral("relativeY")).toDouble(),
                  value(QStringLiteral("relativeWidth")).toDouble(),
                  value(QStringLiteral("relativeHeight")).toDouble());
}

void MediaRelationAssignmentPicture::setRect(const QRectF &relativeRect)
{
    // Normalizing first turns negative sizes around: (0.8, 0.5, 0.4, -0.2) becomes (0.8, 0.3, 0.4,
    // 0.2) and is then cut to width 0.2. A rectangle wholly outside ends as four zeros.
    const QRectF r = relativeRect.normalized().intersected(QRectF(0, 0, 1, 1));
    // An unchanged rectangle leaves no undo step.
    if (r == rect())
        return;
    ManagedObjectContext *context = managedObjectContext();
    if (context)
        context->beginUndoGrouping();
    setValue(QStringLiteral("relativeX"), r.x());
    setValue(QStringLiteral("relativeY"), r.y());
    setValue(QStringLiteral("relativeWidth"), r.width());
    setValue(QStringLiteral("relativeHeight"), r.height());
    if (context)
        context->endUndoGrouping();
}
