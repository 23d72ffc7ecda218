#pragma once

#include "platform/Error.h"

#include <QUrl>

#include <functional>

class QWidget;

// What the welcome window needs of the application's document controller. The application
// connects one object (WelcomeWindowController::setDelegate); without one the actions do nothing.
// Every call comes on the main thread.
class WelcomeWindowDelegate
{
public:
    using OpenCompletion = std::function<void(const Error &error)>;

    virtual ~WelcomeWindowDelegate() = default;

    // Opens (migrating older files) the database at url and shows it; the document controller
    // closes the welcome window before the document appears. The completion runs once, with a
    // null error on success.
    virtual void openDatabaseAtURL(const QUrl &url, OpenCompletion completion) = 0;
    // "New family tree": asks for a name and creates the database.
    virtual void newDatabase() {}
    // "Open…": lets the user choose a database file anywhere.
    virtual void openDatabase() {}
    // "Import GEDCOM…": runs the import panel.
    virtual void importGedcomFile() {}
    // A GEDCOM file dropped on the list.
    virtual void importGedcomAtURL(const QUrl &url) { Q_UNUSED(url) }
    // "Sample tree": opens the sample family tree.
    virtual void openSampleTree() {}
    virtual bool hasSampleTree() const { return false; }
    // "Backups…": the backup organiser, shown on the welcome window.
    virtual void showPreferences() {}
    virtual void openUserGuide() {}
    virtual void beginTerminate() {}

    // True while at least one document is open.
    virtual bool hasOpenDocuments() const { return false; }
    // True while the database at url is open or being converted: it cannot be renamed or deleted.
    virtual bool isDatabaseOpenAtURL(const QUrl &url) const
    {
        Q_UNUSED(url)
        return false;
    }
    // After a failed opening: shows the welcome window again when no document is open.
    virtual void checkIfWelcomeWindowShouldBeOpened() {}
};
