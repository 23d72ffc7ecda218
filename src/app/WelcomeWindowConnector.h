/*
 * Implements the welcome window's delegate on top of one document controller, so that the window
 * needs no knowledge of documents. It holds no state beyond that pointer.
 */
#pragma once

#include "welcome/WelcomeWindowDelegate.h"

class MyDocumentController;

// Connects the welcome window's actions to the document controller.
class WelcomeWindowConnector : public WelcomeWindowDelegate
{
public:
    explicit WelcomeWindowConnector(MyDocumentController *controller);

    // Errors reach the completion only; nothing is presented to the user here.
    void openDatabaseAtURL(const QUrl &url, OpenCompletion completion) override;
    void newDatabase() override;
    void openDatabase() override;
    void importGedcomFile() override;
    void importGedcomAtURL(const QUrl &url) override;
    void openSampleTree() override;
    bool hasSampleTree() const override;
    void showPreferences() override;
    void openUserGuide() override;
    void beginTerminate() override;
    bool hasOpenDocuments() const override;
    bool isDatabaseOpenAtURL(const QUrl &url) const override;
    void checkIfWelcomeWindowShouldBeOpened() override;

    // Where the copied sample tree lives.
    static QString sampleTreePath();

private:
    // Not owned: it is never deleted here and has to outlive the connector.
    MyDocumentController *m_controller = nullptr;
};
