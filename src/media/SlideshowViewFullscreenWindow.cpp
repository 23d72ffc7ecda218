/*
 * Takes the slideshow view as its child, keeps it stretched over the whole window and gives it the
 * keyboard focus when shown, so that the arrow keys and Escape reach it.
 */
#include "media/SlideshowViewFullscreenWindow.h"

#include "media/SlideshowView.h"

#include <QGuiApplication>
#include <QScreen>

SlideshowViewFullscreenWindow::SlideshowViewFullscreenWindow(SlideshowView *view)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_view(view)
{
    // Otherwise close() would just hide the window, and the view with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setPalette(QPalette(Qt::black));
    setAutoFillBackground(true);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
}

SlideshowViewFullscreenWindow::~SlideshowViewFullscreenWindow() = default;

void SlideshowViewFullscreenWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}

void SlideshowViewFullscreenWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activateWindow();
    if (m_view)
        m_view->setFocus(Qt::ActiveWindowFocusReason);
}
