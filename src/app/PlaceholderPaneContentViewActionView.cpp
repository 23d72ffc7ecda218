/*
 * Supplies text, underlined font and tint colour through the overrides and runs the stored action
 * when the mouse is released over the view.
 */
#include "app/PlaceholderPaneContentViewActionView.h"

#include "panes/PaneColors.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QMouseEvent>

PlaceholderPaneContentViewActionView::PlaceholderPaneContentViewActionView(const QString &actionText,
                                                                           Action action, QWidget *parent)
    : PlaceholderPaneContentViewTextView(parent)
    , m_text(actionText)
    , m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
}

void PlaceholderPaneContentViewActionView::setAction(const QString &actionText, Action action)
{
    m_text = actionText;
    m_action = std::move(action);
    update();
}

QFont PlaceholderPaneContentViewActionView::textFont() const
{
    QFont font = TQDrawing_FontHelper::systemFontOfSize(18);
    font.setUnderline(true);
    return font;
}

QColor PlaceholderPaneContentViewActionView::textColor() const
{
    QColor color = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    // The text fades to half strength while its window is not the main one.
    if (!windowIsMain())
        color.setAlphaF(0.5);
    return color;
}

void PlaceholderPaneContentViewActionView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes Qt send the matching release here, even when the pointer has left
    // the view.
    event->accept();
}

void PlaceholderPaneContentViewActionView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Dragging off the text before releasing therefore cancels the click. An empty action is
    // skipped, because calling an empty std::function throws.
    if (rect().contains(event->position().toPoint()) && m_action)
        m_action(this);
}
