// The maps pane in a main window: opened from the View category's function over the sample
// tree and a large tree, the list of data sources in step with the controller, the bottom bar,
// the legend, messages; the year-range control's arithmetic; and pictures.

#include "app/tst_mainwindow_fixture.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/maps/MapsController.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "corewidgets/MapCanvasView.h"
#include "panes/ExternalViewWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"
#include "treeviews/MapsDiagramPane.h"
#include "treeviews/MapsDiagramPaneColumns.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Runs the event loop as the program does (waiting for events): the pane is added once its
// loading screen has been drawn, when the loop is about to wait.
using MainWindowFixture::runEventLoop;

// The event loop turns first, so work put off until the loop waits can run, and the fixture's own
// settling follows. It is called after steps that open, close or resize something, before their
// result is read or a picture is taken.
void settle()
{
    runEventLoop(60);
    MainWindowFixture::ShownWindow::settle(100);
}

// Building one opens the Maps pane and waits for it. The accessors look everything up anew on each
// call and keep no pointer, so they also answer while the pane does not exist yet, which the
// waiting loop in the constructor relies on.
struct MapsWindow
{
    // A positive count generates a tree of that many persons; zero or less imports the sample
    // tree.
    explicit MapsWindow(int syntheticPersons = 0) : shown(false, QSize(1300, 820))
    {
        if (syntheticPersons > 0) {
            // Must come before the generator runs, so that the creation of thousands of objects is
            // not registered for undo.
            shown.context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = syntheticPersons;
            SyntheticTreeGenerator::generate(shown.context.get(), options);
        } else {
            SampleTreeFixture::importSampleTree(shown.context.get());
        }
        // The tree's changes are processed before the pane is asked for, so the pane opens over a
        // finished tree.
        shown.context->processPendingChanges();
        // Selecting the function only starts the opening. The loop below turns up to 200 times and
        // ends early once map, controller and current data source all exist; the check after it
        // then decides between opened and timed out.
        shown.window->selectFunctionWithIdentifier(QStringLiteral("Maps"));
        // The pane opens after its loading screen.
        for (int i = 0; i < 200 && !(map() && controller() && controller()->currentDataSource()); ++i)
            runEventLoop(50);
        QVERIFY(map() && controller() && controller()->currentDataSource());
        settle();
    }
    MapsDiagramPane *pane() const
    {
        // The cast gives null while another kind of pane, or none, is current; controller() and
        // map() pass that null on.
        return qobject_cast<MapsDiagramPane *>(shown.window->pathPaneContainerController()->currentPaneController());
    }
    MapsController *controller() const { return pane() ? pane()->mapsController() : nullptr; }
    // Two steps with the same name: the pane's mapView() is the map column with legend and
    // messages, and the column's mapView() is the canvas with markers and controls.
    MapCanvasView *map() const { return pane() && pane()->mapView() ? pane()->mapView()->mapView() : nullptr; }

    MainWindowFixture::ShownWindow shown;
};

// A delegate that records what the control reports.
struct TimeframeRecorder : MapsDiagramPaneTimeframeControlDelegate
{
    // One entry per report in order of arrival, so comparing the whole list checks number, order
    // and years at once.
    QStringList calls;
    // The answer given when the control asks whether its years may be changed.
    bool allowed = true;
    void timeframeControlDidChangeFromYearTo(MapsDiagramPaneTimeframeControl *, int year) override
    {
        calls << QStringLiteral("from %1").arg(year);
    }
    void timeframeControlDidChangeToYearTo(MapsDiagramPaneTimeframeControl *, int year) override
    {
        calls << QStringLiteral("to %1").arg(year);
    }
    bool canTimeframeControlChangeTimeframe(MapsDiagramPaneTimeframeControl *) override { return allowed; }
};

