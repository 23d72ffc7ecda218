#pragma once

#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include "corewidgets/BookReportView.h"
#include "controls/ErrorBadgeLayer.h"
#include "platform/Error.h"

#include <QPointer>

class BookEditorPane;
class BookReportView;
class ErrorBadgeLayer;

// The left column of the book editor: the pages of the part of the book selected in the
// outline, as they will print (a BookReportView), with the badge of the last rebuild's error
// over them. The pane's zoom slider follows every change of the view's zoom.
class BookPreviewViewSubViewController : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit BookPreviewViewSubViewController(FunctionPaneContainerView *containerView);
    ~BookPreviewViewSubViewController() override;

    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 0; }
    void layoutMarginsChanged() override;
    void teardown() override;

    BookEditorPane *bookEditorPane() const;
    BookReportView *bookReportView() const { return m_bookReportView; }
    double zoomFactor() const;
    void setZoomFactor(double zoomFactor, bool keepingCurrentCenterPoint);
    void setProgressIndicatorIsVisible(bool visible, bool withDelay);
    bool isProgressIndicatorVisible() const;
    // Shows the error's description in a badge over the pages; a null error only removes the
    // badge.
    void displayError(const Error &error);
    void showErrorBadge(const QString &text);
    void hideErrorBadge();
    ErrorBadgeLayer *errorBadge() const { return m_errorBadgeLayer; }

private:
    QPointer<BookReportView> m_bookReportView;
    QPointer<ErrorBadgeLayer> m_errorBadgeLayer;
    QMetaObject::Connection m_zoomObservation;
    bool m_spinnerWanted = false;
    bool m_tornDown = false;
};
