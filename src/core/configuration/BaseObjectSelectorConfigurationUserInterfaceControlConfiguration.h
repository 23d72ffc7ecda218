/*
 * Extends the base control description with what an object picker needs: the name of the entity to
 * limit the choice to and the context for resolving objects.
 */
#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

class ManagedObjectContext;

// One object of the database, chosen in an object picker; the value is the object.
class BaseObjectSelectorConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    const QString &limitToEntityName() const { return m_limitToEntityName; }
    void setLimitToEntityName(const QString &limitToEntityName)
    {
        m_limitToEntityName = limitToEntityName;
    }
    ManagedObjectContext *managedObjectContextToUseToResolveBaseObjects() const
    {
        return m_managedObjectContextToUseToResolveBaseObjects;
    }
    void setManagedObjectContextToUseToResolveBaseObjects(
        ManagedObjectContext *managedObjectContextToUseToResolveBaseObjects)
    {
        m_managedObjectContextToUseToResolveBaseObjects =
            managedObjectContextToUseToResolveBaseObjects;
    }

private:
    QString m_limitToEntityName{};
    // Held as a plain pointer and not deleted here, so whoever sets it must keep the context alive
    // for as long as it is used.
    ManagedObjectContext *m_managedObjectContextToUseToResolveBaseObjects = nullptr;
};
