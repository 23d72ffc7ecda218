#pragma once

#include <QColor>

class QWidget;

// Colours of the common controls that the shared colour helper does not give.
namespace ControlsColors {

// Whether the widget itself is drawn dark (its palette), which may differ from the
// application's appearance.
bool widgetIsDark(const QWidget *widget);

QColor primarySeparatorColor();

// Row colours of lists for a tint (invalid: untinted).
QColor tableViewBackgroundColorForTintColor(const QColor &tint);
QColor alternatingTableViewBackgroundColorForTintColor(const QColor &tint);

} // namespace ControlsColors
