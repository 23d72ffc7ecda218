#pragma once

#include "core/model/BaseObject.h"

class CoreDataPackageController;

// A type of event, fact, additional name, associate relation or to-do attribute. Standard
// types carry a fixed identifier ("_PersonEvent_Birth") and their GEDCOM tag.
class ConclusionType : public BaseObject
{
public:
    using BaseObject::BaseObject;

    // Adds the missing standard types (of one conclusion type entity when limitToConclusionType
    // names one); forcing also resets the standard types' GEDCOM tag, order and name.
    static void addOrUpdateStandardConclusionTypesInCoreDataPackageController(
        CoreDataPackageController *controller, bool andForceUpdateAllConclusionTypes,
        const QString &limitToConclusionType = {});
    static void addOrUpdateStandardConclusionTypes(ManagedObjectContext *context, bool force,
                                                   const QString &limitToConclusionType = {});

    QString identifier() const { return value(QStringLiteral("identifier")).toString(); }
    QString name() const { return value(QStringLiteral("name")).toString(); }
    QString gedcomTag() const { return value(QStringLiteral("gedcomTag")).toString(); }
    bool isUserCreated() const { return value(QStringLiteral("isUserCreated")).toBool(); }
    QString localizedTypeNameStringForDisplay() const;

    QString objectDescription() const override { return localizedTypeNameStringForDisplay(); }
};
