#pragma once

#include <QString>

// Identity of the core framework, as the program reads it for version lines and bundle lookups.
namespace CoreInfo {
inline const QString BundleIdentifier = QStringLiteral("com.tovanesoftware.arborlore11core");
QString version();
int schemaVersion();
} // namespace CoreInfo
