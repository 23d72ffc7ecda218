#pragma once

#include "core/model/BaseObject.h"

class Person;

// A fact of a person: a value (occupation, title, ...) with an optional date.
class PersonFact : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString factValue() const { return value(QStringLiteral("value")).toString(); }
    QString date() const { return value(QStringLiteral("date")).toString(); }
    Person *person() const;
    // The kind of fact as people read it: its type's name, and for a fact of the general
    // "other" type the description it came with ("User Reference Number"), when it has one.
    QString typeNameForDisplay() const;
    QString objectDescription() const override;
};
