#include "app/MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::MenuProvider &provider()
{
    static MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::MenuProvider p;
    return p;
}

bool &showsModally()
{
    static bool modally = true;
    return modally;
}

} // namespace

void MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::setMenuProvider(MenuProvider p)
{
    provider() = std::move(p);
}

void MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::setShowsMenusModally(bool modally)
{
    showsModally() = modally;
}

MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton(MainWindowCategoryAndFunctionSelectionView *sidebar)
    : MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton(sidebar)
{
    setToolTip(L10n::app(QStringLiteral("_MainWindow_BookmarksButtonTooltip")));
}

QImage MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::iconMask() const
{
    QImage image = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BookmarksAuxiliaryButton"),
                                                      QSize(44, 48));
    image.setDevicePixelRatio(2.0);
    return image;
}

QMenu *MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::menuForPress()
{
    ++m_menuRequests;
    if (provider())
        if (QMenu *menu = provider()(myDocument(), this))
            return menu;
    auto *menu = new QMenu(this);
    QAction *none = menu->addAction(L10n::app(QStringLiteral("_MainWindow_NoBookmarksMenuItem")));
    none->setEnabled(false);
    return menu;
}

void MainWindowCategoryAndFunctionSelectionViewBookmarksAuxiliaryButton::mouseDownWithEvent(QMouseEvent *event)
{
    QMenu *menu = menuForPress();
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    const QPoint at = mapToGlobal(rect().center());
    if (showsModally()) {
        menu->exec(at);
        delete menu;
        // The menu took the release.
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(),
                            event->button(), Qt::NoButton, event->modifiers());
        mouseReleaseEvent(&release);
        m_mouseIsInside = false;
        updateIconAnimated(true);
    } else {
        menu->popup(at);
    }
}
