// The web search pane as a user works it: the form (the stored site, greyed fields that keep
// their text, filled from the person picked in the list), the person splitter, and, with the
// web engine on a display, searches against a local server, typed addresses, a refused port,
// the page again when going back (its form data sent again), and the page's context menu
// writing selected text into the person, one undo step each. No test reaches the internet.

#include "app/MainWindow.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "controls/WebPageView.h"
#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/core/SectionedListTableViewConnector.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "controls/AquaSelectionContextualTableView.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "controls/ButtonBarPopUpButton.h"
#include "platform/UserDefaults.h"
#include "research/BaseSearchEngine.h"
#include "research/WebSearchPane.h"
#include "research/WebSearchPane_SearchParameters.h"
#include "research/WebSearchPane_WebView.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrlQuery>
#ifdef ARBORLORE_HAS_WEBENGINE
#include <QWebEngineView>
#endif

#include <unistd.h>

namespace {

// A namespace-scope constant is initialised before main runs, and that is the reason for the
// lambda: the web engine has to be prepared before the application object exists. The value itself
// carries no information.
const bool s_webEnginePrepared = [] {
    WebPageView::prepareBeforeApplicationStarts();
    // Chromium refuses to start as root with its sandbox on, which is how tests often run in a
    // container. A value already in the environment is left as it is.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Without a stored profile, cookies and cache of one run cannot affect the next.
    WebSearchPane_WebView::setUsesPersistentProfile(false);
    return true;
}();

using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;
// Upper bound for a page load, not a delay: the waits that use it end as soon as their condition
// holds.
constexpr int LoadTimeoutMilliseconds = 30000;

// For work that offers no condition to wait for, such as queued layout and deferred updates. The
// default 8 rounds take at least 120 ms, and 20 rounds at least 300 ms. Where a condition exists,
// the QTRY macros are the better choice.
void settle(int rounds = 8)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(15);
    }
}

// Tests that load pages skip themselves when this is false. Those on the form, the list and the
// menu's items need no page and run regardless.
bool engineUsable()
{
    return WebPageView::isAvailable() && QGuiApplication::platformName() != QLatin1String("offscreen");
}

// A field without an opacity effect is drawn at full strength, so it counts as 1.0. Usable fields
// may therefore have an effect set to 1.0 or none at all.
double opacity(QWidget *field)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(field->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

} // namespace

