#pragma once

#include "welcome/WelcomeWindowDelegate.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>

class QMessageBox;
class QWidget;

namespace WelcomeTest {

// Makes "<folder>/<name>.alrpkg" with an empty store and a metadata file; answers its path.
QString makePackage(const QString &folder, const QString &name, int persons, int families,
                    bool favorite = false, const QColor &label = QColor());

// The visible message box on (or inside) window, waiting up to timeoutMs for one; null if none.
QMessageBox *waitForMessageBox(QWidget *window, int timeoutMs = 2000);
// Clicks the message box's button with that text; false when it has none.
bool clickButton(QMessageBox *box, const QString &text);
QStringList buttonTexts(QMessageBox *box);

} // namespace WelcomeTest

// Records what the welcome window asks of the document controller.
class FakeWelcomeWindowDelegate : public WelcomeWindowDelegate
{
public:
    void openDatabaseAtURL(const QUrl &url, OpenCompletion completion) override
    {
        openedURLs.append(url);
        if (completeOpenAtOnce)
            completion(openError);
        else
            pendingCompletion = std::move(completion);
    }
    void newDatabase() override { ++newDatabaseCalls; }
    void importGedcomFile() override { ++importPanelCalls; }
    void importGedcomAtURL(const QUrl &url) override { importedURLs.append(url); }
    void showPreferences() override { ++preferencesCalls; }
    bool hasOpenDocuments() const override { return openDocuments; }
    bool isDatabaseOpenAtURL(const QUrl &url) const override { return openURLs.contains(url); }
    void checkIfWelcomeWindowShouldBeOpened() override { ++checkWelcomeWindowCalls; }

    QList<QUrl> openedURLs;
    QList<QUrl> importedURLs;
    QList<QUrl> openURLs;
    Error openError;
    bool completeOpenAtOnce = true;
    OpenCompletion pendingCompletion;
    bool openDocuments = false;
    int newDatabaseCalls = 0;
    int importPanelCalls = 0;
    int preferencesCalls = 0;
    int checkWelcomeWindowCalls = 0;
};
