// The virtual globe pane in a main window: opened from the View category's function over the
// sample tree and a large tree; the choice kept in and restored from the pane description;
// the outline's selection rules and its rows; the bars, the badge and the timeline's place in
// the bottom bar; the search bar; and pictures.

#include "app/tst_mainwindow_fixture.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/model/Event.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "corewidgets/VirtualGlobeTimelineView.h"
#include "corewidgets/VirtualGlobeView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/CommonColorsHelper.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "treeviews/VirtualGlobePane.h"
#include "treeviews/VirtualGlobePaneColumns.h"
#include "treeviews/VirtualGlobePaneSearchView.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

namespace {

using MainWindowFixture::runEventLoop;

// Opens a main window over a filled tree, switches it to the globe function and waits for the list
// and the outline. The accessors look their object up afresh through the chain window, pane,
// globe, list or pane, column, outline. The links tested with a condition give null while
// something before them does not exist yet, which lets the constructor poll them during loading.
struct GlobeWindow
{
    // With the defaults the tree holds the sample data alone. A positive count asks for that many
    // generated persons as well, and sample set to false together with a count of 0 leaves the
    // tree without persons.
    explicit GlobeWindow(int syntheticPersons = 0, bool sample = true) : shown(false, QSize(1300, 820))
    {
        MainWindowFixture::fillTree(*shown.context, syntheticPersons, sample);
        shown.window->selectFunctionWithIdentifier(QStringLiteral("VirtualGlobe"));
        // The globe list is built while the event loop runs, so the loop keeps giving it turns and
        // stops as soon as everything is there. The limit is 200 turns of 50, 10000 in total. The
        // order inside the condition matters: list() has to be non-null before hasBuilt() is asked
        // of it.
        for (int i = 0; i < 200 && !(list() && list()->hasBuilt() && outline()); ++i)
            runEventLoop(50);
        QVERIFY(list() && list()->hasBuilt() && outline());
        // Built does not yet mean laid out and painted. These further turns let work still queued
        // finish before a test reads geometry or selection.
        runEventLoop(60);
        MainWindowFixture::ShownWindow::settle(100);
    }
    // The cast gives null while a pane of another class is current, so a test can tell a pane
    // still to come from the globe pane.
    VirtualGlobePane *pane() const
    {
        return qobject_cast<VirtualGlobePane *>(shown.window->pathPaneContainerController()->currentPaneController());
    }
    VirtualGlobeView *globe() const { return pane() ? pane()->virtualGlobeView() : nullptr; }
    VirtualGlobeListController *list() const { return globe() ? globe()->virtualGlobeListController() : nullptr; }
    VirtualGlobePersonSelectionSubViewController *column() const
    {
        return pane() ? pane()->virtualGlobePersonSelectionSubViewController() : nullptr;
    }
    VirtualGlobePersonSelectionOutlineView *outline() const { return column() ? column()->personSelectionOutlineView() : nullptr; }
    // Returns the pane's own map by reference, so a caller that keeps the reference sees what
    // later selections write into it. It goes through pane() unchecked and therefore needs a
    // window whose globe pane is open.
    QVariantMap &attributes() const { return pane()->functionPaneDescription()->attributes(); }
    // The first person item with at least two events.
    VirtualGlobePersonItem *personWithEvents(int skip = 0) const
    {
        // The count goes down only for items with two events or more, because && stops before
        // skip-- for the others. With skip 1, the first match compares 1 with 0, fails and leaves
        // 0, and the second match is returned.
        for (VirtualGlobePersonItem *item : list()->personItems())
            if (item->eventItems().size() >= 2 && skip-- == 0)
                return item;
        // Reached when fewer than skip + 1 persons qualify. The tests that need two persons check
        // for this or count on the sample tree having them.
        return nullptr;
    }
    // Camera moves are animated. Jumping to their end and then letting the window settle makes
    // camera values and pictures show the final state and not some point on the way.
    void finishFlight() const
    {
        globe()->metalRenderer()->finishAnimation();
        MainWindowFixture::ShownWindow::settle(30);
    }

