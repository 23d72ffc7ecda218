#include "TovaneStatsURLConnection.h"

#include "TovaneStatsURLConnectionDelegate.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

TovaneStatsURLConnection::TovaneStatsURLConnection(QNetworkAccessManager *network,
                                                   const QNetworkRequest &request,
                                                   const QByteArray &body,
                                                   TovaneStatsURLConnectionDelegate *delegate,
                                                   QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_request(request)
    , m_body(body)
    , m_delegate(delegate)
{
}

TovaneStatsURLConnection::~TovaneStatsURLConnection()
{
    teardown();
}

void TovaneStatsURLConnection::start()
{
    if (m_reply || !m_network)
        return;
    m_reply = m_network->post(m_request, m_body);
    connect(m_reply, &QNetworkReply::readyRead, this, &TovaneStatsURLConnection::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &TovaneStatsURLConnection::replyFinished);
}

void TovaneStatsURLConnection::cancel()
{
    m_delegate = nullptr;
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TovaneStatsURLConnection::teardown()
{
    cancel();
    m_network = nullptr;
}

void TovaneStatsURLConnection::readAvailable()
{
    if (!m_reply || !m_reply->isOpen())
        return;
    const QByteArray data = m_reply->readAll();
    m_bytesReceived += data.size();
    if (data.isEmpty() || !m_delegate)
        return;
    m_delegate->connection(this, data);
}

void TovaneStatsURLConnection::replyFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    readAvailable();
    m_reply = nullptr;
    reply->deleteLater();
    TovaneStatsURLConnectionDelegate *delegate = m_delegate;
    if (!delegate)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString incomplete = status.isValid() ? incompleteReason(reply) : reply->errorString();
    if (incomplete.isEmpty()) {
        m_statusCode = status.toInt();
        delegate->connectionDidFinishLoading(this);
    } else {
        Error error(QStringLiteral("TovaneStatsURLConnection"), int(reply->error()), incomplete);
        delegate->connection(this, error);
    }
}

QString TovaneStatsURLConnection::incompleteReason(QNetworkReply *reply) const
{
    // An HTTP error status arrives as a content or server error (2xx and 4xx codes of
    // QNetworkReply): the reply itself came whole. Transport, proxy and protocol errors mean
    // it did not (closed early, timed out, a chunk missing).
    const int error = int(reply->error());
    const bool statusError = (error >= 201 && error <= 299) || (error >= 401 && error <= 499);
    if (error != QNetworkReply::NoError && !statusError)
        return reply->errorString();
    // Duplicate headers reach us joined by commas; only one plain number is a length.
    const QByteArray lengthHeader = reply->rawHeader("Content-Length").trimmed();
    if (!lengthHeader.isEmpty()) {
        bool ok = false;
        const qint64 length = lengthHeader.toLongLong(&ok);
        if (!ok || length < 0)
            return QStringLiteral("The reply has an invalid length.");
        // A compressed body is counted after it was unpacked, so its length cannot be compared.
        const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        if ((coding.isEmpty() || coding == "identity") && length != m_bytesReceived)
            return QStringLiteral("The reply was cut off.");
    }
    return {};
}
