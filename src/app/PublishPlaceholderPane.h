/*
 * Declares a pane that passes its description on to the base class and adds a display name and the
 * choice of the view's category.
 */
#pragma once

#include "app/BaseFunctionsPlaceholderPaneController.h"

// The overview of the Publish category.
class PublishPlaceholderPane : public BaseFunctionsPlaceholderPaneController
{
    Q_OBJECT
public:
    explicit PublishPlaceholderPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view) override;
};
