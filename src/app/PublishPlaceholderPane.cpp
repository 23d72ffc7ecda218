/*
 * Supplies what sets this pane apart from its base class: a localized display name, which ignores
 * the description passed in, and the category at index 5, which the content view receives when it
 * is configured.
 */
#include "app/PublishPlaceholderPane.h"

#include "app/PlaceholderPaneContentView.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"

PublishPlaceholderPane::PublishPlaceholderPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionsPlaceholderPaneController(description)
{
}

QString PublishPlaceholderPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core("_FunctionTitle_PublishFunctionsPlaceholder", "CoreFunctionPaneNames");
}

void PublishPlaceholderPane::configurePlaceholderPaneContentView(PlaceholderPaneContentView *view)
{
    view->setPaneCategory(categoryAtIndex(5));
}

ALR_REGISTER_FUNCTION_PANE(PublishPlaceholderPane)
