/*
 * Ties an event to one person: person() and eventOwner() read the same relation.
 */
#pragma once

#include "core/model/Event.h"

class Person;

class PersonEvent : public Event
{
public:
    using Event::Event;
    Person *person() const;
    BaseObject *eventOwner() const override { return toOne(QStringLiteral("person")); }
};
