/*
 * Builds the pop-up menus for gender and name format, and the icon and text that show a person in
 * a list. Icons and format names come from ModelMenuServices::current(), fetched at each call, so
 * newly installed services affect only menus built afterwards. The menus connect no actions;
 * callers identify the chosen item by its tag.
 */
#include "PersonGenderMenu.h"

#include "MenuTag.h"
#include "ModelMenuServices.h"

#include "core/model/Person.h"
#include "platform/L10n.h"
#include "core/dates/DateParser.h"

#include <QMenu>

QMenu *PersonGenderMenu::menuForGenderSelectionWithGenderImageSize(int size)
{
    auto *menu = new QMenu;
    const QString titles[] = {
        L10n::core(QStringLiteral("_Common_Male"), QStringLiteral("CoreCommon")),
        L10n::core(QStringLiteral("_Common_Female"), QStringLiteral("CoreCommon")),
        L10n::core(QStringLiteral("_Common_UnknownGender"), QStringLiteral("CoreCommon")),
        L10n::core(QStringLiteral("_Common_Intersex"), QStringLiteral("CoreCommon")),
    };
    // The gender code is also the index into titles, so the order of that array must match the
    // codes.
    for (int gender = 0; gender < 4; ++gender) {
        const QImage icon = ModelMenuServices::current().genderIconForGender(gender);
        QAction *item =
            icon.isNull()
                ? menu->addAction(titles[gender])
                : menu->addAction(QIcon(QPixmap::fromImage(icon.scaled(
                                      size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation))),
                                  titles[gender]);
        MenuTag::setTag(item, gender);
    }
    return menu;
}

QMenu *PersonGenderMenu::menuForPersonNameFormats()
{
    auto *menu = new QMenu;
    const ModelMenuServices &services = ModelMenuServices::current();
    for (int format : services.allAvailablePersonNameFormatEnumNumbers()) {
        QAction *item = menu->addAction(services.localizedStringForPersonNameFormat(format));
        MenuTag::setTag(item, format);
    }
    return menu;
}

PersonNameWithGenderIcon fullNameWithGenderIconAndIncludeBirthDate(const Person *person,
                                                                   bool includeBirthDate)
{
    PersonNameWithGenderIcon result;
    // No person gives a null icon and an empty text.
    if (!person)
        return result;
    const QImage icon = ModelMenuServices::current().genderIconForGender(person->gender());
    if (!icon.isNull())
        result.icon = icon.scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.text = person->fullNameWithAllConfiguredAdditionalNames();
    const QString birth = DateParser::displayStringForDateString(person->cachedBirthDate());
    // A birth date that yields no display text adds nothing, so no empty brackets appear.
    if (includeBirthDate && !birth.isEmpty())
        result.text += QStringLiteral(" (%1)").arg(birth);
    return result;
}
