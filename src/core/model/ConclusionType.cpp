#include "ConclusionType.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/StandardConclusionTypes.h"
#include "core/store/CoreDataPackageController.h"

void ConclusionType::addOrUpdateStandardConclusionTypesInCoreDataPackageController(
    CoreDataPackageController *controller, bool force, const QString &limitToConclusionType)
{
    if (controller)
        addOrUpdateStandardConclusionTypes(controller->managedObjectContext(), force,
                                           limitToConclusionType);
}

void ConclusionType::addOrUpdateStandardConclusionTypes(ManagedObjectContext *context, bool force,
                                                        const QString &limit)
{
    if (!context || context->isReadOnly())
        return;
    int order = 0;
    for (const StandardConclusionTypeDescription &t : StandardConclusionTypes::all()) {
        ++order;
        const QString entity = QString::fromLatin1(t.entityName);
        if (!limit.isEmpty() && entity != limit)
            continue;
        const QString identifier = QString::fromLatin1(t.identifier);
        BaseObject *type = context->findConclusionTypeForIdentifier(identifier);
        const bool added = !type;
        if (added) {
            type = context->insertNewObject(entity);
            type->setValue(QStringLiteral("identifier"), identifier);
        }
        if (added || force) {
            type->setValue(QStringLiteral("gedcomTag"), QString::fromLatin1(t.gedcomTag));
            type->setValue(QStringLiteral("order"), order);
            if (force)
                type->setValue(QStringLiteral("name"), QString());
        }
    }
}

QString ConclusionType::localizedTypeNameStringForDisplay() const
{
    const QString own = name();
    if (!own.isEmpty())
        return own;
    if (const auto *d = StandardConclusionTypes::descriptionForIdentifier(identifier()))
        return QString::fromUtf8(d->englishName);
    return identifier();
}
