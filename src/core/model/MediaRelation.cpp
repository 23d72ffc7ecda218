#include "MediaRelation.h"

#include "core/model/ManagedObjectContext.h"

MediaRelation *MediaRelation::createMediaRelation(BaseObject *container, BaseObject *media)
{
    ManagedObjectContext *context = container ? container->managedObjectContext() : nullptr;
    if (!context || !media)
        return nullptr;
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
        if (relation->value(QStringLiteral("isMainMedia")).toBool())
            main.append(relation);
        else
            others.append(relation);
    }
    return main + others;
}

BaseObject *MediaRelation::createMediaRelationAssignment()
{
    if (BaseObject *existing = mediaRelationAssignment())
        return existing;
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    BaseObject *a = context->insertNewObject(QStringLiteral("MediaRelationAssignmentPicture"));
    setToOne(QStringLiteral("mediaRelationAssignment"), a);
    return a;
}

QRectF MediaRelation::rect() const
{
    const BaseObject *a = mediaRelationAssignment();
    if (!a)
        return {};
    return QRectF(a->value(QStringLiteral("relativeX")).toDouble(),
                  a->value(QStringLiteral("relativeY")).toDouble(),
                  a->value(QStringLiteral("relativeWidth")).toDouble(),
                  a->value(QStringLiteral("relativeHeight")).toDouble());
}

void MediaRelation::setRect(const QRectF &relativeRect)
{
    BaseObject *a = createMediaRelationAssignment();
    if (!a)
        return;
    const QRectF r = relativeRect.normalized().intersected(QRectF(0, 0, 1, 1));
    a->setValue(QStringLiteral("relativeX"), r.x());
    a->setValue(QStringLiteral("relativeY"), r.y());
    a->setValue(QStringLiteral("relativeWidth"), r.width());
    a->setValue(QStringLiteral("relativeHeight"), r.height());
}
