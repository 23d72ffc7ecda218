#pragma once

#include "core/maps/VirtualGlobeListController.h"

#include <QPointer>
#include <QWidget>

class VirtualGlobeView;

// The chosen events on a year axis, in the globe pane's bottom bar: a dot per event (a bar
// per year column when there are very many), the chosen event marked, the undated ones
// counted. Clicking an event turns the globe to it.
class VirtualGlobeTimelineView : public QWidget, public VirtualGlobeListControllerDelegate
{
    Q_OBJECT
public:
    // Above this many events the axis shows how many fall on each column instead of dots.
    static constexpr int MaximumDots = 600;
    static constexpr int Margin = 12;

    VirtualGlobeTimelineView(const QRect &frame, VirtualGlobeView *globeView, QWidget *parent = nullptr);
    ~VirtualGlobeTimelineView() override;

    VirtualGlobeView *globeView() const { return m_globeView; }
    // The dated events shown, in date order, and the first and last year of the axis.
    const QList<VirtualGlobeEventItem *> &datedEventItems() const { return m_dated; }
    int undatedCount() const { return m_undated; }
    int firstYear() const { return m_firstYear; }
    int lastYear() const { return m_lastYear; }
    // Where an event sits on the axis; the nearest event to a point (within a few points), or null.
    double xForYear(double year) const;
    VirtualGlobeEventItem *eventItemAt(const QPointF &point) const;
    void reload();

    void teardown();

    void virtualGlobeListControllerDidChangeContent(VirtualGlobeListController *) override { reload(); }
    void virtualGlobeListControllerDidChangeSelection(VirtualGlobeListController *) override { reload(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRectF axisRect() const;
    double xForEvent(const VirtualGlobeEventItem *item) const;

    QPointer<VirtualGlobeView> m_globeView;
    QList<VirtualGlobeEventItem *> m_dated;
    int m_undated = 0;
    int m_firstYear = 0;
    int m_lastYear = 0;
    bool m_tornDown = false;
};
