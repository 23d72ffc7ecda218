#pragma once

#include <QString>

class BaseObject;
class Person;

// Texts for showing records in menus and lists: a record without a name is shown as
// "(no name)" instead of as a blank row, and GEDCOM dates in the user's locale.
namespace ObjectDisplayTexts {

// The record's description, or "(no name)" when it has none.
QString objectTitle(const BaseObject *object);
// The person's name with the birth date in brackets when one is known.
QString personTitleWithBirthDate(const Person *person);
// A date as GEDCOM writes it ("13 DEC 1876", "ABT 1900", "BET 1850 AND 1860") in the locale's
// form; dates of other calendars, phrases and text that is no date stay as written.
QString displayDate(const QString &gedcomDate);

} // namespace ObjectDisplayTexts
