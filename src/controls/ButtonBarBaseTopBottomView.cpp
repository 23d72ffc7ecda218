/*
 * Default behaviour for a view above or below a ButtonBar's row: it asks for no height and lays
 * out nothing until a subclass overrides both methods, and passes height changes on to the bar.
 */
#include "ButtonBarBaseTopBottomView.h"

#include "ButtonBar.h"
#include "ButtonBarDelegate.h"

ButtonBarBaseTopBottomView::ButtonBarBaseTopBottomView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    if (frame.isValid())
        setGeometry(frame);
}

ButtonBarBaseTopBottomView::~ButtonBarBaseTopBottomView()
{
    teardown();
}

int ButtonBarBaseTopBottomView::requiredHeightForAvailableWidth(int) const
{
    return 0;
}

void ButtonBarBaseTopBottomView::layoutSubviewsForWidth(int) {}

void ButtonBarBaseTopBottomView::requiredHeightMightHaveChanged()
{
    if (!m_buttonBar)
        return;
    if (ButtonBarDelegate *delegate = m_buttonBar->delegate())
        delegate->buttonBarChangedRequiredHeight(m_buttonBar);
    // The delegate call may destroy the bar, which clears this QPointer, so it is tested again.
    if (m_buttonBar)
        m_buttonBar->alignViews();
}

ButtonBar *ButtonBarBaseTopBottomView::buttonBar() const
{
    return m_buttonBar;
}

void ButtonBarBaseTopBottomView::setButtonBar(ButtonBar *bar)
{
    m_buttonBar = bar;
}

void ButtonBarBaseTopBottomView::teardown()
{
    m_buttonBar = nullptr;
}