// A control over the years with a recording delegate, knobs settled.
struct Timeframe
{
    // The delegate is set before the years. Stopping the animation leaves the knobs at their
    // targets, so the knob rectangles read by the tests are the final ones.
    Timeframe(int minYear, int maxYear, int fromYear, int toYear)
    {
        control.setDelegate(&recorder);
        control.updateWithYears(minYear, maxYear, fromYear, toYear);
        control.stopAnimation();
    }
    // Declared before the control and therefore destroyed after it: the control was given this
    // object's address, so it must not outlive the recorder. Tests that build the two by hand keep
    // the same order.
    TimeframeRecorder recorder;
    MapsDiagramPaneTimeframeControl control;
};

// QRect::center() rounds down for even sizes, because right is left + width - 1. A 20 × 20
// rectangle at 0,0 has its center() at 9,9, and this returns 10,10.
QPoint knobCentre(const QRect &rect)
{
    return rect.center() + QPoint(1, 1);
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot named with _data first to
// supply the rows of its test. As the class with Q_OBJECT stands in a .cpp file, the .moc include
// at the end is needed to link.
class TestMapsDiagramPane : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // returned early, so the dark row of screenshots() cannot colour what runs next.
    void cleanup() { MainWindowFixture::setDarkAppearance(false); }
    void arrows_data();
    void arrows();
    void jumpBackReportsToYearFirst();
    void draggingStopsOneYearShort();
    void clickMidwayMovesNeither();
    void overlappingKnobsAtTheEnds();
    void knobsGlideAfterTheFirstYears();
    void degenerateYearsAnswerTheFirstYear();
    void legendPanelHeights_data();
    void legendPanelHeights();
    void splitterOffsets();
    void opensOverTheSampleTree();
    void listFollowsAndLeadsTheController();
    void bottomBarStates();
    void messageDimsTheMap();
    void opensOverALargeTree();
    void screenshots_data();
    void screenshots();
};

// The rows select years within 1800 to 2000. A selection starting at 1800 has nothing before it,
// so only the next arrow works. The last row selects 1950 - 1850 = 100 of the 200 years and
// expects both arrows off, although 50 years are free on either side.
void TestMapsDiagramPane::arrows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("next");
    QTest::newRow("1900-1920") << 1900 << 1920 << true << true;
    QTest::newRow("1800-1850") << 1800 << 1850 << false << true;
    QTest::newRow("100 of 200") << 1850 << 1950 << false << false;
}

void TestMapsDiagramPane::arrows()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, back);
    QFETCH(bool, next);
    TimeframeRecorder recorder;
    MapsDiagramPaneTimeframeControl control;
    control.setDelegate(&recorder);
    control.updateWithYears(1800, 2000, from, to);
    QCOMPARE(control.jumpBackControlEnabled(), back);
    QCOMPARE(control.jumpNextControlEnabled(), next);
    recorder.allowed = false; // a running slideshow
    // The years are not updated in between, so the control has to ask its delegate at the time of
    // the call; an answer kept from updateWithYears would fail here.
    QVERIFY(!control.jumpBackControlEnabled() && !control.jumpNextControlEnabled());
}

// A jump moves the selection by its own length: 1900 to 1920 spans 20 years and becomes 1880 to
// 1900. The recorder never sends years back, so the knob positions checked at the end are set by
// the control itself.
void TestMapsDiagramPane::jumpBackReportsToYearFirst()
{
    Timeframe t(1800, 2000, 1900, 1920);
    auto &control = t.control;
    auto &recorder = t.recorder;
    const QPoint arrow = control.rectForJumpBackControl().center();
    QTest::mousePress(&control, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, arrow);
    QCOMPARE(recorder.calls, (QStringList{"to 1900", "from 1880"}));
    QCOMPARE(control.fromYearKnobPosition(), 1880);
    QCOMPARE(control.toYearKnobPosition(), 1900);
}

// The from-knob starts at 1820 and is pulled to 1960, past the to-knob at 1900. It must stop at
// 1900 - 1 = 1899, already during the move, and the whole drag must yield a single report.
void TestMapsDiagramPane::draggingStopsOneYearShort()
{
    Timeframe t(1800, 2000, 1820, 1900);
    auto &control = t.control;
    auto &recorder = t.recorder;
    const QPoint fromKnob = knobCentre(control.rectForFromControl());
    const QPoint beyond(int(control.xPositionForYear(1960)), fromKnob.y());
    QTest::mousePress(&control, Qt::LeftButton, {}, fromKnob);
    QTest::mouseMove(&control, beyond);
    QCOMPARE(control.fromYearKnobPosition(), 1899);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, beyond);
    QCOMPARE(recorder.calls, QStringList{"from 1899"});
}

