/*
 * Drives the welcome window with real packages in a temporary folder and checks how it shows and
 * changes databases that a cloud service keeps. The init step builds a fresh folder, one local
 * database named Anderson Tree and a new controller, and cleanup takes them down and clears the
 * shared coordinator. Tests that need a service install the in-memory one and fill it before
 * opening the window, so that the first list already shows its contents. They then act through
 * items, popovers, message boxes or the sheet, and compare the result with three things: the
 * service's record of calls, the packages on disk, and the positions collected from the
 * coordinator's error presenter.
 */
#include "WelcomeTestHelpers.h"
#include "support/FakeCloudProvider.h"
#include "support/TestSupport.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/database/DatabasesManager.h"
#include "core/database/PackageMetadata.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/AvailableDatabasesLocalDatabaseItemView.h"
#include "corewidgets/AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView.h"
#include "corewidgets/AvailableDatabasesView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/BaseSheetWindow.h"
#include "platform/L10n.h"
#include "welcome/WelcomeWindowController.h"
#include "welcome/WelcomeWindowControllerAcceptCloudKitShareURLSheet.h"
#include "welcome/WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget.h"
#include "welcome/WelcomeWindowDatabasesDatabaseFileWidget.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace WelcomeTest;

namespace {

// Expected texts are looked up by key in the string table, so a change of wording there needs no
// change in these tests.
QString welcome(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("WelcomeWindowStrings"));
}

QString common(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreCommon"));
}

// makeSyncedPackage writes both keys into a package. The popover test reads ZoneKey back to see
// that uploading stored a zone and that detaching removed it.
const QString ZoneKey = CloudKitCoordinatorDatabaseHandler::ZonePrefixMetadataKey;
const QString AccountKey = CloudKitCoordinatorDatabaseHandler::AccountMetadataKey;

} // namespace

// The welcome window's cloud side: the service's databases in the list, their popovers, the
// cloud requests with their questions, and the accept-share sheet; over the program's provider
// and over an in-memory service.
class TestWelcomeCloud : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Lies inside m_dir, so it vanishes with its contents as soon as init puts another temporary
    // directory in m_dir.
    QString m_folder;
    std::unique_ptr<WelcomeWindowController> m_controller;
    // The controller is given the address of this member. It is reset by assignment, which keeps
    // the address, and it stays in place while a controller uses it.
    FakeWelcomeWindowDelegate m_delegate;
    // Points to the provider installed by useFake and stays null in tests that run over the
    // program's own provider. Code that reads it must call useFake first.
    FakeCloudProvider *m_fake = nullptr;
    // Positions passed to the coordinator's error presenter, in order of arrival. An empty list
    // means that no cloud request has reported an error so far in the running test.
    QList<int> m_fatalPositions;

    CloudKitCoordinator *coordinator() { return CloudKitCoordinator::sharedCloudKitCoordinator(); }
    // Returns the provider as well as storing it, so a test can configure it in the same
    // statement, as the share tests do with validLinks.
    FakeCloudProvider *useFake() { return m_fake = FakeCloudProvider::installInSharedCoordinator(); }
    // A package of the databases folder that names a zone of the service.
    QString makeSyncedPackage(const QString &name, const QString &zone, bool keptByService, bool shared = false)
    {
        // Needs useFake beforehand, because the account written into the package is read from the
        // fake.
        const QString path = makePackage(m_folder, name, 12, 4);
        PackageMetadata::updateInPackage(path, {{ZoneKey, zone}, {AccountKey, m_fake->account}});
        // With keptByService false the package still names the zone while the service has no such
        // database. This is how the tests build a database whose zone is gone.
        if (keptByService)
            m_fake->keptDatabases.push_back(cloudDatabase(zone, name, shared));
        return path;
    }
    // The service knows a database by its file name while the list shows it without the extension:
    // "Cloud Tree" is stored as "Cloud Tree.alrpkg", and itemNamed finds it as "Cloud Tree".
    static CloudDatabaseInfo cloudDatabase(const QString &zone, const QString &name, bool shared = false,
                                           bool legacy = false)
    {
        CloudDatabaseInfo info;
        info.zonePrefix = zone;
        info.databaseName = name + QStringLiteral(".alrpkg");
        info.inSharedDatabase = shared;
        info.inLegacyContainer = legacy;
        return info;
    }
    void openWindow()
    {
        m_controller->open();
        QVERIFY(QTest::qWaitForWindowExposed(m_controller->window()));
    }
    // Gives the first item with that name, or null. Items can be replaced when the list changes,
    // so look one up again after a change instead of keeping the pointer.
    AvailableDatabasesItemView *itemNamed(const QString &name) const
    {
        for (AvailableDatabasesItemView *item : m_controller->availableDatabasesView()->itemViews())
            if (item->databaseInfo().name() == name)
                return item;
        return nullptr;
    }
    // Clicks the named item and returns its popover as the wanted class. Null stands for three
    // failures: no such item, no popover within two seconds, or a popover of another class.
    // Callers therefore check the result before using it.
    template <typename Widget>
    Widget *openPopover(const QString &name)
    {
        AvailableDatabasesItemView *item = itemNamed(name);
        if (!item)
            return nullptr;
        QTest::mouseClick(item, Qt::LeftButton);
        // The result of the wait can be ignored, since after a timeout the cast below receives
        // null and returns null.
        QTest::qWaitFor([this] { return m_controller->currentFileWidget() != nullptr; }, 2000);
        return qobject_cast<Widget *>(m_controller->currentFileWidget());
    }
    QString topViewName(WelcomeWindowDatabasesDatabaseFileWidget *widget)
    {
        // An absent top view gives an empty name, so a comparison fails with a readable message
        // instead of following a null pointer.
        return widget->currentTopView() ? widget->currentTopView()->objectName() : QString();
    }
    WelcomeWindowControllerAcceptCloudKitShareURLSheet *openAcceptSheet()
    {
        m_controller->openAcceptCloudKitShareURLSheet();
        WelcomeWindowControllerAcceptCloudKitShareURLSheet *sheet = m_controller->acceptCloudKitShareURLSheet();
        // The controller may have no sheet to give, in which case there is nothing to wait for and
        // the caller receives null.
        if (sheet)
            QTest::qWaitForWindowExposed(sheet->sheet());
        return sheet;
    }