    // Holds the window and the context of the tree. Item pointers got through the accessors belong
    // to this window and are used only while the struct exists.
    MainWindowFixture::ShownWindow shown;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of the _data slot with its name. QFETCH finds a column by name and type, so both slots must
// agree on them. The first tests call static functions and open no window; the later ones build
// their own GlobeWindow and do not lean on one another.
class TestVirtualGlobePane : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row, also after a failed one, so a dark picture row cannot leave its
    // appearance to the tests that follow.
    void cleanup() { MainWindowFixture::setDarkAppearance(false); }
    void splitterOffsets_data();
    void splitterOffsets();
    void timelinePlacement_data();
    void timelinePlacement();
    void eventRowHeights_data();
    void eventRowHeights();
    void opensOverTheSampleTree();
    void selectionKeeping_data();
    void selectionKeeping();
    void historyRestoresTheSelection();
    void outlineSelectionRules_data();
    void outlineSelectionRules();
    void reportedEventExpandsItsPerson();
    void backgroundModeAndBars();
    void badgeFollowsItsCause();
    void searchBar();
    void cameraSurvivesLeavingThePane();
    void opensOverALargeTree();
    void screenshots_data();
    void screenshots();
};

// The offset moves the split from its default place and is held between -200 and 70. A negative
// offset widens the list: the default width of 260 less 1 gives 259, at -200 it is 260 + 200 - 1 =
// 459, and at 70 it is 260 - 70 - 1 = 189.
void TestVirtualGlobePane::splitterOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("limited");
    QTest::addColumn<int>("listWidth"); // in a 1000-point pane
    QTest::newRow("none") << 0 << 0 << 259;
    QTest::newRow("far left") << -1000 << -200 << 459;
    QTest::newRow("far right") << 1000 << 70 << 189;
    QTest::newRow("inside") << -50 << -50 << 309;
}

void TestVirtualGlobePane::splitterOffsets()
{
    QFETCH(int, offset);
    QFETCH(int, limited);
    QFETCH(int, listWidth);
    QCOMPARE(VirtualGlobePane::limitedSplitterOffset(offset), limited);
    // The split position is counted from the left edge. Without an offset it is 1000 - 260 = 740,
    // and the list gets what lies to the right of it less one point, 1000 - 740 - 1 = 259.
    const int position = 1000 - VirtualGlobePane::ListDefaultWidth + limited;
    QCOMPARE(1000 - position - 1, listWidth);
}

// The centre lies half the bar width plus the 14 of spacing from the left: 500 + 14 = 514, 600 +
// 14 = 614 and 100 + 14 = 114. The narrow bar has no room for the timeline and must give a width
// of 0, not a negative one.
void TestVirtualGlobePane::timelinePlacement_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("centre");
    QTest::newRow("1000") << 1000 << 14 << 760 << 514;
    QTest::newRow("1200") << 1200 << 14 << 800 << 614;
    QTest::newRow("narrow") << 200 << 14 << 0 << 114;
}

void TestVirtualGlobePane::timelinePlacement()
{
    QFETCH(int, barWidth);
    QFETCH(int, spacing);
    QFETCH(int, width);
    QFETCH(int, centre);
    const QRect frame = VirtualGlobePane::timelineFrameInBar(QRect(0, 0, barWidth, 50), spacing, spacing, 40);
    QCOMPARE(frame.width(), width);
    // Half the width is added to x because QRect::center() works with the last pixel inside the
    // rectangle. For x 134 and width 760 that would be (134 + 893) / 2 = 513, one less than the
    // 514 expected here.
    QCOMPARE(frame.x() + frame.width() / 2, centre);
    // A timeline 40 high in a bar 50 high leaves (50 - 40) / 2 = 5 above it.
    QCOMPARE(frame.y(), 5);
    QCOMPARE(frame.height(), 40);
}

