// What the program takes from the FamilySearch service, against the local stand-in answering
// as told: names, places and IDs with control characters reach neither the tree nor its GEDCOM
// export (batch download, the comparison's copy, the interactive tree's relatives), and answers
// that are huge, nested too deep, of the wrong types or too slow end the batch download with an
// error and the tree as it was, and leave the scanners' findings as they were.

#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchCompareTableBuilder.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchPersonBatchDownloadHandler.h"
#include "core/familysearch/FamilySearchPersonCompareHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchTransport.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "core/trees/InteractiveTreeViewFamilySearchRelatives.h"
#include "core/web/KeychainManager.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

// The ID used in the answers, in the route paths built for them and in the tree lookups, so all
// three meet on the same person.
const QString PersonID = QStringLiteral("KW7S-CC1");

// A GEDCOM X person whose texts carry NUL, BEL, ESC, DEL, a backspace, a vertical tab and a line
// break that would start a GEDCOM line of its own.
QJsonObject personWithControlCharacters(const QString &id)
{
    // Builds one name part; only the last piece of the GEDCOM X type URI is passed in, such as
    // "Given" or "Surname".
    auto part = [](const char *type, const QString &value) {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("http://gedcomx.org/") + QLatin1String(type)},
                           {QStringLiteral("value"), value}};
    };
    // Builds a fact with a date and a place, each wrapped as an "original" text. Facts that carry
    // a plain value instead, such as the occupation below, are written out by hand.
    auto fact = [](const char *type, const QString &date, const QString &place) {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("http://gedcomx.org/") + QLatin1String(type)},
                           {QStringLiteral("date"), QJsonObject{{QStringLiteral("original"), date}}},
                           {QStringLiteral("place"), QJsonObject{{QStringLiteral("original"), place}}}};
    };
    // Each arg() call fills the lowest-numbered marker still left, so the given name becomes "In",
    // NUL, "grid", BEL. With the control characters dropped it must read "Ingrid", and the surname
    // "Solvang".
    const QJsonArray parts{part("Given", QStringLiteral("In%1grid%2").arg(QChar(0)).arg(QChar(7))),
                           part("Surname", QStringLiteral("Sol%1vang%2").arg(QChar(0x1b)).arg(QChar(0x7f)))};
    // The expected results follow from these texts by dropping characters, not by replacing them:
    // the birth date becomes "4 May 1921", the birth place "Voss, Norway", the occupation
    // "Farmer", and the death place closes up to "Bergen1 NOTE injected".
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("gender"), QJsonObject{{QStringLiteral("type"), QStringLiteral("http://gedcomx.org/Female")}}},
        {QStringLiteral("names"),
         QJsonArray{QJsonObject{{QStringLiteral("preferred"), true},
                                {QStringLiteral("nameForms"), QJsonArray{QJsonObject{{QStringLiteral("parts"), parts}}}}}}},
        {QStringLiteral("facts"),
         QJsonArray{fact("Birth", QStringLiteral("4 May%1 1921").arg(QChar(0)), QStringLiteral("Vo%1ss, Nor%2way").arg(QChar(8)).arg(QChar(0x0b))),
                    fact("Death", QStringLiteral("1990"), QStringLiteral("Bergen\r\n1 NOTE injected")),
                    QJsonObject{{QStringLiteral("type"), QStringLiteral("http://gedcomx.org/Occupation")},
                                {QStringLiteral("value"), QStringLiteral("Far%1mer").arg(QChar(0x1f))}}}}};
}

// Qt writes characters below 0x20 as JSON escapes, so the body stays valid JSON and the control
// characters come back only when the receiver parses it.
QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The content type is the GEDCOM X one whatever the body holds. A web page or a bare list sent
// through here therefore has to be refused for its content, not for its declared type.
FakeHttpServer::Route answer(const QByteArray &body, int trickle = 0)
{
    FakeHttpServer::Route route;
    route.contentType = FamilySearchRoutes::GedcomXMediaType;
    route.body = body;
    route.trickleMilliseconds = trickle;
    return route;
}

// The persons answer of the ancestry: the person with control characters and one whose ID
// holds a control character (not one of the service's IDs).
QJsonObject ancestryAnswer()
{
    // Both persons carry the same names and facts and differ only in the ID. Dropping the NUL from
    // the second would give the plausible "KW7S-BAD", so a person count that rises by two would
    // show that the ID had been repaired instead of refused.
    return QJsonObject{{QStringLiteral("persons"),
                        QJsonArray{personWithControlCharacters(PersonID),
                                   personWithControlCharacters(QStringLiteral("KW7S-%1BAD").arg(QChar(0)))}}};
}