// 1900 is 60 years from both 1840 and 1960, so neither knob is nearer and the click must have no
// effect.
void TestMapsDiagramPane::clickMidwayMovesNeither()
{
    Timeframe t(1800, 2000, 1840, 1960);
    auto &control = t.control;
    auto &recorder = t.recorder;
    const QPoint midway(int(control.xPositionForYear(1900)), control.trackMidY());
    // Checks the premise of the test: int() cuts off the fraction of the pixel position, and the
    // remaining whole pixel must still stand for 1900, or one knob would be nearer.
    QCOMPARE(control.yearForXPosition(midway.x()), 1900);
    QTest::mousePress(&control, Qt::LeftButton, {}, midway);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, midway);
    QVERIFY(recorder.calls.isEmpty());
    QCOMPARE(control.fromYearKnobPosition(), 1840);
    QCOMPARE(control.toYearKnobPosition(), 1960);
}

// With the knobs one year apart their pictures overlap, and at the end of the track only one of
// them has room to move. Pressing on the from-knob at 1800 must therefore drag the to-knob, and
// pressing on the to-knob at 2000 must drag the from-knob. No move event is sent, so the release
// position alone has to count.
void TestMapsDiagramPane::overlappingKnobsAtTheEnds()
{
    Timeframe t(1800, 2000, 1800, 1801);
    auto &control = t.control;
    auto &recorder = t.recorder;
    const QPoint left = knobCentre(control.rectForFromControl());
    QTest::mousePress(&control, Qt::LeftButton, {}, left);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(int(control.xPositionForYear(1850)), left.y()));
    QCOMPARE(recorder.calls, QStringList{"to 1850"});
    recorder.calls.clear();
    control.updateWithYears(1800, 2000, 1999, 2000);
    // Years set after the first ones make the knobs glide; they are stopped at their targets
    // before the next rectangle is read.
    control.stopAnimation();
    const QPoint right = knobCentre(control.rectForToControl());
    QTest::mousePress(&control, Qt::LeftButton, {}, right);
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(int(control.xPositionForYear(1950)), right.y()));
    QCOMPARE(recorder.calls, QStringList{"from 1950"});
    // The to-knob's label hides while the knobs nearly overlap.
    QVERIFY(!control.showsToYearLabel() || control.fromYearKnobPosition() == 1950);
}

// The first years are shown at once, later ones by gliding. The timer's method is called by hand,
// so the steps do not depend on real time. The display positions are what is drawn on the way; the
// plain knob positions are the targets.
void TestMapsDiagramPane::knobsGlideAfterTheFirstYears()
{
    MapsDiagramPaneTimeframeControl control;
    control.updateWithYears(1800, 2000, 1800, 2000);
    QCOMPARE(control.displayFromYearKnobPosition(), 1800.f);
    QVERIFY(!control.isAnimating());
    control.updateWithYears(1800, 2000, 1900, 1950);
    QVERIFY(control.isAnimating());
    control.animationTimerFired();
    // The first step covers a fifth of the way: from 1800 towards 1900 it is 100 / 5 = 20 years,
    // giving 1820.
    QCOMPARE(control.displayFromYearKnobPosition(), 1800.f + 100.f / 5);
    // The limit of 200 steps ends the loop even if the glide never arrives; the next check then
    // fails.
    for (int i = 0; i < 200 && control.isAnimating(); ++i)
        control.animationTimerFired();
    QVERIFY(!control.isAnimating());
    QCOMPARE(control.displayFromYearKnobPosition(), 1900.f);
    QCOMPARE(control.displayToYearKnobPosition(), 1950.f);
    // Years shrinking under a knob keep its target within them.
    control.updateWithYears(1920, 1940, 1900, 1950);
    // The wanted 1900 lies before the new first year and becomes 1920; the wanted 1950 lies after
    // the last and becomes 1940.
    QCOMPARE(control.fromYearKnobPosition(), 1920);
    QCOMPARE(control.toYearKnobPosition(), 1940);
}

