#pragma once

#include <QPointer>
#include <QWidget>

class PlaceLookupView;

// The grip at the left edge of the lookup view's preview: dragging it sets the preview's width.
class PlaceLookupViewOverlayResizeHandleView : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceLookupViewOverlayResizeHandleView(PlaceLookupView *placeLookupView, QWidget *parent = nullptr);
    ~PlaceLookupViewOverlayResizeHandleView() override;

    PlaceLookupView *placeLookupView() const { return m_placeLookupView; }
    QPoint mouseDownPoint() const { return m_mouseDownPoint; }
    void teardown() { m_placeLookupView.clear(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPointer<PlaceLookupView> m_placeLookupView;
    QPoint m_mouseDownPoint;
};
