// The FamilySearch function in a main window: not set up, signing in through the browser
// against the test service (the test plays the browser), the overview with its badges and bar,
// signing out from anywhere, the reason sheet, and the contributor card.

#include "app/MainWindow.h"
#include "controls/ButtonBarButton.h"
#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchLoginHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/familysearch/FamilySearchTransport.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchAgentView.h"
#include "familysearch/FamilySearchAskForReasonSheet.h"
#include "familysearch/FamilySearchContinueInBrowserSheet.h"
#include "familysearch/FamilySearchDisplayAgentWidget.h"
#include "familysearch/FamilySearchLoginHandlerPane.h"
#include "familysearch/FamilySearchOverviewHandlerPane.h"
#include "familysearch/FamilySearchPersonBatchDownloadSheet.h"
#include "panes/BaseSheetWindow.h"
#include "familysearch/FamilySearchStatisticsHandlerPane.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/SheetRegistry.h"
#include "core/model/Family.h"
#include <QPointer>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QSlider>
#include "familysearch/FamilySearchOverviewHandlerPaneHeaderView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "familysearch/InfoBadgeNumberView.h"
#include "familysearch/FamilySearchLogoView.h"
#include "familysearch/InfoBadgeView.h"
#include "familysearch/InfoBadgesView.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/PaneCategoryFunction.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ShareService.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "FamilySearchTestWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>


