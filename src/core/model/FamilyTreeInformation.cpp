/*
 * Finds the single information record of a tree or creates it on first request. A read-only tree
 * without the record gives null, as does a null context, so callers must check.
 */
#include "FamilyTreeInformation.h"

#include "core/model/ManagedObjectContext.h"

FamilyTreeInformation *
FamilyTreeInformation::fetchFamilyTreeInformationSingletonFromManagedObjectContext(
    ManagedObjectContext *context)
{
    if (!context)
        return nullptr;
    if (BaseObject *existing = context->anyObjectOfEntity(QStringLiteral("FamilyTreeInformation")))
        return static_cast<FamilyTreeInformation *>(existing);
    if (context->isReadOnly())
        return nullptr;
    return context->insertNew<FamilyTreeInformation>(QStringLiteral("FamilyTreeInformation"));
}

QString FamilyTreeInformation::objectDescription() const
{
    return treeName();
}
