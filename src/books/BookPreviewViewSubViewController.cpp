/*
 * Builds the preview column of the book editor around one report view and passes zoom, progress
 * and error display on to it. The content view has to be created first; once the pane has been
 * added, the view's zoom signal is tied to the pane's slider. Members reach the view through a
 * guarded pointer, so a call made while no view exists has no effect on it or returns a default.
 */
#include "BookPreviewViewSubViewController.h"

#include "books/BookEditorPane.h"
#include "controls/ErrorBadgeLayer.h"
#include "corewidgets/BookReportView.h"

#include <QSlider>

BookPreviewViewSubViewController::BookPreviewViewSubViewController(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

BookPreviewViewSubViewController::~BookPreviewViewSubViewController()
{
    // Covers the case that nobody tore the column down earlier; after an earlier teardown this
    // call returns at once.
    teardown();
}

BookEditorPane *BookPreviewViewSubViewController::bookEditorPane() const
{
    // Null while there is no pane or the pane is of another class, so callers test the result.
    return qobject_cast<BookEditorPane *>(functionPane());
}

bool BookPreviewViewSubViewController::manuallyCreateContentView()
{
    m_bookReportView = new BookReportView(QRect(0, 0, 100, 100), nullptr);
    m_bookReportView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContentView(m_bookReportView);
    // Applies the current margins to the new view now; otherwise its insets would wait for the
    // next margin change.
    layoutMarginsChanged();
    return true;
}

void BookPreviewViewSubViewController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    if (!m_bookReportView || m_zoomObservation)
        return;
    // The slider follows the view's zoom, whatever changed it; once now, then on every change.
    m_zoomObservation = connect(m_bookReportView, &ReportView::zoomFactorChanged, this, [this] {
        if (BookEditorPane *pane = bookEditorPane())
            pane->updateZoomSlider();
    });
    if (BookEditorPane *pane = bookEditorPane())
        pane->updateZoomSlider();
}

void BookPreviewViewSubViewController::layoutMarginsChanged()
{
    BaseFunctionPaneContainerSubViewController::layoutMarginsChanged();
    // The column lies under the navigation bar and the bottom bar.
    if (m_bookReportView)
        m_bookReportView->setContentInsets(QMargins(leftLayoutMargin(), topLayoutMargin(), 0, bottomLayoutMargin()));
}

void BookPreviewViewSubViewController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Cut before the view is torn down, so that a zoom change on the way no longer reaches the
    // pane.
    disconnect(m_zoomObservation);
    delete m_errorBadgeLayer.data();
    if (m_bookReportView)
        m_bookReportView->teardown();
    BaseFunctionPaneContainerSubViewController::teardown();
}

double BookPreviewViewSubViewController::zoomFactor() const
{
    return m_bookReportView ? m_bookReportView->zoomFactor() : 1.0;
}

void BookPreviewViewSubViewController::setZoomFactor(double zoomFactor, bool keepingCurrentCenterPoint)
{
    if (m_bookReportView)
        m_bookReportView->setZoomFactor(zoomFactor, keepingCurrentCenterPoint);
}

void BookPreviewViewSubViewController::setProgressIndicatorIsVisible(bool visible, bool withDelay)
{
    // Remembers the request, not what is on screen: after a delayed request the getter answers
    // true even if the spinner has yet to show.
    m_spinnerWanted = visible;
    if (m_bookReportView)
        m_bookReportView->setProgressIndicatorIsVisible(visible, withDelay);
}

bool BookPreviewViewSubViewController::isProgressIndicatorVisible() const
{
    return m_spinnerWanted;
}

void BookPreviewViewSubViewController::displayError(const Error &error)
{
    // Runs before the null test, so a null error clears the old badge and two badges never lie
    // over each other.
    hideErrorBadge();
    if (!error.isNull() && m_bookReportView)
        m_errorBadgeLayer = ErrorBadgeLayer::showErrorBadgeWithString(error.localizedDescription(), Qt::white,
                                                                      m_bookReportView, 0, 0, 0, 0);
}

void BookPreviewViewSubViewController::showErrorBadge(const QString &text)
{
    hideErrorBadge();
    if (m_bookReportView)
        m_errorBadgeLayer = ErrorBadgeLayer::showErrorBadgeWithString(text, m_bookReportView, 0, 0, 0, 0);
}

void BookPreviewViewSubViewController::hideErrorBadge()
{
    // Deleting the badge also clears the guarded pointer, so a second call deletes null, which
    // does nothing.
    delete m_errorBadgeLayer.data();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(BookPreviewViewSubViewController)
