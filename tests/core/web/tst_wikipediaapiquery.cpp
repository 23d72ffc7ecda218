// The language versions of a Wikipedia article, asked of a local fake of the site's API: the
// request it sends, what it makes of the answer, and that a slow, huge or redirecting answer
// ends in an empty result rather than a wait or a trip elsewhere.

#include "core/web/WikipediaAPIQuery.h"

#include "platform/UserDefaults.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

// One FakeHttpServer serves the whole class. init() empties its list of requests before each test
// function and data row, so a check such as "one request" counts that row alone.
class TestWikipediaAPIQuery : public QObject
{
    Q_OBJECT

    FakeHttpServer m_server;

    // Both settings are built on the base address as it stands, so it has to end in a slash:
    // "w/api.php" appended to it must come out as the path "/w/api.php", under which the tests
    // enter their routes.
    void pointAtFake()
    {
        const QString base = m_server.baseUrl().toString();
        UserDefaults::standardUserDefaults().setString(WikipediaAPIQuery::ArticleURLPrefixKey,
                                                       base + QStringLiteral("wiki/"));
        UserDefaults::standardUserDefaults().setString(WikipediaAPIQuery::APIURLKey,
                                                       base + QStringLiteral("w/api.php"));
    }
    // Runs the query and waits for its one answer.
    WikipediaAPIQuery::LanguageURLDictionaries fetch(const QUrl &url, int *answers = nullptr)
    {
        // The query is a local object, so it has to stay alive in this scope while the event loop
        // runs and the answer comes in.
        WikipediaAPIQuery query;
        WikipediaAPIQuery::LanguageURLDictionaries result;
        int count = 0;
        query.fetchAllLanguageURLDictionariesFromWikipediaURLByLanguageIdentifier(
            url, [&](const WikipediaAPIQuery::LanguageURLDictionaries &dictionaries) {
                result = dictionaries;
                ++count;
            });
        // On failure the QTRY macro executes a plain "return;", which a function with a return
        // value can't contain. The lambda takes that return; after a timeout of 20 seconds fetch()
        // goes on with an empty result and a count of 0.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(count > 0, 20000); }();
        // The wait above ends at the first answer. These 50 ms more give a second one time to
        // arrive, so that a count of 1 means the callback ran once and not merely that it ran.
        QTest::qWait(50);
        if (answers)
            *answers = count;
        return result;
    }

private slots:
    // If the server can't listen, the failed check here keeps QtTest from running the other test
    // functions.
    void initTestCase() { QVERIFY(m_server.listen()); }
    void init()
    {
        m_server.requests.clear();
        m_server.routes.clear();
        m_server.mode = FakeHttpServer::Mode::Reply;
        // addressesOfArticles() replaces the article prefix, so both addresses are set anew each
        // time.
        pointAtFake();
    }

