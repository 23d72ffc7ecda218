/*
 * Ties the list to the document's person memories scanner, rejects found memories and supplies the
 * FamilySearch IDs of the persons on display. Rejecting and collecting IDs both start from the
 * sorted and filtered list, so a filter narrows what they cover.
 */
#include "FamilySearchLocalPersonsWithFoundMemoriesHandler.h"

#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <QPointer>

FamilySearchBackgroundScanner *FamilySearchLocalPersonsWithFoundMemoriesHandler::backgroundScanner() const
{
    return documentManager() ? documentManager()->personMemoriesBackgroundScanner() : nullptr;
}

// A result whose count is zero or less is turned into nullopt.
std::optional<FamilySearchBackgroundScannerResult>
FamilySearchLocalPersonsWithFoundMemoriesHandler::personMemoriesActionResultForPerson(const Person *person) const
{
    FamilySearchBackgroundScannerResult result = resultForPerson(person);
    if (result.count <= 0)
        return std::nullopt;
    return result;
}

void FamilySearchLocalPersonsWithFoundMemoriesHandler::rejectAllFoundPersonMemories()
{
    // Fixed before the question, so the persons counted in it are the ones rejected after the
    // answer.
    const QList<Person *> persons = sortedAndFilteredResultsToDisplay();
    if (persons.isEmpty())
        return;
    QPointer<FamilySearchLocalPersonsWithFoundMemoriesHandler> self(this);
    askToConfirm(L10n::coreCount(QStringLiteral("_FamilySearchMemories_RejectAllQuestion"), persons.size(), QStringLiteral("CoreFamilySearch"))
                     .arg(persons.size()),
                 L10n::core(QStringLiteral("_FamilySearchList_ResetRejectedInformative"), QStringLiteral("CoreFamilySearch")),
                 L10n::core(QStringLiteral("_FamilySearchList_MarkAsSeenButton"), QStringLiteral("CoreFamilySearch")),
                 [self, persons] { self->rejectResultsOfPersons(persons); });
}

// Works per person without reading the list of memories. The handler is called synchronously, even
// for a null person.
void FamilySearchLocalPersonsWithFoundMemoriesHandler::
    addFamilySearchMemoriesToRejectedFamilySearchBadFurtherInformationMatchesForLocalPerson(
        const QStringList &, Person *person, std::function<void()> completionHandler)
{
    if (person)
        rejectResultsOfPersons({person});
    if (completionHandler)
        completionHandler();
}

// Keeps the display order and names an ID once, though several persons may be linked to it:
// persons with the IDs A, B, A give A, B.
QStringList FamilySearchLocalPersonsWithFoundMemoriesHandler::familySearchPersonIDsWithFoundMemories() const
{
    QStringList ids;
    for (Person *person : sortedAndFilteredResultsToDisplay())
        if (!ids.contains(person->familySearchID()))
            ids << person->familySearchID();
    return ids;
}
