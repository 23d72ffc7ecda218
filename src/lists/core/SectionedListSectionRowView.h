#pragma once

#include <QRectF>

class QPainter;
class QWidget;

// The row behind a section header: the group-row background; highlighted sections keep the same
// background and show their highlight in the header text.
class SectionedListSectionRowView
{
public:
    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool on) { m_highlighted = on; }
    void drawBackgroundInRect(QPainter &painter, const QRectF &rect, const QWidget *view) const;

private:
    bool m_highlighted = false;
};
