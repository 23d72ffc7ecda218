/*
 * Supplies the title's text, font and colour to the painting base class, whose paint event calls
 * these getters; the setters therefore only store a value and ask for a repaint.
 */
#include "app/PlaceholderPaneContentViewTitleView.h"

#include "panes/PaneColors.h"
#include "platform/TQDrawing_FontHelper.h"

PlaceholderPaneContentViewTitleView::PlaceholderPaneContentViewTitleView(PaneCategory *category,
                                                                         QWidget *parent)
    : PlaceholderPaneContentViewTextView(parent)
    , m_category(category)
{
}

void PlaceholderPaneContentViewTitleView::setPaneCategory(PaneCategory *category)
{
    m_category = category;
    update();
}

QString PlaceholderPaneContentViewTitleView::text() const
{
    return m_category ? m_category->title() : QString();
}

QFont PlaceholderPaneContentViewTitleView::textFont() const
{
    // A scale of 0.5 gives size 40; a tiny one such as 0.005 would round to 0, so 1 is the lower
    // limit.
    return TQDrawing_FontHelper::semiboldSystemFontOfSize(qMax(1, qRound(80 * m_scale)));
}

void PlaceholderPaneContentViewTitleView::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    update();
}

QColor PlaceholderPaneContentViewTitleView::textColor() const
{
    QColor color = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    color.setAlphaF(windowIsMain() ? 1.0 : 0.5);
    return color;
}
