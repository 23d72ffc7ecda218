#pragma once

#include "charts_reports/SavedObjectsGalleryPane.h"

// The gallery of stored reports (the Saved Reports function of the Reports category); its
// reports open in the report editor once that is there.
class SavedReportsPane : public SavedObjectsGalleryPane
{
    Q_OBJECT
public:
    explicit SavedReportsPane(const FunctionPaneDescriptionPtr &description);
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
};
