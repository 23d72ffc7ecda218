/*
 * Puts a hidden dialog on screen as a window-modal sheet, an application-modal dialog or a free
 * window, and refuses one that is already visible. A sheet leaves two marks on the dialog, its
 * parent window in a dynamic property and its modality, and the finished signal undoes both before
 * the caller's handler runs. Ending a dialog goes through QDialog::done, which raises that signal.
 */
#include "SheetPresenter.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace {
const char *const SheetParentProperty = "arborloreSheetParentWindow";

void centerOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // The frame is centred rather than the client area because move() places a window by its frame
    // corner: a 400x300 frame on a 1920x1040 area at (0, 0) goes to (760, 370).
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}
} // namespace

namespace SheetPresenter {

bool openAsSheetModalForWindow(QDialog *dialog, QWidget *parent,
                               CompletionHandler completionHandler)
{
    if (!dialog || !parent || dialog->isVisible())
        return false;
    QWidget *window = parent->window();
    // A parent inside the dialog itself resolves to the dialog, which cannot be its own sheet
    // parent.
    if (window == dialog)
        return false;
    const bool reparented = dialog->parentWidget() != window;
    // setParent() takes the window flags anew; Qt::Dialog makes sure the dialog stays a window
    // instead of being embedded in its parent.
    if (reparented)
        dialog->setParent(window, dialog->windowFlags() | Qt::Dialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setProperty(SheetParentProperty,
                        QVariant::fromValue(static_cast<QObject *>(window)));

    auto called = std::make_shared<bool>(false);
    QPointer<QDialog> guardedDialog(dialog);
    auto handler = std::make_shared<CompletionHandler>(std::move(completionHandler));
    QObject::connect(
        dialog, &QDialog::finished, dialog,
        [guardedDialog, called, handler, reparented](int result) {
            if (*called)
                return;
            *called = true;
            if (guardedDialog) {
                guardedDialog->setProperty(SheetParentProperty, QVariant());
                // Back to a window of its own: the parent must not own (and delete) a dialog
                // that was only lent to it.
                if (reparented)
                    guardedDialog->setParent(nullptr, guardedDialog->windowFlags());
                guardedDialog->setWindowModality(Qt::NonModal);
            }
            if (*handler)
                (*handler)(result);
        },
        Qt::SingleShotConnection);
    dialog->open();
    return true;
}

int openAsModal(QDialog *dialog)
{
    if (!dialog || dialog->isVisible())
        return Cancel;
    dialog->setWindowModality(Qt::ApplicationModal);
    const int result = dialog->exec();
    dialog->setWindowModality(Qt::NonModal);
    return result;
}

bool openAsWindow(QDialog *dialog)
{
    if (!dialog || dialog->isVisible())
        return false;
    dialog->setWindowModality(Qt::NonModal);
    centerOnScreen(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

void endSheet(QDialog *dialog, int resultCode)
{
    // done() emits finished even for a hidden dialog, so the check keeps a late call from
    // reporting a second result.
    if (dialog && dialog->isVisible())
        dialog->done(resultCode);
}

QWidget *windowForSheet(const QDialog *dialog)
{
    if (!dialog)
        return nullptr;
    return qobject_cast<QWidget *>(dialog->property(SheetParentProperty).value<QObject *>());
}

} // namespace SheetPresenter
