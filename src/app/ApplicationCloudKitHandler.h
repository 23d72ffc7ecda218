#pragma once

#include "app/MenuCommandTarget.h"

#include <QObject>
#include <QString>

#include <functional>

// The application's part in cloud synchronisation: its two menu commands (entering a share link,
// resetting the cloud data), keeping the display awake while a synchronisation runs, and the
// major version the content downloads need. The availability is the cloud coordinator's (a test
// may give its own); on this platform nothing is available, so both commands are disabled and
// no synchronisation ever starts (no power assertion is taken).
class ApplicationCloudKitHandler : public QObject, public MenuCommandTarget
{
    Q_OBJECT
public:
    using Availability = std::function<bool()>;

    explicit ApplicationCloudKitHandler(QObject *parent = nullptr);
    ~ApplicationCloudKitHandler() override;
    void teardown();

    void setAvailability(Availability availability) { m_availability = std::move(availability); }
    bool isCloudKitAvailable() const { return m_availability && m_availability(); }

    bool respondsToMenuAction(const QString &action) const override;
    bool validateMenuAction(const QString &action) const override;
    bool performMenuAction(const QString &action) override;

    // Called by the synchronisation when one database starts or ends syncing.
    void cloudKitDatabaseHandlerDidStartSyncing();
    void cloudKitDatabaseHandlerDidFinishSyncing(bool anyHandlerStillSyncing);
    // Whether the display is kept awake (never on this platform: nothing syncs).
    bool isPreventingSleep() const { return m_preventingSleep; }

    // "1" for "GeographicDatabase", empty for every other package.
    static QString majorVersionForContentDownloadPackageWithIdentifier(const QString &identifier);

signals:
    void acceptShareLinkRequested();
    void hardResetRequested();

private:
    Availability m_availability;
    bool m_preventingSleep = false;
    bool m_tornDown = false;
};
