#pragma once

#include "platform/Error.h"

#include <QString>

#include <functional>

// Writes a GEDZIP archive: the GEDCOM file as "gedcom.ged" at the top of the zip and the files
// of its media folder below the folder's name (so the relative media paths of the GEDCOM file
// still resolve). Links inside the media folder are not followed. The archive is written under
// a temporary name and moved into place only when complete.
class GedZipCreator
{
public:
    static inline const QString ErrorDomain = QStringLiteral("GedZip");
    enum ErrorCode { CannotReadInput = 10, CannotWriteArchive = 11 };

    using ProgressHandler = std::function<void(double fraction)>;
    using CompletionHandler = std::function<void(const Error &error)>;

    // mediaFolderPath may be empty or missing: then the archive holds only the GEDCOM file.
    GedZipCreator(const QString &gedcomFilePath, const QString &mediaFolderPath);

    void createGedZipAtURL(const QString &zipPath, const ProgressHandler &progressHandler,
                           const CompletionHandler &completionHandler);

private:
    Error create(const QString &zipPath, const ProgressHandler &progress);

    QString m_gedcomPath;
    QString m_mediaPath;
};
