/*
 * Runs the shared cloud coordinator, the handler of one open package and the share controller
 * through their states, and checks which calls reach the provider. The coordinator is one object
 * shared by all tests, so each test starts with a newly opened package and ends by taking its
 * handler, provider and error presenter out again. A test that calls useFake() talks to the fake
 * service, while the others meet the provider the program installs itself. Tests that need a
 * synchronized database call enable() after useFake(), which leaves the handler Idle. Answers may
 * arrive through the event loop, so checks that wait use the QTRY macros, while a plain check
 * right after a call demands that the effect is already there.
 */
#include "support/FakeCloudProvider.h"
#include "support/TestSupport.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/cloud/CloudKitManageShareController.h"
#include "core/cloud/UnavailableCloudProvider.h"
#include "core/store/CoreDataPackageController.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <optional>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Keeps each state the handler reports, in order. Short-lived states such as InitialUpload are
// over by the time enable() returns, so they can be checked only from such a record.
struct StateRecorder : CloudKitCoordinatorDatabaseHandlerDelegate
{
    QList<int> states;
    void cloudKitCoordinatorDatabaseHandlerDidChangeState(CloudKitCoordinatorDatabaseHandler *handler) override
    {
        states << handler->state();
    }
};

// Fields not set here keep their defaults. The role matters to the public link warning, which
// tells link users from the owner.
CloudShareParticipant person(const QString &id, const QString &email, int role = CloudShareParticipant::RolePrivateUser)
{
    CloudShareParticipant p;
    p.identifier = id;
    p.emailAddress = email;
    p.role = role;
    return p;
}
} // namespace

