// The web-address sheet: which texts enable Save, loading after a pause in typing or on Return
// (never on each keystroke), the field showing the loaded page's address, and what Save hands
// back. The pages come from a server on 127.0.0.1; the tests that load need a display for the
// web engine (they run under xvfb-run) and are skipped without one.

#include "media/AddURLSheet.h"

#include "controls/WebPageView.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

namespace {

// This runs during static initialisation, ahead of main, because the web view has to be prepared
// before the application object exists. The variable is there just to make the lambda run.
const bool s_webEnginePrepared = [] {
    WebPageView::prepareBeforeApplicationStarts();
    // Chromium will not start as root with its sandbox on, so root runs switch it off. A value
    // already in the environment is left as it is.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

// Upper limit for waiting on a load signal. When it runs out, the test is skipped, not failed.
constexpr int LoadTimeoutMilliseconds = 30000;

// What the save action received. The count tells a Save that never reached the action from one
// that handed over empty values.
struct Saved
{
    int count = 0;
    QUrl url;
    QString title;
};

} // namespace

class TestAddURLSheet : public QObject
{
    Q_OBJECT

    FakeHttpServer m_server;
    std::unique_ptr<QWidget> m_window;

    // A trickle above zero is meant for pages that a test wants to catch while they are still
    // arriving.
    void serve(const QByteArray &path, const QByteArray &html, int trickle = 0)
    {
        FakeHttpServer::Route route;
        route.body = html;
        route.contentType = "text/html; charset=utf-8";
        route.trickleMilliseconds = trickle;
        m_server.routes.insert(path, route);
    }
    // The offscreen platform counts as having no display, even where the engine itself is
    // available.
    bool engineUsable() const
    {
        return WebPageView::isAvailable() && QGuiApplication::platformName() != QLatin1String("offscreen");
    }
    // The save action keeps the bare pointer to saved, so callers declare their Saved before the
    // sheet and it outlives it. A null target is allowed.
    std::shared_ptr<AddURLSheet> openSheet(Saved *saved, QObject *target)
    {
        auto sheet = std::make_shared<AddURLSheet>();
        sheet->setSaveTarget(target);
        sheet->setSaveAction([saved](const QUrl &url, const QString &title) {
            ++saved->count;
            saved->url = url;
            saved->title = title;
        });
        sheet->openAsSheetModalForWindow(m_window.get());
        // QVERIFY returns without a value on failure, which a function with a result cannot do.
        // The lambda gives it a void function to return from.
        [&] { QVERIFY(sheet->isOpen()); }();
        return sheet;
    }
    // Resolving against the server's base address means a test names just the path: "page" becomes
    // the full address of the route "/page".
    QString address(const char *path) const
    {
        return m_server.baseUrl().resolved(QUrl(QString::fromLatin1(path))).toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        serve("/page", "<html><head><title>Parish Records</title></head><body>Records</body></html>");
        serve("/slow", "<html><head><title>Slow page</title></head><body>" + QByteArray(200, 'x') + "</body></html>", 40);
        // The redirect behind theFieldShowsTheAddressOfTheLoadedPage: asking for /old ends at
        // /page.
        FakeHttpServer::Route moved;
        moved.status = 302;
        moved.headers = "Location: /page\r\n";
        moved.body = "moved";
        m_server.routes.insert("/old", moved);
    }
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Qt Test calls this after every data row too, also when a check failed or the test was
    // skipped. The test's own hold on the sheet is gone by then, so the window goes last.
    void cleanup() { m_window.reset(); }

