#include "PersonFact.h"

#include "core/model/ConclusionType.h"
#include "core/model/Person.h"

Person *PersonFact::person() const
{
    return static_cast<Person *>(toOne(QStringLiteral("person")));
}

QString PersonFact::objectDescription() const
{
    const auto *type = static_cast<const ConclusionType *>(toOne(QStringLiteral("conclusionType")));
    const QString name = type ? type->localizedTypeNameStringForDisplay() : QString();
    const QString v = factValue().trimmed();
    if (name.isEmpty())
        return v;
    return v.isEmpty() ? name : QStringLiteral("%1: %2").arg(name, v);
}
