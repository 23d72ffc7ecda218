/*
 * Adds only a title and a category choice to the base pane, which handles building, rebuilding and
 * opening a chosen function.
 */
#pragma once

#include "app/BaseFunctionsPlaceholderPaneController.h"

// The overview of the Charts category.
class ChartsPlaceholderPane : public BaseFunctionsPlaceholderPaneController
{
    Q_OBJECT
public:
    explicit ChartsPlaceholderPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view) override;
};
