#pragma once

#include "platform/Error.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DocumentPackage;
class DocumentProgressWindow;
class GedcomImporterIssuesAnalyzer;

// One GEDCOM import into an opened, empty package.
struct GedcomImportRequest
{
    QString gedcomFilePath;
    bool shouldImportMedia = true;
    // Media files named by the GEDCOM are read only inside these folders (the GEDCOM's own
    // folder and the media folder chosen or unpacked); any other reference is skipped.
    QStringList allowedMediaFolders;
    // The media folder that relative references are resolved against first (may be empty).
    QString pathToImportMedia;
    DocumentProgressWindow *progressWindow = nullptr;
    bool saveWhileImporting = true;
    // The encoding the user chose for this file at an earlier import (0: none known).
    quint32 previouslyUsedEncoding = 0;
    // Asked when the file's character set is unclear: (proposed, previously used) -> chosen;
    // 0 cancels the import.
    std::function<quint32(quint32 proposed, quint32 previouslyUsed)> askForCustomGEDCOMEncoding;
    // Called once after data was imported, when the analyzer found issues. The actions chosen
    // in it are applied (resolve()) when it returns at the latest, before the package is saved.
    std::function<void(GedcomImporterIssuesAnalyzer &analyzer)> showImportIssues;
};

struct GedcomImportResult
{
    Error error;
    bool anyDataImported = false;
};

// Unpacks one GEDZIP archive; what it unpacked is removed by cleanUp() and on destruction.
class GedZipUnpacking
{
public:
    virtual ~GedZipUnpacking() = default;
    // Unpacks into targetFolder (must not exist); runs to the end before it returns.
    virtual void unarchiveToFolder(
        const QString &targetFolder,
        const std::function<void(const QString &gedcomFilePath, const QString &mediaFolderPath,
                                 const Error &error)> &completion) = 0;
    virtual void cleanUpAllUnarchivedURLs() = 0;
};

// The core's GEDCOM engine as the application uses it.
class GedcomImportService
{
public:
    virtual ~GedcomImportService() = default;
    virtual GedcomImportResult importFile(DocumentPackage &package,
                                          const GedcomImportRequest &request) = 0;
    virtual std::unique_ptr<GedZipUnpacking> makeGedZipUnarchiver(const QString &gedZipPath) = 0;
};
