/*
 * Passes on the version text of the core library's CoreInfo.
 */
#include "CoreWidgets.h"

#include "core/CoreInfo.h"

namespace CoreWidgets {
QString version()
{
    return CoreInfo::version();
}
} // namespace CoreWidgets