// The coordinator, its database handlers and the share controller, over the program's
// provider and over a fake service.
class TestCloudKitCoordinator : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    CoreDataPackageController::Pointer m_controller;
    // Set by useFake() and cleared in cleanup(), never deleted by this class. It stays null in
    // tests that run over the program's own provider.
    FakeCloudProvider *m_fake = nullptr;

    CloudKitCoordinator *coordinator() { return CloudKitCoordinator::sharedCloudKitCoordinator(); }
    FakeCloudProvider *useFake() { return m_fake = FakeCloudProvider::installInSharedCoordinator(); }
    // Asks the coordinator each time instead of keeping the pointer, because cleanup() removes the
    // handler after each test.
    CloudKitCoordinatorDatabaseHandler *handler()
    {
        return coordinator()->databaseHandlerForPackageController(m_controller.get());
    }
    // Brings the open package to Idle through an initial upload. Call useFake() first, since the
    // program's provider refuses to start.
    void enable()
    {
        // Seeded with an error so that the comparison passes only if the callback ran and
        // delivered a null one. No events are processed in between, so the start must be reported
        // before the call returns. The end of the upload is awaited separately through the state.
        Error started(QStringLiteral("x"), 1);
        coordinator()->startInitialUploadAndEnableCloudKitForCoreDataPackageController(
            m_controller.get(), [&](const Error &e) { started = e; }, nullptr);
        QCOMPARE(started, Error());
        QTRY_COMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Idle));
    }

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    // Runs before each test function and before each data row. The same file name can be used
    // every time because cleanup() deletes the package.
    void init()
    {
        m_controller = CoreDataPackageController::getOrCreatePackageControllerForURL(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Tree.alrpkg"))));
        QCOMPARE(m_controller->open(), Error());
    }
    // Runs after failed tests too. The handler goes first, while the controller it is looked up by
    // still exists, and the pointer is reset last because the calls above need it. Clearing the
    // presenter matters because the lambdas set by tests refer to local variables of a function
    // that has already returned.
    void cleanup()
    {
        coordinator()->removeDatabaseHandlerForPackageController(m_controller.get());
        coordinator()->setProvider(nullptr);
        coordinator()->setErrorPresenter(nullptr);
        m_fake = nullptr;
        m_controller->deletePackage();
        CoreDataPackageController::removePackageController(m_controller.get());
        m_controller.reset();
    }

    // Leaves out useFake(), so this is the coordinator as the program sets it up: no service, but
    // a readable reason, and refusals that come as answers, not silence.
    void programProviderOffersNothing()
    {
        QVERIFY(!coordinator()->systemVersionIsCompatible());
        QVERIFY(!coordinator()->isCloudKitAvailable());
        QVERIFY(!coordinator()->notAvailableReasonToDisplayToUser().isEmpty());
        QVERIFY(!coordinator()->notAvailableReasonToDisplayToUser().startsWith(QLatin1Char('_')));
        QVERIFY(coordinator()->availableCloudKitDatabaseInfos().empty());
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::NotSynchronized));
        QVERIFY(!handler()->canEnableCloudKitSync());
        QVERIFY(!handler()->canSync() && !handler()->canShare());
        Error started;
        coordinator()->startInitialUploadAndEnableCloudKitForCoreDataPackageController(
            m_controller.get(), [&](const Error &e) { started = e; }, nullptr);
        QVERIFY(started.is(UnavailableCloudProvider::ErrorDomain, UnavailableCloudProvider::NotAvailableCode));
        // Starts as true so that only a callback answering false ends the wait. The same link is
        // accepted in shareLinkStrings(), where the fake service knows it.
        bool valid = true;
        coordinator()->validateShareURL(QUrl(QStringLiteral("https://share.example.org/s/1")),
                                        [&](bool v) { valid = v; });
        QTRY_VERIFY(!valid);
    }

    void fatalErrorsReachThePresenterWithTheirPosition()
    {
        QList<int> positions;
        coordinator()->setErrorPresenter(
            [&](const Error &, CloudKitCoordinatorDatabaseHandler *, int position) { positions << position; });
        // A null error is no error and must not reach the presenter, so position 3 is never
        // recorded. The real error below passes with its position unchanged, which leaves exactly
        // {14}.
        coordinator()->handleFatalCloudKitError(Error(), nullptr, 3);
        QVERIFY(positions.isEmpty());
        coordinator()->handleFatalCloudKitError(Error(QStringLiteral("d"), 1), handler(), 14);
        QCOMPARE(positions, QList<int>{14});
    }

    void enablingUploadsAndRemembersTheZone()
    {
        FakeCloudProvider *fake = useFake();
        QVERIFY(handler()->canEnableCloudKitSync());
        StateRecorder recorder;
        handler()->addDelegate(&recorder);
        enable();
        // The handler is Idle again by now, so the upload shows only in the recorded states.
        QVERIFY(recorder.states.contains(int(CloudKitCoordinatorDatabaseHandler::InitialUpload)));
        QCOMPARE(fake->calls.first(), QStringLiteral("upload"));
        // The zone prefix is stored in the package's own metadata, which is what ties the file to
        // its zone. The handler must report the same value.
        const QString zone = m_controller->metadataValueForKey(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey).toString();
        QVERIFY(!zone.isEmpty());
        QCOMPARE(handler()->zoneGroup().zonePrefix, zone);
        QVERIFY(coordinator()->availableCloudKitDatabaseInfoForPackageControllerURL(m_controller->url()));
        QVERIFY(!handler()->canEnableCloudKitSync());
        // The recorder lives on the stack, so it has to be taken out before the function ends, or
        // the handler would keep a dangling pointer.
        handler()->removeDelegate(&recorder);
    }

    void failedUploadLeavesTheDatabaseLocal()
    {
        FakeCloudProvider *fake = useFake();
        fake->setFailing(QStringLiteral("upload"));
        int reported = 0;
        coordinator()->setErrorPresenter([&](const Error &, CloudKitCoordinatorDatabaseHandler *, int) { ++reported; });
        // Both callbacks are null, so the presenter is the only place where the failure can show
        // up.
        coordinator()->startInitialUploadAndEnableCloudKitForCoreDataPackageController(m_controller.get(), nullptr,
                                                                                        nullptr);
        QTRY_COMPARE(reported, 1);
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::NotSynchronized));
        // No prefix may remain after a failed upload, or the package would point to a zone that
        // was never filled.
        QVERIFY(m_controller->metadataValueForKey(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey).isNull());
    }

    void temporaryDatabaseMustBeSavedFirst()
    {
        useFake();
        // An empty URL gives an untitled package. Even with a working service it cannot be enabled
        // before it has a place of its own.
        auto untitled = CoreDataPackageController::getOrCreatePackageControllerForURL(QUrl());
        QCOMPARE(untitled->open(), Error());
        CloudKitCoordinatorDatabaseHandler *h = coordinator()->databaseHandlerForPackageController(untitled.get());
        QCOMPARE(h->state(), int(CloudKitCoordinatorDatabaseHandler::NeedsToBeSavedFirst));
        QVERIFY(!h->canEnableCloudKitSync());
        // cleanup() knows only m_controller, so this second package is taken down here, in the
        // same order.
        coordinator()->removeDatabaseHandlerForPackageController(untitled.get());
        untitled->deletePackage();
        CoreDataPackageController::removePackageController(untitled.get());
    }

    void syncReportsPhasesAndCanBeCancelled()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        // Chosen before the sync starts. The fake then stays in this phase until finishSync() is
        // called, which gives the test time to look at the running sync.
        fake->syncPhase = CloudProvider::SyncReceiving;
        handler()->sync();
        // Checked without waiting: the handler counts as syncing as soon as sync() returns, which
        // also blocks a second sync and allows cancelling. The Receiving state may follow later.
        QVERIFY(handler()->isCurrentlySyncing());
        QVERIFY(!handler()->canSync() && handler()->canCancelSync());
        QTRY_COMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Receiving));
        fake->finishSync();
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Idle));
        QVERIFY(!handler()->isCurrentlySyncing());

        // Repair mode 2 must reach the provider, and cancelling must set it back to 0 so that the
        // next sync is an ordinary one.
        handler()->enterRepairModeAndSync(2, true);
        QCOMPARE(fake->lastRepairMode, 2);
        handler()->cancelSync();
        QVERIFY(!handler()->isCurrentlySyncing());
        QCOMPARE(handler()->repairMode(), 0);
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Idle));
        QVERIFY(fake->calls.contains(QStringLiteral("cancelSync")));
    }

    void stateFollowsTheService()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        fake->changeAccount(QStringLiteral("account-2"));
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::DifferentAccount));
        // Going back to the first account is enough to return to Idle, so a different account must
        // not clear the stored zone.
        fake->changeAccount(QStringLiteral("account-1"));
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Idle));
        // Emptying the list by itself informs nobody; the signal below makes the handler look
        // again and find its zone missing.
        fake->keptDatabases.clear();
        emit fake->databasesChanged();
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::GoneOnCloudKit));
        // Detaching also works when the zone is already gone. It clears the prefix, and the
        // database is purely local again.
        handler()->detachFromCloudKit();
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::NotSynchronized));
        QVERIFY(m_controller->metadataValueForKey(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey).isNull());
    }

    void resetDeletesEverythingOnTheService()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        QList<int> positions;
        coordinator()->setErrorPresenter(
            [&](const Error &, CloudKitCoordinatorDatabaseHandler *, int position) { positions << position; });
        // The failing reset comes first, while there is still a database whose survival can be
        // checked.
        fake->setFailing(QStringLiteral("reset"));
        Error answered;
        bool done = false;
        coordinator()->hardResetCloudKitWithCompletionHandler([&](const Error &e) { answered = e, done = true; });
        QTRY_VERIFY(done);
        QVERIFY(answered);
        QCOMPARE(fake->keptDatabases.size(), size_t(1)); // a failed reset keeps everything
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Idle));

        fake->setFailing(QStringLiteral("reset"), false);
        // Without this the wait below would end at once on the answer to the first reset.
        done = false;
        coordinator()->hardResetCloudKitWithCompletionHandler([&](const Error &e) { answered = e, done = true; });
        QTRY_VERIFY(done);
        QCOMPARE(answered, Error());
        QVERIFY(fake->keptDatabases.empty());
        // The open database learns that its zone is gone.
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::GoneOnCloudKit));
        // Even the failed reset went only to its completion handler, so an error is not shown to
        // the user twice.
        QVERIFY(positions.isEmpty());
    }

    // The forms for databases that are not open: the package is opened for the upload only,
    // and detaching clears the package's zone before the service is told.
    void closedDatabasesUploadAndDetach()
    {
        FakeCloudProvider *fake = useFake();
        const QUrl url = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Closed.alrpkg")));
        {
            // Writes a package to disk and unregisters its controller, so that the coordinator has
            // to work from the URL alone.
            auto closed = CoreDataPackageController::getOrCreatePackageControllerForURL(url);
            QCOMPARE(closed->open(), Error());
            QCOMPARE(closed->save(), Error());
            CoreDataPackageController::removePackageController(closed.get());
        }
        QVERIFY(!CoreDataPackageController::getPackageControllerForURL(url));
        Error started(QStringLiteral("x"), 1);
        coordinator()->startInitialUploadAndEnableCloudKitForCoreDataPackageControllerAtURL(
            url, [&](const Error &e) { started = e; }, nullptr);
        QCOMPARE(started, Error());
        QTRY_COMPARE(fake->keptDatabases.size(), size_t(1));
        // The controller opened for the upload must be released again. Waiting for that before
        // reading the metadata makes sure the file is looked at in its closed state.
        QTRY_VERIFY(!CoreDataPackageController::getPackageControllerForURL(url));
        const QString zone = fake->keptDatabases.front().zonePrefix;
        const QVariantMap metadata = CoreDataPackageController::metadataForPackageAtURL(url);
        QCOMPARE(metadata.value(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey).toString(), zone);

        bool detached = false;
        coordinator()->detachCloudKitForCoreDataPackageControllerAtURL(url, [&](const Error &e) {
            QCOMPARE(e, Error());
            detached = true;
        });
        // Checked before any events are processed, so the prefix must be gone when the call
        // returns, whatever the service answers later.
        QVERIFY(CoreDataPackageController::metadataForPackageAtURL(url)
                    .value(CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey)
                    .toString()
                    .isEmpty());
        QTRY_VERIFY(detached);
        QVERIFY(fake->calls.contains(QStringLiteral("detach:") + zone));

        // Nothing to upload where no database is.
        coordinator()->startInitialUploadAndEnableCloudKitForCoreDataPackageControllerAtURL(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Missing.alrpkg"))), [&](const Error &e) { started = e; },
            nullptr);
        // Refused before the call returns, hence no wait. The request must not create a package at
        // the missing path either.
        QVERIFY(started.is(UnavailableCloudProvider::ErrorDomain, CloudKitCoordinator::NoDatabaseCode));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("Missing.alrpkg"))));
    }

    void shareLinkStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << "https://share.example.org/s/1" << true;
        QTest::newRow("spaces around") << " https://share.example.org/s/1 \n" << true;
        // Well formed, but not among the links the fake knows. Only the link ending in /1 is
        // registered, so this row tests the service's answer and not the text check.
        QTest::newRow("other link") << "https://share.example.org/s/2" << false;
        QTest::newRow("no scheme") << "share.example.org/s/1" << false;
        QTest::newRow("plain http") << "http://share.example.org/s/1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void shareLinkStrings()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        useFake()->validLinks.insert(QStringLiteral("https://share.example.org/s/1"));
        // An optional keeps "not answered yet" apart from "answered false", which most rows
        // expect.
        std::optional<bool> answer;
        coordinator()->validateShareURLString(text, [&](bool v) { answer = v; });
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(*answer, valid);
    }

    // The removal is addressed by prefix and not through the handler, yet the open database must
    // still notice that its zone has disappeared.
    void removingOnTheServiceUsesTheZonePrefix()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        const QString zone = handler()->zoneGroup().zonePrefix;
        bool done = false;
        coordinator()->removeCloudKitDatabaseOnCloudKitWithZonePrefix(zone, [&](const Error &e) {
            QCOMPARE(e, Error());
            done = true;
        });
        QTRY_VERIFY(done);
        QVERIFY(fake->calls.contains(QStringLiteral("remove:") + zone));
        QCOMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::GoneOnCloudKit));
    }

    void shareControllerStates()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        CloudKitManageShareController share(m_controller->url());
        QSignalSpy states(&share, &CloudKitManageShareController::stateChanged);
        share.start();
        // start() turns Busy at once, and the share's real state arrives later.
        QCOMPARE(share.state(), int(CloudKitManageShareController::Busy));
        QVERIFY(!share.busyReasonString().isEmpty());
        QTRY_COMPARE(share.state(), int(CloudKitManageShareController::NotShared));
        QVERIFY(!share.canDisableSharing() && !share.canInviteParticipants());

        share.enableSharingWithCompletionHandler([](const Error &) {});
        QTRY_COMPARE(share.state(), int(CloudKitManageShareController::InviteOnlyWithoutParticipants));
        QVERIFY(share.canInviteParticipants() && share.canDisableSharing() && !share.canSendPublicLink());
        QCOMPARE(share.itemsToUseForSharingService(), QList<QUrl>{share.representatitiveShare().url});

        // Opening the link turns the invite-only share into a public one, and only then may the
        // link be sent.
        share.alterSharePublicLinkPermission(CloudShareParticipant::PermissionReadWrite, nullptr);
        QTRY_COMPARE(share.state(), int(CloudKitManageShareController::PublicLinkWithoutParticipants));
        QVERIFY(share.canSendPublicLink());

        share.addParticipant(person(QStringLiteral("p1"), QStringLiteral("bo@example.org")), nullptr);
        QTRY_COMPARE(share.state(), int(CloudKitManageShareController::WithParticipants));
        // One person was added here and the share already listed one, which makes two.
        QCOMPARE(share.allParticipants().size(), size_t(2));

        share.disableSharingWithCompletionHandler(nullptr);
        QTRY_COMPARE(share.state(), int(CloudKitManageShareController::NotShared));
        QVERIFY(fake->calls.contains(QStringLiteral("stopSharing")));

        fake->maximumShareableSize = 1;
        // The limit changed without the controller being told, so it is stopped and started to
        // make it load the share again.
        share.stop();
        share.start();
        QTRY_COMPARE(share.state(), int(CloudKitManageShareController::TooLargeToShare));
    }

    void failedOperationsKeepTheShareAndReportTheError()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        CloudKitManageShareController share(m_controller->url());
        share.start();
        share.enableSharingWithCompletionHandler(nullptr);
        QTRY_COMPARE(share.state(), int(CloudKitManageShareController::InviteOnlyWithoutParticipants));
        fake->setFailing(QStringLiteral("setPublicPermission"));
        Error reported;
        share.alterSharePublicLinkPermission(CloudShareParticipant::PermissionReadOnly,
                                             [&](const Error &e) { reported = e; });
        // The error starts out null, so waiting for a non-null one also waits for the callback.
        // State and permission must then be the same as before the attempt.
        QTRY_VERIFY(!reported.isNull());
        QCOMPARE(share.state(), int(CloudKitManageShareController::InviteOnlyWithoutParticipants));
        QCOMPARE(share.sharePublicLinkPermission(), int(CloudShareParticipant::PermissionNone));
    }

    // Rows with wellFormed false must be refused on the text alone, without a call to the service.
    void lookupsAreCheckedBeforeTheyLeave_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("mail") << "bo@example.org" << false << true;
        QTest::newRow("mail without domain") << "bo@" << false << false;
        QTest::newRow("mail with space") << "b o@example.org" << false << false;
        QTest::newRow("phone") << "+41 44 123 45 67" << true << true;
        QTest::newRow("short phone") << "12345" << true << false;
        QTest::newRow("letters as phone") << "call-me-now" << true << false;
    }
    void lookupsAreCheckedBeforeTheyLeave()
    {
        QFETCH(QString, text);
        QFETCH(bool, phone);
        QFETCH(bool, wellFormed);
        FakeCloudProvider *fake = useFake();
        // The person carries the text as both address and number, so the directory has a match in
        // every row. An error can then come only from the check of the text, not from a failed
        // search.
        CloudShareParticipant known = person(QStringLiteral("p1"), text);
        known.phoneNumber = text;
        fake->directory.push_back(known);
        CloudKitManageShareController share(m_controller->url());
        bool answered = false;
        Error error;
        auto completion = [&](const Error &e, const CloudShareParticipant &) {
            error = e;
            answered = true;
        };
        if (phone)
            share.lookupParticipantForPhoneNumber(text, completion);
        else
            share.lookupParticipantForEmail(text, completion);
        QTRY_VERIFY(answered);
        QCOMPARE(error.isNull(), wellFormed);
        // The call log must hold the lookup exactly when the text is well formed. For "bo@" there
        // is an error and no "lookUp:bo@" entry, while the valid phone number arrives with its
        // spaces untouched.
        QCOMPARE(fake->calls.contains(QStringLiteral("lookUp:") + text), wellFormed);
    }

    // A warning is due when the permission goes down while someone takes part through the link.
    // Going from 3 to 2 with such a user warns, from 2 to 3 does not, and from 3 to 1 without one
    // does not either.
    void publicLinkWarning_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("publicUserPresent");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("warns");
        QTest::newRow("closing with link users") << 3 << true << 1 << true;
        QTest::newRow("narrowing with link users") << 3 << true << 2 << true;
        QTest::newRow("widening") << 2 << true << 3 << false;
        QTest::newRow("closing without link users") << 3 << false << 1 << false;
        QTest::newRow("opening") << 1 << false << 3 << false;
        QTest::newRow("same") << 3 << true << 3 << false;
    }
    void publicLinkWarning()
    {
        QFETCH(int, current);
        QFETCH(bool, publicUserPresent);
        QFETCH(int, chosen);
        QFETCH(bool, warns);
        FakeCloudProvider *fake = useFake();
        // Needed first, because the share is filed under the zone prefix that enabling creates.
        enable();
        CloudShare shareValue;
        shareValue.url = QUrl(QStringLiteral("https://share.example.org/s/x"));
        shareValue.publicPermission = current;
        shareValue.participants.push_back(person(QStringLiteral("o"), {}, CloudShareParticipant::RoleOwner));
        if (publicUserPresent)
            shareValue.participants.push_back(person(QStringLiteral("u"), {}, CloudShareParticipant::RolePublicUser));
        // Placed in the fake before start(), so the controller's first load already finds the
        // prepared share.
        fake->shares[handler()->zoneGroup().zonePrefix] = shareValue;
        CloudKitManageShareController share(m_controller->url());
        share.start();
        // Waits for any state other than Busy, because the rows differ in permission and
        // participants and so do not all settle in the same state.
        QTRY_VERIFY(share.state() != CloudKitManageShareController::Busy);
        QCOMPARE(share.needsToWarnAboutGoneParticipantsWhenChangingPublicLinkToPermission(chosen), warns);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// it; without that the meta-object code would be missing at link time.
QTEST_MAIN(TestCloudKitCoordinator)
#include "tst_cloudkitcoordinator.moc"
