#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class ManagedObjectContext;

// What the edit-pane mapping reads of a model object: its entity (and the entities it descends
// from), its context, the related objects under a key and how it is stored in a description's
// attributes. The model's objects answer it through an adapter.
class EditPaneModelObject
{
public:
    virtual ~EditPaneModelObject() = default;

    virtual QString entityName() const = 0;
    virtual bool isKindOfEntity(const QString &entityName) const = 0;
    virtual ManagedObjectContext *managedObjectContext() const = 0;
    // The object under a to-one key, or null.
    virtual const EditPaneModelObject *relatedObject(const QString &key) const = 0;
    // The objects under a to-many key, in the set's element order.
    virtual QList<const EditPaneModelObject *> relatedObjects(const QString &key) const = 0;
    // The value put into a description's attributes for this object.
    virtual QVariant attributeValue() const = 0;
};
