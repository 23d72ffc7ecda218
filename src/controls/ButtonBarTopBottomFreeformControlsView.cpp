/*
 * Hosts an empty child widget laid out across the given width and reports a required height of
 * zero. After a rebuild of the form it tells the base class that the height might have changed.
 */
#include "ButtonBarTopBottomFreeformControlsView.h"

ButtonBarTopBottomFreeformControlsView::ButtonBarTopBottomFreeformControlsView(
    QWidget *functionPane)
    : ButtonBarBaseTopBottomView(QRect(0, 0, 0, 0))
    , m_functionPane(functionPane)
{
    // Created as a child, so Qt deletes the form along with this view.
    m_form = new QWidget(this);
    m_form->setGeometry(rect());
}

ButtonBarTopBottomFreeformControlsView::~ButtonBarTopBottomFreeformControlsView()
{
    teardown();
}

int ButtonBarTopBottomFreeformControlsView::requiredHeightForAvailableWidth(int) const
{
    // An empty form has no rows.
    return 0;
}

void ButtonBarTopBottomFreeformControlsView::layoutSubviewsForWidth(int width)
{
    if (m_form)
        m_form->setGeometry(0, 0, width, height());
}

void ButtonBarTopBottomFreeformControlsView::freeformControlsViewDidRebuild()
{
    requiredHeightMightHaveChanged();
}

void ButtonBarTopBottomFreeformControlsView::teardown()
{
    m_functionPane = nullptr;
    ButtonBarBaseTopBottomView::teardown();
}
