#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

#include "platform/widgets/WindowTint.h"

#include <QWidget>

namespace ControlsTestHelpers {

// A top-level widget with a tint of its own.
class TintedWindow : public QWidget, public WindowTintColorProtocol
{
public:
    explicit TintedWindow(const QColor &tint = QColor())
        : m_tint(tint)
    {
    }
    void setTint(const QColor &tint) { m_tint = tint; }
    QColor customWindowTintColor() const override { return m_tint; }

private:
    QColor m_tint;
};

// A mask image: an opaque disc with a notch, transparent elsewhere.
QImage maskImage(const QSize &size = QSize(32, 32));

// Switches the application palette to a light or a dark Fusion palette and tells the controls.
void setDarkAppearance(bool dark);

// Records every menu the controls pop up instead of running a menu loop; optionally picks the
// action at pickIndex of each menu.
class MenuRecorder
{
public:
    explicit MenuRecorder(int pickIndex = -1);
    ~MenuRecorder();
    struct Shown
    {
        QStringList titles;
        QList<QAction *> actions;
        QPointer<QWidget> view;
    };
    QList<Shown> shown;

private:
    int m_pickIndex;
};

} // namespace ControlsTestHelpers
