/*
 * Offers the tree's name, which also serves as its description, and access to the one record that
 * holds it.
 */
#pragma once

#include "core/model/BaseObject.h"

// The tree's own information; one per database.
class FamilyTreeInformation : public BaseObject
{
public:
    using BaseObject::BaseObject;

    static FamilyTreeInformation *fetchFamilyTreeInformationSingletonFromManagedObjectContext(
        ManagedObjectContext *context);

    QString treeName() const { return value(QStringLiteral("treeName")).toString(); }
    void setTreeName(const QString &v) { setValue(QStringLiteral("treeName"), v); }
    QString objectDescription() const override;
};
