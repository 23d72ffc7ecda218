#pragma once

#include <QString>

class BaseObject;
class Person;

// Texts for showing records in menus and lists: a record without a name is shown as
// "(no name)" instead of as a blank row, and dates as the date preferences write them.
namespace ObjectDisplayTexts {

// The record's description, or "(no name)" when it has none.
QString objectTitle(const BaseObject *object);
// The person's name with the birth date in brackets when one is known.
QString personTitleWithBirthDate(const Person *person);
// A stored date ("13 DEC 1876", "abt 1900", "3.4.1850") in the format and language of the date
// preferences; dates of other calendars, phrases and text that is no date stay as written.
QString displayDate(const QString &gedcomDate);

} // namespace ObjectDisplayTexts
