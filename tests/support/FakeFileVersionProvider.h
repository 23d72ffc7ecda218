#pragma once

#include "core/cloud/FileVersionProvider.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// File versions for tests: each stored version is a folder below a temporary directory, the
// current version is the item itself. A failure switch per operation name ("replace",
// "write", "markResolved", "remove"); "writeShort" makes writes leave the copy's last file out
// (the write itself answers success). Every call is recorded in calls.
class FakeFileVersionProvider : public FileVersionProvider
{
public:
    static inline const QString ErrorDomain = QStringLiteral("FakeFileVersionErrorDomain");

    // Versions are kept below folder (created on demand).
    explicit FakeFileVersionProvider(const QString &folder);

    // Makes a fake the shared DatabasesManager's provider (the manager owns it).
    static FakeFileVersionProvider *installInSharedDatabasesManager(const QString &folder);
    static void uninstallFromSharedDatabasesManager();

    // The item at the URL is kept from now on, with a current version saved on the computer
    // at the date (none when withCurrentVersion is false).
    FileVersion keepItem(const QUrl &url, const QString &computer, const QDateTime &date,
                         bool withCurrentVersion = true);
    // A copy of the package at contentsPath becomes an unresolved conflict version (or, with
    // conflict false, an older version) of the kept item.
    FileVersion addVersion(const QUrl &url, const QString &contentsPath, const QString &computer,
                           const QDateTime &date, bool conflict = true);

    QSet<QString> failing;
    QStringList calls;

    bool keepsVersionsOfItemAtURL(const QUrl &url) const override;
    FileVersion currentVersionOfItemAtURL(const QUrl &url) const override;
    QList<FileVersion> unresolvedConflictVersionsOfItemAtURL(const QUrl &url) const override;
    QList<FileVersion> otherVersionsOfItemAtURL(const QUrl &url) const override;
    Error replaceItemAtURLWithVersion(const QUrl &url, const FileVersion &version) override;
    Error writeVersionToPath(const FileVersion &version, const QString &path) override;
    Error markVersionResolved(const FileVersion &version) override;
    Error removeVersion(const FileVersion &version) override;

private:
    struct Item
    {
        FileVersion current;
        QList<FileVersion> others;
    };
    static QString keyFor(const QUrl &url);
    Error failureFor(const QString &operation) const;
    FileVersion *storedVersion(const FileVersion &version);

    QString m_folder;
    int m_counter = 0;
    QHash<QString, Item> m_items;
};
