/*
 * Declares the widget that frames one column and carries the rectangles used to animate it. The
 * widget only stores the target and current rectangles; setting them does not move it, so whoever
 * runs the animation applies the geometry itself.
 */
#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

class BaseFunctionPaneContainerSubViewController;

// The frame a column container lays out: the column's background, its optional header tab with
// the column's title, and the column's content below it.
class FunctionPaneSubViewContainerView : public QWidget
{
    Q_OBJECT
public:
    FunctionPaneSubViewContainerView(const QRect &frame,
                                     BaseFunctionPaneContainerSubViewController *controller);

    BaseFunctionPaneContainerSubViewController *controller() const;
    // Swaps the pointer only; layout and painting pick up the new controller at the next resize or
    // paint.
    void setController(BaseFunctionPaneContainerSubViewController *controller)
    {
        m_controller = controller;
    }
    QRect animationTargetRect() const { return m_targetRect; }
    void setAnimationTargetRect(const QRect &rect) { m_targetRect = rect; }
    // Floating point, so steps between two integer rectangles can keep their fractions.
    QRectF animationCurrentRect() const { return m_currentRect; }
    void setAnimationCurrentRect(const QRectF &rect) { m_currentRect = rect; }

    QRect rectForContentWithStyle(int style) const;
    QRect rectForTopBarWithStyle(int style) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawBackgroundInRect(class QPainter &painter, const QRect &rect);

    QPointer<BaseFunctionPaneContainerSubViewController> m_controller;
    QRect m_targetRect;
    QRectF m_currentRect;
};
