/*
 * Turns Ctrl with the wheel and pinch gestures into zoom changes within fixed bounds, and leaves
 * other events to the base view.
 */
#include "BookReportView.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <cmath>

BookReportView::BookReportView(QWidget *parent)
    : ReportView(parent)
{
    setZoomFactorBounds(MinimumZoomFactor, MaximumZoomFactor);
}

BookReportView::BookReportView(const QRect &frame, const ReportPageFormat *pageFormat, QWidget *parent)
    : BookReportView(parent)
{
    setGeometry(frame);
    if (pageFormat)
        setPageFormat(*pageFormat);
}

void BookReportView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        ReportView::wheelEvent(event);
        return;
    }
    // Qt reports 120 for one notch: 240 gives 2 notches and a factor of 1.1 * 1.1 = 1.21, while
    // -120 divides by 1.1.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        setZoomFactor(zoomFactor() * std::pow(WheelZoomStep, notches), true);
    event->accept();
}

bool BookReportView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a relative change, so 0.05 multiplies the zoom by 1.05.
            setZoomFactor(zoomFactor() * (1.0 + gesture->value()), true);
            return true;
        }
    }
    return ReportView::event(event);
}
