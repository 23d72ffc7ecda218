#pragma once

#include <QList>
#include <QString>

class Person;

// How the names of persons are written: "databaseNameFormat" for display and
// "databaseNameFormatForSorting" for sorting (integers; a number that is not a format reads as
// the standard one). Person::fullName and Person::fullNameForSorting follow the two keys.
namespace PersonNameFormat {

enum Format {
    FirstMiddleLast = 0,      // Dr. John Henry Miller Jr.
    LastFirstMiddle = 1,      // Miller John Henry Jr.
    LastCommaFirstMiddle = 2, // Miller, John Henry
    FirstLast = 3,            // Dr. John Miller Jr.
};

inline const QString DisplayDefaultsKey = QStringLiteral("databaseNameFormat");
inline const QString SortingDefaultsKey = QStringLiteral("databaseNameFormatForSorting");

QList<int> allAvailablePersonNameFormatEnumNumbers();
QString localizedStringForPersonNameFormat(int format);
QString fullNameOfPersonInFormat(const Person &person, int format);
// The formats chosen now (followed through the user defaults).
int currentDisplayFormat();
int currentSortingFormat();

} // namespace PersonNameFormat
