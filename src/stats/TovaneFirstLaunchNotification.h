#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Tells the first-launch service once that the program has been launched, only while the user
// allows collecting statistics (the usage statistics component exists and has the consent).
// A user default records success, a 2xx answer; until then every launch sends it again.
// Every value of the request is percent-encoded. The service address is the user default
// "FirstLaunchNotificationURL"; without a usable address (https, or http to the loopback
// address) nothing is sent.
class TovaneFirstLaunchNotification : public QObject
{
    Q_OBJECT
public:
    static constexpr int TimeoutInterval = 20000; // ms

    static TovaneFirstLaunchNotification *sharedFirstLaunch();

    static void setPreferenceKeyForFirstLaunchCheck(const QString &key);
    static void setIdentifierForFirstLaunchCheck(const QString &identifier);
    static void setFirstLaunchVersion(qint32 version);
    static QString completeKeyForFirstLaunch();

    // Sends the notification unless it has succeeded before or there is no consent.
    // Asynchronous; the result is written on this object's (the main) thread.
    void checkFirstLaunch();

    // The request's address for the service address given (empty when it is not usable).
    static QUrl requestURL(const QUrl &serviceAddress);
    bool isRequestInFlight() const { return !m_reply.isNull(); }

    void teardown();
    ~TovaneFirstLaunchNotification() override;

private:
    TovaneFirstLaunchNotification() = default;
    void requestFinished(QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
};
