/*
 * Reads the "person" relation as a Person; the downcast needs the full class.
 */
#include "PersonEvent.h"

#include "core/model/Person.h"

Person *PersonEvent::person() const
{
    return static_cast<Person *>(toOne(QStringLiteral("person")));
}
