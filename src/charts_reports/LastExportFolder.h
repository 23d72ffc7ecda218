#pragma once

#include <QString>

// The folder the last chart or report was exported to, kept in the user defaults, so that the
// next save panel opens there.
class LastExportFolder
{
public:
    static inline const QString DefaultsKey = QStringLiteral("ChartsAndReports_LastExportFolder");

    // The proposed file name inside the last export folder; the name alone while there is none
    // (or it is gone), so the panel opens in its own default folder.
    static QString proposedPath(const QString &fileName);
    // Keeps the folder of a path that was written.
    static void remember(const QString &writtenPath);
};
