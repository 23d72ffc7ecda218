#pragma once

#include <QColor>

class QWidget;

// The colours the pane framework draws with: the shared colours of the platform and the tint
// of the nearest view or window that answers one.
namespace PaneColors {

QColor predominantBackgroundColor();
QColor invertedPredominantBackgroundColor();
// The background moved towards its inverse by factor (0 leaves it as it is).
QColor predominantBackgroundColorShiftedToInvertedByFactor(double factor);
bool isDarkAppearance();
// (1 - fraction) * color + fraction * other, per component.
QColor blended(const QColor &color, double fraction, const QColor &other);

QColor tintColorIfAvailableOrNull(const QWidget *view);
QColor tintColorIfAvailableOrDefaultColor(const QWidget *view);
QColor defaultTintColor();

} // namespace PaneColors
