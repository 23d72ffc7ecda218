// Temple ordinances of a FamilySearch person and the user's reservations: ticking, reserving
// after the policy, sharing with the temple, deleting, the card PDF, and the reservation list
// opened from the overview's badge.

#include "FamilySearchSignedInWindow.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/database/DatabasesManager.h"
#include "core/database/Question.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchOrdinancesPolicySheet.h"
#include "familysearch/FamilySearchOrdinancesReservationListPane.h"
#include "familysearch/FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView.h"
#include "familysearch/FamilySearchOverviewHandlerPane.h"
#include "familysearch/FamilySearchPersonOrdinancesContentView.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewOrdinancesView.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"
#include "familysearch/FamilySearchWebView.h"
#include "familysearch/InfoBadgeView.h"
#include "familysearch/InfoBadgesView.h"
#include "panes/PathPaneContainerController.h"
#include "support/TestSupport.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QToolButton>

using namespace FamilySearchTesting;

namespace {

// The values are row indices, so they hold for a person whose list carries all six ordinances in
// this order, as KW7S-ORD1 does. KW7S-ORD2 lists three, and its checks use plain row numbers
// instead.
enum Row { Baptism = 0, Confirmation, Initiatory, Endowment, SealingToParents, SealingToSpouse };

// An ordinances view of the person in the window, loaded.
FamilySearchPersonOrdinancesContentView *ordinancesView(SignedInWindow &w, const QString &personID)
{
    // The caller gets the view and ends it with teardown() followed by delete, while the window
    // still exists. The person has to be set before start(), because that is whose ordinances are
    // asked for.
    auto *view = new FamilySearchPersonOrdinancesContentView(w.manager(), w.window.get());
    view->setGeometry(40, 60, 900, 620);
    view->show();
    view->raise();
    view->setFamilySearchPersonID(personID);
    view->start();
    // Polls for at most 300 × 10 ms, about three seconds. Running out of time is not reported
    // here: the view is returned as it is, and the caller's first check on rows or buttons fails
    // instead.
    for (int i = 0; i < 300 && view->personOrdinancesHandler()->state() != FamilySearchBaseHandler::StateFinished; ++i)
        runEventLoop(10);
    // The handler being finished does not mean the view has caught up. These 50 ms let queued
    // updates of cells and buttons run before the caller reads them.
    runEventLoop(50);
    return view;
}

// The reservation list, opened by a click on the overview's badge; the service answers the
// list after the delay.
FamilySearchOrdinancesReservationListPane *openReservationList(SignedInWindow &w, int answerDelayMilliseconds = 0)
{
    // Goes the way a user goes, through the function and its badge, so the pane becomes a real
    // entry of the path controller. The result is null when either the badge or the pane fails to
    // appear in time, which is why callers verify it first.
    w.window->selectFunctionWithIdentifier(QStringLiteral("FamilySearchIntegration"));
    PathPaneContainerController *path = w.window->pathPaneContainerController();
    FamilySearchOverviewHandlerPane *overview = nullptr;
    InfoBadgeView *badge = nullptr;
    // The overview may not be the current pane yet, and its badges may follow later still, so both
    // are looked up again on each round. 250 rounds of 20 ms give five seconds.
    for (int i = 0; i < 250 && !badge; ++i) {
        if ((overview = qobject_cast<FamilySearchOverviewHandlerPane *>(path->currentPaneController())))
            badge = overview->infoBadgesView()->findInfoBadgeViewForIdentifier(QStringLiteral("OrdinancesReservationList"));
        if (!badge)
            runEventLoop(20);
    }
    if (!badge)
        return nullptr;
    // What the overview asks for first is answered before the delay begins.
    runEventLoop(300);
    // Set just before the click, so the delay meets the list's own request. It stays in force on
    // the service afterwards; a test that wants quick answers again has to put it back to 0.
    w.service->answerDelayMilliseconds = answerDelayMilliseconds;
    QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
    // Returns as soon as the list pane is in front, not when its data is there. With a delay of
    // 300 ms the caller therefore still meets the pane in its busy state.
    for (int i = 0; i < 250 && !qobject_cast<FamilySearchOrdinancesReservationListPane *>(path->currentPaneController()); ++i)
        runEventLoop(20);
    return qobject_cast<FamilySearchOrdinancesReservationListPane *>(path->currentPaneController());
}

// Gives the JSON body of the newest request with this path and method. Tests compare the request
// count first, so that "newest" is the request they just caused.
QJsonObject lastBodyTo(SignedInWindow &w, const QString &path, const QByteArray &method)
{
    // Walks from the end, because the same path can have been posted to several times: in the
    // reserving test the first POST carries "user" and the second "church".
    for (qsizetype i = w.service->requests.size() - 1; i >= 0; --i)
        if (w.service->requests.at(i).path == path.toLatin1() && w.service->requests.at(i).request.method == method)
            return QJsonDocument::fromJson(w.service->requests.at(i).request.body).object();
    // Without a matching request the object is empty, so a comparison of one of its values in the
    // caller fails rather than reading an older or foreign body.
    return {};
}

// Clicks the box rather than setting its state, so the view reacts as it does to a user. It
// toggles: on a box that is already ticked it removes the tick, which the printing test uses after
// Select All.
void tick(FamilySearchPersonOrdinancesContentView *view, int row)
{
    QCheckBox *box = view->cellViewAtRow(row)->checkBox();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    runEventLoop(20);
}

} // namespace