// Looks for the characters below 0x20 and for DEL. A tab is allowed, but line breaks count as
// control characters, so a caller checking text of several lines has to take them out first.
bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f)
            return true;
    return false;
}

// Counts finishes and keeps the errors, so a test can tell one from several, or from none. The
// tests hold it on the stack and must remove it from the handler before it goes out of scope.
struct Recorder : FamilySearchPersonBatchDownloadHandlerDelegate
{
    QList<Error> errors;
    int done = 0;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error, bool) override { errors << error; }
    void familySearchPersonBatchDownloadHandlerIsDoneDownloadingWithStatusMessage(FamilySearchPersonBatchDownloadHandler *,
                                                                                const QString &, const QString &) override
    {
        ++done;
    }
};

} // namespace

// Each test, and each row of a data-driven test, runs against its own service and its own package,
// already signed in by init(). Tests put their answers into the service by route and then drive a
// handler, the interactive tree's relatives or a scanner, and read the result from the tree or the
// scanner.
class TestFamilySearchServiceData : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeFamilySearchService> m_service;
    std::unique_ptr<CoreDataPackageController> m_package;
    QTemporaryDir m_dir;

    // Read through the current package on each call, so the result belongs to the running test and
    // must not be kept past cleanup().
    FamilySearchDocumentManager *manager() { return m_package->familySearchDocumentManager(); }
    ManagedObjectContext *context() { return m_package->managedObjectContext(); }

    // Signs in with a token the service has just issued, without the browser steps.
    void signIn()
    {
        bool done = false;
        manager()->loginWithAccessToken(m_service->issueToken(), [&](const Error &error) {
            // A failed check leaves only this lambda, before done is set, so the wait below fails
            // as well.
            QVERIFY(error.isNull());
            done = true;
        });
        // Runs the event loop until the callback has come; it also passes if the callback already
        // ran inside the call.
        QTRY_VERIFY(done);
    }

    // Returns the first person with this FamilySearch ID, or null when the tree has none. Tests
    // use the null result to show that nothing was taken.
    Person *personLinkedTo(const QString &id)
    {
        for (BaseObject *object : context()->allObjectsOfEntity(QStringLiteral("Person")))
            if (static_cast<Person *>(object)->familySearchID() == id)
                return static_cast<Person *>(object);
        return nullptr;
    }

    // The tree as a GEDCOM file, as text.
    QString exportedGedcom()
    {
        const QString path = m_dir.filePath(QStringLiteral("export.ged"));
        GedcomExporter exporter(path, context());
        const Error error = exporter.exportGedcom();
        // A failed export is returned as text. It lacks the person's name, so the name check in
        // verifyCleanPerson() fails and prints this reason.
        if (error)
            return QStringLiteral("export failed: ") + error.localizedDescription();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The person as the tree holds it, and its GEDCOM export, are free of control characters.
    void verifyCleanPerson(Person *person)
    {
        // The checks in this helper return from the helper only, so a caller goes on after a
        // failure. This first one keeps a null person from being used below.
        QVERIFY(person);
        QCOMPARE(person->firstName(), QStringLiteral("Ingrid"));
        QCOMPARE(person->lastName(), QStringLiteral("Solvang"));
        QCOMPARE(person->birthPlace(), QStringLiteral("Voss, Norway"));
        // CR and LF are removed with nothing put in their place, so "Bergen" and "1" end up next
        // to each other.
        QCOMPARE(person->deathPlace(), QStringLiteral("Bergen1 NOTE injected"));
        const QString gedcom = exportedGedcom();
        // GEDCOM puts the surname between slashes. This check comes before the search for control
        // characters because an empty or failed export would pass that one.
        QVERIFY2(gedcom.contains(QStringLiteral("Ingrid /Solvang/")), qPrintable(gedcom.left(2000)));
        // The file's own line breaks are legitimate, yet hasControlCharacter() counts them, so
        // they are taken out of a copy and the original is kept for the loop below.
        QString withoutLineBreaks = gedcom;
        withoutLineBreaks.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        QVERIFY(!hasControlCharacter(withoutLineBreaks));
        // Covers what the copy without line breaks can no longer show. The words may stand at the
        // end of a place value, but a line that starts with them would mean the break in the death
        // place had reached the file.
        for (const QString &line : gedcom.split(QLatin1Char('\n')))
            QVERIFY2(!line.trimmed().startsWith(QLatin1String("1 NOTE injected")), qPrintable(line));
    }

    int personCount() { return int(context()->allObjectsOfEntity(QStringLiteral("Person")).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the first init(), which signs in, so that secrets go to memory and
        // not to the keychain of whoever runs the tests.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        // The service listens before its settings go into the user defaults, and both are done
        // before the package opens and signs in against it.
        m_service = std::make_unique<FakeFamilySearchService>();
        QVERIFY(m_service->listen());
        m_service->applySettings(UserDefaults::standardUserDefaults());
        // Static, so it goes on counting over tests and data rows: Data1, Data2 and so on. The
        // directory is shared by the whole run, and a reused name would open the tree of an
        // earlier test.
        static int number = 0;
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Data%1.alrpkg").arg(++number))));
        QVERIFY(m_package->open().isNull());
        signIn();
        // Without pacing the scans do not pause between their steps, which keeps them well inside
        // the waits of the tests.
        for (FamilySearchBackgroundScanner *scanner : manager()->backgroundScanners())
            scanner->setPacingMilliseconds(0);
    }

    void cleanup()
    {
        // The package goes first, while the service its requests are sent to still exists.
        m_package->close();
        m_package.reset();
        m_service.reset();
    }

    // Downloads the ancestors of one person and checks both the person that arrives and the one
    // that must not.
    void aBatchDownloadTakesNoControlCharacters()
    {
        m_service->answers.insert(FamilySearchRoutes::Ancestry, answer(json(ancestryAnswer())));
        auto handler = manager()->newHandler<FamilySearchPersonBatchDownloadHandler>();
        Recorder recorder;
        handler->addDelegate(&recorder);
        handler->setStartPersonFamilySearchID(PersonID);
        handler->setDownloadMode(FamilySearchPersonBatchDownloadHandler::Ancestors);
        // Taken before start(), so the later comparison counts just what the download added.
        const int before = personCount();
        handler->start();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.done, 1, 15000);
        QVERIFY(recorder.errors.isEmpty());
        // The person whose ID is none of the service's is not taken.
        QCOMPARE(personCount(), before + 1);
        verifyCleanPerson(personLinkedTo(PersonID));
        // The recorder is detached while it still exists, and before the teardown, so the handler
        // holds no pointer to it afterwards.
        handler->removeDelegate(&recorder);
        handler->teardownAndReturnToDocumentManager();
    }

    void theComparisonCopiesNoControlCharacters()
    {
        // One list serves as the answer to the person request and to the families request, and as
        // the families argument of fromGedcomX() below.
        const QJsonObject persons{{QStringLiteral("persons"), QJsonArray{personWithControlCharacters(PersonID)}}};
        m_service->answers.insert(FamilySearchRoutes::path(FamilySearchRoutes::Person, PersonID), answer(json(persons)));
        m_service->answers.insert(FamilySearchRoutes::path(FamilySearchRoutes::PersonFamilies, PersonID), answer(json(persons)));
        // What the table shows and copies.
        const FamilySearchComparedPerson compared = FamilySearchComparedPerson::fromGedcomX(personWithControlCharacters(PersonID), persons);
        // This part needs no request: the person is built straight from the JSON object, so a
        // failure here lies in the conversion and not in the transfer.
        QCOMPARE(compared.fullName(), QStringLiteral("Ingrid Solvang"));
        QCOMPARE(compared.birthDate, QStringLiteral("4 May 1921"));
        QCOMPARE(compared.birthPlace, QStringLiteral("Voss, Norway"));
        // value(0) gives an empty fact when the list is empty, so a missing occupation fails the
        // comparison instead of reading past the end.
        QCOMPARE(compared.otherFacts.value(0).value, QStringLiteral("Farmer"));
        // An ID holding BEL must come out empty. Reduced to "KW7S-X" it could name somebody else.
        QVERIFY(FamilySearchComparedPerson::fromGedcomX(personWithControlCharacters(QStringLiteral("KW7S-\aX")), {})
                    .familySearchID.isEmpty());
        // The person added to the tree from the comparison.
        auto handler = manager()->newHandler<FamilySearchPersonCompareHandler>();
        handler->setFamilySearchPersonID(PersonID);
        handler->start();
        QTRY_COMPARE_WITH_TIMEOUT(handler->state(), int(FamilySearchBaseHandler::StateFinished), 15000);
        // The package is new and holds nobody linked to this ID, which is the state that lets the
        // person be added.
        QCOMPARE(handler->matchState(), int(FamilySearchPersonCompareHandler::NotInTreeMatchState));
        handler->addFamilySearchPersonToTree();
        // Compares pointers: the handler must hold the very object that is in the tree. Two nulls
        // would also be equal, which is why verifyCleanPerson() checks for null first.
        QCOMPARE(handler->localPerson(), personLinkedTo(PersonID));
        verifyCleanPerson(handler->localPerson());
        handler->teardownAndReturnToDocumentManager();
    }

    void theInteractiveTreeShowsNoControlCharacters()
    {
        QJsonObject families = ancestryAnswer();
        // Makes the person a child of a parent whose ID holds BEL. The relationship itself is well
        // formed, so only the ID can keep that parent from being shown.
        families.insert(QStringLiteral("childAndParentsRelationships"),
                        QJsonArray{QJsonObject{{QStringLiteral("child"), QJsonObject{{QStringLiteral("resourceId"), PersonID}}},
                                               {QStringLiteral("parent1"), QJsonObject{{QStringLiteral("resourceId"),
                                                                                        QStringLiteral("KW7S-%1P").arg(QChar(7))}}}}});
        m_service->answers.insert(FamilySearchRoutes::path(FamilySearchRoutes::PersonFamilies, PersonID), answer(json(families)));
        int reads = 0;
        InteractiveTreeViewFamilySearchRelatives relatives(manager(), [&reads] { ++reads; });
        // The first call finds nothing and sets off the read. Once the callback has counted it,
        // the same call returns the person.
        QVERIFY(!relatives.personWithFamilies(PersonID));
        QTRY_VERIFY_WITH_TIMEOUT(reads > 0, 15000);
        const InteractiveTreeViewFamilySearchRelatives::Person *person = relatives.personWithFamilies(PersonID);
        QVERIFY(person);
        QCOMPARE(person->name, QStringLiteral("Ingrid Solvang"));
        QCOMPARE(person->birthDate, QStringLiteral("4 May 1921"));
        // The parent with the unusable ID is left out, while the person it belongs to is still
        // shown.
        QVERIFY(person->father.isEmpty());
        // Done while the counter that the callback writes to is still in scope.
        relatives.teardown();
    }

    // Answers no service gives end the batch download with an error within the time-out, and
    // nothing of the download is in the tree, not even what an earlier good answer brought.
    void aBatchDownloadRefusesHostileAnswers_data()
    {
        // The rows give the body, its delay, whether a good ancestry answer comes before it, and
        // the transport's error code expected.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("trickle");
        QTest::addColumn<bool>("bothWays");
        QTest::addColumn<int>("code");
        const int unreadable = FamilySearchTransport::UnreadableAnswerError;
        const QByteArray good = json(ancestryAnswer());
        // Valid JSON with an empty list of persons, 17 MiB long, so its size is the one thing to
        // refuse it for. That is why it expects a code of its own.
        QTest::newRow("huge") << "{\"persons\":[],\"x\":\"" + QByteArray(17 * 1024 * 1024, 'x') + "\"}" << 0 << false
                              << int(FamilySearchTransport::TooLargeError);
        QTest::newRow("deeply nested") << QByteArray(200000, '[') + QByteArray(200000, ']') << 0 << false << unreadable;
        // The outermost value is a proper object and the depth starts inside "persons", so a look
        // at the start of the body would not find it.
        QTest::newRow("nested past the limit inside") << "{\"persons\":" + QByteArray(3000, '[') + QByteArray(3000, ']') + "}"
                                                      << 0 << false << unreadable;
        QTest::newRow("persons not a list") << QByteArray("{\"persons\":\"everyone\"}") << 0 << false << unreadable;
        // A list with entries that are no objects makes the whole answer unreadable here. The
        // scanners treat such entries differently and count them as nothing.
        QTest::newRow("persons not objects") << QByteArray("{\"persons\":[1,\"two\",null]}") << 0 << false << unreadable;
        QTest::newRow("links not a list") << QByteArray("{\"persons\":[],\"childAndParentsRelationships\":{}}") << 0 << false
                                          << unreadable;
        QTest::newRow("a web page") << QByteArray("<html><body>Maintenance</body></html>") << 0 << false << unreadable;
        QTest::newRow("a list") << QByteArray("[]") << 0 << false << unreadable;
        // The body is the good one, so only the delay can make this row fail.
        QTest::newRow("slow") << good << 300 << false << int(FamilySearchTransport::TimedOutError);
        // The ancestry answer is good and the descendancy answer is not, which shows that the
        // first is not left behind in the tree.
        QTest::newRow("the second answer unreadable") << QByteArray("{\"persons\":7}") << 0 << true << unreadable;
    }
    void aBatchDownloadRefusesHostileAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, trickle);
        QFETCH(bool, bothWays);
        QFETCH(int, code);
        if (bothWays) {
            m_service->answers.insert(FamilySearchRoutes::Ancestry, answer(json(ancestryAnswer())));
            m_service->answers.insert(FamilySearchRoutes::Descendancy, answer(body, trickle));
        } else {
            m_service->answers.insert(FamilySearchRoutes::Ancestry, answer(body, trickle));
        }
        // Set after init() has signed in, so the short time-out applies to the download alone.
        manager()->transport()->setTimeout(1500);
        auto handler = manager()->newHandler<FamilySearchPersonBatchDownloadHandler>();
        Recorder recorder;
        handler->addDelegate(&recorder);
        handler->setStartPersonFamilySearchID(PersonID);
        handler->setDownloadMode(bothWays ? FamilySearchPersonBatchDownloadHandler::AncestorsAndDescendants
                                          : FamilySearchPersonBatchDownloadHandler::Ancestors);
        const int before = personCount();
        // Remembered because a download that fails must not leave an undo step behind either.
        const bool couldUndo = context()->canUndo();
        QElapsedTimer clock;
        clock.start();
        handler->start();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.errors.size(), 1, 15000);
        // Stricter than the 15 seconds of the wait above: the error has to arrive within 12.
        QVERIFY2(clock.elapsed() < 12000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(recorder.errors.first().domain(), FamilySearchTransport::ErrorDomain);
        QCOMPARE(recorder.errors.first().code(), code);
        QVERIFY(!recorder.errors.first().localizedDescription().isEmpty());
        // Gives a late finish or a late import time to show itself before the counts are read.
        QTest::qWait(200);
        QCOMPARE(recorder.done, 0);
        QCOMPARE(personCount(), before);
        QVERIFY(!personLinkedTo(PersonID));
        QCOMPARE(context()->canUndo(), couldUndo);
        QVERIFY(!handler->isBusy());
        handler->removeDelegate(&recorder);
        handler->teardownAndReturnToDocumentManager();
    }

    // The lists of matches, record hints, memories and changes come from the scanners: an
    // answer that is no JSON object, too large or too slow leaves what a scan found before as
    // it was, entries of the wrong types count as nothing, and the scan still ends.
    void scansKeepTheirFindingsOverHostileAnswers_data()
    {
        // The kind is both the scanner's enum value and its index in the manager's list of
        // scanners. The route is the one that scanner asks for the person.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("trickle");
        QTest::addColumn<int>("expected"); // the person's count afterwards; -1: as before
        const QByteArray huge = "{\"entries\":[],\"x\":\"" + QByteArray(17 * 1024 * 1024, 'x') + "\"}";
        const QByteArray deep = QByteArray(200000, '[') + QByteArray(200000, ']');
        const int match = FamilySearchBackgroundScanner::Match;
        const int hint = FamilySearchBackgroundScanner::RecordMatch;
        const int memories = FamilySearchBackgroundScanner::PersonMemories;
        const int changes = FamilySearchBackgroundScanner::ChangeHistory;
        const QString matches = FamilySearchRoutes::PersonMatches;
        const QString hints = FamilySearchRoutes::PersonRecordMatches;
        const QString memoryList = FamilySearchRoutes::PersonMemories;
        const QString changeList = FamilySearchRoutes::PersonChanges;
        QTest::newRow("matches: huge") << match << matches << huge << 0 << -1;
        QTest::newRow("matches: deeply nested") << match << matches << deep << 0 << -1;
        QTest::newRow("matches: a web page") << match << matches << QByteArray("<html>") << 0 << -1;
        // An empty list would bring the count to 0 if it were taken. Expecting the earlier count
        // shows that the late answer was dropped.
        QTest::newRow("matches: slow") << match << matches << QByteArray("{\"entries\":[]}") << 300 << -1;
        // Five entries, none usable: a number, a string, a list, an object with a numeric ID, and
        // an ID with a NUL written as a JSON escape. The answer itself is readable, so it replaces
        // the earlier findings with 0.
        QTest::newRow("matches: entries of the wrong types") << match << matches
                                                             << QByteArray("{\"entries\":[1,\"KW7S-X\",[],{\"id\":7},{\"id\":\"a\\u0000b\"}]}") << 0 << 0;
        QTest::newRow("hints: huge") << hint << hints << huge << 0 << -1;
        // A wrong type under "entries" counts as an empty list, whereas the batch download refuses
        // an answer whose "persons" is no list.
        QTest::newRow("hints: entries not a list") << hint << hints << QByteArray("{\"entries\":{\"id\":\"R-1\"}}") << 0 << 0;
        QTest::newRow("memories: deeply nested") << memories << memoryList << deep << 0 << -1;
        QTest::newRow("memories: entries of the wrong types") << memories << memoryList
                                                              << QByteArray("{\"sourceDescriptions\":[null,true,{\"id\":[]}]}") << 0 << 0;
        QTest::newRow("changes: a web page") << changes << changeList << QByteArray("<html>") << 0 << -1;
        // The time is a string of digits and the second entry a bare number; neither counts as a
        // change.
        QTest::newRow("changes: times of the wrong type") << changes << changeList
                                                          << QByteArray("{\"entries\":[{\"updated\":\"9999999999999\"},5]}") << 0 << 0;
    }
    void scansKeepTheirFindingsOverHostileAnswers()
    {
        QFETCH(int, kind);
        QFETCH(QString, route);
        QFETCH(QByteArray, body);
        QFETCH(int, trickle);
        QFETCH(int, expected);
        // A person with findings of each kind: matches and hints (AAA), memories (GP1), a change
        // after the first look (GP4).
        const QString id = kind == FamilySearchBackgroundScanner::Match || kind == FamilySearchBackgroundScanner::RecordMatch
                               ? QStringLiteral("KW7S-AAA")
                           : kind == FamilySearchBackgroundScanner::PersonMemories ? QStringLiteral("KW7S-GP1")
                                                                                   : QStringLiteral("KW7S-GP4");
        context()->createNewPerson()->setFamilySearchID(id);
        // Has the new person processed by the context before the scanner starts to look for linked
        // persons.
        context()->processPendingChanges();
        FamilySearchBackgroundScanner *scanner = manager()->backgroundScanners().at(kind);
        // Stopping first makes start() begin a new scan, also after a completed one. The wait
        // accepts only the completed state, so a scan that hangs on a bad answer fails the test.
        auto scan = [scanner] {
            scanner->stop();
            scanner->start();
            QTRY_COMPARE_WITH_TIMEOUT(scanner->state(), int(FamilySearchBackgroundScanner::StateCompleted), 15000);
        };
        scan();
        // One scan is not enough for this kind: the change is added after it, and the second scan
        // finds it.
        if (kind == FamilySearchBackgroundScanner::ChangeHistory) {
            m_service->laterChanges.insert(id, {1800000000000});
            scan();
        }
        const int before = scanner->resultCountForFamilySearchID(id);
        // With nothing found beforehand, "as before" and 0 would be the same, and the rows could
        // not be told apart.
        QVERIFY(before > 0);
        // Put in place only after the good scans, so the findings above come from the service's
        // regular answers.
        m_service->answers.insert(FamilySearchRoutes::path(route, id), answer(body, trickle));
        manager()->transport()->setTimeout(1500);
        const qsizetype asked = m_service->requestsForPath(FamilySearchRoutes::path(route, id)).size();
        QElapsedTimer clock;
        clock.start();
        scan();
        QVERIFY2(clock.elapsed() < 12000, qPrintable(QString::number(clock.elapsed())));
        // Shows that the scan did ask for the hostile answer. Otherwise an unchanged count would
        // prove nothing.
        QVERIFY(m_service->requestsForPath(FamilySearchRoutes::path(route, id)).size() > asked);
        QCOMPARE(scanner->resultCountForFamilySearchID(id), expected < 0 ? before : expected);
    }
};

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it has to
// be included after it.
ALR_TEST_MAIN(TestFamilySearchServiceData)
#include "tst_familysearchservicedata.moc"
