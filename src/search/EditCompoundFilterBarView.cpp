/*
 * Paints the bar as one filled path over a layered shadow, and repaints when the combination type
 * changes. The type is held here, but the active and dragged states are read from the compound
 * view at each paint, so a change in either shows only after this widget is updated.
 */
#include "search/EditCompoundFilterBarView.h"

#include "search/EditCompoundFilterView.h"

#include "core/query/QueryObjectsControllerCompoundFilter.h"
#include "platform/CommonColorsHelper.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A rectangle with different radii on its left and right corners.
QPainterPath barPath(const QRectF &r, qreal left, qreal right)
{
    // Cut to half the width and height so that opposite corners can't overlap: at a width of 36 a
    // left radius of 18 just fits and rounds the whole side.
    left = std::min({left, r.width() / 2, r.height() / 2});
    right = std::min({right, r.width() / 2, r.height() / 2});
    QPainterPath path;
    path.moveTo(r.left() + left, r.top());
    path.lineTo(r.right() - right, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + right));
    path.lineTo(r.right(), r.bottom() - right);
    path.quadTo(r.bottomRight(), QPointF(r.right() - right, r.bottom()));
    path.lineTo(r.left() + left, r.bottom());
    // Qt counts angles counterclockwise from three o'clock, so 270 with a sweep of -90 runs from
    // the corner's bottom to its left end and keeps the outline clockwise.
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * left, 2 * left, 2 * left), 270, -90);
    path.lineTo(r.left(), r.top() + left);
    path.arcTo(QRectF(r.left(), r.top(), 2 * left, 2 * left), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

EditCompoundFilterBarView::EditCompoundFilterBarView(EditCompoundFilterView *compoundFilterView)
    : QWidget(compoundFilterView)
    , m_compoundFilterView(compoundFilterView)
{
    setGeometry(0, 0, 100, 100);
}

void EditCompoundFilterBarView::setCompoundFilterType(int type)
{
    if (type == m_compoundFilterType)
        return;
    m_compoundFilterType = type;
    update();
}

QColor EditCompoundFilterBarView::fillColor() const
{
    const bool active = m_compoundFilterView && m_compoundFilterView->isActiveForAppearance();
    return QueryObjectsControllerCompoundFilter::compoundFilterColorForCompoundFilterType(
        m_compoundFilterType, CommonColorsHelper::isDarkAppearance(), active);
}

void EditCompoundFilterBarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const bool active = m_compoundFilterView && m_compoundFilterView->isActiveForAppearance();
    const bool dragged = m_compoundFilterView && m_compoundFilterView->isDragged();
    // The light look gives up the lowest 2 pixels to the shadow, which is drawn 2 pixels further
    // down.
    const QRectF bar = QRectF(rect()).adjusted(0, 0, 0, dark ? 0 : -2);
    if (!dark) {
        const qreal opacity = active ? (dragged ? 0.4 : 0.1) : 0.05;
        const int radius = dragged ? 4 : 2;
        // Translucent fills add up towards the middle: dragged in an active window, four shapes
        // grown by 2, 1.5, 1 and 0.5 pixels get an alpha of 0.1 each.
        for (int i = radius; i >= 1; --i)
            p.fillPath(barPath(bar.translated(0, 2).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), 18, 2),
                       QColor::fromRgbF(0, 0, 0, opacity / radius));
    }
    p.fillPath(barPath(bar, 18, 2), fillColor());
}
