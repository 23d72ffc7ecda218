/*
 * Supplies the text, font and colour of the overview's message; the text can be replaced while the
 * view stays in place.
 */
#include "app/PlaceholderPaneContentViewSubTitleView.h"

#include "panes/PaneColors.h"
#include "platform/TQDrawing_FontHelper.h"

PlaceholderPaneContentViewSubTitleView::PlaceholderPaneContentViewSubTitleView(const QString &subTitle,
                                                                               QWidget *parent)
    : PlaceholderPaneContentViewTextView(parent)
    , m_subTitle(subTitle)
{
}

void PlaceholderPaneContentViewSubTitleView::setSubTitle(const QString &subTitle)
{
    m_subTitle = subTitle;
    // Schedules a repaint; the geometry stays as the overview set it.
    update();
}

QFont PlaceholderPaneContentViewSubTitleView::textFont() const
{
    return TQDrawing_FontHelper::systemFontOfSize(18);
}

QColor PlaceholderPaneContentViewSubTitleView::textColor() const
{
    QColor color = PaneColors::tintColorIfAvailableOrDefaultColor(this);
    // Overwrites the alpha of the tint colour: 0.8 in the main window, half of that elsewhere.
    color.setAlphaF(windowIsMain() ? 0.8 : 0.4);
    return color;
}
