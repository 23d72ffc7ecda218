#include "EditReportInspectorFunctionPaneContainerSubViewController.h"

#include "charts_reports/EditReportPane.h"
#include "charts_reports/EditReportPaneTopButtonBar.h"
#include "configuration/ConfigurationView.h"
#include "core/reports/ReportEditorController.h"
#include "platform/L10n.h"

#include <QEvent>
#include <QLabel>

EditReportInspectorFunctionPaneContainerSubViewController::~EditReportInspectorFunctionPaneContainerSubViewController()
{
    teardown();
}

ReportEditorController *EditReportInspectorFunctionPaneContainerSubViewController::editorController() const
{
    auto *pane = qobject_cast<EditReportPane *>(functionPane());
    return pane ? pane->editorController() : nullptr;
}

bool EditReportInspectorFunctionPaneContainerSubViewController::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(100, 100);
    view->installEventFilter(this);
    m_placeholderLabel = new QLabel(view);
    m_placeholderLabel->setWordWrap(true);
    m_placeholderLabel->setAlignment(Qt::AlignCenter);
    m_placeholderLabel->setForegroundRole(QPalette::PlaceholderText);
    setContentView(view);
    return true;
}

bool EditReportInspectorFunctionPaneContainerSubViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        layoutConfigurationView();
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void EditReportInspectorFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    ReportEditorController *controller = editorController();
    if (!m_editorConnection && controller)
        m_editorConnection = connect(controller, &ReportEditorController::configurationsToDisplayChanged, this,
                                     &EditReportInspectorFunctionPaneContainerSubViewController::updateConfigurationView);
    updateConfigurationView();
}

void EditReportInspectorFunctionPaneContainerSubViewController::updateConfigurationView()
{
    if (m_inspectorTornDown || !contentView())
        return;
    ReportEditorController *controller = editorController();
    const QList<ConfigurationUserInterface *> configurations =
        controller ? controller->configurationsToDisplay() : QList<ConfigurationUserInterface *>();
    // The same option set keeps its panel (its values follow by themselves).
    if (ConfigurationView *shown = m_panel.configurationView();
        shown && !configurations.isEmpty() && shown->configurationUserInterfaceObjectsToDisplay() == configurations)
        return;
    m_panel.show(configurations, contentView(), this);
    // Nothing selected counts as one kind.
    const int selected = controller ? controller->selectionInformation().nodeCount : 0;
    const char *key = selected >= 2 && !controller->allSelectedNodesOfSameType()
                          ? "_Reports_Editor_Configurations_SelectedObjectsOfDifferentTypePlaceholder"
                          : "_Reports_Editor_Configurations_PleaseSelectObjectsToEditPlaceholder";
    m_placeholderLabel->setText(L10n::core(QString::fromLatin1(key), QStringLiteral("CoreReports")));
    m_placeholderLabel->setVisible(!m_panel.configurationView());
    layoutConfigurationView();
}

void EditReportInspectorFunctionPaneContainerSubViewController::layoutConfigurationView()
{
    QWidget *view = contentView();
    if (!view)
        return;
    const int top = topLayoutMargin();
    const QRect area = view->rect().adjusted(0, top, 0, -bottomLayoutMargin());
    m_panel.layoutInRect(area);
    if (m_placeholderLabel) {
        QRect r(0, 0, int(area.width() * 0.7), area.height() / 2);
        r.moveCenter(area.center());
        m_placeholderLabel->setGeometry(r);
    }
}

void EditReportInspectorFunctionPaneContainerSubViewController::teardown()
{
    if (!m_inspectorTornDown) {
        m_inspectorTornDown = true;
        disconnect(m_editorConnection);
        if (QWidget *view = contentView())
            view->removeEventFilter(this);
        m_panel.teardown();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditReportInspectorFunctionPaneContainerSubViewController)
