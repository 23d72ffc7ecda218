// The status sheet's sections that change the person on FamilySearch, signed in against the
// test service: possible duplicates (merged into the person, compared, rejected, their family
// shown), the change history (restored where the service allows it, the contributor's card)
// and the upload of a local person as a new FamilySearch person, linked in one undo step.

#include "FamilySearchSignedInWindow.h"

#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/web/KeychainManager.h"
#include "editor/widgets/PersonContextWidget.h"
#include "familysearch/FamilySearchDisplayAgentWidget.h"
#include "familysearch/FamilySearchPersonMergeSheet.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewChangeHistoryView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewDuplicatesView.h"
#include "familysearch/FamilySearchPersonStatusSectionedViewUploadView.h"
#include "panes/SheetRegistry.h"
#include "panes/WindowAdditions.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

using namespace FamilySearchTesting;

namespace {

// Takes the first status view that is visible among all widgets of the application, or null when
// there is none. Visibility is part of the test so that a view that still exists but is hidden
// does not count as an open sheet.
FamilySearchPersonStatusSectionedView *visibleStatusView()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(widget); view && view->isVisible())
            return view;
    return nullptr;
}

// Opens the status sheet as the editor does, asking for a section in front, and waits until
// the service has answered.
FamilySearchPersonStatusSectionedView *openStatusSheet(SignedInWindow &w, Person *person, const QString &front)
{
    // The front section travels as its class name in a string argument, and the same name is
    // compared with the meta-object's class name in the wait below, so a misspelt name ends in
    // null after the full wait.
    SheetRequest request;
    request.managedObjectContext = w.context;
    request.objects.push_back(person);
    request.arguments.insert(QStringLiteral("frontSectionViewClassName"), front);
    request.arguments.insert(QStringLiteral("size"),
                             WindowAdditions::sizeForSheetWithXSpacing(w.window.get(), 50, 200, QSize(1000, 750)));
    if (!SheetRegistryHelper::openSheet(FamilySearchPersonStatusSectionedView::SheetClassName, request, w.window.get()))
        return nullptr;
    // Up to 500 rounds of about 10 ms, so roughly five seconds before giving up with null. The
    // view is looked up again in every round because it may not exist yet in the first ones.
    for (int i = 0; i < 500; ++i) {
        FamilySearchPersonStatusSectionedView *view = visibleStatusView();
        // The order of the checks matters: each pointer is tested before it is used. An idle
        // handler alone is not enough, since the wanted section must also be the one in front and
        // visible.
        if (view && view->handler() && !view->handler()->isBusy() && view->frontSectionView()
            && view->frontSectionView()->metaObject()->className() == front && view->frontSectionView()->isVisible()) {
            // A last short run of the event loop lets events that are still queued be handled
            // before the caller looks at rows and buttons.
            runEventLoop(20);
            return view;
        }
        runEventLoop(10);
    }
    return nullptr;
}

// Brings a section to the front by its tab, as the user does.
template<typename Section>
Section *showSection(FamilySearchPersonStatusSectionedView *view)
{
    QTabBar *tabs = view->sectionViewsSegmentedControl();
    if (!tabs)
        return nullptr;
    // The position in sectionViews() is used directly as the tab index, so this holds only as long
    // as tabs and sections are in the same order.
    for (int i = 0; i < int(view->sectionViews().size()); ++i)
        if (qobject_cast<Section *>(view->sectionViews().at(i).get())) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            runEventLoop(50);
            // The result is read back from the view rather than taken from the loop, so a click
            // that did not bring the section forward gives null and fails the caller's check.
            return qobject_cast<Section *>(view->frontSectionView());
        }
    return nullptr;
}

// Rows carry their FamilySearch ID in the object name, as in "duplicateRow-KW7S-D01". Returns null
// when no row has the name, which buttonOf accepts.
QWidget *rowNamed(const QList<QWidget *> &rows, const QString &name)
{
    for (QWidget *row : rows)
        if (row->objectName() == name)
            return row;
    return nullptr;
}

// Keeps the order of the rows, so comparing the result with a list checks order, number and
// identity at once.
QStringList rowNames(const QList<QWidget *> &rows)
{
    QStringList names;
    for (QWidget *row : rows)
        names << row->objectName();
    return names;
}