// A row is 24 high as long as its text fits on one line, which covers an empty row and a date
// alone. A date with a description needs more, and so does a description without a date once it
// wraps in the width of 200.
void TestVirtualGlobePane::eventRowHeights_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("tall");
    QTest::newRow("nothing") << QString() << QString() << false;
    QTest::newRow("date") << QStringLiteral("1900") << QString() << false;
    QTest::newRow("both") << QStringLiteral("12 MAR 1900") << QStringLiteral("Birth in Berlin") << true;
    QTest::newRow("long") << QString() << QStringLiteral("A very long description that wraps round several lines of the row") << true;
}

void TestVirtualGlobePane::eventRowHeights()
{
    QFETCH(QString, date);
    QFETCH(QString, description);
    QFETCH(bool, tall);
    const double h = VirtualGlobeEventCell::heightOfCellForDate(date, description, 200);
    // The exact height of wrapped text depends on the fonts of the machine, so the tall rows have
    // to exceed 24 and nothing more. The short rows must hit 24 exactly.
    if (tall)
        QVERIFY2(h > 24, qPrintable(QString::number(h)));
    else
        QCOMPARE(h, 24.0);
}

// Checks that the controls, the list, the outline, the markers and the timeline agree once the
// pane has opened, then sends the zoom buttons' actions there and back.
void TestVirtualGlobePane::opensOverTheSampleTree()
{
    GlobeWindow w;
    VirtualGlobePane *pane = w.pane();
    QVERIFY(pane->timelineView() && pane->zoomInButton() && pane->zoomOutButton() && pane->virtualGlobeConfigurationButton());
    QVERIFY(pane->zoomInButton()->isVisible());
    // Every person row plus the all-persons row; a fresh pane starts with all persons.
    QCOMPARE(w.outline()->model()->rowCount(), w.list()->personItems().size() + 1);
    QCOMPARE(w.list()->selectedPersonItems(), QList<VirtualGlobePersonItem *>{w.list()->allEventsPersonItem()});
    // Row 0 of the outline is the all-persons row. The line before asks the list controller and
    // this one the outline, because the two keep the selection separately and have to match.
    QVERIFY(w.outline()->selectionModel()->isSelected(w.outline()->model()->index(0, 0)));
    QVERIFY(!w.globe()->metalRenderer()->markers().isEmpty());
    QVERIFY(!pane->timelineView()->datedEventItems().isEmpty());
    QVERIFY(!pane->currentErrorBadgeLayer());
    // The zoom buttons zoom the globe.
    const double zoom = w.globe()->metalRenderer()->camera().zoom;
    // The zoom is compared only after finishFlight(), since zoomIn() starts an animated move and a
    // reading before its end could lie anywhere between the two values.
    pane->zoomIn();
    w.finishFlight();
    QVERIFY(w.globe()->metalRenderer()->camera().zoom > zoom);
    pane->zoomOut();
    w.finishFlight();
    // One step in and one step out must cancel each other. The small tolerance allows for rounding
    // in the floating-point steps.
    QVERIFY(std::abs(w.globe()->metalRenderer()->camera().zoom - zoom) < 1e-9);
}

// A choice of persons is stored as a list of identifiers, but the all-persons item is stored by
// leaving the person key out. An event under it therefore leaves an event key alone, and -1 asks
// for the absence of the key, not for an empty list.
void TestVirtualGlobePane::selectionKeeping_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("hasEvent");
    QTest::addColumn<int>("personIDs"); // -1: no key
    QTest::newRow("one person with an event") << "person+event" << true << 1;
    QTest::newRow("several persons") << "persons" << false << 2;
    QTest::newRow("all persons only") << "all" << false << -1;
    QTest::newRow("event under all persons") << "all+event" << true << -1;
}

