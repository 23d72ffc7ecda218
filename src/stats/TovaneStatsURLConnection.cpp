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
    if (status.isValid()) {
        m_statusCode = status.toInt();
        delegate->connectionDidFinishLoading(this);
    } else {
        Error error(QStringLiteral("TovaneStatsURLConnection"), int(reply->error()),
                    reply->errorString());
        delegate->connection(this, error);
    }
}
