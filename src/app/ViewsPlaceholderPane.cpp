/*
 * Gives the View overview its localized title and hands its content view the category to show; the
 * base class does the rest.
 */
#include "app/ViewsPlaceholderPane.h"

#include "app/PlaceholderPaneContentView.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"

ViewsPlaceholderPane::ViewsPlaceholderPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionsPlaceholderPaneController(description)
{
}

QString ViewsPlaceholderPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core("_FunctionTitle_ViewsFunctionsPlaceholder", "CoreFunctionPaneNames");
}

void ViewsPlaceholderPane::configurePlaceholderPaneContentView(PlaceholderPaneContentView *view)
{
    // Index 2 must keep meaning the View category, because nothing here checks which category
    // comes back.
    view->setPaneCategory(categoryAtIndex(2));
}

ALR_REGISTER_FUNCTION_PANE(ViewsPlaceholderPane)
