#pragma once

#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include <optional>

#include <QPointer>

// The linked persons with ordinances ready to be reserved.
class FamilySearchPersonOrdinanceOpportunitiesHandler : public FamilySearchBaseBackgroundScannerListHandler
{
    Q_OBJECT
public:
    using FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler;
    FamilySearchBackgroundScanner *backgroundScanner() const override;
    // The ordinance types ready for the person (0 baptism, 1 confirmation, 2 initiatory,
    // 3 endowment, 4 sealing to parents, 5 sealing to spouse).
    QSet<int> ordinanceOpportunitiesIdentifiersForPerson(const Person *person) const;
};
