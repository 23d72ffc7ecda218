#pragma once

#include "core/places/PlaceLookupControllerResultPlace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The optional online geocoder: a service at the address the user set (setting
// "PlaceLookupOnlineGeocoderURL"; empty, and so off, by default) answering the common JSON search
// format, an array of objects with "lat", "lon", "display_name", "type" and
// "address"/"country_code". Only addresses WebAddress allows are used (https, or plain http to a
// literal loopback address); at most one request a second, 10 seconds in all and 1 MB per
// reply, no redirects, and a User-Agent naming the program. Results are marked as online; a failure becomes a note and no results.
class PlaceLookupOnlineGeocoder : public QObject
{
    Q_OBJECT
public:
    static inline const QString AddressDefaultsKey = QStringLiteral("PlaceLookupOnlineGeocoderURL");
    static constexpr int TimeoutMilliseconds = 10000;
    static constexpr qint64 MaximumReplyBytes = 1024 * 1024;
    static constexpr int MinimumRequestIntervalMilliseconds = 1000;
    static constexpr int MaximumResults = 20;

    explicit PlaceLookupOnlineGeocoder(QObject *parent = nullptr);
    ~PlaceLookupOnlineGeocoder() override;

    // The address from the setting; empty when unset or not allowed.
    static QUrl configuredAddress();
    // The results of a reply body; ok is false when it is not the expected format.
    static PlaceLookupResultPlaces resultsFromReply(const QByteArray &body, bool *ok);

    // The longest a reply may take in all (and stay silent): 10 seconds unless set (tests).
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

    using Handler = std::function<void(const PlaceLookupResultPlaces &results, const QString &note)>;
    // Searches the name (and country) at the address; the handler runs on the main thread, once.
    void search(const QUrl &address, const QString &name, const QString &country, Handler handler);

private:
    void start(const QUrl &url, Handler handler);

    QNetworkAccessManager *m_network;
    QElapsedTimer m_lastRequest;
    int m_timeout = TimeoutMilliseconds;
};
