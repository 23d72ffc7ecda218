#pragma once

#include "platform/Error.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

// One stored version of a file or package that a synchronised folder keeps: the current one
// (the item itself), a conflict version saved on another computer, or an older version.
struct FileVersion
{
    QString identifier; // the provider's key; empty for "no version"
    QUrl url;           // where the version's contents can be read
    QString localizedNameOfSavingComputer;
    QDateTime modificationDate;
    bool conflict = false;
    bool resolved = false;

    bool isValid() const { return !identifier.isEmpty(); }
    bool operator==(const FileVersion &other) const { return identifier == other.identifier; }
};

// The versions a synchronised folder keeps of its items, and what can be done with them.
// Every operation runs synchronously on the main thread and answers an empty Error on success.
// The program's provider (UnavailableFileVersionProvider) keeps no versions.
class FileVersionProvider
{
public:
    virtual ~FileVersionProvider() = default;

    // True when the item lies where the provider keeps versions of it.
    virtual bool keepsVersionsOfItemAtURL(const QUrl &url) const = 0;
    // The item's current version; not valid when there is none.
    virtual FileVersion currentVersionOfItemAtURL(const QUrl &url) const = 0;
    // The conflict versions not yet marked resolved, oldest first.
    virtual QList<FileVersion> unresolvedConflictVersionsOfItemAtURL(const QUrl &url) const = 0;
    // Every version but the current one, conflict versions (resolved or not) included.
    virtual QList<FileVersion> otherVersionsOfItemAtURL(const QUrl &url) const = 0;

    // The version's contents replace the item at the URL.
    virtual Error replaceItemAtURLWithVersion(const QUrl &url, const FileVersion &version) = 0;
    // Writes the version's contents to a new item at the path (nothing may be there).
    virtual Error writeVersionToPath(const FileVersion &version, const QString &path) = 0;
    // The conflict counts as settled: the version leaves the unresolved ones.
    virtual Error markVersionResolved(const FileVersion &version) = 0;
    // Removes the version's stored contents for good.
    virtual Error removeVersion(const FileVersion &version) = 0;
};
