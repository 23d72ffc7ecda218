// The web-publishing service's client against a local fake of it: an answer that arrives
// while a delegate lets events through (as a progress window redrawing does) still ends the
// upload, and an answer that never comes ends it at the deadline with a clear error; no request
// follows a redirect (the password and the token stay with the service), and answers that are
// huge, nested too deep, of the wrong types or too slow end with an error and change nothing.

#include "core/web/WebSiteExportALRServerController.h"

#include "platform/L10n.h"
#include "support/FakePublishingService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a real controller against a FakePublishingService that init() starts afresh for each row,
// with a Recorder as its delegate to collect the outcome. A test prepares the service's answer and
// the time-outs, starts the operation, lets the event loop run until Recorder::ended is above
// zero, and then checks what was recorded, what the service counted and what the controller still
// holds. keyOf() ties client and service together: its method-and-path keys both count requests
// and select the prepared answers. Some tests wait a little longer after the first outcome, so
// that a second ending or a late request would show.
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

// The space matters: a request's URL has to encode it, while the keys the service counts by hold
// the name as plain text.
const QString TreeName = QStringLiteral("Ashgrove Family");

// Records how an upload ends. When told to, the first callback of the chosen kind after the
// upload has started runs the event loop until the service has answered, the way a progress
// window does while it redraws.
struct Recorder : WebSiteExportALRServerControllerDelegateProtocol
{
    enum class SpinIn { Nothing, InformativeText, Level };
    SpinIn spinIn = SpinIn::Nothing;
    std::function<bool()> answered;
    bool spun = false;
    bool answeredWhileSpinning = false;
    QStringList uploaded;
    QStringList loggedIn;
    QList<QList<WebSiteExportALRTreeObject>> treeLists;
    QList<Error> errors;
    // Successes and failures both count here, so a value above 1 means that a request reported its
    // end twice.
    int ended = 0;

    void spinOnce()
    {
        if (spun || !answered)
            return;
        // Set before the wait, because the event loop run below can deliver further callbacks to
        // this same recorder, and those must return instead of starting a nested wait.
        spun = true;
        // The 20 seconds stay below the 30 the test allows for an end; if they run out, the result
        // is false and the test's comparison of answeredWhileSpinning fails.
        answeredWhileSpinning = QTest::qWaitFor(answered, 20000);
        // The condition looks at the requests the service has counted, which says nothing of the
        // answer having reached the controller; these 300 ms let it arrive while the callback is
        // still on the stack.
        QTest::qWait(300);
    }
    void uploadDidReachProgressInformativeText(Controller *, const QString &informative) override
    {
        if (spinIn == SpinIn::InformativeText && informative == text("_ArborloreWeb_UploadingWebsite"))
            spinOnce();
    }
    void uploadDidReachLevel(Controller *, double) override
    {
        if (spinIn == SpinIn::Level)
            spinOnce();
    }
    void uploadedTree(Controller *, const QString &treeName) override
    {
        uploaded << treeName;
        ++ended;
    }
    // The error callbacks meet here, so a test tells one failure from another by the error's code
    // and text and not by which callback brought it.
    void failed(const Error &error)
    {
        errors << error;
        ++ended;
    }
    void uploadFailedWithError(Controller *, const Error &error) override { failed(error); }
    void receivedServerError(Controller *, const Error &error) override { failed(error); }
    void receivedClientError(Controller *, const Error &error) override { failed(error); }
    void receivedUnknownError(Controller *, const Error &error) override { failed(error); }
    void receivedConnectionError(Controller *, const Error &error) override { failed(error); }
    // This callback carries no error, so one is made for it; errors.size() then counts a
    // cancellation like a failure.
    void currentTaskCanceled(Controller *) override { failed(Error::userCancelled()); }
    void loggedInUser(Controller *, const QString &user) override
    {
        loggedIn << user;
        ++ended;
    }
    void loginFailedWithError(Controller *, const Error &error) override { failed(error); }
    void downloadedTrees(Controller *, const QList<WebSiteExportALRTreeObject> &trees) override
    {
        treeLists << trees;
        ++ended;
    }
    void getTreesFailedWithError(Controller *, const Error &error) override { failed(error); }
    void deletedTree(Controller *, const QString &) override { ++ended; }
    void deleteTreeFailedWithError(Controller *, const Error &error) override { failed(error); }
};

// The operations the tests below send, by the method and path the service sees.
enum class Operation { Login, Trees, DeleteTree, Upload };

// Builds the key in the form the service uses, method, space, path: Operation::Upload gives "PUT
// /trees/Ashgrove Family". The tree's name goes in unencoded.
QByteArray keyOf(Operation operation)
{
    switch (operation) {
    case Operation::Login: return "POST /login";
    case Operation::Trees: return "GET /trees";
    case Operation::DeleteTree: return "DELETE /trees/" + TreeName.toUtf8();
    case Operation::Upload: return "PUT /trees/" + TreeName.toUtf8();
    }
    return {};
}

