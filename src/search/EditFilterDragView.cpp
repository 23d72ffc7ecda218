/*
 * Draws the grip image scaled to the widget and fades it with the pointer: full opacity on
 * entering, the resting opacity on leaving. The resting value is shared with the buttons of the
 * filter view, so they look alike when idle.
 */
#include "search/EditFilterDragView.h"

#include "search/EditBaseFilterView.h"
#include "search/EditFiltersView.h"

#include "platform/widgets/ViewAnimator.h"

#include <QPainter>

EditFilterDragView::EditFilterDragView(EditBaseFilterView *filterView)
    : QWidget(filterView)
    , m_filterView(filterView)
{
    resize(GripSize, GripSize);
    setCursor(Qt::OpenHandCursor);
    // Set directly, without an animation, so the grip starts in the same state that leaveEvent
    // returns it to.
    ViewAnimator::setAlphaDirectly(this, EditBaseFilterView::RestingButtonAlpha);
}

void EditFilterDragView::setDragImage(const QImage &image)
{
    m_image = image;
    update();
}

void EditFilterDragView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), m_image);
}

void EditFilterDragView::enterEvent(QEnterEvent *)
{
    ViewAnimator animator(ViewAnimator::animationsEnabled());
    animator.setAlpha(this, 1.0);
}

void EditFilterDragView::leaveEvent(QEvent *)
{
    ViewAnimator animator(ViewAnimator::animationsEnabled());
    animator.setAlpha(this, EditBaseFilterView::RestingButtonAlpha);
}
