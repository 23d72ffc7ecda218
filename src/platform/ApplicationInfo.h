#pragma once

#include <QString>

namespace ApplicationInfo {
inline const QString ApplicationName = QStringLiteral("Arborlore");
inline const QString OrganizationName = QStringLiteral("Arborlore");
inline const QString BundleIdentifier = QStringLiteral("com.tovanesoftware.arborlore11");
QString version();
} // namespace ApplicationInfo
