/*
 * Lays out and paints the frame around one column. The controller supplies margins, header height,
 * background mode and title, and its function pane, if there is one, decides the container style.
 * The two rect functions divide the widget into header bar and content; painting uses both, and a
 * resize passes the controller's contentRect on to the content view. The controller is held
 * weakly, so the layout and paint code checks it before use.
 */
#include "panes/FunctionPaneSubViewContainerView.h"

#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PaneColors.h"

#include <QDebug>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

using PaneColors::blended;

FunctionPaneSubViewContainerView::FunctionPaneSubViewContainerView(
    const QRect &frame, BaseFunctionPaneContainerSubViewController *controller)
    : m_controller(controller)
    , m_targetRect(frame)
    , m_currentRect(frame)
{
    setGeometry(frame);
}

QRect FunctionPaneSubViewContainerView::rectForContentWithStyle(int) const
{
    // Without a controller there are no margins to ask for, so the whole widget counts as content.
    if (!m_controller)
        return rect();
    const int m = m_controller->marginsForContent();
    QRect content(m, m, width() - 2 * m, height() - 2 * m);
    // setTop moves only the top edge, so the content shrinks instead of sliding down. In a 200 by
    // 300 widget with margin 5 and a 20 pixel header, the content starts at y = 25 and its height
    // drops from 290 to 270.
    if (m_controller->showHeaderTab())
        content.setTop(content.top() + rectForTopBarWithStyle(0).height());
    return content;
}

QRect FunctionPaneSubViewContainerView::rectForTopBarWithStyle(int style) const
{
    if (!m_controller)
        return {};
    const int m = m_controller->marginsForContent();
    // The pane's own style wins over the argument, which counts only when the column has no pane.
    const int paneStyle = m_controller->functionPane()
                              ? m_controller->functionPane()->functionPaneContainerViewStyle()
                              : style;
    // Styles other than 0 have no bar. The zero height lets rectForContentWithStyle add it without
    // a special case.
    if (paneStyle != 0)
        return QRect(m, m, width() - 2 * m, 0);
    // Along the top edge, inside the margins.
    return QRect(0, m, width() - 2 * m, m_controller->headerTabHeight());
}

void FunctionPaneSubViewContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_controller && m_controller->contentView())
        m_controller->contentView()->setGeometry(m_controller->contentRect());
}

void FunctionPaneSubViewContainerView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The header accent depends on whether the window is active, so a switch needs a repaint.
    if (event->type() == QEvent::ActivationChange)
        update();
}

void FunctionPaneSubViewContainerView::drawBackgroundInRect(QPainter &painter, const QRect &rect)
{
    // Mode 10 has no case in the switch below, so it gets just the plain fill. Mode 0 draws
    // nothing at all.
    const int mode = m_controller ? m_controller->backgroundMode() : 10;
    if (mode == 0)
        return;
    const QColor p = PaneColors::predominantBackgroundColor();
    const QColor t = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    const QColor d = blended(t, 0.5, Qt::black);
    const QColor s = PaneColors::predominantBackgroundColorShiftedToInvertedByFactor(0);
    const bool dark = PaneColors::isDarkAppearance();
    painter.fillRect(rect, p);
    auto gradient = [&](const QColor &from, const QColor &to) {
        // Angle 90: from the bottom edge upwards.
        QLinearGradient g(rect.bottomLeft(), rect.topLeft());
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        painter.fillRect(rect, g);
    };
    switch (mode) {
    case 11:
        if (dark)
            gradient(blended(t, 0.85, s), s);
        else
            gradient(s, blended(t, 0.92, s));
        break;
    case 12:
        if (dark)
            gradient(blended(d, 0.9, p), blended(d, 0.8, p));
        else
            gradient(blended(d, 0.95, s), blended(d, 0.85, s));
        break;
    // Modes 20 and 100 cover the whole widget, margins and header area included, and not just the
    // rect passed in. The header bar therefore has to be painted after the background.
    case 20:
        painter.fillRect(this->rect(), blended(d, 0.96, p));
        break;
    case 100:
        painter.fillRect(this->rect(), blended(d, dark ? 0.8 : 0.96, p));
        break;
    default:
        break;
    }
}

void FunctionPaneSubViewContainerView::paintEvent(QPaintEvent *)
{
    if (!m_controller)
        return;
    const int style = m_controller->functionPane()
                          ? m_controller->functionPane()->functionPaneContainerViewStyle()
                          : 0;
    // Style 1 leaves the frame unpainted: no background and no header.
    if (style == 1)
        return;
    if (style != 0) {
        qWarning().noquote() << "Unknown Function Pane Container View Style";
        return;
    }
    QPainter painter(this);
    drawBackgroundInRect(painter, rectForContentWithStyle(style));
    if (!m_controller->showHeaderTab())
        return;
    QColor accent = blended(PaneColors::tintColorIfAvailableOrDefaultColor(this), 0.5, Qt::black);
    if (window() && !window()->isActiveWindow())
        accent = blended(accent, 0.7, PaneColors::predominantBackgroundColor());
    const bool dark = PaneColors::isDarkAppearance();
    const QRect bar = rectForTopBarWithStyle(style);
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, blended(accent, dark ? 0.7 : 0.95, PaneColors::predominantBackgroundColor()));
    g.setColorAt(1, blended(accent, dark ? 0.8 : 0.9, PaneColors::predominantBackgroundColor()));
    painter.fillRect(bar, g);
    QColor separator = PaneColors::invertedPredominantBackgroundColor();
    separator.setAlphaF(0.12f);
    // QRect::bottom() is the last row inside the bar, so for a bar with top 5 and height 20 this
    // line falls on row 24 and does not touch the content.
    painter.fillRect(QRect(bar.left(), bar.bottom(), bar.width(), 1), separator);
    separator.setAlphaF(0.05f);
    painter.fillRect(QRect(bar.left(), bar.top(), bar.width(), 1), separator);
    QFont font = painter.font();
    font.setPointSizeF(12);
    painter.setFont(font);
    painter.setPen(PaneColors::invertedPredominantBackgroundColor());
    // The title gets a 16 pixel strip around the middle of the bar: with top 5 and height 20 it
    // spans rows 7 to 22.
    painter.drawText(QRect(bar.left(), bar.top() + bar.height() / 2 - 8, bar.width(), 16),
                     Qt::AlignCenter, m_controller->subViewDisplayName());
}

BaseFunctionPaneContainerSubViewController *FunctionPaneSubViewContainerView::controller() const
{
    return m_controller;
}
