/*
 * Runs the redirect action after Qt's own focus handling, so the action can move the focus on.
 */
#include "KeyViewRedirectView.h"

KeyViewRedirectView::KeyViewRedirectView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void KeyViewRedirectView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_action)
        m_action(this);
}
