/*
 * Gives the Reports overview its localized title and hands its content view the category to show;
 * the base class does the rest.
 */
#include "app/ReportsPlaceholderPane.h"

#include "app/PlaceholderPaneContentView.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"

ReportsPlaceholderPane::ReportsPlaceholderPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionsPlaceholderPaneController(description)
{
}

QString ReportsPlaceholderPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core("_FunctionTitle_ReportsFunctionsPlaceholder", "CoreFunctionPaneNames");
}

void ReportsPlaceholderPane::configurePlaceholderPaneContentView(PlaceholderPaneContentView *view)
{
    // The category is picked by its fixed position, so reordering the categories behind
    // categoryAtIndex changes this pane.
    view->setPaneCategory(categoryAtIndex(3));
}

ALR_REGISTER_FUNCTION_PANE(ReportsPlaceholderPane)
