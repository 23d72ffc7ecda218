#pragma once

#include <QColor>

class QWidget;

// A window's own tint colour (a main window answers the colour of its selected category).
// Top-level widgets implement it; the views inside read the tint with
// tintColorIfAvailableOrNull / tintColorIfAvailableOrDefaultColor.
class WindowTintColorProtocol
{
public:
    virtual ~WindowTintColorProtocol() = default;
    // The window's tint; an invalid colour when it has none.
    virtual QColor customWindowTintColor() const = 0;
    // A further window to ask when this one has no tint of its own (a sheet answers its
    // parent window). Null by default.
    virtual QWidget *additionalWindowToAskForTintColor() const { return nullptr; }
};

// A widget that redraws for a changed tint in its own way; widgets that do not implement it
// are simply repainted (update()).
class TintColorObserver
{
public:
    virtual ~TintColorObserver() = default;
    virtual void tintColorHasBeenChangedForced(bool forced) = 0;
};

// The tint that applies to the widget: the first widget from it up to its window that
// implements WindowTintColorProtocol answers its tint, or when that is invalid, its additional
// window is asked the same way. Invalid when nothing answers (or for a null widget).
QColor tintColorIfAvailableOrNull(const QWidget *widget);
// The same, or CommonColorsHelper::generalAppTintColor() when there is none.
QColor tintColorIfAvailableOrDefaultColor(const QWidget *widget);
// Tells the window and every widget inside it that the tint changed: TintColorObserver widgets
// get tintColorHasBeenChangedForced(forced), all others update().
void tintColorHasBeenChangedForced(QWidget *window, bool forced = false);
