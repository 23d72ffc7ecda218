#pragma once

#include "core/web/WebAddress.h"

#include <QString>
#include <QUrl>

// The addresses of the statistics and first-launch services. They are user defaults, empty by
// default; with no usable address nothing is collected or sent. A usable address is https (or
// plain http to a literal loopback address, for a local test server) and carries no user name
// or password.
namespace StatsEndpoint {

inline const QString UploadURLKey = QStringLiteral("StatsUploadURL");
inline const QString FirstLaunchURLKey = QStringLiteral("FirstLaunchNotificationURL");

inline bool isAllowedAddress(const QUrl &url) { return WebAddress::isAllowedAddress(url); }

// The service address stored under the key, or an empty URL when it is missing or unusable.
QUrl serviceAddress(const QString &settingKey);

// The address of a script of the service: the stored address when its path already names the
// script, else the script resolved inside the stored address's folder. Empty without a usable
// address.
QUrl scriptURL(const QString &settingKey, const QString &scriptName);

} // namespace StatsEndpoint
