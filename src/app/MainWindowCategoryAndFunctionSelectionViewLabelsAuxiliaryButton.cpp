/*
 * Keeps one menu provider and one modal setting shared by all labels buttons, and hands them
 * through two overrides to the base class, which does the work of a press.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton.h"

namespace {

// Created on first use, so it can be set before any button exists. It starts as an empty function,
// which callers must test before calling.
MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::MenuProvider &provider()
{
    static MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::MenuProvider p;
    return p;
}

bool &showsModally()
{
    static bool modally = true;
    return modally;
}

} // namespace

// Replaces the previous provider for existing buttons too, since they read it again at each press.
void MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::setMenuProvider(MenuProvider p)
{
    provider() = std::move(p);
}

void MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::setShowsMenusModally(bool modally)
{
    showsModally() = modally;
}

MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton(MainWindowCategoryAndFunctionSelectionView *sidebar)
    : MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton(
          sidebar, QStringLiteral("_MainWindow_LabelsButtonTooltip"),
          QStringLiteral("LabelsAuxiliaryButton"), QStringLiteral("_MainWindow_NoLabelsMenuItem"))
{
}

const MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::MenuProvider &MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::menuProvider() const
{
    return provider();
}

bool MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::showsMenusModally() const
{
    return showsModally();
}
