/*
 * Stores the folder of the last export in the user defaults and proposes new files there.
 */
#include "LastExportFolder.h"

#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

QString LastExportFolder::proposedPath(const QString &fileName)
{
    const QString folder = UserDefaults::standardUserDefaults().stringForKey(DefaultsKey);
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || fileName.isEmpty())
        return fileName;
    // Folders in the given name are dropped: with /data/charts stored, "old/tree.pdf" becomes
    // /data/charts/tree.pdf.
    return QDir(folder).filePath(QFileInfo(fileName).fileName());
}

void LastExportFolder::remember(const QString &writtenPath)
{
    if (writtenPath.isEmpty())
        return;
    UserDefaults::standardUserDefaults().setString(DefaultsKey,
                                                   QFileInfo(writtenPath).absolutePath());
}
