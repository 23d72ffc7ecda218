#pragma once

#include "support/FakeHttpServer.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

// The web-publishing service for tests: a FakeHttpServer on 127.0.0.1 answering the JSON
// protocol of WebSiteExportALRServerController from its own state (users, tokens, trees), and
// recording every request. Point the program at it with applySettings().
class FakePublishingService : public QObject
{
    Q_OBJECT
public:
    struct Tree
    {
        QString name;
        QString password;
        bool hidden = false;
        QString status = QStringLiteral("online");
        QString databaseID;
        QDateTime created;
        QDateTime changed;
        QByteArray archive; // the zip of the last upload
    };
    struct User
    {
        QString password;
        QString email;
    };

    explicit FakePublishingService(QObject *parent = nullptr);
    bool listen();
    QUrl baseUrl() const { return m_server.baseUrl(); }
    // Sets "ArborloreWebServiceURL" (and the password-reset page) to this service.
    void applySettings() const;
    static void clearSettings();

    void addUser(const QString &name, const QString &password, const QString &email = QString());
    void addTree(const QString &owner, const Tree &tree);

    QMap<QString, User> users;
    QMap<QString, QString> tokens;             // token → user
    QMap<QString, QMap<QString, Tree>> trees;  // user → name → tree
    QStringList revokedTokens;
    // Upload answers wait this long (an upload still running).
    int uploadDelayMilliseconds = 0;
    // Answers to the list of trees wait this long (a list still loading).
    int treesDelayMilliseconds = 0;
    // Answers this status to every request of that method and path ("GET /users/me").
    QMap<QByteArray, int> failures;
    // Answers this route as it stands to every request of that method and path (a redirect, a
    // hostile answer).
    QMap<QByteArray, FakeHttpServer::Route> answers;

    const QList<FakeHttpServer::Request> &requests() const { return m_server.requests; }
    // The JSON body of the last request of that method and path ("PATCH /users/me").
    QVariantMap lastBody(const QByteArray &methodAndPath) const;
    int countOf(const QByteArray &methodAndPath) const;

private:
    bool answer(const FakeHttpServer::Request &request, FakeHttpServer::Route *route);
    QString userOf(const FakeHttpServer::Request &request) const;
    static QVariantMap treeJson(const Tree &tree);

    FakeHttpServer m_server;
    int m_nextToken = 1;
};
