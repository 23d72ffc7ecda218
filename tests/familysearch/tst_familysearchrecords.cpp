// FamilySearch record hints of a local person: the list with its status, the record page in a
// browser signed in by its cookies, attaching the record as a source (on FamilySearch, as a new
// local source, to an existing one) and the hint's status. The browser itself runs under Xvfb.

#include "FamilySearchSignedInWindow.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/database/Question.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/model/Source.h"
#include "core/web/KeychainManager.h"
#include "familysearch/FamilySearchAskForReasonSheet.h"
#include "familysearch/FamilySearchRecordsContentView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "support/TestSupport.h"

#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QMenu>
#include <QTextBrowser>

#include <unistd.h>


using namespace FamilySearchTesting;

namespace {

// CI runs as root, where the engine's sandbox cannot start: the tests turn it off there.
const bool s_webEnginePrepared = [] {
    // The variable must be in place before the engine starts, so it is set while this file's
    // globals are initialised, ahead of main. A value already in the environment is kept, and a
    // user other than root keeps the sandbox.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

// Shows a view for the person and lets the event loop run until the first list has arrived. The
// caller ends it with teardown() and delete while the SignedInWindow still exists, because the
// view works with that window's manager.
FamilySearchRecordsContentView *recordsView(SignedInWindow &w, Person *person)
{
    auto *view = new FamilySearchRecordsContentView(w.manager(), w.window.get());
    view->setGeometry(20, 50, 1120, 680);
    view->show();
    view->raise();
    view->setPerson(person);
    // At most 300 rounds of 10 ms, about three seconds. After that the view is returned even if it
    // is still updating, so a stuck update shows up as a failure in the calling test and not as a
    // hang.
    for (int i = 0; i < 300 && view->isUpdating(); ++i)
        runEventLoop(10);
    return view;
}

// Selects by a real click in the first column, so the view reacts as it does to a user.
// visualRect() is in viewport coordinates, which is why the click goes to the viewport and not to
// the table; the row has to be scrolled into view.
void selectRow(FamilySearchRecordsContentView *view, int row)
{
    AquaSelectionInfoTableView *table = view->recordMatchesTableView();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 0)).center());
    runEventLoop(30);
}

// Triggers the action directly without opening the menu, so no popup has to be handled. The item
// is a zero-based position: 1 makes a new local source, 2 asks for an existing one. Reordering the
// menu means changing the callers.
void chooseAttachMenuItem(FamilySearchRecordsContentView *view, int item)
{
    QMenu *menu = view->attachPopupButton()->menu();
    menu->actions().at(item)->trigger();
}

// Counts the sources of the whole tree, not those of one person. The tests compare it with an
// earlier count, since the tree may already hold sources.
int sourcesIn(ManagedObjectContext *context)
{
    return int(context->allObjectsOfEntity(QStringLiteral("Source")).size());
}

// Looks through all top-level widgets, because a sheet need not be a child of the view. Hidden
// buttons of the same name are passed over. It polls for about two seconds and then gives null,
// which the caller must check before clicking.
QPushButton *visibleButton(const QString &name)
{
    for (int i = 0; i < 200; ++i) {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (QPushButton *button : top->findChildren<QPushButton *>(name))
                if (button->isVisible())
                    return button;
        runEventLoop(10);
    }
    return nullptr;
}

// Decides which of the two record page tests runs: one skips itself when this is true, the other
// when it is false.
bool browserRuns()
{
    return FamilySearchWebView::isAvailable();
}

} // namespace

