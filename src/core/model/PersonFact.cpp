/*
 * Builds the display texts of a person's fact: typeNameForDisplay() picks the name of the kind,
 * and objectDescription() joins it with the value.
 */
#include "PersonFact.h"

#include "core/model/ConclusionType.h"
#include "core/model/Person.h"

Person *PersonFact::person() const
{
    return static_cast<Person *>(toOne(QStringLiteral("person")));
}

QString PersonFact::typeNameForDisplay() const
{
    const auto *type = static_cast<const ConclusionType *>(toOne(QStringLiteral("conclusionType")));
    const QString own = value(QStringLiteral("factDescription")).toString().simplified();
    // The fact's own description counts only when the type is absent or the general one; with a
    // specific type, the type's name wins.
    if (!own.isEmpty() && (!type || type->identifier() == QLatin1String("_PersonFact_Other")))
        return own;
    return type ? type->localizedTypeNameStringForDisplay() : QString();
}

QString PersonFact::objectDescription() const
{
    const QString name = typeNameForDisplay();
    const QString v = factValue().trimmed();
    if (name.isEmpty())
        return v;
    // Both texts are filled in by one arg() call, so a "%1" or "%2" inside a name stays as typed.
    return v.isEmpty() ? name : QStringLiteral("%1: %2").arg(name, v);
}
