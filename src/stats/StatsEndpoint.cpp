/*
 * Reads a service address from the user defaults, checks it and turns it into the address of one
 * script.
 */
#include "StatsEndpoint.h"

#include "platform/UserDefaults.h"

namespace StatsEndpoint {

QUrl serviceAddress(const QString &settingKey)
{
    const QString text = UserDefaults::standardUserDefaults().stringForKey(settingKey).trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    return WebAddress::isAllowedAddress(url) ? url : QUrl();
}

QUrl scriptURL(const QString &settingKey, const QString &scriptName)
{
    QUrl url = serviceAddress(settingKey);
    if (url.isEmpty())
        return {};
    url.setQuery(QString());
    url.setFragment(QString());
    QString path = url.path();
    // With the script s.php, /a/s.php is kept as it is, while /a and /a/ both become /a/s.php.
    if (path.endsWith(QLatin1Char('/') + scriptName) || path == scriptName)
        return url;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + scriptName);
    return url;
}

} // namespace StatsEndpoint
