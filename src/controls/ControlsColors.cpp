/*
 * Derives separator and list row colours from the shared colour helper, using larger factors for
 * rows in dark appearance than in light. Row colours follow the application's appearance, whereas
 * widgetIsDark judges a single widget by its palette.
 */
#include "ControlsColors.h"

#include "platform/CommonColorsHelper.h"

#include <QPalette>
#include <QWidget>

namespace ControlsColors {

bool widgetIsDark(const QWidget *widget)
{
    if (!widget)
        return CommonColorsHelper::isDarkAppearance();
    // A lightness of exactly 0.5 counts as light.
    return CommonColorsHelper::lightnessOfColor(widget->palette().color(QPalette::Window)) < 0.5;
}

QColor primarySeparatorColor()
{
    return CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.18);
}

QColor tableViewBackgroundColorForTintColor(const QColor &tint)
{
    const QColor base = CommonColorsHelper::predominentBackgroundColor();
    if (!tint.isValid())
        return base;
    return CommonColorsHelper::blendedColor(
        base, CommonColorsHelper::isDarkAppearance() ? 0.03 : 0.015, tint);
}

QColor alternatingTableViewBackgroundColorForTintColor(const QColor &tint)
{
    const bool dark = CommonColorsHelper::isDarkAppearance();
    // The shift comes before the tint, so alternating rows get it even when the tint is invalid.
    const QColor shifted = CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(
        dark ? 0.05 : 0.035);
    if (!tint.isValid())
        return shifted;
    return CommonColorsHelper::blendedColor(shifted, dark ? 0.06 : 0.04, tint);
}

} // namespace ControlsColors
