/*
 * Pane class that adds only a title and a category choice to the shared placeholder behaviour of
 * its base class.
 */
#pragma once

#include "app/BaseFunctionsPlaceholderPaneController.h"

// The overview of the Reports category.
class ReportsPlaceholderPane : public BaseFunctionsPlaceholderPaneController
{
    Q_OBJECT
public:
    explicit ReportsPlaceholderPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view) override;
};
