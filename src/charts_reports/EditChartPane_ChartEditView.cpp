/*
 * Builds the column that hosts the chart editing viewer and links it to the pane. The viewer is
 * created with the content view, gets its zoom limits and zoom observation once the pane has been
 * added, and has its animations switched back on when the order-in animation ends. Selection and
 * zoom changes travel from the viewer through this column to the pane, and teardown cuts both
 * routes before it tears the viewer down.
 */
#include "EditChartPane_ChartEditView.h"

#include "charts_reports/EditChartPane.h"
#include "core/charts/ChartsEditor.h"
#include "corewidgets/ChartsCoreAnimationEditViewer.h"
#include "panes/ViewFiller.h"

EditChartPane_ChartEditView::EditChartPane_ChartEditView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

EditChartPane_ChartEditView::~EditChartPane_ChartEditView()
{
    teardown();
}

EditChartPane *EditChartPane_ChartEditView::editChartPane() const
{
    return qobject_cast<EditChartPane *>(functionPane());
}

bool EditChartPane_ChartEditView::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(100, 100);
    m_chartsEditView = new ChartsCoreAnimationEditViewer(view);
    m_chartsEditView->resize(100, 100);
    if (EditChartPane *pane = editChartPane()) {
        m_chartsEditView->setIsInReadOnlyMode(pane->isReadOnly());
        m_chartsEditView->chartsEditor()->setManagedObjectContext(pane->managedObjectContext());
    }
    // Selection changes arrive through this registration, which teardown removes again.
    m_chartsEditView->chartsEditor()->addDelegate(this);
    ViewFiller::fill(m_chartsEditView, view);
    // Nothing animates while the pane slides in.
    m_chartsEditView->beginDisableAnimations();
    m_animationsDisabled = true;
    setContentView(view);
    return true;
}

void EditChartPane_ChartEditView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    EditChartPane *pane = editChartPane();
    if (!pane || !m_chartsEditView)
        return;
    // Set here as well because creation skips it when the column has no pane at that point.
    m_chartsEditView->setIsInReadOnlyMode(pane->isReadOnly());
    m_chartsEditView->setMinimumZoomFactor(pane->minimumZoomFactor());
    m_chartsEditView->setMaximumZoomFactor(pane->maximumZoomFactor());
    // A second call must not connect again, or each zoom change would update the slider twice.
    if (!m_observingZoom) {
        m_observingZoom = true;
        QPointer<EditChartPane_ChartEditView> self(this);
        connect(m_chartsEditView, &ChartsCoreAnimationViewer::zoomFactorChanged, this, [self] {
            if (self && self->editChartPane())
                self->editChartPane()->updateZoomSlider();
        });
    }
    // On the first call the connection covers only later changes, so the slider is brought up to
    // date once by hand.
    pane->updateZoomSlider();
}

void EditChartPane_ChartEditView::layoutMarginsChanged()
{
    BaseFunctionPaneContainerSubViewController::layoutMarginsChanged();
    if (m_chartsEditView)
        m_chartsEditView->setMargins(QMarginsF(leftLayoutMargin(), topLayoutMargin(), 0, bottomLayoutMargin()));
}

void EditChartPane_ChartEditView::didEndOrderInPaneAnimation()
{
    BaseFunctionPaneContainerSubViewController::didEndOrderInPaneAnimation();
    // The flag pairs the one begin from creation with a single end, however often this is called.
    if (m_chartsEditView && m_animationsDisabled) {
        m_animationsDisabled = false;
        m_chartsEditView->endDisableAnimations();
    }
}

void EditChartPane_ChartEditView::chartsEditorDidChangeSelectedObjectsFromToNewSelectedObjects(
    ChartsEditor *, const QList<BaseChartCompositorObject *> &, const QList<BaseChartCompositorObject *> &)
{
    if (EditChartPane *pane = editChartPane())
        pane->selectionDidChange();
}

void EditChartPane_ChartEditView::teardown()
{
    // An explicit teardown is followed by another one from the destructor; the flag limits the
    // column's own part to the first, while the base class is called both times.
    if (!m_columnTornDown) {
        m_columnTornDown = true;
        if (m_chartsEditView) {
            // Cut before the viewer's teardown, so that nothing it emits there reaches the pane
            // through this column.
            disconnect(m_chartsEditView, nullptr, this, nullptr);
            if (m_chartsEditView->chartsEditor())
                m_chartsEditView->chartsEditor()->removeDelegate(this);
            m_chartsEditView->teardown();
        }
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditChartPane_ChartEditView)
