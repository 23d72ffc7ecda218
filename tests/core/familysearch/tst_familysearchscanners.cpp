// The background scans against the test service: what each finds for the linked persons,
// changes only since the last look, rejected findings and results kept in the package's side
// file across sign-ins, scans switched off, and the work lists.

#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/familysearch/FamilySearchTransport.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Runs the background scanners of a package against a local service and compares their findings
// with what that service holds for the linked persons. init() links the persons before anyone
// signs in, because signing in is what sets the scans going; signInAndScan() then waits until none
// is running. Tests that switch something off must therefore do so before they sign in. The last
// two tests need no scan and call the work list and the reply counter directly.
class TestFamilySearchScanners : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeFamilySearchService> m_service;
    std::unique_ptr<CoreDataPackageController> m_package;
    QTemporaryDir m_dir;

    FamilySearchDocumentManager *manager() { return m_package->familySearchDocumentManager(); }

    // Creates a new person for each identifier, even if another person already carries it;
    // workListHoldsEachLinkedPersonOnce() relies on that to make a duplicate.
    void link(const QStringList &ids)
    {
        ManagedObjectContext *context = m_package->managedObjectContext();
        for (const QString &id : ids) {
            Person *person = context->createNewPerson();
            person->setFirstName(id);
            person->setFamilySearchID(id);
        }
        context->processPendingChanges();
    }

    void signInAndScan()
    {
        bool done = false;
        manager()->loginWithAccessToken(m_service->issueToken(), [&](const Error &error) {
            // A failure here leaves only the callback. As done then stays false, the wait below
            // fails too and ends the helper.
            QVERIFY(error.isNull());
            done = true;
        });
        QTRY_VERIFY(done);
        // No scan is started here, as they follow the sign-in. Removing the pause between requests
        // keeps the whole round well inside the ten seconds allowed.
        for (FamilySearchBackgroundScanner *scanner : manager()->backgroundScanners())
            scanner->setPacingMilliseconds(0);
        QTRY_VERIFY_WITH_TIMEOUT(scansDone(), 10000);
    }

    // Only a running scan counts as not done. An idle one is accepted, since a scan that is
    // switched off or has no access never reaches the completed state.
    bool scansDone()
    {
        for (FamilySearchBackgroundScanner *scanner : manager()->backgroundScanners())
            if (scanner->state() == FamilySearchBackgroundScanner::StateScanning)
                return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        m_service = std::make_unique<FakeFamilySearchService>();
        QVERIFY(m_service->listen());
        m_service->applySettings(UserDefaults::standardUserDefaults());
        static int number = 0;
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Scans%1.alrpkg").arg(++number))));
        // The package has to be open before link() uses its context.
        QVERIFY(m_package->open().isNull());
        // Each expected list names only some of these six, so a scan that reports every linked
        // person fails. KW7S-GP4 is in none of them, which leaves it free for the test of later
        // changes.
        link({QStringLiteral("KW7S-AAA"), QStringLiteral("KW7S-GP1"), QStringLiteral("KW7S-GP2"),
              QStringLiteral("KW7S-GP3"), QStringLiteral("KW7S-GP4"), QStringLiteral("KW7S-P03")});
    }

    void cleanup()
    {
        // User defaults outlast a test, so the switch is removed here, where it happens even if
        // the test that set it has failed.
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("familySearchStartBackgroundTaskMatch"));
        m_package->close();
        m_package.reset();
        m_service.reset();
    }

    void eachScanFindsItsAnswers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("matches") << int(FamilySearchBackgroundScanner::Match) << QStringList{"KW7S-AAA", "KW7S-GP1"};
        QTest::newRow("record hints") << int(FamilySearchBackgroundScanner::RecordMatch)
                                      << QStringList{"KW7S-AAA", "KW7S-GP2"};
        QTest::newRow("memories") << int(FamilySearchBackgroundScanner::PersonMemories)
                                  << QStringList{"KW7S-GP1", "KW7S-GP3"};
        // The first look at the changes only remembers how far they go.
        QTest::newRow("changes") << int(FamilySearchBackgroundScanner::ChangeHistory) << QStringList{};
        QTest::newRow("further information") << int(FamilySearchBackgroundScanner::FurtherInformation)
                                             << QStringList{"KW7S-P03"};
        QTest::newRow("ordinances ready") << int(FamilySearchBackgroundScanner::OrdinanceOpportunities)
                                          << QStringList{"KW7S-GP3"};
    }

    void eachScanFindsItsAnswers()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, found);
        signInAndScan();
        // The kind is used as an index, so the manager has to list its scanners in the order of
        // the kinds.
        FamilySearchBackgroundScanner *scanner = manager()->backgroundScanners().at(kind);
        QCOMPARE(scanner->state(), int(FamilySearchBackgroundScanner::StateCompleted));
        QCOMPARE(scanner->resultFamilySearchIDs(), found);
        QCOMPARE(scanner->numberOfResults(), int(found.size()));
        int total = 0;
        for (FamilySearchBackgroundScanner *s : manager()->backgroundScanners())
            total += s->numberOfResults();
        // The manager's total has to be the plain sum over the scanners, so a person found by two
        // scans counts twice, as KW7S-AAA does for matches and record hints.
        QCOMPARE(manager()->totalResultsOfAllBackgroundScanners(), total);
        const InfoBadgeDescription badge = scanner->infoBadgeDescription();
        // No findings give the badge number -1 and not 0; two findings give 2.
        QCOMPARE(badge.badgeNumber, found.isEmpty() ? qint64(-1) : qint64(found.size()));
        QVERIFY(!badge.showSpinningProgressIndicator);
    }

    void changesCountOnlyWhatIsNewerThanTheLastLook()
    {
        signInAndScan();
        FamilySearchBackgroundScanner *changes = manager()->changeHistoryBackgroundScanner();
        QCOMPARE(changes->numberOfResults(), 0);
        // The first scan has stored how far the known changes go. Only a change beyond that mark
        // counts, and this one is added after it.
        m_service->laterChanges.insert(QStringLiteral("KW7S-GP4"), {1800000000000});
        // The scan that followed the sign-in is over, so the second look has to be started by
        // hand.
        changes->start();
        QTRY_COMPARE(changes->state(), int(FamilySearchBackgroundScanner::StateCompleted));
        QCOMPARE(changes->resultFamilySearchIDs(), QStringList{QStringLiteral("KW7S-GP4")});
    }

    void withoutOrdinanceAccessTheOrdinanceScanStaysIdle()
    {
        // Set before the sign-in, because the scans follow it directly.
        m_service->ordinanceAccess = false;
        signInAndScan();
        QVERIFY(!manager()->hasOrdinanceAccess());
        // Idle and not completed shows that the scan never ran. The request check uses KW7S-GP3,
        // the person for whom this scan finds something when access is given.
        QCOMPARE(manager()->ordinanceOpportunitiesBackgroundScanner()->state(), int(FamilySearchBackgroundScanner::StateIdle));
        QCOMPARE(m_service->requestsForPath(QStringLiteral("/platform/tree/persons/KW7S-GP3/ordinances")).size(), 0);
    }

    void aScanSwitchedOffSendsNothing()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("familySearchStartBackgroundTaskMatch"), false);
        signInAndScan();
        QCOMPARE(manager()->matchBackgroundScanner()->state(), int(FamilySearchBackgroundScanner::StateIdle));
        // KW7S-AAA is linked and has a match, so a running scan would have asked for this path.
        QCOMPARE(m_service->requestsForPath(QStringLiteral("/platform/tree/persons/KW7S-AAA/matches")).size(), 0);
    }

    void rejectedFindingsAndResultsSurviveSigningOutAndIn()
    {
        signInAndScan();
        FamilySearchBackgroundScanner *matches = manager()->matchBackgroundScanner();
        matches->rejectResultForFamilySearchID(QStringLiteral("KW7S-GP1"));
        // The rejected person leaves the list at once, without another scan.
        QCOMPARE(matches->resultFamilySearchIDs(), QStringList{QStringLiteral("KW7S-AAA")});
        manager()->forgetSessionInformation();
        // Signing out empties what the scanner shows, but the scanner itself stays and is used
        // again after the next sign-in.
        QCOMPARE(matches->numberOfResults(), 0);
        // The side file holds them, by user, inside the package; the user defaults do not.
        QFile file(manager()->sideFilePath());
        QVERIFY(file.fileName().startsWith(m_package->packagePath()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A level absent from the file yields an empty object, so a changed layout shows up as a
        // failed comparison below and not as a crash.
        const QJsonObject match = QJsonDocument::fromJson(file.readAll()).object()
                                      .value(QStringLiteral("users")).toObject()
                                      .value(QStringLiteral("TU-TEST-0001")).toObject()
                                      .value(QStringLiteral("scanners")).toObject()
                                      .value(QStringLiteral("Match")).toObject();
        QCOMPARE(match.value(QStringLiteral("rejected")).toArray(), QJsonArray{QStringLiteral("KW7S-GP1")});
        for (const QString &key : UserDefaults::standardUserDefaults().allKeys())
            QVERIFY2(!UserDefaults::standardUserDefaults().stringForKey(key).contains(QStringLiteral("KW7S-GP1")),
                     qPrintable(key));
        // Signed in again, the rejection still holds.
        bool done = false;
        manager()->loginWithAccessToken(m_service->issueToken(), [&](const Error &) { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(scansDone(), 10000);
        // The service still offers KW7S-GP1 as a match, so without the stored rejection the new
        // scan would bring it back.
        QCOMPARE(matches->resultFamilySearchIDs(), QStringList{QStringLiteral("KW7S-AAA")});
        QVERIFY(matches->hasRejectedResults());
        matches->resetRejectedResults();
        // The count goes from one to two with no scan in between, so a rejected finding is hidden
        // and not thrown away.
        QCOMPARE(matches->numberOfResults(), 2);
    }

    void workListHoldsEachLinkedPersonOnce()
    {
        link({QStringLiteral("KW7S-AAA")}); // a second person linked to the same FamilySearch person
        ManagedObjectContext *context = m_package->managedObjectContext();
        context->createNewPerson()->setFirstName(QStringLiteral("Unlinked"));
        context->processPendingChanges();
        const QStringList work = FamilySearchBackgroundScanner::workList(context);
        // There are now seven linked persons and one without a link. The two that share KW7S-AAA
        // count once, which leaves six.
        QCOMPARE(work.size(), 6);
        QCOMPARE(work.count(QStringLiteral("KW7S-AAA")), 1);
        // The person without a link must not enter the list as an empty identifier, for which a
        // scan would have nothing to ask.
        QVERIFY(!work.contains(QString()));
    }

    void answersInRepliesAreCounted_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("answers");
        QTest::newRow("no entries") << int(FamilySearchBackgroundScanner::Match) << QByteArray("{}") << 0;
        // A body that cannot be parsed counts as no answers, the same as an object without
        // entries.
        QTest::newRow("not json") << int(FamilySearchBackgroundScanner::RecordMatch) << QByteArray("<html>") << 0;
        QTest::newRow("two entries") << int(FamilySearchBackgroundScanner::Match)
                                     << QByteArray(R"({"entries":[{"id":"a"},{"id":"b"}]})") << 2;
        // The reply does contain an ordinance, but its status is not one that counts, so the
        // number of entries alone does not decide for this kind.
        QTest::newRow("ordinances not ready") << int(FamilySearchBackgroundScanner::OrdinanceOpportunities)
                                              << QByteArray(R"({"persons":[{"ordinances":[{"status":"Completed"}]}]})") << 0;
    }

    void answersInRepliesAreCounted()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, body);
        QFETCH(int, answers);
        QString marker;
        // The marker is handed over because the call takes it; only the returned count is
        // compared.
        QCOMPARE(FamilySearchBackgroundScanner::answersInReply(FamilySearchBackgroundScanner::Kind(kind), body, QString(),
                                                                &marker),
                 answers);
    }
};

ALR_TEST_MAIN(TestFamilySearchScanners)
#include "tst_familysearchscanners.moc"
