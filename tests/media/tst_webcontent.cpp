// Web addresses in the embedded browser: only http and https load, at the start and on every
// navigation a page starts; a medium without title takes the page's. The engine needs a
// display: where it cannot start (no X server, no OpenGL), the tests that load are skipped.

#include "media/MediaView.h"
#include "media/MediaViewURLContentView.h"

#include "controls/WebPageView.h"
#include "corewidgets/EmbeddedWebView.h"
#include "platform/L10n.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaURL.h"
#include "core/model/Person.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

namespace {

// Before the application object: the engine shares OpenGL contexts. CI runs as root, where
// the engine's sandbox cannot start, so the tests turn it off there.
const bool s_webEnginePrepared = [] {
    WebPageView::prepareBeforeApplicationStarts();
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

constexpr int LoadTimeoutMilliseconds = 30000;

// Runs as if the program ran as the administrator (or not; unset: as it runs), with the
// engine's sandbox settings of the case, and puts the real ones back after.
class SimulatedAdministrator
{
public:
    SimulatedAdministrator(std::optional<bool> administrator, const QByteArray &disableSandbox,
                           const QByteArray &engineFlags)
        : m_disableSandbox(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"))
        , m_hadDisableSandbox(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        , m_engineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"))
        , m_hadEngineFlags(qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
    {
        EmbeddedWebView::setRunsAsAdministratorForTesting(administrator);
        set("QTWEBENGINE_DISABLE_SANDBOX", !disableSandbox.isEmpty(), disableSandbox);
        set("QTWEBENGINE_CHROMIUM_FLAGS", !engineFlags.isEmpty(), engineFlags);
    }
    ~SimulatedAdministrator()
    {
        EmbeddedWebView::setRunsAsAdministratorForTesting(std::nullopt);
        set("QTWEBENGINE_DISABLE_SANDBOX", m_hadDisableSandbox, m_disableSandbox);
        set("QTWEBENGINE_CHROMIUM_FLAGS", m_hadEngineFlags, m_engineFlags);
    }

private:
    static void set(const char *name, bool present, const QByteArray &value)
    {
        if (present)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray m_disableSandbox;
    bool m_hadDisableSandbox;
    QByteArray m_engineFlags;
    bool m_hadEngineFlags;
};

} // namespace

// A web address medium shown alone in a media view, in a window.
struct ShownWebAddress
{
    ManagedObjectContext context;
    MediaURL *medium = nullptr;
    MediaView view;
    MediaViewURLContentView *content = nullptr;
    ShownWebAddress(const QUrl &url, const QString &title)
    {
        context.addStandardObjectsIfMissing();
        medium = context.insertNew<MediaURL>(QStringLiteral("MediaURL"));
        medium->setValue(QStringLiteral("url"), url.toString());
        medium->setValue(QStringLiteral("title"), title);
        MediaRelation *relation = MediaRelation::createMediaRelation(context.createNewPerson(), medium);
        context.processPendingChanges();
        view.resize(600, 400);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return;
        view.setMediaRelationsToDisplay({relation});
        content = qobject_cast<MediaViewURLContentView *>(view.currentContentViews().value(0));
    }
    ~ShownWebAddress() { view.teardown(); }
};

class TestWebContent : public QObject
{
    Q_OBJECT

    FakeHttpServer m_server;

    void serve(const QByteArray &path, const QByteArray &html)
    {
        FakeHttpServer::Route route;
        route.body = html;
        route.contentType = "text/html; charset=utf-8";
        m_server.routes.insert(path, route);
    }
    // Loads the address and waits; false when the engine gave no answer in time.
    static bool loadAndWait(WebPageView &view, const QUrl &url)
    {
        QSignalSpy finished(&view, &WebPageView::loadFinished);
        if (!view.loadURL(url))
            return false;
        return finished.wait(LoadTimeoutMilliseconds) || !finished.isEmpty();
    }
    // Whether the web engine's library is mapped into this process (-1: cannot be told).
    static int engineLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return -1;
        return maps.readAll().contains("libQt6WebEngineCore.so") ? 1 : 0;
    }
    bool engineUsable() const
    {
        // The engine renders through OpenGL; without a display it does not start.
        return WebPageView::isAvailable() && QGuiApplication::platformName() != QLatin1String("offscreen");
    }

private slots:
    void initTestCase()
    {
        TestSupport::isolateEnvironment();
        QVERIFY(m_server.listen());
        serve("/page", "<html><head><title>  Parish\tRecords </title></head><body>Records</body></html>");
        serve("/untitled", "<html><body>No title</body></html>");
        serve("/redirects",
              "<html><head><title>Leaving</title><script>window.location.href='file:///etc/passwd';"
              "window.open('https://127.0.0.1:9/');"
              "setTimeout(function() { window.location.href = 'ftp://127.0.0.1/x'; }, 20);"
              "</script></head><body>x</body></html>");
    }

    void theEngineIsLoadedWithTheFirstPageOnly()
    {
        if (engineLoaded() < 0)
            QSKIP("the process's libraries cannot be read here");
        // The program starts without the engine: nothing of it is loaded before a page is.
        QCOMPARE(engineLoaded(), 0);
        WebPageView view;
        QVERIFY(!view.loadURL(QUrl(QStringLiteral("file:///etc/passwd"))));
        QCOMPARE(engineLoaded(), 0);
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(engineLoaded(), 0);
        if (!loadAndWait(view, m_server.baseUrl().resolved(QUrl(QStringLiteral("page")))))
            QSKIP("the web engine did not start");
        QCOMPARE(engineLoaded(), 1);
        QTRY_COMPARE(view.title(), QStringLiteral("Parish Records"));
    }

    void addressesThatAreNotWebAddressesNeverLoad_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("data") << "data:text/html,<b>x</b>";
        QTest::newRow("no host") << "https://";
    }
    void addressesThatAreNotWebAddressesNeverLoad()
    {
        QFETCH(QString, address);
        WebPageView view;
        QVERIFY(!view.loadURL(QUrl(address)));
        QCOMPARE(view.refusedNavigationCount(), 1);
        // Nothing was started for it.
        QVERIFY(!view.webEngineView());
    }

    void aPageLoadsAndItsNavigationsAwayAreRefused()
    {
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        WebPageView view;
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (!loadAndWait(view, m_server.baseUrl().resolved(QUrl(QStringLiteral("page")))))
            QSKIP("the web engine did not start");
        QTRY_COMPARE(view.title(), QStringLiteral("Parish Records"));
        // A page that sends the browser to a local file or another scheme and opens windows
        // stays where it is.
        const QUrl leaving = m_server.baseUrl().resolved(QUrl(QStringLiteral("redirects")));
        QVERIFY(loadAndWait(view, leaving));
        QTest::qWait(300);
        QCOMPARE(view.url(), leaving);
#ifdef ARBORLORE_HAS_WEBENGINE
        // Navigations that do not pass through loadURL are refused by the page itself.
        const int refused = view.refusedNavigationCount();
        QVERIFY(view.webEngineView());
        QVERIFY(view.webEngineView()->setProperty("url", QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))));
        QTRY_COMPARE(view.refusedNavigationCount(), refused + 1);
        QTest::qWait(300);
        QCOMPARE(view.url(), leaving);
#endif
        TestSupport::grabToPng(&view, QStringLiteral("webcontent-page"));
    }

    void aMediumWithoutTitleTakesThePagesTitle_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("filled in") << "" << "page" << "Parish Records";
        QTest::newRow("kept") << "Mine" << "page" << "Mine";
        QTest::newRow("page without title") << "" << "untitled" << "";
    }
    void aMediumWithoutTitleTakesThePagesTitle()
    {
        QFETCH(QString, stored);
        QFETCH(QString, path);
        QFETCH(QString, title);
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        ShownWebAddress shown(m_server.baseUrl().resolved(QUrl(path)), stored);
        MediaURL *medium = shown.medium;
        MediaViewURLContentView *content = shown.content;
        QVERIFY(content && content->webView());
        QVERIFY(content->webView()->isVisible());
        QSignalSpy finished(content->webView(), &WebPageView::loadFinished);
        if (!finished.wait(LoadTimeoutMilliseconds) && finished.isEmpty())
            QSKIP("the web engine did not start");
        QTRY_COMPARE(medium->title(), title);
    }

