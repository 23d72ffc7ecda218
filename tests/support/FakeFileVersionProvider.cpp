/*
 * Keeps file versions in memory and on disk so that tests can play through conflicts without a
 * real version store. m_items maps an item's cleaned local path to its current version and its
 * other versions; the latter also have a copy on disk, each in a folder of its own below m_folder.
 * An item must be entered with keepItem before addVersion can attach versions to it. The four
 * operations that return an Error first log themselves in calls, then consult failing, and do
 * their work only after that, so a refused attempt is logged too but changes nothing.
 */
#include "FakeFileVersionProvider.h"

#include "core/database/DatabaseFileUtilities.h"
#include "core/database/DatabasesManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

FakeFileVersionProvider::FakeFileVersionProvider(const QString &folder) : m_folder(folder)
{
    QDir().mkpath(m_folder);
}

// The plain pointer has to be taken before the move, which leaves fake null. It lets the test go
// on setting failing and reading calls after ownership has passed on.
FakeFileVersionProvider *FakeFileVersionProvider::installInSharedDatabasesManager(const QString &folder)
{
    auto fake = std::make_unique<FakeFileVersionProvider>(folder);
    FakeFileVersionProvider *raw = fake.get();
    DatabasesManager::sharedDatabasesManager().setFileVersionProvider(std::move(fake));
    return raw;
}

void FakeFileVersionProvider::uninstallFromSharedDatabasesManager()
{
    DatabasesManager::sharedDatabasesManager().setFileVersionProvider(nullptr);
}

// Cleaning makes different spellings of one path meet in one entry: "/tmp/x/Tree/" and
// "/tmp/x/../x/Tree" both become "/tmp/x/Tree". Without the trailing slash, addVersion can also
// take the last path component as a file name.
QString FakeFileVersionProvider::keyFor(const QUrl &url)
{
    return QDir::cleanPath(url.toLocalFile());
}

Error FakeFileVersionProvider::failureFor(const QString &operation) const
{
    return failing.contains(operation)
               ? Error(ErrorDomain, 1, QStringLiteral("The %1 operation failed.").arg(operation))
               : Error();
}

// Returns a pointer into m_items, because callers hold copies of versions and a change to a copy
// would not reach the store. The pointer is good only until m_items or the list is next changed.
// Null means that no item has this version.
FileVersion *FakeFileVersionProvider::storedVersion(const FileVersion &version)
{
    for (Item &item : m_items)
        for (FileVersion &other : item.others)
            if (other == version)
                return &other;
    return nullptr;
}

// Calling this again for a kept item replaces its current version and leaves its other versions in
// place. The counter is shared with addVersion: a first keepItem gives "current-1", and the
// addVersion after it an identifier starting with "version-2-". Without a current version the
// counter stands still and an empty FileVersion is returned.
FileVersion FakeFileVersionProvider::keepItem(const QUrl &url, const QString &computer,
                                              const QDateTime &date, bool withCurrentVersion)
{
    Item &item = m_items[keyFor(url)];
    item.current = FileVersion();
    if (withCurrentVersion) {
        item.current.identifier = QStringLiteral("current-%1").arg(++m_counter);
        item.current.url = url;
        item.current.localizedNameOfSavingComputer = computer;
        item.current.modificationDate = date;
    }
    return item.current;
}

FileVersion FakeFileVersionProvider::addVersion(const QUrl &url, const QString &contentsPath,
                                                const QString &computer, const QDateTime &date,
                                                bool conflict)
{
    // An item that was never kept gets no version: the empty FileVersion tells the caller so, and
    // nothing is written to disk.
    const auto found = m_items.find(keyFor(url));
    if (found == m_items.end())
        return {};
    FileVersion version;
    // Unique across fakes: an earlier fake's folders may still lie in the same directory.
    version.identifier = QStringLiteral("version-%1-%2").arg(++m_counter).arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    const QString folder = m_folder + QLatin1Char('/') + version.identifier;
    QDir().mkpath(folder);
    // The copy takes the item's file name, not that of contentsPath. As each version has its own
    // folder, several versions of one item can share that name.
    const QString stored = folder + QLatin1Char('/') + QFileInfo(keyFor(url)).fileName();
    if (DatabaseFileUtilities::copyItem(contentsPath, stored))
        return {};
    // The URL points at the stored copy, so changing or deleting contentsPath later does not
    // affect the version.
    version.url = QUrl::fromLocalFile(stored);
    version.localizedNameOfSavingComputer = computer;
    version.modificationDate = date;
    version.conflict = conflict;
    found->others.append(version);
    return version;
}

