/*
 * Paints whatever text, font and colour a subclass returns, asking for all three anew on each
 * paint. Because the colour may depend on windowIsMain(), a change of focus window, activation or
 * palette only has to request a repaint.
 */
#include "app/PlaceholderPaneContentViewTextView.h"

#include <QApplication>
#include <QWindow>
#include <QEvent>
#include <QPainter>

PlaceholderPaneContentViewTextView::PlaceholderPaneContentViewTextView(QWidget *parent)
    : QWidget(parent)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { update(); });
}

bool PlaceholderPaneContentViewTextView::windowIsMain() const
{
    return window() && window()->isActiveWindow();
}

void PlaceholderPaneContentViewTextView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(textFont());
    p.setPen(textColor());
    p.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, text());
}

void PlaceholderPaneContentViewTextView::changeEvent(QEvent *event)
{
    // Both events can change the result of textColor() without any setter being called.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}
