#pragma once

#include "GedcomImportService.h"

class GedcomImporter;

// The GEDCOM engine of the core: GEDZIP archives through its unarchiver (entries only inside
// their folder, sizes capped) and the import into a package's context.
class CoreGedcomImportService : public GedcomImportService
{
public:
    GedcomImportResult importFile(DocumentPackage &package,
                                  const GedcomImportRequest &request) override;
    std::unique_ptr<GedZipUnpacking> makeGedZipUnarchiver(const QString &gedZipPath) override;

    // Lets the request's encoding question and import-issues report answer an importer set up
    // elsewhere (the merge reads a GEDCOM file with its own importer).
    static void attachRequestSheetsToImporter(GedcomImporter &importer, const GedcomImportRequest &request);
};
