#pragma once

#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include <optional>

// The linked persons with memories on the service.
class FamilySearchLocalPersonsWithFoundMemoriesHandler : public FamilySearchBaseBackgroundScannerListHandler
{
    Q_OBJECT
public:
    using FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler;
    FamilySearchBackgroundScanner *backgroundScanner() const override;
    std::optional<FamilySearchBackgroundScannerResult> personMemoriesActionResultForPerson(const Person *person) const;
    // Asks first; the memories of the persons the list shows are no longer offered.
    void rejectAllFoundPersonMemories();
    void addFamilySearchMemoriesToRejectedFamilySearchBadFurtherInformationMatchesForLocalPerson(
        const QStringList &memories, Person *person, std::function<void()> completionHandler);
    // The FamilySearch IDs of the persons the list shows, for a batch download of their memories.
    QStringList familySearchPersonIDsWithFoundMemories() const;
};
