#pragma once

#include "app/BaseFunctionsPlaceholderPaneController.h"

#include <functional>

// The overview of the Favorites category, with a text that opens the favourites configuration.
class FavoritesPlaceholderPane : public BaseFunctionsPlaceholderPaneController
{
    Q_OBJECT
public:
    // Opens the preferences on the favourites category (the preferences install it).
    using ConfigureHandler = std::function<void(QWidget *sender)>;
    static void setConfigureFavoritesHandler(ConfigureHandler handler);

    explicit FavoritesPlaceholderPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view) override;
    void configureFavorites(QWidget *sender);
};