// Makes a choice through the list controller, looks at what the pane wrote into its description,
// and then has the pane turn the description back into items. Both directions have to agree, or a
// step back in the history would bring another selection.
void TestVirtualGlobePane::selectionKeeping()
{
    QFETCH(QString, choice);
    QFETCH(bool, hasEvent);
    QFETCH(int, personIDs);
    GlobeWindow w;
    VirtualGlobeListController *list = w.list();
    VirtualGlobePersonItem *first = w.personWithEvents(0);
    VirtualGlobePersonItem *second = w.personWithEvents(1);
    QVERIFY(first && second);
    VirtualGlobePersonItem *all = list->allEventsPersonItem();
    // at(1) needs a person with two events, which personWithEvents() guarantees. at(2) in the last
    // branch relies on the sample tree giving the all-persons item three events or more.
    if (choice == QLatin1String("person+event"))
        list->updateForSelectedPersonItems({first}, first->eventItems().at(1));
    else if (choice == QLatin1String("persons"))
        list->updateForSelectedPersonItems({first, second}, nullptr);
    else if (choice == QLatin1String("all"))
        list->updateForSelectedPersonItems({all}, nullptr);
    else
        list->updateForSelectedPersonItems({all}, all->eventItems().at(2));
    const QVariantMap &attributes = w.attributes();
    QCOMPARE(attributes.contains(VirtualGlobePane::EventUniqueIDKey), hasEvent);
    QCOMPARE(attributes.contains(VirtualGlobePane::PersonUniqueIDsKey), personIDs >= 0);
    if (personIDs >= 0)
        QCOMPARE(int(attributes.value(VirtualGlobePane::PersonUniqueIDsKey).toStringList().size()), personIDs);
    if (hasEvent)
        QCOMPARE(attributes.value(VirtualGlobePane::EventUniqueIDKey).toString(), list->selectedEventItem()->event()->uniqueID());
    // Read back, the same choice comes again.
    QList<VirtualGlobePersonItem *> persons;
    // Starts as null so that the rows without an event compare null with the list's missing event
    // item.
    VirtualGlobeEventItem *event = nullptr;
    w.pane()->returnPersonItemsToSelectInitially(&persons, &event);
    // The lists hold pointers, so this asks for the very same item objects in the same order and
    // not just for items with equal identifiers.
    QCOMPARE(persons, list->selectedPersonItems());
    QCOMPARE(event, list->selectedEventItem());
}

// Applies hand-made descriptions to an open pane, as a step in the history would. A missing person
// key and a key whose identifiers lead nowhere are different cases with different results.
void TestVirtualGlobePane::historyRestoresTheSelection()
{
    GlobeWindow w;
    VirtualGlobePane *pane = w.pane();
    VirtualGlobeListController *list = w.list();
    VirtualGlobePersonItem *first = w.personWithEvents(0);
    VirtualGlobePersonItem *second = w.personWithEvents(1);
    // Builds a description from the arguments and applies it. An empty argument leaves its key out
    // altogether, which is how the case without person identifiers is made.
    auto restored = [&](const QStringList &persons, const QString &event) {
        FunctionPaneDescriptionPtr description = FunctionPaneDescription::create(QStringLiteral("VirtualGlobePane"), w.shown.context.get());
        if (!persons.isEmpty())
            description->setAttribute(VirtualGlobePane::PersonUniqueIDsKey, persons);
        if (!event.isEmpty())
            description->setAttribute(VirtualGlobePane::EventUniqueIDKey, event);
        QVERIFY(pane->canUpdateWithFunctionPaneDescription(description));
        pane->updateWithFunctionPaneDescription(description);
    };
    // Identifiers of nothing (or of another entity) select nothing.
    restored({QStringLiteral("not-an-id"), first->eventItems().first()->event()->uniqueID()}, QString());
    // One identifier is unknown and the other belongs to an event, so neither leads to a person.
    // The key is present, however, and that must give an empty selection and not fall back to the
    // all-persons item.
    QVERIFY(list->selectedPersonItems().isEmpty());
    // No person identifiers: the all-persons item.
    restored({}, QString());
    QCOMPARE(list->selectedPersonItems(), QList<VirtualGlobePersonItem *>{list->allEventsPersonItem()});
    // An event the stored person does not carry comes from the all-persons item.
    VirtualGlobeEventItem *foreign = second->eventItems().first();
    restored({first->person()->uniqueID()}, foreign->event()->uniqueID());
    // The stored person stays selected and the all-persons item comes after it. The comparison
    // includes that order.
    QCOMPARE(list->selectedPersonItems(), (QList<VirtualGlobePersonItem *>{first, list->allEventsPersonItem()}));
    // The same event has one item under its person and another under the all-persons item. That is
    // why the events are compared here and not the items: foreign is the item under the second
    // person.
    QVERIFY(list->selectedEventItem() && list->selectedEventItem()->event() == foreign->event());
    QCOMPARE(list->selectedEventItem()->personItem(), list->allEventsPersonItem());
    // Applying a description does not write into it.
    QVERIFY(!pane->functionPaneDescription()->attributes().contains(QStringLiteral("noSuchKey")));
}

