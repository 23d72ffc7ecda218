/*
 * Creates citations, which join a source to a container object, and describes them by source title
 * and page. Creation itself sets no ratings; takeDefaultRatings is a separate step that fills them
 * from the user defaults.
 */
#include "SourceRelation.h"

#include "core/model/EntityDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Source.h"
#include "platform/UserDefaults.h"

SourceRelation *SourceRelation::createSourceRelation(BaseObject *container, BaseObject *source)
{
    ManagedObjectContext *context = container ? container->managedObjectContext() : nullptr;
    if (!context || !source)
        return nullptr;
    auto *relation = context->insertNew<SourceRelation>(QStringLiteral("SourceRelation"));
    relation->setToOne(QStringLiteral("source"), source);
    container->addToMany(QStringLiteral("sourceRelations"), relation);
    return relation;
}

void SourceRelation::takeDefaultRatings()
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The setters clamp, so a stored default of 5 becomes quality 2 or evidence 3.
    setQuality(int(defaults.integerForKey(DefaultQualityKey)));
    setInformation(int(defaults.integerForKey(DefaultInformationKey)));
    setEvidence(int(defaults.integerForKey(DefaultEvidenceKey)));
}

bool SourceRelation::hasQuality() const
{
    // Looks at the raw attribute, since quality() turns a missing value into 0 and can't tell it
    // from a given 0.
    const AttributeDescription *quality = entity()->attribute(QStringLiteral("quality"));
    return quality && attributeValue(quality->index).isValid();
}

Source *SourceRelation::source() const
{
    return static_cast<Source *>(toOne(QStringLiteral("source")));
}

QString SourceRelation::objectDescription() const
{
    const Source *s = source();
    const QString title = s ? s->objectDescription() : QString();
    return page().isEmpty() ? title : title + QStringLiteral(", ") + page();
}
