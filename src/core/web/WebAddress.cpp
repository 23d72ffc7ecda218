#include "core/web/WebAddress.h"

#include <QHostAddress>

namespace WebAddress {

bool isAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    if (!url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // A name such as "localhost" is not trusted, as it is resolved outside the program.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

} // namespace WebAddress
