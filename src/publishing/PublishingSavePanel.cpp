/*
 * Puts up the panels the export flows use to ask for a file or a folder, and the alert they show
 * when writing fails. The panels are opened without blocking: each function returns at once, and
 * the chosen path arrives later through the completion, empty when the user cancelled. The save
 * panel first looks for a replacement runner kept in a static, and both ways pass their result
 * through the same step that adds the extension.
 */
#include "publishing/PublishingSavePanel.h"

#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"
#include "platform/widgets/FileChooserDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

// Holds the one runner of the whole process. It is empty until setRunner fills it, and
// beginSavePanel takes an empty one as the sign to show the real dialog.
PublishingSavePanel::Runner &runner()
{
    static PublishingSavePanel::Runner r;
    return r;
}

} // namespace

namespace PublishingSavePanel {

// With "txt", "Notes" becomes "Notes.txt", "Notes.TXT" stays as typed, and "Notes.txt.bak" becomes
// "Notes.txt.bak.txt". An empty path stays empty, which matters because callers read an empty path
// as a cancelled panel; adding a suffix there would turn a cancel into a file named ".txt".
QString pathWithExtension(const QString &path, const QString &extension)
{
    if (path.isEmpty() || extension.isEmpty())
        return path;
    const QString suffix = QLatin1Char('.') + extension;
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

void setRunner(Runner r)
{
    runner() = std::move(r);
}

void beginSavePanel(QWidget *window, const QString &proposedName, const QString &extension,
                    const Completion &completion)
{
    // Takes the result of the runner as well as that of the dialog, so a runner may return a bare
    // name. Extension and completion are captured by value because the dialog finishes long after
    // this function has returned.
    const auto finish = [extension, completion](const QString &path) {
        if (completion)
            completion(pathWithExtension(path, extension));
    };
    if (runner()) {
        runner()(window, proposedName, extension, finish);
        return;
    }
    // The caller may pass any widget inside the window; the dialog needs the top-level window to
    // be modal for it.
    QWidget *parent = window ? window->window() : nullptr;
    auto *dialog = new QFileDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Without an extension the panel names a folder to be made (a website's pages).
    if (!extension.isEmpty()) {
        dialog->setNameFilter(QStringLiteral("*.%1").arg(extension));
        // The default suffix is added before the panel checks for an existing file, so the
        // replace question covers the name that is written.
        dialog->setDefaultSuffix(extension);
    }
    // A bare name says nothing about the folder, so the panel starts in the documents folder, or
    // in the home folder when there is none. An absolute proposed path brings its own folder with
    // it through selectFile.
    if (QFileInfo(proposedName).isRelative()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        dialog->setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    }
    dialog->selectFile(PublishingSavePanel::pathWithExtension(proposedName, extension));
    // Window modality blocks only the parent window, so without a parent the dialog has to block
    // the whole application instead.
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The finished signal comes for accepting and for rejecting alike, so the completion also
    // hears of a cancel.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, finish](int result) {
        const QStringList files = dialog->selectedFiles();
        finish(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->open();
}

// Does not look at the runner, which stands in for the save panel only. The path is handed on as
// chosen, with no extension added.
void beginFolderPanel(QWidget *window, const QString &proposedName, const Completion &completion)
{
    QWidget *parent = window ? window->window() : nullptr;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto *dialog = new FileChooserDialog(parent, QString(),
                                         QDir(documents).exists() ? documents : QDir::homePath());
    dialog->setObjectName(QStringLiteral("publishingFolderPanel"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setCreatesTypedFolder(true);
    dialog->setLabelText(QFileDialog::Accept, L10n::app("_PublishingSavePanel_ChooseFolderButton"));
    dialog->selectFile(proposedName);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, completion](int result) {
        if (completion)
            completion(result == QDialog::Accepted ? dialog->chosenPath() : QString());
    });
    dialog->open();
}

void showAlertSheet(QWidget *window, const QString &messageText, const QString &informativeText)
{
    // The box's answer connection owns the alert: it goes after OK, or with the window when
    // that closes first.
    auto alert = std::make_shared<AlertPresenter>();
    alert->setAlertStyle(AlertPresenter::Style::Warning);
    alert->setMessageText(messageText);
    alert->setInformativeText(informativeText);
    alert->addButtonWithTitle(L10n::core("_Common_OKButton", "CoreCommon"));
    alert->beginSheetModalForWindow(window ? window->window() : nullptr,
                                    [alert](int) { alert->teardown(); });
}

} // namespace PublishingSavePanel
