/*
 * Declares the widget version of the presenter interface, through which the document code asks the
 * user something without touching widgets. The class has no data members: whatever a dialog needs
 * to stay alive is held by its callbacks.
 */
#pragma once

#include "ApplicationPresenter.h"

#include <QPointer>

class QWidget;

// The program's presenter: alerts, the name sheet, panels, progress windows and the welcome
// window, as windows and window-modal dialogs.
class WidgetApplicationPresenter : public ApplicationPresenter
{
public:
    WidgetApplicationPresenter();
    ~WidgetApplicationPresenter() override;

    int runModalAlert(const AlertRequest &request) override;
    // Returns before the user has answered; the completion may be empty.
    void beginAlertSheet(QWidget *window, const AlertRequest &request,
                         std::function<void(int response)> completion) override;
    void showQuestion(QWidget *window, const Question &question,
                      std::function<void(int answer)> completion) override;
    // Window-modal with a window, application-wide modal code path without one. The completion
    // gets one of the NameSheet values and the name as typed.
    void beginNameSheet(QWidget *window, const NameSheetRequest &request,
                        std::function<void(int result, const QString &name)> completion) override;
    // Blocking counterpart of beginNameSheet, with the same result values.
    int runModalNameSheet(const NameSheetRequest &request, QString *name) override;
    void askToSaveChanges(QWidget *window, const QString &displayName,
                          std::function<void(int answer)> completion) override;
    QString runImportPanel(const QStringList &extensions, const QString &startFolder) override;
    // The extensions are given without a dot or star; the patterns are built from them.
    QString runOpenPanel(const QStringList &extensions) override;
    QString runMediaFolderPanel(const QString &message, const QString &prompt,
                                const QString &startFolder) override;
    quint32 runEncodingSheet(quint32 proposed, quint32 previouslyUsed) override;
    void runImportIssuesSheet(GedcomImporterIssuesAnalyzer &analyzer) override;
    // The returned object starts closed, and its opens are counted.
    std::unique_ptr<DocumentProgressWindow> makeProgressWindow(QWidget *windowForSheet) override;
    void presentError(const Error &error) override;
    void openWelcomeWindow() override;
    void closeWelcomeWindow() override;
    bool isWelcomeWindowOpen() const override;
    QWidget *welcomeWindow() override;
};
