/*
 * Ties the list to the document's record match scanner and marks hints as rejected, either for the
 * persons on display after a question or for a single person at once. Both ways end in
 * rejectResultsOfPersons.
 */
#include "FamilySearchLocalPersonRecordMatchesHandler.h"

#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <QPointer>

FamilySearchBackgroundScanner *FamilySearchLocalPersonRecordMatchesHandler::backgroundScanner() const
{
    return documentManager() ? documentManager()->recordMatchBackgroundScanner() : nullptr;
}

// A count of zero or less becomes nullopt, so callers need not test the count themselves.
std::optional<FamilySearchBackgroundScannerResult>
FamilySearchLocalPersonRecordMatchesHandler::recordMatchActionResultForPerson(const Person *person) const
{
    FamilySearchBackgroundScannerResult result = resultForPerson(person);
    if (result.count <= 0)
        return std::nullopt;
    return result;
}

void FamilySearchLocalPersonRecordMatchesHandler::rejectAllFoundPersonRecordMatches()
{
    // This one list supplies both the count in the question and the persons rejected. When it is
    // empty, no question is asked.
    const QList<Person *> persons = sortedAndFilteredResultsToDisplay();
    if (persons.isEmpty())
        return;
    QPointer<FamilySearchLocalPersonRecordMatchesHandler> self(this);
    askToConfirm(L10n::coreCount(QStringLiteral("_FamilySearchRecordMatches_RejectAllQuestion"), persons.size(), QStringLiteral("CoreFamilySearch"))
                     .arg(persons.size()),
                 L10n::core(QStringLiteral("_FamilySearchList_ResetRejectedInformative"), QStringLiteral("CoreFamilySearch")),
                 L10n::core(QStringLiteral("_FamilySearchList_MarkAsSeenButton"), QStringLiteral("CoreFamilySearch")),
                 [self, persons] { self->rejectResultsOfPersons(persons); });
}

// Rejection goes by person: the list of identifiers is not consulted.
void FamilySearchLocalPersonRecordMatchesHandler::
    addFamilySearchRecordMatchesToRejectedFamilySearchBadFurtherInformationMatchesForLocalPerson(
        const QStringList &, Person *person, std::function<void()> completionHandler)
{
    if (person)
        rejectResultsOfPersons({person});
    // Runs before this method returns, and also when person is null, so a caller waiting for it
    // can go on. Calling an empty std::function would throw.
    if (completionHandler)
        completionHandler();
}
