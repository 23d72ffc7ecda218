#pragma once

#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include <optional>

// The linked persons for whom the service has possible matches in its tree.
class FamilySearchLocalPersonMatchesHandler : public FamilySearchBaseBackgroundScannerListHandler
{
    Q_OBJECT
public:
    using FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler;
    FamilySearchBackgroundScanner *backgroundScanner() const override;
    // None when the person has no finding.
    std::optional<FamilySearchBackgroundScannerResult> matchActionResultForPerson(const Person *person) const;
};
