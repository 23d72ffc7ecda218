#pragma once

#include "support/FakeHttpServer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariantMap>

class UserDefaults;

// A stand-in for the FamilySearch service on 127.0.0.1, for tests and for trying the program
// by hand (fake_familysearch). It serves the sign-in page, which sends the browser straight
// back with a code and the state (or with an error when consent is refused), a token endpoint
// that checks the proof key and takes each code once, and the API paths of FamilySearchRoutes
// from the fixtures in tests/data/familysearch/. API requests need a token it issued. It can
// throttle (429 with Retry-After), delay its answers, and records every request.
class FakeFamilySearchService : public QObject
{
    Q_OBJECT
public:
    static inline const QString AppKey = QStringLiteral("ARBORLORE-TEST-APP-KEY");

    struct RecordedRequest
    {
        FakeHttpServer::Request request;
        QByteArray path;
        qint64 receivedAtMilliseconds = 0; // since the service started listening
        int status = 0;
    };

    explicit FakeFamilySearchService(QObject *parent = nullptr);
    ~FakeFamilySearchService() override;

    bool listen();
    QUrl baseUrl() const { return m_server.baseUrl(); }
    // The settings that point the program at this service.
    QVariantMap settings() const;
    void applySettings(UserDefaults &defaults) const;

    // Sign-in.
    bool refuseConsent = false;
    // The answer the sign-in page sends the browser to; empty before the first sign-in.
    QUrl lastRedirect;
    QStringList issuedTokens() const { return m_tokens.keys(); }
    void revokeAllTokens() { m_tokens.clear(); }
    // Answers a new token directly (as if a sign-in had happened).
    QString issueToken();
    bool ordinanceAccess = true;

    // The next count API requests are answered 429 with this Retry-After (seconds).
    void throttleNextRequests(int count, int retryAfterSeconds);
    int answerDelayMilliseconds = 0;
    // Changes made on the service after the fixture (person → change times).
    QHash<QString, QList<qint64>> laterChanges;

    QList<RecordedRequest> requests;
    QList<RecordedRequest> requestsForPath(const QString &path) const;
    int tokenRequestsAnswered = 0;

    // Memories, discussions, record hints and ordinances (from person-content.json, changed
    // by the requests). The next request whose path starts with failNextRequestPathPrefix is
    // answered failNextRequestStatus (once).
    QString failNextRequestPathPrefix;
    int failNextRequestStatus = 500;
    // Answers this route as it stands to every request of that path (a hostile answer).
    QMap<QString, FakeHttpServer::Route> answers;
    // The "fssessionid" cookie each record page request carried (empty for none), all the
    // cookies of each (name → value), what the page's script could read of its cookies, and
    // the cookie header of the page's image from another host of the machine.
    QStringList recordPageSessionCookies;
    QList<QMap<QString, QString>> recordPageCookies;
    QStringList recordPageScriptCookies;
    QStringList recordPageOtherHostCookies;
    // The address of a record page of the test service.
    QUrl recordPageUrl(const QString &recordID) const;
    QJsonArray memoriesOfPerson(const QString &personID);
    QJsonArray reservations();
    QJsonArray discussionsOfPerson(const QString &personID);
    QJsonObject recordMatchDetails(const QString &recordID);
    // A PNG of the memory's number, as thumbnail (small) or artifact (large).
    static QByteArray memoryImage(const QString &memoryID, bool thumbnail);
    // What is served for a memory's thumbnail and artifact instead (memory ID → answer).
    QHash<QString, FakeHttpServer::Route> memoryContent;
    static QByteArray ordinanceCardPdf(const QString &personID, int cards);
    // Comparing, writing and merging persons (FakeFamilySearchServicePersons.cpp). Persons
    // written through the API (id -> GEDCOM X person) are answered instead of the fixture's;
    // a merged duplicate answers its survivor (duplicate -> survivor). With refuseMerges the
    // merge analysis says no; mergeConflicts is the number of differences it reports.
    QHash<QString, QJsonObject> changedPersons;
    QHash<QString, QString> mergedPersons;
    bool refuseMerges = false;
    int mergeConflicts = 2;
    // The GEDCOM X person as the service holds it now (after writes and merges), or empty.
    QJsonObject currentPerson(const QString &id) const;
    // The "q" of every person search asked (FakeFamilySearchServiceSearch.cpp), in order.
    QStringList searchQueries;
    // A person's status: possible duplicates (the fixture's "duplicates", persons from
    // "persons" or "duplicatePersons") less the ones said to be no match (person -> IDs), the
    // change history (from "changes" and laterChanges; every change but a person's first can
    // be restored, once), and persons created through the API (IDs, in order).
    QHash<QString, QStringList> notAMatches;
    QStringList restoredChanges;
    QStringList createdPersons;
    QJsonArray changesOfPerson(const QString &personID) const;

