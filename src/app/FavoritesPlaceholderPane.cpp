/*
 * Fills the placeholder view with one fixed category and a text action that leads to
 * configureFavorites. That method runs a handler shared by all instances, or shows an alert while
 * none is set.
 */
#include "app/FavoritesPlaceholderPane.h"

#include "app/PlaceholderPaneContentView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/UnavailableFeatureAlert.h"
#include "platform/L10n.h"

namespace {

FavoritesPlaceholderPane::ConfigureHandler &configureHandler()
{
    // Holds the handler until it is replaced; setting an empty one brings back the alert.
    static FavoritesPlaceholderPane::ConfigureHandler handler;
    return handler;
}

} // namespace

void FavoritesPlaceholderPane::setConfigureFavoritesHandler(ConfigureHandler handler)
{
    configureHandler() = std::move(handler);
}

FavoritesPlaceholderPane::FavoritesPlaceholderPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionsPlaceholderPaneController(description)
{
}

QString FavoritesPlaceholderPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core("_FunctionTitle_FavoritesFunctionsPlaceholder", "CoreFunctionPaneNames");
}

void FavoritesPlaceholderPane::configurePlaceholderPaneContentView(PlaceholderPaneContentView *view)
{
    view->setPaneCategory(categoryAtIndex(6));
    view->setActionTextBelowCategories(
        L10n::core("_FavoritesPlaceholderPane_ConfigureFavoritesAction", "CoreFunctionPaneNames"));
    // The action may be called after the pane is gone; the guarded pointer is null then and the
    // click does nothing.
    QPointer<FavoritesPlaceholderPane> self(this);
    view->setActionBelowCategories([self](QWidget *sender) {
        if (self)
            self->configureFavorites(sender);
    });
}

void FavoritesPlaceholderPane::configureFavorites(QWidget *sender)
{
    // Tested at each call, so a handler set after the pane was built is used.
    if (configureHandler())
        configureHandler()(sender);
    else
        UnavailableFeatureAlert::show(sender, L10n::app("_UnavailableFeature_ConfigureFavorites"));
}

ALR_REGISTER_FUNCTION_PANE(FavoritesPlaceholderPane)