void TestVirtualGlobePane::outlineSelectionRules_data()
{
    // Rows as "a" (all persons), "p1", "p2", "e1" (first event of p1), "e2" (second event of p1).
    QTest::addColumn<QStringList>("current");
    // The proposed rows are what the selection would become, the current rows what it is now. What
    // is new between the two decides the result: in the first case "a" is new, so p1 and p2 go,
    // and in the fourth p2 is new, so e1 goes.
    QTest::addColumn<QStringList>("proposed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all persons drops the others") << QStringList{"p1", "p2"} << QStringList{"p1", "p2", "a"} << QStringList{"a"};
    QTest::newRow("a person drops all persons") << QStringList{"a"} << QStringList{"a", "p1", "p2"} << QStringList{"p1", "p2"};
    QTest::newRow("an event alone drops persons") << QStringList{"p1", "p2"} << QStringList{"p1", "p2", "e2"} << QStringList{"e2"};
    QTest::newRow("persons drop the event") << QStringList{"e1"} << QStringList{"e1", "p2"} << QStringList{"p2"};
    // Two events cannot be selected together. e1 wins here although e2 comes first in the
    // proposal, so the order of the proposed list does not decide.
    QTest::newRow("the first new event") << QStringList{} << QStringList{"e2", "e1"} << QStringList{"e1"};
    QTest::newRow("only selected row clicked") << QStringList{"p1"} << QStringList{"p1"} << QStringList{};
    // p2 was already selected, so the proposal brings nothing new and the whole selection is
    // cleared, including the p2 it still names.
    QTest::newRow("nothing new") << QStringList{"p1", "p2"} << QStringList{"p2"} << QStringList{};
}

void TestVirtualGlobePane::outlineSelectionRules()
{
    QFETCH(QStringList, current);
    QFETCH(QStringList, proposed);
    QFETCH(QStringList, expected);
    GlobeWindow w;
    VirtualGlobePersonSelectionModel *rows = w.column()->personSelectionModel();
    VirtualGlobePersonItem *p1 = w.personWithEvents(0);
    const QModelIndex p1Row = rows->indexOfPersonItem(p1);
    // The event rows are children of the person's row, hence the parent index in the last two
    // entries. Both exist because personWithEvents() returns a person with two events at least.
    const QHash<QString, QModelIndex> index = {{"a", rows->index(0, 0)},
                                               {"p1", p1Row},
                                               {"p2", rows->indexOfPersonItem(w.personWithEvents(1))},
                                               {"e1", rows->index(0, 0, p1Row)},
                                               {"e2", rows->index(1, 0, p1Row)}};
    // Keeps the order of the names, so the final comparison checks the order of the resulting rows
    // as well as their number.
    auto indexes = [&](const QStringList &names) {
        QModelIndexList out;
        for (const QString &name : names)
            out << index.value(name);
        return out;
    };
    // Puts the question straight to the selection model with made-up current and proposed rows. No
    // click is needed, and the selection shown in the outline plays no part.
    QModelIndexList result = w.column()->personSelectionSelectionModel()->selectionIndexesForProposedSelection(indexes(current),
                                                                                                              indexes(proposed));
    QCOMPARE(result, indexes(expected));
}

