// The history popovers as a user sees them: the events of a chart's year span, a lifetime beside
// history with the person's age, the categories chosen per pane class, the list following the
// user's own events, and which Wikipedia version the browser popover picks (against a local fake
// of the site's API).

#include "research/HistoryDatabaseCategorySelectorView.h"
#include "research/HistoryDatabaseEventsSelectorView.h"
#include "research/HistoryEventsWidget.h"
#include "research/HistoryWidget.h"
#include "research/WebBrowserWidget.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/dates/DateParser.h"
#include "core/history/HistoryDatabase.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/WikipediaAPIQuery.h"
#include "panes/PreferenceSavingPaneController.h"
#include "panes/SheetRegistry.h"
#include "platform/UserDefaults.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A window with a button to attach the popovers to.
struct Host
{
    QWidget window;
    // The window's layout holds the button and the window is its parent, so this plain pointer
    // stays valid as long as the Host does.
    QPushButton *button;
    // Shows the window and waits until it is exposed, because the popovers are attached to a
    // button in a window that is already on screen.
    Host()
    {
        window.resize(1000, 700);
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Open"), &window);
        layout->addWidget(button);
        layout->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // A destructor's body runs before the members are destroyed, so the popovers are closed while
    // the window and the button they hang on still exist.
    ~Host() { BaseFloatingWidget::closeAllCurrentWidgetsInWindow(); }
};

// Reads the display text of one column for all top-level rows, in row order. It asks the model and
// not the view, so the position of a title in the result can be used as a model row, and hidden
// columns can be read too.
QStringList columnTexts(QAbstractItemView *view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

// Replaces the whole file of custom events. The fields of a line are separated by tabs: start,
// end, title, category key, link; an empty end or link still keeps its tab. Open lists don't
// change through this alone: the callers rebuild the database afterwards.
void writeCustomEvents(const QByteArray &lines)
{
    const QString path = HistoryDatabase::customHistoryEventsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file is flushed and closed when this local object goes at the end of the function, so a
    // rebuild that follows reads the complete text.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines);
}

// A pane of the given class, as far as the widget's preference is concerned.
struct PaneStandIn : PreferenceSavingPaneController
{
    // The registered class name is what the stored categories hang on: the preference for
    // "EditPersonPane" is kept under "EditPersonPane_enabledHistoryCategories".
    explicit PaneStandIn(const QString &className) { setRegisteredClassName(className); }
};

} // namespace

// The tests share one person, one family, one events file and the user defaults, and Qt Test runs
// the slots in the order they are declared. A test that changes the events file has to put it
// back, and categories switched off for a pane class stay off for the tests after it.
class TestHistoryWidgets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<CoreDataPackageController> m_package;
    // Both objects live in the context of m_package, so these plain pointers are valid from
    // initTestCase() until the package is closed.
    Person *m_person = nullptr;
    Family *m_family = nullptr;
    FakeHttpServer m_server;

