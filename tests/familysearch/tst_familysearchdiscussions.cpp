// FamilySearch discussions of a person: the two lists, a new discussion through its sheet,
// comments, deleting where the service allows it (after asking), and the view unlocking when a
// request fails.

#include "FamilySearchSignedInWindow.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/database/Question.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchCreateNewDiscussionSheet.h"
#include "familysearch/FamilySearchDiscussionsContentView.h"
#include "support/TestSupport.h"

#include <QItemSelectionModel>
#include <QJsonDocument>

using namespace FamilySearchTesting;

namespace {

// Hands the view a person and runs the event loop until isUpdating() turns false, for at most 300
// rounds. Running out of rounds is not reported, so a load that hangs shows up as a failed check
// in the calling test. The caller gets a raw pointer and has to call teardown() and delete the
// view while the SignedInWindow still exists; the tests do both as their last two lines.
FamilySearchDiscussionsContentView *discussionsView(SignedInWindow &w, const QString &personID)
{
    auto *view = new FamilySearchDiscussionsContentView(w.manager(), w.window.get());
    view->setGeometry(30, 50, 1000, 600);
    view->show();
    view->raise();
    view->setFamilySearchPersonID(personID);
    for (int i = 0; i < 300 && view->isUpdating(); ++i)
        runEventLoop(10);
    return view;
}

// Sends a real mouse click, so selection runs through the table's own event handling. visualRect()
// answers in viewport coordinates, which is why the click goes to viewport() and not to the table.
// Nothing is scrolled, so the row must already be in sight.
void clickRow(AquaSelectionInfoTableView *table, int row)
{
    const QRect rect = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// Returns at once when the view is not updating. It therefore works after a click only because the
// view raises its flag during the click itself. Like discussionsView(), it gives up silently after
// 300 rounds.
void waitUntilIdle(FamilySearchDiscussionsContentView *view)
{
    for (int i = 0; i < 300 && view->isUpdating(); ++i)
        runEventLoop(10);
}

} // namespace

// Each test builds its own SignedInWindow and view. Within one test the steps build on each other,
// so their order matters.
class TestFamilySearchDiscussions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps test credentials out of the keychain of the computer that runs the tests.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // The tests press buttons in the delete questions. A remembered "do not ask again" would
        // leave them no alert to press.
        Question::resetAllDoNotAskAgainQuestions();
    }

    // One view is taken through selecting, commenting, deleting and a change of person. The
    // comment count runs 2, 3 after adding, 3 after a cancelled delete and 2 after a confirmed
    // one, so each step relies on the one before.
    void listsFollowTheSelectionAndThePermissions()
    {
        SignedInWindow w;
        FamilySearchDiscussionsContentView *view = discussionsView(w, QStringLiteral("KW7S-GP1"));
        QCOMPARE(view->discussionsToDisplay().size(), 1);
        FamilySearchDiscussionCellView *cell = view->discussionCellAtRow(0);
        QCOMPARE(cell->titleTextField()->text(), QStringLiteral("Which farm in Voss?"));
        QCOMPARE(cell->commentsCountTextField()->text(), QStringLiteral("2"));
        QVERIFY(!cell->contributorTextField()->text().isEmpty());
        // Nothing selected: no comment can be written or deleted.
        QVERIFY(view->newDiscussionButton()->isEnabled());
        QVERIFY(!view->deleteDiscussionButton()->isEnabled());
        QVERIFY(!view->newCommentButton()->isEnabled());
        QVERIFY(view->commentTextView()->isReadOnly());
        // With no discussion selected the empty comments list stays silent. "No Comments" is kept
        // for a selected discussion that has none, as the end of this test checks.
        QVERIFY(view->commentsTableView()->emptyListInformativeString().isEmpty());

        clickRow(view->discussionsTableView(), 0);
        // Selecting a discussion starts loading its comments, so they can be counted only after
        // this wait.
        waitUntilIdle(view);
        QCOMPARE(view->commentsToDisplay().size(), 2);
        QVERIFY(view->deleteDiscussionButton()->isEnabled());
        QCOMPARE(view->commentCellAtRow(0)->commentTextField()->text(), QStringLiteral("The upper farm, according to the 1930 census."));
        // The delete button follows the service's permission for the comment.
        clickRow(view->commentsTableView(), 0);
        // Both comments belong to the same discussion and are selected the same way, so the
        // different answers for row 0 and row 1 come from the comments themselves.
        QVERIFY(!view->deleteCommentButton()->isEnabled());
        clickRow(view->commentsTableView(), 1);
        QVERIFY(view->deleteCommentButton()->isEnabled());
        // Typing enables Add Comment while a discussion is selected.
        QVERIFY(!view->newCommentButton()->isEnabled());
        QTest::keyClicks(view->commentTextView(), QStringLiteral("The census names Henrik at the upper farm."));
        QVERIFY(view->newCommentButton()->isEnabled());
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-discussions"));
        QTest::mouseClick(view->newCommentButton(), Qt::LeftButton);
        // mouseClick() delivers its events before it returns and the event loop has not run since.
        // These three checks thus show that the view locks and empties the editor in the click
        // handler, not when the reply arrives.
        QVERIFY(view->isUpdating());
        QVERIFY(!view->newDiscussionButton()->isEnabled());
        QVERIFY(view->commentTextView()->toPlainText().isEmpty());
        waitUntilIdle(view);
        QCOMPARE(view->commentsToDisplay().size(), 3);
        // The count in the discussion's cell has to follow the new comment too, not just the
        // comments list.
        QCOMPARE(view->discussionCellAtRow(0)->commentsCountTextField()->text(), QStringLiteral("3"));
        // The new comment is the last of three, hence row 2, which is also the row deleted below.
        QCOMPARE(view->commentCellAtRow(2)->commentTextField()->text(), QStringLiteral("The census names Henrik at the upper farm."));

        // Deleting a comment asks first.
        clickRow(view->commentsTableView(), 2);
        QTest::mouseClick(view->deleteCommentButton(), Qt::LeftButton);
        // The click has already returned here, so the question must not block inside the click
        // handler.
        QVERIFY(pressAlertButton(QStringLiteral("Cancel")));
        waitUntilIdle(view);
        QCOMPARE(view->commentsToDisplay().size(), 3);
        // Cancelling has to release the view as well; a lock left behind would disable this
        // button.
        QVERIFY(view->newDiscussionButton()->isEnabled());
        // The row is clicked again so that the second attempt does not depend on the selection
        // surviving the cancelled one.
        clickRow(view->commentsTableView(), 2);
        QTest::mouseClick(view->deleteCommentButton(), Qt::LeftButton);
        QVERIFY(pressAlertButton(QStringLiteral("Delete")));
        // The deletion goes on after the button press returns, so the count is polled.
        QTRY_COMPARE(view->commentsToDisplay().size(), 2);

        // Somebody else's discussion cannot be deleted; one without comments says so.
        view->setFamilySearchPersonID(QStringLiteral("KW7S-GP3"));
        waitUntilIdle(view);
        clickRow(view->discussionsTableView(), 0);
        waitUntilIdle(view);
        QVERIFY(!view->deleteDiscussionButton()->isEnabled());
        QCOMPARE(view->commentsToDisplay().size(), 0);
        QCOMPARE(view->commentsTableView()->emptyListInformativeString(), QStringLiteral("No Comments"));
        view->teardown();
        delete view;
    }

    // With no discussion to select, the comment editor is disabled altogether, whereas the test
    // above finds it read-only while a discussion could still be selected.
    void personWithoutDiscussionsSaysSo()
    {
        SignedInWindow w{SignedInWindow::Large};
        FamilySearchDiscussionsContentView *view = discussionsView(w, QStringLiteral("KW7S-P03"));
        QCOMPARE(view->discussionsToDisplay().size(), 0);
        QCOMPARE(view->discussionsTableView()->emptyListInformativeString(), QStringLiteral("No Discussions"));
        QVERIFY(!view->newCommentButton()->isEnabled());
        QVERIFY(!view->deleteCommentButton()->isEnabled());
        QVERIFY(!view->commentTextView()->isEnabled());
        view->teardown();
        delete view;
    }

    // Runs the sheet twice on one view: cancelled first, then completed. The number of POST
    // requests to the person's discussions path tells the two apart, 0 after the first and 1 after
    // the second.
    void newDiscussionSheetWaitsForBothTexts()
    {
        SignedInWindow w;
        FamilySearchDiscussionsContentView *view = discussionsView(w, QStringLiteral("KW7S-P03"));
        const QString path = FamilySearchRoutes::path(FamilySearchRoutes::PersonDiscussions, QStringLiteral("KW7S-P03"));
        // Cancel unlocks without sending.
        QTest::mouseClick(view->newDiscussionButton(), Qt::LeftButton);
        QTRY_VERIFY(view->createNewDiscussionSheet() && view->createNewDiscussionSheet()->isOpen());
        // The view counts as updating for as long as the sheet is open. waitUntilIdle() would use
        // up all its rounds here, so the test waits for the sheet instead.
        QVERIFY(view->isUpdating());
        QTest::mouseClick(view->createNewDiscussionSheet()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!view->isUpdating());
        // Counted after the view has unlocked, when the cancel has been dealt with.
        QCOMPARE(w.requestsTo(path, "POST"), 0);
        QVERIFY(view->newDiscussionButton()->isEnabled());

        QTest::mouseClick(view->newDiscussionButton(), Qt::LeftButton);
        QTRY_VERIFY(view->createNewDiscussionSheet() && view->createNewDiscussionSheet()->isOpen());
        // Fetched again after the second opening; a pointer kept from the cancelled sheet could
        // not be relied on.
        FamilySearchCreateNewDiscussionSheet *sheet = view->createNewDiscussionSheet();
        QVERIFY(!sheet->doneButton()->isEnabled());
        QTest::keyClicks(sheet->titleTextField(), QStringLiteral("When did Ragna emigrate?"));
        // A title alone is not enough: Done stays off until the details have text as well.
        QVERIFY(!sheet->doneButton()->isEnabled());
        QTest::keyClicks(sheet->detailsTextView(), QStringLiteral("The note says 1979, the passenger list 1978."));
        QVERIFY(sheet->doneButton()->isEnabled());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("familysearch-new-discussion"));
        QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        // The total is 1 because the cancelled sheet sent nothing. waitUntilIdle() then covers the
        // reload that brings the discussion into the list.
        QTRY_COMPARE(w.requestsTo(path, "POST"), 1);
        waitUntilIdle(view);
        QCOMPARE(view->discussionsToDisplay().size(), 1);
        QCOMPARE(view->discussionCellAtRow(0)->titleTextField()->text(), QStringLiteral("When did Ragna emigrate?"));
        // The user's own discussion can be deleted, after the question.
        clickRow(view->discussionsTableView(), 0);
        waitUntilIdle(view);
        QVERIFY(view->deleteDiscussionButton()->isEnabled());
        QTest::mouseClick(view->deleteDiscussionButton(), Qt::LeftButton);
        QVERIFY(pressAlertButton(QStringLiteral("Delete")));
        QTRY_COMPARE(view->discussionsToDisplay().size(), 0);
        // The deleted discussion was the selected one, so the button must go off together with the
        // row.
        QVERIFY(!view->deleteDiscussionButton()->isEnabled());
        view->teardown();
        delete view;
    }

    // Lets the request that adds a comment fail and checks that the lock taken at the click is
    // released.
    void failedRequestUnlocksTheView()
    {
        SignedInWindow w;
        FamilySearchDiscussionsContentView *view = discussionsView(w, QStringLiteral("KW7S-GP1"));
        clickRow(view->discussionsTableView(), 0);
        waitUntilIdle(view);
        QTest::keyClicks(view->commentTextView(), QStringLiteral("A comment the service refuses."));
        // Set only now, when the comments are loaded; set earlier, the failure could hit the
        // loading of the comments instead of the new one.
        w.service->failNextRequestPathPrefix = QStringLiteral("/platform/discussions/");
        QTest::mouseClick(view->newCommentButton(), Qt::LeftButton);
        QTRY_VERIFY(openAlert());
        // Checked while the alert is still open, so unlocking must not wait for the user to
        // dismiss it.
        QVERIFY(!view->isUpdating());
        QVERIFY(view->newDiscussionButton()->isEnabled());
        QVERIFY(view->discussionsTableView()->isEnabled());
        QVERIFY(pressAlertButton());
        // Still the two comments from before: the refused one must not appear in the list.
        QCOMPARE(view->commentsToDisplay().size(), 2);
        view->teardown();
        delete view;
    }
};

ALR_TEST_MAIN(TestFamilySearchDiscussions)
#include "tst_familysearchdiscussions.moc"
