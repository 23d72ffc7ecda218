#pragma once

#include "app/MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton.h"

// Pops up the document's labels menu under the button.
class MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton : public MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton
{
    Q_OBJECT
public:
    // Installs the maker of the menu (the program's labels menu controller does). Without a
    // provider the button shows a menu saying there is nothing.
    static void setMenuProvider(MenuProvider provider);

    explicit MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton(MainWindowCategoryAndFunctionSelectionView *sidebar);
    // Presses pop up the menu without waiting for it (tests).
    static void setShowsMenusModally(bool modally);

protected:
    const MenuProvider &menuProvider() const override;
    bool showsMenusModally() const override;
};
