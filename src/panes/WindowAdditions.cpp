#include "panes/WindowAdditions.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {

void runEventLoopBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

namespace WindowAdditions {

QSize sizeForSheetWithXSpacing(const QWidget *window, int xSpacing, int ySpacing,
                               const QSize &maximumSize)
{
    if (!window)
        return {};
    return QSize(qMin(maximumSize.width(), window->width() - xSpacing),
                 qMin(maximumSize.height(), window->height() - ySpacing));
}

QWidget *findRootParentWindow(QWidget *window)
{
    if (!window)
        return nullptr;
    QWidget *top = window->window();
    QWidget *parent = top->parentWidget();
    return parent ? findRootParentWindow(parent->window()) : top;
}

void instantlyMakeKeyAndOrderFront(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    runEventLoopBriefly();
}

void instantlyClose(QWidget *window)
{
    if (!window)
        return;
    window->close();
    runEventLoopBriefly();
}

void instantlyRedisplaySubview(QWidget *view)
{
    if (!view)
        return;
    view->update();
    runEventLoopBriefly();
}

} // namespace WindowAdditions
