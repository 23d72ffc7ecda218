#include "EditChartPane_InspectorView.h"

#include "charts_reports/EditChartPane.h"
#include "configuration/ConfigurationView.h"
#include "core/charts/ChartsEditor.h"
#include "corewidgets/ChartsCoreAnimationEditViewer.h"
#include "platform/L10n.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>

namespace {
QString chartText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ChartPanes"));
}
} // namespace

EditChartPane_InspectorView::EditChartPane_InspectorView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

EditChartPane_InspectorView::~EditChartPane_InspectorView()
{
    teardown();
}

ChartsCoreAnimationEditViewer *EditChartPane_InspectorView::chartsEditView() const
{
    auto *pane = qobject_cast<EditChartPane *>(functionPane());
    return pane ? pane->chartsEditView() : nullptr;
}

bool EditChartPane_InspectorView::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(100, 100);
    view->installEventFilter(this);
    setContentView(view);
    return true;
}

bool EditChartPane_InspectorView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        layoutConfigurationView();
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void EditChartPane_InspectorView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    if (m_chartEditorObserversAdded || !viewer || !viewer->chartsEditor())
        return;
    m_chartEditorObserversAdded = true;
    m_editorConnection = connect(viewer->chartsEditor(), &ChartsEditor::configurationsToDisplayChanged, this,
                                 &EditChartPane_InspectorView::updateConfigurationView);
    updateConfigurationView();
}

void EditChartPane_InspectorView::subViewWillBeRemoved()
{
    BaseFunctionPaneContainerSubViewController::subViewWillBeRemoved();
    if (m_chartEditorObserversAdded) {
        disconnect(m_editorConnection);
        m_chartEditorObserversAdded = false;
    }
}

void EditChartPane_InspectorView::updateConfigurationView()
{
    if (m_inspectorTornDown)
        return;
    // A new set of options always gets a new panel.
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    const QList<ConfigurationUserInterface *> configurations =
        viewer && viewer->chartsEditor() ? viewer->chartsEditor()->configurationsToDisplay()
                                         : QList<ConfigurationUserInterface *>();
    m_panel.show(configurations, contentView(), this);
    updatePlaceholder();
    layoutConfigurationView();
}

void EditChartPane_InspectorView::updatePlaceholder()
{
    if (m_panel.configurationView()) {
        delete m_placeholderLabel.data();
        return;
    }
    if (!contentView())
        return;
    if (!m_placeholderLabel) {
        m_placeholderLabel = new QLabel(contentView());
        m_placeholderLabel->setWordWrap(true);
        m_placeholderLabel->setAlignment(Qt::AlignCenter);
        m_placeholderLabel->setForegroundRole(QPalette::PlaceholderText);
        auto *opacity = new QGraphicsOpacityEffect(m_placeholderLabel);
        opacity->setOpacity(0);
        m_placeholderLabel->setGraphicsEffect(opacity);
        auto *fade = new QPropertyAnimation(opacity, "opacity", m_placeholderLabel);
        fade->setDuration(FadeInDurationMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        m_placeholderLabel->show();
    }
    auto *pane = qobject_cast<EditChartPane *>(functionPane());
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    const int selected = viewer && viewer->chartsEditor() ? int(viewer->chartsEditor()->selectedObjects().size()) : 0;
    const char *key = "_EditChartPane_PleaseSelectObjectsToEditPlaceholder";
    if (pane && pane->isReadOnly())
        key = "_EditChartPane_IsInReadOnlyModePlaceholder";
    else if (selected >= 2)
        key = "_EditChartPane_SelectedObjectsOfDifferentTypePlaceholder";
    else if (selected == 1)
        key = "_EditChartPane_NoConfigurationPossibleForObjectPlaceholder";
    m_placeholderLabel->setText(chartText(key));
}

void EditChartPane_InspectorView::layoutConfigurationView()
{
    QWidget *view = contentView();
    if (!view)
        return;
    m_panel.layoutInRect(view->rect());
    if (m_placeholderLabel) {
        const QSize limit(int(view->width() * 0.6), int(view->height() * 0.5));
        QSize size = m_placeholderLabel->sizeHint().boundedTo(limit);
        size.setHeight(std::min(limit.height(), m_placeholderLabel->heightForWidth(size.width())));
        QRect r(QPoint(), size);
        r.moveCenter(view->rect().center());
        m_placeholderLabel->setGeometry(r);
    }
}

void EditChartPane_InspectorView::teardown()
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

ALR_REGISTER_SUBVIEW_CONTROLLER(EditChartPane_InspectorView)
