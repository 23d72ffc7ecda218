/*
 * Opens a menu on a left press or on Space. popUp asks the delegate first, falls back to the
 * button's own menu, and waits in ControlsMenuPresenter until the menu closes.
 */
#include "ImagePopUpButton.h"

#include "ControlsMenuPresenter.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

ImagePopUpButton::ImagePopUpButton(const QRect &frame, const QImage &image, QWidget *parent)
    : QPushButton(parent)
{
    // The geometry comes first because configureWithImage takes the icon size from size().
    setGeometry(frame);
    configureWithImage(image);
}

void ImagePopUpButton::configureWithImage(const QImage &image)
{
    m_highlightsWhenDown = true;
    m_menuOffset = QPointF(12, 6);
    setFlat(true);
    if (!image.isNull()) {
        setIcon(QIcon(QPixmap::fromImage(image)));
        setIconSize(size());
    }
}

void ImagePopUpButton::popUp()
{
    QMenu *menu = m_delegate ? m_delegate->menuForImagePopUpButton(this) : nullptr;
    const bool owned = menu != nullptr;
    if (!menu)
        menu = m_menu;
    if (!menu)
        return;
    // A command chosen in the menu may delete this button; the guard keeps the final setDown off a
    // dead object.
    QPointer<ImagePopUpButton> guard(this);
    // A command may take the delegate's menu away with its parent.
    QPointer<QMenu> guardedMenu(menu);
    if (m_highlightsWhenDown)
        setDown(true);
    ControlsMenuPresenter::popUpMenu(menu, m_menuOffset.toPoint(), this);
    if (owned && guardedMenu)
        guardedMenu->deleteLater();
    if (guard)
        setDown(false);
}

void ImagePopUpButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        popUp();
}

// Left empty so that QPushButton's release handling does not run after a press that popUp has
// already dealt with.
void ImagePopUpButton::mouseReleaseEvent(QMouseEvent *) {}

void ImagePopUpButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        popUp();
        return;
    }
    QPushButton::keyPressEvent(event);
}
