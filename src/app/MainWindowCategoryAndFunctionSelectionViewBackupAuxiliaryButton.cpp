/*
 * Passes each press of the backup button to one handler shared by the whole program. The handler
 * is looked up at press time, so installing another one also changes what existing buttons do.
 */
#include "app/MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

namespace {

MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::Handler &handler()
{
    static MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::Handler h;
    return h;
}

} // namespace

void MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::setOpenBackupSettingsHandler(Handler h)
{
    handler() = std::move(h);
}

MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::
    MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton(
        MainWindowCategoryAndFunctionSelectionView *sidebar)
    : MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton(sidebar)
{
    setToolTip(L10n::app(QStringLiteral("_MainWindow_BackupButtonTooltip")));
}

QImage MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::iconMask() const
{
    QImage image = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BackupAuxiliaryButton"),
                                                      QSize(44, 48));
    // A ratio of 2.0 makes the requested 44 x 48 pixels count as 22 x 24 logical ones, the size
    // the base class reports as required.
    image.setDevicePixelRatio(2.0);
    return image;
}

void MainWindowCategoryAndFunctionSelectionViewBackupAuxiliaryButton::mouseDownWithEvent(QMouseEvent *)
{
    // The document is null when the sidebar has no pane controller, so a handler has to cope with
    // that.
    if (handler())
        handler()(myDocument(), this);
}