private slots:
    // Runs once before the first init, which already uses the shared manager.
    void initTestCase() { DatabasesManager::startup(); }

    void init()
    {
        // Assigning the new directory destroys the previous test's one and deletes it from disk,
        // so packages never carry over from one test to the next.
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->path() + QStringLiteral("/Databases");
        // The call must return something that tests as false, which here means that no error came
        // back.
        QVERIFY(!DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(m_folder));
        {
            // A database the upload can open.
            const auto made = CoreDataPackageController::getOrCreatePackageControllerForURL(
                QUrl::fromLocalFile(m_folder + QStringLiteral("/Anderson Tree.alrpkg")));
            QCOMPARE(made->open(), Error());
            QCOMPARE(made->save(), Error());
            // Takes the controller out of the shared registry so that the package is closed when
            // the test begins. The popover test relies on this when it checks that no controller
            // is left after the upload.
            CoreDataPackageController::removePackageController(made.get());
        }
        m_fatalPositions.clear();
        // The presenter keeps only the position and shows nothing. It captures this test object
        // while the coordinator is shared by the whole process, which is why cleanup takes it away
        // again.
        coordinator()->setErrorPresenter(
            [this](const Error &, CloudKitCoordinatorDatabaseHandler *, int position) { m_fatalPositions << position; });
        m_delegate = FakeWelcomeWindowDelegate();
        m_controller = std::make_unique<WelcomeWindowController>();
        m_controller->setDelegate(&m_delegate);
    }

    void cleanup()
    {
        // Popovers are closed first, while the window they belong to still exists. The controller
        // is then torn down and destroyed before the coordinator loses its provider, so no window
        // is left to react to that change.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        m_controller->teardown();
        m_controller.reset();
        coordinator()->setProvider(nullptr);
        coordinator()->setErrorPresenter(nullptr);
        m_fake = nullptr;
        // Several tests end in dark appearance after their last screenshot, so light is restored
        // here for the next one.
        TestSupport::setDarkAppearance(false);
        // Waits 20 ms longer than the interval within which a popover counts as closed very
        // recently, so that the closing above cannot affect the first click of the next test.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 20);
    }

    // The program's provider: nothing of the cloud is offered, and the popover says why.
    void notAvailableHere()
    {
        // No fake is installed here, so these two answers come from the provider the program
        // itself uses. The test holds only where that provider offers no cloud.
        QVERIFY(!coordinator()->systemVersionIsCompatible());
        QVERIFY(!coordinator()->isCloudKitAvailable());
        openWindow();
        for (AvailableDatabasesItemView *item : m_controller->availableDatabasesView()->itemViews()) {
            QVERIFY(qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(item));
            QCOMPARE(item->databaseInfo().databaseType(), int(DatabasesManagerDatabaseInfo::LocalOnly));
        }
        auto *widget = openPopover<WelcomeWindowDatabasesDatabaseFileWidget>(QStringLiteral("Anderson Tree"));
        QVERIFY(widget);
        QCOMPARE(topViewName(widget), QStringLiteral("localTreeView"));
        QVERIFY(!widget->enableCloudKitButton()->isEnabled());
        QCOMPARE(widget->cloudKitNotAvailableReasonLabel()->text(), coordinator()->notAvailableReasonToDisplayToUser());
        // isHidden reports the widget's own setting, whereas isVisible would also depend on
        // whether its parents are shown.
        QVERIFY(!widget->cloudKitNotAvailableReasonLabel()->isHidden());
        QVERIFY(widget->moveToiCloudButton()->isHidden());
        QVERIFY(widget->moveToiCloudDescription()->isHidden());
        // The dark pass comes last and the appearance is not put back here, since cleanup does
        // that.
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            TestSupport::grabToPng(widget->popover(), dark ? QStringLiteral("welcome-cloud-not-available-dark")
                                                           : QStringLiteral("welcome-cloud-not-available"));
        }
        widget->close();

        // No link is valid without a service.
        WelcomeWindowControllerAcceptCloudKitShareURLSheet *sheet = openAcceptSheet();
        QVERIFY(sheet);
        // The link has the same form as the one accepted in acceptShareSheet, so its form cannot
        // be the reason for refusing it.
        sheet->urlTextField()->setText(QStringLiteral("https://share.example.org/s/zone-1"));
        // Lets the event loop run, so that an answer arriving after the text change would be
        // noticed before the button is read.
        QTest::qWait(20);
        QVERIFY(!sheet->acceptInvitationButton()->isEnabled());
        sheet->close();
    }

    void listShowsTheServicesDatabases_data()
    {
        QTest::addColumn<bool>("localPackage");
        QTest::addColumn<bool>("keptByService");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("legacy");
        // The exact class name is compared rather than a cast, because a cast would also accept an
        // item of a derived class.
        QTest::addColumn<QString>("itemClass");
        QTest::addColumn<bool>("zoneNotFound");
        QTest::newRow("synchronised here") << true << true << false << false
                                           << "AvailableDatabasesLocalDatabaseItemView" << false;
        QTest::newRow("shared with the user, here") << true << true << true << false
                                                    << "AvailableDatabasesLocalDatabaseItemView" << false;
        // The package names zone-a but the fake keeps nothing. The item must still count as
        // synchronised, with the flag for a missing zone set.
        QTest::newRow("zone gone") << true << false << false << false << "AvailableDatabasesLocalDatabaseItemView"
                                   << true;
        QTest::newRow("only on the service")
            << false << true << false << false << "AvailableDatabasesNotDownloadedCloudKitDatabaseItemView" << false;
        QTest::newRow("shared, only on the service")
            << false << true << true << false << "AvailableDatabasesNotDownloadedCloudKitDatabaseItemView" << false;
        // The legacy flag is used only where there is no local package, since makeSyncedPackage
        // always describes a database of the current container.
        QTest::newRow("older container") << false << true << false << true
                                         << "AvailableDatabasesNotDownloadedLegacyCloudKitDatabaseItemView" << false;
    }
    void listShowsTheServicesDatabases()
    {
        QFETCH(bool, localPackage);
        QFETCH(bool, keptByService);
        QFETCH(bool, shared);
        QFETCH(bool, legacy);
        QFETCH(QString, itemClass);
        QFETCH(bool, zoneNotFound);
        useFake();
        // makeSyncedPackage adds the service's entry itself when keptByService is set, so only the
        // other branch has to add one by hand.
        if (localPackage)
            makeSyncedPackage(QStringLiteral("Cloud Tree"), QStringLiteral("zone-a"), keptByService, shared);
        else
            m_fake->keptDatabases.push_back(cloudDatabase(QStringLiteral("zone-a"), QStringLiteral("Cloud Tree"), shared,
                                                          legacy));
        openWindow();
        AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Cloud Tree"));
        QVERIFY(item);
        QCOMPARE(QString::fromLatin1(item->metaObject()->className()), itemClass);
        const DatabasesManagerDatabaseInfo &info = item->databaseInfo();
        QCOMPARE(info.databaseType(), int(DatabasesManagerDatabaseInfo::SyncedWithCloudKit));
        // Being downloaded means that a package lies in the folder. What the service holds makes
        // no difference to it.
        QCOMPARE(info.isDownloaded(), localPackage);
        QCOMPARE(info.cloudKitZonePrefix(), QStringLiteral("zone-a"));
        QCOMPARE(info.zonePrefixNotFoundOnCloudKit(), zoneNotFound);
        QCOMPARE(info.isSharedDatabaseInSharedZone(), shared);
        // The local database keeps its row whatever the service holds.
        QVERIFY(itemNamed(QStringLiteral("Anderson Tree")));
        // A database that is both here and on the service must take one row, not two. In the first
        // data row there are two packages and one cloud entry, and zone-a joins the entry to its
        // package, which leaves two items.
        QCOMPARE(m_controller->availableDatabasesView()->itemViews().size(), 2);
    }

    // Synchronising from the popover: the top area waits, then follows the database's place.
    void popoverTopViewFollowsTheDatabase()
    {
        useFake();
        openWindow();
        auto *widget = openPopover<WelcomeWindowDatabasesDatabaseFileWidget>(QStringLiteral("Anderson Tree"));
        QVERIFY(widget);
        QCOMPARE(topViewName(widget), QStringLiteral("localTreeView"));
        QVERIFY(widget->enableCloudKitButton()->isEnabled());
        QVERIFY(widget->cloudKitNotAvailableReasonLabel()->isHidden());
        QCOMPARE(widget->iCloudStatus()->text(), welcome("_WelcomeWindow_iCloudNotConfiguredStatus"));
        TestSupport::grabToPng(widget->popover(), QStringLiteral("welcome-cloud-local"));

        widget->enableCloudKitButton()->click();
        // Read straight after the click, without running the event loop, so the progress has to
        // appear within the click itself.
        QVERIFY(widget->isShowingTopViewProgress());
        // Polls while the event loop runs, because the upload answers later. The same holds for
        // the other top view changes below.
        QTRY_COMPARE(topViewName(widget), QStringLiteral("onCloudKitTreeView"));
        QVERIFY(m_fake->calls.contains(QStringLiteral("upload")));
        const QString path = m_folder + QStringLiteral("/Anderson Tree.alrpkg");
        // Read from the package on disk, which shows that the upload stored the zone permanently.
        // The value is kept because the detach call recorded below must name the same zone.
        const QString zone = PackageMetadata::readFromPackage(path).value(ZoneKey).toString();
        QVERIFY(!zone.isEmpty());
        QVERIFY(widget->disableCloudKitButton()->isEnabled());
        QCOMPARE(widget->currentCloudKitSyncStateMessageTextField()->text(),
                 welcome("_WelcomeWindow_CloudKitSyncedWithSkyGroveMessage"));
        // The package was opened only for the upload.
        QVERIFY(!CoreDataPackageController::getPackageControllerForURL(QUrl::fromLocalFile(path)));
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            TestSupport::grabToPng(widget->popover(), dark ? QStringLiteral("welcome-cloud-synced-dark")
                                                           : QStringLiteral("welcome-cloud-synced"));
        }
        // The loop ended in dark, and the later pictures of this test are meant to be light.
        TestSupport::setDarkAppearance(false);

        // Deleted on the service from elsewhere: only keeping it here remains.
        m_fake->keptDatabases.clear();
        // Clearing the container tells nobody, so the signal has to be sent by hand to make the
        // window read the service again.
        emit m_fake->databasesChanged();
        QTRY_COMPARE(topViewName(widget), QStringLiteral("goneOnCloudKitTreeView"));
        TestSupport::grabToPng(widget->popover(), QStringLiteral("welcome-cloud-gone"));
        widget->detachCloudKitButton()->click();
        QTRY_COMPARE(topViewName(widget), QStringLiteral("localTreeView"));
        QVERIFY(m_fake->calls.contains(QStringLiteral("detach:") + zone));
        // Detaching must also remove the zone from the package. Otherwise the package would still
        // name a zone that the service does not have.
        QVERIFY(PackageMetadata::readFromPackage(path).value(ZoneKey).toString().isEmpty());
        QVERIFY(m_fatalPositions.isEmpty());
        widget->close();
    }

    void failedRequestsReachTheFatalHandler_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("position");
        QTest::newRow("enable") << "upload" << 7;
        // "off" is not the name of a request. It makes the test switch off the whole service, so
        // the error comes from a different place than a failed upload and has a different
        // position.
        QTest::newRow("enable, service off") << "off" << int(WelcomeWindowController::EnableCloudKitPosition);
        QTest::newRow("detach") << "detach" << int(WelcomeWindowController::DetachCloudKitPosition);
    }
    void failedRequestsReachTheFatalHandler()
    {
        QFETCH(QString, failing);
        QFETCH(int, position);
        useFake();
        if (failing == QLatin1String("detach"))
            makeSyncedPackage(QStringLiteral("Cloud Tree"), QStringLiteral("zone-a"), true);
        openWindow();
        // The failure is set only after the window is open, so the list is built from a working
        // service and only the request itself meets the error.
        m_fake->setFailing(failing);
        m_fake->available = failing != QLatin1String("off");
        // The requests are made directly on the item, without a popover. Only a synchronised
        // database can be detached, so that case uses Cloud Tree and the others use the local
        // Anderson Tree.
        auto *item = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(
            itemNamed(failing == QLatin1String("detach") ? QStringLiteral("Cloud Tree") : QStringLiteral("Anderson Tree")));
        QVERIFY(item);
        if (failing == QLatin1String("detach"))
            item->detachCloudKit();
        else
            item->enableCloudKit();
        // The whole list is compared, so an error reported at another position does not pass.
        QTRY_COMPARE(m_fatalPositions, QList<int>{position});
        // The item has to leave its waiting state after an error as well, or it would look busy
        // for ever.
        QTRY_VERIFY(!item->isShowingProgressIndicator());
    }

    void smallPopoversDownload_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<bool>("startFails");
        QTest::newRow("started") << false << false;
        QTest::newRow("start fails") << false << true;
        QTest::newRow("older container, started") << true << false;
        QTest::newRow("older container, start fails") << true << true;
    }
    void smallPopoversDownload()
    {
        QFETCH(bool, legacy);
        QFETCH(bool, startFails);
        useFake();
        m_fake->keptDatabases.push_back(cloudDatabase(QStringLiteral("zone-k"), QStringLiteral("Kept Tree"), false, legacy));
        // The one name "download" covers both containers: the last data row also expects a
        // failure, although its call is recorded as "downloadLegacy:".
        m_fake->setFailing(QStringLiteral("download"), startFails);
        openWindow();
        // The legacy popover derives from the class asked for here, so this cast succeeds for both
        // kinds, and the check below tells them apart.
        auto *widget = openPopover<WelcomeWindowDatabasesCloudKitAvailableFileWidget>(QStringLiteral("Kept Tree"));
        QVERIFY(widget);
        QCOMPARE(bool(qobject_cast<WelcomeWindowDatabasesCloudKitAvailableLegacyFileWidget *>(widget)), legacy);
        if (!legacy && !startFails) {
            for (bool dark : {false, true}) {
                TestSupport::setDarkAppearance(dark);
                TestSupport::grabToPng(widget->popover(), dark ? QStringLiteral("welcome-cloud-available-dark")
                                                               : QStringLiteral("welcome-cloud-available"));
            }
        }
        AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Kept Tree"));
        // The click may delete the popover as well as close it. The guarded pointer turns null in
        // that case, so the next check is valid either way.
        QPointer<BaseFloatingWidget> guard = widget;
        widget->downloadButton()->click();
        QVERIFY(!guard || !guard->isOpen()); // closed at once
        // For the older container the recorded call reads "downloadLegacy:zone-k", otherwise
        // "download:zone-k".
        QTRY_VERIFY(m_fake->calls.contains((legacy ? QStringLiteral("downloadLegacy:") : QStringLiteral("download:"))
                                           + QStringLiteral("zone-k")));
        // The call is recorded before its outcome is known here, so an error gets a moment to
        // arrive before the list of positions is read.
        QTest::qWait(20);
        if (startFails) {
            // The two kinds of download report a failed start at different positions, 11 for the
            // older container and 12 for the current one.
            QCOMPARE(m_fatalPositions, QList<int>{legacy ? 11 : 12});
            QVERIFY(!item->isShowingProgressIndicator());
        } else {
            QVERIFY(m_fatalPositions.isEmpty());
            QVERIFY(item->isShowingProgressIndicator()); // until the list replaces the item
        }
    }

    // Every question of the cloud requests: its texts, and that Cancel leaves everything as it
    // was while the second button goes on.
    void cloudQuestions_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("message");
        // The order matters: the test cancels with the first button and confirms with the second.
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("remove, keep the copy here")
            << "removeKeepLocal" << false << welcome("_WelcomeWindow_RemoveOnCloudKitMessage")
            << QStringList{common("_Common_CancelButton"), welcome("_WelcomeWindow_RemoveOnCloudKitButton")};
        QTest::newRow("remove a shared one, keep the copy here")
            << "removeKeepLocal" << true << welcome("_WelcomeWindow_RemoveSharedOnCloudKitMessage")
            << QStringList{common("_Common_CancelButton"), welcome("_WelcomeWindow_RemoveSharedOnCloudKitButton")};
        QTest::newRow("delete one only on the service")
            << "deleteCloudOnly" << false << welcome("_WelcomeWindow_DeleteMessage").arg("Cloud Tree")
            << QStringList{common("_Common_CancelButton"), common("_Common_DeleteButton")};
        QTest::newRow("stop using a shared one only on the service")
            << "deleteCloudOnly" << true << welcome("_WelcomeWindow_CloudKitSharedZoneDeleteMessage").arg("Cloud Tree")
            << QStringList{common("_Common_CancelButton"), common("_Common_StopSharingButton")};
        // A copy here and one on the service make a third choice possible. The second button
        // deletes both; the third, which deletes only the copy here, is pressed in
        // deletingOnlyTheLocalCopyLeavesTheService.
        QTest::newRow("delete a synchronised one")
            << "deleteLocal" << false << welcome("_WelcomeWindow_DeleteMessage").arg("Cloud Tree")
            << QStringList{common("_Common_CancelButton"), welcome("_WelcomeWindow_CloudKitDeleteLocalAndCloudKitButton"),
                           welcome("_WelcomeWindow_CloudKitDeleteOnlyLocalButton")};
        QTest::newRow("delete a shared synchronised one")
            << "deleteLocal" << true << welcome("_WelcomeWindow_CloudKitSharedZoneDeleteMessage").arg("Cloud Tree")
            << QStringList{common("_Common_CancelButton"),
                           welcome("_WelcomeWindow_CloudKitDeleteLocalAndStopSharingCloudKitButton"),
                           welcome("_WelcomeWindow_CloudKitDeleteOnlyLocalButton")};
    }
    void cloudQuestions()
    {
        QFETCH(QString, request);
        QFETCH(bool, shared);
        QFETCH(QString, message);
        QFETCH(QStringList, buttons);
        useFake();
        // Stays empty when the database is only on the service, and the checks below then skip the
        // package.
        QString path;
        if (request == QLatin1String("deleteCloudOnly"))
            m_fake->keptDatabases.push_back(cloudDatabase(QStringLiteral("zone-a"), QStringLiteral("Cloud Tree"), shared));
        else
            path = makeSyncedPackage(QStringLiteral("Cloud Tree"), QStringLiteral("zone-a"), true, shared);
        openWindow();
        // Both passes use the same window and database. Cancelling has to come first, because
        // confirming removes the entry that the question is about.
        for (bool confirm : {false, true}) {
            AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Cloud Tree"));
            QVERIFY(item);
            // Only the local item offers this request. The rows that use it always create a
            // package, so the cast finds that class.
            if (request == QLatin1String("removeKeepLocal"))
                qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(item)->deleteCloudKitButKeepLocalCopy();
            else
                item->deleteWithSafetyQuestion();
            QMessageBox *box = waitForMessageBox(m_controller->window());
            QVERIFY(box);
            QCOMPARE(box->text(), message);
            QCOMPARE(buttonTexts(box), buttons);
            if (!confirm) {
                QVERIFY(clickButton(box, buttons.first()));
                // Gives a removal sent by mistake time to be recorded, since the next checks prove
                // that something did not happen.
                QTest::qWait(20);
                QVERIFY(!m_fake->calls.contains(QStringLiteral("remove:zone-a")));
                // The cast gives both sides the same type, which QCOMPARE requires.
                QCOMPARE(m_fake->keptDatabases.size(), size_t(1));
                QVERIFY(path.isEmpty() || QFileInfo::exists(path));
                QVERIFY(!item->isShowingProgressIndicator());
                // The cancelled box must be gone before the second pass, or waiting for a message
                // box could return the old one.
                QTRY_VERIFY(m_controller->openAlerts().isEmpty());
                continue;
            }
            QVERIFY(clickButton(box, buttons.at(1)));
            // A shared database goes through the same recorded call as the user's own one; only
            // the texts of the question differ.
            QTRY_VERIFY(m_fake->calls.contains(QStringLiteral("remove:zone-a")));
            QTRY_VERIFY(m_fake->keptDatabases.empty());
            // Deleting here and on the service takes the package too; the other requests keep it.
            if (request == QLatin1String("deleteLocal"))
                QTRY_VERIFY(!QFileInfo::exists(path));
            else if (!path.isEmpty())
                QVERIFY(QFileInfo::exists(path));
        }
        QVERIFY(m_fatalPositions.isEmpty());
    }

    // A synchronised database the service no longer keeps, or whose first download came from
    // the older container, gets the plain question: nothing is removed on the service.
    void plainDeleteQuestionForDatabasesTheServiceDoesNotHold_data()
    {
        // The two rows reach the plain question in opposite ways: in one the service has no such
        // zone, in the other it still keeps zone-a but the package is marked as coming from the
        // older container.
        QTest::addColumn<bool>("keptByService");
        QTest::newRow("zone gone") << false;
        QTest::newRow("first download from the older container") << true;
    }
    void plainDeleteQuestionForDatabasesTheServiceDoesNotHold()
    {
        QFETCH(bool, keptByService);
        useFake();
        const QString path = makeSyncedPackage(QStringLiteral("Cloud Tree"), QStringLiteral("zone-a"), keptByService);
        // Added to the metadata that makeSyncedPackage has already written, and before the window
        // opens, so the first list already knows of it.
        if (keptByService)
            PackageMetadata::updateInPackage(
                path, {{CloudKitCoordinatorDatabaseHandler::InitialDownloadIsFromLegacyContainerMetadataKey, true}});
        openWindow();
        itemNamed(QStringLiteral("Cloud Tree"))->deleteWithSafetyQuestion();
        QMessageBox *box = waitForMessageBox(m_controller->window());
        QVERIFY(box);
        QCOMPARE(box->text(), welcome("_WelcomeWindow_DeleteMessage").arg("Cloud Tree"));
        QCOMPARE(buttonTexts(box), (QStringList{common("_Common_CancelButton"), common("_Common_DeleteButton")}));
        QVERIFY(clickButton(box, common("_Common_DeleteButton")));
        QTRY_VERIFY(!QFileInfo::exists(path));
        // Checked once the package is gone, when the confirmed deletion has taken effect here.
        QVERIFY(!m_fake->calls.contains(QStringLiteral("remove:zone-a")));
    }

    void deletingOnlyTheLocalCopyLeavesTheService()
    {
        useFake();
        const QString path = makeSyncedPackage(QStringLiteral("Cloud Tree"), QStringLiteral("zone-a"), true);
        openWindow();
        itemNamed(QStringLiteral("Cloud Tree"))->deleteWithSafetyQuestion();
        QMessageBox *box = waitForMessageBox(m_controller->window());
        // This is the third button of the question, so the service must not be asked to remove
        // anything.
        QVERIFY(clickButton(box, welcome("_WelcomeWindow_CloudKitDeleteOnlyLocalButton")));
        QTRY_VERIFY(!QFileInfo::exists(path));
        QVERIFY(!m_fake->calls.contains(QStringLiteral("remove:zone-a")));
        // What the service keeps is listed again, now without a copy here.
        QTRY_VERIFY(qobject_cast<AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *>(
            itemNamed(QStringLiteral("Cloud Tree"))));
    }

    void removalErrorsKeepTheDatabase_data()
    {
        QTest::addColumn<QString>("request");
        // Each request reports at its own position, so the number shows which of them failed.
        QTest::addColumn<int>("position");
        QTest::newRow("remove, keep the copy here") << "removeKeepLocal" << 13;
        QTest::newRow("delete here and on the service") << "deleteLocal" << 8;
        QTest::newRow("delete one only on the service") << "deleteCloudOnly" << 7;
    }
    void removalErrorsKeepTheDatabase()
    {
        QFETCH(QString, request);
        QFETCH(int, position);
        useFake();
        QString path;
        if (request == QLatin1String("deleteCloudOnly"))
            m_fake->keptDatabases.push_back(cloudDatabase(QStringLiteral("zone-a"), QStringLiteral("Cloud Tree")));
        else
            path = makeSyncedPackage(QStringLiteral("Cloud Tree"), QStringLiteral("zone-a"), true);
        // Only removal fails. Listing still works, so the window opens with the database in place.
        m_fake->setFailing(QStringLiteral("remove"));
        openWindow();
        AvailableDatabasesItemView *item = itemNamed(QStringLiteral("Cloud Tree"));
        if (request == QLatin1String("removeKeepLocal"))
            qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(item)->deleteCloudKitButKeepLocalCopy();
        else
            item->deleteWithSafetyQuestion();
        QMessageBox *box = waitForMessageBox(m_controller->window());
        // The second button confirms in all three questions, as the rows of cloudQuestions_data
        // show.
        QVERIFY(clickButton(box, buttonTexts(box).at(1)));
        QTRY_COMPARE(m_fatalPositions, QList<int>{position});
        // For "deleteLocal" this fixes the order of the work: the package may go only after the
        // service has agreed, because an error there must leave both copies.
        QVERIFY(path.isEmpty() || QFileInfo::exists(path));
        QCOMPARE(m_fake->keptDatabases.size(), size_t(1));
        QTRY_VERIFY(!item->isShowingProgressIndicator());
    }

    // Without a synchronised folder moving fails and says so; the list pauses all the same.
    void movingWithTheSynchronisedFolder_data()
    {
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("to the folder") << true;
        QTest::newRow("from the folder") << false;
    }
    // Runs without the fake, since moving concerns files and not the cloud service.
    void movingWithTheSynchronisedFolder()
    {
        QFETCH(bool, toFolder);
        openWindow();
        AvailableDatabasesView *list = m_controller->availableDatabasesView();
        auto *item = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(itemNamed(QStringLiteral("Anderson Tree")));
        if (toFolder) {
            item->moveToiCloud();
        } else {
            // Leaving the folder asks first, whereas moving into it starts at once. The request is
            // made twice, to check Cancel and then the confirmed move.
            item->moveFromiCloud();
            QMessageBox *question = waitForMessageBox(m_controller->window());
            QCOMPARE(question->text(), welcome("_WelcomeWindow_RemoveFromiCloudMessage"));
            QVERIFY(clickButton(question, common("_Common_CancelButton")));
            QTest::qWait(20);
            QVERIFY(!list->areUpdatesSuspended()); // cancelled: nothing happened
            item->moveFromiCloud();
            question = waitForMessageBox(m_controller->window());
            QVERIFY(clickButton(question, welcome("_WelcomeWindow_iCloudRemoveButton")));
        }
        // Read before the event loop runs in the other direction's case, so the list must already
        // be paused when the request returns and not only when the error arrives.
        QVERIFY(list->areUpdatesSuspended());
        QMessageBox *error = nullptr;
        // The inner parentheses mark the assignment as intended. The box is fetched inside the
        // polled expression so that it can be used afterwards.
        QTRY_VERIFY((error = waitForMessageBox(m_controller->window())));
        QVERIFY(error->text().contains(QStringLiteral("synchronised folder")));
        QVERIFY(!item->isShowingProgressIndicator());
        QVERIFY(m_fatalPositions.isEmpty()); // a file error, not a cloud one
        // Answers the box so that it is not left open when cleanup tears the window down.
        QVERIFY(clickButton(error, common("_Common_OKButton")));
    }

    void coordinatorQuestionsAskOnTheWelcomeWindow()
    {
        openWindow();
        Question question(QStringLiteral("Replace the cloud copy?"), QStringLiteral("It differs from this one."));
        question.setOkButtonTitle(QStringLiteral("Replace"));
        // Holds a placeholder until the callback runs, which happens after the box is answered and
        // not during the call below.
        int answer = -1;
        m_controller->cloudKitCoordinatorWantsToAskQuestion(coordinator(), question, [&](int a) { answer = a; });
        QMessageBox *box = waitForMessageBox(m_controller->window());
        QVERIFY(box);
        QCOMPARE(box->text(), question.message());
        QVERIFY(clickButton(box, QStringLiteral("Replace")));
        // The answer is one of the constants of Question, whatever title the button was given.
        QTRY_COMPARE(answer, int(Question::OKAnswer));
    }

    void acceptShareSheet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no link") << "my tree" << false;
        // Differs from the valid link only in its scheme, so that alone must rule it out.
        QTest::newRow("not https") << "http://share.example.org/s/zone-9" << false;
        // Has the right form but is not in validLinks, so only the service's answer can reject it.
        QTest::newRow("unknown to the service") << "https://share.example.org/s/zone-0" << false;
        QTest::newRow("valid") << "https://share.example.org/s/zone-9" << true;
        // Spaces and a line break around a pasted link must not count as part of it.
        QTest::newRow("valid, pasted with spaces") << "  https://share.example.org/s/zone-9\n" << true;
    }
    void acceptShareSheet()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        useFake()->validLinks.insert(QStringLiteral("https://share.example.org/s/zone-9"));
        openWindow();
        WelcomeWindowControllerAcceptCloudKitShareURLSheet *sheet = openAcceptSheet();
        QVERIFY(sheet);
        QVERIFY(!sheet->acceptInvitationButton()->isEnabled());
        // A valid link is entered first so that the button is enabled. Otherwise the rows that
        // expect a disabled button would pass on the initial state alone.
        sheet->urlTextField()->setText(QStringLiteral("https://share.example.org/s/zone-9"));
        QTRY_VERIFY(sheet->acceptInvitationButton()->isEnabled());
        // Every change is checked again; an answer for an older text does not count.
        sheet->urlTextField()->setText(text);
        // A plain wait is used because the button may already have the expected state, and a late
        // answer for the earlier text must also get the chance to show.
        QTest::qWait(30);
        QCOMPARE(sheet->acceptInvitationButton()->isEnabled(), enabled);
        sheet->close();
        // The controller may let go of the sheet some time after it closes, hence the polling.
        QTRY_VERIFY(!m_controller->acceptCloudKitShareURLSheet());
    }

    void acceptingAShare()
    {
        useFake()->validLinks.insert(QStringLiteral("https://share.example.org/s/zone-9"));
        openWindow();
        WelcomeWindowControllerAcceptCloudKitShareURLSheet *sheet = openAcceptSheet();
        sheet->urlTextField()->setText(QStringLiteral("https://share.example.org/s/zone-9"));
        QTRY_VERIFY(sheet->acceptInvitationButton()->isEnabled());
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            TestSupport::grabToPng(sheet->sheet(), dark ? QStringLiteral("welcome-accept-share-dark")
                                                        : QStringLiteral("welcome-accept-share"));
        }
        TestSupport::setDarkAppearance(false);

        // A failure leaves the link for another try.
        m_fake->setFailing(QStringLiteral("acceptShare"));
        sheet->acceptInvitationButton()->click();
        // This and the next four checks run before the event loop can deliver an answer, so the
        // sheet must lock its controls within the click.
        QVERIFY(sheet->isCurrentlyAcceptingShare());
        QVERIFY(!sheet->urlTextField()->isEnabled());
        QVERIFY(!sheet->cancelButton()->isEnabled());
        QVERIFY(!sheet->acceptInvitationButton()->isEnabled());
        QVERIFY(!sheet->progressIndicator()->isHidden());
        // The request to close must be ignored while an answer is pending, so the sheet is still
        // there to show the result.
        sheet->close(); // Escape while accepting
        QVERIFY(sheet->isOpen());
        QTRY_COMPARE(m_fatalPositions, QList<int>{int(WelcomeWindowController::AcceptSharePosition)});
        QVERIFY(sheet->isOpen());
        QVERIFY(!sheet->isCurrentlyAcceptingShare());
        // The link is kept and the controls are enabled again, so the second attempt below only
        // has to click the button.
        QCOMPARE(sheet->urlTextField()->text(), QStringLiteral("https://share.example.org/s/zone-9"));
        QVERIFY(sheet->urlTextField()->isEnabled());
        QVERIFY(sheet->acceptInvitationButton()->isEnabled());
        QVERIFY(sheet->progressIndicator()->isHidden());

        m_fake->setFailing(QStringLiteral("acceptShare"), false);
        sheet->acceptInvitationButton()->click();
        // After success the sheet closes by itself; the test does not call close here.
        QTRY_VERIFY(!m_controller->acceptCloudKitShareURLSheet());
        // The shared tree shows in the list, ready to be downloaded.
        QTRY_VERIFY(qobject_cast<AvailableDatabasesNotDownloadedCloudKitDatabaseItemView *>(
            itemNamed(QStringLiteral("Shared Tree"))));
        QVERIFY(itemNamed(QStringLiteral("Shared Tree"))->databaseInfo().isSharedDatabaseInSharedZone());
        // The single entry is the failure of the first attempt, so the second one added no error.
        QCOMPARE(m_fatalPositions.size(), 1);
    }

    void windowScreenshots()
    {
        useFake();
        makeSyncedPackage(QStringLiteral("Cloud Tree"), QStringLiteral("zone-a"), true);
        m_fake->keptDatabases.push_back(cloudDatabase(QStringLiteral("zone-b"), QStringLiteral("Kept Tree")));
        m_fake->keptDatabases.push_back(cloudDatabase(QStringLiteral("zone-c"), QStringLiteral("Cousins"), true));
        openWindow();
        // The four are Anderson Tree, the synchronised Cloud Tree, and Kept Tree and Cousins,
        // which are only on the service. Counting them first makes sure that the pictures show all
        // four kinds of row.
        QCOMPARE(m_controller->availableDatabasesView()->itemViews().size(), 4);
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            TestSupport::grabToPng(m_controller->window(), dark ? QStringLiteral("welcome-cloud-list-dark")
                                                                : QStringLiteral("welcome-cloud-list"));
        }
    }
};

// The test class is declared in a source file, so the code that moc generates for it has to be
// included after the class, as the last line does.
ALR_TEST_MAIN(TestWelcomeCloud)
#include "tst_welcomecloud.moc"