bool FakeFileVersionProvider::keepsVersionsOfItemAtURL(const QUrl &url) const
{
    return m_items.contains(keyFor(url));
}

FileVersion FakeFileVersionProvider::currentVersionOfItemAtURL(const QUrl &url) const
{
    return m_items.value(keyFor(url)).current;
}

QList<FileVersion> FakeFileVersionProvider::unresolvedConflictVersionsOfItemAtURL(const QUrl &url) const
{
    QList<FileVersion> unresolved;
    // The range is a member of the temporary Item, which the loop keeps alive to its end. An item
    // that is not kept yields an empty list here, since value() inserts nothing.
    for (const FileVersion &version : m_items.value(keyFor(url)).others)
        if (version.conflict && !version.resolved)
            unresolved.append(version);
    return unresolved;
}

QList<FileVersion> FakeFileVersionProvider::otherVersionsOfItemAtURL(const QUrl &url) const
{
    return m_items.value(keyFor(url)).others;
}

// Only the disk changes: the version stays among the item's others and current keeps its old
// record until the test or the caller updates them.
Error FakeFileVersionProvider::replaceItemAtURLWithVersion(const QUrl &url, const FileVersion &version)
{
    calls << QStringLiteral("replace %1").arg(version.identifier);
    if (Error failure = failureFor(QStringLiteral("replace")))
        return failure;
    const QString target = keyFor(url);
    // Removing the old item first keeps its files from lingering among those of the version.
    if (Error removed = DatabaseFileUtilities::removeItem(target))
        return removed;
    return DatabaseFileUtilities::copyItem(version.url.toLocalFile(), target);
}

Error FakeFileVersionProvider::writeVersionToPath(const FileVersion &version, const QString &path)
{
    // Just the last path component is logged, so a test can compare the entry without knowing the
    // temporary directory.
    calls << QStringLiteral("write %1 %2").arg(version.identifier, QFileInfo(path).fileName());
    if (Error failure = failureFor(QStringLiteral("write")))
        return failure;
    if (Error copied = DatabaseFileUtilities::copyItem(version.url.toLocalFile(), path))
        return copied;
    if (failing.contains(QStringLiteral("writeShort"))) {
        QStringList files;
        QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The iterator promises no order. Sorting makes the dropped file predictable: of "a/one"
        // and "b/two" it is "b/two".
        files.sort();
        if (!files.isEmpty())
            QFile::remove(files.last());
    }
    return {};
}

// The flag is set on the stored version, which then drops out of the unresolved conflicts but
// remains among the others. An unknown version is no error here, unlike in removeVersion.
Error FakeFileVersionProvider::markVersionResolved(const FileVersion &version)
{
    calls << QStringLiteral("markResolved %1").arg(version.identifier);
    if (Error failure = failureFor(QStringLiteral("markResolved")))
        return failure;
    if (FileVersion *stored = storedVersion(version))
        stored->resolved = true;
    return {};
}

Error FakeFileVersionProvider::removeVersion(const FileVersion &version)
{
    calls << QStringLiteral("remove %1").arg(version.identifier);
    if (Error failure = failureFor(QStringLiteral("remove")))
        return failure;
    for (Item &item : m_items) {
        for (qsizetype i = 0; i < item.others.size(); ++i) {
            if (item.others.at(i) == version) {
                // The parent of the stored copy is the version's own folder, so the whole folder
                // goes. This must precede removeAt, which discards the URL being read.
                DatabaseFileUtilities::removeItem(QFileInfo(item.others.at(i).url.toLocalFile()).absolutePath());
                item.others.removeAt(i);
                return {};
            }
        }
    }
    return Error(ErrorDomain, 2, QStringLiteral("No such version."));
}
