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

namespace ControlsTestHelpers {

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
