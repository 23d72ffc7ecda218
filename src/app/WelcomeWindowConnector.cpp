/*
 * Turns what the user does in the welcome window into calls on the document controller, and
 * answers the window's questions about open documents and the sample tree. Opening runs along two
 * paths: openDatabaseAtURL passes the error back to its caller, while importGedcomAtURL has the
 * controller present it. The open panel and the sample tree both take the second path. The
 * controller pointer is used without a null check, so it must be valid for as long as the
 * connector is used.
 */
#include "WelcomeWindowConnector.h"

#include "panes/UnavailableFeatureAlert.h"
#include "ApplicationPresenter.h"
#include "MyDocumentController.h"
#include "core/database/DatabaseConverter.h"
#include "core/database/DatabasesManager.h"
#include "core/store/PackageFormat.h"
#include "platform/L10n.h"
#include "welcome/PreferenceWindowController.h"

#include <QDir>
#include <QFileInfo>

WelcomeWindowConnector::WelcomeWindowConnector(MyDocumentController *controller)
    : m_controller(controller)
{
}

void WelcomeWindowConnector::openDatabaseAtURL(const QUrl &url, OpenCompletion completion)
{
    m_controller->openDocumentWithContentsOfURL(
        url, true, [completion](MyDocument *, bool, const Error &error) {
            // The completion is called on success too, then with a null error; it may also be
            // empty.
            if (completion)
                completion(error);
        });
}

void WelcomeWindowConnector::newDatabase()
{
    m_controller->openUntitledDocumentAndDisplay(true);
}

void WelcomeWindowConnector::openDatabase()
{
    ApplicationPresenter *presenter = m_controller->presenter();
    if (!presenter)
        return;
    // The panel is limited to database packages, and an empty path means that nothing was chosen.
    const QString path = presenter->runOpenPanel({PackageFormat::PackageExtension});
    if (path.isEmpty())
        return;
    importGedcomAtURL(QUrl::fromLocalFile(path));
}

void WelcomeWindowConnector::importGedcomFile()
{
    m_controller->importGedcomFile();
}

void WelcomeWindowConnector::importGedcomAtURL(const QUrl &url)
{
    // The callback captures the controller, not this object, so it does not depend on the
    // connector still existing when the opening ends.
    MyDocumentController *controller = m_controller;
    controller->openDocumentWithContentsOfURL(url, true,
                                              [controller](MyDocument *, bool, const Error &error) {
                                                  if (!error.isNull())
                                                      controller->presentError(error);
                                              });
}

QString WelcomeWindowConnector::sampleTreePath()
{
    // The file name comes from the localized tree name, so the path depends on the language in
    // use; the name is cleaned before it becomes part of a path.
    return QDir(DatabasesManager::sharedDatabasesManager().localDatabasesPath())
        .filePath(DatabasesManager::cleanedDatabaseName(
                      L10n::app("_MyDocumentController_SampleTreeName")) +
                  QStringLiteral(".") + PackageFormat::PackageExtension);
}

void WelcomeWindowConnector::openSampleTree()
{
    if (hasSampleTree())
        importGedcomAtURL(QUrl::fromLocalFile(sampleTreePath()));
}

bool WelcomeWindowConnector::hasSampleTree() const
{
    // A database package is a folder, so a plain file of the same name does not count as the
    // sample tree.
    return QFileInfo(sampleTreePath()).isDir();
}

void WelcomeWindowConnector::showPreferences()
{
    if (PreferenceWindowController *preferences = m_controller->preferenceWindowController())
        preferences->open();
}

void WelcomeWindowConnector::openUserGuide()
{
    m_controller->openUserGuide();
}

void WelcomeWindowConnector::beginTerminate()
{
    m_controller->beginTerminate();
}

bool WelcomeWindowConnector::hasOpenDocuments() const
{
    return !m_controller->documents().isEmpty();
}

bool WelcomeWindowConnector::isDatabaseOpenAtURL(const QUrl &url) const
{
    // A database that is still being migrated has no document yet, but counts as open here.
    return m_controller->documentForURL(url) != nullptr ||
           DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(url);
}

void WelcomeWindowConnector::checkIfWelcomeWindowShouldBeOpened()
{
    m_controller->checkIfWelcomeWindowShouldBeOpened();
}
