#pragma once

#include "platform/Error.h"

#include <QString>
#include <QStringList>

#include <functional>

// Unpacks a GEDZIP archive (a zip holding a GEDCOM file and its media) into a folder and finds
// the GEDCOM file in it. The archive is outside input: entries with absolute paths, "..",
// links or special files are refused, every extracted path must stay inside the target folder,
// and the number of entries and the bytes unpacked are capped, so that a zip bomb ends with an
// Error instead of filling the disk. On any error nothing unpacked stays behind.
class GedZipUnarchiver
{
public:
    static inline const QString ErrorDomain = QStringLiteral("GedZip");
    enum ErrorCode {
        CannotOpenArchive = 1,
        UnsafeEntry = 2,
        TooManyEntries = 3,
        TooLarge = 4,
        NoGedcomFile = 5,
        CannotWrite = 6,
        DamagedArchive = 7,
    };

    static constexpr int DefaultMaximumEntryCount = 100000;
    static constexpr qint64 DefaultMaximumTotalSize = qint64(8) << 30;

    using ProgressHandler = std::function<void(double fraction)>;
    // (GEDCOM file path, media folder path, error); the paths are empty on error.
    using CompletionHandler = std::function<void(const QString &gedcomFilePath,
                                                 const QString &mediaFolderPath,
                                                 const Error &error)>;

    explicit GedZipUnarchiver(const QString &gedZipPath);
    ~GedZipUnarchiver();
    GedZipUnarchiver(const GedZipUnarchiver &) = delete;
    GedZipUnarchiver &operator=(const GedZipUnarchiver &) = delete;

    void setMaximumEntryCount(int count) { m_maxEntries = count; }
    void setMaximumTotalSize(qint64 bytes) { m_maxTotalSize = bytes; }

    // Unpacks into targetFolder, which must not exist yet or be empty; runs to the end before
    // it returns and then calls the completion handler.
    void unarchiveGedZipToURL(const QString &targetFolder, const ProgressHandler &progressHandler,
                              const CompletionHandler &completionHandler);
    // Removes every folder this unarchiver unpacked into. Also done on destruction.
    void cleanUpAllUnarchivedURLs();

    const QStringList &unarchivedFolders() const { return m_createdFolders; }

    // The archive-relative name checked for safety; empty when the entry must be refused.
    static QString safeEntryName(const QByteArray &rawName, bool utf8Flag);

private:
    Error unarchive(const QString &targetFolder, const ProgressHandler &progress,
                    QString *gedcomPath);

    QString m_archivePath;
    QStringList m_createdFolders;
    int m_maxEntries = DefaultMaximumEntryCount;
    qint64 m_maxTotalSize = DefaultMaximumTotalSize;
};
