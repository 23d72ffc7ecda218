/*
 * Sends requests to the service through a queue with a limited number in flight, and reports each
 * result to its completion as a response with status, body and error. send() appends and pump()
 * starts what fits; each finished reply frees its place and pumps again. When the service asks for
 * a pause, the request goes back to the front and the whole queue is held until the time has
 * passed. cancelAll() raises a generation number by which replies from before it are recognised
 * and reported as cancelled.
 */
#include "FamilySearchTransport.h"

#include "core/web/NetworkDeadline.h"
#include "core/web/WebAddress.h"
#include "platform/L10n.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// Reads both forms of the header, a number of seconds or a date. A missing or unreadable value or
// a date in the past ends up negative and gives the default; the result is capped at the longest
// wait allowed.
int retryAfterSeconds(const QNetworkReply *reply)
{
    const QByteArray value = reply->rawHeader("Retry-After").trimmed();
    bool ok = false;
    int seconds = value.toInt(&ok);
    if (!ok) {
        const QDateTime when = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date);
        seconds = when.isValid() ? int(QDateTime::currentDateTimeUtc().secsTo(when)) : -1;
    }
    if (seconds < 0)
        seconds = FamilySearchTransport::DefaultRetryAfterSeconds;
    return qMin(seconds, FamilySearchTransport::LongestRetryAfterSeconds);
}

} // namespace

