#pragma once

#include "charts_reports/BaseChartViewerFunctionPaneController.h"
#include "charts_reports/TypeSelectionChartViewerPane.h"

// The distribution chart of the whole tree, its kind chosen in the type column at the right.
class DistributionChartPane : public TypeSelectionChartViewerPane<BaseChartViewerFunctionPaneController>
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("DistributionChartBuilder")
public:
    using TypeSelectionChartViewerPane::TypeSelectionChartViewerPane;

    QString typeKeyInConfiguration() const override;
    QStringList allTypeIdentifiers() const override;
    QString titleOfTypeIdentifier(const QString &identifier) const override;
    QString subTitleOfTypeIdentifier(const QString &identifier) const override;
    // Asks the type column to reload its kinds.
    void updateConfigurationInDistributionTypeView() { reloadTypeView(); }
};
