#include "ApplicationInfo.h"

namespace ApplicationInfo {
QString version()
{
    return QStringLiteral("1.0");
}
} // namespace ApplicationInfo