// Each test that needs a window builds its own SignedInWindow, so requests, opened addresses and
// changes to the tree do not carry over. The user defaults are shared by the whole process.
class TestFamilySearchRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before the tests. With the in-memory backend, signing in does not depend on
        // the system's key store, and without animations the short fixed waits below are enough.
        KeychainManager::sharedKeychainManager().useInMemoryBackend();
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void recordPagesStayOnTheRecordDomain_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shown");
        QTest::newRow("https on the domain") << "records.example.org" << "https://records.example.org/ark:/1" << true;
        QTest::newRow("https on a host of the domain") << "records.example.org" << "https://www.records.example.org/x" << true;
        QTest::newRow("plain http on the domain") << "records.example.org" << "http://records.example.org/ark:/1" << false;
        QTest::newRow("another site") << "records.example.org" << "https://example.com/" << false;
        QTest::newRow("a look-alike domain") << "records.example.org" << "https://evilrecords.example.org/" << false;
        QTest::newRow("a file") << "records.example.org" << "file:///etc/passwd" << false;
        QTest::newRow("a script") << "records.example.org" << "javascript:alert(1)" << false;
        QTest::newRow("http to the loopback test service") << "127.0.0.1" << "http://127.0.0.1:8080/ark:/1" << true;
        // Plain http is accepted for the loopback address itself. A loopback domain in the
        // settings does not open http to other hosts.
        QTest::newRow("http to another address") << "127.0.0.1" << "http://10.0.0.1/ark:/1" << false;
    }

    void recordPagesStayOnTheRecordDomain()
    {
        QFETCH(QString, domain);
        QFETCH(QString, address);
        QFETCH(bool, shown);
        // The domain is read from the user defaults, so each row sets it before asking. It is
        // removed afterwards, or the tests that follow would judge record pages by this row's
        // domain.
        UserDefaults::standardUserDefaults().setString(FamilySearchSettings::RecordPagesDomainKey, domain);
        QCOMPARE(FamilySearchRecordsContentView::isRecordPageURL(QUrl(address)), shown);
        UserDefaults::standardUserDefaults().removeObjectForKey(FamilySearchSettings::RecordPagesDomainKey);
    }

    void hintsFollowTheSelection_data()
    {
        // The enum value travels as an int, a type QFETCH knows without registration, and is cast
        // back in the test.
        QTest::addColumn<int>("tree");
        QTest::newRow("sample tree") << int(SignedInWindow::Sample);
        QTest::newRow("10 000 persons") << int(SignedInWindow::Large);
    }

    void hintsFollowTheSelection()
    {
        QFETCH(int, tree);
        SignedInWindow w{SignedInWindow::Tree(tree)};
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP2"));
        // While the list updates, everything is locked and the table spins.
        w.service->answerDelayMilliseconds = 300;
        // Built here without recordsView(), which returns only after the update and would miss the
        // locked state. No event loop runs between setPerson() and the checks, so the lock has to
        // be set within that call.
        auto *view = new FamilySearchRecordsContentView(w.manager(), w.window.get());
        view->setGeometry(20, 50, 1120, 680);
        view->show();
        view->setPerson(person);
        QVERIFY(view->isUpdating());
        QVERIFY(!view->recordMatchesTableView()->isEnabled());
        QVERIFY(view->recordMatchesTableView()->progressIndicatorIsVisible());
        for (QWidget *control : std::initializer_list<QWidget *>{view->attachPopupButton(), view->attachAsSourceOnFamilySearchButton(),
                                                                  view->changeStatusPopupButton(), view->webViewOpenLinkInBrowserButton()})
            QVERIFY(!control->isEnabled());
        QTRY_VERIFY(!view->isUpdating());
        // The later requests, such as the status change, are answered without the delay again.
        w.service->answerDelayMilliseconds = 0;
        QVERIFY(view->recordMatchesTableView()->isEnabled());
        QCOMPARE(view->recordMatches().size(), 2);
        QAbstractItemModel *model = view->recordMatchesTableView()->model();
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Norway, Church Books, Voss 1890"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Not reviewed"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Attached"));
        // The list is loaded but no row is selected yet, so there is no record to attach.
        QVERIFY(!view->attachPopupButton()->isEnabled());

        // The status pop-up follows the selection; the record's address is shown.
        for (const auto &[row, status] : {std::pair{0, "Not reviewed"}, std::pair{1, "Attached"}, std::pair{0, "Not reviewed"}}) {
            // Row 0 comes twice: going 0, 1, 0 shows that the pop-up also returns to the earlier
            // status and does not keep "Attached".
            selectRow(view, row);
            QCOMPARE(view->changeStatusPopupButton()->currentText(), QLatin1String(status));
            QTRY_COMPARE(view->urlTextField()->text(), view->recordMatches().at(row).recordLink);
            QVERIFY(view->attachPopupButton()->isEnabled());
        }
        // No selection: no spinner, no address.
        view->recordMatchesTableView()->selectionModel()->clearSelection();
        runEventLoop(50);
        QVERIFY(view->urlTextField()->text().isEmpty());
        QVERIFY(!view->webViewProgressIndicator()->isVisible());
        QVERIFY(!view->changeStatusPopupButton()->isEnabled());

        // Changing the status is sent and the list shows it.
        selectRow(view, 0);
        // The End key moves the pop-up to its last entry, "Not a match", by the same path as a
        // user's choice.
        view->changeStatusPopupButton()->setFocus();
        QTest::keyClick(view->changeStatusPopupButton(), Qt::Key_End);
        const QString statusPath = FamilySearchRoutes::path(FamilySearchRoutes::RecordMatch, QStringLiteral("R-1890-VOSS-117"));
        // Exactly one request: had the selection changes above, which also move the pop-up, sent a
        // status for this record, the count would be higher.
        QTRY_COMPARE(w.requestsTo(statusPath, "POST"), 1);
        QTRY_COMPARE(model->index(0, 1).data().toString(), QStringLiteral("Not a match"));
        // The selection has to survive the refresh of the list, or the next action would have no
        // record.
        QCOMPARE(view->selectedRecordMatch()->familySearchID, QStringLiteral("R-1890-VOSS-117"));
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-records"));
        view->teardown();
        delete view;
    }

    void attachingMakesSourcesAndCitations()
    {
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP2"));
        FamilySearchRecordsContentView *view = recordsView(w, person);
        selectRow(view, 0);
        // Both counts are the baseline for the steps below. With S sources and C citations: S+1
        // and C+1 after the new source, S and C after undo, then S and C+1 after the existing
        // source.
        const int sources = sourcesIn(w.context);
        const int citations = int(person->sourceRelations().size());

        // As a new local source: a source and a citation, one undo step.
        chooseAttachMenuItem(view, 1);
        QTRY_VERIFY(openAlert());
        QVERIFY(openAlert()->text().contains(QStringLiteral("attached")));
        QVERIFY(pressAlertButton());
        QCOMPARE(sourcesIn(w.context), sources + 1);
        QCOMPARE(int(person->sourceRelations().size()), citations + 1);
        auto *relation = person->sourceRelations().back();
        auto *source = static_cast<Source *>(relation->toOne(QStringLiteral("source")));
        QCOMPARE(source->title(), QStringLiteral("Norway, Church Books, Voss 1890"));
        QCOMPARE(relation->value(QStringLiteral("page")).toString(), view->recordMatches().at(0).recordLink);
        // One undo must take back both objects; with two steps one of the counts would still be
        // too high. The relation and source pointers are not used after this.
        w.context->undo();
        QCOMPARE(sourcesIn(w.context), sources);
        QCOMPARE(int(person->sourceRelations().size()), citations);

        // To an existing source: picked in the source picker.
        auto *existing = static_cast<Source *>(w.context->allObjectsOfEntity(QStringLiteral("Source")).front());
        chooseAttachMenuItem(view, 2);
        QTRY_VERIFY(view->sourceSelectionWidget());
        SourceSelectionWidget *picker = view->sourceSelectionWidget();
        picker->setSelectedObjects({existing});
        // The button becomes enabled only once the picker has taken in the selection; a click
        // before that would do nothing.
        QTRY_VERIFY(picker->confirmButton() && picker->confirmButton()->isEnabled());
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(openAlert());
        QVERIFY(openAlert()->informativeText().contains(existing->title()));
        QVERIFY(pressAlertButton());
        QCOMPARE(sourcesIn(w.context), sources);
        QCOMPARE(int(person->sourceRelations().size()), citations + 1);
        QCOMPARE(person->sourceRelations().back()->toOne(QStringLiteral("source")), existing);

        // On FamilySearch: after the reason, sent to the service.
        const QString attachPath = FamilySearchRoutes::path(FamilySearchRoutes::RecordMatchAttachment, QStringLiteral("R-1890-VOSS-117"));
        QTest::mouseClick(view->attachAsSourceOnFamilySearchButton(), Qt::LeftButton);
        QPushButton *cancel = visibleButton(QStringLiteral("cancelButton"));
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // A request that must not come cannot be waited for, so a wrongly sent one gets 100 ms to
        // arrive before the count is checked.
        runEventLoop(100);
        QCOMPARE(w.requestsTo(attachPath, "POST"), 0);
        QTest::mouseClick(view->attachAsSourceOnFamilySearchButton(), Qt::LeftButton);
        QPushButton *without = visibleButton(QStringLiteral("continueWithoutReasonButton"));
        QVERIFY(without);
        QTest::mouseClick(without, Qt::LeftButton);
        QTRY_COMPARE(w.requestsTo(attachPath, "POST"), 1);
        QTRY_COMPARE(view->recordMatchesTableView()->model()->index(0, 1).data().toString(), QStringLiteral("Attached"));
        view->teardown();
        delete view;
    }

    void recordPageWithoutTheBrowserOpensInTheBrowser()
    {
        if (browserRuns())
            QSKIP("The embedded browser runs here: the record page is shown in it.");
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP2"));
        FamilySearchRecordsContentView *view = recordsView(w, person);
        QTextBrowser *standIn = view->webView()->textBrowser();
        QVERIFY(standIn);
        selectRow(view, 0);
        const QString link = view->recordMatches().at(0).recordLink;
        // No blank page: the page is offered for the browser, and its link takes it there.
        QTRY_VERIFY(standIn->toPlainText().contains(link));
        QVERIFY(standIn->toPlainText().contains(QStringLiteral("browser")));
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-records-page-without-browser"));
        QTextCursor cursor(standIn->document());
        // Three characters into the link, so the click lands on it and not at its edge: a link
        // starting at 40 gives position 43. The check above that the text contains the link must
        // come first, since a failed search gives -1 and the click would go to position 2.
        cursor.setPosition(int(standIn->toPlainText().indexOf(link)) + 3);
        QTest::mouseClick(standIn->viewport(), Qt::LeftButton, {}, standIn->cursorRect(cursor).center());
        QTRY_COMPARE(w.opened.size(), 1);
        QCOMPARE(w.opened.last(), QUrl(link));
        // The service has seen no page request, so the view did not fetch the page itself.
        QCOMPARE(w.service->recordPageCookies.size(), 0);
        // Open in Browser does the same.
        QVERIFY(view->webViewOpenLinkInBrowserButton()->isEnabled());
        QTest::mouseClick(view->webViewOpenLinkInBrowserButton(), Qt::LeftButton);
        // The count has to reach 2 first; the address is the same as before, so last() alone would
        // also match the earlier entry.
        QTRY_COMPARE(w.opened.size(), 2);
        QCOMPARE(w.opened.last(), QUrl(link));
        view->teardown();
        delete view;
    }

    void recordPageOpensSignedIn()
    {
        if (!browserRuns())
            QSKIP("The embedded browser runs only where there is a window system (the Xvfb run).");
        SignedInWindow w;
        Person *person = w.linkPerson(QStringLiteral("KW7S-GP2"));
        FamilySearchRecordsContentView *view = recordsView(w, person);
        QVERIFY(view->webView()->usesWebEngine());
        // Cookies are stored asynchronously. Selecting a row starts the page, so it has to wait
        // for them, or the first request could leave without the session.
        QTRY_VERIFY_WITH_TIMEOUT(view->cookiesAreSet(), 10000);
        selectRow(view, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!w.service->recordPageCookies.isEmpty(), 20000);
        // The very first request carried the session and the notice preference, and nothing else.
        QVERIFY(!w.manager()->sessionID().isEmpty());
        // The maps are compared as a whole, so an extra cookie fails as much as a missing one. The
        // session was checked to be non-empty first, or an empty value could match an empty value.
        const QMap<QString, QString> expected{{QStringLiteral("fssessionid"), w.manager()->sessionID()},
                                              {QStringLiteral("notice_preferences"), QStringLiteral("2:")}};
        QCOMPARE(w.service->recordPageCookies.first(), expected);
        QTRY_VERIFY_WITH_TIMEOUT(!view->webView()->isLoading(), 20000);
        QCOMPARE(view->webView()->url(), QUrl(view->recordMatches().at(0).recordLink));
        QVERIFY(view->webViewOpenLinkInBrowserButton()->isEnabled());
        // The page's own script cannot read the cookies.
        QTRY_VERIFY_WITH_TIMEOUT(!w.service->recordPageScriptCookies.isEmpty(), 20000);
        // The wait above is for a report to arrive, this line for its content: an empty list means
        // the script has not reported, an empty string that it saw no cookies.
        QCOMPARE(w.service->recordPageScriptCookies.first(), QString());
        // Another host gets none of them.
        QTRY_VERIFY_WITH_TIMEOUT(!w.service->recordPageOtherHostCookies.isEmpty(), 20000);
        QCOMPARE(w.service->recordPageOtherHostCookies.first(), QString());
        runEventLoop(500);
        TestSupport::grabToPng(w.window.get(), QStringLiteral("familysearch-records-page"));

        // A link for a new window goes to the browser; the page stays.
        const QUrl page = view->webView()->url();
        // The page's only link is the first stop of the keyboard.
        QWidget *engine = view->webView()->engineView();
        QVERIFY(engine);
        // The engine takes keyboard input in an inner widget, given as the focus proxy. Keys sent
        // to the outer view might not reach the page.
        QWidget *target = engine->focusProxy() ? engine->focusProxy() : engine;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Tab);
        // The page handles keys in another process, so the focus needs a moment to reach the link
        // before Return follows it.
        runEventLoop(200);
        QTest::keyClick(target, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w.opened.isEmpty(), 10000);
        QCOMPARE(w.opened.last().path(), QStringLiteral("/elsewhere"));
        // Leaves time for an unwanted navigation of the view itself to show before the address is
        // compared.
        runEventLoop(300);
        QCOMPARE(view->webView()->url(), page);
        view->teardown();
        delete view;
    }
};

ALR_TEST_MAIN(TestFamilySearchRecords)
#include "tst_familysearchrecords.moc"
