/*
 * Pane class that differs from its base only in the title it returns and the category it sets.
 */
#pragma once

#include "app/BaseFunctionsPlaceholderPaneController.h"

// The overview of the View category.
class ViewsPlaceholderPane : public BaseFunctionsPlaceholderPaneController
{
    Q_OBJECT
public:
    explicit ViewsPlaceholderPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view) override;
};
