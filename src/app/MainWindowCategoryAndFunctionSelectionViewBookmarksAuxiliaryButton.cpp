/*
 * Supplies the strings, menu provider and modal setting of the bookmarks button to the menu button
 * class it derives from. The provider and the setting are shared by all bookmarks buttons, so a
 * change through the static setters is seen by existing buttons at their next query.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton.h"

namespace {

MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::MenuProvider &provider()
{
    // Built on first use, so a provider can be installed even while other static objects are being
    // initialised.
    static MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::MenuProvider p;
    return p;
}

bool &showsModally()
{
    static bool modally = true;
    return modally;
}

} // namespace

void MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::setMenuProvider(MenuProvider p)
{
    provider() = std::move(p);
}

void MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::setShowsMenusModally(bool modally)
{
    showsModally() = modally;
}

MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton(MainWindowCategoryAndFunctionSelectionView *sidebar)
    : MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton(
          sidebar, QStringLiteral("_MainWindow_BookmarksButtonTooltip"),
          QStringLiteral("BookmarksAuxiliaryButton"), QStringLiteral("_MainWindow_NoBookmarksMenuItem"))
{
}

// Returns a reference to the shared object, so a caller holding it sees a later setMenuProvider.
const MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::MenuProvider &MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::menuProvider() const
{
    return provider();
}

bool MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::showsMenusModally() const
{
    return showsModally();
}
