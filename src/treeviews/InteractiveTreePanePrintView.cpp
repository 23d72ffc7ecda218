/*
 * Paints one cached screenshot of a tree view, scaled and centred, into the widget itself or into
 * a caller's rectangle.
 */
#include "InteractiveTreePanePrintView.h"

#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"

#include <QPainter>

InteractiveTreePanePrintView::InteractiveTreePanePrintView(InteractiveTreeView *treeViewToPrint,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_treeViewToPrint(treeViewToPrint)
{
    setGeometry(treeViewToPrint ? treeViewToPrint->rect() : QRect());
}

QImage InteractiveTreePanePrintView::imageToPrint()
{
    // The flag is set before the screenshot is taken, so even a null result is not tried again;
    // without a view or viewer it stays false and a later call can still succeed.
    if (!m_imageMade && m_treeViewToPrint && m_treeViewToPrint->viewer()) {
        m_imageMade = true;
        m_imageToPrint = m_treeViewToPrint->viewer()->generateHighResolutionScreenshotAsPlatformImage();
    }
    return m_imageToPrint;
}

void InteractiveTreePanePrintView::drawIntoRect(QPainter *painter, const QRectF &rect)
{
    const QImage image = imageToPrint();
    if (image.isNull() || rect.isEmpty())
        return;
    // Fits without distortion: a 2000 x 1000 picture in a 500 x 500 rectangle becomes 500 x 250,
    // with its top edge 125 below the rectangle's.
    QSizeF size = image.size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(size.width(), size.height()) / 2, size);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

void InteractiveTreePanePrintView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawIntoRect(&painter, rect());
}