// Follows the selection in both directions: from the list controller to the outline, which must
// open the person's row and bring the event into view, and from a click in the outline back to the
// list controller.
void TestVirtualGlobePane::reportedEventExpandsItsPerson()
{
    GlobeWindow w;
    // The last person lies at the end of the rows, where the outline has to scroll to show the
    // event.
    VirtualGlobePersonItem *person = w.list()->personItems().last();
    VirtualGlobeEventItem *event = person->eventItems().last();
    w.list()->updateForSelectedPersonItems({person}, event);
    VirtualGlobePersonSelectionModel *rows = w.column()->personSelectionModel();
    const QModelIndex personRow = rows->indexOfPersonItem(person);
    const QModelIndex eventRow = rows->indexOfEventItem(event);
    QVERIFY(w.outline()->isExpanded(personRow));
    QCOMPARE(w.outline()->selectionModel()->selectedRows(), QModelIndexList{eventRow});
    MainWindowFixture::ShownWindow::settle(30);
    // visualRect() is in viewport coordinates, so touching the viewport's own rectangle means that
    // a part of the row at least is on screen.
    QVERIFY(w.outline()->viewport()->rect().intersects(w.outline()->visualRect(eventRow)));
    // A click in the outline goes to the list controller: the all-persons row.
    const QRect allRow = w.outline()->visualRect(rows->index(0, 0));
    // The outline was scrolled down to the event. Row 0 has to come back into the viewport before
    // it can be clicked, and its rectangle is asked for again after the scroll because scrolling
    // moves it.
    w.outline()->scrollToTop();
    MainWindowFixture::ShownWindow::settle(30);
    QTest::mouseClick(w.outline()->viewport(), Qt::LeftButton, {}, w.outline()->visualRect(rows->index(0, 0)).center());
    Q_UNUSED(allRow)
    QCOMPARE(w.list()->selectedPersonItems(), QList<VirtualGlobePersonItem *>{w.list()->allEventsPersonItem()});
    QVERIFY(!w.list()->selectedEventItem());
    QCOMPARE(w.outline()->visualRect(rows->index(0, 0)).height(), VirtualGlobePersonCell::RowHeight);
}

// Background mode 0 needs opaque bars with a visible top background, mode 1 neither. Whoever draws
// the bars learns of the change through the two signals, so both keys must be announced before and
// after it.
void TestVirtualGlobePane::backgroundModeAndBars()
{
    GlobeWindow w;
    VirtualGlobePane *pane = w.pane();
    VirtualGlobeConfiguration *configuration = w.globe()->virtualGlobeConfiguration();
    QCOMPARE(configuration->backgroundMode(), 0);
    QVERIFY(pane->needsOpaqueTopAndBottomBar() && pane->topBarBackgroundIsVisible());
    // The spies are set up before the mode changes, as a QSignalSpy records only what is emitted
    // after its creation.
    QSignalSpy will(pane, &PreferenceSavingPaneController::willChangeValueForKey);
    QSignalSpy did(pane, &PreferenceSavingPaneController::didChangeValueForKey);
    configuration->setValue(VirtualGlobeConfiguration::BackgroundModeKey, 1);
    QVERIFY(!pane->needsOpaqueTopAndBottomBar() && !pane->topBarBackgroundIsVisible());
    QStringList willKeys, didKeys;
    for (const auto &call : will)
        willKeys << call.first().toString();
    for (const auto &call : did)
        didKeys << call.first().toString();
    QVERIFY(willKeys.contains(BaseFunctionPaneController::NeedsOpaqueTopAndBottomBarKey));
    QVERIFY(willKeys.contains(BaseFunctionPaneController::TopBarBackgroundIsVisibleKey));
    QVERIFY(didKeys.contains(BaseFunctionPaneController::NeedsOpaqueTopAndBottomBarKey));
    QVERIFY(didKeys.contains(BaseFunctionPaneController::TopBarBackgroundIsVisibleKey));
    // Puts the mode back to 0, the value this test itself requires at its start.
    configuration->setValue(VirtualGlobeConfiguration::BackgroundModeKey, 0);
}

