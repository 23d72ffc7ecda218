#pragma once

#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include <optional>

// The linked persons changed on the service since the user last looked.
class FamilySearchChangeHistoryPersonUpdatesHandler : public FamilySearchBaseBackgroundScannerListHandler
{
    Q_OBJECT
public:
    // The newest change of a person, as a list shows it.
    struct LatestChange
    {
        QString displayContributorNames;
        QString displayDate;
    };

    using FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler;
    FamilySearchBackgroundScanner *backgroundScanner() const override;
    std::optional<LatestChange> latestFamilySearchChangeHistoryEntryForPerson(const Person *person) const;
    // Asks first; the changes of the persons the list shows count as seen.
    void setAllFoundChangeHistoryLastSeenDatesToNow();
    void setChangeHistoryLastSeenDateToNowForLocalPerson(Person *person);
};
