#pragma once

#include "controls/AquaSelectionContextualTableView.h"

#include <QModelIndex>

class SectionedMultiColumnListView;

// The table of a multi-column list. It follows the mouse without making row views: the row
// under the pointer is highlighted and the cell under it may show an options button, both
// painted by the list. A click on the button freezes the tracking until the host is done.
class SectionedMultiColumnListTableView : public AquaSelectionContextualTableView
{
    Q_OBJECT
public:
    explicit SectionedMultiColumnListTableView(SectionedMultiColumnListView *listView, QWidget *parent = nullptr);

    int hoveredRow() const { return m_hoveredRow; }
    int hoveredColumn() const { return m_hoveredColumn; }
    bool isTrackingFrozen() const { return m_trackingFrozen; }
    // Follows the pointer at a point of the viewport (outside the rows: nothing hovered).
    void updateHoverForLocation(const QPoint &viewportLocation);
    void clearHover();
    // After the host's completion: tracking resumes and follows the pointer at once.
    void unfreezeTracking();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void drawBackgroundInClipRect(QPainter &painter, const QRectF &clip) override;

private:
    void setHover(int row, int column);

    SectionedMultiColumnListView *m_listView;
    int m_hoveredRow = -1;
    int m_hoveredColumn = -1;
    bool m_trackingFrozen = false;
};
