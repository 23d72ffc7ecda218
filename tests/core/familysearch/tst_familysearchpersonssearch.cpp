// The person search against the test service: the criteria rows a user edits, one query once
// the typing rests, answers to older criteria dropped, sorting, criteria kept under a prefix,
// and what a typed value can and cannot put into the request.

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchPersonsSearchHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/TestSupport.h"

#include <QUrlQuery>

namespace {

// Counts the handler's notifications by kind and ignores which handler sent them, so a test
// registers one recorder with one handler. The tests compare the counts to tell a change of rows
// from a change of text, and to see that an operation without effect reports nothing.
struct Recorder : FamilySearchPersonsSearchHandlerDelegate
{
    int results = 0;
    int values = 0;
    int keys = 0;
    int sorting = 0;
    int errors = 0;
    void familySearchPersonsSearchHandlerDidUpdateResults(FamilySearchPersonsSearchHandler *) override { ++results; }
    void familySearchPersonsSearchHandlerDidUpdateSearchKeyValues(FamilySearchPersonsSearchHandler *) override { ++values; }
    void familySearchPersonsSearchHandlerDidAddOrRemoveSearchKeys(FamilySearchPersonsSearchHandler *) override { ++keys; }
    void familySearchPersonsSearchHandlerSortingModeChanged(FamilySearchPersonsSearchHandler *) override { ++sorting; }
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &, bool) override { ++errors; }
};

// Keeps the order in which the handler displays the results, so one comparison checks both which
// persons were found and how they are sorted.
QStringList resultIDs(const FamilySearchPersonsSearchHandler &handler)
{
    QStringList ids;
    for (const FamilySearchPersonsSearchResult &result : handler.searchResultsToDisplay())
        ids << result.person.familySearchID;
    return ids;
}

} // namespace

