/*
 * Turns the results of the further-information background scanner into what a list shows for a
 * person, and takes back what the user rejects. The handler reads a person's result and packs its
 * subjects into a small value object, which builds the display text and passes a rejection back to
 * the handler. Rejecting one person and rejecting the whole list both end in
 * rejectResultsOfPersons; only the whole list asks first.
 */
#include "FamilySearchPersonFurtherInformationHandler.h"

#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <QJsonArray>

FamilySearchPersonFurtherInformationIdentifiers::FamilySearchPersonFurtherInformationIdentifiers(
    FamilySearchPersonFurtherInformationHandler *handler, const QStringList &subjects)
    : m_handler(handler)
    , m_subjects(subjects)
{
}

QString FamilySearchPersonFurtherInformationIdentifiers::localizedDescriptionStringNotRejectedInLocalPerson(
    const Person *) const
{
    // An empty subject gets the untitled text, so it still shows as an entry of its own between
    // the commas.
    QStringList shown;
    for (const QString &subject : m_subjects)
        shown << (subject.isEmpty() ? L10n::core(QStringLiteral("_FamilySearchFurtherInformation_Untitled"),
                                                 QStringLiteral("CoreFamilySearch"))
                                    : subject);
    if (shown.isEmpty())
        return {};
    return L10n::core(QStringLiteral("_FamilySearchFurtherInformation_Notes"), QStringLiteral("CoreFamilySearch"))
        .arg(shown.join(QStringLiteral(", ")));
}

void FamilySearchPersonFurtherInformationIdentifiers::rejectAllFurtherInformationInLocalPerson(Person *person) const
{
    // The value can outlive its handler; the QPointer is then null, as it is in a
    // default-constructed value, and nothing is rejected.
    if (m_handler)
        m_handler->rejectFurtherInformationOfLocalPerson(person);
}

FamilySearchBackgroundScanner *FamilySearchPersonFurtherInformationHandler::backgroundScanner() const
{
    return documentManager() ? documentManager()->furtherInformationBackgroundScanner() : nullptr;
}

std::optional<FamilySearchPersonFurtherInformationIdentifiers>
FamilySearchPersonFurtherInformationHandler::latestFamilySearchDataConverterPersonFurtherInformationIdentifiersForPerson(
    const Person *person)
{
    const FamilySearchBackgroundScannerResult result = resultForPerson(person);
    if (result.count <= 0)
        return std::nullopt;
    // A subject that is not a string becomes an empty one. A missing array gives no subjects, and
    // the caller then gets a value with an empty description, not nullopt.
    QStringList subjects;
    for (const QJsonValue &subject : result.details.value(QStringLiteral("subjects")).toArray())
        subjects << subject.toString();
    return FamilySearchPersonFurtherInformationIdentifiers(this, subjects);
}

void FamilySearchPersonFurtherInformationHandler::rejectAllFoundFurtherInformation()
{
    // Taken once, so the number in the question and the persons rejected on consent are the same.
    const QList<Person *> persons = sortedAndFilteredResultsToDisplay();
    if (persons.isEmpty())
        return;
    QPointer<FamilySearchPersonFurtherInformationHandler> self(this);
    askToConfirm(L10n::coreCount(QStringLiteral("_FamilySearchFurtherInformation_RejectAllQuestion"), persons.size(), QStringLiteral("CoreFamilySearch"))
                     .arg(persons.size()),
                 L10n::core(QStringLiteral("_FamilySearchList_ResetRejectedInformative"), QStringLiteral("CoreFamilySearch")),
                 L10n::core(QStringLiteral("_FamilySearchFurtherInformation_RejectAllButton"), QStringLiteral("CoreFamilySearch")),
                 [self, persons] { self->rejectResultsOfPersons(persons); });
}

void FamilySearchPersonFurtherInformationHandler::rejectFurtherInformationOfLocalPerson(Person *person)
{
    if (person)
        rejectResultsOfPersons({person});
}
