/*
 * Gives a group a title to show, a localized one when its name is blank.
 */
#include "PersonGroup.h"

#include "platform/L10n.h"

QString PersonGroup::nameOrUnnamed() const
{
    const QString n = name().trimmed();
    return n.isEmpty() ? L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon")) : n;
}
