#pragma once

#include <QWidget>

// The small plate at the top right of the cloud button with an up arrow (sending), a down arrow
// (receiving) or both.
class MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView(QWidget *parent);

    bool showUpArrow() const { return m_up; }
    void setShowUpArrow(bool show);
    bool showDownArrow() const { return m_down; }
    void setShowDownArrow(bool show);
    // The plate in the widget's coordinates: the right 65 % with one arrow, else all of it.
    QRect plateRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawArrowInRect(class QPainter &p, const QRectF &rect, bool up, const QColor &color);
    bool m_up = false;
    bool m_down = false;
};