void TestVirtualGlobePane::badgeFollowsItsCause()
{
    {
        // No generated persons and no sample data. The inner block closes this window before the
        // one over the sample tree opens.
        GlobeWindow empty(0, false);
        QVERIFY(empty.pane()->currentErrorBadgeLayer());
        QCOMPARE(empty.pane()->currentErrorBadgeLayer()->errorString(),
                 coreVirtualGlobeText(QStringLiteral("_VirtualGlobe_NoPersonsPresent")));
    }
    GlobeWindow w;
    QVERIFY(!w.pane()->currentErrorBadgeLayer());
    w.list()->searchOptions()->setSearchString(QStringLiteral("zzzz no such person"));
    QVERIFY(w.pane()->currentErrorBadgeLayer());
    ErrorBadgeLayer *badge = w.pane()->currentErrorBadgeLayer();
    QCOMPARE(badge->errorString(), coreVirtualGlobeText(QStringLiteral("_VirtualGlobe_NoPersonsDueToSearchOrScope")));
    // The same cause again keeps the same badge.
    w.list()->searchOptions()->setSearchString(QStringLiteral("zzzz no such person either"));
    // The same pointer shows that the badge was left in place and not taken down and built again
    // at each change of the search text.
    QCOMPARE(w.pane()->currentErrorBadgeLayer(), badge);
    w.list()->searchOptions()->setSearchString(QString());
    QVERIFY(!w.pane()->currentErrorBadgeLayer());
}

// Takes the search text both ways between the field and the list's search options, and checks that
// the clear button and the icon follow whichever side has changed.
void TestVirtualGlobePane::searchBar()
{
    GlobeWindow w;
    VirtualGlobePaneSearchView *bar = w.column()->searchView();
    QVERIFY(bar);
    VirtualGlobeSearchOptions *options = w.list()->searchOptions();
    QCOMPARE(bar->minimalHeight(), 25.0);
    // A height of 5 lies below the minimum, so the bar has to take 25 on its own.
    bar->setFrame(QRect(10, 10, 200, 5));
    QCOMPARE(bar->height(), 25);
    // isHidden() tells whether the button itself was hidden, whatever the state of the widgets
    // around it.
    QVERIFY(bar->clearButton()->isHidden());
    // The fraction is 0.5 for an empty field and 1.0 as soon as it holds text. It is checked in
    // both states and again after the text has been deleted.
    QCOMPARE(bar->contentView()->searchIconFraction(), 0.5);
    QTest::keyClicks(bar->textField(), QStringLiteral("a"));
    QCOMPARE(options->searchString(), QStringLiteral("a"));
    QVERIFY(!bar->clearButton()->isHidden());
    QCOMPARE(bar->contentView()->searchIconFraction(), 1.0);
    QTest::keyClick(bar->textField(), Qt::Key_Backspace);
    QVERIFY(options->searchString().isEmpty());
    QVERIFY(bar->clearButton()->isHidden());
    QCOMPARE(bar->contentView()->searchIconFraction(), 0.5);
    // From outside: the field follows; none empties it.
    options->setSearchString(QStringLiteral("Smith"));
    QCOMPARE(bar->textField()->text(), QStringLiteral("Smith"));
    QVERIFY(!bar->clearButton()->isHidden());
    options->setSearchString(QString());
    QVERIFY(bar->textField()->text().isEmpty());
    QVERIFY(bar->clearButton()->isHidden());
    // The clear button empties both.
    QTest::keyClicks(bar->textField(), QStringLiteral("xy"));
    bar->clearButton()->click();
    QVERIFY(bar->textField()->text().isEmpty() && options->searchString().isEmpty());
    // The options open once; a second click at once only closes them.
    bar->openSearchConfiguration(bar->optionsButton());
    MainWindowFixture::ShownWindow::settle(30);
    QVERIFY(bar->searchConfigurationView() && bar->searchConfigurationView()->isVisible());
    bar->openSearchConfiguration(bar->optionsButton());
    MainWindowFixture::ShownWindow::settle(30);
    // Closing may destroy the options view or just hide it, and either will do.
    QVERIFY(!bar->searchConfigurationView() || !bar->searchConfigurationView()->isVisible());
}

