/*
 * Creates the report editor view as the column's content, forwards its zoom changes to the pane's
 * slider and passes the layout margins on as insets. The view exists from content creation on, the
 * zoom is observed only after the pane has been added, and teardown ends the observation before
 * the view.
 */
#include "EditReportFunctionPaneContainerSubViewController.h"

#include "corewidgets/ReportEditorView.h"

EditReportFunctionPaneContainerSubViewController::~EditReportFunctionPaneContainerSubViewController()
{
    teardown();
}

ReportView *EditReportFunctionPaneContainerSubViewController::reportView() const
{
    return m_editorView;
}

bool EditReportFunctionPaneContainerSubViewController::manuallyCreateContentView()
{
    auto *pane = qobject_cast<BaseReportFunctionPaneController *>(functionPane());
    // Without a report pane the view starts with a default page format.
    m_editorView = new ReportEditorView(QRect(0, 0, 100, 100),
                                        pane ? pane->documentPageFormat() : ReportPageFormat());
    setContentView(m_editorView);
    return true;
}

void EditReportFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseReportFunctionPaneControllerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    // The stored connection doubles as the guard: it tests false until the first connect, so a
    // repeated call adds no second one.
    if (m_editorView && !m_zoomConnection)
        m_zoomConnection = connect(m_editorView, &ReportView::zoomFactorChanged, this, [this](double) {
            if (auto *pane = qobject_cast<BaseReportFunctionPaneController *>(functionPane()))
                pane->updateZoomSlider();
        });
}

void EditReportFunctionPaneContainerSubViewController::layoutMarginsChanged()
{
    BaseReportFunctionPaneControllerSubViewController::layoutMarginsChanged();
    if (m_editorView)
        m_editorView->setContentInsets(QMargins(leftLayoutMargin(), topLayoutMargin(), 0, bottomLayoutMargin()));
}

void EditReportFunctionPaneContainerSubViewController::teardown()
{
    // The destructor calls this again after an explicit teardown; the view is torn down only the
    // first time.
    if (!m_columnTornDown) {
        m_columnTornDown = true;
        // Disconnected first, so a zoom change during the view's teardown no longer reaches the
        // pane.
        disconnect(m_zoomConnection);
        if (m_editorView)
            m_editorView->teardown();
    }
    BaseReportFunctionPaneControllerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(EditReportFunctionPaneContainerSubViewController)
