/*
 * Fills the shared overview pane with one category of the main window, gives it a localized title
 * that ignores the description, and registers the pane class.
 */
#include "app/ChartsPlaceholderPane.h"

#include "app/PlaceholderPaneContentView.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"

ChartsPlaceholderPane::ChartsPlaceholderPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionsPlaceholderPaneController(description)
{
}

QString ChartsPlaceholderPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core("_FunctionTitle_ChartsFunctionsPlaceholder", "CoreFunctionPaneNames");
}

void ChartsPlaceholderPane::configurePlaceholderPaneContentView(PlaceholderPaneContentView *view)
{
    // Indexes start at 0, so 1 is the second category; with fewer than two, null is passed.
    view->setPaneCategory(categoryAtIndex(1));
}

ALR_REGISTER_FUNCTION_PANE(ChartsPlaceholderPane)
