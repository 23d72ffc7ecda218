/*
 * A label has a name and a colour and knows the objects that carry it; its name describes it.
 */
#pragma once

#include "core/model/BaseObject.h"

class Label : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString name() const { return value(QStringLiteral("name")).toString(); }
    QString color() const { return value(QStringLiteral("color")).toString(); }
    const ObjectList &labeledObjects() const { return toMany(QStringLiteral("labeledObjects")); }
    QString objectDescription() const override { return name(); }
};
