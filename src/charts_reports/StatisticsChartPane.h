#pragma once

#include "charts_reports/BaseFullSizeChartViewerFunctionPaneController.h"
#include "charts_reports/TypeSelectionChartViewerPane.h"

// The statistics chart of the whole tree, its kind chosen in the type column at the right.
class StatisticsChartPane : public TypeSelectionChartViewerPane<BaseFullSizeChartViewerFunctionPaneController>
{
    Q_OBJECT
    ALR_CHART_PANE_BUILDER("StatisticsChartBuilder")
public:
    using TypeSelectionChartViewerPane::TypeSelectionChartViewerPane;

    QString typeKeyInConfiguration() const override;
    QStringList allTypeIdentifiers() const override;
    QString titleOfTypeIdentifier(const QString &identifier) const override;
    QString subTitleOfTypeIdentifier(const QString &identifier) const override;
    // Asks the type column to reload its kinds.
    void updateConfigurationInStatisticsTypeView() { reloadTypeView(); }
};
