#pragma once

#include "core/model/BaseObject.h"

#include <QVariantList>

class LocalizationManager;
class ManagedObjectContext;
class Person;

// The person analysis: lists of persons whose data has a gap of one kind (a data mode), for the
// person analysis list.
class PersonAnalysisAnalyzer
{
public:
    enum DataMode {
        WithoutParents = 0,
        WithoutPartners = 1,
        WithoutChildren = 2,
        WithoutAnyRelative = 3,
        WithoutEvents = 10,
        WithoutBirthDate = 11,
        DeceasedWithoutDeathDate = 12,
        WithoutBirthPlace = 13,
        WithOnlyEstimatedDates = 14,
        ProbablyDeceased = 15,
        WithoutSources = 20,
        WithoutMedia = 21,
        WithoutNotes = 22,
        WithoutGender = 30,
        WithoutFirstName = 31,
        WithoutLastName = 32,
    };

    // The modes as numbers in their order, with null entries between their groups.
    static QVariantList allDataModes();
    static bool isDataMode(int mode);
    static QString titleOfDataMode(int mode, const LocalizationManager *manager);
    static QString descriptionOfDataMode(int mode, const LocalizationManager *manager);

    // Whether a person belongs to a mode's list ("maxPersonAge" bounds the probably deceased).
    static bool personMatchesDataMode(const Person *person, int mode);
    static ObjectList personsForDataMode(const ObjectList &persons, int mode);
};
