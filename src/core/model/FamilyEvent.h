/*
 * A family event names its family as the owner that Event informs.
 */
#pragma once

#include "core/model/Event.h"

class Family;

class FamilyEvent : public Event
{
public:
    using Event::Event;
    Family *family() const;
    BaseObject *eventOwner() const override { return toOne(QStringLiteral("family")); }
};