// A test opens a tree and a window, works through mouse and key events, and leaves the teardown to
// cleanup. The window and the package are new for each test, while the server and the stored
// settings last for the whole run, so a site chosen in one test is still chosen in the next unless
// it is reset.
class TestWebSearchPane : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Gives every tree its own file name, Search1, Search2 and so on, because packages of earlier
    // tests are still in the shared temporary directory.
    int m_count = 0;
    // Declared before the window on purpose: members are destroyed in reverse order, so the window
    // goes first and does not outlive the context it was given.
    std::unique_ptr<CoreDataPackageController> m_package;
    std::unique_ptr<MainWindow> m_window;
    // Not owned here. openTree sets both people anew for each package, so use them only while that
    // package is open.
    Person *m_anna = nullptr;
    Person *m_ole = nullptr;
    // Keeps its routes for the whole run; the recorded requests are cleared after each test.
    FakeHttpServer m_server;

    // Needs an open package: there is no check for a missing one.
    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }

    void openTree()
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Search%1.alrpkg").arg(++m_count))));
        // open() reports through its return value, and null stands for success.
        QVERIFY(m_package->open().isNull());
        m_anna = Person::createNewPerson(context());
        m_anna->setFirstName(QStringLiteral("Anna"));
        m_anna->setNameMiddle(QStringLiteral("Maria"));
        m_anna->setLastName(QStringLiteral("Berg"));
        m_anna->setBirthDate(QStringLiteral("1850"));
        m_anna->setBirthPlace(QStringLiteral("Oslo"));
        m_ole = Person::createNewPerson(context());
        m_ole->setFirstName(QStringLiteral("Ole"));
        m_ole->setLastName(QStringLiteral("Hansen"));
        // Stored with the month in capitals, while the form is later expected to show "4 Jan
        // 1910", so this date also tests the conversion for display.
        m_ole->setDeathDate(QStringLiteral("4 JAN 1910"));
        m_ole->setDeathPlace(QStringLiteral("Bergen"));
        context()->processPendingChanges();
        // Ends the undo step that holds the set-up. Otherwise the first edit of a test could join
        // it, and the count of one new step per edit would not hold.
        context()->closeUndoGroup();
    }
    // A failing QVERIFY in here leaves this helper but not the calling test, which runs on with
    // the failure recorded. Callers therefore check the pane they get afterwards.
    void openFunction(const QString &function)
    {
        auto *sidebar = m_window->categoryAndFunctionSelectionView();
        FunctionRow *row = nullptr;
        for (FunctionRow *candidate : sidebar->functionsContainerView()->currentCategoryView()->functionViews())
            if (candidate->paneCategoryBaseFunction()->functionIdentifier() == function)
                row = candidate;
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        // Opening a function builds a whole pane, hence the longer wait.
        settle(20);
    }
    // Gives null when the window does not appear or another pane is showing, and the test has to
    // check for it: QVERIFY returns without a value, so it cannot be used in a function that
    // returns one.
    WebSearchPane *openPane()
    {
        // A tree that is already open is kept. Tests use this to prepare the tree first, or to
        // open a second window on the same people.
        if (!m_package)
            openTree();
        m_window = std::make_unique<MainWindow>(context(), nullptr, QStringLiteral("Tree"));
        m_window->resize(1300, 820);
        m_window->initializeContent();
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        openFunction(QStringLiteral("WebSearch"));
        return pane();
    }
    // Asks the window each time, since moving to another function changes the current pane. Gives
    // null when there is no window or the pane is of another type.
    WebSearchPane *pane() const
    {
        return m_window ? qobject_cast<WebSearchPane *>(m_window->pathPaneContainerController()->currentPaneController())
                        : nullptr;
    }
    void closeWindow()
    {
        // teardown has to come before the window is destroyed. The check lets a test close the
        // window itself and cleanup call this again.
        if (m_window)
            m_window->teardown();
        m_window.reset();
    }
    // Clicks the person's row in the list.
    void pickInList(Person *person)
    {
        SectionedPersonListSubViewController *list = pane()->sectionedPersonList();
        QVERIFY(list);
        // The controller can hold more than one list view. Those that are hidden or have no
        // connector are passed over, since a click there would not be one the user could make.
        for (SectionedListView *view : list->view()->findChildren<SectionedListView *>()) {
            if (!view->isVisible() || !view->tableViewConnector())
                continue;
            SectionedListTableViewConnector *rows = view->tableViewConnector();
            for (int row = 0; row < rows->numberOfRows(); ++row) {
                // Rows are matched by object and not by name, so rows that stand for something
                // else are simply skipped.
                if (rows->rowItemAtRow(row).object != person)
                    continue;
                QTableView *table = view->tableView();
                const QModelIndex index = table->model()->index(row, 0);
                // A row outside the visible part has its rectangle outside the viewport, and the
                // click would miss it.
                table->scrollTo(index);
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
                settle();
                return;
            }
        }
        // Reached only when no visible list has the person, as a successful click returns from
        // inside the loop.
        QFAIL(qPrintable(QStringLiteral("no row for ") + person->fullName()));
    }
    // Steps by the engine's tag, the item data, and not by the position in the pop-up. Down is
    // pressed while the current tag is too small and Up while it is too large, so this depends on
    // the tags rising along the list.
    void chooseEngine(const QString &className)
    {
        QComboBox *engines = pane()->searchParameters()->searchEnginesPopUpButton();
        const int tag = int(BaseSearchEngine::searchEngineClassNames().indexOf(className));
        // As from the keyboard: focus the pop-up and step to the site.
        engines->setFocus();
        while (engines->currentData().toInt() != tag) {
            // At the end of the list a key press changes nothing. Leaving the loop then lets the
            // comparison below fail instead of pressing keys forever.
            const int before = engines->currentIndex();
            QTest::keyClick(engines, engines->currentData().toInt() < tag ? Qt::Key_Down : Qt::Key_Up);
            if (engines->currentIndex() == before)
                break;
        }
        QCOMPARE(engines->currentData().toInt(), tag);
    }
    // A second call with the same path replaces the first answer.
    void serve(const QByteArray &path, const QByteArray &html)
    {
        FakeHttpServer::Route route;
        route.body = html;
        route.contentType = "text/html; charset=utf-8";
        m_server.routes.insert(path, route);
    }
    // loadsBefore has to be read before the click or key press that starts the load. True means
    // that the load has ended, not that it worked: a refused connection also stops the spinner, so
    // the caller checks the outcome.
    bool waitForLoad(WebSearchPane_WebView *page, int loadsBefore)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < LoadTimeoutMilliseconds) {
            // A spinner at rest is not enough, as it also rests before the load begins. The higher
            // count proves that a new load was started.
            if (page->loadsStarted() > loadsBefore && !page->progressIndicator()->isAnimating())
                return true;
            // qWait keeps the event loop running; a plain sleep would stop the very load being
            // waited for.
            QTest::qWait(50);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        DateParser::initDateParser();
        UserDefaults::standardUserDefaults().setString(
            DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("en"));
        // Without animations, positions and opacities have their final values when they are
        // checked.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // Has to come before the loop below: the base address contains the port, which is known
        // once the server listens. The loop cuts off that address's final slash.
        QVERIFY(m_server.listen());
        // Every site of the pane is the local server here.
        for (const QString &name : BaseSearchEngine::searchEngineClassNames())
            UserDefaults::standardUserDefaults().setString(BaseSearchEngine::endpointDefaultsKey(name),
                                                           m_server.baseUrl().toString().chopped(1));
        // The large type makes the words an easy target for the right-click later on. One text
        // reads as a date and the other does not, which decides which menu items appear.
        serve("/page", "<html><head><title>Parish records</title></head><body>"
                       "<p id='date' style='font-size:40px'>12 March 1850</p>"
                       "<p id='name' style='font-size:40px'>Kristiane</p></body></html>");
    }
    void cleanup()
    {
        // The order matters: the window works on the package's context, so it is closed first,
        // then the package is closed, and then it is released. This runs after failed and skipped
        // tests too.
        closeWindow();
        if (m_package)
            m_package->close();
        m_package.reset();
        // Tests look at the first recorded request, which must be one of their own.
        m_server.requests.clear();
    }

    void aFreshStartSearchesTheNorwegianArchivesAndGreysWhatItCannotUse()
    {
        // An earlier test may have stored another site. Removing the setting brings back the
        // choice of a first start.
        UserDefaults::standardUserDefaults().removeObjectForKey(
            QStringLiteral("WebSearchPane_WebSearchPane_SearchParameters_selectedSearchEngineIndex"));
        WebSearchPane *p = openPane();
        QVERIFY(p);
        WebSearchPane_SearchParameters *form = p->searchParameters();
        QVERIFY(form);
        // Tag 7 is the eighth engine in the fixed list, counted from 0, and the next check but one
        // confirms its class.
        QCOMPARE(form->searchEnginesPopUpButton()->currentData().toInt(), 7);
        QCOMPARE(form->searchEnginesPopUpButton()->count(), 16);
        QCOMPARE(form->currentSearchEngineClass()->className(), QStringLiteral("ArkivverketSearchEngine"));
        // This engine's capabilities are 111100, so exactly the two death fields are greyed, both
        // switched off and drawn at half strength.
        for (QLineEdit *greyed : {form->deathDateNameField(), form->deathPlaceNameField()}) {
            QVERIFY(!greyed->isEnabled());
            QCOMPARE(opacity(greyed), 0.5);
        }
        for (QLineEdit *usable : {form->firstNameField(), form->birthDateNameField(), form->birthPlaceNameField(),
                                  form->lastNameField()}) {
            QVERIFY(usable->isEnabled());
            QCOMPARE(opacity(usable), 1.0);
        }
        // A greyed field keeps what was typed, and it still goes to the engine.
        pickInList(m_ole);
        QCOMPARE(form->deathPlaceNameField()->text(), QStringLiteral("Bergen"));
        QCOMPARE(form->searchDictionary().value(WebSearchKeys::DeathPlace), QStringLiteral("Bergen"));
        QVERIFY(!TestSupport::grabToPng(m_window.get(), QStringLiteral("websearch-pane-form")).isEmpty());
        // Another site: its choice is what the next pane starts with, before anything is shown.
        chooseEngine(QStringLiteral("GoogleSearchEngine"));
        // This site can use all six criteria, so the death place comes back to life with the text
        // it held while it was greyed.
        QVERIFY(form->deathPlaceNameField()->isEnabled());
        QCOMPARE(opacity(form->deathPlaceNameField()), 1.0);
        QCOMPARE(form->deathPlaceNameField()->text(), QStringLiteral("Bergen"));
        // Closes the window but keeps the tree, so the new pane can know the site from the stored
        // setting alone and not from the old form.
        closeWindow();
        WebSearchPane *again = openPane();
        QVERIFY(again);
        QCOMPARE(again->searchParameters()->currentSearchEngineClass()->className(), QStringLiteral("GoogleSearchEngine"));
    }

    void pickingAPersonFillsTheForm()
    {
        WebSearchPane *p = openPane();
        QVERIFY(p);
        WebSearchPane_SearchParameters *form = p->searchParameters();
        pickInList(m_anna);
        QCOMPARE(form->firstNameField()->text(), QStringLiteral("Anna"));
        QCOMPARE(form->middleNameField()->text(), QStringLiteral("Maria"));
        QCOMPARE(form->lastNameField()->text(), QStringLiteral("Berg"));
        QCOMPARE(form->birthDateNameField()->text(), QStringLiteral("1850"));
        QCOMPARE(form->birthPlaceNameField()->text(), QStringLiteral("Oslo"));
        QCOMPARE(form->deathDateNameField()->text(), QString());
        // The pane's description remembers the person, too. The variant holds a BaseObject
        // pointer, so it has to be read as that type and the person cast to match; asking for a
        // Person pointer might not find it.
        QCOMPARE(p->functionPaneDescription()->attribute(WebSearchPane::PersonObjectKey).value<BaseObject *>(),
                 static_cast<BaseObject *>(m_anna));
        // The second pick has to replace the first person completely. This one has no middle name,
        // so "Maria" must disappear and not linger in the form.
        pickInList(m_ole);
        QCOMPARE(form->firstNameField()->text(), QStringLiteral("Ole"));
        QCOMPARE(form->middleNameField()->text(), QString());
        QCOMPARE(form->deathDateNameField()->text(), QStringLiteral("4 Jan 1910"));
        QCOMPARE(form->deathPlaceNameField()->text(), QStringLiteral("Bergen"));
    }

    void anEditPanesFurtherViewsOpenTheSearchForItsPerson()
    {
        // The window is built by hand here, because openPane would go straight to the web search
        // instead of the edit pane.
        openTree();
        m_window = std::make_unique<MainWindow>(context(), nullptr, QStringLiteral("Tree"));
        m_window->resize(1300, 820);
        m_window->initializeContent();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        openFunction(QStringLiteral("EditPerson"));
        BaseFunctionPaneController *editPane = m_window->pathPaneContainerController()->currentPaneController();
        QVERIFY(editPane);
        ButtonBarPopUpButton *furtherViews = editPane->bottomBarButtonForChartsAndReports();
        QVERIFY(furtherViews && furtherViews->fallbackMenu());
        QAction *webSearch = nullptr;
        // The entry is found by its data, which does not depend on the language of its visible
        // text.
        for (QAction *action : furtherViews->fallbackMenu()->actions())
            if (action->data().toString() == QLatin1String("WebSearchPane"))
                webSearch = action;
        QVERIFY(webSearch);
        QVERIFY(webSearch->isEnabled());
        // Read before the entry is triggered: afterwards the web search is the current pane and
        // the edit pane may be gone.
        const QVariant person = editPane->functionPaneDescription()->attribute(QStringLiteral("rootObject"));
        webSearch->trigger();
        settle(20);
        WebSearchPane *p = pane();
        QVERIFY(p);
        auto *shown = p->functionPaneDescription()->attribute(WebSearchPane::PersonObjectKey).value<BaseObject *>();
        // The edit pane picks its person itself, so either one will do. If its description names a
        // person, the next check demands exactly that one.
        QVERIFY(shown == m_anna || shown == m_ole);
        if (person.isValid())
            QCOMPARE(shown, person.value<BaseObject *>());
        QCOMPARE(p->searchParameters()->lastNameField()->text(), static_cast<Person *>(shown)->lastName());
    }

    void thePersonListStaysBetween190And260Wide()
    {
        WebSearchPane *p = openPane();
        QVERIFY(p);
        FunctionPaneContainerViewSplitterView *splitter = nullptr;
        // Found by identifier, as the container can have other splitters, such as the one under
        // the form.
        for (auto *candidate : p->functionPaneContainerView()->findChildren<FunctionPaneContainerViewSplitterView *>())
            if (candidate->identifier() == WebSearchPane::PersonSplitterIdentifier)
                splitter = candidate;
        QVERIFY(splitter);
        auto listWidth = [&] { return p->sectionedPersonList()->view()->width(); };
        // Moves in ten steps, 40 pixels each for a drag of 400, because one jump would not look
        // like a real drag. The distance is far more than the 70 pixels between the two limits, so
        // each drag runs into one of them.
        const auto drag = [&](int dx) {
            const QPoint start = splitter->rect().center();
            QTest::mousePress(splitter, Qt::LeftButton, {}, start);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(splitter, start + QPoint(dx * step / 10, 0));
            QTest::mouseRelease(splitter, Qt::LeftButton, {}, start + QPoint(dx, 0));
            settle();
        };
        // Dragging to the left widens the list, so it lies on the right of the splitter. A few
        // pixels below the limit are allowed in both directions.
        drag(-400);
        QVERIFY2(listWidth() >= 255 && listWidth() <= 260, qPrintable(QString::number(listWidth())));
        drag(400);
        QVERIFY2(listWidth() >= 185 && listWidth() <= 190, qPrintable(QString::number(listWidth())));
        // The form keeps its height.
        QCOMPARE(p->searchParameters()->view()->height(), WebSearchPane::ParametersSplitterPosition - 1);
        drag(-400);
    }

    void aSearchLoadsTheSitesAddressAndAFailureSaysSo()
    {
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        serve("/search.php", "<html><body>results</body></html>");
        WebSearchPane *p = openPane();
        QVERIFY(p);
        pickInList(m_anna);
        chooseEngine(QStringLiteral("OpenArchSearchEngine"));
        WebSearchPane_WebView *page = p->webView();
        // The count before the click, which waitForLoad needs to tell the new load from earlier
        // ones.
        int loads = page->loadsStarted();
        QTest::mouseClick(p->searchParameters()->searchButton(), Qt::LeftButton);
        QVERIFY(waitForLoad(page, loads));
        // The request may be noted a little later than the page reports its end, so this waits and
        // does not check once.
        QTRY_VERIFY(!m_server.requests.isEmpty());
        const FakeHttpServer::Request request = m_server.requests.first();
        QCOMPARE(request.method, QByteArray("GET"));
        // The joints are still plus signs because QUrlQuery leaves them as they are. The birth
        // place is absent, as this site cannot use it.
        QCOMPARE(QUrlQuery(QUrl(QString::fromLatin1(request.target))).queryItemValue(QStringLiteral("name")),
                 QStringLiteral("Anna+Maria+Berg+1850"));
        QVERIFY(page->addressTextField()->text().contains(QStringLiteral("/search.php?name=Anna+Maria+Berg+1850")));
        QVERIFY(!page->statusLabel()->isVisible());
        // A refused port stops the spinner and says so.
        loads = page->loadsStarted();
        page->addressTextField()->clear();
        // Typed without a scheme, as users do, so this also covers completing the address. The
        // load still counts as started and ended, and just the status label tells that it failed.
        QTest::keyClicks(page->addressTextField(), QStringLiteral("127.0.0.1:9/nothing"));
        QTest::keyClick(page->addressTextField(), Qt::Key_Return);
        QVERIFY(waitForLoad(page, loads));
        QTRY_VERIFY(page->statusLabel()->isVisible());
        QVERIFY(!page->progressIndicator()->isAnimating());
        QVERIFY(!page->statusLabel()->text().isEmpty());
    }

    void goingBackToThePaneSendsItsFormAgain()
    {
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
        serve("/wiki/Special:SearchPerson", "<html><body>people</body></html>");
        WebSearchPane *p = openPane();
        QVERIFY(p);
        pickInList(m_anna);
        chooseEngine(QStringLiteral("WikiTreeSearchEngine"));
        int loads = p->webView()->loadsStarted();
        QTest::mouseClick(p->searchParameters()->searchButton(), Qt::LeftButton);
        QVERIFY(waitForLoad(p->webView(), loads));
        // The page's own requests (its icon) aside.
        auto searches = [&] {
            QList<FakeHttpServer::Request> found;
            for (const FakeHttpServer::Request &request : m_server.requests)
                if (request.target == "/wiki/Special:SearchPerson")
                    found << request;
            return found;
        };
        QTRY_COMPARE(searches().size(), 1);
        QCOMPARE(searches().first().method, QByteArray("POST"));
        // Compares the beginning only, so fields further on may change. First and middle name
        // share one value, and the last name and birth year follow.
        QVERIFY(searches().first().body.startsWith("wpFirst=Anna%20Maria&wpLast=Berg&wpBirthDate=1850"));
        openFunction(QStringLiteral("EditPerson"));
        // Goes back through the history and not through the sidebar, since returning to the stored
        // page is what should repeat the search.
        m_window->pathPaneContainerController()->functionPaneDescriptionContainer()->goBackInHistory();
        settle(20);
        // The pane is asked for again: the pointer from the start of the test may belong to a pane
        // that has been replaced.
        QVERIFY(pane());
        QTRY_COMPARE_WITH_TIMEOUT(searches().size(), 2, LoadTimeoutMilliseconds);
        QCOMPARE(searches().at(1).method, QByteArray("POST"));
        // The second body has to equal the first byte for byte, so the form data was kept with the
        // page and not lost on the way back.
        QCOMPARE(searches().at(1).body, searches().at(0).body);
    }

    void selectedTextGoesIntoThePerson_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("dateItems");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        // The page says "12 March 1850" and the expected text is the display form with a short
        // month, so the selection is read as a date and not copied as it stands.
        QTest::newRow("birth date") << "date" << "_WebSearchPane_WebView_SetAsBirthDate" << true << "birthDate" << "12 Mar 1850";
        QTest::newRow("death date") << "date" << "_WebSearchPane_WebView_SetAsDeathDate" << true << "deathDate" << "12 Mar 1850";
        QTest::newRow("first name") << "name" << "_WebSearchPane_WebView_SetAsFirstName" << false << "firstName" << "Kristiane";
        QTest::newRow("birth place") << "name" << "_WebSearchPane_WebView_SetAsBirthPlace" << false << "birthPlace" << "Kristiane";
        // A note is not a value of the person but an object of its own, and the key "note" makes
        // the test look there.
        QTest::newRow("note") << "name" << "_WebSearchPane_WebView_AddAsNote" << false << "note" << "Kristiane";
    }
    void selectedTextGoesIntoThePerson()
    {
        QFETCH(QString, element);
        QFETCH(QString, item);
        QFETCH(bool, dateItems);
        QFETCH(QString, key);
        QFETCH(QString, written);
        if (!engineUsable())
            QSKIP("the web engine needs a display here");
#ifdef ARBORLORE_HAS_WEBENGINE
        WebSearchPane *p = openPane();
        QVERIFY(p);
        pickInList(m_ole);
        WebSearchPane_WebView *page = p->webView();
        const int loads = page->loadsStarted();
        // The base address ends with a slash, so the page's name is simply added to it.
        QTest::keyClicks(page->addressTextField(), m_server.baseUrl().toString() + QStringLiteral("page"));
        QTest::keyClick(page->addressTextField(), Qt::Key_Return);
        QVERIFY(waitForLoad(page, loads));
        auto *view = qobject_cast<QWebEngineView *>(page->webEngineView());
        QVERIFY(view && view->isVisible());
        // The user selects the words, then right-clicks them.
        bool selected = false;
        // Runs in the page and answers later through the callback, so the test waits for the flag.
        // The script selects the element's text and returns a point 20 pixels in from its left
        // edge at half its height, which lies on the words.
        view->page()->runJavaScript(
            QStringLiteral("var e = document.getElementById('%1'); var r = document.createRange();"
                           "r.selectNodeContents(e); var s = window.getSelection(); s.removeAllRanges(); s.addRange(r);"
                           "var b = e.getBoundingClientRect(); [b.left + 20, b.top + b.height / 2];")
                .arg(element),
            [&](const QVariant &result) {
                const QVariantList xy = result.toList();
                // Anything but two numbers means that the script failed, and then no point is
                // stored.
                if (xy.size() == 2)
                    view->setProperty("clickPoint", QPoint(xy.at(0).toInt(), xy.at(1).toInt()));
                selected = true;
            });
        QTRY_VERIFY(selected);
        const QPoint point = view->property("clickPoint").toPoint();
        // The page is drawn in a child widget that takes the focus for the view. Mouse events have
        // to go to that widget to reach the page.
        QWidget *target = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(target, Qt::RightButton, {}, point);
        QMenu *menu = nullptr;
        // The menu opens after the page has answered what lies under the pointer, so it has to be
        // awaited. The extra brackets make the assignment a single condition for the macro.
        QTRY_VERIFY_WITH_TIMEOUT((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())), 10000);
        QStringList names;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            names << action->objectName();
            QVERIFY(action->isVisible());
            if (action->objectName() == item)
                chosen = action;
        }
        QCOMPARE(names.contains(QStringLiteral("_WebSearchPane_WebView_SetAsBirthDate")), dateItems);
        QVERIFY(names.contains(QStringLiteral("_WebSearchPane_WebView_AddAsNote")));
        // A selection that is no date loses the two date items, so 8 becomes 6. The exact count
        // also shows that no entries of the browser itself are left in the menu.
        QCOMPARE(names.size(), dateItems ? 8 : 6); // only our items
        if (QTest::currentDataTag() == QByteArray("birth date"))
        {
            QVERIFY(!TestSupport::grabToPng(m_window.get(), QStringLiteral("websearch-pane-page")).isEmpty());
            QVERIFY(!TestSupport::grabToPng(menu, QStringLiteral("websearch-pane-menu")).isEmpty());
        }
        QVERIFY(chosen);
        // Read just before the action, so the difference afterwards is due to this edit alone.
        const int undoSteps = context()->undoStack()->count();
        chosen->trigger();
        menu->close();
        settle();
        // Reads the person anew at each call, so it serves after the edit and again after the
        // undo. Dates go through the display conversion, because the stored text may be written
        // differently.
        auto stored = [&] {
            if (key == QLatin1String("note"))
                return m_ole->notes().empty() ? QString() : m_ole->notes().front()->value(QStringLiteral("text")).toString();
            return key.endsWith(QLatin1String("Date"))
                       ? DateParser::displayStringForDateString(m_ole->value(key).toString())
                       : m_ole->value(key).toString();
        };
        QCOMPARE(stored(), written);
        // One step and no more: a single undo must take the whole change back.
        QCOMPARE(context()->undoStack()->count(), undoSteps + 1);
        // The form shows what the person holds now.
        WebSearchPane_SearchParameters *form = p->searchParameters();
        if (key == QLatin1String("firstName"))
            QCOMPARE(form->firstNameField()->text(), written);
        if (key == QLatin1String("birthDate"))
            QCOMPARE(form->birthDateNameField()->text(), written);
        if (key == QLatin1String("birthPlace"))
            QCOMPARE(form->birthPlaceNameField()->text(), written);
        context()->undo();
        settle();
        // Asks only that the new value is gone. For a note this means an empty text, as the person
        // has no other notes.
        QVERIFY(stored() != written);
#endif
    }

    void aReadOnlyTreeOffersNoMenu()
    {
        openTree();
        // Set before the pane is built, so the pane knows the tree as read-only from its start.
        context()->setReadOnly(true);
        WebSearchPane *p = openPane();
        QVERIFY(p);
        pickInList(m_anna);
        // Calls the menu builder directly with a selected text, so this needs no page and runs
        // without a display. The text is a date, for which the full set of items would otherwise
        // appear.
        QVERIFY(p->webView()->menuItemsToUseForContextualMenu(QStringLiteral("12 March 1850"), this).isEmpty());
        // The same pane offers the items again at once, so the state is looked up for each menu
        // and not remembered.
        context()->setReadOnly(false);
        QCOMPARE(p->webView()->menuItemsToUseForContextualMenu(QStringLiteral("12 March 1850"), this).size(), 11); // 8 items, 3 separators
    }
};

ALR_TEST_MAIN(TestWebSearchPane)
#include "tst_websearchpane.moc"
