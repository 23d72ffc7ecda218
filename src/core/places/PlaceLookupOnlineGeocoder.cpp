/*
 * Asks a web service for places by name and turns its JSON answer into results marked as online. A
 * search checks the address and name, builds the query, and sends it at once or after a delay
 * measured from the last request sent. The reply then passes checks for time, status, size and
 * format before it is parsed. The handler receives results together with a note, which is empty
 * unless something failed. An empty list with an empty note therefore means that nothing was
 * found, or that the name was blank.
 */
#include "PlaceLookupOnlineGeocoder.h"

#include "core/web/NetworkDeadline.h"
#include "core/web/WebAddress.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace {

QString noteText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CorePlaceLookup"));
}

} // namespace

PlaceLookupOnlineGeocoder::PlaceLookupOnlineGeocoder(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // Redirects are not followed, because the target would not have gone through the address
    // check.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

PlaceLookupOnlineGeocoder::~PlaceLookupOnlineGeocoder() = default;

QUrl PlaceLookupOnlineGeocoder::configuredAddress()
{
    const QString text = UserDefaults::standardUserDefaults().stringForKey(AddressDefaultsKey).trimmed();
    if (text.isEmpty())
        return {};
    // Strict mode makes malformed text an invalid URL, where the default mode would try to repair
    // it.
    const QUrl address(text, QUrl::StrictMode);
    return WebAddress::isAllowedAddress(address) ? address : QUrl();
}

PlaceLookupResultPlaces PlaceLookupOnlineGeocoder::resultsFromReply(const QByteArray &body, bool *ok)
{
    PlaceLookupResultPlaces results;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // An empty array is a valid answer without matches; a JSON object or broken text is not. The
    // caller may pass null for ok.
    if (ok)
        *ok = error.error == QJsonParseError::NoError && document.isArray();
    if (!document.isArray())
        return results;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        bool latitudeOk = false;
        bool longitudeOk = false;
        // Going through a string accepts both "lat": "51.5" and "lat": 51.5. A missing value
        // becomes an empty string, which fails the conversion.
        const double latitude = object.value(QStringLiteral("lat")).toVariant().toString().toDouble(&latitudeOk);
        const double longitude = object.value(QStringLiteral("lon")).toVariant().toString().toDouble(&longitudeOk);
        const QString displayName = object.value(QStringLiteral("display_name")).toString().left(500);
        // One unusable entry is skipped without failing the whole reply.
        if (!latitudeOk || !longitudeOk || latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180
            || displayName.isEmpty())
            continue;
        GeographicDatabasePlace place;
        // The first part is the name, the last the country, and everything between is the
        // division: "Springfield, Sangamon County, Illinois, United States" gives the division
        // "Sangamon County, Illinois". With two parts, as in "Paris, France", the division is
        // empty.
        place.name = displayName.section(QLatin1Char(','), 0, 0).trimmed();
        place.divisionName = displayName.section(QLatin1Char(','), 1, -2).trimmed();
        place.countryName = displayName.section(QLatin1Char(','), -1).trimmed();
        // Services may send "us"; the code is stored as "US".
        place.countryCode = object.value(QStringLiteral("address")).toObject().value(QStringLiteral("country_code")).toString().toUpper().left(2);
        place.featureName = object.value(QStringLiteral("type")).toString().left(100);
        place.latitude = latitude;
        place.longitude = longitude;
        results.append(std::make_shared<PlaceLookupControllerResultPlace>(place, true));
        // The limit in the request is only a wish to the service, so it is enforced here too.
        // Skipped entries do not count.
        if (results.size() >= MaximumResults)
            break;
    }
    return results;
}

void PlaceLookupOnlineGeocoder::search(const QUrl &address, const QString &name, const QString &country, Handler handler)
{
    if (!handler)
        return;
    // Checked here as well as in configuredAddress, since callers may pass an address from
    // elsewhere. Both early answers call the handler before search returns, so callers must be
    // ready for that.
    const bool allowed = WebAddress::isAllowedAddress(address);
    if (!allowed || name.trimmed().isEmpty()) {
        handler({}, allowed ? QString() : noteText("_PlaceLookup_OnlineGeocoder_AddressRefused"));
        return;
    }
    QUrl url = address;
    // Starting from the address's own query keeps parameters the user put there, such as
    // "?lang=de".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("q"), country.trimmed().isEmpty() ? name.trimmed()
                                                                        : name.trimmed() + QStringLiteral(", ") + country.trimmed());
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("addressdetails"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(MaximumResults));
    url.setQuery(query);
    // One request a second at most: a request too soon waits for its turn.
    const qint64 wait = m_lastRequest.isValid()
        ? std::max<qint64>(0, MinimumRequestIntervalMilliseconds - m_lastRequest.elapsed())
        : 0;
    // The first search goes out at once, as the timer is not yet valid. If the last request left
    // 300 ms ago, this one waits 700 ms.
    if (wait == 0) {
        start(url, std::move(handler));
        return;
    }
    QPointer<PlaceLookupOnlineGeocoder> self(this);
    // With this object as the timer's context, destroying the geocoder during the wait drops the
    // request, and the handler is not called.
    QTimer::singleShot(int(wait), this, [self, url, handler] {
        if (self)
            self->start(url, handler);
    });
}

void PlaceLookupOnlineGeocoder::start(const QUrl &url, Handler handler)
{
    // Restarted when the request is sent, not when it was asked for, so time spent waiting does
    // not count towards the next interval.
    m_lastRequest.start();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Arborlore/%1 (place lookup)").arg(QCoreApplication::applicationVersion()));
    request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeout);
    QNetworkReply *reply = m_network->get(request);
    // The time-out above bounds silence; this bounds the whole reply.
    NetworkDeadline::apply(reply, m_timeout);
    // Shared by the copies of finish held in both connections below: the first outcome reaches the
    // handler and later ones are ignored.
    auto answered = std::make_shared<bool>(false);
    auto finish = [reply, handler, answered](const PlaceLookupResultPlaces &results, const QString &note) {
        if (*answered)
            return;
        *answered = true;
        // Deletion is deferred because finish runs inside the reply's own signals.
        reply->deleteLater();
        handler(results, note);
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, finish](qint64 received, qint64) {
        if (received > MaximumReplyBytes) {
            reply->abort();
            finish({}, noteText("_PlaceLookup_OnlineGeocoder_TooLarge"));
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, finish] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Tested before the general failure, which would also match these codes. Qt reports an
        // expired transfer time-out as a cancelled operation.
        if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
            finish({}, noteText("_PlaceLookup_OnlineGeocoder_TimedOut"));
            return;
        }
        // The status is checked as well because an unfollowed redirect, such as 302, is no error
        // to Qt.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
            finish({}, noteText("_PlaceLookup_OnlineGeocoder_Failed"));
            return;
        }
        // Reading one byte more than allowed is enough to tell a body of exactly 1 MB, which is
        // accepted, from a longer one.
        const QByteArray body = reply->read(MaximumReplyBytes + 1);
        if (body.size() > MaximumReplyBytes) {
            finish({}, noteText("_PlaceLookup_OnlineGeocoder_TooLarge"));
            return;
        }
        bool ok = false;
        const PlaceLookupResultPlaces results = resultsFromReply(body, &ok);
        // The results are empty whenever the format was wrong, so the failure note never comes
        // with places.
        finish(results, ok ? QString() : noteText("_PlaceLookup_OnlineGeocoder_Failed"));
    });
}
