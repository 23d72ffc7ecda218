#pragma once

#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include <optional>

// The linked persons for whom the service has record hints.
class FamilySearchLocalPersonRecordMatchesHandler : public FamilySearchBaseBackgroundScannerListHandler
{
    Q_OBJECT
public:
    using FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler;
    FamilySearchBackgroundScanner *backgroundScanner() const override;
    std::optional<FamilySearchBackgroundScannerResult> recordMatchActionResultForPerson(const Person *person) const;
    // Asks first; the hints of the persons the list shows are no longer offered.
    void rejectAllFoundPersonRecordMatches();
    // The hints (their identifiers) are no longer offered for the person.
    void addFamilySearchRecordMatchesToRejectedFamilySearchBadFurtherInformationMatchesForLocalPerson(
        const QStringList &recordMatches, Person *person, std::function<void()> completionHandler);
};
