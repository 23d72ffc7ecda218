#pragma once

#include "corewidgets/InteractiveTreeView.h"

#include <QImage>
#include <QPointer>
#include <QWidget>


// What the interactive tree pane hands to printing: one high-resolution picture of the whole
// tree, made at the first drawing and kept for every later page or preview.
class InteractiveTreePanePrintView : public QWidget
{
    Q_OBJECT
public:
    explicit InteractiveTreePanePrintView(InteractiveTreeView *treeViewToPrint, QWidget *parent = nullptr);

    InteractiveTreeView *treeViewToPrint() const { return m_treeViewToPrint; }
    // The picture (made on first use).
    QImage imageToPrint();
    // Printing is over: the view goes (it belongs to the print operation alone).
    Q_INVOKABLE void endPrintingOperation() { deleteLater(); }
    // Draws the picture into the rectangle, scaled to fit and centred.
    void drawIntoRect(QPainter *painter, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<InteractiveTreeView> m_treeViewToPrint;
    QImage m_imageToPrint;
    bool m_imageMade = false;
};
