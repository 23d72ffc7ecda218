/*
 * Ties the list to the document's match scanner and turns a person's result into an optional one,
 * where a count of zero or less becomes nullopt.
 */
#include "FamilySearchLocalPersonMatchesHandler.h"

FamilySearchBackgroundScanner *FamilySearchLocalPersonMatchesHandler::backgroundScanner() const
{
    return documentManager() ? documentManager()->matchBackgroundScanner() : nullptr;
}

std::optional<FamilySearchBackgroundScannerResult> FamilySearchLocalPersonMatchesHandler::matchActionResultForPerson(
    const Person *person) const
{
    FamilySearchBackgroundScannerResult result = resultForPerson(person);
    if (result.count <= 0)
        return std::nullopt;
    return result;
}
