#include "app/MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::MenuProvider &provider()
{
    static MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::MenuProvider p;
    return p;
}

bool &showsModally()
{
    static bool modally = true;
    return modally;
}

} // namespace

void MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::setMenuProvider(MenuProvider p)
{
    provider() = std::move(p);
}

void MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::setShowsMenusModally(bool modally)
{
    showsModally() = modally;
}

MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton(MainWindowCategoryAndFunctionSelectionView *sidebar)
    : MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton(sidebar)
{
    setToolTip(L10n::app(QStringLiteral("_MainWindow_LabelsButtonTooltip")));
}

QImage MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::iconMask() const
{
    QImage image = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("LabelsAuxiliaryButton"),
                                                      QSize(44, 48));
    image.setDevicePixelRatio(2.0);
    return image;
}

QMenu *MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::menuForPress()
{
    ++m_menuRequests;
    if (provider())
        if (QMenu *menu = provider()(myDocument(), this))
            return menu;
    auto *menu = new QMenu(this);
    QAction *none = menu->addAction(L10n::app(QStringLiteral("_MainWindow_NoLabelsMenuItem")));
    none->setEnabled(false);
    return menu;
}

void MainWindowCategoryAndFunctionSelectionViewLabelsAuxiliaryButton::mouseDownWithEvent(QMouseEvent *event)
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
