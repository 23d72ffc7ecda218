/*
 * Fills the widget with its tint blended into the background colour, in a share that depends on
 * the interface appearance, and paints nothing if the tint is invalid.
 */
#include "PlaceLookupViewQueryParametersContainerView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QPainter>

void PlaceLookupViewQueryParametersContainerView::paintEvent(QPaintEvent *)
{
    const QColor tint = tintColorIfAvailableOrDefaultColor(this);
    if (!tint.isValid())
        return;
    const qreal fraction = CommonColorsHelper::userInterfaceAppearance() == 1 ? 0.85 : 0.95;
    QPainter painter(this);
    painter.fillRect(rect(), CommonColorsHelper::blendedColor(tint, fraction, CommonColorsHelper::predominentBackgroundColor()));
}
