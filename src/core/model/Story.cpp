#include "Story.h"

#include "platform/L10n.h"

QString Story::titleOrUnnamed() const
{
    const QString t = title().trimmed();
    return t.isEmpty() ? L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon")) : t;
}
