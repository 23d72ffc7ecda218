/*
 * Reads a group's name and members straight from its stored values and relations, keeping no state
 * of its own.
 */
#pragma once

#include "core/model/BaseObject.h"

// A named group of persons.
class PersonGroup : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString name() const { return value(QStringLiteral("name")).toString(); }
    void setName(const QString &name) { setValue(QStringLiteral("name"), name); }
    const ObjectList &persons() const { return toMany(QStringLiteral("persons")); }
    int numberOfPersons() const { return int(persons().size()); }
    QString nameOrUnnamed() const;
    // Goes through nameOrUnnamed(), so a group with a blank name still shows a title.
    QString objectDescription() const override { return nameOrUnnamed(); }
    QString objectIcon() const override { return QStringLiteral("SectionedListPersonGroupIcon"); }
};
