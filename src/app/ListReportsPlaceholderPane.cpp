/*
 * Gives the List Reports overview its title and category and registers the pane class.
 */
#include "app/ListReportsPlaceholderPane.h"

#include "app/PlaceholderPaneContentView.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"

ListReportsPlaceholderPane::ListReportsPlaceholderPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionsPlaceholderPaneController(description)
{
}

QString ListReportsPlaceholderPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core("_FunctionTitle_ListReportsFunctionsPlaceholder", "CoreFunctionPaneNames");
}

void ListReportsPlaceholderPane::configurePlaceholderPaneContentView(PlaceholderPaneContentView *view)
{
    // The category is picked by position, so this index has to follow any change in the order of
    // the categories.
    view->setPaneCategory(categoryAtIndex(4));
}

ALR_REGISTER_FUNCTION_PANE(ListReportsPlaceholderPane)