FakeHttpServer::Route jsonRoute(int status, const QByteArray &body)
{
    FakeHttpServer::Route route;
    route.status = status;
    route.contentType = "application/json";
    route.body = body;
    return route;
}

} // namespace

// Needed for the data columns, which carry their values as QVariant. The macro has to stand
// outside the anonymous namespace, after the types are complete.
Q_DECLARE_METATYPE(Recorder::SpinIn)
Q_DECLARE_METATYPE(Operation)

class TestWebSiteExportALRServerController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePublishingService> m_service;
    QTemporaryDir m_folder;

    // A logged-in controller (the service knows its token) and an exported site to send.
    std::unique_ptr<WebSiteExportALRServerController> loggedInController()
    {
        m_service->tokens.insert(QStringLiteral("token-1"), QStringLiteral("ashgrove"));
        return std::make_unique<WebSiteExportALRServerController>(
            QVariantMap{{WebSiteExportALRServerController::TokenKey, QStringLiteral("token-1")},
                        {WebSiteExportALRServerController::UserKey, QStringLiteral("ashgrove")}});
    }
    // Can be called repeatedly: an existing folder is no error for mkpath(), and opening with
    // WriteOnly truncates, so the page has the same content each time.
    QString exportedSite()
    {
        const QString site = QDir(m_folder.path()).filePath(QStringLiteral("site"));
        QDir().mkpath(site + QStringLiteral("/Data"));
        QFile index(site + QStringLiteral("/Data/index.html"));
        if (index.open(QIODevice::WriteOnly))
            index.write("<html><body>Ashgrove</body></html>");
        return site;
    }

    void start(WebSiteExportALRServerController *controller, Operation operation)
    {
        switch (operation) {
        case Operation::Login:
            controller->loginUser(QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"));
            break;
        case Operation::Trees:
            controller->getTrees();
            break;
        case Operation::DeleteTree:
            controller->deleteTree(TreeName);
            break;
        case Operation::Upload:
            controller->uploadTree(TreeName, exportedSite(), {});
            break;
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each row of each test, so no request count or prepared answer
    // carries over from one row to the next.
    void init()
    {
        QVERIFY(m_folder.isValid());
        m_service = std::make_unique<FakePublishingService>();
        QVERIFY(m_service->listen());
        m_service->applySettings();
        m_service->addUser(QStringLiteral("ashgrove"), QStringLiteral("oak-and-ash"));
        FakePublishingService::Tree tree;
        tree.name = TreeName;
        m_service->addTree(QStringLiteral("ashgrove"), tree);
    }
    void cleanup()
    {
        // Qt Test runs cleanup() after a failed row too, so the settings applied by init() do not
        // outlast it.
        FakePublishingService::clearSettings();
        m_service.reset();
    }

    // The service's answer arrives while a delegate's callback lets events through, before the
    // callback has returned: the upload still ends, once, with the tree uploaded.
    void anAnswerDuringACallbackEndsTheUpload_data()
    {
        QTest::addColumn<Recorder::SpinIn>("spinIn");
        QTest::newRow("no callback lets events through") << Recorder::SpinIn::Nothing;
        QTest::newRow("the informative text") << Recorder::SpinIn::InformativeText;
        QTest::newRow("the level") << Recorder::SpinIn::Level;
    }
    void anAnswerDuringACallbackEndsTheUpload()
    {
        QFETCH(Recorder::SpinIn, spinIn);
        auto controller = loggedInController();
        Recorder recorder;
        recorder.spinIn = spinIn;
        recorder.answered = [this] { return m_service->countOf("PUT /trees/" + TreeName.toUtf8()) == 1; };
        controller->addDelegate(&recorder);
        controller->uploadTree(TreeName, exportedSite(), {});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended > 0, 30000);
        // value(0) gives a default error for an empty list, where first() would assert; the
        // message can be built even when the check holds.
        QVERIFY2(recorder.errors.isEmpty(), qPrintable(recorder.errors.value(0).localizedDescription()));
        QCOMPARE(recorder.uploaded, QStringList{TreeName});
        // Proves that the row tested its case: the request was counted while the callback had not
        // returned or, in the control row, no callback waited at all.
        QCOMPARE(recorder.answeredWhileSpinning, spinIn != Recorder::SpinIn::Nothing);
        QVERIFY(!m_service->trees[QStringLiteral("ashgrove")][TreeName].archive.isEmpty());
        QVERIFY(!controller->isBusy());
        QTest::qWait(200);
        // Checked after a further 200 ms, since an answer handled twice would first show as a
        // second ending.
        QCOMPARE(recorder.ended, 1);
    }

    // A service that takes the upload and never answers holds it only until the deadline, which
    // ends it with an error that says so.
    void anUnansweredUploadEndsAtTheDeadline()
    {
        // The answer would take a minute, the deadline is 1500 ms and the test allows 20 seconds,
        // so an end in time cannot have come from an answer.
        m_service->uploadDelayMilliseconds = 60000;
        auto controller = loggedInController();
        controller->setUploadTimeoutMilliseconds(1500);
        Recorder recorder;
        controller->addDelegate(&recorder);
        QElapsedTimer clock;
        clock.start();
        controller->uploadTree(TreeName, exportedSite(), {});
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended > 0, 30000);
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        // The request did reach the service, and running out of time did not make the controller
        // send it again.
        QCOMPARE(m_service->countOf("PUT /trees/" + TreeName.toUtf8()), 1);
        QCOMPARE(recorder.uploaded, QStringList());
        QCOMPARE(recorder.errors.size(), 1);
        const Error error = recorder.errors.first();
        QCOMPARE(error.code(), int(WebSiteExportALRServerController::ConnectionCode));
        QCOMPARE(error.localizedDescription(), text("_ArborloreWeb_TimedOut"));
        QVERIFY(!controller->isBusy());
    }

    // A redirect to another address, on any request, is not followed: what the request carries
    // (the password, the token, the archive) never reaches that address, and the request ends
    // with an error that says why.
    void noRequestFollowsARedirect_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("status");
        QTest::newRow("307 on the login") << Operation::Login << 307;
        QTest::newRow("302 on the list of trees") << Operation::Trees << 302;
        QTest::newRow("308 on deleting a tree") << Operation::DeleteTree << 308;
        QTest::newRow("307 on the upload") << Operation::Upload << 307;
        QTest::newRow("301 on the upload") << Operation::Upload << 301;
    }
    void noRequestFollowsARedirect()
    {
        QFETCH(Operation, operation);
        QFETCH(int, status);
        FakeHttpServer elsewhere;
        QVERIFY(elsewhere.listen());
        FakeHttpServer::Route redirect = jsonRoute(status, "{}");
        // Cuts at the first space, the one after the method, so "PUT /trees/Ashgrove Family" gives
        // "/trees/Ashgrove Family" with the space in the name kept.
        const QByteArray path = keyOf(operation).mid(keyOf(operation).indexOf(' ') + 1);
        // Dropping the leading slash makes the path relative to the base address. toEncoded()
        // turns the space in the name into %20, as a URL in a header needs, and the line break
        // ends the header line.
        redirect.headers = "Location: " + elsewhere.baseUrl().resolved(QUrl(QString::fromUtf8(path.mid(1)))).toEncoded() + "\r\n";
        m_service->answers.insert(keyOf(operation), redirect);
        // A login starts from a controller without a token, while the other operations need one;
        // this also fixes the loggedIn() value expected at the end.
        auto controller = operation == Operation::Login ? std::make_unique<WebSiteExportALRServerController>()
                                                        : loggedInController();
        Recorder recorder;
        controller->addDelegate(&recorder);
        start(controller.get(), operation);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended > 0, 30000);
        QTest::qWait(300);
        QCOMPARE(elsewhere.requests.size(), 0);
        QCOMPARE(m_service->countOf(keyOf(operation)), 1);
        QCOMPARE(recorder.errors.size(), 1);
        QCOMPARE(recorder.errors.first().localizedDescription(), text("_ArborloreWeb_Redirected"));
        QVERIFY(recorder.loggedIn.isEmpty() && recorder.treeLists.isEmpty() && recorder.uploaded.isEmpty());
        // A refused redirect changes the login state in neither direction: the login leaves the
        // controller logged out, the others leave it logged in.
        QCOMPARE(controller->loggedIn(), operation != Operation::Login);
        QVERIFY(!controller->isBusy());
    }

    // Answers no service gives end the request with a clear error within its time-out, and
    // what the controller holds stays as it was: no login, no list of trees replaced.
    void hostileAnswersEndWithAnErrorAndChangeNothing_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("trickle");
        QTest::addColumn<QString>("expected");
        const QString unknown = text("_ArborloreWeb_UnknownError");
        // Well formed and of the right shape, with a name of 5,242,880 characters, so it is the
        // size that has to be refused.
        const QByteArray huge = "{\"trees\":[{\"name\":\"" + QByteArray(5 * 1024 * 1024, 'x') + "\"}]}";
        // 400,000 bytes, far below the huge answer, so here the depth is what counts.
        const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
        // The outermost value is an object with the expected key and the 5000 levels begin under
        // it, so a check of the outer shape alone would let it pass.
        const QByteArray deepInside = "{\"trees\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
        QTest::newRow("trees: huge") << Operation::Trees << huge << 0 << unknown;
        QTest::newRow("trees: deeply nested") << Operation::Trees << deep << 0 << unknown;
        QTest::newRow("trees: nested past the limit inside") << Operation::Trees << deepInside << 0 << unknown;
        QTest::newRow("trees: not a list") << Operation::Trees << QByteArray("{\"trees\":\"all of them\"}") << 0 << unknown;
        // A proper list whose entries are a number, a list and null; skipping them silently would
        // leave an empty list and wipe the one held.
        QTest::newRow("trees: entries not trees") << Operation::Trees << QByteArray("{\"trees\":[1,[],null]}") << 0 << unknown;
        QTest::newRow("trees: a name that is a number") << Operation::Trees << QByteArray("{\"trees\":[{\"name\":7}]}") << 0 << unknown;
        // A missing key has to be an error and not count as an empty list, which would replace the
        // trees known so far.
        QTest::newRow("trees: no list at all") << Operation::Trees << QByteArray("{}") << 0 << unknown;
        QTest::newRow("trees: a web page") << Operation::Trees << QByteArray("<html><body>Welcome</body></html>") << 0 << unknown;
        // The body is a correct empty list, so the expected time-out comes from the 400 ms trickle
        // running into the 1500 ms deadline set by the test.
        QTest::newRow("trees: slow") << Operation::Trees << QByteArray("{\"trees\":[]}") << 400 << text("_ArborloreWeb_TimedOut");
        QTest::newRow("login: a token that is a number") << Operation::Login << QByteArray("{\"token\":42}") << 0 << unknown;
        QTest::newRow("login: a token that is an object") << Operation::Login << QByteArray("{\"token\":{\"a\":1}}") << 0 << unknown;
        QTest::newRow("login: huge") << Operation::Login << "{\"token\":\"" + QByteArray(5 * 1024 * 1024, 't') + "\"}" << 0 << unknown;
        QTest::newRow("login: a list") << Operation::Login << QByteArray("[\"token-9\"]") << 0 << unknown;
        QTest::newRow("login: slow") << Operation::Login << QByteArray("{\"token\":\"token-9\"}") << 400 << text("_ArborloreWeb_TimedOut");
        // Even a 200 status does not make the upload a success when its body is this large.
        QTest::newRow("upload: huge") << Operation::Upload << huge << 0 << unknown;
    }
    void hostileAnswersEndWithAnErrorAndChangeNothing()
    {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, body);
        QFETCH(int, trickle);
        QFETCH(QString, expected);
        std::unique_ptr<WebSiteExportALRServerController> controller;
        Recorder recorder;
        const QUrl storedURL = QUrl(QStringLiteral("https://trees.example.org/Ashgrove%20Family/"));
        if (operation == Operation::Login) {
            controller = std::make_unique<WebSiteExportALRServerController>();
            controller->addDelegate(&recorder);
        } else {
            // A list the service gave earlier, to be kept.
            controller = loggedInController();
            controller->addDelegate(&recorder);
            // Goes out before the prepared answer is in place, because for Operation::Trees both
            // use the same key.
            controller->getTrees();
            QTRY_COMPARE(recorder.treeLists.size(), 1);
            QCOMPARE(controller->URLForTree(TreeName), storedURL);
            // Resets the fields in place. The controller knows the recorder by its address, so it
            // stays registered, and ended counts from zero again.
            recorder = Recorder();
        }
        FakeHttpServer::Route route = jsonRoute(200, body);
        route.trickleMilliseconds = trickle;
        m_service->answers.insert(keyOf(operation), route);
        // Shortened here, after the first list has arrived, so that fetching it is not held to
        // 1500 ms.
        controller->setRequestTimeoutMilliseconds(1500);
        controller->setUploadTimeoutMilliseconds(1500);
        QElapsedTimer clock;
        clock.start();
        start(controller.get(), operation);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended > 0, 30000);
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(recorder.errors.size(), 1);
        QCOMPARE(recorder.errors.first().localizedDescription(), expected);
        QVERIFY(recorder.loggedIn.isEmpty() && recorder.treeLists.isEmpty() && recorder.uploaded.isEmpty());
        if (operation == Operation::Login) {
            QVERIFY(!controller->loggedIn());
            // An empty dictionary shows that neither a token nor a user name was kept from the
            // refused answer.
            QVERIFY(controller->getSettingsDictionary().isEmpty());
        } else {
            QVERIFY(controller->loggedIn());
            QCOMPARE(controller->URLForTree(TreeName), storedURL);
        }
        QVERIFY(!controller->isBusy());
        QTest::qWait(100);
        QCOMPARE(recorder.ended, 1);
    }
};

ALR_TEST_MAIN(TestWebSiteExportALRServerController)
#include "tst_websiteexportalrservercontroller.moc"