// Covers two cases with nothing to spread the years over: a range of a single year, and a control
// with no room left between its margins. Both conversions must then fall back to the first year
// and the left margin, and a click on the single year must report nothing.
void TestMapsDiagramPane::degenerateYearsAnswerTheFirstYear()
{
    TimeframeRecorder recorder;
    MapsDiagramPaneTimeframeControl control;
    control.setDelegate(&recorder);
    control.updateWithYears(1900, 1900, 1900, 1900);
    QCOMPARE(control.yearForXPosition(200), 1900);
    QCOMPARE(control.xPositionForYear(1900), float(MapsDiagramPaneTimeframeControl::LeftRightSpacing));
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(150, 13));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(150, 13));
    QVERIFY(recorder.calls.isEmpty());
    control.setFixedSize(60, 40); // narrower than its margins
    control.updateWithYears(1800, 2000, 1800, 2000);
    QCOMPARE(control.yearForXPosition(30), 1800);
    QCOMPARE(control.xPositionForYear(1950), float(MapsDiagramPaneTimeframeControl::LeftRightSpacing));
}

void TestMapsDiagramPane::legendPanelHeights_data()
{
    QTest::addColumn<int>("needed");
    QTest::addColumn<int>("panel");
    // Without a legend the panel keeps a height of 1, with no padding added.
    QTest::newRow("none") << 0 << 1;
    // 40 fits below the limit, so only the padding is added: 40 + 16 = 56.
    QTest::newRow("40") << 40 << 56;
    // Four whole rows (8 + 4 × 18 + 8) and the panel's padding; never part of a fifth row.
    QTest::newRow("five rows") << 16 + 5 * 18 << 104;
    // Five rows need 106 and this row 200; both are cut to four rows' 88, and 88 + 16 = 104.
    QTest::newRow("200") << 200 << 104;
}

void TestMapsDiagramPane::legendPanelHeights()
{
    QFETCH(int, needed);
    QFETCH(int, panel);
    QCOMPARE(MapsDiagramPane_MapView_LegendView::panelHeightForLegendHeight(needed), panel);
}

// Offsets are held between -50 and 70: -80 is raised to -50, 100 is lowered to 70, and 12 lies
// between and stays as it is.
void TestMapsDiagramPane::splitterOffsets()
{
    QCOMPARE(MapsDiagramPane::limitedSplitterOffset(-80), -50);
    QCOMPARE(MapsDiagramPane::limitedSplitterOffset(100), 70);
    QCOMPARE(MapsDiagramPane::limitedSplitterOffset(12), 12);
}

// A failed check in the constructor of MapsWindow leaves only that constructor, so the pointers
// are checked again here before they are used.
void TestMapsDiagramPane::opensOverTheSampleTree()
{
    MapsWindow w;
    QVERIFY(w.pane());
    QVERIFY(w.controller());
    QVERIFY(w.map());
    QVERIFY(w.controller()->currentDataSource());
    QVERIFY(!w.map()->markers().isEmpty());
    // The legend floats over the map with the current data source's symbols.
    MapsDiagramPane_MapView_LegendView *legend = w.pane()->mapView()->legendView();
    QVERIFY(legend->isVisible());
    // The expected height is worked out as for the panel: the height the legend needs at the
    // panel's width less 32, passed through the limit tested in legendPanelHeights().
    QCOMPARE(legend->height(),
             MapsDiagramPane_MapView_LegendView::panelHeightForLegendHeight(
                 w.controller()->currentDataSource()->legendLayer()->requiredHeightForWidth(legend->width() - 32)));
    // Controls at their distances from the map's top.
    QCOMPARE(w.map()->zoomControl()->geometry().bottom() + 1, 80);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so 1 is added to get
    // the edge.
    QCOMPARE(w.map()->compassControl()->geometry().bottom() + 1, 140);
    // A marker's legend in a popover.
    const MapMarker marker = w.map()->markers().last();
    // Calls the pane as the controller's delegate, in place of a real click, with the marker's map
    // point converted to view coordinates.
    w.pane()->mapsControllerDidSelectAnnotation(w.controller(), marker, w.map()->viewPointForMapPoint(marker.point));
    settle();
    auto popover = w.pane()->legendPopover();
    QVERIFY(popover && popover->isOpen());
    // A second click right away only closes it.
    w.pane()->mapsControllerDidSelectAnnotation(w.controller(), marker, w.map()->viewPointForMapPoint(marker.point));
    settle();
    QVERIFY(!popover->isOpen());
}

