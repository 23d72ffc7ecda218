#pragma once

#include "core/database/Question.h"
#include "panes/ErrorPresenter.h"
#include "platform/Error.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DocumentProgressWindow;
class GedcomImporterIssuesAnalyzer;
class QWidget;

// An alert as the document controller and the documents ask it.
struct AlertRequest
{
    QString messageText;
    QString informativeText;
    QString iconName;         // image catalog name; empty: the program's icon
    QStringList buttonTitles; // empty: one OK button
};

// The sheet that asks for a database name.
struct NameSheetRequest
{
    QString proposedName;
    QString messageText;
    QString informativeText;
    QString saveButtonTitle; // empty: the standard Save title
    QString windowTitle;
    QString iconName;
    bool showsDiscardButton = true;
};

// Everything the application shell shows to the user and waits for. The program's
// implementation uses windows, sheets and panels; tests answer programmatically.
class ApplicationPresenter : public ErrorPresenter
{
public:
    // Responses of alerts: the first button answers 1000, the second 1001, ...
    static constexpr int FirstButton = 1000;
    static constexpr int SecondButton = 1001;
    static constexpr int ThirdButton = 1002;
    enum NameSheetResult { NameSheetCancel = 0, NameSheetSave = 1, NameSheetDiscard = 2 };
    enum SaveChangesAnswer { SaveChangesSave = 0, SaveChangesDontSave = 1, SaveChangesCancel = 2 };

    ~ApplicationPresenter() override = default;

    // Application-modal alert; answers the response.
    virtual int runModalAlert(const AlertRequest &request) = 0;
    // Alert modal for the window (null: application-modal without blocking).
    virtual void beginAlertSheet(QWidget *window, const AlertRequest &request,
                                 std::function<void(int response)> completion) = 0;
    // A core question shown on the window; the answer as Question defines it.
    virtual void showQuestion(QWidget *window, const Question &question,
                              std::function<void(int answer)> completion) = 0;

    // The name sheet, modal for a window (saving) or application-modal (import).
    virtual void
    beginNameSheet(QWidget *window, const NameSheetRequest &request,
                   std::function<void(int result, const QString &name)> completion) = 0;
    virtual int runModalNameSheet(const NameSheetRequest &request, QString *name) = 0;

    // The platform's question before an edited document closes.
    virtual void askToSaveChanges(QWidget *window, const QString &displayName,
                                  std::function<void(int answer)> completion) = 0;

    // Panels; an empty answer means cancelled.
    // The import panel opens in startFolder.
    virtual QString runImportPanel(const QStringList &extensions, const QString &startFolder) = 0;
    virtual QString runOpenPanel(const QStringList &extensions)
    {
        Q_UNUSED(extensions)
        return {};
    }
    // Asks for the folder of a GEDCOM file's media, opening in startFolder; empty: cancelled.
    virtual QString runMediaFolderPanel(const QString &message, const QString &prompt,
                                        const QString &startFolder) = 0;

    // The encoding sheet and the import issues sheet.
    virtual quint32 runEncodingSheet(quint32 proposed, quint32 previouslyUsed) = 0;
    // Runs application-modally; the analyzer's chosen actions are applied once it closes.
    virtual void runImportIssuesSheet(GedcomImporterIssuesAnalyzer &analyzer) = 0;

    // A progress window: a sheet of windowForSheet, or a free window when null.
    virtual std::unique_ptr<DocumentProgressWindow> makeProgressWindow(QWidget *windowForSheet) = 0;

    // Shows an error (application-modal).
    void presentError(const Error &error) override = 0;

    // The welcome window.
    virtual void openWelcomeWindow() = 0;
    virtual void closeWelcomeWindow() = 0;
    virtual bool isWelcomeWindowOpen() const = 0;
    virtual QWidget *welcomeWindow() = 0;
};
