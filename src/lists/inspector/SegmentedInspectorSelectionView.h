#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class SegmentedInspectorView;

// The segment bar at the top of an inspector: one segment per page, titled (or iconed) with
// the page's title, the page shown under a rounded gradient highlight. A click released over a
// segment shows its page.
class SegmentedInspectorSelectionView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int InnerInset = 8;
    static constexpr int ContentInsetX = 8;
    static constexpr int ContentInsetY = 2;
    static constexpr int HitTestInset = 1;

    SegmentedInspectorSelectionView(const QRect &frame, SegmentedInspectorView *inspector,
                                    QWidget *parent = nullptr);
    ~SegmentedInspectorSelectionView() override;

    SegmentedInspectorView *segmentedInspectorView() const { return m_inspector; }
    // The segment under a point of the bar, -1 for none.
    int indexOfSegmentAtPoint(const QPoint &point) const;
    // The window is active, or a sheet of it is.
    bool isMainWindowState() const;
    // For tests and screenshots: draw as if the window were (not) active.
    void setForcedMainWindowState(int state) { m_forcedMainState = state; }

    // The highlight's colours from top to bottom (locations 0 and 1); empty without a tint.
    static void backgroundGradientColors(QList<QColor> *colors, QList<double> *locations,
                                         const QColor &tintColor, bool isMainWindow,
                                         int appearance);
    // The rectangle the page's title or icon is drawn in for segment `index` of `count`.
    QRectF drawingRectForSegment(int index, int count) const;
    // The opacity of the titles of pages not shown.
    static double titleOpacity(bool active) { return active ? 1.0 : 0.5; }

    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QFont segmentFont() const;

    QPointer<SegmentedInspectorView> m_inspector;
    int m_forcedMainState = -1;
    int m_pressedIndex = -1;
};