// Runs each test, and each data row, with its own service, package and signed-in manager, which
// init() builds and cleanup() takes down. A test gets a handler from the manager, edits its
// criteria and calls start(); from then on edits lead to queries by themselves. What the handler
// shows is compared with what the service recorded, and the handler is torn down before the
// package closes.
class TestFamilySearchPersonsSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeFamilySearchService> m_service;
    std::unique_ptr<CoreDataPackageController> m_package;
    QTemporaryDir m_dir;

    FamilySearchDocumentManager *manager() { return m_package->familySearchDocumentManager(); }
    // Counts the requests that reached the service, not those the handler meant to send. It begins
    // at zero in each test because the service is new.
    int searches() const { return int(m_service->requestsForPath(FamilySearchRoutes::Search).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set once before the first sign-in, as the shared manager serves the whole run.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        m_service = std::make_unique<FakeFamilySearchService>();
        QVERIFY(m_service->listen());
        // The settings go into the user defaults after the service listens and before the package
        // is created, so the manager of this test finds the service of this test and not the one
        // before it.
        m_service->applySettings(UserDefaults::standardUserDefaults());
        static int number = 0;
        // The directory is shared by the whole run, so the counter gives each package its own
        // name: Search1.alrpkg, Search2.alrpkg and so on. No test opens what another has left.
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Search%1.alrpkg").arg(++number))));
        QVERIFY(m_package->open().isNull());
        bool done = false;
        // The callback ignores the error and only marks the end of the attempt; whether it
        // succeeded is judged by the token check below.
        manager()->loginWithAccessToken(m_service->issueToken(), [&done](const Error &) { done = true; });
        QTRY_VERIFY(done);
        QVERIFY(manager()->hasValidAccessToken());
    }

    void cleanup()
    {
        // The package is closed and released while the service still exists, so its manager does
        // not outlive the service it talks to.
        m_package->close();
        m_package.reset();
        m_service.reset();
    }

    void criteriaRowsFollowTheEdits()
    {
        auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        Recorder recorder;
        handler->addDelegate(&recorder);
        QCOMPARE(handler->currentSearchKeys(),
                 (QStringList{"givenName", "surname", "birthLikeDate", "birthLikePlace"}));
        // The four rows of a new handler are empty, and rows without text do not make a search.
        QVERIFY(!handler->anyMeaningfulQueryParameterPresent());

        // A new key is a new row, at the end; a gender alone is no search; an unknown gender is refused.
        handler->setSearchValue(QStringLiteral("Female"), FamilySearchPersonsSearchHandler::GenderKey);
        QCOMPARE(handler->currentSearchKeys().last(), QStringLiteral("gender"));
        QCOMPARE(recorder.keys, 1);
        QVERIFY(!handler->anyMeaningfulQueryParameterPresent());
        handler->setSearchValue(QStringLiteral("Other"), QStringLiteral("gender"));
        QCOMPARE(handler->currentSearchValueForKey(QStringLiteral("gender")), QStringLiteral("Female"));
        handler->setSearchValue(QStringLiteral("x"), QStringLiteral("notAKey"));
        handler->setSearchValue(QStringLiteral("x"), FamilySearchPersonsSearchHandler::SeparatorKey);
        // Four rows from the beginning plus the gender make five; neither the unknown key nor the
        // separator has added one.
        QCOMPARE(handler->currentSearchKeys().size(), 5);

        // An edit of a row's text reports values, not keys.
        handler->setSearchValue(QStringLiteral("Berg"), QStringLiteral("surname"));
        // A count of one also shows that adding the gender row was reported as a change of keys
        // alone, and that the refused gender was not reported as a change of values.
        QCOMPARE(recorder.values, 1);
        QCOMPARE(recorder.keys, 1);
        QVERIFY(handler->anyMeaningfulQueryParameterPresent());

        // Another key for a row keeps its place and, for text keys, its text.
        handler->changeSearchKey(QStringLiteral("surname"), QStringLiteral("fatherSurname"));
        // The surname stood at index 1, so the new key has to be found there and not at the end.
        QCOMPARE(handler->currentSearchKeys().at(1), QStringLiteral("fatherSurname"));
        QCOMPARE(handler->currentSearchValueForKey(QStringLiteral("fatherSurname")), QStringLiteral("Berg"));
        handler->changeSearchKey(QStringLiteral("fatherSurname"), QStringLiteral("givenName")); // in use
        QCOMPARE(handler->currentSearchKeys().at(1), QStringLiteral("fatherSurname"));

        // The key a new row gets is the first free one in menu order; ten rows at most.
        QCOMPARE(handler->unusedSearchKeyToInsertAsNew(), QStringLiteral("surname"));
        // Each pass adds a row even if the default value is empty, which is what ends the loop. It
        // starts with five rows and adds five.
        while (handler->currentSearchKeys().size() < FamilySearchPersonsSearchHandler::MaximumSearchKeys) {
            const QString key = handler->unusedSearchKeyToInsertAsNew();
            handler->setSearchValue(FamilySearchPersonsSearchHandler::defaultValueForNewSearchKey(key), key);
        }
        const QString eleventh = handler->unusedSearchKeyToInsertAsNew();
        // A key is still free, so the refusal that follows comes from the limit of ten rows and
        // not from a lack of keys.
        QVERIFY(!eleventh.isEmpty());
        handler->setSearchValue(QStringLiteral("x"), eleventh);
        QCOMPARE(handler->currentSearchKeys().size(), FamilySearchPersonsSearchHandler::MaximumSearchKeys);

        handler->removeSearchKey(QStringLiteral("givenName"));
        QVERIFY(!handler->currentSearchKeys().contains(QStringLiteral("givenName")));
        handler->removeAllSearchKeys();
        QVERIFY(handler->currentSearchKeys().isEmpty());
        QCOMPARE(handler->unusedSearchKeyToInsertAsNew(), QStringLiteral("givenName"));
        // The criteria were good for a search once the surname was typed, but without start()
        // edits send no query.
        QCOMPARE(searches(), 0); // nothing was started
        handler->teardownAndReturnToDocumentManager();
    }

    void typingSendsOneQueryOnceItRests()
    {
        auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        handler->start();
        // Finished, not working: with empty criteria start() has nothing to wait for, and the
        // handler must not look busy.
        QCOMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateFinished)); // nothing to search yet
        QString typed;
        for (const QChar c : QStringLiteral("Smith")) {
            typed += c;
            handler->setSearchValue(typed, QStringLiteral("surname"));
            // The five letters take about 300 ms in all. The query delay has to be longer than one
            // pause of 60 ms, or a query for part of the word would go out.
            QTest::qWait(60);
        }
        QCOMPARE(searches(), 0);
        QTRY_COMPARE(searches(), 1);
        QTRY_COMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateFinished));
        // The only query carries the whole word, not the text as it was when the delay first
        // began.
        QCOMPARE(m_service->searchQueries, QStringList{QStringLiteral("surname:\"Smith\"")});
        QVERIFY(handler->searchResultsToDisplay().isEmpty());
        // Waits longer than a full delay, so a second query left over from an earlier letter would
        // have been sent by now.
        QTest::qWait(FamilySearchPersonsSearchHandler::QueryDelayMilliseconds + 100);
        QCOMPARE(searches(), 1);
        handler->teardownAndReturnToDocumentManager();
    }

    void resultsCarryThePersonAndSort_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("order");
        // The service ranks the exact given name first; "Anna Maria" was born last.
        QTest::newRow("best match") << int(FamilySearchPersonsSearchHandler::SortByRelevance)
                                    << QStringList{"KW7S-AB1", "KW7S-AB2"};
        QTest::newRow("name") << int(FamilySearchPersonsSearchHandler::SortByName) << QStringList{"KW7S-AB1", "KW7S-AB2"};
        // This is the only row whose order differs from the service's, so it is the one that shows
        // the list being rearranged.
        QTest::newRow("death date") << int(FamilySearchPersonsSearchHandler::SortByDeathDate)
                                    << QStringList{"KW7S-AB2", "KW7S-AB1"};
    }

    void resultsCarryThePersonAndSort()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, order);
        auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        Recorder recorder;
        handler->addDelegate(&recorder);
        handler->setSearchValue(QStringLiteral("Anna"), QStringLiteral("givenName"));
        handler->setSearchValue(QStringLiteral("Berg"), QStringLiteral("surname"));
        handler->start(); // criteria already there: asks at once
        // Read right after start() without waiting, which shows that the first query does not go
        // through the typing delay.
        QCOMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateWorking));
        QTRY_COMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateFinished));
        QCOMPARE(searches(), 1);
        // Before a mode is set, the results stand in the order the service gave them.
        QCOMPARE(resultIDs(*handler), (QStringList{"KW7S-AB1", "KW7S-AB2"}));
        const FamilySearchPersonEntry &anna = handler->searchResultsToDisplay().first().person;
        QCOMPARE(anna.displayProperties.name, QStringLiteral("Anna Berg"));
        QCOMPARE(anna.displayProperties.birthDate, QStringLiteral("3 May 1901"));
        QCOMPARE(anna.gender, 1);
        // Loading the results may already have been reported, so only the reports added by the
        // sorting are counted.
        const int reportsBefore = recorder.results;
        handler->setSortingMode(mode);
        QCOMPARE(resultIDs(*handler), order);
        // A new handler is already in mode 0, so setting it again is no change and reports
        // nothing. Another mode reports one change of sorting and one update of the results.
        QCOMPARE(recorder.sorting, mode == 0 ? 0 : 1);
        QCOMPARE(recorder.results, reportsBefore + (mode == 0 ? 0 : 1));
        QCOMPARE(searches(), 1); // sorting asks nothing
        handler->teardownAndReturnToDocumentManager();
    }

    void criteriaAndSortingAreKeptUnderThePrefix()
    {
        const QString prefix = QStringLiteral("SearchTestPrefix");
        // Values left under the prefix would be loaded as soon as it is set and would change the
        // rows the test starts from.
        for (const QString &suffix : {QStringLiteral("_SearchKeys"), QStringLiteral("_SearchValues"), QStringLiteral("_SortingMode")})
            UserDefaults::standardUserDefaults().removeObjectForKey(prefix + suffix);
        {
            auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
            // The prefix comes before the edits, so that they are kept under it.
            handler->setPrefixKeyForSavingSearchKeyValues(prefix);
            handler->removeSearchKey(QStringLiteral("birthLikePlace"));
            handler->setSearchValue(QStringLiteral("Berg"), QStringLiteral("surname"));
            handler->setSearchValue(QStringLiteral("Female"), QStringLiteral("gender"));
            handler->setSortingMode(FamilySearchPersonsSearchHandler::SortByBirthDate);
            // The first handler is finished before the second one reads the same keys.
            handler->teardownAndReturnToDocumentManager();
        }
        auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        Recorder recorder;
        // The recorder is registered before the prefix is set, because setting the prefix is what
        // loads the criteria and reports them.
        handler->addDelegate(&recorder);
        handler->setPrefixKeyForSavingSearchKeyValues(prefix);
        // The removed birthLikePlace stays away instead of returning with the default rows, and
        // the gender keeps its place at the end.
        QCOMPARE(handler->currentSearchKeys(), (QStringList{"givenName", "surname", "birthLikeDate", "gender"}));
        QCOMPARE(handler->currentSearchValueForKey(QStringLiteral("surname")), QStringLiteral("Berg"));
        QCOMPARE(handler->currentSearchValueForKey(QStringLiteral("gender")), QStringLiteral("Female"));
        QCOMPARE(handler->sortingMode(), int(FamilySearchPersonsSearchHandler::SortByBirthDate));
        // Loading counts as one change of keys, however many rows it brings.
        QCOMPARE(recorder.keys, 1);
        QCOMPARE(recorder.sorting, 1);
        // Without a prefix nothing is kept.
        auto other = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        // The first handler is still in use with its loaded surname, so this also shows that
        // handlers do not share their criteria.
        QCOMPARE(other->currentSearchValueForKey(QStringLiteral("surname")), QString());
        other->teardownAndReturnToDocumentManager();
        handler->teardownAndReturnToDocumentManager();
    }

    void anAnswerToOlderCriteriaIsDropped()
    {
        // Holding back each answer for 600 ms leaves time to change the criteria after the first
        // request has arrived and before its answer is back.
        m_service->answerDelayMilliseconds = 600;
        auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        handler->setSearchValue(QStringLiteral("Anna"), QStringLiteral("givenName"));
        handler->start();
        QTRY_COMPARE(searches(), 1);
        // While the first answer is on its way the user narrows the search.
        handler->setSearchValue(QStringLiteral("Anders"), QStringLiteral("givenName"));
        // Waiting for the second request first matters, since only then does the finished state
        // below belong to the newer criteria.
        QTRY_COMPARE_WITH_TIMEOUT(searches(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(handler->state(), qint32(FamilySearchBaseHandler::StateFinished), 5000);
        QCOMPARE(resultIDs(*handler), QStringList{QStringLiteral("KW7S-AB3")});
        // 700 ms is longer than the 600 ms an answer is held, so a late answer about Anna would
        // have come in and replaced the result if it were accepted.
        QTest::qWait(700);
        QCOMPARE(resultIDs(*handler), QStringList{QStringLiteral("KW7S-AB3")});
        // Criteria emptied: no query, no results, not busy.
        handler->setSearchValue(QString(), QStringLiteral("givenName"));
        // Checked without waiting: emptying the last criterion clears the results within the call
        // itself, not after the typing delay.
        QVERIFY(handler->searchResultsToDisplay().isEmpty());
        QCOMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateFinished));
        QTest::qWait(FamilySearchPersonsSearchHandler::QueryDelayMilliseconds + 100);
        QCOMPARE(searches(), 2);
        handler->teardownAndReturnToDocumentManager();
    }

    void aTypedValueStaysInsideItsTerm()
    {
        auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        // The value tries to end its quoted term, add a second criterion, add a parameter, begin a
        // fragment and climb out of the path.
        handler->setSearchValue(QStringLiteral("Berg\" givenName:\"x&count=1#/../users"), QStringLiteral("surname"));
        handler->start();
        QTRY_COMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateFinished));
        const QList<FakeFamilySearchService::RecordedRequest> sent = m_service->requestsForPath(FamilySearchRoutes::Search);
        // Exactly one request must exist before the first one is read below.
        QCOMPARE(sent.size(), 1);
        const QUrlQuery query(QUrl(QString::fromLatin1(sent.first().request.target)));
        // Parsing the target again shows how a server would split it. An unescaped & would give a
        // third item, and an unescaped # would cut the query short; only the criteria and the
        // count may remain.
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(query.queryItemValue(QStringLiteral("count")), QStringLiteral("50"));
        // Each typed quote becomes a space, and the double space this leaves after Berg shrinks to
        // one. The other characters arrive unchanged inside the quotes of the surname term.
        QCOMPARE(m_service->searchQueries,
                 QStringList{QStringLiteral("surname:\"Berg givenName: x&count=1#/../users\"")});
        handler->teardownAndReturnToDocumentManager();
    }

    void aFailedQueryEndsBusyWithoutResults()
    {
        auto handler = manager()->newHandler<FamilySearchPersonsSearchHandler>();
        Recorder recorder;
        handler->addDelegate(&recorder);
        handler->setSearchValue(QStringLiteral("Berg"), QStringLiteral("surname"));
        handler->start();
        QTRY_COMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateFinished));
        // The first query has to find something, or the empty list at the end would not show that
        // a failure clears older results.
        QCOMPARE(handler->searchResultsToDisplay().size(), 3);
        // Set only after the first query has finished, so that the failure meets the second one.
        m_service->failNextRequestPathPrefix = FamilySearchRoutes::Search;
        handler->setSearchValue(QStringLiteral("Anna"), QStringLiteral("givenName"));
        // Waits for the error and not for the state, which was already finished before this edit.
        QTRY_COMPARE(recorder.errors, 1);
        QCOMPARE(handler->state(), qint32(FamilySearchBaseHandler::StateFinished));
        QVERIFY(handler->searchResultsToDisplay().isEmpty());
        handler->teardownAndReturnToDocumentManager();
    }
};

ALR_TEST_MAIN(TestFamilySearchPersonsSearch)
#include "tst_familysearchpersonssearch.moc"