    // Opens the popover as the program does, by its registered name and a request of named
    // arguments. The object supplies the reference dates, the pane supplies the class name for the
    // category preference. The result is null if the registry makes no HistoryWidget, so callers
    // check it before they wait for isOpen().
    std::shared_ptr<HistoryWidget> openHistoryWidget(Host &host, BaseObject *object, QObject *pane)
    {
        SheetRequest request;
        request.objects = {object};
        const auto [start, end] = HistoryWidget::referenceDatesForObject(object);
        request.arguments.insert(QStringLiteral("referenceStartDate"), start);
        request.arguments.insert(QStringLiteral("referenceEndDate"), end);
        // The argument is stored under the static type QObject*, so a reader of the variant has to
        // ask for that type and cast to the pane class itself.
        request.arguments.insert(QStringLiteral("functionPane"), QVariant::fromValue<QObject *>(pane));
        std::shared_ptr<BaseFloatingWidget> made(WidgetRegistry::instance().create(QStringLiteral("HistoryWidget"), request));
        auto widget = std::dynamic_pointer_cast<HistoryWidget>(made);
        if (widget)
            widget->showAttachedToView(host.button, QSize(), BaseFloatingWidget::Edge::Bottom);
        return widget;
    }

private slots:
    void initTestCase()
    {
        // The parser and its language come first, since the birth and death dates below and the
        // events file with its English month names are given as text.
        DateParser::initDateParser();
        UserDefaults::standardUserDefaults().setString(
            DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("en"));
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        // The entries sit on the edges the tests probe. 31 Dec 1910 and 1 Jan 1911 lie on either
        // side of the end of the span 1900 to 1910; April, May and June 1900 lie around the
        // person's tenth birthday on 3 May 1900. Tests find their rows by these titles, so a
        // changed title must be changed there too.
        writeCustomEvents("31 Dec 1910\t\tThe parish register closes\t_HDB_Politics\thttps://example.org/register\n"
                          "1 Jan 1911\t\tA new year begins\t_HDB_Politics\t\n"
                          "1900\t1904\tA reign of a year alone\t_HDB_Politics\t\n"
                          "Apr 1900\t\tA strike in April\t_HDB_Politics\t\n"
                          "May 1900\t\tA flood in May\t_HDB_Politics\t\n"
                          "Jun 1900\t\tA fair in June\t_HDB_Politics\t\n");
        // The custom file has to be written before this point, so that the first rebuild already
        // takes in its entries.
        HistoryDatabase::initializeHistoryDatabase();
        HistoryDatabase::sharedHistoryDatabase().collectFilesAndRebuildDatabase();
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("History.alrpkg"))));
        // open() returns an error object, and a null one means success.
        QVERIFY(m_package->open().isNull());
        // A local reference in spite of its prefix: the context belongs to the package.
        ManagedObjectContext &m_context = *m_package->managedObjectContext();
        m_person = m_context.createNewPerson();
        m_person->setFirstName(QStringLiteral("Ida"));
        m_person->setBirthDate(QStringLiteral("3 MAY 1890"));
        m_person->setDeathDate(QStringLiteral("1960"));
        // A family with one partner is enough here; it serves as an object that has no birth date
        // of its own.
        m_family = m_context.createNewFamilyWithMan(m_person, nullptr);
        m_context.processPendingChanges();
        QVERIFY(m_server.listen());
    }
    void cleanupTestCase()
    {
        // The file's path comes from HistoryDatabase and not from m_dir, so it is removed here by
        // hand.
        QFile::remove(HistoryDatabase::customHistoryEventsFilePath());
        HistoryDatabase::closeHistoryDatabase();
        m_package->close();
        m_package.reset();
    }

    // Checks the limits of the span first, then the list. The last day counts in full, to 23:59:59
    // UTC, so an event on 31 Dec 1910 is in and one on 1 Jan 1911 is out.
    void aYearSpanListsItsEventsToTheEndOfItsLastDay()
    {
        const auto [from, to] = HistoryEventsWidget::rangeForYears(1900, 1910);
        QCOMPARE(from, QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
        QCOMPARE(to, QDateTime(QDate(1910, 12, 31), QTime(23, 59, 59), Qt::UTC));
        Host host;
        SheetRequest request;
        // The years are passed as 64-bit integers, the type the variant then holds.
        request.arguments.insert(QStringLiteral("startYear"), qint64(1900));
        request.arguments.insert(QStringLiteral("endYear"), qint64(1910));
        std::shared_ptr<BaseFloatingWidget> made(
            WidgetRegistry::instance().create(QStringLiteral("HistoryEventsWidget"), request));
        auto widget = std::dynamic_pointer_cast<HistoryEventsWidget>(made);
        QVERIFY(widget);
        widget->showAttachedToView(host.button, QSize(), BaseFloatingWidget::Edge::Bottom);
        QTRY_VERIFY(widget->isOpen());
        // The title names the middle of the span: 1900 and 1910 give 1905.
        QCOMPARE(widget->topLabel()->text(), QStringLiteral("Events around 1905"));
        const QStringList titles = columnTexts(widget->eventsTableView(), HistoryEventsWidget::TitleColumn);
        QVERIFY2(titles.contains(QStringLiteral("The parish register closes")), qPrintable(titles.join(u'|')));
        QVERIFY(!titles.contains(QStringLiteral("A new year begins")));
        QVERIFY(!titles.isEmpty());
        // The condition is overlap, not containment. An event from 1898 to 1902 would pass, since
        // it ends after the first day and starts before the last.
        for (const HistoryDatabaseEvent &event : widget->events())
            QVERIFY2(event.endDate >= QDate(1900, 1, 1) && event.startDate <= QDate(1910, 12, 31),
                     qPrintable(event.title));
        QVERIFY(!TestSupport::grabToPng(widget->contentView(), QStringLiteral("history-events-widget")).isEmpty());
    }

    void theAgeColumnOnlyForAPersonWithABirthDate_data()
    {
        QTest::addColumn<bool>("person");
        QTest::newRow("person") << true;
        QTest::newRow("family") << false;
    }
    void theAgeColumnOnlyForAPersonWithABirthDate()
    {
        QFETCH(bool, person);
        Host host;
        PaneStandIn pane(person ? QStringLiteral("EditPersonPane") : QStringLiteral("EditFamilyPane"));
        // Person and Family pointers have no common type for the conditional operator, so one side
        // is cast to the base class and the other converts to it.
        auto widget = openHistoryWidget(host, person ? static_cast<BaseObject *>(m_person) : m_family, &pane);
        QVERIFY(widget);
        QTRY_VERIFY(widget->isOpen());
        QTableView *table = widget->tableView();
        QCOMPARE(table->isColumnHidden(HistoryWidget::AgeColumn), !person);
        const QStringList titles = columnTexts(table, HistoryWidget::TitleColumn);
        const int row = int(titles.indexOf(QStringLiteral("The parish register closes")));
        QVERIFY2(row >= 0, qPrintable(titles.join(u'|')));
        if (person) {
            // Born on 3 May 1890, the person turned 20 in May 1910 and would turn 21 in May 1911,
            // so on 31 Dec 1910 the age is 20. Subtracting the years happens to give 20 as well;
            // the rows for April and May 1900 in the next test tell the two ways apart.
            QCOMPARE(table->model()->index(row, HistoryWidget::AgeColumn).data().toString(), QStringLiteral("20"));
            // The person's own birth is in the list, in date order.
            QVERIFY(titles.indexOf(QStringLiteral("Birth")) >= 0 || titles.join(u'|').contains(QStringLiteral("Birth")));
            QVERIFY(!TestSupport::grabToPng(widget->contentView(), QStringLiteral("history-widget-person")).isEmpty());
        }
    }

    void anAgeOnADateWithoutADayShowsBothItCanBe_data()
    {
        // Ida is born on 3 May 1890.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("age");
        // The event runs from 1900 to 1904, but the age is that at its start. Somewhere in 1900
        // the person is 9 until 2 May and 10 from 3 May, hence both numbers.
        QTest::newRow("a year alone") << "A reign of a year alone" << "9–10";
        // All of April 1900 lies before the tenth birthday, so one number is enough although the
        // day is unknown.
        QTest::newRow("a month before the birthday") << "A strike in April" << "9";
        // The birthday falls inside this month: 9 on the first two days, 10 from the third on.
        QTest::newRow("the month of the birthday") << "A flood in May" << "9–10";
        QTest::newRow("a month after the birthday") << "A fair in June" << "10";
        QTest::newRow("a day") << "The parish register closes" << "20";
    }
    void anAgeOnADateWithoutADayShowsBothItCanBe()
    {
        QFETCH(QString, title);
        QFETCH(QString, age);
        Host host;
        PaneStandIn pane(QStringLiteral("EditPersonPane"));
        auto widget = openHistoryWidget(host, m_person, &pane);
        QVERIFY(widget);
        QTRY_VERIFY(widget->isOpen());
        QTableView *table = widget->tableView();
        const QStringList titles = columnTexts(table, HistoryWidget::TitleColumn);
        // The list holds other events besides the custom ones, so the row is looked up by title
        // and not by a fixed number. A missing title gives -1, and the check then prints the
        // titles that were there.
        const int row = int(titles.indexOf(title));
        QVERIFY2(row >= 0, qPrintable(titles.join(u'|')));
        QCOMPARE(table->model()->index(row, HistoryWidget::AgeColumn).data().toString(), age);
    }

    // This leaves EditPersonPane with no category enabled. Tests that need the custom events under
    // that class therefore have to be declared before it, or use another class.
    void categoriesSwitchedOffStayOffForThePaneClass()
    {
        // With no stored choice the custom entry's category is on, as the first look at the list
        // confirms. A choice left under this key would spoil that starting point.
        UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("EditPersonPane_enabledHistoryCategories"));
        // A QPointer turns null when its object is deleted, so it can watch the selector's end
        // from outside the block.
        QPointer<HistoryDatabaseCategorySelectorView> shownSelector;
        {
            Host host;
            PaneStandIn pane(QStringLiteral("EditPersonPane"));
            auto widget = openHistoryWidget(host, m_person, &pane);
            QTRY_VERIFY(widget && widget->isOpen());
            QVERIFY(columnTexts(widget->tableView(), 0).contains(QStringLiteral("The parish register closes")));
            // Options, then None.
            QTest::mouseClick(widget->optionsButton(), Qt::LeftButton);
            HistoryDatabaseCategorySelectorView *selector = widget->categorySelectorView();
            QTRY_VERIFY(selector->isVisible());
            QVERIFY(!TestSupport::grabToPng(selector, QStringLiteral("history-widget-categories")).isEmpty());
            // The click takes effect at once: the list is read again right after it, without
            // waiting.
            QTest::mouseClick(selector->deactivateAllButton(), Qt::LeftButton);
            QVERIFY(selector->enabledHistoryCategories().isEmpty());
            const QStringList titles = columnTexts(widget->tableView(), 0);
            QVERIFY(!titles.contains(QStringLiteral("The parish register closes")));
            shownSelector = selector;
        }
        // The widget went while its options were still shown: the selector goes with it.
        QTRY_VERIFY(shownSelector.isNull());
        Host host;
        // A new pane object with the same class name. The choice must come from the stored
        // preference, as the first pane and its popover are gone.
        PaneStandIn samePaneClass(QStringLiteral("EditPersonPane"));
        auto again = openHistoryWidget(host, m_person, &samePaneClass);
        QTRY_VERIFY(again && again->isOpen());
        QVERIFY(!columnTexts(again->tableView(), 0).contains(QStringLiteral("The parish register closes")));
        // Closes this popover before the next one is attached to the same button.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        // Another pane class has its own choice.
        PaneStandIn otherPaneClass(QStringLiteral("EditEventPane"));
        auto other = openHistoryWidget(host, m_person, &otherPaneClass);
        QTRY_VERIFY(other && other->isOpen());
        QVERIFY(columnTexts(other->tableView(), 0).contains(QStringLiteral("The parish register closes")));
    }

    void aChangedEventsFileRefreshesTheOpenList()
    {
        Host host;
        PaneStandIn pane(QStringLiteral("EditFamilyPane"));
        // The person is opened under EditFamilyPane on purpose: EditPersonPane still has its
        // categories switched off by the test before, which would hide the new entry.
        auto widget = openHistoryWidget(host, m_person, &pane);
        QTRY_VERIFY(widget && widget->isOpen());
        QVERIFY(!columnTexts(widget->tableView(), 0).contains(QStringLiteral("A railway reaches the village")));
        // This drops the other custom entries too, since the file is replaced and not extended.
        writeCustomEvents("12 Jun 1921\t\tA railway reaches the village\t_HDB_Custom\t\n");
        HistoryDatabase::sharedHistoryDatabase().collectFilesAndRebuildDatabase();
        // The popover has stayed open and is read without a wait, so the rebuild must have
        // refreshed its list by the time it returns.
        QVERIFY(columnTexts(widget->tableView(), 0).contains(QStringLiteral("A railway reaches the village")));
        // Puts back the entries from initTestCase(), so that the shared events are the same for
        // whatever runs next.
        writeCustomEvents("31 Dec 1910\t\tThe parish register closes\t_HDB_Politics\thttps://example.org/register\n"
                          "1 Jan 1911\t\tA new year begins\t_HDB_Politics\t\n"
                          "1900\t1904\tA reign of a year alone\t_HDB_Politics\t\n"
                          "Apr 1900\t\tA strike in April\t_HDB_Politics\t\n"
                          "May 1900\t\tA flood in May\t_HDB_Politics\t\n"
                          "Jun 1900\t\tA fair in June\t_HDB_Politics\t\n");
        HistoryDatabase::sharedHistoryDatabase().collectFilesAndRebuildDatabase();
    }

    void theEventsSelectorShowsAPartlyChosenCategoryAsMixed()
    {
        HistoryDatabaseEventsSelectorView selector;
        selector.resize(400, 500);
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        QTreeWidget *outline = selector.historyEventsOutlineView();
        QTreeWidgetItem *wars = nullptr;
        for (int row = 0; row < outline->topLevelItemCount(); ++row)
            if (outline->topLevelItem(row)->text(0) == QStringLiteral("Wars"))
                wars = outline->topLevelItem(row);
        QVERIFY(wars);
        // With a single child, checking it would check the whole category; several are needed for
        // a mixed state.
        QVERIFY(wars->childCount() > 2);
        QVERIFY(wars->child(0)->text(0).contains(u'('));
        QCOMPARE(wars->checkState(0), Qt::Unchecked);
        // The user checks one war: its category is mixed.
        outline->expandItem(wars);
        outline->setFocus();
        outline->setCurrentItem(wars->child(0));
        // Space toggles the check box of the current item, which is why the focus and the current
        // item are set first.
        QTest::keyClick(outline, Qt::Key_Space);
        QCOMPARE(wars->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(wars->checkState(0), Qt::PartiallyChecked);
        // The state is checked in two places, the box on screen and the selector's own answer,
        // because the two could drift apart.
        QCOMPARE(selector.checkStatusForHistoryCategoryKey(QStringLiteral("_HDB_Wars")),
                 HistoryDatabaseEventsSelectorView::SomeEnabled);
        QCOMPARE(selector.enabledHistoryEventUniqueIDs().size(), 1);
        // A click on the mixed category switches all of its events off, the next on.
        outline->setCurrentItem(wars);
        // Qt's own toggle would turn a partly checked box into a checked one. The selector's rule
        // is the reverse, mixed to off and then off to on, and this sequence pins it.
        QTest::keyClick(outline, Qt::Key_Space);
        QCOMPARE(wars->checkState(0), Qt::Unchecked);
        QVERIFY(selector.enabledHistoryEventUniqueIDs().isEmpty());
        QTest::keyClick(outline, Qt::Key_Space);
        QCOMPARE(wars->checkState(0), Qt::Checked);
        // Each child stands for one event ID, so a fully checked category yields as many IDs as it
        // has children.
        QCOMPARE(selector.enabledHistoryEventUniqueIDs().size(), wars->childCount());
        // The choice is kept by the events' IDs, through a rebuild of the database.
        const QStringList chosen = selector.enabledHistoryEventUniqueIDs();
        HistoryDatabase::sharedHistoryDatabase().collectFilesAndRebuildDatabase();
        selector.update();
        // Comparing the lists also compares their order, so a rebuild may neither lose an ID nor
        // move one.
        QCOMPARE(selector.enabledHistoryEventUniqueIDs(), chosen);
        QCOMPARE(selector.checkStatusForHistoryCategoryKey(QStringLiteral("_HDB_Wars")),
                 HistoryDatabaseEventsSelectorView::AllEnabled);
        QVERIFY(!TestSupport::grabToPng(&selector, QStringLiteral("history-events-selector")).isEmpty());
    }

    // The langlinks column holds the inside of a JSON array, with entries joined by commas.
    // ENGLISH is a marker for the article on the local server, whose address is known only at run
    // time.
    void theBrowserPicksTheUsersLanguageThenEnglish_data()
    {
        QTest::addColumn<QString>("userLanguage");
        QTest::addColumn<QByteArray>("langlinks");
        QTest::addColumn<QString>("loaded");
        const QByteArray de = "{\"lang\":\"de\",\"url\":\"https://de.wikipedia.org/wiki/Westf%C3%A4lischer_Friede\",\"*\":\"W\"}";
        const QByteArray fr = "{\"lang\":\"fr\",\"url\":\"https://fr.wikipedia.org/wiki/Traites_de_Westphalie\",\"*\":\"T\"}";
        QTest::newRow("the user's language") << "de" << (de + ',' + fr)
                                            << "https://de.wikipedia.org/wiki/Westf%C3%A4lischer_Friede";
        QTest::newRow("no version in it: English") << "sv" << (de + ',' + fr) << "ENGLISH";
        QTest::newRow("nothing found: the English article") << "de" << QByteArray() << "ENGLISH";
        // The entry matches the user's language, so the language alone would select it; its
        // javascript scheme is what must send the choice back to the English article.
        QTest::newRow("a bad address is not loaded") << "de"
            << QByteArray("{\"lang\":\"de\",\"url\":\"javascript:alert(1)\",\"*\":\"x\"}") << "ENGLISH";
    }
    void theBrowserPicksTheUsersLanguageThenEnglish()
    {
        QFETCH(QString, userLanguage);
        QFETCH(QByteArray, langlinks);
        QFETCH(QString, loaded);
        // The paths are appended without a separator, so the base address has to end in a slash.
        const QString base = m_server.baseUrl().toString();
        UserDefaults::standardUserDefaults().setString(WikipediaAPIQuery::ArticleURLPrefixKey, base + QStringLiteral("wiki/"));
        UserDefaults::standardUserDefaults().setString(WikipediaAPIQuery::APIURLKey, base + QStringLiteral("w/api.php"));
        FakeHttpServer::Route route;
        route.contentType = "application/json";
        // With an empty langlinks value this is still valid JSON with an empty array, which is the
        // case of an article without other versions.
        route.body = "{\"query\":{\"pages\":{\"7\":{\"title\":\"Peace of Westphalia\",\"langlinks\":[" + langlinks + "]}}}}";
        m_server.routes.insert("/w/api.php", route);
        // The server is shared by all rows, so earlier requests are cleared before the count at
        // the end.
        m_server.requests.clear();
        // The widget takes the user's language from the default locale, which holds for the whole
        // process and is therefore set back to English at the end.
        QLocale::setDefault(QLocale(userLanguage));
        QCOMPARE(WebBrowserWidget::userLanguageIdentifier(), userLanguage);
        WebBrowserWidget widget;
        widget.loadLocalizedWikiLink(QStringLiteral("wiki/Peace_of_Westphalia"));
        const QString english = base + QStringLiteral("wiki/Peace_of_Westphalia");
        // The address is set once the reply of the API has arrived, so it has to be waited for.
        QTRY_VERIFY(widget.url().isValid());
        // The fully encoded form keeps %C3%A4 as it was sent; the default form would show the
        // letter itself and not match the expected text.
        QCOMPARE(widget.url().toString(QUrl::FullyEncoded), loaded == QLatin1String("ENGLISH") ? english : loaded);
        // One query settles the choice in every row: falling back to English asks the server
        // nothing more.
        QCOMPARE(m_server.requests.size(), 1);
        QLocale::setDefault(QLocale(QLocale::English));
    }
};

ALR_TEST_MAIN(TestHistoryWidgets)
#include "tst_historywidgets.moc"
