#pragma once

#include <QString>

// User-defaults keys the application shell reads and writes.
namespace AppDefaultsKeys {

inline const QString StartupAction = QStringLiteral("startupAction");
inline const QString AppAppearance = QStringLiteral("appAppearance");
inline const QString SampleTreeHasBeenCopied = QStringLiteral("SampleTreeHasBeenCopied");
inline const QString ReopenStartupWindowOnLastDocumentClose =
    QStringLiteral("reopenStartupWindowOnLastDocumentClose");
inline const QString RecentDocumentURLs = QStringLiteral("RecentDocumentURLs");
// Per database file: "WindowPositionOfFile_" + the package's full path.
inline const QString WindowPositionOfFileFormat = QStringLiteral("WindowPositionOfFile_%1");

// Keys whose text the core owns; the core reads them under these names.
inline const QString NameFormat = QStringLiteral("coreDataPackageController_NameFormat");
inline const QString NameFormatForSorting =
    QStringLiteral("coreDataPackageController_NameFormatForSorting");
inline const QString NameFormatForSortingIncludesNamePrefix =
    QStringLiteral("coreDataPackageController_NameFormatForSortingIncludesNamePrefix");
inline const QString PersonAdditionalNamePreferenceConfiguration =
    QStringLiteral("personAdditionalNamePreferenceConfiguration");
inline const QString VisionMediaScannerEnabled = QStringLiteral("VisionMediaScannerEnabled");

} // namespace AppDefaultsKeys
