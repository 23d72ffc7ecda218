#pragma once

class QMenu;

// The pop-up menu of additional-name types: maiden, married and nick names first, a separator,
// then the others by ascending code. Items carry the type code as tag; the menu is new and owned
// by the caller.
class AdditionalNameMenus
{
public:
    static QMenu *menuForAdditionalNameType();
};
