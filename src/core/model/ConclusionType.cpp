#include "ConclusionType.h"

#include "core/model/StandardConclusionTypes.h"

QString ConclusionType::localizedTypeNameStringForDisplay() const
{
    const QString own = name();
    if (!own.isEmpty())
        return own;
    if (const auto *d = StandardConclusionTypes::descriptionForIdentifier(identifier()))
        return QString::fromUtf8(d->englishName);
    return identifier();
}