// Null means either no row or no such button in it. The change history test relies on the second
// case to show that a change offers no Restore.
QPushButton *buttonOf(QWidget *row, const char *name)
{
    return row ? row->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

// Finds a window by a widget inside it instead of by its own name, and returns the window of the
// first visible match. Hidden widgets of that name are passed over, so null also means that the
// sheet has been closed.
QWidget *visibleWindowWith(const char *objectName)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (QWidget *child : top->findChildren<QWidget *>(QLatin1String(objectName)))
            if (child->isVisible())
                return child->window();
    return nullptr;
}

// Answers the reason sheet the way the row says: "with" types the reason, "without" goes on
// without one, "cancel" stops.
void answerReasonSheet(const QString &how, const QString &reason = QString())
{
    // The QTRY_VERIFY checks return from this helper only. On failure the test is marked as
    // failed, but the calling test function still runs on to its next line.
    QWidget *sheet = nullptr;
    QTRY_VERIFY((sheet = visibleWindowWith("reasonTextView")));
    // Whatever is neither "with" nor "without" presses Cancel, so a misspelt answer in a data row
    // would cancel silently.
    const char *button = how == QLatin1String("with")      ? "continueWithReasonButton"
                         : how == QLatin1String("without") ? "continueWithoutReasonButton"
                                                           : "cancelButton";
    // The reason is typed only for "with"; the other two answers ignore the argument.
    if (how == QLatin1String("with"))
        QTest::keyClicks(sheet->findChild<QPlainTextEdit *>(QStringLiteral("reasonTextView")), reason);
    QTest::mouseClick(sheet->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    // Waiting for the sheet to go lets the caller check the state after the answer, not while the
    // sheet is still up.
    QTRY_VERIFY(!visibleWindowWith("reasonTextView"));
}

// The POST requests that the test service recorded for exactly this path, in the order it recorded
// them. An empty list is a valid answer and is how the cancelled restore is checked.
QList<FakeFamilySearchService::RecordedRequest> posts(SignedInWindow &w, const QString &path)
{
    QList<FakeFamilySearchService::RecordedRequest> found;
    for (const FakeFamilySearchService::RecordedRequest &r : w.service->requests)
        if (r.request.method == "POST" && r.path == path.toLatin1())
            found << r;
    return found;
}

// A body that is not a JSON object gives an empty object. Lookups in it then yield empty values,
// so a comparison fails with a readable message instead of crashing.
QJsonObject bodyOf(const FakeFamilySearchService::RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.request.body).object();
}

// The first widget of the given type that is open in this window, or null. A widget that is still
// listed but no longer open does not count, which lets the tests wait for a popover to close.
template<typename Widget>
Widget *openFloatingWidget(QWidget *window)
{
    for (BaseFloatingWidget *widget : BaseFloatingWidget::currentWidgetsInWindow(window))
        if (auto *found = qobject_cast<Widget *>(widget); found && found->isOpen())
            return found;
    return nullptr;
}

} // namespace

