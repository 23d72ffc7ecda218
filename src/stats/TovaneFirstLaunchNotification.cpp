/*
 * Posts one small request to the first-launch service and stores a flag once it has been answered
 * with success. The static setters choose the flag's key and the product name and have to run
 * before checkFirstLaunch, which tests the flag, the consent and the address in turn and then
 * sends. The answer comes back through requestFinished; m_reply marks the request in flight in
 * between.
 */
#include "TovaneFirstLaunchNotification.h"

#include "StatsEndpoint.h"
#include "TovaneStats.h"

#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

QString s_preferenceKey = QStringLiteral("hasBeenLaunchedBefore");
QString s_identifier;
qint32 s_version = 0;

const QString UnknownValue = QStringLiteral("UNKOWN");

QString encodedQueryValue(const QString &value)
{
    // Everything but the unreserved characters is escaped, so a value can't add query items.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString systemVersion()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    int parts[3] = {os.majorVersion(), os.minorVersion(), os.microVersion()};
    if (parts[0] < 0) {
        // Not known to Qt here: take the numbers of the distribution's version.
        const QStringList numbers = QSysInfo::productVersion().split(
            QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
        // A version text of 22.04 splits into 22 and 04 and gives 22.4.0; one without digits gives
        // 0.0.0. Nine digits at most keep toInt() within the range of an int.
        for (int i = 0; i < 3; ++i)
            parts[i] = i < numbers.size() ? numbers.at(i).left(9).toInt() : 0;
    }
    for (int &part : parts)
        part = qMax(part, 0);
    return QString::asprintf("%d.%d.%d", parts[0], parts[1], parts[2]);
}

} // namespace

TovaneFirstLaunchNotification *TovaneFirstLaunchNotification::sharedFirstLaunch()
{
    // QPointer goes null when the application object deletes its child, and the next call then
    // makes a new instance. Without an application the object has no parent.
    static QPointer<TovaneFirstLaunchNotification> shared;
    if (!shared) {
        shared = new TovaneFirstLaunchNotification();
        if (QCoreApplication *app = QCoreApplication::instance())
            shared->setParent(app);
    }
    return shared;
}

TovaneFirstLaunchNotification::~TovaneFirstLaunchNotification()
{
    teardown();
}

void TovaneFirstLaunchNotification::teardown()
{
    // m_reply is cleared and the signals are cut before abort(), which emits finished() itself;
    // otherwise requestFinished would run in the middle of the teardown.
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TovaneFirstLaunchNotification::setPreferenceKeyForFirstLaunchCheck(const QString &key)
{
    if (!key.isEmpty())
        s_preferenceKey = key;
}

void TovaneFirstLaunchNotification::setIdentifierForFirstLaunchCheck(const QString &identifier)
{
    s_identifier = identifier;
}

void TovaneFirstLaunchNotification::setFirstLaunchVersion(qint32 version)
{
    s_version = version;
}

// Version 0 means the bare key. With version 3 the default key becomes hasBeenLaunchedBefore3, so
// raising the version makes the notification go out once more.
QString TovaneFirstLaunchNotification::completeKeyForFirstLaunch()
{
    if (s_version == 0)
        return s_preferenceKey;
    return s_preferenceKey + QString::asprintf("%d", s_version);
}

QUrl TovaneFirstLaunchNotification::requestURL(const QUrl &serviceAddress)
{
    if (!StatsEndpoint::isAllowedAddress(serviceAddress))
        return {};
    QString product = s_identifier;
    if (product.isEmpty())
        product = QCoreApplication::applicationName();
    if (product.isEmpty())
        product = UnknownValue;
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = UnknownValue;
    const QStringList languages = QLocale::system().uiLanguages();
    const QString locale = languages.isEmpty() || languages.first().isEmpty() ? UnknownValue
                                                                               : languages.first();

    // A single arg() call fills the four places in one pass. Encoded values contain sequences such
    // as %2F, in which a chained second call would find the place marker %2.
    const QString query = QStringLiteral("product=%1&version=%2&system=%3&locale=%4")
                              .arg(encodedQueryValue(product), encodedQueryValue(version),
                                   encodedQueryValue(systemVersion()),
                                   encodedQueryValue(locale));
    QUrl url = serviceAddress;
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

void TovaneFirstLaunchNotification::checkFirstLaunch()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // An answered notification and one still under way both end the call here, so repeated calls
    // don't send twice.
    if (defaults.boolForKey(completeKeyForFirstLaunch()) || m_reply)
        return;
    // Only with the user's consent to collecting statistics.
    const TovaneStats *stats = TovaneStats::sharedStats();
    if (!stats || !stats->collectingStatsAllowed())
        return;
    const QUrl address = StatsEndpoint::scriptURL(StatsEndpoint::FirstLaunchURLKey,
                                                  QStringLiteral("firstlaunch.php"));
    const QUrl url = requestURL(address);
    if (!url.isValid() || url.isEmpty())
        return;

    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutInterval);
    // A redirect is not followed: a 302 reaches requestFinished as it is and counts as a failure
    // there.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // The body is empty, as the values travel in the query of the address.
    QNetworkReply *reply = m_network->post(request, QByteArray());
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { requestFinished(reply); });
}

void TovaneFirstLaunchNotification::requestFinished(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    // Only a successful answer counts; after an error status or a transport failure the next
    // launch sends the notification again.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // The key is built anew from the static settings, so these have to stay as they were when the
    // request was sent.
    defaults.setBool(completeKeyForFirstLaunch(), true);
    defaults.synchronize();
}
