#pragma once

#include <QImage>
#include <QString>

class QMenu;

// The gender and name-format pop-up menus of persons. Items carry the code as tag; every menu
// is new and owned by the caller.
class PersonGenderMenu
{
public:
    // Male 0, female 1, unknown 2, intersex 3, each with its icon at size by size points.
    static QMenu *menuForGenderSelectionWithGenderImageSize(int size);
    static QMenu *menuForPersonNameFormats();
};

class Person;

// A person as the relatives popovers list it: the gender icon (14 x 14) and the full name with
// all configured additional names, followed by " (birth date)" when asked and known.
struct PersonNameWithGenderIcon
{
    QImage icon;
    QString text;
};
PersonNameWithGenderIcon fullNameWithGenderIconAndIncludeBirthDate(const Person *person,
                                                                   bool includeBirthDate);