    // The fixture named (tests/data/familysearch/<name>.json), parsed.
    static QJsonObject fixture(const QString &name);
    static QString fixturesFolder();

    // Matches the service is sure of (they come with the highest confidence).
    QSet<QString> certainMatchIDs() const;
    // The user's source box and the persons' source references: they start from the fixture
    // "sources" on first use and follow what the program changes.
    QList<QJsonObject> sourceFolders();
    QStringList sourceDescriptionIDsInFolder(const QString &folderID);
    QJsonObject sourceDescription(const QString &descriptionID);
    QJsonArray sourceReferencesOfPerson(const QString &personID);
    // Every move of descriptions the service took: the IDs and the folder they went to.
    QList<QPair<QStringList, QString>> sourceDescriptionMoves;

private:
    void loadSourceBox();
    bool respondToSources(const FakeHttpServer::Request &request, const QUrl &url, FakeHttpServer::Route *route);
    void markCertainMatches(const QString &path, FakeHttpServer::Route *route) const;
    bool respond(const FakeHttpServer::Request &request, FakeHttpServer::Route *route);
    bool respondToAuthorization(const QUrl &url, FakeHttpServer::Route *route);
    bool respondToToken(const FakeHttpServer::Request &request, FakeHttpServer::Route *route);
    bool respondToApi(const FakeHttpServer::Request &request, const QUrl &url, FakeHttpServer::Route *route);
    bool respondToPersonContentPage(const FakeHttpServer::Request &request, const QUrl &url, FakeHttpServer::Route *route);
    bool respondToPersonContent(const FakeHttpServer::Request &request, const QUrl &url, FakeHttpServer::Route *route);
    void loadPersonContent();
    bool respondToPersonsApi(const FakeHttpServer::Request &request, const QUrl &url, FakeHttpServer::Route *route);
    bool respondToPersonSearch(const QUrl &url, FakeHttpServer::Route *route);

    struct PendingCode
    {
        QByteArray challenge;
        QString redirectUri;
        QString clientId;
    };

    FakeHttpServer m_server;
    QElapsedTimer m_clock;
    QHash<QString, PendingCode> m_codes; // removed when used
    QSet<QString> m_usedCodes;
    QHash<QString, QString> m_tokens; // token → user
    int m_throttleCount = 0;
    int m_throttleSeconds = 0;
    int m_nextNumber = 1;
    bool m_personContentLoaded = false;
    QJsonObject m_personContent;
    QHash<QString, QJsonArray> m_memories;     // person → memories
    QHash<QString, QJsonObject> m_discussions; // discussion → its fields and "comments"
    QHash<QString, QStringList> m_personDiscussions;
    QHash<QString, QJsonObject> m_recordMatches;
    QHash<QString, QJsonArray> m_ordinances;
    QJsonArray m_reservations;
    bool m_sourceBoxLoaded = false;
    QList<QJsonObject> m_sourceFolders;
    QHash<QString, QJsonObject> m_sourceDescriptions;
    QHash<QString, QStringList> m_sourceFolderMembers;
    QHash<QString, QJsonArray> m_sourceReferences;
};
