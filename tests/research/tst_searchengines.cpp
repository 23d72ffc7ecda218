// The sixteen search engines: their order, what each can use of the form, and the address and
// form body each builds. Values are encoded one by one, so the site's own separators are the
// only structure in an address and nothing typed can leave its parameter.

#include "research/BaseSearchEngine.h"

#include "core/dates/DateParser.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Fields are positional and birth place comes before death date, so a row that gives a death date
// without a birth place must pass an empty placeholder between them. Dates are free text as a user
// types them; reducing them to a year is left to the engine.
WebSearchInformation information(const QString &first, const QString &middle, const QString &last,
                                 const QString &birthDate = {}, const QString &birthPlace = {},
                                 const QString &deathDate = {}, const QString &deathPlace = {})
{
    using namespace WebSearchKeys;
    // The map holds all seven keys whatever was passed. A field left out is an empty string under
    // its key, not a missing key, so engines are tested here with empty values.
    return {{FirstName, first},          {MiddleName, middle}, {LastName, last},
            {BirthDate, birthDate},      {BirthPlace, birthPlace},
            {DeathDate, deathDate},      {DeathPlace, deathPlace}};
}

// Shared by many tests. Both death fields stay empty on purpose: addresses built from it also show
// what an engine writes for an event with no data.
const WebSearchInformation AnnaMariaBerg =
    information(QStringLiteral("Anna"), QStringLiteral("Maria"), QStringLiteral("Berg"),
                QStringLiteral("1850"), QStringLiteral("Oslo"));

// The result is handed on unchecked and callers dereference it at once, so pass a name from the
// engine list.
const BaseSearchEngine *engine(const char *className)
{
    return BaseSearchEngine::engineForClassName(QString::fromLatin1(className));
}

// A query parameter as the site reads it (percent-decoding; "+" stays "+").
QString parameter(const QString &address, const QString &key)
{
    // Strict parsing accepts no illegal character. The default tolerant mode would correct some
    // mistakes by itself and so hide an address that was badly encoded. A key that is absent reads
    // as an empty string.
    return QUrlQuery(QUrl(address, QUrl::StrictMode)).queryItemValue(key, QUrl::FullyDecoded);
}

