/*
 * Runs the OAuth sign-in with a proof key against a local service, with a network manager of the
 * test's own in the part of the browser. Asking the login handler for its sign-in URL also starts
 * a listener on the loopback address. The page's answer reaches the handler either over HTTP
 * through that listener or directly as a redirect URL, which lets a test alter or replay it first.
 * The handler then exchanges the code for a token, the manager holds the session and the keychain
 * keeps the token per database. The later tests sign in the same way and then check the transport:
 * rejected tokens, throttling, the limit on parallel requests and the bearer header.
 */
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchLoginHandler.h"
#include "core/familysearch/FamilySearchPkce.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/familysearch/FamilySearchTransport.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

// What the views of a login handler would see.
struct LoginRecorder : FamilySearchLoginHandlerDelegate
{
    int logins = 0;
    // Rises when the possibility to sign in flips, not with each setting that is written.
    int canLoginChanges = 0;
    // Counts the end of the browser step however it comes about: an answer, a refusal, a
    // cancellation or the time-out.
    int browserEnds = 0;
    QList<Error> errors;
    QList<int> states;
    void familySearchLoginHandlerDidLogin(FamilySearchLoginHandler *) override { ++logins; }
    void familySearchLoginHandlerDidChangeCanLoginState(FamilySearchLoginHandler *) override { ++canLoginChanges; }
    void familySearchLoginHandlerDidEndBrowserSignIn(FamilySearchLoginHandler *) override { ++browserEnds; }
    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override { states << handler->state(); }
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error, bool) override
    {
        errors << error;
    }
};

// Counts the delegate calls, which the sign-in test compares with the manager's signal: each must
// announce a sign-in once.
struct ManagerRecorder : FamilySearchDocumentManagerDelegate
{
    int changes = 0;
    void familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *) override { ++changes; }
};

