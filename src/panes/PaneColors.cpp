/*
 * Hands each request on to the shared colour helpers and keeps no state of its own, so a caller
 * that stores a colour has to ask again when the tint or appearance changes.
 */
#include "panes/PaneColors.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

namespace PaneColors {

QColor predominantBackgroundColor()
{
    return CommonColorsHelper::predominentBackgroundColor();
}

QColor invertedPredominantBackgroundColor()
{
    return CommonColorsHelper::invertedPredominantBackgroundColor();
}

QColor predominantBackgroundColorShiftedToInvertedByFactor(double factor)
{
    return CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(factor);
}

bool isDarkAppearance()
{
    return CommonColorsHelper::isDarkAppearance();
}

QColor blended(const QColor &color, double fraction, const QColor &other)
{
    return CommonColorsHelper::blendedColor(color, fraction, other);
}

QColor tintColorIfAvailableOrNull(const QWidget *view)
{
    // The leading :: names the global function; a bare name would find this namespace's own
    // function as well.
    return ::tintColorIfAvailableOrNull(view);
}

QColor tintColorIfAvailableOrDefaultColor(const QWidget *view)
{
    return ::tintColorIfAvailableOrDefaultColor(view);
}

QColor defaultTintColor()
{
    return CommonColorsHelper::generalAppTintColor();
}

} // namespace PaneColors
