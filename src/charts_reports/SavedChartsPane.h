#pragma once

#include "charts_reports/SavedObjectsGalleryPane.h"

// The gallery of stored charts (the Saved Charts function of the Charts category); its charts
// open in the chart editor.
class SavedChartsPane : public SavedObjectsGalleryPane
{
    Q_OBJECT
public:
    explicit SavedChartsPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
};
