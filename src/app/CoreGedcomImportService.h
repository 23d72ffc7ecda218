#pragma once

#include "GedcomImportService.h"

// The GEDCOM engine of the core: GEDZIP archives through its unarchiver (entries only inside
// their folder, sizes capped) and the import into a package's context.
class CoreGedcomImportService : public GedcomImportService
{
public:
    GedcomImportResult importFile(DocumentPackage &package,
                                  const GedcomImportRequest &request) override;
    std::unique_ptr<GedZipUnpacking> makeGedZipUnarchiver(const QString &gedZipPath) override;
};
