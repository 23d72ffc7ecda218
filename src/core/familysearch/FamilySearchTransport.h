#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One answer of the service.
struct FamilySearchResponse
{
    int status = 0; // HTTP status, 0 when no answer arrived
    QByteArray body;
    QByteArray contentType;
    QByteArray location; // the Location header (a redirect or a new object)
    Error error;        // set for anything but a 2xx answer

    bool isSuccess() const { return error.isNull(); }
    // The body as one JSON object; false (object left empty) when it is none: a page, a list, a
    // cut answer, one nested past the parser's limit.
    bool readJsonObject(QJsonObject &object) const;
    // Ended by the client itself (a sign-out), not answered by the service.
    bool wasCancelled() const;
};

// The requests of one database to the service, over QNetworkAccessManager: the access token as
// bearer, the service's media types, a time-out for silence and for the whole reply, replies
// capped in size, redirects only within the same host. At most maximumRequestsInFlight run at
// once; the rest wait in order. A 429 or 503 holds every request back for the time its
// Retry-After asks (a few seconds when it names none) and then tries it again, up to three
// times. A 401 with a token means the sign-in is gone: accessTokenRejected() is emitted and the
// request fails. Completions run on the main thread, once; the token never reaches a log.
class FamilySearchTransport : public QObject
{
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("FamilySearchErrorDomain");
    enum ErrorCode { NotConnectedError = 1, HttpError = 2, TimedOutError = 3, TooLargeError = 4,
                     UnauthorizedError = 5, CancelledError = 6, AddressRefusedError = 7, UnreadableAnswerError = 8 };

    static constexpr int TimeoutMilliseconds = 30000;
    static constexpr qint64 MaximumReplyBytes = 16 * 1024 * 1024;
    static constexpr int DefaultMaximumRequestsInFlight = 4;
    static constexpr int MaximumRetries = 3;
    static constexpr int DefaultRetryAfterSeconds = 5;
    static constexpr int LongestRetryAfterSeconds = 120;

    using Completion = std::function<void(const FamilySearchResponse &response)>;

    struct Request
    {
        QByteArray method = "GET";
        QUrl url;               // absolute, or a path and query below the API address
        QByteArray accept;
        QByteArray body;
        QByteArray contentType;
        bool withAccessToken = true;
    };

    explicit FamilySearchTransport(QObject *parent = nullptr);
    ~FamilySearchTransport() override;

    void setBaseURL(const QUrl &url) { m_baseURL = url; }
    QUrl baseURL() const { return m_baseURL; }
    void setAccessToken(const QString &token) { m_accessToken = token; }
    bool hasAccessToken() const { return !m_accessToken.isEmpty(); }
    void setMaximumRequestsInFlight(int count) { m_maximumInFlight = qMax(1, count); }
    int maximumRequestsInFlight() const { return m_maximumInFlight; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

    int requestsInFlight() const { return m_inFlight; }
    int peakRequestsInFlight() const { return m_peakInFlight; }
    int waitingRequests() const { return int(m_queue.size()); }

    void send(const Request &request, Completion completion);
    void get(const QString &pathAndQuery, const QByteArray &accept, Completion completion);
    // Drops the waiting requests and aborts the running ones; each completes with CancelledError.
    void cancelAll();

    static Error errorFor(int code, const QString &detail = QString());

Q_SIGNALS:
    void accessTokenRejected();

private:
    struct Pending
    {
        Request request;
        Completion completion;
        int attempts = 0;
    };
    void pump();
    void start(Pending pending);
    void finished(QNetworkReply *reply, Pending pending);
    QUrl resolvedURL(const QUrl &url) const;

    QNetworkAccessManager *m_network;
    QUrl m_baseURL;
    QString m_accessToken;
    int m_maximumInFlight = DefaultMaximumRequestsInFlight;
    int m_timeout = TimeoutMilliseconds;
    int m_inFlight = 0;
    int m_peakInFlight = 0;
    std::deque<Pending> m_queue;
    QTimer *m_holdTimer;
    QDateTime m_heldUntil;
    quint64 m_generation = 0; // cancelAll() ends the replies of earlier generations
};
