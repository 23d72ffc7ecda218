#pragma once

#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include "controls/ControlsSpinner.h"
#include "controls/ErrorBadgeLayer.h"

#include <QLabel>
#include <QPointer>

class Book;
class BookPreviewCoverView;
class ControlsSpinner;
class ErrorBadgeLayer;
class QLabel;

// The left column of the book editor. Until the book's pages can be laid out it shows the
// book's cover (its title in its theme's colour), zoomed with the pane's slider, and says that
// the page preview is not available yet; a spinner while the book is read, an error badge
// when it could not be read.
class BookPreviewViewSubViewController : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit BookPreviewViewSubViewController(FunctionPaneContainerView *containerView);
    ~BookPreviewViewSubViewController() override;

    bool manuallyCreateContentView() override;
    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 0; }
    void layoutMarginsChanged() override;
    void teardown() override;

    void setBook(Book *book);
    Book *book() const { return m_book; }
    void updatePreview();
    double zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(double zoomFactor, bool keepingCurrentCenterPoint);
    void setProgressIndicatorIsVisible(bool visible, bool withDelay);
    bool isProgressIndicatorVisible() const;
    void showErrorBadge(const QString &text);
    void hideErrorBadge();
    ErrorBadgeLayer *errorBadge() const { return m_errorBadge; }
    QLabel *notAvailableLabel() const { return m_notAvailableLabel; }

Q_SIGNALS:
    void zoomFactorChanged(double zoomFactor);

private:
    QPointer<Book> m_book;
    QPointer<BookPreviewCoverView> m_cover;
    QPointer<QLabel> m_notAvailableLabel;
    QPointer<ControlsSpinner> m_spinner;
    QPointer<ErrorBadgeLayer> m_errorBadge;
    double m_zoomFactor = 1.0;
    bool m_spinnerWanted = false;
    bool m_tornDown = false;
};
