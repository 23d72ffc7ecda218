/*
 * Declares a pane without state of its own that adapts the shared placeholder controller by
 * supplying a title and configuring the content view.
 */
#pragma once

#include "app/BaseFunctionsPlaceholderPaneController.h"

// The overview of the List Reports category.
class ListReportsPlaceholderPane : public BaseFunctionsPlaceholderPaneController
{
    Q_OBJECT
public:
    explicit ListReportsPlaceholderPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view) override;
};