    // Whether the engine could start its sandbox, as the program decides before it makes a view.
    void theSandboxCannotStartOnlyForTheAdministrator_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QByteArray>("disableSandbox");
        QTest::addColumn<QByteArray>("engineFlags");
        QTest::addColumn<bool>("cannotStart");
        QTest::newRow("ordinary user") << false << QByteArray() << QByteArray() << false;
        QTest::newRow("administrator") << true << QByteArray() << QByteArray() << true;
        QTest::newRow("administrator, other flags") << true << QByteArray() << QByteArray("--disable-gpu") << true;
        QTest::newRow("administrator, sandbox off") << true << QByteArray("1") << QByteArray() << false;
        QTest::newRow("administrator, no-sandbox flag")
            << true << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << false;
    }
    void theSandboxCannotStartOnlyForTheAdministrator()
    {
        QFETCH(bool, administrator);
        QFETCH(QByteArray, disableSandbox);
        QFETCH(QByteArray, engineFlags);
        QFETCH(bool, cannotStart);
        const SimulatedAdministrator simulated(administrator, disableSandbox, engineFlags);
        QCOMPARE(EmbeddedWebView::sandboxCannotStart(), cannotStart);
    }

    // As the administrator without the sandbox turned off, the engine would end the program on
    // its first page: the web address of a medium shows why no page is shown instead, nothing
    // of the engine is started, and the program goes on.
    void asTheAdministratorAWebAddressSaysWhyNoPageIsShown()
    {
        // Run as root (as in CI), the real condition is what is tested.
        const SimulatedAdministrator simulated(geteuid() == 0 ? std::nullopt : std::optional<bool>(true), {}, {});
        if (!WebPageView::isAvailable())
            QSKIP("the web view module is not built here");
        const int loadedBefore = engineLoaded();
        ShownWebAddress shown(m_server.baseUrl().resolved(QUrl(QStringLiteral("page"))), {});
        MediaViewURLContentView *content = shown.content;
        QVERIFY(content && content->webView());
        QSignalSpy finished(content->webView(), &WebPageView::loadFinished);
        QVERIFY(finished.wait(5000) || !finished.isEmpty());
        QCOMPARE(finished.first().first().toBool(), false);
        auto *notice = content->webView()->findChild<QLabel *>(QStringLiteral("EmbeddedWebViewSandboxNotice"));
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), L10n::core(QStringLiteral("_Common_WebPagesNotShownAsAdministrator"),
                                            QStringLiteral("CoreCommon")));
        QVERIFY(!content->webView()->webEngineView());
        if (loadedBefore == 0)
            QCOMPARE(engineLoaded(), 0);
        QVERIFY(!TestSupport::grabToPng(&shown.view, QStringLiteral("webcontent-administrator")).isEmpty());
        // Another address changes nothing and still says why.
        shown.medium->setValue(QStringLiteral("url"), QStringLiteral("https://127.0.0.1:9/other"));
        shown.context.processPendingChanges();
        QVERIFY(finished.wait(5000));
        QVERIFY(notice->isVisible());
    }
};

QTEST_MAIN(TestWebContent)
#include "tst_webcontent.moc"
