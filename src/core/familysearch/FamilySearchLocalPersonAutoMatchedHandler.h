#pragma once

#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include <optional>

// The linked persons with a match the service is sure of, until the user approves them.
class FamilySearchLocalPersonAutoMatchedHandler : public FamilySearchBaseBackgroundScannerListHandler
{
    Q_OBJECT
public:
    using FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler;
    FamilySearchBackgroundScanner *backgroundScanner() const override;
    // Asks first; approves the automatic matches of the persons the list shows.
    void approveAllAutoMatches();

protected:
    QStringList resultFamilySearchIDs() const override;
};
