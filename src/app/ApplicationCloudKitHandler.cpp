/*
 * Turns two cloud menu commands into signals and keeps a flag for staying awake, both resting on
 * one replaceable availability function. Performing a command first validates it, and validating
 * checks the name before the availability, so nothing is emitted while the cloud is unavailable.
 */
#include "ApplicationCloudKitHandler.h"

#include "core/cloud/CloudKitCoordinator.h"

ApplicationCloudKitHandler::ApplicationCloudKitHandler(QObject *parent)
    : QObject(parent)
    , m_availability([] { return CloudKitCoordinator::sharedCloudKitCoordinator()->isCloudKitAvailable(); })
{
}

ApplicationCloudKitHandler::~ApplicationCloudKitHandler()
{
    teardown();
}

void ApplicationCloudKitHandler::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_preventingSleep = false;
    // From here on validation refuses both commands, and a late start of syncing leaves the flag
    // down.
    m_availability = [] { return false; };
}

bool ApplicationCloudKitHandler::respondsToMenuAction(const QString &action) const
{
    return action == QLatin1String("openAcceptCloudKitShareURLSheet") ||
           action == QLatin1String("hardResetSkyGrove");
}

bool ApplicationCloudKitHandler::validateMenuAction(const QString &action) const
{
    return respondsToMenuAction(action) && isCloudKitAvailable();
}

bool ApplicationCloudKitHandler::performMenuAction(const QString &action)
{
    if (!validateMenuAction(action))
        return false;
    // Validation has let only two names through, so the else is the reset; a third command needs a
    // branch of its own.
    if (action == QLatin1String("openAcceptCloudKitShareURLSheet"))
        emit acceptShareLinkRequested();
    else
        emit hardResetRequested();
    return true;
}

void ApplicationCloudKitHandler::cloudKitDatabaseHandlerDidStartSyncing()
{
    // Keeping the display awake needs a running synchronisation, which this platform lacks.
    m_preventingSleep = isCloudKitAvailable();
}

void ApplicationCloudKitHandler::cloudKitDatabaseHandlerDidFinishSyncing(
    bool anyHandlerStillSyncing)
{
    // With two databases syncing, the first to finish passes true and the flag stays up for the
    // second.
    if (!anyHandlerStillSyncing)
        m_preventingSleep = false;
}

QString ApplicationCloudKitHandler::majorVersionForContentDownloadPackageWithIdentifier(
    const QString &identifier)
{
    return identifier == QLatin1String("GeographicDatabase") ? QStringLiteral("1") : QString();
}
