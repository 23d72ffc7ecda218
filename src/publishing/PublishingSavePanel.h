#pragma once

#include <QString>

#include <functional>

class QWidget;

// The save panel of the export flows: modal for the window that holds the given widget, with a
// proposed name and one allowed extension. The panel asks before it replaces an existing file.
// The completion gets the chosen path (with the extension added when the typed name lacks it),
// or an empty path when the user cancelled.
namespace PublishingSavePanel {

using Completion = std::function<void(const QString &path)>;
using Runner = std::function<void(QWidget *window, const QString &proposedName,
                                  const QString &extension, const Completion &completion)>;

void beginSavePanel(QWidget *window, const QString &proposedName, const QString &extension,
                    const Completion &completion);

// The folder panel of the exports that write a folder (a website's pages): modal for the
// window, it chooses an existing folder (an earlier export's, or any other, which the export
// then asks about) or makes the folder whose name is typed; the proposed name stands in the name
// field. The completion gets the folder's path, or an empty path when the user cancelled.
void beginFolderPanel(QWidget *window, const QString &proposedName, const Completion &completion);

// Replaces the panel (tests); an empty runner restores it.
void setRunner(Runner runner);

// The path with ".<extension>" appended unless it already ends so (ignoring case).
QString pathWithExtension(const QString &path, const QString &extension);

// An alert with one OK button, modal for the window that holds the widget (application-modal
// without blocking when there is none); it releases itself when it ends.
void showAlertSheet(QWidget *window, const QString &messageText, const QString &informativeText);

} // namespace PublishingSavePanel
