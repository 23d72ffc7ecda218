// The FamilySearch stand-in a user starts by hand (build/bin/fake_familysearch), run as its own
// process without a display: it signs a browser in and then answers every path the program asks
// for, memories' pictures and matches included, and is still running at the end.

#include "core/familysearch/FamilySearchPkce.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "support/FakeFamilySearchService.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>

namespace {

using Routes = QString; // a route of FamilySearchRoutes

// Fills an id into a route that names one object. Routes without an id go into the table as they
// are, or with a query string appended.
QString at(const QString &route, const QString &id)
{
    return FamilySearchRoutes::path(route, id);
}

} // namespace

class TestFamilySearchStandIn : public QObject
{
    Q_OBJECT

    QProcess m_process;
    // Read from what the process prints, as the port is not known beforehand. ask() copies it and
    // replaces path and query for each request.
    QUrl m_base;
    // Empty until the token request has succeeded. ask() sends an Authorization header only once
    // it is filled, so both sign-in requests go out without one.
    QByteArray m_token;
    QNetworkAccessManager m_network;

    // What is kept of a reply after the reply object itself is given up.
    struct Answer
    {
        // Stays 0 when no HTTP status arrived, for example on a refused connection, so a check for
        // 200 or for the 2xx range fails without a separate error flag.
        int status = 0;
        QByteArray body;
        QByteArray location;
    };
    // Sends one request and blocks until it is answered, so the tests read as plain sequences. The
    // method is passed as text, which lets GET and POST rows share this one path. Empty accept,
    // body and contentType mean that nothing is sent for them.
    Answer ask(const QByteArray &method, const QString &pathAndQuery, const QByteArray &accept = QByteArray(),
               const QByteArray &body = QByteArray(), const QByteArray &contentType = QByteArray())
    {
        QUrl url = m_base;
        // Path and query must be set apart, because setPath() takes its text as decoded and would
        // escape a '?' into the path. "/a?q=name:Voss" becomes the path "/a" and the query
        // "q=name:Voss". Without a '?' the index is -1, and left(-1) returns the whole string.
        const qsizetype question = pathAndQuery.indexOf(QLatin1Char('?'));
        url.setPath(pathAndQuery.left(question));
        if (question >= 0)
            url.setQuery(pathAndQuery.mid(question + 1));
        QNetworkRequest request(url);
        // The sign-in answers with a redirect whose Location carries the code. Were it followed,
        // the request would go on to the redirect address and the header would be lost to the
        // caller.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!accept.isEmpty())
            request.setRawHeader("Accept", accept);
        if (!contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        if (!m_token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + m_token);
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        // The reply finishes only through the event loop, which first runs inside wait(), so a spy
        // made after sending still sees the signal. The wait ends after ten seconds at the latest.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(10000);
        // Deletion happens when control is back in the event loop, so the reply can still be read
        // in the return statement below.
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->rawHeader("Location")};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Started as a user starts it: no display, no platform chosen.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_process.setProcessEnvironment(environment);
        // Keeps warnings on standard error out of the text that is searched for the address.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(FAKE_FAMILYSEARCH_PATH), {});
        QVERIFY(m_process.waitForStarted(10000));
        QByteArray printed;
        // The condition is evaluated again and again, and each read returns only the bytes that
        // are new, so they are gathered in printed. Output may arrive in pieces, and the awaited
        // words could be split between two reads.
        QTRY_VERIFY_WITH_TIMEOUT((printed += m_process.readAllStandardOutput()).contains("Stop with Ctrl-C"), 20000);
        const QRegularExpressionMatch address =
            QRegularExpression(QStringLiteral("service at (http://127\\.0\\.0\\.1:\\d+/)")).match(QString::fromLatin1(printed));
        QVERIFY2(address.hasMatch(), printed.constData());
        m_base = QUrl(address.captured(1));

        // The browser's part of a sign-in, then the code for a token.
        const QByteArray verifier = FamilySearchPkce::newCodeVerifier();
        // Sent unchanged in both requests, since the token request has to repeat the redirect
        // address the code was issued for. Nothing has to listen there, because ask() does not
        // follow redirects.
        const QString redirect = QStringLiteral("http://127.0.0.1:9/");
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
        query.addQueryItem(QStringLiteral("client_id"), FakeFamilySearchService::AppKey);
        query.addQueryItem(QStringLiteral("redirect_uri"), redirect);
        query.addQueryItem(QStringLiteral("state"), QStringLiteral("standin"));
        // The first request shows only the challenge derived from the verifier. The verifier
        // itself follows with the code, which proves that both requests come from the same client.
        query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(FamilySearchPkce::codeChallengeForVerifier(verifier)));
        query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        // The query is joined on as encoded text, and ask() splits it off again at the first '?'.
        const Answer page = ask("GET", FamilySearchRoutes::Authorization + QLatin1Char('?') + query.toString(QUrl::FullyEncoded));
        QCOMPARE(page.status, 302);
        // The code is decoded here because the form below encodes its values again; taking it
        // encoded could escape it twice.
        const QString code = QUrlQuery(QUrl::fromEncoded(page.location)).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        QVERIFY(!code.isEmpty());
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
        form.addQueryItem(QStringLiteral("code"), code);
        form.addQueryItem(QStringLiteral("client_id"), FakeFamilySearchService::AppKey);
        form.addQueryItem(QStringLiteral("redirect_uri"), redirect);
        form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
        // The body is a percent-encoded form, thus plain ASCII, and toLatin1() loses nothing. JSON
        // is asked for because the answer is parsed as such below.
        const Answer token = ask("POST", FamilySearchRoutes::Token, "application/json",
                                 form.toString(QUrl::FullyEncoded).toLatin1(), FamilySearchRoutes::FormMediaType);
        QCOMPARE(token.status, 200);
        // A body that is not a JSON object, or has no such key, runs through this chain as empty
        // values and ends as an empty token, which the next check reports.
        m_token = QJsonDocument::fromJson(token.body).object().value(QStringLiteral("access_token")).toString().toLatin1();
        QVERIFY(!m_token.isEmpty());
    }

    void cleanupTestCase()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Every path the program asks for, in the order a user's session could; the writes last, as
    // they change what the stand-in holds.
    void everyPathIsServed_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expects"); // "json", "png", "pdf", "html" or "" (no body needed)
        using R = Routes;
        // Also used by the merge row near the end, whose POST then carries neither a body nor a
        // content type.
        const QByteArray none;
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        // Names the person to be merged away; the survivor, KW7S-GP1, is in the path. The analysis
        // and the merge itself use the same path and query and differ only in method.
        const QByteArray mergeQuery = "?duplicate=KW7S-M03";
        row("current user") << QByteArrayLiteral("GET") << FamilySearchRoutes::CurrentUser << none << "json";
        row("agent") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::Agent, QStringLiteral("AG-HEADER")) << none << "json";
        row("ordinances status") << QByteArrayLiteral("GET") << R(FamilySearchRoutes::OrdinancesStatus) << none << "json";
        row("ordinance reservations") << QByteArrayLiteral("GET") << R(FamilySearchRoutes::OrdinanceReservations) << none << "json";
        row("ordinances policy") << QByteArrayLiteral("GET") << R(FamilySearchRoutes::OrdinancesPolicy) << none << "";
        row("person") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::Person, QStringLiteral("KW7S-GP1")) << none << "json";
        row("person families") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonFamilies, QStringLiteral("KW7S-GP1")) << none << "json";
        row("matches") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonMatches, QStringLiteral("KW7S-AAA")) << none << "json";
        for (const char *match : {"KW7S-M01", "KW7S-M02", "KW7S-M03", "KW7S-M04"}) {
            // addRow() formats the name, which is needed here because it is put together for each
            // match; row() takes a finished name.
            QTest::addRow("match %s", match) << QByteArrayLiteral("GET") << at(FamilySearchRoutes::Person, QLatin1String(match)) << none << "json";
            QTest::addRow("match %s families", match) << QByteArrayLiteral("GET")
                                                      << at(FamilySearchRoutes::PersonFamilies, QLatin1String(match)) << none << "json";
        }
        row("matches by example") << QByteArrayLiteral("GET") << FamilySearchRoutes::PersonMatchesByExample + QStringLiteral("?q=surname:Solvang")
                                  << none << "json";
        row("record matches") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonRecordMatches, QStringLiteral("KW7S-GP2")) << none << "json";
        row("record page") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::RecordPage, QStringLiteral("R-1890-VOSS-117")) << none << "html";
        row("changes") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonChanges, QStringLiteral("KW7S-GP4")) << none << "json";
        row("memories") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonMemories, QStringLiteral("KW7S-GP1")) << none << "json";
        row("memory") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::Memory, QStringLiteral("MEM-1")) << none << "json";
        row("memory thumbnail") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::MemoryThumbnail, QStringLiteral("MEM-1")) << none << "png";
        row("memory picture") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::MemoryArtifact, QStringLiteral("MEM-3")) << none << "png";
        row("notes") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonNotes, QStringLiteral("KW7S-P03")) << none << "json";
        row("ordinances") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonOrdinances, QStringLiteral("KW7S-GP3")) << none << "json";
        row("discussions") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonDiscussions, QStringLiteral("KW7S-GP1")) << none << "json";
        row("discussion comments") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::DiscussionComments, QStringLiteral("D-1")) << none << "json";
        row("possible duplicates") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonPossibleDuplicates, QStringLiteral("KW7S-P01")) << none << "json";
        row("source references") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::PersonSourceReferences, QStringLiteral("KW7S-GP1")) << none << "json";
        row("source folders") << QByteArrayLiteral("GET") << R(FamilySearchRoutes::SourceCollections) << none << "json";
        row("source folder contents") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::SourceCollectionDescriptions, QStringLiteral("SC-VOSS")) << none << "json";
        row("source description") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::SourceDescription, QStringLiteral("SD-1")) << none << "json";
        row("ancestry") << QByteArrayLiteral("GET") << FamilySearchRoutes::Ancestry + QStringLiteral("?person=KW7S-TST&generations=2") << none << "json";
        row("descendancy") << QByteArrayLiteral("GET") << FamilySearchRoutes::Descendancy + QStringLiteral("?person=KW7S-GP1&generations=2") << none << "json";
        row("search") << QByteArrayLiteral("GET") << FamilySearchRoutes::Search + QStringLiteral("?q=surname:Solvang") << none << "json";
        row("places") << QByteArrayLiteral("GET") << FamilySearchRoutes::PlacesSearch + QStringLiteral("?q=name:Voss") << none << "json";
        row("merge analysis of a match") << QByteArrayLiteral("GET")
                                         << at(FamilySearchRoutes::PersonMerge, QStringLiteral("KW7S-GP1")) + QString::fromLatin1(mergeQuery) << none << "json";
        // Writes.
        const QByteArray person = QJsonDocument(QJsonObject{{QStringLiteral("persons"), QJsonArray{FakeFamilySearchService::fixture(QStringLiteral("tree"))
            .value(QStringLiteral("matchPersons")).toObject().value(QStringLiteral("KW7S-M01"))}}}).toJson(QJsonDocument::Compact);
        row("writing a match") << QByteArrayLiteral("POST") << at(FamilySearchRoutes::Person, QStringLiteral("KW7S-M01")) << person << "";
        row("not a match") << QByteArrayLiteral("POST") << at(FamilySearchRoutes::PersonNotAMatches, QStringLiteral("KW7S-P01"))
                           << QByteArray(R"({"persons":[{"id":"KW7S-D02"}]})") << "";
        row("new person") << QByteArrayLiteral("POST") << R(FamilySearchRoutes::Persons)
                          << QByteArray(R"({"persons":[{"names":[{"nameForms":[{"fullText":"Kari Solvang"}]}]}]})") << "";
        row("record hint rejected") << QByteArrayLiteral("POST") << at(FamilySearchRoutes::RecordMatch, QStringLiteral("R-1890-VOSS-117"))
                                    << QByteArray(R"({"status":2})") << "";
        row("new discussion") << QByteArrayLiteral("POST") << at(FamilySearchRoutes::PersonDiscussions, QStringLiteral("KW7S-GP1"))
                              << QByteArray(R"({"title":"Which farm?","details":"Voss or Granvin"})") << "";
        row("source folder renamed") << QByteArrayLiteral("POST") << at(FamilySearchRoutes::SourceCollection, QStringLiteral("SC-VOSS"))
                                     << QByteArray(R"({"collections":[{"id":"SC-VOSS","title":"Voss books"}]})") << "";
        row("merging a match") << QByteArrayLiteral("POST")
                               << at(FamilySearchRoutes::PersonMerge, QStringLiteral("KW7S-GP1")) + QString::fromLatin1(mergeQuery) << none << "";
        // Has to follow the merge: earlier rows asked for KW7S-M03 while it was still a person of
        // its own. As ask() follows no redirect, the old id must itself answer with a 2xx status
        // and a JSON object.
        row("the merged match answers its survivor") << QByteArrayLiteral("GET") << at(FamilySearchRoutes::Person, QStringLiteral("KW7S-M03")) << none << "json";
    }
    void everyPathIsServed()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, expects);
        // Only picture rows ask for an image; the others, the HTML page included, send the GEDCOM
        // X type.
        const QByteArray accept = expects == QLatin1String("png") ? QByteArray("image/*") : QByteArray(FamilySearchRoutes::GedcomXMediaType);
        const Answer answer = ask(method, path, accept, body, body.isEmpty() ? QByteArray() : QByteArray(FamilySearchRoutes::GedcomXMediaType));
        QVERIFY2(answer.status >= 200 && answer.status < 300,
                 qPrintable(QStringLiteral("%1 %2: %3 %4").arg(QString::fromLatin1(method), path).arg(answer.status)
                                .arg(QString::fromUtf8(answer.body.left(200)))));
        // Rows that expect "" match no branch and are judged by their status alone.
        if (expects == QLatin1String("json"))
            QVERIFY(QJsonDocument::fromJson(answer.body).isObject());
        else if (expects == QLatin1String("png"))
            QVERIFY(!QImage::fromData(answer.body, "PNG").isNull());
        else if (expects == QLatin1String("html"))
            QVERIFY(answer.body.contains("<html"));
        QCOMPARE(m_process.state(), QProcess::Running);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file;
// without it the class's meta-object code would be missing when linking.
ALR_TEST_MAIN(TestFamilySearchStandIn)
#include "tst_familysearchstandin.moc"