FamilySearchTransport::FamilySearchTransport(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_holdTimer(new QTimer(this))
{
    // Redirects are followed only within the same origin, so a request and its headers are not
    // carried on to another host.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    m_holdTimer->setSingleShot(true);
    connect(m_holdTimer, &QTimer::timeout, this, &FamilySearchTransport::pump);
}

// Requests still waiting are dropped without their completions being called, unlike in
// cancelAll().
FamilySearchTransport::~FamilySearchTransport()
{
    ++m_generation;
    m_queue.clear();
}

// Codes without a text of their own, such as HttpError, get the general failure text. The detail,
// for example a status number, goes into the recovery suggestion.
Error FamilySearchTransport::errorFor(int code, const QString &detail)
{
    const char *key = "_FamilySearch_Error_Failed";
    switch (code) {
    case NotConnectedError: key = "_FamilySearch_Error_NotConnected"; break;
    case TimedOutError: key = "_FamilySearch_Error_TimedOut"; break;
    case TooLargeError: key = "_FamilySearch_Error_TooLarge"; break;
    case UnauthorizedError: key = "_FamilySearch_Error_Unauthorized"; break;
    case CancelledError: key = "_FamilySearch_Error_Cancelled"; break;
    case AddressRefusedError: key = "_FamilySearch_Error_AddressRefused"; break;
    case UnreadableAnswerError: key = "_FamilySearch_Error_UnreadableAnswer"; break;
    default: break;
    }
    Error error(ErrorDomain, code, text(key));
    if (!detail.isEmpty())
        error.setLocalizedRecoverySuggestion(detail);
    return error;
}

// Absolute addresses pass unchanged; relative ones are appended to the base path, so base "/a/"
// and path "/b" give "/a/b". Without a base the result is empty, which start() refuses.
QUrl FamilySearchTransport::resolvedURL(const QUrl &url) const
{
    if (!url.isRelative())
        return url;
    if (m_baseURL.isEmpty())
        return {};
    QUrl resolved = m_baseURL;
    QString basePath = resolved.path();
    if (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    // Path and query are taken over fully encoded and set strictly, so an encoded character such
    // as %2F in an ID is not turned back into a separator.
    resolved.setPath(basePath + url.path(QUrl::FullyEncoded), QUrl::StrictMode);
    resolved.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return resolved;
}

void FamilySearchTransport::get(const QString &pathAndQuery, const QByteArray &accept, Completion completion)
{
    Request request;
    request.url = QUrl(pathAndQuery, QUrl::StrictMode);
    request.accept = accept;
    send(request, std::move(completion));
}

void FamilySearchTransport::send(const Request &request, Completion completion)
{
    m_queue.push_back(Pending{request, std::move(completion), 0});
    pump();
}

// Succeeds only for a JSON object. On a parse error or another top-level value, such as an array,
// the object is emptied and false is returned.
bool FamilySearchResponse::readJsonObject(QJsonObject &object) const
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    object = parseError.error == QJsonParseError::NoError && document.isObject() ? document.object() : QJsonObject();
    return parseError.error == QJsonParseError::NoError && document.isObject();
}

bool FamilySearchResponse::wasCancelled() const
{
    return error.domain() == FamilySearchTransport::ErrorDomain && error.code() == FamilySearchTransport::CancelledError;
}

void FamilySearchTransport::cancelAll()
{
    ++m_generation;
    std::deque<Pending> waiting;
    // The queue is emptied before any reply is aborted, because each abort runs the finished
    // handler, which pumps and would start the waiting requests. Requests that completions send
    // meanwhile land in the new queue and are not cancelled here.
    waiting.swap(m_queue);
    // A completion may run the event loop, where other replies finish and are deleted: each is
    // aborted only while it still runs.
    QList<QPointer<QNetworkReply>> running;
    for (QNetworkReply *reply : findChildren<QNetworkReply *>())
        running << reply;
    for (const QPointer<QNetworkReply> &reply : running)
        if (reply && reply->isRunning())
            reply->abort();
    for (Pending &pending : waiting) {
        FamilySearchResponse response;
        response.error = errorFor(CancelledError);
        if (pending.completion)
            pending.completion(response);
    }
}

void FamilySearchTransport::pump()
{
    // While a hold is active nothing is started, and the timer calls back here when it ends.
    // Restarting the single-shot timer on each call just sets it to the time that remains.
    if (m_heldUntil.isValid()) {
        const qint64 wait = QDateTime::currentDateTimeUtc().msecsTo(m_heldUntil);
        if (wait > 0) {
            m_holdTimer->start(int(wait));
            return;
        }
        m_heldUntil = {};
    }
    while (m_inFlight < m_maximumInFlight && !m_queue.empty()) {
        Pending pending = std::move(m_queue.front());
        m_queue.pop_front();
        start(std::move(pending));
    }
}

void FamilySearchTransport::start(Pending pending)
{
    const QUrl url = resolvedURL(pending.request.url);
    if (!url.isValid() || url.isEmpty() || !WebAddress::isAllowedAddress(url)) {
        FamilySearchResponse response;
        response.error = errorFor(AddressRefusedError);
        Completion completion = std::move(pending.completion);
        // Delivered from the event loop so that the completion does not run inside send(), before
        // the caller has finished its own work. Nothing was counted as in flight, so pump() goes
        // on with the next request.
        QTimer::singleShot(0, this, [completion, response] {
            if (completion)
                completion(response);
        });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Arborlore/%1").arg(QCoreApplication::applicationVersion()));
    if (!pending.request.accept.isEmpty())
        request.setRawHeader("Accept", pending.request.accept);
    if (!pending.request.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, pending.request.contentType);
    if (pending.request.withAccessToken && !m_accessToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_accessToken.toUtf8());
    // Qt's transfer timeout starts over whenever data moves, so it limits silence, not the whole
    // duration. The deadline set below is later asked whether it was what ended the reply.
    request.setTransferTimeout(m_timeout);
    QNetworkReply *reply = m_network->sendCustomRequest(request, pending.request.method, pending.request.body);
    reply->setParent(this);
    NetworkDeadline::apply(reply, m_timeout);
    ++m_inFlight;
    m_peakInFlight = qMax(m_peakInFlight, m_inFlight);
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
        if (received > MaximumReplyBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    // Remembered per request; if cancelAll() has raised the number by the time the reply finishes,
    // the result is reported as cancelled, even if the answer arrived.
    const quint64 generation = m_generation;
    // Held by shared pointer so that the handler can move the request on to finished(), which may
    // queue it again.
    auto shared = std::make_shared<Pending>(std::move(pending));
    connect(reply, &QNetworkReply::finished, this, [this, reply, shared, tooLarge, generation] {
        // The place is freed before the completion runs, so a request sent from there can start at
        // once.
        --m_inFlight;
        reply->deleteLater();
        if (*tooLarge) {
            FamilySearchResponse response;
            response.error = errorFor(TooLargeError);
            if (shared->completion)
                shared->completion(response);
        } else if (generation != m_generation) {
            FamilySearchResponse response;
            response.error = errorFor(CancelledError);
            if (shared->completion)
                shared->completion(response);
        } else {
            finished(reply, std::move(*shared));
        }
        pump();
    });
}

void FamilySearchTransport::finished(QNetworkReply *reply, Pending pending)
{
    FamilySearchResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    response.location = reply->rawHeader("Location");
    const bool sentToken = pending.request.withAccessToken && !m_accessToken.isEmpty();

    // Checked before the error cases, since Qt reports these statuses as errors too. After
    // MaximumRetries the answer falls through and becomes an ordinary HttpError with its status.
    if ((response.status == 429 || response.status == 503) && pending.attempts < MaximumRetries) {
        const int seconds = retryAfterSeconds(reply);
        const QDateTime until = QDateTime::currentDateTimeUtc().addSecs(seconds);
        // A hold is only ever lengthened: if one reply asks for 30 seconds and the next for 5, the
        // 30 stay. The retry itself is started by the pump() that follows in the finished handler.
        if (!m_heldUntil.isValid() || until > m_heldUntil)
            m_heldUntil = until;
        ++pending.attempts;
        m_queue.push_front(std::move(pending));
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
        // A reply aborted by the deadline looks like any other cancelled one, so the deadline is
        // asked in order to report it as timed out.
        response.error = errorFor(NetworkDeadline::wasExceeded(reply) || reply->error() == QNetworkReply::TimeoutError
                                      ? TimedOutError : CancelledError);
    } else if (response.status == 401) {
        response.error = errorFor(UnauthorizedError);
        // The signal is sent only if the request was meant to carry a token and there is one; a
        // 401 without it says nothing about the token.
        if (sentToken)
            Q_EMIT accessTokenRejected();
    } else if (response.status == 0) {
        response.error = errorFor(NotConnectedError, reply->errorString());
    } else {
        // Reading one byte more than allowed shows whether the limit was passed without loading
        // the rest. For a status outside 200 to 299 the body is kept next to the error, so the
        // caller can still read the service's explanation.
        response.body = reply->read(MaximumReplyBytes + 1);
        if (response.body.size() > MaximumReplyBytes) {
            response.body.clear();
            response.error = errorFor(TooLargeError);
        } else if (response.status < 200 || response.status >= 300) {
            response.error = errorFor(HttpError, QString::number(response.status));
        }
    }
    if (pending.completion)
        pending.completion(response);
}
