/*
 * Answers the fixed version text and schema number of the core.
 */
#include "CoreInfo.h"

namespace CoreInfo {
QString version()
{
    return QStringLiteral("1.0");
}
int schemaVersion()
{
    return 12;
}
} // namespace CoreInfo
