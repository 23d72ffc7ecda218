/*
 * Builds a flat QMenu from two local tables, each pairing a numeric type code with a localized
 * title. Table order decides display order, and the code travels on the action as its tag, so an
 * item's position says nothing about its type.
 */
#include "AdditionalNameMenus.h"

#include "MenuTag.h"

#include "platform/L10n.h"

#include <QMenu>

QMenu *AdditionalNameMenus::menuForAdditionalNameType()
{
    // Both tables are ordinary locals, not statics, so the titles are looked up again on each
    // call.
    struct Entry
    {
        int tag;
        QString title;
    };
    const Entry common[] = {
        {0, L10n::core(QStringLiteral("_AdditionalName_Type_MaidenName"),
                       QStringLiteral("CoreAdditionalNames"))},
        {3, L10n::core(QStringLiteral("_AdditionalName_Type_MarriedName"),
                       QStringLiteral("CoreAdditionalNames"))},
        {7, L10n::core(QStringLiteral("_AdditionalName_Type_Nickname"),
                       QStringLiteral("CoreAdditionalNames"))},
    };
    // Codes 0, 3 and 7 are absent because the first table holds them; a code listed in both would
    // give two items with the same tag.
    const Entry others[] = {
        {1, L10n::core(QStringLiteral("_AdditionalName_Type_ArtistsName"),
                       QStringLiteral("CoreAdditionalNames"))},
        {2, L10n::core(QStringLiteral("_AdditionalName_Type_Other"),
                       QStringLiteral("CoreAdditionalNames"))},
        {4, L10n::core(QStringLiteral("_AdditionalName_Type_DoubleBarrelledName"),
                       QStringLiteral("CoreAdditionalNames"))},
        {5, L10n::core(QStringLiteral("_AdditionalName_Type_FamilyName"),
                       QStringLiteral("CoreAdditionalNames"))},
        {6, L10n::core(QStringLiteral("_AdditionalName_Type_NameVariation"),
                       QStringLiteral("CoreAdditionalNames"))},
        {8, L10n::core(QStringLiteral("_AdditionalName_Type_AdoptiveName"),
                       QStringLiteral("CoreAdditionalNames"))},
        {9, L10n::core(QStringLiteral("_AdditionalName_Type_FormalName"),
                       QStringLiteral("CoreAdditionalNames"))},
        {10, L10n::core(QStringLiteral("_AdditionalName_Type_ReligiousName"),
                        QStringLiteral("CoreAdditionalNames"))},
        {11, L10n::core(QStringLiteral("_AdditionalName_Type_Title"),
                        QStringLiteral("CoreAdditionalNames"))},
    };
    auto *menu = new QMenu;
    // The married-name item shows the difference between place and code: it is second in the menu
    // but carries tag 3, so a choice has to be read from the tag, not from the action's index.
    for (const Entry &e : common)
        MenuTag::setTag(menu->addAction(e.title), e.tag);
    menu->addSeparator();
    for (const Entry &e : others)
        MenuTag::setTag(menu->addAction(e.title), e.tag);
    return menu;
}