// Decodes fully, so that an address inside the query, such as redirect_uri, can be read as a URL
// again. A missing item gives an empty string.
QString queryValue(const QUrl &url, const char *name)
{
    return QUrlQuery(url).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

// A form body has the syntax of a URL query, so QUrlQuery can read it. It leaves a plus sign as it
// is, which does not matter for the verifier, whose characters do not include one.
QString formValue(const QByteArray &body, const char *name)
{
    return QUrlQuery(QString::fromLatin1(body)).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

} // namespace

class TestFamilySearchSignIn : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeFamilySearchService> m_service;
    std::unique_ptr<CoreDataPackageController> m_package;
    QTemporaryDir m_dir;
    QNetworkAccessManager m_browser;

    FamilySearchDocumentManager *manager() { return m_package->familySearchDocumentManager(); }
    // One handler per manager, and so one per package: its delegates and settings do not carry
    // over to the next test.
    FamilySearchLoginHandler *login() { return manager()->sharedLoginHandler(); }

    // Plays the browser: opens the sign-in page and follows its answer back to the listener.
    void browse(const QUrl &url)
    {
        QNetworkRequest request(url);
        // Follows the redirect from the sign-in page, so one call makes the whole way through the
        // page to the listener.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = m_browser.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // The wait runs the event loop, which the listener needs in order to take the answer
        // meanwhile.
        QVERIFY(finished.wait(5000));
        reply->deleteLater();
    }

    // Opens the sign-in page without following: the address the page sends the browser to.
    QUrl pageAnswer(const QUrl &url)
    {
        QNetworkRequest request(url);
        // With redirects left alone, the Location header can be read and the listener has not yet
        // seen the answer. The test decides whether, and in what form, it is delivered.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = m_browser.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(5000);
        // The deletion is deferred until the event loop runs again, so the header can still be
        // read in the next line.
        reply->deleteLater();
        return QUrl::fromEncoded(reply->rawHeader("Location"));
    }

    struct Answer
    {
        // Stays 0 when no HTTP status came back at all, so it cannot be mistaken for a real
        // answer.
        int status = 0;
        QByteArray body;
    };
    // Plays a browser or a page on it: one request, what came back.
    Answer fetch(const QUrl &url, const QByteArray &method = "GET")
    {
        QNetworkRequest request(url);
        // The status returned is that of the one request made, not that of a page it might lead
        // to.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = m_browser.sendCustomRequest(request, method);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(5000);
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

    // Signs in through the sign-in page (at url when given).
    void signIn(const QUrl &url = QUrl())
    {
        // The recorder is attached before the browser starts, so the login call cannot be missed,
        // and it is removed at the end because it lives on the stack.
        LoginRecorder recorder;
        login()->addDelegate(&recorder);
        // A test that has already looked into a sign-in URL passes it in, so that the state and
        // challenge it read are the ones used.
        browse(url.isEmpty() ? login()->loginURLForOAuth2Login() : url);
        QTRY_VERIFY(manager()->hasValidAccessToken());
        QTRY_COMPARE(recorder.logins, 1);
        login()->removeDelegate(&recorder);
    }

    QString storedToken()
    {
        QString stored;
        bool done = false;
        // The token is filed under the database's identifier, so each package has its own entry.
        KeychainManager::sharedKeychainManager().readSecret(
            FamilySearchDocumentManager::KeychainService, m_package->databaseIdentifier(),
            [&](const QString &secret, const Error &) { stored = secret; done = true; });
        // QTRY_VERIFY returns without a value when it fails, which a function returning QString
        // cannot do, hence the lambda. After a time-out the function goes on and returns an empty
        // string.
        [&] { QTRY_VERIFY(done); }();
        return stored;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before any package signs in, so tokens are kept in memory instead of the user's
        // keychain.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        // Tests change these settings, and the user defaults outlive a package. Clearing them
        // first keeps a broken address or an empty app key from reaching the next row.
        for (const QString &key : FamilySearchSettings::allKeys())
            UserDefaults::standardUserDefaults().removeObjectForKey(key);
        m_service = std::make_unique<FakeFamilySearchService>();
        QVERIFY(m_service->listen());
        m_service->applySettings(UserDefaults::standardUserDefaults());
        // Keeps counting over all tests and rows, so each gets a package file of its own in the
        // shared directory.
        static int number = 0;
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Tree%1.alrpkg").arg(++number))));
        QVERIFY(m_package->open().isNull());
    }

    void cleanup()
    {
        // The package is closed and released before the service that its requests go to.
        m_package->close();
        m_package.reset();
        m_service.reset();
    }

    void reasonNamesWhatIsMissingOrRefused_data()
    {
        // The first column maps setting keys to new values, an empty text standing for a missing
        // one. The second lists pieces that the reason must contain, the third whether signing in
        // stays possible.
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<bool>("canTry");
        QTest::newRow("all set") << QVariantMap() << QStringList() << true;
        QTest::newRow("no app key") << QVariantMap{{FamilySearchSettings::AppKeyKey, QString()}}
                                    << QStringList{"Missing: app key"} << false;
        // With everything missing the reason has a sentence of its own and still names all four
        // settings.
        QTest::newRow("nothing set")
            << QVariantMap{{FamilySearchSettings::AppKeyKey, QString()}, {FamilySearchSettings::APIBaseURLKey, QString()},
                           {FamilySearchSettings::AuthorizationURLKey, QString()},
                           {FamilySearchSettings::TokenURLKey, QString()}}
            << QStringList{"an app key and the service's addresses are needed", "API address", "sign-in address",
                           "token address", "app key"}
            << false;
        // Plain HTTP is refused for another host even though the rest of the settings are good.
        QTest::newRow("plain http elsewhere")
            << QVariantMap{{FamilySearchSettings::TokenURLKey, QStringLiteral("http://example.org/token")}}
            << QStringList{"Not usable", "token address"} << false;
        // HTTPS alone is not enough: an address that carries a user name and password is refused
        // too.
        QTest::newRow("user in the address")
            << QVariantMap{{FamilySearchSettings::APIBaseURLKey, QStringLiteral("https://me:pw@example.org/")}}
            << QStringList{"Not usable", "API address"} << false;
        QTest::newRow("key with a blank") << QVariantMap{{FamilySearchSettings::AppKeyKey, QStringLiteral("A B")}}
                                          << QStringList{"Not usable", "app key"} << false;
    }

    void reasonNamesWhatIsMissingOrRefused()
    {
        QFETCH(QVariantMap, changes);
        QFETCH(QStringList, named);
        QFETCH(bool, canTry);
        LoginRecorder recorder;
        login()->addDelegate(&recorder);
        // The settings are changed one by one with the recorder attached. In the row "nothing set"
        // four values are written, but signing in is already impossible after the first, so one
        // notification is expected, not four.
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            UserDefaults::standardUserDefaults().setString(it.key(), it.value().toString());
        QCOMPARE(login()->canTryToLoginToFamilySearch(), canTry);
        const QString reason = login()->localizedCannotTryToLoginReason();
        // The reason is empty exactly when signing in is possible; the sign-in URL further down is
        // empty in just the opposite case.
        QCOMPARE(reason.isEmpty(), canTry);
        for (const QString &part : named)
            QVERIFY2(reason.contains(part), qPrintable(reason));
        QCOMPARE(login()->loginURLForOAuth2Login().isEmpty(), !canTry);
        // The views hear of the change at once.
        QCOMPARE(recorder.canLoginChanges, canTry ? 0 : 1);
        login()->removeDelegate(&recorder);
    }

    void readOnlyDatabaseCannotSignIn()
    {
        // Switched on after the package is open, so the handler must ask for the mode when it is
        // used.
        QVERIFY(m_package->setIsInReadOnlyMode(true).isNull());
        QVERIFY(!login()->canTryToLoginToFamilySearch());
        QVERIFY(login()->localizedCannotTryToLoginReason().contains(QStringLiteral("read-only")));
        m_service->issueToken();
        bool answered = false;
        // The token is one the service has issued, so the refusal comes from the read-only mode.
        // The callback runs before the call returns, which is why nothing waits for it.
        manager()->loginWithAccessToken(m_service->issueToken(), [&](const Error &error) {
            answered = true;
            QVERIFY(error);
        });
        QVERIFY(answered);
        QVERIFY(!manager()->hasValidAccessToken());
    }

    void proofKeyIsRandomAndS256()
    {
        const QByteArray verifier = FamilySearchPkce::newCodeVerifier();
        // The length range and the characters below are the ones the proof key standard (PKCE)
        // allows for a verifier.
        QVERIFY(verifier.size() >= 43 && verifier.size() <= 128);
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9._~-]+$")).match(QString::fromLatin1(verifier)).hasMatch());
        QVERIFY(verifier != FamilySearchPkce::newCodeVerifier());
        // A fixed pair pins the method down: the SHA-256 of the verifier in base64url without
        // padding. A random verifier could not show a wrong encoding here.
        QCOMPARE(FamilySearchPkce::codeChallengeForVerifier("0123456789abcdefghijklmnopqrstuvwxyzABCDEFG"),
                 QByteArray("g0tuZ6q412zO9IRkeAUs8HN6MQeXPsGce37J3Rsc8wQ"));
        // 256 bits of state: 43 base64url characters.
        QCOMPARE(FamilySearchPkce::newState().size(), 43);
        QVERIFY(FamilySearchPkce::newState() != FamilySearchPkce::newState());
    }

    void signInSendsTheVerifierAndStoresTheToken()
    {
        ManagerRecorder managerRecorder;
        manager()->addDelegate(&managerRecorder);
        QSignalSpy changed(manager(), &FamilySearchDocumentManager::didChangeLoginInformation);
        // From this call on the listener is open, and the URL carries its address, the challenge
        // and the state.
        const QUrl url = login()->loginURLForOAuth2Login();
        QCOMPARE(queryValue(url, "code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(queryValue(url, "client_id"), FakeFamilySearchService::AppKey);
        const QUrl redirect(queryValue(url, "redirect_uri"));
        // The browser is sent back to the loopback address, so the code does not leave the
        // machine. The port is read from the URL because it has to match the listener's.
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(redirect.port() > 0);
        QVERIFY(login()->isWaitingForBrowser());

        // Passing the same URL matters: the challenge in it is compared with the verifier below.
        signIn(url);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(managerRecorder.changes, 1);
        const auto exchanges = m_service->requestsForPath(FamilySearchRoutes::Token);
        QCOMPARE(exchanges.size(), 1);
        // The verifier is sent only with the token request. Hashing it must give the challenge
        // that went through the browser, which ties both requests to the same sign-in.
        const QByteArray verifier = formValue(exchanges.first().request.body, "code_verifier").toLatin1();
        QCOMPARE(FamilySearchPkce::codeChallengeForVerifier(verifier), queryValue(url, "code_challenge").toLatin1());
        QCOMPARE(manager()->sessionID(), m_service->issuedTokens().value(0));
        QCOMPARE(manager()->currentFamilySearchUser().treeUserID, QStringLiteral("TU-TEST-0001"));
        QCOMPARE(manager()->currentFamilySearchUser().personID, QStringLiteral("KW7S-TST"));
        QVERIFY(manager()->hasOrdinanceAccess());
        // The token is in the keychain as well as in memory, which is what lets a later start sign
        // in without a browser.
        QCOMPARE(storedToken(), manager()->sessionID());
        // The listener took its one answer and is gone.
        QVERIFY(!login()->isWaitingForBrowser());
        // A closed port refuses the connection, so failing to connect shows that the listener has
        // let go of it.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
        QVERIFY(!socket.waitForConnected(1000));
        manager()->removeDelegate(&managerRecorder);
    }

    void answersThatDoNotSignIn_data()
    {
        // The kind picks the branch in the test, errorShown says whether the views hear of an
        // error, and exchanges is the number of token requests expected.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("errorShown");
        QTest::addColumn<int>("exchanges");
        QTest::newRow("wrong state") << "state" << true << 0;
        // A refusal, like a cancellation, is the user's own choice, so no error is shown and no
        // code is exchanged.
        QTest::newRow("consent refused") << "refused" << false << 0;
        QTest::newRow("reused code") << "reused" << true << 1;
        QTest::newRow("cancelled") << "cancelled" << false << 0;
    }

    void answersThatDoNotSignIn()
    {
        QFETCH(QString, kind);
        QFETCH(bool, errorShown);
        QFETCH(int, exchanges);
        LoginRecorder recorder;
        if (kind == QLatin1String("reused")) {
            // A code that signed in once, offered again to a later sign-in with its own state.
            const QUrl first = pageAnswer(login()->loginURLForOAuth2Login());
            // Hands the answer over directly, which uses up the code in a regular sign-in before
            // the replay.
            login()->proceedLoginWithRedirectURL(first);
            QTRY_VERIFY(manager()->hasValidAccessToken());
            manager()->logout();
            const QUrl second = login()->loginURLForOAuth2Login();
            // Attached only now, so the successful first sign-in is not counted and the check for
            // 0 logins holds.
            login()->addDelegate(&recorder);
            // The replay has the address and state of the second sign-in and only the code of the
            // first. It therefore passes the check of the state, and the refusal has to come from
            // the token request.
            QUrl replay = login()->redirectURL();
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("code"), queryValue(first, "code"));
            query.addQueryItem(QStringLiteral("state"), queryValue(second, "state"));
            replay.setQuery(query);
            login()->proceedLoginWithRedirectURL(replay);
            // Takes the place of the row's value: the first sign-in and the replay each reach the
            // token endpoint, and the service's record covers both.
            exchanges = 2;
        } else {
            login()->addDelegate(&recorder);
            m_service->refuseConsent = kind == QLatin1String("refused");
            const QUrl url = login()->loginURLForOAuth2Login();
            if (kind == QLatin1String("cancelled")) {
                // The port is read before cancelling, since the listener must be gone right
                // afterwards.
                const QUrl redirect(queryValue(url, "redirect_uri"));
                login()->cancelBrowserLogin();
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
                QVERIFY(!socket.waitForConnected(1000));
            } else if (kind == QLatin1String("state")) {
                // The code is left valid and only the state is replaced. That no token request
                // follows shows the state is checked before the code is sent.
                QUrl answer = pageAnswer(url);
                QUrlQuery query(answer);
                query.removeAllQueryItems(QStringLiteral("state"));
                query.addQueryItem(QStringLiteral("state"), QStringLiteral("forged"));
                answer.setQuery(query);
                login()->proceedLoginWithRedirectURL(answer);
            } else {
                browse(url);
            }
        }
        // With an error expected the test waits for it. Otherwise there is nothing to wait for, so
        // it gives an unexpected one 200 ms to turn up.
        if (errorShown)
            QTRY_COMPARE(recorder.errors.size(), 1);
        else
            QTest::qWait(200);
        QCOMPARE(recorder.errors.size(), errorShown ? 1 : 0);
        QCOMPARE(recorder.logins, 0);
        QVERIFY(!manager()->hasValidAccessToken());
        QCOMPARE(m_service->requestsForPath(FamilySearchRoutes::Token).size(), exchanges);
        QVERIFY(!login()->isBusy());
        QVERIFY(!login()->isWaitingForBrowser());
        // The views learn that the browser step is over in each of these cases, so none is left
        // showing a wait.
        QVERIFY(recorder.browserEnds >= 1);
        login()->removeDelegate(&recorder);
    }

    // Requests to the listener that are not the sign-in's answer are refused and leave it
    // listening; the answer that follows signs in, and the browser that brought it gets the
    // return page.
    void onlyTheAnswerIsTakenAndTheBrowserSeesTheReturnPage()
    {
        LoginRecorder recorder;
        login()->addDelegate(&recorder);
        const QUrl url = login()->loginURLForOAuth2Login();
        const QUrl listener = login()->redirectURL();
        // Each stray lacks one thing: a query, a code or error in it, the listener's own path, or
        // the GET method. Together they show that the listener needs all of these at once.
        const QList<QPair<QByteArray, QString>> strays{
            {"GET", QStringLiteral("favicon.ico")},  {"GET", QString()},
            {"GET", QStringLiteral("?state=x")},     {"GET", QStringLiteral("callback?code=a&state=b")},
            {"POST", QStringLiteral("?code=a")},     {"HEAD", QStringLiteral("?error=x")}};
        for (const auto &[method, target] : strays) {
            // Resolving against the listener's address keeps its path for a target that is empty
            // or starts with "?", whereas "callback?..." names another path.
            const Answer answer = fetch(listener.resolved(QUrl(target)), method);
            QVERIFY2(answer.status == 404, qPrintable(method + ' ' + target + ": " + QString::number(answer.status)));
            // Checked after each stray, so a failure points to the request that closed the
            // listener.
            QVERIFY(login()->isWaitingForBrowser());
        }
        // Lets a late end of the browser step show before it is ruled out.
        QTest::qWait(100);
        QCOMPARE(recorder.browserEnds, 0);
        QVERIFY(recorder.errors.isEmpty());

        const QUrl back = pageAnswer(url);
        QCOMPARE(back.port(), listener.port());
        // Delivers the real answer as a browser would, so the page it gets can be read.
        const Answer page = fetch(back);
        QCOMPARE(page.status, 200);
        const QString returnText = L10n::core(QStringLiteral("_FamilySearch_BrowserReturnText"), QStringLiteral("CoreFamilySearch"));
        // The localized text is compared in its HTML-escaped form, since that is how it has to
        // stand in the page.
        QVERIFY2(page.body.contains(returnText.toHtmlEscaped().toUtf8()), page.body.constData());
        QTRY_VERIFY(manager()->hasValidAccessToken());
        QTRY_COMPARE(recorder.logins, 1);
        QCOMPARE(recorder.browserEnds, 1);
        QCOMPARE(m_service->requestsForPath(FamilySearchRoutes::Token).size(), 1);
        login()->removeDelegate(&recorder);
    }

    // Answers that do not sign in still bring the browser the return page instead of nothing.
    void theBrowserSeesTheReturnPageWhateverTheAnswer_data()
    {
        // The query is put on the listener's address as it stands: one names an error, the other a
        // code with a state this sign-in did not issue.
        QTest::addColumn<QString>("query");
        QTest::newRow("consent refused") << "error=access_denied";
        QTest::newRow("a state of another sign-in") << "code=abc&state=another";
    }
    void theBrowserSeesTheReturnPageWhateverTheAnswer()
    {
        QFETCH(QString, query);
        LoginRecorder recorder;
        login()->addDelegate(&recorder);
        // Called for its effect: it opens the listener, and redirectURL() is read after it.
        login()->loginURLForOAuth2Login();
        QUrl back = login()->redirectURL();
        back.setQuery(query);
        const Answer page = fetch(back);
        // The browser gets a normal page even though the sign-in fails; the failure shows in the
        // handler, not in the HTTP status.
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("<body>"));
        QTRY_COMPARE(recorder.browserEnds, 1);
        QVERIFY(!login()->isWaitingForBrowser());
        QVERIFY(!manager()->hasValidAccessToken());
        login()->removeDelegate(&recorder);
    }

    // A browser that never comes back ends the sign-in at the time-out; the listener is gone.
    void theSignInEndsAtItsTimeOut()
    {
        LoginRecorder recorder;
        login()->addDelegate(&recorder);
        // Set before the sign-in URL is asked for, because the wait for the browser begins there.
        login()->setBrowserTimeoutMilliseconds(400);
        login()->loginURLForOAuth2Login();
        // Kept now, while the listener is open, to try the port after the time-out.
        const int port = login()->redirectURL().port();
        QVERIFY(login()->isWaitingForBrowser());
        QTRY_COMPARE_WITH_TIMEOUT(recorder.browserEnds, 1, 5000);
        QVERIFY(!login()->isWaitingForBrowser());
        // Running out of time ends the sign-in quietly, without an error for the views.
        QVERIFY(recorder.errors.isEmpty());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(!socket.waitForConnected(1000));
        login()->setBrowserTimeoutMilliseconds(FamilySearchLoginHandler::BrowserTimeoutMilliseconds);
        login()->removeDelegate(&recorder);
    }

    void storedTokenSignsInAgainUntilLogout()
    {
        signIn();
        const QString token = manager()->sessionID();
        // Drops the session from memory and leaves the stored token, as the next check shows.
        manager()->forgetSessionInformation();
        QVERIFY(!manager()->hasValidAccessToken());
        QCOMPARE(storedToken(), token);

        LoginRecorder recorder;
        login()->addDelegate(&recorder);
        // Starting the handler signs in with the stored token, without a browser. It is busy at
        // once, before the answer is in.
        login()->start();
        QVERIFY(login()->isBusy());
        QTRY_VERIFY(manager()->hasValidAccessToken());
        QCOMPARE(recorder.logins, 1);
        QCOMPARE(manager()->sessionID(), token);

        manager()->logout();
        // Logging out removes the stored token too, unlike forgetting the session, so the start
        // below finds nothing to sign in with and ends with the login count still at 1.
        QVERIFY(storedToken().isEmpty());
        login()->start();
        QTRY_VERIFY(!login()->isBusy());
        QVERIFY(!manager()->hasValidAccessToken());
        QCOMPARE(recorder.logins, 1);
        login()->removeDelegate(&recorder);
    }

    void rejectedTokenLogsOutEverywhere()
    {
        signIn();
        QSignalSpy changed(manager(), &FamilySearchDocumentManager::didChangeLoginInformation);
        // The manager still believes its token is good; only the next request finds out.
        m_service->revokeAllTokens();
        bool failed = false;
        manager()->transport()->get(FamilySearchRoutes::CurrentUser, FamilySearchRoutes::JsonMediaType,
                                    [&](const FamilySearchResponse &response) { failed = !response.isSuccess(); });
        QTRY_VERIFY(!manager()->hasValidAccessToken());
        // One rejected request brings one notice, although both the session and the stored token
        // are dropped.
        QCOMPARE(changed.count(), 1);
        QVERIFY(storedToken().isEmpty());
        // The caller still gets its failed response. Waiting for it also keeps the callback from
        // running after the local variable is gone.
        QTRY_VERIFY(failed);
    }

    void throttledRequestWaitsForRetryAfter()
    {
        signIn();
        // Removes the requests of the sign-in, so that positions 0 and 1 below are the throttled
        // request and its repeat.
        m_service->requests.clear();
        // One request is answered with 429 and told to wait 2 seconds. The caller sees only the
        // success of the repeat.
        m_service->throttleNextRequests(1, 2);
        bool ok = false;
        manager()->transport()->get(FamilySearchRoutes::CurrentUser, FamilySearchRoutes::JsonMediaType,
                                    [&](const FamilySearchResponse &response) { ok = response.isSuccess(); });
        QTRY_VERIFY_WITH_TIMEOUT(ok, 8000);
        QCOMPARE(m_service->requests.size(), 2);
        QCOMPARE(m_service->requests.at(0).status, 429);
        QCOMPARE(m_service->requests.at(1).status, 200);
        // The repeat must come about 2000 ms after the first. The limit of 1950 leaves 50 ms for
        // rounding and timers.
        QVERIFY2(m_service->requests.at(1).receivedAtMilliseconds - m_service->requests.at(0).receivedAtMilliseconds >= 1950,
                 qPrintable(QString::number(m_service->requests.at(1).receivedAtMilliseconds
                                            - m_service->requests.at(0).receivedAtMilliseconds)));
    }

    void requestsInFlightStayWithinTheLimit()
    {
        signIn();
        FamilySearchTransport *transport = manager()->transport();
        transport->setMaximumRequestsInFlight(2);
        // The delay keeps requests open long enough to overlap. Seven requests, two at a time,
        // need four rounds of 150 ms, about 600 ms in all.
        m_service->answerDelayMilliseconds = 150;
        int answered = 0;
        int highest = 0;
        for (int i = 0; i < 7; ++i)
            transport->get(FamilySearchRoutes::CurrentUser, FamilySearchRoutes::JsonMediaType,
                           [&](const FamilySearchResponse &response) {
                               QVERIFY(response.isSuccess());
                               ++answered;
                           });
        QTimer probe;
        // Sampling every 5 ms has to find exactly 2, which shows that the limit is reached and
        // requests are not simply sent one by one. The transport's own peak covers the moments
        // between samples.
        connect(&probe, &QTimer::timeout, this, [&] { highest = qMax(highest, transport->requestsInFlight()); });
        probe.start(5);
        QTRY_COMPARE_WITH_TIMEOUT(answered, 7, 8000);
        QCOMPARE(highest, 2);
        QVERIFY(transport->peakRequestsInFlight() <= 2);
    }

    void noBearerWithoutSignInAndNoneToTheTokenEndpoint()
    {
        signIn();
        // Goes through the requests recorded during the sign-in. The authorization and token
        // requests must carry no bearer, since the token is only obtained through them; each other
        // one must carry the session's token.
        for (const auto &recorded : m_service->requests) {
            const QByteArray authorization = recorded.request.headers.value("authorization");
            if (recorded.path == FamilySearchRoutes::Token.toLatin1() || recorded.path == FamilySearchRoutes::Authorization.toLatin1())
                QVERIFY(authorization.isEmpty());
            else
                QCOMPARE(authorization, "Bearer " + manager()->sessionID().toLatin1());
        }
    }
};

// The moc output comes last because it needs the full definition of the test class above.
ALR_TEST_MAIN(TestFamilySearchSignIn)
#include "tst_familysearchsignin.moc"