// A form body has the same key=value pairs joined by "&" as an address's query, so the same reader
// serves once the bytes are text. An absent key gives an empty string, so a match with a non-empty
// expected value also proves that the key was sent.
QString formParameter(const QByteArray &body, const QString &key)
{
    return QUrlQuery(QString::fromLatin1(body)).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

class TestSearchEngines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the tests, since the date parser has to be set up before an engine asks
        // it for a year.
        DateParser::initDateParser();
        // The rows spell months in English, so the language is set here instead of being left to
        // the machine's locale or an earlier setting.
        UserDefaults::standardUserDefaults().setString(
            DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("en"));
    }

    void enginesInTheirFixedOrderWithWhatEachCanUse_data()
    {
        QTest::addColumn<QString>("className");
        // first name, middle name, birth date, birth place, death date, death place
        QTest::addColumn<QString>("capabilities");
        // True where the search is sent as a form body; the other engines put the whole search in
        // the address.
        QTest::addColumn<bool>("posts");
        QTest::addColumn<int>("tag");
        // The order of the rows is itself an expectation: moving a row changes the index demanded
        // of its engine.
        const struct { const char *name; const char *caps; bool posts; } rows[] = {
            {"AncestryCanadaSearchEngine", "111111", false},
            {"AncestryUnitedKingdomSearchEngine", "111111", false},
            {"AncestryAustraliaSearchEngine", "111111", false},
            {"AncestryUnitedStatesSearchEngine", "111111", false},
            {"AncestryGermanySearchEngine", "111111", false},
            {"AncestryFranceSearchEngine", "111111", false},
            // The site search takes no birth year: its field is greyed too.
            {"NationalArchivesSearchEngine", "110100", false},
            {"ArkivverketSearchEngine", "111100", false},
            {"CollectionsCanadaSearchEngine", "110000", false},
            // The passenger search takes no death criterion: its field is greyed too.
            {"EllisIslandSearchEngine", "111000", true},
            {"FindAGraveSearchEngine", "111010", false},
            {"GermanGenealogyMetaSearchEngine", "000100", true},
            {"GoogleSearchEngine", "111111", false},
            {"MyHeritageSearchEngine", "111111", false},
            {"OpenArchSearchEngine", "111010", false},
            {"WikiTreeSearchEngine", "111010", true},
        };
        // Counts from 0 along the rows, so the eighth row gets tag 7. The web search pane's pop-up
        // carries the same index as its item data, and its test expects 7 for that site.
        int tag = 0;
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.caps)
                                    << row.posts << tag++;
    }
    void enginesInTheirFixedOrderWithWhatEachCanUse()
    {
        QFETCH(QString, className);
        QFETCH(QString, capabilities);
        QFETCH(bool, posts);
        QFETCH(int, tag);
        // indexOf gives -1 for a name that is not listed, and no row has that tag, so a missing
        // engine fails here before it is looked up.
        QCOMPARE(BaseSearchEngine::searchEngineClassNames().indexOf(className), tag);
        const BaseSearchEngine *e = BaseSearchEngine::engineForClassName(className);
        QVERIFY(e);
        QCOMPARE(e->className(), className);
        QVERIFY(!e->name().isEmpty());
        QVERIFY(!e->name().startsWith(u'_')); // a label, not a missing string key
        // Each answer is turned into 0 or 1 and the six are joined, so one comparison covers them
        // and a failure shows both patterns. An engine that can use nothing but the birth place
        // gives "000100".
        const QString got = QString::fromLatin1("%1%2%3%4%5%6")
                                .arg(int(e->canHandleFirstName())).arg(int(e->canHandleMiddleName()))
                                .arg(int(e->canHandleBirthDate())).arg(int(e->canHandleBirthPlace()))
                                .arg(int(e->canHandleDeathDate())).arg(int(e->canHandleDeathPlace()));
        QCOMPARE(got, capabilities);
        // An engine that searches by address returns no body at all, which differs from returning
        // an empty one.
        QCOMPARE(e->postDataForSearchInformation(AnnaMariaBerg).has_value(), posts);
        // Every default endpoint is https: searches carry relatives' names and dates.
        QVERIFY(e->defaultEndpoint().startsWith(QLatin1String("https://")));
        // The slash makes the host end exactly where the endpoint ends; without it a longer host
        // name with the same beginning would pass. This compares with the default endpoint, so no
        // other host may be stored for the engine at this point.
        QVERIFY(e->urlForSearchInformation(AnnaMariaBerg).startsWith(e->defaultEndpoint() + u'/'));
    }

    // The table above proves that its own rows are present but would not notice an extra engine;
    // this count does.
    void thereAreSixteen() { QCOMPARE(BaseSearchEngine::allSearchEngines().size(), 16); }

    void addresses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<WebSearchInformation>("info");
        QTest::addColumn<QString>("address");
        // Fills the gaps in the middle of the argument list, because default arguments can be left
        // off only at the end.
        const QString none;
        // The underscore divides given names from the last name and the year from the place. With
        // no death data both halves are empty and just the separator remains. The space between
        // the given names is encoded as %20.
        QTest::newRow("Ancestry: names, birth year and place, lone death underscore")
            << "AncestryCanadaSearchEngine" << AnnaMariaBerg
            << "https://www.ancestry.ca/search/?name=Anna%20Maria_Berg&birth=1850_Oslo&death=_";
        // The separator stays when one half is missing: "12 March 1850" without a place becomes
        // "1850_". An absent middle name leaves no stray space behind the first name.
        QTest::newRow("Ancestry UK searches the United States site")
            << "AncestryUnitedKingdomSearchEngine"
            << information("John", none, "Smith", "12 March 1850", none, "1910")
            << "https://www.ancestry.com/search/?name=John_Smith&birth=1850_&death=1910_";
        // The sample's birth year is missing from the query, in line with the 0 for birth date in
        // this engine's capabilities, while the birth place is the last word.
        QTest::newRow("National archives: joined by plus")
            << "NationalArchivesSearchEngine" << AnnaMariaBerg
            << "https://search.archives.gov/search?affiliate=national-archives&sort_by=&query="
               "Anna+Maria+Berg+Oslo";
        // The address asks for a range of years, so the single year found in "3 May 1850" is both
        // its start and its end. The "æ" becomes the two UTF-8 bytes C3 A6, each percent-encoded.
        QTest::newRow("Arkivverket: the year twice")
            << "ArkivverketSearchEngine"
            << information("Ola", none, "Nordmann", "3 May 1850", "Bærum")
            << "https://www.digitalarkivet.no/search/persons/advanced?firstname=Ola&lastname=Nordmann"
               "&birth_year_from=1850&birth_year_to=1850&birth_place=B%C3%A6rum";
        // The sample also has a year and a place; neither may appear, as this engine handles names
        // alone.
        QTest::newRow("Collections Canada: names only")
            << "CollectionsCanadaSearchEngine" << AnnaMariaBerg
            << "https://www.collectionscanada.gc.ca/eng/collectionsearch/Pages/collectionsearch.aspx"
               "?q=Anna+Maria+Berg";
        // The full death date "4 Jan 1910" is cut to its year. The birth place is given too and
        // must leave no trace in the address.
        QTest::newRow("Find a Grave: each name alone and the death year")
            << "FindAGraveSearchEngine"
            << information("Anna", "Maria", "Berg", "1850", "Oslo", "4 Jan 1910")
            << "https://www.findagrave.com/cgi-bin/fg.cgi?page=gsr&GSfn=Anna&GSmn=Maria&GSln=Berg"
               "&GSby=1850&GSbyrel=in&GSdy=1910&GSdyrel=in&GScntry=0&GSst=0&GSgrid=&GSob=n";
        // The date is not cut to a year here: day, month and year all become search words, joined
        // by plus like the names.
        QTest::newRow("Google: the date words as typed")
            << "GoogleSearchEngine"
            << information("Anna", "Maria", "Berg", "3 May 1850", "Oslo")
            << "https://www.google.com/search?q=Anna+Maria+Berg+3+May+1850+Oslo";
        // Plus already divides the parts inside the value, such as ey. and ep., so the words of
        // one place are joined differently. A place of three words needs two joints.
        QTest::newRow("MyHeritage: %2F3 between a place's words")
            << "MyHeritageSearchEngine"
            << information("Anna", none, "Berg", "1850", "Little Rock", "1910", "New York City")
            << "https://www.myheritage.com/research?formId=bmd&formMode=&action=query&exactSearch=0"
               "&useTranslation=1&catId=2000&qname=Name+fn.Anna+ln.Berg"
               "&qbirth=Event+et.birth+ey.1850+ep.Little%2F3Rock"
               "&qdeath=Event+et.death+ey.1910+ep.New%2F3York%2F3City";
        // Turning an empty year into a number would give 0 and search for that year. The markers
        // ey. and ep. stay, with nothing behind them.
        QTest::newRow("MyHeritage: no date gives an empty year, never 0")
            << "MyHeritageSearchEngine" << information("Anna", none, "Berg")
            << "https://www.myheritage.com/research?formId=bmd&formMode=&action=query&exactSearch=0"
               "&useTranslation=1&catId=2000&qname=Name+fn.Anna+ln.Berg"
               "&qbirth=Event+et.birth+ey.+ep.&qdeath=Event+et.death+ey.+ep.";
        // This site has no parameter for the year here; it is one more word after the names.
        QTest::newRow("Open archives: names and birth year")
            << "OpenArchSearchEngine" << information("Anna", none, "Berg", "1850")
            << "https://www.openarch.nl/search.php?name=Anna+Berg+1850&zm1=1&zm2=1&number_show=10"
               "&sourcetype=&relationtype=&archive=&sort=-1";
        // Two years form a single word, 1850-1910, with a hyphen between them and a plus before
        // the pair.
        QTest::newRow("Open archives: both years")
            << "OpenArchSearchEngine" << information("Anna", none, "Berg", "1850", none, "1910")
            << "https://www.openarch.nl/search.php?name=Anna+Berg+1850-1910&zm1=1&zm2=1"
               "&number_show=10&sourcetype=&relationtype=&archive=&sort=-1";
        // With one year there must be no hyphen, and with one name no leading plus: the result is
        // just the last name and 1910.
        QTest::newRow("Open archives: only the death year")
            << "OpenArchSearchEngine" << information(none, none, "Berg", none, none, "1910")
            << "https://www.openarch.nl/search.php?name=Berg+1910&zm1=1&zm2=1&number_show=10"
               "&sourcetype=&relationtype=&archive=&sort=-1";
        // An engine that posts keeps the person out of the address altogether, so the expected
        // text is the bare page. What it sends is checked with the form bodies further down.
        QTest::newRow("Ellis Island posts") << "EllisIslandSearchEngine" << AnnaMariaBerg
                                            << "https://heritage.statueofliberty.org/passenger-result";
        QTest::newRow("German meta search posts")
            << "GermanGenealogyMetaSearchEngine" << AnnaMariaBerg
            << "https://meta.genealogy.net/search/index";
        QTest::newRow("WikiTree posts") << "WikiTreeSearchEngine" << AnnaMariaBerg
                                        << "https://www.wikitree.com/wiki/Special:SearchPerson";
    }
    void addresses()
    {
        QFETCH(QString, className);
        QFETCH(WebSearchInformation, info);
        QFETCH(QString, address);
        const BaseSearchEngine *e = BaseSearchEngine::engineForClassName(className);
        QVERIFY(e);
        const QString got = e->urlForSearchInformation(info);
        // The whole text is compared, so the order of the parameters and the empty ones count as
        // well.
        QCOMPARE(got, address);
        // Loaded as it stands: the address is already in its final, encoded form.
        QCOMPARE(QUrl(got, QUrl::StrictMode).toString(QUrl::FullyEncoded), got);
    }

    void ancestryParametersReadBackAsTheSiteSeesThem()
    {
        // The exact addresses are pinned above; this reads the values back decoded, which shows
        // that %20 arrives as a space and that the underscore is a plain character of the value.
        const QString address = engine("AncestryUnitedStatesSearchEngine")->urlForSearchInformation(AnnaMariaBerg);
        QCOMPARE(parameter(address, "name"), QStringLiteral("Anna Maria_Berg"));
        QCOMPARE(parameter(address, "birth"), QStringLiteral("1850_Oslo"));
        QCOMPARE(parameter(address, "death"), QStringLiteral("_"));
    }

    void aValueWithQuerySyntaxStaysInsideItsParameter_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Find a Grave") << "FindAGraveSearchEngine" << "GSln" << "A&b=c#d?";
        QTest::newRow("Arkivverket") << "ArkivverketSearchEngine" << "lastname" << "A&b=c#d?";
        // The typed last name shares its parameter with the first name, so the expected value
        // includes the underscore the engine puts between them.
        QTest::newRow("Ancestry") << "AncestryFranceSearchEngine" << "name" << "Anna_A&b=c#d?";
        // QUrlQuery does not turn plus into a space, so the engine's own joint is still visible in
        // the decoded value.
        QTest::newRow("Google") << "GoogleSearchEngine" << "q" << "Anna+A&b=c#d?";
    }
    void aValueWithQuerySyntaxStaysInsideItsParameter()
    {
        QFETCH(QString, className);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString address = BaseSearchEngine::engineForClassName(className)->urlForSearchInformation(
            information(QStringLiteral("Anna"), {}, QStringLiteral("A&b=c#d?")));
        const QUrl url(address, QUrl::StrictMode);
        // A raw "#" would start the fragment, which a browser does not send, and the search would
        // lose its end.
        QVERIFY(!url.hasFragment());
        // A raw "&" would end the value early and make "b" a parameter with the value "c".
        QVERIFY(!QUrlQuery(url).hasQueryItem(QStringLiteral("b")));
        QCOMPARE(parameter(address, key), expected);
    }

    void formBodiesAreAsciiAndEncodedPerValue_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Expected values are in plain letters: "ø" has become "o" and "Ł" has become "L". First
        // and middle name share one field, with a space between them.
        QTest::newRow("Ellis Island: given names") << "EllisIslandSearchEngine" << "initital_name" << "Jorgen Lukasz";
        QTest::newRow("Ellis Island: last name") << "EllisIslandSearchEngine" << "last_name" << "Bjornstad-Wlodarczyk";
        QTest::newRow("Ellis Island: birth year twice (from)") << "EllisIslandSearchEngine" << "birth_year_from" << "1850";
        QTest::newRow("Ellis Island: birth year twice (to)") << "EllisIslandSearchEngine" << "birth_year_to" << "1850";
        // Not taken from the person: no date in the sample contains 1960.
        QTest::newRow("Ellis Island: fixed arrival years") << "EllisIslandSearchEngine" << "year_of_arrival_to" << "1960";
        QTest::newRow("German meta: last name") << "GermanGenealogyMetaSearchEngine" << "lastname" << "Bjornstad-Wlodarczyk";
        // The ampersand survives as part of the value after decoding, while the accented letters
        // around it are replaced.
        QTest::newRow("German meta: place") << "GermanGenealogyMetaSearchEngine" << "placename" << "Lodz & Malmo";
        QTest::newRow("German meta: partners") << "GermanGenealogyMetaSearchEngine" << "partner11" << "on";
        QTest::newRow("WikiTree: first") << "WikiTreeSearchEngine" << "wpFirst" << "Jorgen Lukasz";
        QTest::newRow("WikiTree: birth year") << "WikiTreeSearchEngine" << "wpBirthDate" << "1850";
        QTest::newRow("WikiTree: death year") << "WikiTreeSearchEngine" << "wpDeathDate" << "1910";
    }
    void formBodiesAreAsciiAndEncodedPerValue()
    {
        QFETCH(QString, className);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The letters are chosen with care. "ö", "ó" and "ź" split into a base letter and an
        // accent under Unicode decomposition, but "ø" and "ł" do not, so code that merely strips
        // accents would fail here.
        const WebSearchInformation info =
            information(QStringLiteral("Jørgen"), QStringLiteral("Łukasz"),
                        QStringLiteral("Bjørnstad-Włodarczyk"), QStringLiteral("3 May 1850"),
                        QStringLiteral("Łódź & Malmö"), QStringLiteral("1910"));
        const std::optional<QByteArray> body =
            BaseSearchEngine::engineForClassName(className)->postDataForSearchInformation(info);
        // The optional is dereferenced below, so an engine that returns no body must stop the test
        // here.
        QVERIFY(body);
        // Plain char may be signed. Without the cast a byte of 0x80 or more could be negative and
        // slip under the limit.
        for (const char c : *body)
            QVERIFY2(uchar(c) < 0x80, body->constData());
        // "&" of a value is encoded, so the place makes no parameter of its own.
        QVERIFY(!QUrlQuery(QString::fromLatin1(*body)).hasQueryItem(QStringLiteral(" Malmo")));
        QCOMPARE(formParameter(*body, key), expected);
    }

    void aGreyedFieldsTextReachesTheEngineWhichIgnoresIt()
    {
        // Open archives cannot use a birth place: typing one changes nothing.
        const BaseSearchEngine *e = engine("OpenArchSearchEngine");
        // The comparison below means something only while the engine has no use for a birth place,
        // so that is checked first.
        QVERIFY(!e->canHandleBirthPlace());
        WebSearchInformation without = AnnaMariaBerg;
        // Empties the text but keeps the key, just as a cleared form field would arrive.
        without[WebSearchKeys::BirthPlace].clear();
        QCOMPARE(e->urlForSearchInformation(AnnaMariaBerg), e->urlForSearchInformation(without));
    }

    void yearsFromDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("reformatted");
        QTest::addColumn<QString>("parsed");
        // The two columns belong to two separate ways of getting a year, yearByReformatting and
        // yearByParsing. They are expected to agree on each of these rows.
        QTest::newRow("full date") << "12 March 1850" << "1850" << "1850";
        QTest::newRow("year alone") << "1850" << "1850" << "1850";
        QTest::newRow("month and year") << "May 1850" << "1850" << "1850";
        QTest::newRow("empty") << "" << "" << "";
        // Text without a date gives an empty year, the same as no text, so an engine can treat
        // both alike.
        QTest::newRow("no date") << "sometime" << "" << "";
    }
    void yearsFromDates()
    {
        QFETCH(QString, date);
        QFETCH(QString, reformatted);
        QFETCH(QString, parsed);
        QCOMPARE(BaseSearchEngine::yearByReformatting(date), reformatted);
        QCOMPARE(BaseSearchEngine::yearByParsing(date), parsed);
    }

    void hostsAreSettingsThatMustBeSafeAddresses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("endpoint");
        // An empty stored text counts as no setting, so the default host applies.
        QTest::newRow("unset") << "" << "https://www.google.com";
        QTest::newRow("another https host") << "https://www.google.no" << "https://www.google.no";
        // The engine adds its path with a slash of its own; keeping the stored one would give a
        // double slash.
        QTest::newRow("trailing slash") << "https://www.google.no/" << "https://www.google.no";
        // Plain http is accepted for loopback. The web search pane's tests rely on this to point
        // the engines at a local server.
        QTest::newRow("loopback test server") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080";
        // A refused value is not repaired: the engine falls back to its default host.
        QTest::newRow("plain http elsewhere") << "http://www.google.com" << "https://www.google.com";
        QTest::newRow("another scheme") << "file:///etc" << "https://www.google.com";
        // A stored query would swallow the engine's own path: whatever is appended after "y="
        // becomes that parameter's value.
        QTest::newRow("with a path") << "https://evil.example/x?y=" << "https://www.google.com";
        QTest::newRow("with a user") << "https://me:pw@www.google.com" << "https://www.google.com";
    }
    void hostsAreSettingsThatMustBeSafeAddresses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, endpoint);
        const QString key = BaseSearchEngine::endpointDefaultsKey(QStringLiteral("GoogleSearchEngine"));
        // The key is a fixed prefix and the class name. Changing either would leave hosts that are
        // already stored unread.
        QCOMPARE(key, QStringLiteral("WebSearchEngineHost_GoogleSearchEngine"));
        UserDefaults::standardUserDefaults().setString(key, stored);
        // The engine has to follow the setting as it is now: the value changes from row to row
        // without anything being restarted.
        QCOMPARE(engine("GoogleSearchEngine")->endpoint(), endpoint);
        QVERIFY(engine("GoogleSearchEngine")
                    ->urlForSearchInformation(AnnaMariaBerg)
                    .startsWith(endpoint + QStringLiteral("/search?q=")));
        // Leaves the engine on its default host for whatever runs next.
        UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }
};


// The test class is declared in a .cpp file, so the moc output has to be included after it or its
// meta-object code would be missing.
ALR_TEST_MAIN(TestSearchEngines)
#include "tst_searchengines.moc"
