// FamilySearch figures on synthetic trees (10 000 and 100 000 persons by default) with 5 % of
// the persons linked to FamilySearch. Printed:
// - the background scans' work list (the linked persons, each once) against a plain loop over
//   the persons collecting the same identifiers; bound: 200 ms at 100 000 persons;
// - one scan through the test service with a limit of 3 requests in flight: the highest number
//   seen in flight (bound: the limit) and the time for the linked persons;
// - the heap the tree takes and the process peak.
// The exit code is 1 when a bound is missed.
//
//   build/bin/bench_familysearch [persons ...]

#include "support/BenchSupport.h"

#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchTransport.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool check(bool holds, const char *what)
{
    std::printf("%s: %s\n", holds ? "PASS" : "FAIL", what);
    return holds;
}

bool runTree(int persons)
{
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Bench.alrpkg"))));
    if (package.open())
        return false;
    ManagedObjectContext *context = package.managedObjectContext();
    const double heapBefore = BenchSupport::heapMegabytesInUse();
    BenchSupport::generateTreeForEditing(context, persons);
    const ObjectList all = context->allObjectsOfEntity(QStringLiteral("Person"));
    int linked = 0;
    for (size_t i = 0; i < all.size(); i += 20) {
        static_cast<Person *>(all[i])->setFamilySearchID(QStringLiteral("KW%1").arg(i, 6, 10, QLatin1Char('0')));
        ++linked;
    }
    context->processPendingChanges();
    std::printf("\n%d persons, %d linked (heap for the tree %.1f MB)\n", int(all.size()), linked,
                BenchSupport::heapMegabytesInUse() - heapBefore);

    QElapsedTimer timer;
    timer.start();
    const QStringList work = FamilySearchBackgroundScanner::workList(context);
    const double workMs = msSince(timer);
    timer.restart();
    QStringList plain;
    QSet<QString> seen;
    for (BaseObject *object : all) {
        const QString id = static_cast<Person *>(object)->familySearchID();
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            plain << id;
        }
    }
    const double plainMs = msSince(timer);
    std::printf("work list: %.1f ms (plain loop %.1f ms), %d persons\n", workMs, plainMs, int(work.size()));
    bool ok = check(work == plain, "the work list holds the linked persons once, in order");
    if (persons >= 100000)
        ok &= check(workMs <= 200, "work list within 200 ms at 100 000 persons");

    // One scan through the test service, at most three requests in flight.
    FakeFamilySearchService service;
    if (!service.listen())
        return false;
    service.applySettings(UserDefaults::standardUserDefaults());
    service.answerDelayMilliseconds = 2;
    FamilySearchDocumentManager *manager = package.familySearchDocumentManager();
    manager->transport()->setMaximumRequestsInFlight(3);
    for (const QString &key : {QStringLiteral("familySearchStartBackgroundTaskRecordMatch"),
                               QStringLiteral("familySearchStartBackgroundTaskCheckUpdate"),
                               QStringLiteral("familySearchStartBackgroundTaskCheckFurtherInfo"),
                               QStringLiteral("familySearchStartBackgroundTaskPersonMemories"),
                               QStringLiteral("familySearchStartBackgroundTaskOrdinances")})
        UserDefaults::standardUserDefaults().setBool(key, true);
    bool signedIn = false;
    manager->loginWithAccessToken(service.issueToken(), [&](const Error &error) { signedIn = error.isNull(); });
    QEventLoop loop;
    QTimer poll;
    int highest = 0;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        highest = qMax(highest, manager->transport()->requestsInFlight());
        bool scanning = !signedIn;
        for (FamilySearchBackgroundScanner *scanner : manager->backgroundScanners())
            scanning |= scanner->state() == FamilySearchBackgroundScanner::StateScanning;
        if (!scanning)
            loop.quit();
    });
    for (FamilySearchBackgroundScanner *scanner : manager->backgroundScanners())
        scanner->setPacingMilliseconds(0);
    timer.restart();
    poll.start(1);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    const int requests = int(service.requests.size());
    std::printf("scans: %d requests in %.0f ms, at most %d in flight (transport peak %d)\n", requests, msSince(timer),
                highest, manager->transport()->peakRequestsInFlight());
    ok &= check(manager->transport()->peakRequestsInFlight() <= 3, "requests in flight within the limit of 3");
    manager->forgetSessionInformation();
    package.close();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_familysearch: the FamilySearch scans and their lists against plain loops over the same persons");
    // The test service's settings go to a throw-away home, never to the user's.
    TestSupport::isolateEnvironment();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ArborloreBench"));
    KeychainManager::sharedKeychainManager().useInMemoryBackend();
    bool ok = true;
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv))
        ok &= runTree(persons);
    std::printf("\npeak resident memory: %.0f MB\n", BenchSupport::peakResidentMegabytes());
    return ok ? 0 : 1;
}
