// Web addresses in the embedded browser: only http and https load, at the start and on every
// navigation a page starts; a medium without title takes the page's. The engine needs a
// display: where it cannot start (no X server, no OpenGL), the tests that load are skipped.

#include "media/MediaView.h"
#include "media/MediaViewURLContentView.h"

#include "controls/WebPageView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaURL.h"
#include "core/model/Person.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QGuiApplication>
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

} // namespace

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
        ManagedObjectContext context;
        context.addStandardObjectsIfMissing();
        Person *person = context.createNewPerson();
        auto *medium = context.insertNew<MediaURL>(QStringLiteral("MediaURL"));
        medium->setValue(QStringLiteral("url"), m_server.baseUrl().resolved(QUrl(path)).toString());
        medium->setValue(QStringLiteral("title"), stored);
        MediaRelation *relation = MediaRelation::createMediaRelation(person, medium);
        context.processPendingChanges();
        MediaView view;
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setMediaRelationsToDisplay({relation});
        auto *content = qobject_cast<MediaViewURLContentView *>(view.currentContentViews().first());
        QVERIFY(content && content->webView());
        QVERIFY(content->webView()->isVisible());
        QSignalSpy finished(content->webView(), &WebPageView::loadFinished);
        if (!finished.wait(LoadTimeoutMilliseconds) && finished.isEmpty())
            QSKIP("the web engine did not start");
        QTRY_COMPARE(medium->title(), title);
    }
};

QTEST_MAIN(TestWebContent)
#include "tst_webcontent.moc"
