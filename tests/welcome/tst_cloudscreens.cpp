/*
 * Runs the cloud popover, the sharing sheets and the cloud alerts against a provider that the
 * tests steer. Each test gets a window with an anchor button and one open package from init; most
 * then call useFake, and enable when the database must already be in the cloud, before they open a
 * widget or sheet. State travels from the provider through the coordinator's handler to the view
 * on show, so tests change the fake and check which view or text follows. Cleanup takes this apart
 * from the outside in: widgets, handler, provider, package, window.
 */
#include "WelcomeTestHelpers.h"
#include "support/FakeCloudProvider.h"
#include "support/TestSupport.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/cloud/CloudKitManageShareController.h"
#include "core/store/CoreDataPackageController.h"
#include "welcome/CloudKitAlertHelper.h"
#include "welcome/CloudKitControlWidget.h"
#include "welcome/CloudKitControlWidgetCloudKitContentView.h"
#include "welcome/CloudKitControlWidgetEnableContentView.h"
#include "welcome/CloudKitDisplaySharingLimitsSheet.h"
#include "welcome/CloudKitManageShareSheet.h"
#include "welcome/CloudKitManageShareSheetInviteSheet.h"
#include "welcome/CloudKitManageShareSheetTableViewCellView.h"

#include "platform/L10n.h"

#include <QApplication>
#include <QProgressBar>
#include <QToolButton>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

