#pragma once

#include "platform/Error.h"

#include <QString>
#include <QUrl>

#include <memory>

class CoreDataPackageController;
class ManagedObjectContext;

// The other tree of a merge: another database package opened read-only in its own context, or
// the untitled temporary package a GEDCOM file is read into (removed when the merge ends).
class MergeControllerDatabase
{
public:
    explicit MergeControllerDatabase(const QUrl &url, bool isGedcomFile);
    ~MergeControllerDatabase();
    MergeControllerDatabase(const MergeControllerDatabase &) = delete;
    MergeControllerDatabase &operator=(const MergeControllerDatabase &) = delete;

    const QUrl &url() const { return m_url; }
    bool isGedcomFile() const { return m_isGedcomFile; }
    QUrl mediaFolderURL() const { return m_mediaFolderURL; }
    void setMediaFolderURL(const QUrl &url) { m_mediaFolderURL = url; }

    // Opens the package read-only, or makes the temporary package for a GEDCOM file.
    Error open();
    void close();
    CoreDataPackageController *packageController() const { return m_package.get(); }
    ManagedObjectContext *managedObjectContext() const;
    QString mediaFolderPath() const;

private:
    QUrl m_url;
    bool m_isGedcomFile;
    QUrl m_mediaFolderURL;
    std::unique_ptr<CoreDataPackageController> m_package;
};
