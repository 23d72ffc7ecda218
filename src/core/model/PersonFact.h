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
    QString objectDescription() const override;
};