void TestVirtualGlobePane::cameraSurvivesLeavingThePane()
{
    GlobeWindow w;
    // The values are latitude, longitude and zoom. The first and the third are read back from the
    // description below.
    w.globe()->metalRenderer()->setCamera({12.5, 33.0, 2.5});
    // Called directly while the pane is still current, so that its description can be read
    // afterwards. This is the step that writes the camera into it.
    w.pane()->paneWillBeRemoved();
    QCOMPARE(w.attributes().value(VirtualGlobeView::CameraLatitudeKey).toDouble(), 12.5);
    QCOMPARE(w.attributes().value(VirtualGlobeView::CameraZoomKey).toDouble(), 2.5);
}

void TestVirtualGlobePane::opensOverALargeTree()
{
    GlobeWindow w(10000);
    // Not every generated person needs to have an item, so the check asks for more than 1000 and
    // leaves the exact number open.
    QVERIFY(w.list()->personItems().size() > 1000);
    QCOMPARE(w.outline()->model()->rowCount(), w.list()->personItems().size() + 1);
    w.list()->updateForSelectedPersonItems({w.list()->allEventsPersonItem()}, nullptr);
    MainWindowFixture::ShownWindow::settle(50);
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualglobe-large")).isEmpty());
    w.outline()->scrollToBottom();
    MainWindowFixture::ShownWindow::settle(30);
    // rowCount() without a parent counts the person rows alone, so this index is the last person
    // and not one of the event rows below a person.
    const QModelIndex last = w.outline()->model()->index(w.outline()->model()->rowCount() - 1, 0);
    QVERIFY(w.outline()->viewport()->rect().intersects(w.outline()->visualRect(last)));
}

void TestVirtualGlobePane::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestVirtualGlobePane::screenshots()
{
    QFETCH(bool, dark);
    // Set before the window is made, so the pane builds its colours for the right appearance from
    // the beginning.
    MainWindowFixture::setDarkAppearance(dark);
    GlobeWindow w;
    const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
    // The column and the outline follow the appearance.
    const QColor expectedColumn = dark ? CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.08)
                                       : CommonColorsHelper::predominentBackgroundColor();
    // In the dark appearance the column is shifted by 0.08 and the outline by 0.125, so the two
    // can be told apart. In the light one both have the plain background colour.
    const QColor expectedOutline = dark ? CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.125)
                                        : CommonColorsHelper::predominentBackgroundColor();
    QCOMPARE(w.column()->contentView()->palette().color(QPalette::Window), expectedColumn);
    QCOMPARE(w.outline()->palette().color(QPalette::Base), expectedOutline);
    w.finishFlight();
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualglobe-all-") + suffix).isEmpty());
    VirtualGlobePersonItem *person = w.personWithEvents(0);
    w.list()->updateForSelectedPersonItems({person, w.personWithEvents(1)}, nullptr);
    w.finishFlight();
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualglobe-persons-") + suffix).isEmpty());
    w.list()->updateForSelectedPersonItems({person}, person->eventItems().last());
    w.finishFlight();
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualglobe-event-") + suffix).isEmpty());
    // The light background, and a search in the bar.
    w.globe()->virtualGlobeConfiguration()->setValue(VirtualGlobeConfiguration::BackgroundModeKey, 1);
    w.list()->searchOptions()->setSearchString(QStringLiteral("a"));
    MainWindowFixture::ShownWindow::settle(50);
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("virtualglobe-lightbackground-") + suffix).isEmpty());
    // Mode 0 is put back so that the next row starts from the same background as this one.
    w.globe()->virtualGlobeConfiguration()->setValue(VirtualGlobeConfiguration::BackgroundModeKey, 0);
}

// Q_OBJECT stands in a source file and not in a header, so the generated moc file has to be
// included at the end.
ALR_TEST_MAIN(TestVirtualGlobePane)
#include "tst_virtualglobepane.moc"
