/*
 * Links containers to media through relation objects and finds a container's picture links. New
 * objects are inserted through the context of the object they hang on, so without a context
 * nothing is made. The rectangle lives in a separate assignment object, which setRect() makes at
 * first use and rect() never makes.
 */
#include "MediaRelation.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelationAssignmentPicture.h"

MediaRelation *MediaRelation::createMediaRelation(BaseObject *container, BaseObject *media)
{
    ManagedObjectContext *context = container ? container->managedObjectContext() : nullptr;
    if (!context || !media)
        return nullptr;
    // Nothing looks for an earlier link, so a second call with the same pair makes a second
    // relation.
    auto *relation = context->insertNew<MediaRelation>(QStringLiteral("MediaRelation"));
    relation->setToOne(QStringLiteral("baseMedia"), media);
    container->addToMany(QStringLiteral("mediaRelations"), relation);
    return relation;
}

QList<MediaRelation *> MediaRelation::pictureRelationsOfContainer(const BaseObject *container)
{
    QList<MediaRelation *> main;
    QList<MediaRelation *> others;
    if (!container)
        return {};
    for (BaseObject *object : container->mediaRelations()) {
        auto *relation = static_cast<MediaRelation *>(object);
        BaseObject *media = relation->baseMedia();
        if (!media || !media->isKindOfEntity(QStringLiteral("MediaPicture")))
            continue;
        // Two lists filled in one pass keep the stored order within each group; several relations
        // may be marked as main.
        if (relation->value(QStringLiteral("isMainMedia")).toBool())
            main.append(relation);
        else
            others.append(relation);
    }
    return main + others;
}

MediaRelationAssignmentPicture *MediaRelation::pictureAssignment() const
{
    BaseObject *a = mediaRelationAssignment();
    return a && a->isKindOfEntity(QStringLiteral("MediaRelationAssignmentPicture"))
               ? static_cast<MediaRelationAssignmentPicture *>(a)
               : nullptr;
}

MediaRelationAssignmentPicture *MediaRelation::createMediaRelationAssignment()
{
    // Reusing the one there keeps its rectangle.
    if (MediaRelationAssignmentPicture *existing = pictureAssignment())
        return existing;
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    auto *a = context->insertNew<MediaRelationAssignmentPicture>(
        QStringLiteral("MediaRelationAssignmentPicture"));
    setToOne(QStringLiteral("mediaRelationAssignment"), a);
    return a;
}

QRectF MediaRelation::rect() const
{
    const MediaRelationAssignmentPicture *a = pictureAssignment();
    return a ? a->rect() : QRectF();
}

void MediaRelation::setRect(const QRectF &relativeRect)
{
    // When there is no assignment and no context to make one in, the rectangle is dropped.
    if (MediaRelationAssignmentPicture *a = createMediaRelationAssignment())
        a->setRect(relativeRect);
}
