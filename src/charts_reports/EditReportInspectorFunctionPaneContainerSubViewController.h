#pragma once

#include "charts_reports/EditorInspectorColumn.h"

class ReportEditorController;

// The inspector of the report editor: the options of the selected nodes, or a text saying why
// there are none (nothing selected or nothing to set, or nodes of different kinds).
class EditReportInspectorFunctionPaneContainerSubViewController : public EditorInspectorColumn
{
    Q_OBJECT
public:
    using EditorInspectorColumn::EditorInspectorColumn;

    ReportEditorController *editorController() const;

protected:
    QList<ConfigurationUserInterface *> configurationsToDisplay() const override;
    QString placeholderText() const override;
    QMetaObject::Connection observeConfigurationsToDisplay() override;
};
