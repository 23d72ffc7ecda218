#pragma once

#include "corewidgets/ReportView.h"

// The pages of a book in its editor: a report view whose zoom stays between 0.5 and 6, and
// which the user zooms with Ctrl and the mouse wheel (or a pinch), keeping the centre in view.
class BookReportView : public ReportView
{
    Q_OBJECT
public:
    static constexpr double MinimumZoomFactor = 0.5;
    static constexpr double MaximumZoomFactor = 6.0;
    // Each notch of the wheel zooms by this factor.
    static constexpr double WheelZoomStep = 1.1;

    explicit BookReportView(QWidget *parent = nullptr);
    // A view of the size with the page format (none: the default one).
    BookReportView(const QRect &frame, const ReportPageFormat *pageFormat, QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
};
