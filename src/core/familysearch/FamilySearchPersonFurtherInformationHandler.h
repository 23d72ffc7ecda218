#pragma once

#include "FamilySearchBaseBackgroundScannerListHandler.h"

#include <optional>

#include <QPointer>

class FamilySearchPersonFurtherInformationHandler;

// The further information the service holds for one person (its notes), as a list shows it.
class FamilySearchPersonFurtherInformationIdentifiers
{
public:
    FamilySearchPersonFurtherInformationIdentifiers() = default;
    FamilySearchPersonFurtherInformationIdentifiers(FamilySearchPersonFurtherInformationHandler *handler,
                                                    const QStringList &subjects);
    QStringList subjects() const { return m_subjects; }
    QString localizedDescriptionStringNotRejectedInLocalPerson(const Person *person) const;
    // The information is no longer offered for the person.
    void rejectAllFurtherInformationInLocalPerson(Person *person) const;

private:
    QPointer<FamilySearchPersonFurtherInformationHandler> m_handler;
    QStringList m_subjects;
};

// The linked persons for whom the service holds information the local tree lacks.
class FamilySearchPersonFurtherInformationHandler : public FamilySearchBaseBackgroundScannerListHandler
{
    Q_OBJECT
public:
    using FamilySearchBaseBackgroundScannerListHandler::FamilySearchBaseBackgroundScannerListHandler;
    FamilySearchBackgroundScanner *backgroundScanner() const override;
    std::optional<FamilySearchPersonFurtherInformationIdentifiers>
    latestFamilySearchDataConverterPersonFurtherInformationIdentifiersForPerson(const Person *person);
    // Asks first; the information for the persons the list shows is no longer offered.
    void rejectAllFoundFurtherInformation();
    void rejectFurtherInformationOfLocalPerson(Person *person);
};
