/*
 * Gives typed access to the family that the event belongs to.
 */
#include "FamilyEvent.h"

#include "core/model/Family.h"

Family *FamilyEvent::family() const
{
    return static_cast<Family *>(toOne(QStringLiteral("family")));
}