// The cloud popover, its content views and the share sheets, over the program's provider and
// over an in-memory service.
class TestCloudScreens : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The open package of the current test; the handler is looked up by it, so it has to stay set
    // until cleanup has removed that handler.
    CoreDataPackageController::Pointer m_controller;
    // Owns m_anchor as its child, which is why the anchor is a plain pointer.
    std::unique_ptr<QWidget> m_window;
    QPushButton *m_anchor = nullptr;
    // Borrowed: the coordinator owns the fake, and the pointer is dead once another provider is
    // set.
    FakeCloudProvider *m_fake = nullptr;

    CloudKitCoordinator *coordinator() { return CloudKitCoordinator::sharedCloudKitCoordinator(); }
    // Asked for anew on each call, so no test keeps a handler pointer past its removal in cleanup.
    CloudKitCoordinatorDatabaseHandler *handler()
    {
        return coordinator()->databaseHandlerForPackageController(m_controller.get());
    }
    // Must come before openWidget or enable in a test, so that they work with the fake from the
    // start.
    FakeCloudProvider *useFake()
    {
        auto fake = std::make_unique<FakeCloudProvider>();
        // The pointer is taken before the move, after which the local owner is empty.
        m_fake = fake.get();
        coordinator()->setProvider(std::move(fake));
        return m_fake;
    }
    // Starts the first upload and waits until the handler is idle. If that times out, only this
    // helper returns; the test goes on, already marked as failed.
    void enable()
    {
        coordinator()->startInitialUploadAndEnableCloudKitForCoreDataPackageController(m_controller.get(), nullptr,
                                                                                        nullptr);
        QTRY_COMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Idle));
    }
    // Opens the popover at the anchor for the current test's database. The caller shares ownership
    // and closes it when done.
    std::shared_ptr<CloudKitControlWidget> openWidget()
    {
        auto widget = std::make_shared<CloudKitControlWidget>(handler(), m_window.get());
        widget->showAttachedToView(m_anchor);
        return widget;
    }
    // Identifies the view on show by its nib name, and gives an empty string when there is none,
    // so a comparison fails cleanly instead of crashing.
    QString viewClass(const std::shared_ptr<CloudKitControlWidget> &widget)
    {
        return widget->currentContentView() ? widget->currentContentView()->nibName() : QString();
    }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(700, 500);
        m_anchor = new QPushButton(QStringLiteral("Cloud"), m_window.get());
        m_anchor->setGeometry(20, 20, 60, 30);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The folder belongs to the test object, so each test uses this same path; it is free
        // again only because cleanup deletes the package.
        m_controller = CoreDataPackageController::getOrCreatePackageControllerForURL(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Family.alrpkg"))));
        // A default Error stands for success.
        QCOMPARE(m_controller->open(), Error());
    }
    void cleanup()
    {
        // Popovers go first, as they were built on the handler that is removed below.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        // Lets the closing finish in the event loop while the handler still exists.
        QTest::qWait(10);
        // Has to precede the release of m_controller, which is the key for finding the handler.
        coordinator()->removeDatabaseHandlerForPackageController(m_controller.get());
        coordinator()->setProvider(nullptr);
        // A test's presenter may capture its local variables by reference. Clearing it here covers
        // a test that stopped at a failed check before doing so itself.
        coordinator()->setErrorPresenter(nullptr);
        m_fake = nullptr;
        // Removes the package from disk while its controller is still registered, so the next init
        // starts with a new database at the same path.
        m_controller->deletePackage();
        CoreDataPackageController::removePackageController(m_controller.get());
        m_controller.reset();
        m_window.reset();
        // A test that fails inside its dark pass would otherwise leave the dark look on for the
        // rest.
        TestSupport::setDarkAppearance(false);
    }

    // Does not call useFake, so the view shows what the program's provider reports. The popover
    // still opens, but it explains why the cloud cannot be used and both its buttons are off.
    void notAvailableHere()
    {
        auto widget = openWidget();
        auto *view = qobject_cast<CloudKitControlWidgetEnableContentView *>(widget->currentContentView());
        QVERIFY(view);
        QCOMPARE(view->cloudKitBelowLogoMessage()->text(), coordinator()->notAvailableReasonToDisplayToUser());
        QVERIFY(!view->enableCloudKitButton()->isEnabled());
        QVERIFY(!view->moveToICloudDriveButton()->isEnabled());
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            TestSupport::grabToPng(widget->popover(), dark ? QStringLiteral("cloud-not-available-dark")
                                                           : QStringLiteral("cloud-not-available"));
        }
        widget->close();
    }

    void viewFollowsTheState()
    {
        FakeCloudProvider *fake = useFake();
        auto widget = openWidget();
        QCOMPARE(viewClass(widget), QStringLiteral("CloudKitControlWidgetEnableContentView"));
        auto *enableView = qobject_cast<CloudKitControlWidgetEnableContentView *>(widget->currentContentView());
        QVERIFY(enableView->enableCloudKitButton()->isEnabled());
        // Calls the action directly; the popover then has to replace its content by itself as the
        // handler's state changes.
        enableView->enableCloudKit();
        QTRY_COMPARE(viewClass(widget), QStringLiteral("CloudKitControlWidgetCloudKitContentView"));
        TestSupport::grabToPng(widget->popover(), QStringLiteral("cloud-synced"));

        // A change inside the synchronised states keeps the view object.
        QPointer<CloudKitControlWidgetBaseContentView> synced = widget->currentContentView();
        // Makes the next sync stop in the receiving phase, so that state can be examined until
        // finishSync ends it.
        fake->syncPhase = CloudProvider::SyncReceiving;
        handler()->sync();
        QTRY_COMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::Receiving));
        // The same object, not just the same class: a view rebuilt at each change of phase would
        // fail here.
        QCOMPARE(widget->currentContentView(), synced.data());
        auto *cloudView = qobject_cast<CloudKitControlWidgetCloudKitContentView *>(synced.data());
        // While a sync runs the button offers to cancel it, so it has to stay enabled.
        QCOMPARE(cloudView->syncButton()->text(),
                 L10n::app(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_CancelSyncButton")));
        QVERIFY(cloudView->syncButton()->isEnabled());
        QVERIFY(!cloudView->syncProgressIndicator()->isHidden());
        fake->finishSync();

        fake->changeAccount(QStringLiteral("someone-else"));
        // Checked without waiting: the view must have changed by the time changeAccount returns.
        QCOMPARE(viewClass(widget), QStringLiteral("CloudKitControlWidgetDifferentAccountOnCloudKitContentView"));
        // Back to the first account before the database is taken away, so the next view can come
        // only from the missing database and not from the account.
        fake->changeAccount(QStringLiteral("account-1"));
        fake->keptDatabases.clear();
        // Changing the fake's list tells nobody, so the signal is sent by hand.
        emit fake->databasesChanged();
        QCOMPARE(viewClass(widget), QStringLiteral("CloudKitControlWidgetGoneOnCloudKitContentView"));
        TestSupport::grabToPng(widget->popover(), QStringLiteral("cloud-gone"));
        // The replaced view is deleted later from the event loop, hence the waiting check.
        QTRY_VERIFY(!synced);
        widget->close();
    }

    void untitledDatabaseMustBeSavedFirst()
    {
        useFake();
        // An empty URL gives a database that has no place on disk yet.
        auto untitled = CoreDataPackageController::getOrCreatePackageControllerForURL(QUrl());
        QCOMPARE(untitled->open(), Error());
        // Built by hand because openWidget is tied to the handler of m_controller.
        auto widget = std::make_shared<CloudKitControlWidget>(
            coordinator()->databaseHandlerForPackageController(untitled.get()), m_window.get());
        widget->showAttachedToView(m_anchor);
        QCOMPARE(viewClass(widget), QStringLiteral("CloudKitControlWidgetNeedToSaveFirstContentView"));
        widget->close();
        QTest::qWait(10);
        // Cleanup deals with m_controller only, so this test takes down its second database
        // itself, in the same order: handler, package, controller.
        coordinator()->removeDatabaseHandlerForPackageController(untitled.get());
        untitled->deletePackage();
        CoreDataPackageController::removePackageController(untitled.get());
    }

    // Each row runs the test below once, with its own init and cleanup.
    void syncedViewForSharedDatabases_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read and write") << false;
        QTest::newRow("read only") << true;
    }
    void syncedViewForSharedDatabases()
    {
        QFETCH(bool, readOnly);
        FakeCloudProvider *fake = useFake();
        enable();
        // front() needs an entry in the list, which is there because enable has already uploaded
        // the database.
        fake->keptDatabases.front().inSharedDatabase = true;
        fake->keptDatabases.front().readOnly = readOnly;
        // Sent before the popover opens, so the view is built from the changed flags and not
        // switched over afterwards.
        emit fake->databasesChanged();
        auto widget = openWidget();
        auto *view = qobject_cast<CloudKitControlWidgetCloudKitContentView *>(widget->currentContentView());
        QVERIFY(view);
        QCOMPARE(view->shareButton()->text(),
                 L10n::app(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ViewShareParticipantsButton")));
        // Only the subtitle depends on the write permission; the two button texts checked around
        // it are the same for both rows.
        QCOMPARE(view->shareSubtitleLabel()->text(),
                 L10n::app(readOnly ? QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ShareButtonSubtitleForSharedDatabaseReadOnly")
                                    : QStringLiteral("_CloudKitControlWidgetCloudKitContentView_ShareButtonSubtitleForSharedDatabase")));
        // For a tree that is shared with the user, this button speaks of ending the sharing and
        // not of deleting.
        QCOMPARE(view->deleteOnCloudKitButton()->text(),
                 L10n::app(QStringLiteral("_CloudKitControlWidgetCloudKitContentView_StopSharingButton")));
        QVERIFY(view->repairPopupButton()->isHidden()); // Ctrl is not held
        QVERIFY(view->displaySharingLimitsButton()->isHidden());
        widget->close();
    }

    void deleteRunsOnlyAfterTheQuestion()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        auto widget = openWidget();
        auto *view = qobject_cast<CloudKitControlWidgetCloudKitContentView *>(widget->currentContentView());
        QVERIFY(view->deleteOnCloudKitButton()->isEnabled());
        // Only asks the question; the deletion hangs on the answer given below.
        view->deleteOnCloudKit();
        QTRY_COMPARE(CloudKitAlertHelper::openAlertCount(), 1);
        QVERIFY(CloudKitAlertHelper::pressButtonOfLastAlert(0)); // Cancel
        QTRY_COMPARE(CloudKitAlertHelper::openAlertCount(), 0);
        // Removals are logged with the zone prefix attached, so the calls are joined into one
        // string in which a removal of any zone would be found.
        QVERIFY(!fake->calls.join(QLatin1Char(' ')).contains(QStringLiteral("remove:")));
        // The alert may have closed the popover: the question runs from a fresh one, and the
        // deletion goes on even when the view is gone meanwhile.
        widget->close();
        // Leaves time after closing before a new popover is attached to the same anchor.
        QTest::qWait(300);
        widget = openWidget();
        // The view is looked up again, because the earlier pointer belongs to the popover that was
        // closed.
        view = qobject_cast<CloudKitControlWidgetCloudKitContentView *>(widget->currentContentView());
        view->deleteOnCloudKit();
        QTRY_COMPARE(CloudKitAlertHelper::openAlertCount(), 1);
        // Button 1 is the confirming one; the numbers follow the order of the buttons, with Cancel
        // at 0 in this alert.
        QVERIFY(CloudKitAlertHelper::pressButtonOfLastAlert(1));
        // Compares whole entries this time: with a zone prefix of ab, the list has to contain
        // exactly remove:ab.
        QTRY_VERIFY(fake->calls.contains(QStringLiteral("remove:") + handler()->zoneGroup().zonePrefix));
        QTRY_COMPARE(handler()->state(), int(CloudKitCoordinatorDatabaseHandler::GoneOnCloudKit));
    }

    // An alert whose window closes before an answer goes with it, unanswered.
    void anAlertGoesWithItsWindow()
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        bool answered = false;
        // The callback captures a local by reference, so it must not be called after the test has
        // returned.
        CloudKitAlertHelper::showAlert(window.get(), QStringLiteral("Delete the tree on the cloud?"), QString(),
                                       {QStringLiteral("Cancel"), QStringLiteral("Delete")},
                                       [&](int) { answered = true; });
        QCOMPARE(CloudKitAlertHelper::openAlertCount(), 1);
        window.reset();
        // No waiting: destroying the window has to take the alert out of the count at once. A
        // leftover would upset the counts in other tests.
        QCOMPARE(CloudKitAlertHelper::openAlertCount(), 0);
        QVERIFY(!answered);
    }

    void shareSheetStates()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        auto sheet = std::make_shared<CloudKitManageShareSheet>(m_controller->url());
        sheet->openAsSheetModalForWindow(m_window.get());
        // Holds right after opening because no event has run since; the sheet is still loading the
        // share and Done stays off until that ends.
        QCOMPARE(sheet->cloudKitManageShareController()->state(), int(CloudKitManageShareController::Busy));
        QVERIFY(!sheet->doneButtonInBottomBar()->isEnabled());
        QVERIFY(sheet->disableButtonInBottomBar()->isHidden());
        QTRY_COMPARE(sheet->cloudKitManageShareController()->state(), int(CloudKitManageShareController::NotShared));
        QVERIFY(sheet->doneButtonInBottomBar()->isEnabled());
        // The sheet has a content view for each state and must be showing the one for the state
        // just reached.
        QCOMPARE(sheet->currentContentView(), sheet->contentViewForState(CloudKitManageShareController::NotShared));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("cloud-share-enable"));

        // A new share starts as invitation only. Turning it off or switching to a public link is
        // offered only from here on.
        sheet->enable();
        QTRY_COMPARE(sheet->cloudKitManageShareController()->state(),
                     int(CloudKitManageShareController::InviteOnlyWithoutParticipants));
        QVERIFY(!sheet->disableButtonInBottomBar()->isHidden());
        QVERIFY(!sheet->publicLinkButtonInBottomBar()->isHidden());
        sheet->usePublicLink();
        QTRY_COMPARE(sheet->cloudKitManageShareController()->state(),
                     int(CloudKitManageShareController::PublicLinkWithoutParticipants));
        // The field shows the link of the share itself, so it is compared with the controller's
        // copy and not with a fixed text.
        QCOMPARE(sheet->noParticipantsPublicLinkLinkTextField()->text(),
                 sheet->cloudKitManageShareController()->representatitiveShare().url.toString());

        // Has an identifier but no name, to reach the fallback text in the list.
        CloudShareParticipant nameless;
        nameless.identifier = QStringLiteral("p2");
        sheet->cloudKitManageShareController()->addParticipant(nameless, nullptr);
        QTRY_COMPARE(sheet->cloudKitManageShareController()->state(),
                     int(CloudKitManageShareController::WithParticipants));
        QListWidget *table = sheet->participantsContentTableView();
        // Two rows for one added participant: the owner is listed as well and comes first, so the
        // nameless one is item 1.
        QCOMPARE(table->count(), 2);
        auto *cell = qobject_cast<CloudKitManageShareSheetTableViewCellView *>(table->itemWidget(table->item(1)));
        QCOMPARE(cell->nameLabel()->text(), L10n::core(QStringLiteral("_Common_NoNameAvailable"), QStringLiteral("CoreCommon")));
        auto *owner = qobject_cast<CloudKitManageShareSheetTableViewCellView *>(table->itemWidget(table->item(0)));
        QVERIFY(owner->nameLabel()->font().bold());
        // The owner cannot be changed or removed, so that row offers no options.
        QVERIFY(owner->participantOptionsButton()->isHidden());
        // The share uses a public link, so the list offers to send the link and not to invite
        // someone.
        QVERIFY(!sheet->participantsContentViewSendPublicLinkView()->isHidden());
        QVERIFY(sheet->participantsContentViewInviteView()->isHidden());
        for (bool dark : {false, true}) {
            TestSupport::setDarkAppearance(dark);
            TestSupport::grabToPng(sheet->sheet(), dark ? QStringLiteral("cloud-share-participants-dark")
                                                        : QStringLiteral("cloud-share-participants"));
        }
        sheet->copyLinkToClipboard();
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        // Checks for a real URL entry on the clipboard, since plain text alone would leave urls()
        // empty.
        QCOMPARE(copied->urls(), QList<QUrl>{sheet->cloudKitManageShareController()->representatitiveShare().url});
        sheet->close();
        fake->calls.clear();
    }

    // The texts hold an ampersand and a line break followed by bcc=, which would start a new field
    // if they were pasted in raw. Encoded, they become %26 and %0A and remain part of the text.
    void mailAddressIsPercentEncoded()
    {
        const QUrl url = CloudKitManageShareSheet::mailURLForRecipient(
            QStringLiteral("bo@example.org"), QStringLiteral("Tree & more"), QStringLiteral("line\nbcc=x@y.z"));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("bo@example.org"));
        const QUrlQuery query(url);
        QCOMPARE(query.allQueryItemValues(QStringLiteral("bcc")).size(), 0);
        QVERIFY(!url.toString(QUrl::FullyEncoded).contains(QLatin1Char('\n')));
        QVERIFY(!url.toString(QUrl::FullyEncoded).contains(QStringLiteral("&bcc")));
    }

    void inviteSheet()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        CloudShareParticipant known;
        known.identifier = QStringLiteral("bo");
        known.emailAddress = QStringLiteral("bo@example.org");
        // Only this address is known to the fake, so inviting any other one fails.
        fake->directory.push_back(known);
        auto share = std::make_shared<CloudKitManageShareSheet>(m_controller->url());
        share->openAsSheetModalForWindow(m_window.get());
        share->enable();
        QTRY_COMPARE(share->cloudKitManageShareController()->state(),
                     int(CloudKitManageShareController::InviteOnlyWithoutParticipants));
        // Given a plain pointer to the share sheet, which therefore has to live longer; it does,
        // as locals are destroyed in reverse order.
        auto invite = std::make_shared<CloudKitManageShareSheetInviteSheet>(share.get());
        invite->openAsSheetModalForWindow(share->sheet());
        invite->invitationInfoTextField()->setText(QStringLiteral("a@b.c"));
        QVERIFY(!invite->inviteButton()->isEnabled());
        invite->invitationInfoTextField()->setText(QStringLiteral("ab@b.c"));
        QVERIFY(invite->inviteButton()->isEnabled());
        TestSupport::grabToPng(invite->sheet(), QStringLiteral("cloud-invite"));

        int reported = 0;
        coordinator()->setErrorPresenter([&](const Error &, CloudKitCoordinatorDatabaseHandler *, int position) {
            // A failing QCOMPARE returns only from the lambda, before the counter goes up, so the
            // wait for reported fails as well.
            QCOMPARE(position, 18);
            ++reported;
        });
        invite->invite();
        // Locked while the request is under way, so the address cannot change beneath it.
        QVERIFY(!invite->invitationInfoTextField()->isEnabled());
        QTRY_COMPARE(reported, 1);
        // After the error the field is usable again with its text kept and the sheet still open,
        // so the user can correct the address and retry.
        QVERIFY(invite->invitationInfoTextField()->isEnabled());
        QCOMPARE(invite->invitationInfoTextField()->text(), QStringLiteral("ab@b.c"));
        QVERIFY(invite->isOpen());

        // The lambda refers to the local reported, and the second invitation is expected to
        // succeed without it.
        coordinator()->setErrorPresenter(nullptr);
        invite->invitationInfoTextField()->setText(QStringLiteral("bo@example.org"));
        invite->invite();
        QTRY_VERIFY(!invite->isOpen());
        QTRY_COMPARE(share->cloudKitManageShareController()->state(), int(CloudKitManageShareController::WithParticipants));
        // The invitation is offered at once.
        QTRY_COMPARE(CloudKitAlertHelper::openAlertCount(), 1);
        // Cancel is button 1 here, whereas it is button 0 in the deletion alert.
        QVERIFY(CloudKitAlertHelper::pressButtonOfLastAlert(1)); // Cancel
        share->close();
    }

    void sharingLimitsLargestFirstOrTheError()
    {
        FakeCloudProvider *fake = useFake();
        enable();
        // Given in rising order, 20 of 100 before 80 of 100, so Records can reach the first row
        // only if the sheet sorts.
        fake->limits.usages = {QVariantMap{{QStringLiteral("name"), QStringLiteral("Media")}, {QStringLiteral("used"), 20}, {QStringLiteral("limit"), 100}},
                               QVariantMap{{QStringLiteral("name"), QStringLiteral("Records")}, {QStringLiteral("used"), 80}, {QStringLiteral("limit"), 100}}};
        fake->limits.message = QStringLiteral("Within the limits.");
        auto sheet = std::make_shared<CloudKitDisplaySharingLimitsSheet>(m_controller->url());
        sheet->openAsSheetModalForWindow(m_window.get());
        QTRY_COMPARE(sheet->usageDictionariesTableView()->rowCount(), 2);
        QCOMPARE(sheet->usageDictionariesTableView()->item(0, 0)->text(), QStringLiteral("Records"));
        QCOMPARE(sheet->sharingMessageLabel()->text(), QStringLiteral("Within the limits."));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("cloud-limits"));
        sheet->close();

        // Makes just this one operation of the fake fail, named by its text.
        fake->setFailing(QStringLiteral("evaluateSharingLimits"));
        // A second sheet is needed, as the first has already loaded its limits.
        auto failing = std::make_shared<CloudKitDisplaySharingLimitsSheet>(m_controller->url());
        failing->openAsSheetModalForWindow(m_window.get());
        // The error takes the place of the message, and the table is hidden instead of being shown
        // empty.
        QTRY_COMPARE(failing->sharingMessageLabel()->text(), fake->failureFor(QStringLiteral("evaluateSharingLimits")).localizedDescription());
        QVERIFY(failing->usageDictionariesTableView()->isHidden());
        failing->close();
    }
};

// The moc include that follows belongs to the Q_OBJECT class above and has to stay below it.
ALR_TEST_MAIN(TestCloudScreens)
#include "tst_cloudscreens.moc"
