#pragma once

#include <functional>

class QDialog;
class QWidget;

// Shows a dialog in the three ways a sheet opens: modal for one window with a completion
// handler, application-modal answering its result, or as a free window. A dialog ends with
// QDialog::done(code); the code is the sheet's result: 1 confirms, 0 cancels (what close()
// and Escape give), a few sheets use 2, 3 or -1001.
namespace SheetPresenter {

enum ResultCode { Cancel = 0, Confirm = 1, Second = 2, Third = 3, Abort = -1001 };

using CompletionHandler = std::function<void(int resultCode)>;

// Makes the dialog a window-modal child window of the window that holds parent and opens it
// (QDialog::open). When the dialog finishes, the handler (may be empty) is called once with the
// code. A dialog that was not already a child of that window is lent to it until it finishes,
// then becomes a parentless window again (hidden), so that its owner keeps it. The handler runs
// inside QDialog::done: a handler that releases the dialog uses deleteLater(). Answers false and does nothing when the dialog
// is already visible or either pointer is null.
bool openAsSheetModalForWindow(QDialog *dialog, QWidget *parent,
                               CompletionHandler completionHandler = {});

// Runs the dialog application-modally (QDialog::exec) and answers its code; answers Cancel at
// once when the dialog is already visible.
int openAsModal(QDialog *dialog);

// Shows the dialog as a free, non-modal window, centred on its screen, raised and active.
// Answers false when it is already visible.
bool openAsWindow(QDialog *dialog);

// Ends the dialog with the code (QDialog::done), however it was opened; nothing when hidden.
void endSheet(QDialog *dialog, int resultCode);

// The window a dialog opened as a sheet belongs to, or null.
QWidget *windowForSheet(const QDialog *dialog);

} // namespace SheetPresenter
