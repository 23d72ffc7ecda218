#include "StatsEndpoint.h"

#include "platform/UserDefaults.h"

#include <QHostAddress>

namespace StatsEndpoint {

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
    // Plain http only to a literal loopback address (a local test server); a name such as
    // "localhost" is not trusted, as it is resolved outside the program.
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QUrl serviceAddress(const QString &settingKey)
{
    const QString text = UserDefaults::standardUserDefaults().stringForKey(settingKey).trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    return isAllowedAddress(url) ? url : QUrl();
}

QUrl scriptURL(const QString &settingKey, const QString &scriptName)
{
    QUrl url = serviceAddress(settingKey);
    if (url.isEmpty())
        return {};
    url.setQuery(QString());
    url.setFragment(QString());
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/') + scriptName) || path == scriptName)
        return url;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + scriptName);
    return url;
}

} // namespace StatsEndpoint
