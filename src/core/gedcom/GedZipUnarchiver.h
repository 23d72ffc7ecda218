#pragma once

#include "core/database/ZipReader.h"
#include "platform/Error.h"

#include <QString>
#include <QStringList>

#include <functional>

// Unpacks a GEDZIP archive (a zip holding a GEDCOM file and its media) into a folder and finds
// the GEDCOM file in it. The archive is outside input and is read by ZipReader under its rules
// and caps. On any error nothing unpacked stays behind.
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

    static constexpr int DefaultMaximumEntryCount = ZipReader::DefaultMaximumEntryCount;
    static constexpr qint64 DefaultMaximumTotalSize = ZipReader::DefaultMaximumTotalSize;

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