void TestMapsDiagramPane::listFollowsAndLeadsTheController()
{
    MapsWindow w;
    MapsDiagramPane_EventSelectionView *list = w.pane()->eventSelectionView();
    QVERIFY(list);
    // QCOMPARE needs the same type on both sides, hence the cast.
    QCOMPARE(list->cells().size(), qsizetype(w.controller()->availableDataSources().size()));
    QCOMPARE(list->cells().at(list->selectedRow())->dataSource(), w.controller()->currentDataSource());
    // The controller's choice is selected in the list.
    BaseMapsControllerDataSource *deaths = w.controller()->dataSourceForIdentifier(QStringLiteral("Deaths"));
    // Set on the controller, not in the list: the selected row has to follow without a click.
    w.controller()->setCurrentDataSource(deaths);
    QCOMPARE(list->cells().at(list->selectedRow())->dataSource(), deaths);
    // The user's choice goes to the controller and is remembered for the next opening.
    MapsDiagramPane_EventSelectionViewCellView *births = list->cells().at(1);
    QTest::mouseClick(births, Qt::LeftButton);
    QCOMPARE(w.controller()->currentDataSource(), births->dataSource());
    QCOMPARE(w.pane()->preferenceValue(MapsDiagramPane::LastDataSourceIdentifierKey).toString(),
             births->dataSource()->dataSourceIdentifier());
    // This is the question answered when a pane opens, so it shows that the stored identifier
    // leads back to the same data source.
    QCOMPARE(w.pane()->mapsControllerRequestsDataSourceToSelectFirst(w.controller()), births->dataSource());
    // Narrowing the column keeps the selection.
    w.shown.window->resize(1100, 820);
    settle();
    // Row 1 is the cell clicked above.
    QCOMPARE(list->selectedRow(), 1);
}

void TestMapsDiagramPane::bottomBarStates()
{
    MapsWindow w;
    MapsDiagramPane *pane = w.pane();
    QVERIFY(pane->slideshowButton() && pane->showAllYearsButton() && pane->timeframeControl());
    QVERIFY(pane->slideshowButton()->isEnabled());
    QVERIFY(!pane->showAllYearsButton()->isEnabled()); // the full range
    BaseMapsControllerDataSource *source = w.controller()->currentDataSource();
    // Reports a year as the control would after a drag. The pane has to enable the button and also
    // bring the control's knob to the same year, since the control itself was not touched.
    pane->timeframeControlDidChangeFromYearTo(pane->timeframeControl(), source->minYear() + 20);
    QVERIFY(pane->showAllYearsButton()->isEnabled());
    QCOMPARE(pane->timeframeControl()->fromYearKnobPosition(), source->minYear() + 20);
    pane->showAllYears();
    QVERIFY(!pane->showAllYearsButton()->isEnabled());
    pane->toggleSlideshow();
    QVERIFY(w.controller()->slideshowRunning());
    QVERIFY(pane->slideshowButton()->glows());
    // The same question the control asks for its arrows, so a running slideshow switches them off.
    QVERIFY(!pane->canTimeframeControlChangeTimeframe(pane->timeframeControl()));
    pane->toggleSlideshow();
    QVERIFY(!w.controller()->slideshowRunning());
    QVERIFY(!pane->slideshowButton()->glows());
}

