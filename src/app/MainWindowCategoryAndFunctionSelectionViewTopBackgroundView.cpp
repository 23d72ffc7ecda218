/*
 * Fills its whole area with the predominant background colour, thinned by an alpha that is looked
 * up at each paint, so a repaint after an appearance change picks up the new value.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewTopBackgroundView.h"

#include "platform/CommonColorsHelper.h"

#include <QPainter>

MainWindowCategoryAndFunctionSelectionViewTopBackgroundView::
    MainWindowCategoryAndFunctionSelectionViewTopBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    // Clicks fall through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

qreal MainWindowCategoryAndFunctionSelectionViewTopBackgroundView::backgroundAlpha()
{
    return CommonColorsHelper::isDarkAppearance() ? 0.25 : 0.3;
}

void MainWindowCategoryAndFunctionSelectionViewTopBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor color = CommonColorsHelper::predominentBackgroundColor();
    color.setAlphaF(backgroundAlpha());
    p.fillRect(rect(), color);
}
