/*
 * Presents the findings of the change history scanner and marks them as seen. Sorting, filtering
 * and reloading come from the base class; here the result details are turned into display texts,
 * and both marking methods tell the scanner, write the side file and reload, in that order.
 */
#include "FamilySearchChangeHistoryPersonUpdatesHandler.h"

#include "core/dates/DateParser.h"
#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QPointer>

FamilySearchBackgroundScanner *FamilySearchChangeHistoryPersonUpdatesHandler::backgroundScanner() const
{
    return documentManager() ? documentManager()->changeHistoryBackgroundScanner() : nullptr;
}

std::optional<FamilySearchChangeHistoryPersonUpdatesHandler::LatestChange>
FamilySearchChangeHistoryPersonUpdatesHandler::latestFamilySearchChangeHistoryEntryForPerson(const Person *person) const
{
    const FamilySearchBackgroundScannerResult result = resultForPerson(person);
    if (result.count <= 0)
        return std::nullopt;
    LatestChange change;
    // Milliseconds since the epoch. Going through QVariant also accepts a number stored as a
    // string; a missing value becomes 0 and leaves the date empty.
    const qint64 latest = result.details.value(QStringLiteral("latest")).toVariant().toLongLong();
    if (latest > 0)
        change.displayDate = DateParser::stringFromDateInDefaultFormat(QDateTime::fromMSecsSinceEpoch(latest).date());
    QStringList names;
    for (const QJsonValue &name : result.details.value(QStringLiteral("contributors")).toArray())
        if (!name.toString().isEmpty())
            names << name.toString();
    change.displayContributorNames = names.join(QStringLiteral(", "));
    return change;
}

void FamilySearchChangeHistoryPersonUpdatesHandler::setAllFoundChangeHistoryLastSeenDatesToNow()
{
    // A copy, so the confirmation covers the persons listed when the question was asked, even if
    // the list is reloaded before the answer.
    const QList<Person *> persons = sortedAndFilteredResultsToDisplay();
    if (persons.isEmpty())
        return;
    QPointer<FamilySearchChangeHistoryPersonUpdatesHandler> self(this);
    askToConfirm(L10n::coreCount(QStringLiteral("_FamilySearchChanges_MarkAllQuestion"), persons.size(), QStringLiteral("CoreFamilySearch"))
                     .arg(persons.size()),
                 QString(),
                 L10n::core(QStringLiteral("_FamilySearchChanges_MarkAllButton"), QStringLiteral("CoreFamilySearch")),
                 [self, persons] {
                     // self is used unchecked because askToConfirm() runs this only while the
                     // handler exists and has not been returned.
                     for (Person *person : persons)
                         if (FamilySearchBackgroundScanner *scanner = self->backgroundScanner())
                             scanner->markResultAsSeenForFamilySearchID(person->familySearchID());
                     self->writeSideFile();
                     self->reloadResults();
                 });
}

void FamilySearchChangeHistoryPersonUpdatesHandler::setChangeHistoryLastSeenDateToNowForLocalPerson(Person *person)
{
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    if (!person || !scanner)
        return;
    // Marks without asking, as this concerns a single person.
    scanner->markResultAsSeenForFamilySearchID(person->familySearchID());
    writeSideFile();
    reloadResults();
}