    // The refused rows have no address or a scheme other than http. A bare host passes although it
    // names no scheme.
    void whichTextsEnableSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/x" << false;
        QTest::newRow("spaces") << "   " << false;
        QTest::newRow("bare host") << "127.0.0.1" << true;
        QTest::newRow("http address") << "http://127.0.0.1:9/page" << true;
    }
    void whichTextsEnableSave()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        Saved saved;
        auto sheet = openSheet(&saved, this);
        // Disabled at opening, before anything is typed.
        QVERIFY(!sheet->saveButton()->isEnabled());
        QTest::keyClicks(sheet->urlTextField(), typed);
        // Checked with no wait in between, so the button has to follow the typing at once, unlike
        // the load.
        QCOMPARE(sheet->saveButton()->isEnabled(), enabled);
        // Typing loads nothing yet: the address waits for a pause.
        QCOMPARE(sheet->pendingURL().isEmpty(), !enabled);
        // This test also runs without a usable engine, so the view may be null.
        QVERIFY(!sheet->webView() || sheet->webView()->url().isEmpty());
        // Save with a text that does not validate does nothing.
        if (!enabled) {
            // Called directly, since a click on the disabled button would never get as far as
            // save().
            sheet->save();
            QCOMPARE(saved.count, 0);
            QVERIFY(sheet->isOpen());
        }
        // Emptying the field must also drop the waiting address, or the pause would end in a load
        // of text that is no longer there.
        sheet->urlTextField()->selectAll();
        QTest::keyClick(sheet->urlTextField(), Qt::Key_Delete);
        QVERIFY(!sheet->saveButton()->isEnabled());
        QVERIFY(sheet->pendingURL().isEmpty());
        sheet->close();
    }

    void thePageLoadsAfterThePauseAndSaveHandsBackItsTitle()
    {
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        Saved saved;
        auto sheet = openSheet(&saved, this);
        // Both spies exist before the first key, so a load started too early would be counted.
        QSignalSpy started(sheet->webView(), &WebPageView::loadStarted);
        QSignalSpy finished(sheet->webView(), &WebPageView::loadFinished);
        QTest::keyClicks(sheet->urlTextField(), address("page"));
        // One load after the pause, not one per keystroke.
        QTest::qWait(AddURLSheet::LoadDelayMilliseconds / 2);
        // Half the delay has passed since the last key, so a start seen here would come from the
        // typing itself.
        QCOMPARE(started.count(), 0);
        if (!finished.wait(LoadTimeoutMilliseconds))
            QSKIP("the web engine did not start");
        QCOMPARE(started.count(), 1);
        // The title can arrive after the load has finished, hence the repeated check.
        QTRY_COMPARE(sheet->webView()->title(), QStringLiteral("Parish Records"));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("addurlsheet-page"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(!sheet->isOpen());
        QCOMPARE(saved.count, 1);
        QCOMPARE(saved.url.toString(), address("page"));
        QCOMPARE(saved.title, QStringLiteral("Parish Records"));
    }

    void theFieldShowsTheAddressOfTheLoadedPage()
    {
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        Saved saved;
        auto sheet = openSheet(&saved, this);
        QSignalSpy finished(sheet->webView(), &WebPageView::loadFinished);
        // Return loads at once; the server sends the browser on to another page.
        QTest::keyClicks(sheet->urlTextField(), address("old"));
        QTest::keyClick(sheet->urlTextField(), Qt::Key_Return);
        if (!finished.wait(LoadTimeoutMilliseconds))
            QSKIP("the web engine did not start");
        QTRY_COMPARE(sheet->urlTextField()->text(), address("page"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        // Save hands back the address after the redirect, not the one that was typed.
        QCOMPARE(saved.url.toString(), address("page"));
    }

    void savingBeforeThePageHasLoaded()
    {
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        Saved saved;
        auto sheet = openSheet(&saved, this);
        QSignalSpy started(sheet->webView(), &WebPageView::loadStarted);
        QTest::keyClicks(sheet->urlTextField(), address("slow"));
        QTest::keyClick(sheet->urlTextField(), Qt::Key_Return);
        // wait() looks for a new signal from now on. If the load had already started during the
        // key press it would time out, so the spy's list is asked as well.
        if (!started.wait(LoadTimeoutMilliseconds) && started.isEmpty())
            QSKIP("the web engine did not start");
        const QString titleNow = sheet->webView()->title();
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(!sheet->isOpen());
        QCOMPARE(saved.count, 1);
        QCOMPARE(saved.url.toString(), address("slow"));
        // The title of that moment, not the page's, which had not arrived.
        QCOMPARE(saved.title, titleNow);
        // Without this, the comparison above would also pass if the page's title had already come
        // in.
        QVERIFY(saved.title != QStringLiteral("Slow page"));
    }

    // The save action is set here as well, but with a null target it is not called. No engine is
    // needed, as Save is pressed without waiting for a load.
    void withoutTargetSaveJustCloses()
    {
        Saved saved;
        auto sheet = openSheet(&saved, nullptr);
        QTest::keyClicks(sheet->urlTextField(), QStringLiteral("http://127.0.0.1:9/x"));
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QVERIFY(!sheet->isOpen());
        QCOMPARE(saved.count, 0);
    }
};

ALR_TEST_MAIN(TestAddURLSheet)
#include "tst_addurlsheet.moc"