// Each test that needs a main window makes its own FamilySearchWindow, whose first argument says
// whether the service's settings are filled in. Most tests sign in and then work on the pane that
// current<>() returns. That pointer belongs to the path controller: after signing in, signing out
// or opening another pane it has to be fetched again.
class TestFamilySearchPanes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps the tokens in memory, so neither a token of the account running the tests is found
        // nor one left behind. The sign-in tests depend on starting without a stored token.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        // With animations off, sheets and panes reach their final state directly, and several
        // tests check them without waiting.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void notSetUpSaysWhyAndOffersThePreferences_data()
    {
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(FamilySearchWindow::Sample);
        QTest::newRow("10 000 persons") << int(FamilySearchWindow::Large);
    }

    void notSetUpSaysWhyAndOffersThePreferences()
    {
        QFETCH(int, tree);
        int preferencesOpened = 0;
        // The presenter is static and outlives the pane, while the lambda refers to a counter on
        // this function's stack. Clearing it at the end therefore also keeps later tests from
        // calling into a frame that is gone.
        FamilySearchLoginHandlerPane::setPreferencesPresenter([&] { ++preferencesOpened; });
        FamilySearchWindow w(false, FamilySearchWindow::Tree(tree));
        w.openFunction();
        auto *pane = w.current<FamilySearchLoginHandlerPane>();
        QVERIFY(pane);
        QVERIFY(!pane->loginButton()->isEnabled());
        QVERIFY(!pane->createAccountButton()->isEnabled());
        const QString reason = pane->cannotLoginReasonLabel()->text();
        QVERIFY2(reason.contains(QStringLiteral("FamilySearch is not set up: an app key and the service's addresses are needed")),
                 qPrintable(reason));
        QVERIFY(pane->cannotLoginReasonLabel()->isVisible());
        QTest::mouseClick(pane->preferencesButton(), Qt::LeftButton);
        QCOMPARE(preferencesOpened, 1);
        // Entering the settings enables signing in at once.
        w.service->applySettings(UserDefaults::standardUserDefaults());
        QVERIFY(pane->loginButton()->isEnabled());
        QVERIFY(pane->cannotLoginReasonLabel()->text().isEmpty());
        QVERIFY(pane->createAccountButton()->isEnabled());
        // The address to create an account is not needed to sign in; Create Account follows it
        // all the same, whenever it is entered.
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // Kept so that the same address can be entered again. Taking it away must turn off Create
        // Account and leave the sign-in button alone, which shows that the two depend on different
        // settings.
        const QString registration = defaults.stringForKey(FamilySearchSettings::AccountRegistrationURLKey);
        defaults.removeObjectForKey(FamilySearchSettings::AccountRegistrationURLKey);
        QVERIFY(pane->loginButton()->isEnabled());
        QVERIFY(!pane->createAccountButton()->isEnabled());
        defaults.setString(FamilySearchSettings::AccountRegistrationURLKey, registration);
        QVERIFY(pane->createAccountButton()->isEnabled());
        // The pictures are taken for the sample tree alone, as both trees write the same file
        // names. Removing the app key is enough to bring back the "not set up" look; applying the
        // settings again undoes it.
        if (tree == FamilySearchWindow::Sample) {
            UserDefaults::standardUserDefaults().removeObjectForKey(FamilySearchSettings::AppKeyKey);
            TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-signin-not-set-up"));
            w.service->applySettings(UserDefaults::standardUserDefaults());
            TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-signin-set-up"));
        }
        // Without the application's presenter the button cannot do anything and is off.
        FamilySearchLoginHandlerPane::setPreferencesPresenter({});
        // Called by hand, because replacing the presenter does not touch any setting the pane
        // could react to.
        pane->updateForCanLoginState();
        QVERIFY(!pane->preferencesButton()->isEnabled());
    }

    // The login pane is replaced at its own place in the path. Number of entries and history
    // length must both be unchanged, otherwise going back from the overview would lead to a login
    // pane that is no longer of use.
    void signingInTurnsThePaneIntoTheOverviewInPlace()
    {
        FamilySearchWindow w(true);
        w.openFunction();
        auto *login = w.current<FamilySearchLoginHandlerPane>();
        QVERIFY(login && login->loginButton()->isEnabled());
        // Taken before the click, as the comparison at the end is with the state while the login
        // pane was still showing.
        const int history = w.historyLength();
        const int entries = int(w.path()->functionPaneDescriptionContainer()->functionPaneDescriptions().size());
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        // The browser got the sign-in page; the sheet says to continue there.
        QCOMPARE(w.opened.size(), 1);
        QCOMPARE(w.opened.first().path(), FamilySearchRoutes::Authorization);
        // A QPointer, because the sheet may be destroyed when signing in succeeds. The check
        // further down accepts a null pointer as well as a closed sheet.
        QPointer<FamilySearchContinueInBrowserSheet> sheet = login->continueInBrowserSheet();
        QVERIFY(sheet && sheet->isOpen());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-continue-in-browser"));
        // Plays the browser's part with the recorded address. What follows, the answer coming back
        // and the change of panes, runs through the event loop, hence the wait for the overview.
        w.browseLastOpened();
        QTRY_VERIFY(w.current<FamilySearchOverviewHandlerPane>());
        QVERIFY(!sheet || !sheet->isOpen());
        QCOMPARE(int(w.path()->functionPaneDescriptionContainer()->functionPaneDescriptions().size()), entries);
        QCOMPARE(w.historyLength(), history);
        QVERIFY(w.manager()->hasValidAccessToken());
        QVERIFY(!openAlert());
    }

    // Cancelling is the user's own wish and must not raise an alert. The second half checks that a
    // browser finishing after that changes nothing.
    void cancellingTheBrowserSignInShowsNothing()
    {
        FamilySearchWindow w(true);
        w.openFunction();
        auto *login = w.current<FamilySearchLoginHandlerPane>();
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        QPointer<FamilySearchContinueInBrowserSheet> sheet = login->continueInBrowserSheet();
        QVERIFY(sheet && sheet->isOpen());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet || !sheet->isOpen());
        // The sheet being closed is not enough. If the handler kept waiting, the browser's late
        // visit below would still sign the user in.
        QVERIFY(!login->familySearchLoginHandler()->isWaitingForBrowser());
        // The browser arriving late finds nobody listening.
        QNetworkAccessManager browser;
        QNetworkReply *reply = browser.get(QNetworkRequest(w.opened.last()));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        reply->deleteLater();
        // Time for an alert or a change of pane that should not come. Comparing with the same
        // login pointer shows that the pane was not even rebuilt.
        runEventLoop(200);
        QVERIFY(!openAlert());
        QCOMPARE(w.current<FamilySearchLoginHandlerPane>(), login);
        QVERIFY(!w.manager()->hasValidAccessToken());
        // Signing in would need a request for a token. None was made, so the late visit did not
        // get as far as exchanging anything.
        QCOMPARE(w.service->requestsForPath(FamilySearchRoutes::Token).size(), 0);
    }

    void storedTokenLeadsToTheOverviewAfterOneTurn()
    {
        FamilySearchWindow w(true);
        // The service itself issues the token, so it will accept it later. An invented text would
        // be refused and lead to the login pane.
        const QString token = w.service->issueToken();
        bool written = false;
        // Stored under the database's identifier: each tree has its own sign-in. Writing answers
        // through a callback, and selecting the function before that could find nothing stored.
        KeychainManager::sharedKeychainManager().writeSecret(FamilySearchDocumentManager::KeychainService,
                                                             w.package->databaseIdentifier(), token,
                                                             [&](const Error &) { written = true; });
        QTRY_VERIFY(written);
        w.window->selectFunctionWithIdentifier(QStringLiteral("FamilySearchIntegration"));
        QTRY_VERIFY(w.current<FamilySearchOverviewHandlerPane>());
        QCOMPARE(w.manager()->sessionID(), token);
        // The stored token is used as it is. A request here would mean that the program had gone
        // through signing in again.
        QCOMPARE(w.service->requestsForPath(FamilySearchRoutes::Token).size(), 0);
    }

    // Follows one number through three places: the scanner's results, the badge on the overview,
    // and the count in the sidebar, which is the sum over all scanners. The Match badge shows the
    // results of its own scanner alone.
    void overviewShowsBadgesAndTheSidebarCountsTheFindings()
    {
        FamilySearchWindow w(true);
        // Two persons linked to the service, one of them with possible matches there.
        const ObjectList persons = w.context->allPersonsInContext();
        QVERIFY(persons.size() >= 2);
        static_cast<Person *>(persons.at(0))->setFamilySearchID(QStringLiteral("KW7S-AAA"));
        static_cast<Person *>(persons.at(1))->setFamilySearchID(QStringLiteral("KW7S-BBB"));
        // Makes the two links take effect before signing in. The test does not start the scanners
        // itself; signing in does, and they look at the persons linked by then.
        w.context->processPendingChanges();
        w.signIn();
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        FamilySearchBackgroundScanner *matches = w.manager()->matchBackgroundScanner();
        // The service is asked during the scan, so ten seconds are allowed instead of the usual
        // five of QTRY_COMPARE.
        QTRY_COMPARE_WITH_TIMEOUT(matches->state(), int(FamilySearchBackgroundScanner::StateCompleted), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(w.manager()->totalResultsOfAllBackgroundScanners() > 0, 10000);
        QTRY_COMPARE(w.window->familySearchPaneCategoryFunction()->countToDisplay(),
                     w.manager()->totalResultsOfAllBackgroundScanners());
        InfoBadgeView *badge = overview->infoBadgesView()->findInfoBadgeViewForIdentifier(QStringLiteral("Match"));
        QVERIFY(badge);
        QTRY_VERIFY(badge->numberView());
        QCOMPARE(badge->numberView()->numberToDisplay(), qint64(matches->numberOfResults()));
        runEventLoop(1000);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-overview-light"));
        TestSupport::setDarkAppearance(true);
        runEventLoop(100);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-overview-dark"));
        TestSupport::setDarkAppearance(false);

        // Rejecting a finding enables Reset Rejected; using it brings the finding back.
        QVERIFY(!overview->resetAllRejectedInformationButton()->isEnabled());
        // The total is the reference for both steps: rejecting one finding must give exactly one
        // less, and the reset the same number again.
        const int before = w.manager()->totalResultsOfAllBackgroundScanners();
        // Rejected at the scanner, without going through a list pane. The button and the sidebar
        // learn of it from there, which is what the next two waits look for.
        matches->rejectResultForFamilySearchID(matches->resultFamilySearchIDs().first());
        QTRY_VERIFY(overview->resetAllRejectedInformationButton()->isEnabled());
        QTRY_COMPARE(w.window->familySearchPaneCategoryFunction()->countToDisplay(), before - 1);
        QTest::mouseClick(overview->resetAllRejectedInformationButton(), Qt::LeftButton);
        QTRY_VERIFY(!overview->resetAllRejectedInformationButton()->isEnabled());
        QTRY_COMPARE(w.window->familySearchPaneCategoryFunction()->countToDisplay(), before);

        // The own person's button is there: the user has a person in the tree.
        QVERIFY(overview->showOwnPersonButton());
        // A badge opens its list as a new path entry.
        QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
        // The badge's action is turned into a pane name by paneNameForBadgeAction(), and the new
        // entry must carry that name. The table of the next test covers the other actions.
        QTRY_COMPARE(w.path()->currentPaneController()->functionPaneNameOfOwnDescription(),
                     QStringLiteral("FamilySearchLocalPersonMatchesListPane"));
    }

    // Pairs the action a badge carries with the name of the pane it opens. The names have to be
    // those under which the panes are known to the path controller, so renaming a pane means
    // changing it in the mapping and here.
    void badgeActionsLeadToTheirPanes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("pane");
        QTest::newRow("matches") << "DisplayMatches" << "FamilySearchLocalPersonMatchesListPane";
        QTest::newRow("record hints") << "DisplayRecordMatches" << "FamilySearchLocalPersonRecordMatchesListPane";
        QTest::newRow("memories") << "DisplayPersonsWithMemories" << "FamilySearchLocalPersonsWithFoundMemoriesListPane";
        QTest::newRow("changes") << "DisplayChangeHistoryUpdatedPersons" << "FamilySearchPersonChangeHistoryUpdatesListPane";
        QTest::newRow("further") << "DisplayPersonsWithFurtherInformation" << "FamilySearchPersonFurtherInformationListPane";
        QTest::newRow("reservations") << "DisplayOrdinancesReservationList" << "FamilySearchOrdinancesReservationListPane";
        QTest::newRow("opportunities") << "DisplayPersonsWithOrdinanceOpportunities"
                                       << "FamilySearchOrdinanceOpportunitiesListPane";
        QTest::newRow("automatic") << "DisplayAutoMatchList" << "FamilySearchLocalPersonAutoMatchedListPane";
        QTest::newRow("statistics") << "DisplayStatistics" << "FamilySearchStatisticsHandlerPane";
        QTest::newRow("unknown") << "DisplaySomethingElse" << "";
    }

    // The mapping is a static function and can be checked without a window or a signed-in user.
    // The last row is an action that no badge has.
    void badgeActionsLeadToTheirPanes()
    {
        QFETCH(QString, action);
        QFETCH(QString, pane);
        QCOMPARE(FamilySearchOverviewHandlerPane::paneNameForBadgeAction(action), pane);
    }

    // The content is 0.8 of the width but at most 600. For 1000 the share would be 800, so 600
    // holds and the content starts at (1000 − 600) / 2 = 200. The logo fills the left half less a
    // gap of 16, 300 − 16 = 284, and the text begins 16 after the middle.
    void headerIsCentredAtMostSixHundredWide()
    {
        FamilySearchOverviewHandlerPaneHeaderView header;
        header.resize(1000, FamilySearchOverviewHandlerPaneHeaderView::HeaderHeight);
        // The header is never shown, so no resize event reaches it. Without this call the children
        // would keep their old places.
        header.layoutContent();
        QCOMPARE(header.logoImageView()->geometry().x(), 200);
        QCOMPARE(header.logoImageView()->geometry().width(), 284);
        QCOMPARE(header.explanationLabel()->geometry().x(), 200 + 300 + 16);
        // QRect::right() is the last column inside the rectangle, x + width − 1, so one is added
        // to get the edge at 800, where the 600 wide content ends.
        QCOMPARE(header.explanationLabel()->geometry().right() + 1, 800);
        QCOMPARE(header.bottomLine()->geometry(), QRect(0, FamilySearchOverviewHandlerPaneHeaderView::HeaderHeight - 1, 1000, 1));
        header.resize(500, FamilySearchOverviewHandlerPaneHeaderView::HeaderHeight);
        header.layoutContent();
        // 0.8 × 500 = 400 wide, from 50.
        QCOMPARE(header.logoImageView()->geometry().x(), 50);
        // Half of 400 is 200, less the gap of 16.
        QCOMPARE(header.logoImageView()->geometry().width(), 184);
    }

    // Two ways to the same end: the user's own click, and a request that the service answers by
    // refusing the token.
    void signingOutAnywhereEndsEverythingOfFamilySearch_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("sign-out button") << "button";
        QTest::newRow("service rejects the token") << "401";
    }

    void signingOutAnywhereEndsEverythingOfFamilySearch()
    {
        QFETCH(QString, how);
        FamilySearchWindow w(true);
        w.signIn();
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        // A sheet of FamilySearch is open over the window.
        auto sheet = std::make_shared<FamilySearchAskForReasonSheet>(QStringLiteral("A change"), w.manager());
        sheet->openAsSheetModalForWindow(w.window.get());
        QVERIFY(sheet->isOpen());
        // The sheet is modal to the window, so it is closed before the button behind it is used.
        // That signing out closes an open sheet is shown by the other row, where nothing here
        // closes it.
        if (how == QLatin1String("button")) {
            sheet->close(sheet.get());
            QTest::mouseClick(overview->logoutButton(), Qt::LeftButton);
        } else {
            w.service->revokeAllTokens();
            // Any request will do: the revoked token makes it fail. The answer's handler is left
            // out, so signing out must be the work of the manager or transport and not of the pane
            // that asked.
            w.manager()->transport()->get(FamilySearchRoutes::CurrentUser, FamilySearchRoutes::JsonMediaType, {});
        }
        QTRY_VERIFY(w.current<FamilySearchLoginHandlerPane>());
        QVERIFY(!sheet->isOpen());
        QVERIFY(!w.manager()->hasValidAccessToken());
        // −1 stands for no count at all, unlike 0, which would be a finished scan without
        // findings.
        QCOMPARE(w.window->familySearchPaneCategoryFunction()->countToDisplay(), -1);
        // The stored token is gone too: opening again does not sign in.
        QString stored = QStringLiteral("x");
        KeychainManager::sharedKeychainManager().readSecret(FamilySearchDocumentManager::KeychainService,
                                                            w.package->databaseIdentifier(),
                                                            [&](const QString &secret, const Error &) { stored = secret; });
        QTRY_VERIFY(stored.isEmpty());
    }

    // A pane above the root needs a signed-in user just as the root does. Signing out has to take
    // it off the path, and then turn the root into the login pane in place instead of removing it
    // too.
    void logoutPopsAPushedPaneAndLeavesTheRoot()
    {
        FamilySearchWindow w(true);
        w.signIn();
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        // A second overview serves as the pushed pane. Both have the same type, so the wait also
        // compares pointers to be sure that the new one is in front.
        overview->appendPaneNamed(QStringLiteral("FamilySearchOverviewHandlerPane"));
        QTRY_COMPARE(int(w.path()->functionPaneDescriptionContainer()->functionPaneDescriptions().size()), 2);
        QTRY_VERIFY(w.current<FamilySearchOverviewHandlerPane>() && w.current<FamilySearchOverviewHandlerPane>() != overview);
        const int history = w.historyLength();
        w.manager()->logout();
        QTRY_COMPARE(int(w.path()->functionPaneDescriptionContainer()->functionPaneDescriptions().size()), 1);
        QTRY_VERIFY(w.current<FamilySearchLoginHandlerPane>());
        // The history may shrink, as an entry for the popped pane has no target any more. It must
        // not grow, because signing out is not a step the user can go back over.
        QVERIFY(w.historyLength() <= history);
    }

    // The button column holds object names, which the test uses to find the button in the sheet.
    // The text typed is the same in all three cases, so only the first may hand it on.
    void reasonSheetAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("continue") << "continueWithReasonButton" << "Spelling fixed" << false;
        QTest::newRow("without") << "continueWithoutReasonButton" << "" << false;
        QTest::newRow("cancel") << "cancelButton" << "" << true;
    }

    void reasonSheetAnswers()
    {
        QFETCH(QString, button);
        QFETCH(QString, reason);
        QFETCH(bool, cancelled);
        FamilySearchWindow w(true);
        bool answered = false;
        // A value that no row expects. If the callback left the reason untouched, the comparison
        // would fail in each case, also in those where no reason is given.
        QString gotReason = QStringLiteral("unset");
        bool gotCancelled = false;
        FamilySearchStandardAnswers::askReasonForChange(w.window.get(), w.manager(), QStringLiteral("The name becomes Anna"),
                                                        [&](const QString &r, bool c) {
                                                            answered = true;
                                                            gotReason = r;
                                                            gotCancelled = c;
                                                        });
        QWidget *sheetWindow = nullptr;
        // The sheet is not returned by askReasonForChange(), so it is recognised by what it
        // contains: a visible top-level window with the text field of that name.
        QTRY_VERIFY((sheetWindow = [] () -> QWidget * {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->findChild<QPlainTextEdit *>(QStringLiteral("reasonTextView")))
                    return top;
            return nullptr;
        }()));
        QCOMPARE(sheetWindow->findChild<QLabel *>(QStringLiteral("changeDescriptionLabel"))->text(),
                 QStringLiteral("The name becomes Anna"));
        // Typed before any of the buttons. For "without" and "cancel" this proves that the text is
        // dropped on purpose and does not leak into the answer.
        QTest::keyClicks(sheetWindow->findChild<QPlainTextEdit *>(QStringLiteral("reasonTextView")),
                         QStringLiteral("Spelling fixed"));
        TestSupport::grabToPng(sheetWindow, QStringLiteral("familysearch-reason-sheet"));
        QTest::mouseClick(sheetWindow->findChild<QPushButton *>(button), Qt::LeftButton);
        QTRY_VERIFY(answered);
        QCOMPARE(gotReason, reason);
        QCOMPARE(gotCancelled, cancelled);
    }

    // The second agent has an address that tries to say more than a recipient, so the card shows
    // the agent but does not offer to write. The last ID belongs to nobody; the card then has no
    // name and still shows the ID it was given.
    void contributorCard_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("canSend");
        QTest::newRow("the user") << "TU-TEST-0001" << "Tovan Erling" << true;
        QTest::newRow("address with a header") << "AG-HEADER" << "Ilse Marrow" << false;
        QTest::newRow("without e-mail") << "AG-NOMAIL" << "Bertil Haug" << false;
        QTest::newRow("unknown agent") << "AG-NOBODY" << "" << false;
    }

    void contributorCard()
    {
        QFETCH(QString, agent);
        QFETCH(QString, name);
        QFETCH(bool, canSend);
        FamilySearchWindow w(true);
        w.signIn();
        // Shown on its own, without a window around it. The placeholder goes away for an unknown
        // agent as well, so the wait ends in all four cases.
        FamilySearchAgentView view(agent, w.manager());
        view.show();
        QTRY_VERIFY(!view.progressPlaceholderView());
        QCOMPARE(view.nameTextField()->text(), name);
        QCOMPARE(view.familySearchIDTextField()->text(), agent);
        QCOMPARE(view.sendEmailButton()->isEnabled(), canSend);
        if (canSend) {
            // Signing in has already put the browser's address in the list. Cleared, it must hold
            // exactly one entry after the click.
            w.opened.clear();
            QTest::mouseClick(view.sendEmailButton(), Qt::LeftButton);
            QCOMPARE(w.opened.size(), 1);
            QCOMPARE(w.opened.first().scheme(), QStringLiteral("mailto"));
            QCOMPARE(w.opened.first().path(), view.emailTextField()->text());
            // The address comes in several lines but the field has one, so the line breaks must
            // have been replaced.
            QVERIFY(!view.mailingAddressTextField()->text().contains(QLatin1Char('\n')));
            TestSupport::grabToPng(&view, QStringLiteral("familysearch-contributor-card"));
        }
    }

    void accountButtonShowsTheUsersCard()
    {
        FamilySearchWindow w(true);
        w.signIn();
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        QTest::mouseClick(overview->accountInformationButton(), Qt::LeftButton);
        FamilySearchAgentView *card = nullptr;
        // The card may sit inside the main window or in a window of its own, so both are searched.
        // Either way the pointer is set as part of the condition and is valid once the wait
        // succeeds.
        QTRY_VERIFY((card = w.window->findChild<FamilySearchAgentView *>()) || [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if ((card = top->findChild<FamilySearchAgentView *>()))
                    return true;
            return false;
        }());
        // The card is there before its contents, so the name is waited for separately.
        QTRY_COMPARE(card->nameTextField()->text(), QStringLiteral("Tovan Erling"));
    }

    // Checks what the download adds, that the persons are linked to each other and to the service,
    // and that undo takes back persons and media together. The two counts at the start are the
    // measure for all of it.
    void batchDownloadBringsTheGenerationsLinkedInOneUndoStep()
    {
        FamilySearchWindow w(true);
        w.signIn();
        const int personsBefore = int(w.context->allPersonsInContext().size());
        const int mediaBefore = int(w.context->allObjectsOfEntity(QStringLiteral("MediaRelation")).size());
        // Made through the registry, by name and with the start person as an argument, which also
        // tests that the sheet is registered and reads its argument.
        SheetRequest request;
        request.managedObjectContext = w.context;
        request.arguments.insert(QStringLiteral("startPersonFamilySearchID"), QStringLiteral("KW7S-TST"));
        std::shared_ptr<BaseSheet> made(SheetRegistry::instance().create(QStringLiteral("FamilySearchPersonBatchDownloadSheet"), request));
        // Shares ownership with the first pointer and gives null if the registry made a sheet of
        // another type, which the next line catches.
        auto sheet = std::dynamic_pointer_cast<FamilySearchPersonBatchDownloadSheet>(made);
        QVERIFY(sheet);
        sheet->openAsSheetModalForWindow(w.window.get());
        QVERIFY(sheet->isOpen());
        // The handler's defaults are shown; the mode on show is the handler's.
        QCOMPARE(sheet->generationsSlider()->value(), FamilySearchPersonBatchDownloadHandler::DefaultGenerations);
        QVERIFY(!sheet->downloadMemoriesCheckbox()->isChecked());
        // The popup's data, not its index, is the handler's mode. Entries can thus be reordered as
        // long as each keeps its data.
        QCOMPARE(sheet->personBatchDownloadHandler()->downloadMode(), sheet->downloadModePopupButton()->currentData().toInt());
        QVERIFY(!sheet->stopButton()->isVisible());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-batch-download"));
        // Clicks 8 pixels from the left edge, on the box itself. A check box reacts on its box and
        // text only, and in a wide layout its middle can lie beyond both.
        QTest::mouseClick(sheet->downloadMemoriesCheckbox(), Qt::LeftButton, {},
                          QPoint(8, sheet->downloadMemoriesCheckbox()->height() / 2));
        QVERIFY(sheet->personBatchDownloadHandler()->downloadMemories());
        QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
        QMessageBox *done = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((done = openAlert()), 10000);
        // Seven persons and three memories. The persons are checked again by the count in the
        // tree, the memories by the relations below: one for KW7S-GP1 and two for KW7S-GP3.
        QVERIFY2(done->informativeText().contains(QStringLiteral("7 persons were added")), qPrintable(done->informativeText()));
        QVERIFY2(done->informativeText().contains(QStringLiteral("3 of their memories were added")), qPrintable(done->informativeText()));
        Person *me = w.context->personForFamilySearchID(QStringLiteral("KW7S-TST"));
        Person *father = w.context->personForFamilySearchID(QStringLiteral("KW7S-P01"));
        Person *grandmother = w.context->personForFamilySearchID(QStringLiteral("KW7S-GP4"));
        QVERIFY(me && father && grandmother);
        // The memories came along as media of the persons they show, their files in the package.
        Person *henrik = w.context->personForFamilySearchID(QStringLiteral("KW7S-GP1"));
        Person *oskar = w.context->personForFamilySearchID(QStringLiteral("KW7S-GP3"));
        QVERIFY(henrik && oskar);
        QCOMPARE(int(henrik->mediaRelations().size()), 1);
        QCOMPARE(int(oskar->mediaRelations().size()), 2);
        auto *picture = static_cast<BaseMedia *>(static_cast<MediaRelation *>(henrik->mediaRelations().front())->baseMedia());
        // A path inside the package means the file was copied in. A path elsewhere would break
        // when the database is moved to another place.
        QVERIFY(picture->mediaFilePath().startsWith(w.package->mediaFolderPath()));
        QVERIFY(QFile::exists(picture->mediaFilePath()));
        QCOMPARE(me->firstName(), QStringLiteral("Tovan"));
        QCOMPARE(me->lastName(), QStringLiteral("Solvang"));
        QCOMPARE(father->gender(), int(Person::Male));
        QCOMPARE(int(w.context->allPersonsInContext().size()), personsBefore + 7);
        // Being in the tree is not enough, the persons have to be joined. A family counts when the
        // father is its man and the start person is among its children; either alone would not
        // show the link.
        bool linked = false;
        for (BaseObject *object : w.context->allObjectsOfEntity(QStringLiteral("Family"))) {
            auto *family = static_cast<Family *>(object);
            if (family->man() == father
                && std::find(family->children().begin(), family->children().end(), me) != family->children().end())
                linked = true;
        }
        QVERIFY(linked);
        // The alert need not have a standard Ok button. In that case its first button is pressed,
        // as the sheet closes only after the alert has been answered.
        done->button(QMessageBox::Ok) ? QTest::mouseClick(done->button(QMessageBox::Ok), Qt::LeftButton)
                                      : QTest::mouseClick(done->buttons().first(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->isOpen());
        // One undo takes the whole download back.
        w.context->undo();
        w.context->processPendingChanges();
        QVERIFY(!w.context->personForFamilySearchID(QStringLiteral("KW7S-TST")));
        QCOMPARE(int(w.context->allPersonsInContext().size()), personsBefore);
        QCOMPARE(int(w.context->allObjectsOfEntity(QStringLiteral("MediaRelation")).size()), mediaBefore);
    }

    // "Your Family" on the overview downloads and links the user's family; the scans look at the
    // persons linked now, and the overview's badges show what they found without reopening.
    void theOverviewFollowsADownloadOfYourFamily()
    {
        FamilySearchWindow w(true);
        w.signIn();
        // Without the pause between requests the scans finish within the time limits below. It is
        // set right after signing in, before there are linked persons to look at.
        for (FamilySearchBackgroundScanner *scanner : w.manager()->backgroundScanners())
            scanner->setPacingMilliseconds(0);
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        QVERIFY(overview);
        // Looks the badge up anew at each use, so no pointer is kept over a rebuild of the badges.
        const auto badge = [&](const QString &identifier) {
            return overview->infoBadgesView()->findInfoBadgeViewForIdentifier(identifier);
        };
        QTRY_VERIFY(badge(QStringLiteral("PersonMemories")));
        QTRY_VERIFY(badge(QStringLiteral("DownloadOwnFamily")));
        // Nobody is linked yet: nothing found.
        QTRY_VERIFY(!badge(QStringLiteral("PersonMemories"))->numberView()
                    || badge(QStringLiteral("PersonMemories"))->numberView()->numberToDisplay() <= 0);
        InfoBadgeView *download = badge(QStringLiteral("DownloadOwnFamily"));
        QTest::mouseClick(download, Qt::LeftButton, {}, download->rect().center());
        QPointer<FamilySearchPersonBatchDownloadSheet> sheet;
        // The sheet is not a child widget of the window; its BaseSheetWindow is. The search
        // therefore goes over those windows and asks each for its sheet.
        QTRY_VERIFY([&] {
            for (BaseSheetWindow *candidate : w.window->findChildren<BaseSheetWindow *>())
                if (auto *batch = qobject_cast<FamilySearchPersonBatchDownloadSheet *>(candidate->baseSheet());
                    batch && candidate->isVisible())
                    sheet = batch;
            return !sheet.isNull();
        }());
        QVERIFY(sheet->isOpen());
        QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
        QMessageBox *done = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((done = openAlert()), 10000);
        QVERIFY2(done->informativeText().contains(QStringLiteral("7 persons were added")), qPrintable(done->informativeText()));
        QTest::mouseClick(done->buttons().first(), Qt::LeftButton);
        QTRY_VERIFY(!sheet || !sheet->isOpen());
        // The scans run over the family just linked: memories of Henrik and Oskar, and more.
        FamilySearchBackgroundScanner *memories = w.manager()->personMemoriesBackgroundScanner();
        // The scan has to start again by itself after the download, nothing here triggers it. At
        // least two results are expected, as two of the new persons have memories.
        QTRY_VERIFY_WITH_TIMEOUT(memories->numberOfResults() >= 2, 15000);
        // The overview was open the whole time. Its badge has to reach the scanner's current
        // number, which may still rise while this is polled, so both sides are read afresh each
        // time.
        QTRY_VERIFY_WITH_TIMEOUT(badge(QStringLiteral("PersonMemories"))->numberView()
                                     && badge(QStringLiteral("PersonMemories"))->numberView()->numberToDisplay()
                                            == memories->numberOfResults(),
                                 15000);
        QTRY_VERIFY_WITH_TIMEOUT(w.manager()->totalResultsOfAllBackgroundScanners() > 0, 15000);
        runEventLoop(300);
        // Each count is a small badge on its icon's corner, clear of its title.
        for (InfoBadgeView *view : overview->infoBadgesView()->infoBadgeViews())
            if (InfoBadgeNumberView *number = view->numberView(); number && number->isVisible())
                QVERIFY2(number->geometry().right() < view->titleFrame().x() && number->width() < 60,
                         qPrintable(view->identifier()));
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-overview-after-download"));

        // Signing out and in again looks once more.
        const qsizetype scansBefore = w.service->requests.size();
        w.manager()->logout();
        runEventLoop(50);
        w.signInDirectly();
        QTRY_VERIFY_WITH_TIMEOUT(w.service->requests.size() > scansBefore + 7, 15000);
    }

    // The settings are locked while a download runs, as a change would not apply to the part
    // already fetched. Stop has to end the download and hand all of them back.
    void stoppingABatchDownloadUnlocksTheSettings()
    {
        FamilySearchWindow w(true);
        w.signIn();
        // Set after signing in, which would otherwise be slowed too. The long delay keeps the
        // first answer outstanding while the locked state is checked.
        w.service->answerDelayMilliseconds = 1500;
        auto sheet = std::make_shared<FamilySearchPersonBatchDownloadSheet>(w.manager());
        sheet->setStartPersonFamilySearchID(QStringLiteral("KW7S-TST"));
        sheet->openAsSheetModalForWindow(w.window.get());
        QTest::mouseClick(sheet->startButton(), Qt::LeftButton);
        QTRY_VERIFY(sheet->stopButton()->isVisible());
        // The type of the list is written out because the widgets are of different classes, from
        // which no common element type could be deduced. Cancel is among them: during a download
        // Stop is the way out.
        for (QWidget *locked : std::initializer_list<QWidget *>{sheet->startButton(), sheet->cancelButton(),
                                                                sheet->generationsSlider(), sheet->downloadModePopupButton(),
                                                                sheet->downloadMemoriesCheckbox()})
            QVERIFY(!locked->isEnabled());
        QVERIFY(!sheet->progressLabel()->text().isEmpty());
        QTest::mouseClick(sheet->stopButton(), Qt::LeftButton);
        // Checked without waiting. Stopping takes effect within the click and does not depend on
        // the request still under way.
        QVERIFY(!sheet->stopButton()->isVisible());
        for (QWidget *unlocked : std::initializer_list<QWidget *>{sheet->startButton(), sheet->cancelButton(),
                                                                  sheet->generationsSlider(), sheet->downloadModePopupButton(),
                                                                  sheet->downloadMemoriesCheckbox()})
            QVERIFY(unlocked->isEnabled());
        QVERIFY(sheet->progressLabel()->text().isEmpty());
        // The late answer adds nothing.
        runEventLoop(1800);
        QVERIFY(!w.context->personForFamilySearchID(QStringLiteral("KW7S-TST")));
        QVERIFY(!openAlert());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet->isOpen());
    }

    // The statistics pane counts linked persons and opens a picker with them. Two persons are
    // linked by hand, so "Matched" must say 2 and "AutoMatched" has no one to offer.
    void statisticsBadgesOpenThePersonsPicker()
    {
        FamilySearchWindow w(true);
        const ObjectList persons = w.context->allPersonsInContext();
        static_cast<Person *>(persons.at(0))->setFamilySearchID(QStringLiteral("KW7S-AAA"));
        static_cast<Person *>(persons.at(1))->setFamilySearchID(QStringLiteral("KW7S-BBB"));
        w.context->processPendingChanges();
        w.signIn();
        auto *overview = w.current<FamilySearchOverviewHandlerPane>();
        InfoBadgeView *statistics = overview->infoBadgesView()->findInfoBadgeViewForIdentifier(QStringLiteral("Statistics"));
        QVERIFY(statistics);
        // Clicked in the middle of the badge, as in the other badge tests, and not through an
        // action, so the way from badge to pane is covered as well.
        QTest::mouseClick(statistics, Qt::LeftButton, {}, statistics->rect().center());
        QTRY_VERIFY(w.current<FamilySearchStatisticsHandlerPane>());
        auto *pane = w.current<FamilySearchStatisticsHandlerPane>();
        runEventLoop(200);
        QCOMPARE(pane->infoBadgesView()->infoBadgeViews().size(), 3);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-statistics"));
        // Nobody was linked automatically: that badge opens nothing.
        InfoBadgeView *automatic = pane->infoBadgesView()->findInfoBadgeViewForIdentifier(QStringLiteral("AutoMatched"));
        QTest::mouseClick(automatic, Qt::LeftButton, {}, automatic->rect().center());
        // The picker is checked for at once, before the other badge is clicked. Later a picker
        // would be there in any case and its absence could no longer be shown.
        QVERIFY(!pane->personSelectionWidget());
        InfoBadgeView *matched = pane->infoBadgesView()->findInfoBadgeViewForIdentifier(QStringLiteral("Matched"));
        QCOMPARE(matched->numberView()->numberToDisplay(), qint64(2));
        QTest::mouseClick(matched, Qt::LeftButton, {}, matched->rect().center());
        QTRY_VERIFY(pane->personSelectionWidget() && pane->personSelectionWidget()->isOpen());
        QCOMPARE(int(pane->personSelectionWidget()->personsToDisplay().size()), 2);
        // Confirming opens the chosen person's editor; without a person nothing opens.
        PersonSelectionWidget *picker = pane->personSelectionWidget();
        // Read before commit(), which ends the picker and with it the selection.
        Person *chosen = picker->selectedPerson();
        picker->commit(picker);
        // Whether the picker has a person chosen from the start is left open. With one the editor
        // must come to the front, and without one the statistics pane has to stay where it is.
        if (chosen)
            QTRY_COMPARE(w.path()->currentPaneController()->functionPaneNameOfOwnDescription(), QStringLiteral("EditPersonPane"));
        else
            QVERIFY(w.current<FamilySearchStatisticsHandlerPane>());
    }

    // In a mailto address "?" begins further header fields, "&" separates them and a comma
    // separates recipients. Each refused row holds one such case, or a blank, a line break or no
    // "@". The contributor card relies on this check to decide whether its e-mail button is on.
    void mailAddressesThatCouldSayMoreAreRefused_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "ilse@example.org" << true;
        QTest::newRow("carbon copy") << "a@b.c?cc=x" << false;
        QTest::newRow("second header") << "a@b.c&body=x" << false;
        QTest::newRow("blank") << "a b@c.d" << false;
        QTest::newRow("line break") << "a@b.c\nBcc: x@y.z" << false;
        QTest::newRow("two addresses") << "a@b.c,d@e.f" << false;
        QTest::newRow("no at") << "nobody" << false;
        QTest::newRow("empty") << "" << false;
    }

    void mailAddressesThatCouldSayMoreAreRefused()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        // A refused address gives an empty URL, so a caller needs a single test to know whether
        // there is anything to open.
        const QUrl url = FamilySearchAgentView::mailtoURLForAddress(address);
        QCOMPARE(!url.isEmpty(), accepted);
        // The accepted address must come back unchanged behind the scheme, with nothing added or
        // re-encoded.
        if (accepted)
            QCOMPARE(url.toString(), QStringLiteral("mailto:") + address);
    }
};

ALR_TEST_MAIN(TestFamilySearchPanes)
#include "tst_familysearchpanes.moc"