void TestMapsDiagramPane::messageDimsTheMap()
{
    MapsWindow w;
    MapsDiagramPane_MapView *column = w.pane()->mapView();
    column->displayWarningMessage(QStringLiteral("No places with coordinates."));
    QCOMPARE(w.map()->mapAlpha(), MapsDiagramPane_MapView::MessageAlpha);
    // A QPointer turns null when its object is destroyed. If the second, identical message
    // replaced the badge, the comparison below would meet null instead of the new layer and fail.
    QPointer<ErrorBadgeLayer> badge = column->errorBadgeLayer();
    QVERIFY(badge);
    QCOMPARE(column->errorBadgeView()->size(), QSize(600, 600));
    column->displayWarningMessage(QStringLiteral("No places with coordinates."));
    QCOMPARE(column->errorBadgeLayer(), badge.data());
    // An empty text takes the message away: the map returns to full opacity and the badge's view
    // is gone.
    column->displayWarningMessage(QString());
    QCOMPARE(w.map()->mapAlpha(), 1.0);
    QVERIFY(!column->errorBadgeView());
}

void TestMapsDiagramPane::opensOverALargeTree()
{
    MapsWindow w(10000);
    QVERIFY(w.pane());
    QVERIFY(w.map());
    // Makes sure that the generated tree really puts a large number of events before the map, so
    // the picture is not of a nearly empty one.
    QVERIFY(w.controller()->currentDataSource()->totalEventCount() > 1000);
    QVERIFY(!w.map()->markers().isEmpty());
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("mapspane-large")).isEmpty());
}

void TestMapsDiagramPane::screenshots_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestMapsDiagramPane::screenshots()
{
    QFETCH(bool, dark);
    // Set before the window is built, so that it opens in the wanted appearance; cleanup() sets it
    // back.
    MainWindowFixture::setDarkAppearance(dark);
    MapsWindow w;
    const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("mapspane-") + suffix).isEmpty());
    w.controller()->setCurrentDataSource(w.controller()->dataSourceForIdentifier(QStringLiteral("Migrations")));
    settle();
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("mapspane-migrations-") + suffix).isEmpty());
    w.controller()->setCurrentDataSource(w.controller()->dataSourceForIdentifier(QStringLiteral("AllEvents")));
    w.pane()->toggleSlideshow();
    // The slideshow is moved on by hand, so the picture shows it under way without waiting for its
    // own steps.
    w.controller()->advanceSlideshow();
    w.controller()->advanceSlideshow();
    settle();
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("mapspane-slideshow-") + suffix).isEmpty());
    // The slideshow is stopped and all years are shown again before a marker is picked, so that
    // the popover belongs to the full range.
    w.pane()->toggleSlideshow();
    w.pane()->showAllYears();
    settle();
    const MapMarker marker = w.map()->markers().last();
    w.pane()->mapsControllerDidSelectAnnotation(w.controller(), marker, w.map()->viewPointForMapPoint(marker.point));
    settle();
    auto popover = w.pane()->legendPopover();
    QVERIFY(popover && popover->popover());
    // The popover's own widget is grabbed here, not the main window.
    QVERIFY(!TestSupport::grabToPng(popover->popover(), QStringLiteral("mapspane-legend-popover-") + suffix).isEmpty());
    // Closed before the full legend is asked for, because legendPopover() answers for both kinds.
    popover->close();
    settle();
    // The whole legend from the panel.
    w.pane()->showFullLegend();
    settle();
    if (auto full = w.pane()->legendPopover()) {
        QVERIFY(!TestSupport::grabToPng(full->popover(), QStringLiteral("mapspane-full-legend-") + suffix).isEmpty());
        full->close();
    }
    // Comes last, since the dimmed map and the badge would otherwise be in the pictures after it.
    w.pane()->mapView()->displayWarningMessage(QStringLiteral("No places with coordinates. Add coordinates to places to see their events on the map."));
    settle();
    QVERIFY(!TestSupport::grabToPng(w.shown.window.get(), QStringLiteral("mapspane-message-") + suffix).isEmpty());
}

ALR_TEST_MAIN(TestMapsDiagramPane)
#include "tst_mapsdiagrampane.moc"
