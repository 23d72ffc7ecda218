/*
 * Lists persons by the automatic matches of the document's match scanner and lets the user approve
 * those on display in one step. Approval goes back to the same scanner by FamilySearch ID.
 */
#include "FamilySearchLocalPersonAutoMatchedHandler.h"

#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <QPointer>

// Null without a document manager, so callers check the result before using it.
FamilySearchBackgroundScanner *FamilySearchLocalPersonAutoMatchedHandler::backgroundScanner() const
{
    return documentManager() ? documentManager()->matchBackgroundScanner() : nullptr;
}

QStringList FamilySearchLocalPersonAutoMatchedHandler::resultFamilySearchIDs() const
{
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    return scanner ? scanner->autoMatchFamilySearchIDs() : QStringList();
}

void FamilySearchLocalPersonAutoMatchedHandler::approveAllAutoMatches()
{
    // Taken before the question is asked, so the number shown and the persons approved come from
    // the same list, even if the display changes meanwhile.
    const QList<Person *> persons = sortedAndFilteredResultsToDisplay();
    if (persons.isEmpty())
        return;
    QPointer<FamilySearchLocalPersonAutoMatchedHandler> self(this);
    askToConfirm(L10n::coreCount(QStringLiteral("_FamilySearchAutoMatches_ApproveAllQuestion"), persons.size(), QStringLiteral("CoreFamilySearch"))
                     .arg(persons.size()),
                 L10n::core(QStringLiteral("_FamilySearchAutoMatches_ApproveAllInformative"), QStringLiteral("CoreFamilySearch")),
                 L10n::core(QStringLiteral("_FamilySearchAutoMatches_ApproveAllButton"), QStringLiteral("CoreFamilySearch")),
                 [self, persons] {
                     // Fetched again after the answer, since the scanner may have gone while the
                     // question was open.
                     FamilySearchBackgroundScanner *scanner = self->backgroundScanner();
                     if (!scanner)
                         return;
                     QStringList ids;
                     for (Person *person : persons)
                         ids << person->familySearchID();
                     // Approval comes before the write and the reload, so that both work from the
                     // scanner's new state.
                     scanner->approveAutoMatchesForFamilySearchIDs(ids);
                     self->writeSideFile();
                     self->reloadResults();
                 });
}
