/*
 * Turns a mouse press into a menu: menuForPress gets one from the subclass's provider or builds a
 * placeholder, and mouseDownWithEvent shows it, waiting for it or not as the subclass says.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMenu>
#include <QMouseEvent>

MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton::MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton(
    MainWindowCategoryAndFunctionSelectionView *sidebar, const QString &tooltipKey,
    const QString &iconName, const QString &emptyMenuItemKey)
    : MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton(sidebar)
    , m_iconName(iconName)
    , m_emptyMenuItemKey(emptyMenuItemKey)
{
    setToolTip(L10n::app(tooltipKey));
}

QImage MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton::iconMask() const
{
    // 44 by 48 pixels at a ratio of 2 make an icon of 22 by 24 points.
    QImage image = TQDrawing_ImagesHelper::imageNamed(m_iconName, QSize(44, 48));
    image.setDevicePixelRatio(2.0);
    return image;
}

QMenu *MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton::menuForPress()
{
    ++m_menuRequests;
    const MenuProvider &provider = menuProvider();
    // An empty provider and one that returns null both lead to the placeholder, a single disabled
    // item, so the result is never null.
    if (provider)
        if (QMenu *menu = provider(myDocument(), this))
            return menu;
    auto *menu = new QMenu(this);
    QAction *none = menu->addAction(L10n::app(m_emptyMenuItemKey));
    none->setEnabled(false);
    return menu;
}

void MainWindowCategoryAndFunctionSelectionViewMenuAuxiliaryButton::mouseDownWithEvent(QMouseEvent *event)
{
    QMenu *menu = menuForPress();
    // Needed for popup, which returns at once and leaves nobody to delete the menu. The modal
    // branch deletes it itself.
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    const QPoint at = mapToGlobal(rect().center());
    if (showsMenusModally()) {
        menu->exec(at);
        delete menu;
        // The menu took the release.
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(),
                            event->button(), Qt::NoButton, event->modifiers());
        // Ends the press for this button, using the position and button of the original event.
        mouseReleaseEvent(&release);
        m_mouseIsInside = false;
        updateIconAnimated(true);
    } else {
        menu->popup(at);
    }
}
