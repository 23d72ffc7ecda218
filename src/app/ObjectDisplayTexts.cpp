/*
 * Builds display strings for records and dates; the person title goes through the other two
 * functions, so their trimming and fallback apply there too.
 */
#include "app/ObjectDisplayTexts.h"

#include "core/dates/DateParser.h"
#include "core/model/Person.h"
#include "platform/L10n.h"

namespace ObjectDisplayTexts {

QString objectTitle(const BaseObject *object)
{
    // A null object and a description made only of spaces both become an empty string here.
    const QString description = object ? object->objectDescription().trimmed() : QString();
    return description.isEmpty() ? L10n::app("_ObjectDisplayTexts_NoName") : description;
}

QString personTitleWithBirthDate(const Person *person)
{
    const QString title = objectTitle(person);
    const QString birth = person ? displayDate(person->cachedBirthDate()) : QString();
    return birth.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, birth);
}

QString displayDate(const QString &gedcomDate)
{
    return DateParser::displayStringForDateString(gedcomDate.trimmed());
}

} // namespace ObjectDisplayTexts