// Every test function, and every data row of one, builds its own SignedInWindow. The exact counts
// on the service, such as one created person or one restore request, depend on starting from none.
class TestFamilySearchStatusChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. The in-memory keychain keeps the sign-in away from the keychain
    // of the machine, and without animations the sheets and popovers do not need extra time to
    // appear or go.
    void initTestCase()
    {
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    // One run in which each step builds on the one before: of two duplicates, D02 is rejected and
    // D01 is merged, which leaves none. Rejecting comes first so that D01 is the only row when the
    // later steps take first().
    void duplicatesAreRejectedShownAndMerged()
    {
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-P01"));
        FamilySearchPersonStatusSectionedView *view =
            openStatusSheet(w, person, QStringLiteral("FamilySearchPersonStatusSectionedViewDuplicatesView"));
        QVERIFY(view);
        auto *section = qobject_cast<FamilySearchPersonStatusSectionedViewDuplicatesView *>(view->frontSectionView());
        FamilySearchPersonDuplicatesContentView *duplicates = section->duplicatesContentView();
        QCOMPARE(rowNames(duplicates->rowViews()),
                 (QStringList{QStringLiteral("duplicateRow-KW7S-D01"), QStringLiteral("duplicateRow-KW7S-D02")}));
        QWidget *first = rowNamed(duplicates->rowViews(), QStringLiteral("duplicateRow-KW7S-D01"));
        QVERIFY(first->findChild<QLabel *>(QStringLiteral("nameLabel"))->text().contains(QStringLiteral("Aksel Solvang")));
        // The button's name is the failure message, so a failing run tells which of the four is
        // hidden or disabled.
        for (QWidget *row : duplicates->rowViews())
            for (const char *button : {"mergeButton", "compareButton", "rejectMatchButton", "showContextButton"})
                QVERIFY2(buttonOf(row, button)->isVisible() && buttonOf(row, button)->isEnabled(), button);
        TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-duplicates"));

        // Going to another section and back shows the same list without building it again.
        QPointer<QWidget> kept = first;
        QVERIFY(showSection<FamilySearchPersonStatusSectionedViewChangeHistoryView>(view));
        QVERIFY(showSection<FamilySearchPersonStatusSectionedViewDuplicatesView>(view) == section);
        // The QPointer turns null when its widget is deleted. Comparing it with the first row
        // therefore shows that this is the same widget and not a new row with the same name.
        QVERIFY(kept && duplicates->rowViews().first() == kept);

        // Not a Match: the row goes, and FamilySearch is told.
        QTest::mouseClick(buttonOf(rowNamed(duplicates->rowViews(), QStringLiteral("duplicateRow-KW7S-D02")), "rejectMatchButton"),
                          Qt::LeftButton);
        QTRY_COMPARE(rowNames(duplicates->rowViews()), QStringList{QStringLiteral("duplicateRow-KW7S-D01")});
        // The row and the service are waited for separately, because the list can change before
        // the request has been recorded. The service keeps the rejected IDs under the person's ID.
        QTRY_COMPARE(w.service->notAMatches.value(QStringLiteral("KW7S-P01")), QStringList{QStringLiteral("KW7S-D02")});

        // The family of a duplicate: one click opens it, the next closes it.
        QPushButton *family = buttonOf(duplicates->rowViews().first(), "showContextButton");
        QTest::mouseClick(family, Qt::LeftButton);
        QTRY_VERIFY(openFloatingWidget<PersonContextWidget>(family->window()));
        QTest::mouseClick(family, Qt::LeftButton);
        QTRY_VERIFY(!openFloatingWidget<PersonContextWidget>(family->window()));

        // Merge: the duplicate goes into the person on FamilySearch, and the list follows.
        QTest::mouseClick(buttonOf(duplicates->rowViews().first(), "mergeButton"), Qt::LeftButton);
        // Holding a shared pointer here keeps the sheet alive for the isOpen() check after the
        // merge, even if the section has let go of it by then.
        std::shared_ptr<FamilySearchPersonMergeSheet> merge = section->mergeSheet();
        QVERIFY(merge && merge->isOpen());
        // The direction matters: the person the sheet was opened for survives and the duplicate is
        // merged into it. Swapped IDs would keep the wrong person.
        QCOMPARE(merge->personMergeView()->survivorFamilySearchPersonID(), QStringLiteral("KW7S-P01"));
        QCOMPARE(merge->personMergeView()->duplicateFamilySearchPersonID(), QStringLiteral("KW7S-D01"));
        // The button becomes enabled some time after the sheet has opened, so this waits up to 10
        // seconds instead of the 5 seconds that the QTRY macros allow by default.
        QTRY_VERIFY_WITH_TIMEOUT(merge->mergeButton()->isEnabled(), 10000);
        QTest::mouseClick(merge->mergeButton(), Qt::LeftButton);
        // Merging asks twice, first in an alert and then in the reason sheet. The request is
        // expected only after both are answered.
        QVERIFY(pressAlertButton(QStringLiteral("Merge")));
        answerReasonSheet(QStringLiteral("with"), QStringLiteral("Same birth"));
        // The service maps the merged duplicate to its survivor, so D01 is the key and P01 the
        // value.
        QTRY_COMPARE(w.service->mergedPersons.value(QStringLiteral("KW7S-D01")), QStringLiteral("KW7S-P01"));
        QTRY_VERIFY(!merge->isOpen());
        // Nothing is left to merge: the section goes, the sheet stays.
        QTRY_VERIFY(!view->sectionViewClassNames().contains(QStringLiteral("FamilySearchPersonStatusSectionedViewDuplicatesView")));
        // Compares the pointer as well, so a sheet that was closed and opened again would not
        // pass.
        QVERIFY(visibleStatusView() == view);
    }

    // The first column holds the words that answerReasonSheet understands; the second is both the
    // text typed and the message expected in the request.
    void changeHistoryRestoresWhereTheServiceAllows_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("with a reason") << "with" << "The earlier date was right";
        QTest::newRow("without a reason") << "without" << "";
        QTest::newRow("cancelled") << "cancel" << "";
    }

    void changeHistoryRestoresWhereTheServiceAllows()
    {
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP4"));
        FamilySearchPersonStatusSectionedView *view =
            openStatusSheet(w, person, QStringLiteral("FamilySearchPersonStatusSectionedViewChangeHistoryView"));
        QVERIFY(view);
        auto *section = qobject_cast<FamilySearchPersonStatusSectionedViewChangeHistoryView *>(view->frontSectionView());
        FamilySearchChangeHistoryContentView *changes = section->changeHistoryContentView();
        // Newest first; the person's creation cannot be restored.
        QCOMPARE(rowNames(changes->rowViews()),
                 (QStringList{QStringLiteral("changeRow-CH-KW7S-GP4-2"), QStringLiteral("changeRow-CH-KW7S-GP4-1")}));
        // Both row pointers belong to the list as first loaded. After a restore they are not used
        // again, because the history is read anew.
        QWidget *latest = changes->rowViews().at(0);
        QWidget *created = changes->rowViews().at(1);
        QVERIFY(buttonOf(latest, "restoreChangeButton") && buttonOf(latest, "restoreChangeButton")->isVisible());
        QVERIFY(!buttonOf(created, "restoreChangeButton"));
        QVERIFY(latest->findChild<QLabel *>(QStringLiteral("detailLabel"))->text().contains(QStringLiteral("church book")));
        QVERIFY(!changes->emptyListLabel()->isVisible());
        // The window looks the same in all three data rows at this point, so the picture is taken
        // in only one of them.
        if (answer == QLatin1String("with"))
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-change-history"));

        // The contributor's card opens from the row, and closes on the second click.
        QPushButton *agent = buttonOf(latest, "showAgentButton");
        QCOMPARE(agent->text(), QStringLiteral("Bertil Haug"));
        QTest::mouseClick(agent, Qt::LeftButton);
        QTRY_VERIFY(openFloatingWidget<FamilySearchDisplayAgentWidget>(agent->window()));
        QTest::mouseClick(agent, Qt::LeftButton);
        QTRY_VERIFY(!openFloatingWidget<FamilySearchDisplayAgentWidget>(agent->window()));

        QTest::mouseClick(buttonOf(latest, "restoreChangeButton"), Qt::LeftButton);
        answerReasonSheet(answer, reason);
        // The path contains the ID of the change, so the counts below cover requests for this
        // change alone.
        const QString restore = FamilySearchRoutes::path(FamilySearchRoutes::ChangeRestore, QStringLiteral("CH-KW7S-GP4-2"));
        if (answer == QLatin1String("cancel")) {
            // That nothing is sent cannot be waited for, so a fixed 200 ms gives an unwanted
            // request the time to show up before the count is taken.
            runEventLoop(200);
            QCOMPARE(posts(w, restore).size(), 0);
            // Cancelling must leave the change restorable, so the row still has an enabled Restore
            // button.
            QVERIFY(buttonOf(changes->rowViews().at(0), "restoreChangeButton")->isEnabled());
            return;
        }
        QTRY_COMPARE(w.service->restoredChanges, QStringList{QStringLiteral("CH-KW7S-GP4-2")});
        QCOMPARE(posts(w, restore).size(), 1);
        // In the "without a reason" row the expected text is empty. A missing changeMessage also
        // reads as an empty string, so the check accepts both a missing and an empty one.
        QCOMPARE(bodyOf(posts(w, restore).first()).value(QStringLiteral("attribution")).toObject()
                     .value(QStringLiteral("changeMessage")).toString(),
                 reason);
        // The history reads again: the restore is the newest change, the restored one stays
        // without Restore.
        QTRY_VERIFY(view->frontSectionView() && !view->handler()->isBusy());
        // Section and content view are fetched again because the reload may have replaced them;
        // the earlier pointers must not be used past this point.
        section = showSection<FamilySearchPersonStatusSectionedViewChangeHistoryView>(view);
        QVERIFY(section);
        changes = section->changeHistoryContentView();
        // The two changes from the start plus the restore itself make three rows.
        QTRY_COMPARE(changes->rowViews().size(), 3);
        QCOMPARE(changes->rowViews().first()->objectName(), QStringLiteral("changeRow-CH-KW7S-GP4-2-R"));
        for (QWidget *row : changes->rowViews())
            QVERIFY2(!buttonOf(row, "restoreChangeButton"), qPrintable(row->objectName()));
    }

    // Both rows use the first name Aksel, so the surname alone decides whether the service finds
    // matches: "Aksel Solvang" has some, "Aksel Quistgaard" has none.
    void uploadHintFollowsTheMatches_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("hint");
        QTest::newRow("FamilySearch knows persons like it") << "Solvang" << true;
        QTest::newRow("no one like it") << "Quistgaard" << false;
    }

    void uploadHintFollowsTheMatches()
    {
        QFETCH(QString, surname);
        QFETCH(bool, hint);
        SignedInWindow w;
        // With an empty ID the person stays without a FamilySearch link, which is what makes the
        // sheet offer the Upload section.
        Person *person = w.linkPerson(QString());
        person->setFirstName(QStringLiteral("Aksel"));
        person->setLastName(surname);
        w.context->processPendingChanges();
        w.context->closeUndoGroup();
        FamilySearchPersonStatusSectionedView *view =
            openStatusSheet(w, person, QStringLiteral("FamilySearchPersonStatusSectionedViewUploadView"));
        QVERIFY(view);
        auto *upload = qobject_cast<FamilySearchPersonStatusSectionedViewUploadView *>(view->frontSectionView());
        // The hint points to the Matches tab, so the two must appear and disappear together. A
        // hint without the tab would lead nowhere.
        QCOMPARE(upload->checkMatchesTabLabel()->isVisible(), hint);
        QCOMPARE(view->sectionViewClassNames().contains(QStringLiteral("FamilySearchPersonStatusSectionedViewMatchesView")), hint);
        // Uploading stays possible in both cases; known matches add the hint but do not block the
        // button.
        QVERIFY(upload->uploadButton()->isVisible() && upload->uploadButton()->isEnabled());
        if (hint)
            TestSupport::grabToPng(view->window(), QStringLiteral("familysearch-person-status-upload"));
    }

    void uploadAddsThePersonAndLinksItInOneUndoStep_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("uploaded") << "with";
        QTest::newRow("cancelled") << "cancel";
    }

    void uploadAddsThePersonAndLinksItInOneUndoStep()
    {
        QFETCH(QString, answer);
        SignedInWindow w;
        Person *person = w.linkPerson(QString());
        person->setFirstName(QStringLiteral("Ingrid"));
        person->setLastName(QStringLiteral("Quistgaard"));
        person->setBirthDate(QStringLiteral("3 MAR 1931"));
        w.context->processPendingChanges();
        // Closing the undo group puts the name and birth date in a step of their own. Without it
        // the single undo at the end could take the name back along with the link.
        w.context->closeUndoGroup();
        FamilySearchPersonStatusSectionedView *view =
            openStatusSheet(w, person, QStringLiteral("FamilySearchPersonStatusSectionedViewUploadView"));
        QVERIFY(view);
        auto *upload = qobject_cast<FamilySearchPersonStatusSectionedViewUploadView *>(view->frontSectionView());
        QTest::mouseClick(upload->uploadButton(), Qt::LeftButton);
        // Checked directly after the click, while the reason sheet is still to be answered: the
        // button is off so that the same person cannot be uploaded twice.
        QVERIFY(!upload->uploadButton()->isEnabled());
        answerReasonSheet(answer, QStringLiteral("From my grandmother's papers"));
        if (answer == QLatin1String("cancel")) {
            runEventLoop(200);
            QVERIFY(w.service->createdPersons.isEmpty());
            QCOMPARE(person->familySearchID(), QString());
            // After a cancelled upload the person has no ID and the button is on again, so the
            // user can make another attempt.
            QVERIFY(upload->uploadButton()->isEnabled());
            return;
        }
        QTRY_COMPARE(w.service->createdPersons.size(), 1);
        // The service assigns the ID, so the test reads it from there and then waits until the
        // local person carries the same one.
        const QString id = w.service->createdPersons.first();
        QTRY_COMPARE(person->familySearchID(), id);
        const QJsonObject body = bodyOf(posts(w, FamilySearchRoutes::Persons).first());
        const QJsonObject sent = body.value(QStringLiteral("persons")).toArray().first().toObject();
        // The request nests every value in lists: first person, first name, first name form. Its
        // full text is the first and last name joined by a space.
        QCOMPARE(sent.value(QStringLiteral("names")).toArray().first().toObject().value(QStringLiteral("nameForms"))
                     .toArray().first().toObject().value(QStringLiteral("fullText")).toString(),
                 QStringLiteral("Ingrid Quistgaard"));
        // The birth date is the only fact set above, so it is the first in the list. It is
        // compared with the person's cached date rather than with the literal typed in, so the
        // check does not depend on how that date is written.
        QCOMPARE(sent.value(QStringLiteral("facts")).toArray().first().toObject().value(QStringLiteral("date")).toObject()
                     .value(QStringLiteral("original")).toString(),
                 person->cachedBirthDate());
        QCOMPARE(body.value(QStringLiteral("attribution")).toObject().value(QStringLiteral("changeMessage")).toString(),
                 QStringLiteral("From my grandmother's papers"));
        // The sheet now shows the linked person: no Upload any more.
        QTRY_VERIFY(!view->handler()->isBusy());
        QTRY_VERIFY(!view->sectionViewClassNames().contains(QStringLiteral("FamilySearchPersonStatusSectionedViewUploadView")));
        // Upload gives way to Compare, which needs a person on both sides and so shows that the
        // sheet has taken up the new link.
        QTRY_VERIFY(view->sectionViewClassNames().contains(QStringLiteral("FamilySearchPersonStatusSectionedViewCompareView")));
        // One undo takes the link back.
        w.context->undo();
        // The undone change has to be processed before the person is read. The surname must
        // survive, which shows that the undo covered the link and not the edits made before it.
        w.context->processPendingChanges();
        QCOMPARE(person->familySearchID(), QString());
        QCOMPARE(person->lastName(), QStringLiteral("Quistgaard"));
    }

    // The link must not depend on the sheet: the request is under way when the sheet closes, and
    // the person still has to receive the new ID.
    void uploadStillLinksThePersonWhenTheSheetClosesMeanwhile()
    {
        SignedInWindow w;
        Person *person = w.linkPerson(QString());
        person->setFirstName(QStringLiteral("Ingrid"));
        person->setLastName(QStringLiteral("Quistgaard"));
        w.context->processPendingChanges();
        w.context->closeUndoGroup();
        FamilySearchPersonStatusSectionedView *view =
            openStatusSheet(w, person, QStringLiteral("FamilySearchPersonStatusSectionedViewUploadView"));
        QVERIFY(view);
        auto *upload = qobject_cast<FamilySearchPersonStatusSectionedViewUploadView *>(view->frontSectionView());
        // Set only after the sheet has loaded, so opening is not slowed down. With 400 ms per
        // answer the upload is still unanswered when Done is clicked.
        w.service->answerDelayMilliseconds = 400;
        QTest::mouseClick(upload->uploadButton(), Qt::LeftButton);
        answerReasonSheet(QStringLiteral("without"));
        // Several buttons in the window may share this name, so the visible one is searched for;
        // if more than one is visible, the last wins.
        QPushButton *done = nullptr;
        for (QPushButton *button : view->window()->findChildren<QPushButton *>(QStringLiteral("doneButton")))
            if (button->isVisible())
                done = button;
        QVERIFY(done);
        QTest::mouseClick(done, Qt::LeftButton);
        // From here on neither view nor upload may be used, since closing can delete them. The
        // remaining checks read only the service and the person.
        QTRY_VERIFY(!visibleStatusView());
        QTRY_COMPARE(w.service->createdPersons.size(), 1);
        QTRY_COMPARE(person->familySearchID(), w.service->createdPersons.first());
    }
};

// The moc include that follows is required because the Q_OBJECT class is declared in this source
// file and not in a header.
ALR_TEST_MAIN(TestFamilySearchStatusChanges)
#include "tst_familysearchstatuschanges.moc"
