#pragma once

#include "FamilySearchDataConverter.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A person of the FamilySearch tree as a list shows it: the ID, the gender (Person::Gender)
// and the texts to display.
struct FamilySearchPersonEntry
{
    struct DisplayProperties
    {
        QString name;
        QString birthDate;
        QString birthPlace;
        QString deathDate;
        QString deathPlace;
        bool operator==(const DisplayProperties &) const = default;
    };

    QString familySearchID;
    int gender = 2; // Person::UnknownGender
    DisplayProperties displayProperties;

    bool isValid() const { return !familySearchID.isEmpty(); }
    bool operator==(const FamilySearchPersonEntry &) const = default;

    // From a GEDCOM X person; its display name is "given surname" (the ID without names).
    static FamilySearchPersonEntry fromGedcomX(const QJsonObject &person)
    {
        const FamilySearchDataConverter::PersonSummary summary = FamilySearchDataConverter::summaryFromGedcomX(person);
        FamilySearchPersonEntry entry;
        entry.familySearchID = summary.familySearchID;
        entry.gender = summary.gender;
        QString name = summary.givenName;
        if (!summary.surname.isEmpty())
            name = name.isEmpty() ? summary.surname : name + QLatin1Char(' ') + summary.surname;
        entry.displayProperties.name = name.isEmpty() ? summary.familySearchID : name;
        entry.displayProperties.birthDate = summary.birthDate;
        entry.displayProperties.birthPlace = summary.birthPlace;
        entry.displayProperties.deathDate = summary.deathDate;
        entry.displayProperties.deathPlace = summary.deathPlace;
        return entry;
    }
};
