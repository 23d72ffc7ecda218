#pragma once

#include <QColor>

class QWidget;

// The colours the pane framework draws with, until the shared colour helpers of the platform
// widgets are in place: the predominant background, its inverse, light or dark appearance, and
// colour blending. Read from the application palette.
namespace PaneColors {

QColor predominantBackgroundColor();
QColor invertedPredominantBackgroundColor();
// The background moved towards its inverse by factor (0 leaves it as it is).
QColor predominantBackgroundColorShiftedToInvertedByFactor(double factor);
bool isDarkAppearance();
// (1 - fraction) * color + fraction * other, per component (alpha included).
QColor blended(const QColor &color, double fraction, const QColor &other);

// The tint a view draws with: the nearest custom tint of the view, its ancestors or its window
// (see setCustomTintColor), or an invalid colour.
QColor tintColorIfAvailableOrNull(const QWidget *view);
// The same with the program's default tint when none is set.
QColor tintColorIfAvailableOrDefaultColor(const QWidget *view);
QColor defaultTintColor();
// Marks a view (a window, an outer pane view) as answering a custom tint; invalid removes it.
void setCustomTintColor(QWidget *view, const QColor &color);
QColor customTintColor(const QWidget *view);

} // namespace PaneColors
