#pragma once

#include "charts_reports/EditorInspectorColumn.h"

class ChartsCoreAnimationEditViewer;

// The inspector of the chart editor: the options of the selected objects, or a text saying why
// there are none (nothing selected, nothing to set, objects of different kinds, read-only).
class EditChartPane_InspectorView : public EditorInspectorColumn
{
    Q_OBJECT
public:
    explicit EditChartPane_InspectorView(FunctionPaneContainerView *containerView);

    ChartsCoreAnimationEditViewer *chartsEditView() const;

protected:
    QList<ConfigurationUserInterface *> configurationsToDisplay() const override;
    QString placeholderText() const override;
    QMetaObject::Connection observeConfigurationsToDisplay() override;
};
