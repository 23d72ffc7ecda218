/*
 * Draws a rounded grip and turns a drag on it into positions for the lookup view. The press
 * remembers the grabbed spot, and each move with the left button held reports where the grip
 * should go; the grip neither moves itself nor works out a width.
 */
#include "PlaceLookupViewOverlayResizeHandleView.h"

#include "PlaceLookupView.h"
#include "platform/CommonColorsHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PlaceLookupViewOverlayResizeHandleView::PlaceLookupViewOverlayResizeHandleView(PlaceLookupView *placeLookupView,
                                                                               QWidget *parent)
    : QWidget(parent)
    , m_placeLookupView(placeLookupView)
{
    setCursor(Qt::SizeHorCursor);
}

PlaceLookupViewOverlayResizeHandleView::~PlaceLookupViewOverlayResizeHandleView()
{
    teardown();
}

void PlaceLookupViewOverlayResizeHandleView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inset = QRectF(rect()).adjusted(2, 1, -2, -1);
    // Half the width rounds the short ends fully: a grip 10 wide leaves 6 after the inset, so the
    // radius is 3.
    const qreal radius = inset.width() / 2;
    QPainterPath path;
    path.addRoundedRect(inset, radius, radius);
    painter.fillPath(path, CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.3));
}

void PlaceLookupViewOverlayResizeHandleView::mousePressEvent(QMouseEvent *event)
{
    m_mouseDownPoint = event->position().toPoint();
}

void PlaceLookupViewOverlayResizeHandleView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_placeLookupView || !window())
        return;
    // Window coordinates stay steady while the grip moves under the mouse. Grabbed at x 4 with the
    // mouse now at window x 600, it reports 596, so the grip does not jump.
    const QPoint inWindow = mapTo(window(), event->position().toPoint());
    m_placeLookupView->resizeHandleHasBeenDraggedToPointInWindow(inWindow - m_mouseDownPoint);
}