// Every test body builds its own SignedInWindow, so the counts of requests and opened files start
// afresh. What they do share is process-wide: the user defaults, the keychain backend and the
// appearance, which is why a test that changes the appearance puts it back.
class TestFamilySearchOrdinances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Tokens written while signing in stay in this process and do not reach the keychain of
        // the account running the tests. It has to come before the first window is made.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // An answer remembered from an earlier run would let a question pass without showing its
        // alert, and the deleting test needs that alert to press its buttons.
        Question::resetAllDoNotAskAgainQuestions();
    }

    // Compares each row of one person with a table of what the service holds, then gives the same
    // view a second person whose sealings lack names. The reuse also shows that nothing of the
    // first person stays behind.
    void ordinancesShowWhatTheServiceRecords()
    {
        SignedInWindow w;
        FamilySearchPersonOrdinancesContentView *view = ordinancesView(w, QStringLiteral("KW7S-ORD1"));
        QCOMPARE(view->numberOfRows(), 6);
        // One line per row, in the order of Row. "selectable" is whether the check box is shown,
        // true here for ordinances that are ready or reserved by the user; "drawn" is how many
        // further persons the cell paints.
        struct Expected
        {
            const char *name;
            const char *state;
            const char *templeAndDate;
            bool selectable;
            int drawn;
        };
        // Date and temple, temple alone (no separator), date alone; the sealings' persons.
        const Expected rows[] = {
            {"Baptism", "Reserved by you", "", true, 0},
            {"Confirmation", "Ready", "", true, 0},
            // The service's dates in the written form of the date preferences.
            {"Initiatory", "Completed", "3 Mar 1990 - Stockholm, Sweden", false, 0},
            {"Endowment", "Not ready", "", false, 0},
            {"Sealing to parents", "Completed", "London, England, United Kingdom", false, 2},
            {"Sealing to spouse", "Ready", "14 May 1995", true, 1},
        };
        // The tool tip is checked against the same state text as the label, so the icon and the
        // words cannot drift apart.
        for (int row = 0; row < 6; ++row) {
            FamilySearchPersonOrdinancesContentCellView *cell = view->cellViewAtRow(row);
            QVERIFY(cell);
            QCOMPARE(cell->ordinanceNameTextField()->text(), QLatin1String(rows[row].name));
            QCOMPARE(cell->ordinanceStateTextField()->text(), QLatin1String(rows[row].state));
            QCOMPARE(cell->ordinanceTempleAndDateTextField()->text(), QString::fromUtf8(rows[row].templeAndDate));
            QCOMPARE(cell->checkBox()->isVisible(), rows[row].selectable);
            QCOMPARE(cell->furtherPersonsView()->drawnPersons().size(), rows[row].drawn);
            QVERIFY(!cell->typeImageView()->pixmap().isNull());
            QVERIFY(cell->typeImageView()->toolTip().contains(QLatin1String(rows[row].state)));
        }
        // The loop above has already established that two persons are drawn here, so index 1
        // exists. The check on the second one fixes the order in which parents are drawn.
        QCOMPARE(view->cellViewAtRow(SealingToParents)->furtherPersonsView()->drawnPersons().at(1).displayProperties.name,
                 QStringLiteral("Maren Lid"));
        // No row can be selected; a hidden check box cannot be ticked.
        QTest::mouseClick(view->tableView()->viewport(), Qt::LeftButton, {}, QPoint(300, 20));
        QVERIFY(view->tableView()->selectionModel()->selectedIndexes().isEmpty());
        // Initiatory is completed and its box hidden. The handler's selection is checked as well
        // as the box, since the selection is what the buttons and requests work from.
        tick(view, Initiatory);
        QVERIFY(view->personOrdinancesHandler()->selectedOrdinances().isEmpty());
        QVERIFY(!view->cellViewAtRow(Initiatory)->checkBox()->isChecked());
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-ordinances"));

        // A sealing to parents without a mother, and a sealing to a spouse the answer does not
        // name, draw no one.
        view->setFamilySearchPersonID(QStringLiteral("KW7S-ORD2"));
        view->start();
        // The count goes from six to three, so this wait cannot be satisfied by the rows of the
        // previous person. The placeholder is waited for separately, as it may be taken away after
        // the rows have changed.
        QTRY_COMPARE(view->numberOfRows(), 3);
        QTRY_VERIFY(!view->progressPlaceholderView());
        // The type is still that of the sealing, 2 for parents and 1 for a spouse, although no
        // person is drawn. Type and drawn persons are thus independent, and a cell must not
        // conclude one from the other.
        QCOMPARE(view->cellViewAtRow(1)->furtherPersonsView()->type(), 2);
        QCOMPARE(view->cellViewAtRow(1)->furtherPersonsView()->drawnPersons().size(), 0);
        QCOMPARE(view->cellViewAtRow(2)->furtherPersonsView()->type(), 1);
        QCOMPARE(view->cellViewAtRow(2)->furtherPersonsView()->drawnPersons().size(), 0);
        QCOMPARE(view->cellViewAtRow(0)->ordinanceTempleAndDateTextField()->text(), QStringLiteral("1 Apr 1991"));
        view->teardown();
        delete view;
    }

    // Makes the view by hand instead of through ordinancesView(), because that helper returns only
    // after loading, when the busy state is over.
    void busyHandlerCoversTheListAndLocksTheButtons()
    {
        SignedInWindow w;
        // Long enough for the checks after start() to run while the answer is still outstanding.
        // The window is built before this, so its own setup is not slowed.
        w.service->answerDelayMilliseconds = 400;
        auto *view = new FamilySearchPersonOrdinancesContentView(w.manager(), w.window.get());
        view->setGeometry(40, 60, 900, 620);
        view->show();
        view->setFamilySearchPersonID(QStringLiteral("KW7S-ORD1"));
        view->start();
        // No event loop runs between start() and this line, so start() itself has to put up the
        // placeholder. Showing it from a queued call would fail here.
        QVERIFY(view->progressPlaceholderView() && view->progressPlaceholderView()->isVisible());
        for (QPushButton *button : {view->reserveButton(), view->shareWithTempleButton(), view->deleteAllReservationsButton(),
                                    view->printButton()})
            QVERIFY(!button->isEnabled());
        QTRY_VERIFY(!view->progressPlaceholderView());
        // Deleting is possible without any tick, because this person has a reservation of the
        // user's, the baptism. The other three buttons depend on what is ticked.
        QVERIFY(view->deleteAllReservationsButton()->isEnabled());
        view->teardown();
        delete view;
    }

    // The tree kind travels as an int and is cast back in the test, so the enum need not be
    // registered as a metatype for the data table.
    void reservingAsksThePolicyEachTime_data()
    {
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(SignedInWindow::Sample);
        QTest::newRow("10 000 persons") << int(SignedInWindow::Large);
    }

    // One view goes through declining, accepting and sharing in turn. The order matters: the POST
    // counts add up, 0 after declining, 1 after reserving and 2 after sharing, and each step
    // starts from the selection the one before left.
    void reservingAsksThePolicyEachTime()
    {
        QFETCH(int, tree);
        SignedInWindow w{SignedInWindow::Tree(tree)};
        FamilySearchPersonOrdinancesContentView *view = ordinancesView(w, QStringLiteral("KW7S-ORD1"));
        // Nothing is ticked yet, so there is nothing to reserve or print. Deleting looks at the
        // existing reservations and is on already.
        QVERIFY(!view->reserveButton()->isEnabled());
        QVERIFY(!view->printButton()->isEnabled());
        QVERIFY(view->deleteAllReservationsButton()->isEnabled());
        tick(view, Confirmation);
        QVERIFY(view->reserveButton()->isEnabled());
        QVERIFY(view->shareWithTempleButton()->isEnabled());
        // Confirmation is ready but not reserved, so there is no card to print for it, while
        // reserving and sharing are both possible.
        QVERIFY(!view->printButton()->isEnabled());

        // Declining sends nothing.
        QTest::mouseClick(view->reserveButton(), Qt::LeftButton);
        QTRY_VERIFY(view->policySheet() && view->policySheet()->isOpen());
        FamilySearchOrdinancesPolicySheet *sheet = view->policySheet();
        // Accept is not enabled at once when the sheet opens. A click before that would be lost
        // and the wait for the POST would run out.
        QTRY_VERIFY(sheet->acceptButton()->isEnabled());
        // The text can be read back this way only when the web view works without the web engine;
        // with the engine the check is left out and the rest of the test runs the same.
        if (!sheet->webView()->usesWebEngine())
            QVERIFY(sheet->webView()->shownHtmlText().contains(QStringLiteral("Reserve ordinances only")));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-ordinance-policy"));
        QTest::mouseClick(sheet->declineButton(), Qt::LeftButton);
        // The view has to let go of the declined sheet before Reserve is pressed again. Otherwise
        // the next wait for an open sheet could be met by the old one.
        QTRY_VERIFY(!view->policySheet());
        // Gives a wrongly sent request time to reach the service. Without the pause a count of 0
        // would prove nothing.
        runEventLoop(100);
        QCOMPARE(w.requestsTo(FamilySearchRoutes::OrdinanceReservations, "POST"), 0);

        // Accepting reserves what is ticked when the sheet closes.
        QTest::mouseClick(view->reserveButton(), Qt::LeftButton);
        QTRY_VERIFY(view->policySheet() && view->policySheet()->isOpen());
        sheet = view->policySheet();
        QTRY_VERIFY(sheet->acceptButton()->isEnabled());
        // Ticked while the sheet is already open. The body must name both Confirmation and
        // SealingToSpouse, which shows that the selection is read on accepting and not when
        // Reserve was pressed.
        tick(view, SealingToSpouse);
        QTest::mouseClick(sheet->acceptButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requestsTo(FamilySearchRoutes::OrdinanceReservations, "POST"), 1);
        const QJsonObject body = lastBodyTo(w, FamilySearchRoutes::OrdinanceReservations, "POST");
        QCOMPARE(body.value(QStringLiteral("assignee")).toString(), QStringLiteral("user"));
        QCOMPARE(body.value(QStringLiteral("types")).toArray(),
                 (QJsonArray{QStringLiteral("http://lds.org/Confirmation"), QStringLiteral("http://lds.org/SealingToSpouse")}));
        // The new state arrives after the POST, so the first row is waited for. Both rows change
        // with the same update, and the second can be compared directly.
        QTRY_COMPARE(view->cellViewAtRow(Confirmation)->ordinanceStateTextField()->text(), QStringLiteral("Reserved by you"));
        QCOMPARE(view->cellViewAtRow(SealingToSpouse)->ordinanceStateTextField()->text(), QStringLiteral("Reserved by you"));
        // The ticks are gone after reserving. If they stayed, the next step would share
        // Confirmation and the sealing along with the baptism.
        QVERIFY(view->personOrdinancesHandler()->selectedOrdinances().isEmpty());

        // Sharing with the temple needs no policy.
        tick(view, Baptism);
        QTest::mouseClick(view->shareWithTempleButton(), Qt::LeftButton);
        QTRY_COMPARE(w.requestsTo(FamilySearchRoutes::OrdinanceReservations, "POST"), 2);
        QVERIFY(!view->policySheet());
        QCOMPARE(lastBodyTo(w, FamilySearchRoutes::OrdinanceReservations, "POST").value(QStringLiteral("assignee")).toString(),
                 QStringLiteral("church"));
        QTRY_COMPARE(view->cellViewAtRow(Baptism)->ordinanceStateTextField()->text(), QStringLiteral("Shared with the temple"));
        // A shared ordinance is no longer the user's to choose, so its box disappears although the
        // row stays.
        QVERIFY(!view->cellViewAtRow(Baptism)->checkBox()->isVisible());
        view->teardown();
        delete view;
    }

    void printingOpensThePrivateCardFile()
    {
        SignedInWindow w;
        FamilySearchPersonOrdinancesContentView *view = ordinancesView(w, QStringLiteral("KW7S-ORD1"));
        // Ticks the rows that can be chosen: baptism, which is reserved, and confirmation and the
        // sealing to a spouse, which are ready. That makes the three counted below; the completed
        // and not ready rows stay out.
        QTest::mouseClick(view->selectAllButton(), Qt::LeftButton);
        // Ready and reserved ordinances are ticked together: only reserved ones print.
        QCOMPARE(view->personOrdinancesHandler()->selectedOrdinances().size(), 3);
        QVERIFY(!view->printButton()->isEnabled());
        // These clicks remove the two ready ordinances again. The baptism alone is left, hence the
        // count of 1 in the card file's text.
        tick(view, Confirmation);
        tick(view, SealingToSpouse);
        QVERIFY(view->printButton()->isEnabled());
        QTest::mouseClick(view->printButton(), Qt::LeftButton);
        QTRY_COMPARE(w.opened.size(), 1);
        const QString path = w.opened.first().toLocalFile();
        QCOMPARE(path, view->lastPrintedFilePath());
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("Temp-")));
        QVERIFY(path.endsWith(QStringLiteral(".pdf")));
        // The mask keeps the owner, user, group and other digits. The expected value is 0x6600,
        // reading and writing for owner and user, so a single group or other bit, such as 0x0040,
        // makes the comparison fail. The cards hold personal data and must not be readable by
        // other accounts.
        QCOMPARE(QFileInfo(path).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Ordinance cards for KW7S-ORD1: 1"));
        // Quitting empties the program's temporary folder.
        DatabasesManager::cleanupArborloreTempFolder();
        QVERIFY(!QFileInfo::exists(path));
        view->teardown();
        delete view;
    }

    void deletingReservationsAsksFirst()
    {
        SignedInWindow w;
        FamilySearchPersonOrdinancesContentView *view = ordinancesView(w, QStringLiteral("KW7S-ORD1"));
        // The person is part of this path, unlike the one for reserving, which is the same for
        // everyone. A DELETE for another person would not be counted.
        const QString path = FamilySearchRoutes::path(FamilySearchRoutes::PersonOrdinanceReservations, QStringLiteral("KW7S-ORD1"));
        QTest::mouseClick(view->deleteAllReservationsButton(), Qt::LeftButton);
        // Fails when no alert with such a button is open, so it also proves that the question was
        // asked. The pause after it gives an unwanted DELETE time to arrive.
        QVERIFY(pressAlertButton(QStringLiteral("Cancel")));
        runEventLoop(100);
        QCOMPARE(w.requestsTo(path, "DELETE"), 0);
        QTest::mouseClick(view->deleteAllReservationsButton(), Qt::LeftButton);
        QVERIFY(pressAlertButton(QStringLiteral("Delete")));
        QTRY_COMPARE(w.requestsTo(path, "DELETE"), 1);
        // The state falls back to "Ready" and the row stays. With the last reservation gone the
        // delete button has nothing to act on and goes off.
        QTRY_COMPARE(view->cellViewAtRow(Baptism)->ordinanceStateTextField()->text(), QStringLiteral("Ready"));
        QVERIFY(!view->deleteAllReservationsButton()->isEnabled());
        view->teardown();
        delete view;
    }

    void reservationListOpensFromTheOverviewBadge_data()
    {
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(SignedInWindow::Sample);
        QTest::newRow("10 000 persons") << int(SignedInWindow::Large);
    }

    void reservationListOpensFromTheOverviewBadge()
    {
        QFETCH(int, tree);
        SignedInWindow w{SignedInWindow::Tree(tree)};
        // The 300 ms keep the list unanswered when the pane comes back, so the busy checks that
        // follow meet the pane before its data.
        auto *pane = openReservationList(w, 300);
        QVERIFY(pane);
        // Busy: the filter waits and the list shows its spinner.
        QVERIFY(pane->filterSegmentedControl());
        QVERIFY(!pane->filterSegmentedControl()->isEnabled());
        QVERIFY(pane->tableView()->progressIndicatorIsVisible());
        QTRY_VERIFY(pane->filterSegmentedControl()->isEnabled());
        QVERIFY(!pane->tableView()->progressIndicatorIsVisible());
        // The answer is in; anything asked for later in this test should not wait.
        w.service->answerDelayMilliseconds = 0;
        QCOMPARE(pane->numberOfRows(), 7);
        struct Expected
        {
            const char *name;
            bool hasDate;
            int furtherType;
            int drawn;
        };
        // furtherType is 0 for no further persons, 1 for a spouse and 2 for parents. As with a
        // person's own ordinances, the type is kept when nobody can be drawn: the third row has
        // type 2 and draws no one.
        const Expected rows[] = {
            {"Oskar Brenne", true, 0, 0},   // baptism
            {"Henrik Solvang", false, 1, 1}, // sealing to his wife, no date
            {"Viggo Brenne", true, 2, 0},   // sealing to parents, the mother unknown
            {"Maren Lid", true, 2, 0},      // sealing to parents, the father unknown
            {"Nora Brenne", true, 0, 0},    // two ordinances
            {"KW7S-ZZZ", true, 0, 0},       // a person the answer does not describe
            {"KW7S-ORD1", true, 0, 0},
        };
        for (int row = 0; row < 7; ++row) {
            FamilySearchOrdinancesReservationListPaneCellView *cell = pane->cellViewAtRow(row);
            QVERIFY(cell);
            QCOMPARE(cell->personNameLabel()->text(), QLatin1String(rows[row].name));
            QCOMPARE(!cell->earliestReservationDateLabel()->text().isEmpty(), rows[row].hasDate);
            // The date is checked in the label and in the data behind the cell, so a missing date
            // is really absent and not merely shown as blank.
            QCOMPARE(cell->objectValue().contains(QStringLiteral("earliestReservationDate")), rows[row].hasDate);
            QCOMPARE(cell->furtherPersonsView()->type(), rows[row].furtherType);
            QCOMPARE(cell->furtherPersonsView()->drawnPersons().size(), rows[row].drawn);
            // An icon is expected for every ordinance type in each row, also for those without a
            // reservation. The tool tip tells the two cases apart, as the two checks after the
            // loop show.
            for (quint32 type = 0; type < FamilySearchOrdinance::TypeCount; ++type)
                QVERIFY(!cell->iconViewForType(type)->pixmap().isNull());
        }
        QVERIFY(pane->cellViewAtRow(0)->iconViewForType(0)->toolTip().contains(QStringLiteral("Reserved by you")));
        QVERIFY(pane->cellViewAtRow(0)->iconViewForType(1)->toolTip().contains(QStringLiteral("not reserved")));
        QCOMPARE(pane->cellViewAtRow(1)->furtherPersonsView()->drawnPersons().first().displayProperties.name,
                 QStringLiteral("Maren Lid"));
        runEventLoop(300);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-reservations-light"));
        TestSupport::setDarkAppearance(true);
        runEventLoop(100);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-reservations-dark"));
        // The appearance belongs to the whole process. Left dark, it would change the pictures of
        // the tests that follow.
        TestSupport::setDarkAppearance(false);

        // The filter: sealings only, then everything again.
        auto *sealings = qobject_cast<QToolButton *>(pane->filterButtons()->button(3));
        QTest::mouseClick(sealings, Qt::LeftButton);
        QCOMPARE(pane->ordinancesReservationListHandler()->reservedResultsFilterType(), 3);
        // Compared without waiting: the filter works on the results already held and does not ask
        // the service again. Id 0 brings back all seven.
        QCOMPARE(pane->numberOfRows(), 4);
        QCOMPARE(pane->cellViewAtRow(3)->personNameLabel()->text(), QStringLiteral("Nora Brenne"));
        QTest::mouseClick(pane->filterButtons()->button(1), Qt::LeftButton);
        QCOMPARE(pane->numberOfRows(), 2);
        QTest::mouseClick(pane->filterButtons()->button(0), Qt::LeftButton);
        QCOMPARE(pane->numberOfRows(), 7);
    }

    // The row is the position in the reservation list and the ID the person expected there. The
    // first person gets a counterpart in the local tree, the second has none.
    void showOrdinancesOpensThePersonsSheetAtOrdinances_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("familySearchID");
        QTest::addColumn<bool>("linked");
        QTest::newRow("a person of the tree") << 0 << "KW7S-GP3" << true;
        QTest::newRow("a person only on FamilySearch") << 1 << "KW7S-GP1" << false;
    }

    void showOrdinancesOpensThePersonsSheetAtOrdinances()
    {
        QFETCH(int, row);
        QFETCH(QString, familySearchID);
        QFETCH(bool, linked);
        SignedInWindow w;
        // Linked before the list opens. For the second case the pointer stays null, and the later
        // comparison then demands that the sheet has no local person either.
        Person *person = linked ? w.linkPerson(familySearchID) : nullptr;
        auto *pane = openReservationList(w);
        QVERIFY(pane);
        QTRY_VERIFY(pane->filterSegmentedControl()->isEnabled());
        QPushButton *show = pane->cellViewAtRow(row)->showButton();
        QVERIFY(show->isVisible() && show->isEnabled());
        QCOMPARE(show->text(), QStringLiteral("Show Ordinances"));
        QTest::mouseClick(show, Qt::LeftButton);
        // The person's status sheet, with the ordinances in front once the status is read.
        QPointer<FamilySearchPersonStatusSectionedView> status;
        // The sheet is looked for among all widgets, because it need not be a child of the main
        // window. The lambda runs again on each poll and is satisfied once a visible view has a
        // handler that has finished reading.
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(widget); view && view->isVisible())
                    status = view;
            return status && status->familySearchPersonStatusHandler() && !status->familySearchPersonStatusHandler()->isBusy();
        }(), 10000);
        QCOMPARE(status->familySearchPersonStatusHandler()->localPerson(), person);
        QCOMPARE(status->familySearchPersonStatusHandler()->familySearchIDToUseOnFamilySearch(), familySearchID);
        // The ordinances come to the front only after the status has been read, so this is a
        // second wait and not a plain check.
        QTRY_VERIFY(qobject_cast<FamilySearchPersonStatusSectionedViewOrdinancesView *>(status->frontSectionView()));
        if (linked)
            TestSupport::grabToPng(status->window(), QStringLiteral("familysearch-reservations-show-ordinances"));
        // Several buttons may carry this object name; the visible one closes the sheet. The loop
        // ends right after the click, since closing may destroy the widgets in the list it walks.
        for (QPushButton *button : status->window()->findChildren<QPushButton *>(QStringLiteral("doneButton")))
            if (button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        // Either outcome counts as closed, the view hidden or destroyed. The QPointer turns null
        // in the second case, so reading it stays valid.
        QTRY_VERIFY(!status || !status->isVisible());
    }
};

ALR_TEST_MAIN(TestFamilySearchOrdinances)
#include "tst_familysearchordinances.moc"
