#include "EditReportInspectorFunctionPaneContainerSubViewController.h"

#include "charts_reports/EditReportPane.h"
#include "charts_reports/EditReportPaneTopButtonBar.h"
#include "configuration/ConfigurationView.h"
#include "core/reports/ReportEditorController.h"
#include "platform/L10n.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>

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
    if (m_configurationView && !configurations.isEmpty() &&
        m_configurationView->configurationUserInterfaceObjectsToDisplay() == configurations)
        return;
    if (m_configurationView) {
        m_configurationView->teardown();
        m_configurationView->deleteLater();
        m_configurationView = nullptr;
    }
    if (m_scrollView) {
        m_scrollView->hide();
        m_scrollView->deleteLater();
        m_scrollView = nullptr;
    }
    if (!configurations.isEmpty()) {
        m_scrollView = new QScrollArea(contentView());
        m_scrollView->setFrameShape(QFrame::NoFrame);
        m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scrollView->viewport()->setAutoFillBackground(false);
        m_configurationView = new ConfigurationView(configurations, this, ConfigurationView::InspectorDisplayIntent);
        m_configurationView->setInnerMargins(8);
        m_configurationView->setWindowForSheets(contentView()->window());
        m_scrollView->setWidget(m_configurationView);
        m_scrollView->show();
    }
    const int selected = controller ? controller->selectionInformation().nodeCount : 0;
    const char *key = "_EditReportPane_PleaseSelectNodesToEditPlaceholder";
    if (selected >= 2 && !controller->allSelectedNodesOfSameType())
        key = "_EditReportPane_SelectedNodesOfDifferentTypePlaceholder";
    else if (selected >= 1)
        key = "_EditReportPane_NoConfigurationPossibleForNodePlaceholder";
    m_placeholderLabel->setText(L10n::app(QString::fromLatin1(key), QStringLiteral("ReportPanes")));
    m_placeholderLabel->setVisible(!m_configurationView);
    layoutConfigurationView();
}

void EditReportInspectorFunctionPaneContainerSubViewController::layoutConfigurationView()
{
    QWidget *view = contentView();
    if (!view)
        return;
    const int top = topLayoutMargin();
    const QRect area = view->rect().adjusted(0, top, 0, -bottomLayoutMargin());
    if (m_scrollView) {
        m_scrollView->setGeometry(area);
        if (m_configurationView) {
            const int width = m_scrollView->viewport()->width();
            m_configurationView->setGeometry(0, 0, width, m_configurationView->requiredHeightForWidth(width));
        }
    }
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
        if (m_configurationView)
            m_configurationView->teardown();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditReportInspectorFunctionPaneContainerSubViewController)