    void addressesOfArticles_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("address");
        const QString en = QStringLiteral("https://en.wikipedia.org/wiki/");
        QTest::newRow("English") << en << "Peace of Westphalia" << "en"
                                 << "https://en.wikipedia.org/wiki/Peace_of_Westphalia";
        QTest::newRow("German host") << en << "Peace of Westphalia" << "de"
                                     << "https://de.wikipedia.org/wiki/Peace_of_Westphalia";
        // The apostrophe and the brackets stay as they are, a space becomes an underscore, and Ø
        // becomes its two UTF-8 bytes, %C3%98.
        QTest::newRow("marks and apostrophe") << en << "Thirty Years' War (Ø)" << "en"
                                              << "https://en.wikipedia.org/wiki/Thirty_Years'_War_(%C3%98)";
        // Left unescaped, "/", "?" and "#" would begin a new path part, a query and a fragment,
        // and the title would end at "AC". They have to come out as %2F, %3F and %23.
        QTest::newRow("a slash or query stays in the title")
            << en << "AC/DC?x=1#y" << "en" << "https://en.wikipedia.org/wiki/AC%2FDC%3Fx%3D1%23y";
        // A title of blanks counts as no title and gives an empty URL.
        QTest::newRow("no title") << en << "  " << "en" << "";
        // The language becomes the first part of the host name, so a value with dots and a slash
        // could lead to another host. Such a value gives an empty URL.
        QTest::newRow("not a language code") << en << "Oslo" << "de.evil.example/" << "";
        // An unsuitable prefix doesn't fail the call: this row and the next fall back to the https
        // address of the English site.
        QTest::newRow("plain http prefix is not used")
            << "http://en.wikipedia.org/wiki/" << "Oslo" << "en" << "https://en.wikipedia.org/wiki/Oslo";
        QTest::newRow("a prefix without /wiki/ is not used")
            << "https://example.org/" << "Oslo" << "en" << "https://en.wikipedia.org/wiki/Oslo";
    }
    void addressesOfArticles()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, title);
        QFETCH(QString, language);
        QFETCH(QString, address);
        // Replaces the fake's prefix from init(); the URL has to be made after this line to see
        // it.
        UserDefaults::standardUserDefaults().setString(WikipediaAPIQuery::ArticleURLPrefixKey, prefix);
        const QUrl url = WikipediaAPIQuery::wikipediaURLForPageTitle(title, language);
        QCOMPARE(url.toString(QUrl::FullyEncoded), address);
        // The way back is tried for the English rows that gave an address. It must undo
        // underscores and escapes, so "AC%2FDC%3Fx%3D1%23y" reads "AC/DC?x=1#y" again.
        if (!address.isEmpty() && language == QLatin1String("en"))
            QCOMPARE(WikipediaAPIQuery::pageTitleForWikipediaURL(url), title.trimmed());
    }

    void asksForTheLanguageLinksAndReadsThem()
    {
        FakeHttpServer::Route route;
        route.contentType = "application/json";
        // Four links come back. "xx" and "yy" carry a javascript: and a file: address and have to
        // be dropped, which leaves "de" and "nb".
        route.body =
            "{\"query\":{\"pages\":{\"42\":{\"title\":\"Peace of Westphalia\",\"langlinks\":["
            "{\"lang\":\"de\",\"url\":\"https://de.wikipedia.org/wiki/Westf%C3%A4lischer_Friede\",\"*\":\"Westfälischer Friede\"},"
            "{\"lang\":\"nb\",\"url\":\"https://no.wikipedia.org/wiki/Freden_i_Westfalen\",\"*\":\"Freden i Westfalen\"},"
            "{\"lang\":\"xx\",\"url\":\"javascript:alert(1)\",\"*\":\"Bad\"},"
            "{\"lang\":\"yy\",\"url\":\"file:///etc/passwd\",\"*\":\"Bad\"}]}}}}";
        m_server.routes.insert("/w/api.php", route);
        // The ampersand would end the "titles" parameter if it went into the request unescaped.
        const QUrl article = WikipediaAPIQuery::wikipediaURLForPageTitle(QStringLiteral("Peace of Westphalia & Co"),
                                                                          QStringLiteral("en"));
        const auto result = fetch(article);
        QCOMPARE(m_server.requests.size(), 1);
        // The request target is a path with its query and no host; QUrl parses it as a relative
        // address, which is enough for QUrlQuery to find the parameters.
        const QUrlQuery asked(QUrl(QString::fromLatin1(m_server.requests.first().target)));
        QCOMPARE(asked.queryItemValue(QStringLiteral("action")), QStringLiteral("query"));
        QCOMPARE(asked.queryItemValue(QStringLiteral("prop")), QStringLiteral("langlinks"));
        QCOMPARE(asked.queryItemValue(QStringLiteral("llprop")), QStringLiteral("url"));
        QCOMPARE(asked.queryItemValue(QStringLiteral("lllimit")), QStringLiteral("max"));
        QCOMPARE(asked.queryItemValue(QStringLiteral("format")), QStringLiteral("json"));
        // "&" of the title stays in the title.
        QCOMPARE(asked.queryItemValue(QStringLiteral("titles"), QUrl::FullyDecoded),
                 QStringLiteral("Peace of Westphalia & Co"));
        // The keys come from the "lang" field and not from the host: "nb" is kept although its
        // link points to no.wikipedia.org. "en" isn't in the reply; it is the article that was
        // asked about.
        QCOMPARE(result.keys(), (QStringList{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("nb")}));
        QCOMPARE(result.value(QStringLiteral("de")).value(QStringLiteral("url")).toString(),
                 QStringLiteral("https://de.wikipedia.org/wiki/Westf%C3%A4lischer_Friede"));
        QCOMPARE(result.value(QStringLiteral("en")).value(QStringLiteral("url")).toUrl(), article);
    }

    void failuresAnswerEmptyOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<QByteArray>("body");
        // The body is valid JSON, so the status has to count as a failure here.
        QTest::newRow("server error") << 500 << QByteArray() << QByteArray("{}");
        QTest::newRow("redirect elsewhere")
            << 302 << QByteArray("Location: https://evil.example/\r\n") << QByteArray();
        QTest::newRow("not JSON") << 200 << QByteArray() << QByteArray("<html>");
        // The status is 200 and the JSON is well formed, but the page is marked missing. Even the
        // language of the asked article must then be left out of the result.
        QTest::newRow("missing page") << 200 << QByteArray()
                                      << QByteArray("{\"query\":{\"pages\":{\"-1\":{\"missing\":\"\"}}}}");
        // Ten bytes more than the largest reply the query accepts.
        QTest::newRow("too large") << 200 << QByteArray()
                                   << QByteArray(WikipediaAPIQuery::MaximumReplyBytes + 10, ' ');
    }
    void failuresAnswerEmptyOnce()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, headers);
        QFETCH(QByteArray, body);
        FakeHttpServer::Route route;
        route.status = status;
        route.headers = headers;
        route.body = body;
        m_server.routes.insert("/w/api.php", route);
        int answers = 0;
        const auto result = fetch(WikipediaAPIQuery::wikipediaURLForPageTitle(QStringLiteral("Oslo"),
                                                                              QStringLiteral("en")),
                                  &answers);
        QVERIFY(result.isEmpty());
        QCOMPARE(answers, 1);
        QCOMPARE(m_server.requests.size(), 1); // the redirect was not followed
    }

    // The callback has to be called even when no request is made, or a caller would wait without
    // end; fetch() would then run into its timeout and report 0 answers.
    void anAddressOutsideThePrefixIsNotAsked()
    {
        int answers = 0;
        QVERIFY(fetch(QUrl(QStringLiteral("https://example.org/wiki/Oslo")), &answers).isEmpty());
        QCOMPARE(answers, 1);
        QVERIFY(m_server.requests.isEmpty());
    }
};

ALR_TEST_MAIN(TestWikipediaAPIQuery)
#include "tst_wikipediaapiquery.moc"
