#include "merge/BulkChangeGuard.h"

#include "core/database/BackupRestoreManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("DatabaseMaintenance"));
}

// The package that can be backed up, or null.
CoreDataPackageController *backupablePackage(ManagedObjectContext *context)
{
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    if (!package || package->isTemporary() || package->packagePath().isEmpty())
        return nullptr;
    return package;
}

// Saves what is open, so that the backup holds the tree as the user sees it, and backs it up.
Error backUp(CoreDataPackageController *package)
{
    if (!package->isInReadOnlyMode())
        if (Error e = package->save())
            return e;
    return BackupRestoreManager::sharedBackupRestoreManager().createBackupSynchronously(
        package->packagePath(), BackupRestoreManagerAvailableBackup::ManualBackup, 0);
}

// Activates the window, or, when it has closed meanwhile (a dialog that ends with its alert),
// the window it was open on.
void bringToFront(QWidget *window)
{
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!window)
        return;
    // A dialog or alert still open on the window is what gets the keyboard; one of another
    // window keeps it.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        QWidget *on = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        if (modal != window && on != window)
            return;
        window = modal;
    }
    if (QApplication::activeWindow() == window)
        return;
    window->raise();
    window->activateWindow();
}

} // namespace

QStringList BulkChangeGuard::buttonTitles(bool canBackUp)
{
    QStringList titles;
    if (canBackUp)
        titles << text("_DatabaseMaintenance_BackUpAndContinueButton");
    titles << text("_DatabaseMaintenance_ContinueButton")
           << L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon"));
    return titles;
}

void BulkChangeGuard::performAsOneUndoStep(ManagedObjectContext *context, const QString &actionName,
                                           const std::function<void()> &work)
{
    if (!context || !work)
        return;
    context->beginUndoGrouping(actionName);
    work();
    context->processPendingChanges();
    context->endUndoGrouping();
}

void BulkChangeGuard::run(const Request &request)
{
    CoreDataPackageController *package = backupablePackage(request.context);
    const bool canBackUp = package != nullptr;
    QPointer<QWidget> window = request.window;
    QPointer<ManagedObjectContext> context = request.context;
    const Request kept = request;
    showAlert(request.window, request.message,
              request.informative + QStringLiteral("\n\n") + text("_DatabaseMaintenance_BackUpFirstQuestion"),
              buttonTitles(canBackUp), [kept, canBackUp, window, context](int response) {
                  const int first = AlertPresenter::FirstButtonReturn;
                  const bool backUpFirst = canBackUp && response == first;
                  const bool proceed = backUpFirst || response == (canBackUp ? first + 1 : first);
                  auto finish = [&kept](bool changed) {
                      if (kept.finished)
                          kept.finished(changed);
                  };
                  if (!proceed || !context) {
                      finish(false);
                      return;
                  }
                  if (backUpFirst) {
                      CoreDataPackageController *package = backupablePackage(context);
                      const Error e = package ? backUp(package) : Error();
                      if (e || !package) {
                          showAlert(window, text("_DatabaseMaintenance_BackupFailedMessage"),
                                    e.localizedDescription(),
                                    {L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon"))});
                          finish(false);
                          return;
                      }
                  }
                  if (kept.undoable)
                      performAsOneUndoStep(context, kept.undoActionName, kept.work);
                  else if (kept.work)
                      kept.work();
                  finish(true);
              });
}

void BulkChangeGuard::showAlert(QWidget *window, const QString &message, const QString &informative,
                                const QStringList &buttons, const std::function<void(int response)> &handler)
{
    // The box's answer connection owns the alert: it goes once answered, or with the window
    // when that closes first.
    auto alert = std::make_shared<AlertPresenter>();
    alert->setMessageText(message);
    alert->setInformativeText(informative);
    for (const QString &title : buttons)
        alert->addButtonWithTitle(title);
    // Once answered, the window the work ran in is the one in front with the keyboard again:
    // the system may have handed activation to another open tree while the dialog before the
    // alert closed, and the next command must not go to that one.
    QPointer<QWidget> owner = window ? window->window() : nullptr;
    alert->beginSheetModalForWindow(window, [alert, handler, owner](int response) {
        if (handler)
            handler(response);
        alert->teardown();
        bringToFront(owner);
        // Once more after the closing box has handed activation on.
        QTimer::singleShot(0, owner, [owner] { bringToFront(owner); });
    });
}
