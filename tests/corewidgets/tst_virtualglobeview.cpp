// The globe view and its timeline over the sample tree: the camera kept in description
// attributes (clamped when read back), what the delegate hears (background, no-persons
// message, edit requests), choosing an event by clicking its marker, and the timeline's
// events and clicks.

#include "core/configuration/ConfigurationController.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/maps/VirtualGlobeRenderer.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "corewidgets/VirtualGlobeTimelineView.h"
#include "corewidgets/VirtualGlobeView.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QApplication>

namespace {

// Every callback is stored in the order it arrives, so a test can compare a count, the latest
// entry or the whole list. The object pointers are only compared with others and are not owned
// here.
struct RecordingDelegate : VirtualGlobeViewDelegate
{
    int backgroundChanges = 0;
    // Each pair is (show, dueToSearchOrScope): an empty tree gives (true, false), a search without
    // hits gives (true, true).
    QList<QPair<bool, bool>> messages;
    QList<BaseObject *> edits;
    void virtualGlobeViewDidChangeBackgroundMode(VirtualGlobeView *) override { ++backgroundChanges; }
    void virtualGlobeViewShouldShowNoPersonsMessage(VirtualGlobeView *, bool show, bool dueToSearchOrScope) override
    {
        messages << qMakePair(show, dueToSearchOrScope);
    }
    void virtualGlobeViewRequestsEditModeForObject(VirtualGlobeView *, BaseObject *object) override { edits << object; }
};

// The order of the members matters: they are destroyed from the last to the first, so the view
// goes before the delegate and the context that it was given pointers to.
struct Globe
{
    explicit Globe(bool sample = true)
    {
        if (sample) {
            SampleTreeFixture::importSampleTree(&context);
            // The import is settled before the view is made, so the view starts from the finished
            // tree.
            context.processPendingChanges();
        }
        view = std::make_unique<VirtualGlobeView>(QRect(0, 0, 800, 600), &context);
        // The delegate is set before the configuration and the rebuild, so that messages sent by
        // those steps are recorded. noPersonsMessage() calls last() on them straight after
        // construction and needs at least one entry.
        view->setVirtualGlobeViewDelegate(&delegate);
        // Registration comes first because the next statement asks for the class by its name. The
        // static_cast is unchecked and relies on that name giving a VirtualGlobeConfiguration.
        VirtualGlobeConfiguration::registerConfigurationClass();
        auto *configuration = static_cast<VirtualGlobeConfiguration *>(
            ConfigurationController::createConfigurationOfClass(VirtualGlobeConfiguration::ClassName));
        view->setVirtualGlobeConfiguration(configuration);
        // The test gives up its own use only after the view has taken the configuration. From here
        // on the tests reach it through the view.
        configuration->returnConfiguration();
        // The list is built directly here, without waiting for the event loop, because tests read
        // its person items as soon as the constructor is done.
        view->virtualGlobeListController()->rebuild();
    }
    VirtualGlobeListController *list() const { return view->virtualGlobeListController(); }
    ManagedObjectContext context;
    RecordingDelegate delegate;
    std::unique_ptr<VirtualGlobeView> view;
};

void click(QWidget *widget, const QPointF &point, bool twice = false)
{
    // toPoint() rounds to whole pixels, so the click can land up to half a pixel from the
    // projected point in each direction: 100.6 becomes 101.
    QTest::mouseClick(widget, Qt::LeftButton, {}, point.toPoint());
    if (twice)
        QTest::mouseDClick(widget, Qt::LeftButton, {}, point.toPoint());
}

} // namespace

class tst_VirtualGlobeView : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by name and runs cameraAttributes() once for each row. Renaming
    // one without the other leaves QFETCH without its columns.
    void cameraAttributes_data();
    void cameraAttributes();
    void backgroundChangeIsAnnounced();
    void noPersonsMessage();
    void clickingAMarkerChoosesItsEvent();
    void timelineShowsTheChosenEvents();
    void timelineWidthNeverNegative();
    void labelsNeitherOverlapNorCrowdTheRim();
};

void tst_VirtualGlobeView::cameraAttributes_data()
{
    // Each row holds the stored attributes and the camera expected from them. Where restored is
    // false the last three columns are only fillers, since cameraAttributes() returns before it
    // compares them.
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("zoom");
    const QString lat = VirtualGlobeView::CameraLatitudeKey, lon = VirtualGlobeView::CameraLongitudeKey,
                  zoom = VirtualGlobeView::CameraZoomKey;
    QTest::newRow("plain") << QVariantMap{{lat, 48.0}, {lon, 11.5}, {zoom, 2.0}} << true << 48.0 << 11.5 << 2.0;
    // Latitude is cut off at the pole, 120 becoming 90, whereas the longitude in the next row
    // wraps round: 190 - 360 = -170.
    QTest::newRow("beyond the pole") << QVariantMap{{lat, 120.0}, {lon, 10.0}, {zoom, 1.0}} << true << 90.0 << 10.0 << 1.0;
    QTest::newRow("wrapped longitude") << QVariantMap{{lat, 0.0}, {lon, 190.0}, {zoom, 1.0}} << true << 0.0 << -170.0 << 1.0;
    QTest::newRow("zoom out of range") << QVariantMap{{lat, 0.0}, {lon, 0.0}, {zoom, 1e6}} << true << 0.0 << 0.0
                                       << VirtualGlobeRenderer::MaximumZoom;
    // NaN compares false with every number, so cutting to a range does not settle it; the latitude
    // of a fresh Camera is expected instead. The row still counts as restored, and its zoom of -3
    // is raised to the minimum.
    QTest::newRow("not a number") << QVariantMap{{lat, qQNaN()}, {lon, 0.0}, {zoom, -3.0}} << true
                                  << VirtualGlobeRenderer::Camera().latitude << 0.0 << VirtualGlobeRenderer::MinimumZoom;
    // Here the latitude is text and the zoom is absent. The whole set must be refused, instead of
    // taking over just the usable longitude.
    QTest::newRow("text") << QVariantMap{{lat, QStringLiteral("north")}, {lon, 0.0}} << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("none") << QVariantMap{} << false << 0.0 << 0.0 << 0.0;
}

void tst_VirtualGlobeView::cameraAttributes()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(bool, restored);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, zoom);
    // The camera needs no persons, so the tree stays empty.
    Globe globe(false);
    // This is a copy, so restoring the attributes cannot change the value that is compared later.
    const VirtualGlobeRenderer::Camera before = globe.view->metalRenderer()->camera();
    QCOMPARE(globe.view->restoreCameraFromFunctionPaneDescriptionAttributes(attributes), restored);
    const VirtualGlobeRenderer::Camera camera = globe.view->metalRenderer()->camera();
    if (!restored) {
        QCOMPARE(camera.latitude, before.latitude);
        return;
    }
    // QCOMPARE allows doubles a tolerance relative to their size, so in the rows that expect 0
    // only 0 itself passes.
    QCOMPARE(camera.latitude, latitude);
    QCOMPARE(camera.longitude, longitude);
    QCOMPARE(camera.zoom, zoom);
    // Stored again, the same values come back.
    QVariantMap stored;
    globe.view->storeCameraToFunctionPaneDescriptionAttributes(stored);
    // What is stored is the corrected camera, not the attributes it was read from: the row beyond
    // the pole stores 90, not 120.
    QCOMPARE(stored.value(VirtualGlobeView::CameraLatitudeKey).toDouble(), latitude);
    QCOMPARE(stored.value(VirtualGlobeView::CameraZoomKey).toDouble(), zoom);
}

void tst_VirtualGlobeView::backgroundChangeIsAnnounced()
{
    Globe globe;
    globe.view->virtualGlobeConfiguration()->setValue(VirtualGlobeConfiguration::BackgroundModeKey, 1);
    // The count is checked without running the event loop, so the announcement has to come during
    // setValue(). A count of exactly 1 also means that handing over the configuration in Globe
    // announced nothing.
    QCOMPARE(globe.delegate.backgroundChanges, 1);
    QCOMPARE(globe.view->metalRenderer()->backgroundMode(), 1);
    // Another key of the same configuration changes here, and the count must stay at 1.
    globe.view->virtualGlobeConfiguration()->setValue(VirtualGlobeConfiguration::ShowBordersKey, false);
    QCOMPARE(globe.delegate.backgroundChanges, 1);
}

void tst_VirtualGlobeView::noPersonsMessage()
{
    Globe empty(false);
    // Only the last message is compared, so it does not matter how many were sent while the view
    // was being set up.
    QCOMPARE(empty.delegate.messages.last(), qMakePair(true, false));
    Globe globe;
    QCOMPARE(globe.delegate.messages.last(), qMakePair(false, false));
    globe.list()->searchOptions()->setSearchString(QStringLiteral("no such name anywhere"));
    QCOMPARE(globe.delegate.messages.last(), qMakePair(true, true));
    // Clearing the search must withdraw the message; otherwise it would stay over a globe that has
    // its persons back.
    globe.list()->searchOptions()->setSearchString(QString());
    QCOMPARE(globe.delegate.messages.last(), qMakePair(false, false));
}

void tst_VirtualGlobeView::clickingAMarkerChoosesItsEvent()
{
    Globe globe;
    globe.view->show();
    VirtualGlobeListController *list = globe.list();
    QVERIFY(!list->personItems().isEmpty());
    VirtualGlobePersonItem *person = list->personItems().first();
    list->updateForSelectedPersonItems({person}, nullptr);
    // One marker is expected for each event of the person, even where events share a place.
    QCOMPARE(globe.view->metalRenderer()->markers().size(), person->eventItems().size());
    // The globe turns to the person's events; after the flight a marker is under its point.
    QVERIFY(globe.view->metalRenderer()->isAnimating());
    // The flight is ended at once because project() uses the camera of the moment. A point taken
    // during the flight would no longer lie under the marker when the click arrives.
    globe.view->metalRenderer()->finishAnimation();
    VirtualGlobeEventItem *event = person->eventItems().last();
    QPointF point;
    QVERIFY(globe.view->metalRenderer()->projectionForBounds(globe.view->contentRect()).project(event->vector(), &point));
    click(globe.view.get(), point);
    // Places are compared, not item pointers, because a marker of another event at the same place
    // may be the one that is hit.
    QCOMPARE(list->selectedEventItem()->place(), event->place());
    QCOMPARE(list->selectedPersonItems(), QList<VirtualGlobePersonItem *>{person});
    // The click may have started another flight, so that one is ended too and the point is
    // projected afresh before the double click.
    globe.view->metalRenderer()->finishAnimation();
    QVERIFY(globe.view->metalRenderer()->projectionForBounds(globe.view->contentRect()).project(event->vector(), &point));
    QTest::mouseDClick(globe.view.get(), Qt::LeftButton, {}, point.toPoint());
    // The list must hold exactly one request, which also shows that the single click before it
    // asked for no editing.
    QCOMPARE(globe.delegate.edits, QList<BaseObject *>{person->person()});
}

void tst_VirtualGlobeView::timelineShowsTheChosenEvents()
{
    Globe globe;
    VirtualGlobeTimelineView timeline(QRect(0, 0, 600, 40), globe.view.get());
    globe.list()->addDelegate(&timeline);
    // The same delegate is added a second time, and the totals below must come out the same
    // regardless.
    globe.list()->addDelegate(&timeline);
    QVERIFY(timeline.datedEventItems().isEmpty());
    globe.list()->updateForSelectedPersonItems({globe.list()->allEventsPersonItem()}, nullptr);
    const int all = int(globe.list()->allEventsPersonItem()->eventItems().size());
    // Events without a date are counted apart from the dated ones. If the two add up to the full
    // number, none was lost or listed twice.
    QCOMPARE(int(timeline.datedEventItems().size()) + timeline.undatedCount(), all);
    QVERIFY(timeline.firstYear() < timeline.lastYear());
    // The loop starts at 1 to compare each item with the one before it; events on the same day may
    // stand in either order.
    for (qsizetype i = 1; i < timeline.datedEventItems().size(); ++i)
        QVERIFY(timeline.datedEventItems()[i - 1]->sortDay() <= timeline.datedEventItems()[i]->sortDay());
    // A click on an event's dot turns the globe to it.
    VirtualGlobeEventItem *event = timeline.datedEventItems().first();
    // The point lies one pixel to the right of the year's position and, at 20, halfway down the
    // bar of height 40.
    const QPointF dot(timeline.xForYear(event->year()) + 1, 20);
    QVERIFY(timeline.eventItemAt(dot));
    // The camera is first put at latitude 0, so that the latitude found afterwards comes from the
    // click and not from an earlier turn.
    globe.view->metalRenderer()->setCamera({0, 0, 1});
    QTest::mouseClick(&timeline, Qt::LeftButton, {}, dot.toPoint());
    globe.view->metalRenderer()->finishAnimation();
    // The item is looked up at the dot again, since events close in time can share a pixel and the
    // one found need not be the first.
    const VirtualGlobeEventItem *shown = timeline.eventItemAt(dot);
    QVERIFY(std::abs(globe.view->metalRenderer()->camera().latitude - shown->latitude()) < 1e-6);
    timeline.teardown();
    // A repeated teardown must do no harm.
    timeline.teardown();
}

// Labels of nearby places do not cover one another, stay inside the view, and places that
// the turning globe carries towards its rim lose their labels instead of piling up there.
void tst_VirtualGlobeView::labelsNeitherOverlapNorCrowdTheRim()
{
    // The renderer is used on its own, without a view or a tree, so the positions and counts are
    // fully under the test's control.
    VirtualGlobeRenderer renderer;
    QList<VirtualGlobeMarker> markers;
    // A cluster of places a few kilometres apart, and one place far to the east.
    for (int i = 0; i < 12; ++i) {
        // The twelve places run from (0, 0) to (0.22, 0.33) degrees. At zoom 1 they lie so close
        // together that their labels compete for the same room.
        VirtualGlobeMarker marker;
        marker.latitude = 0.02 * i;
        marker.longitude = 0.03 * i;
        marker.label = QStringLiteral("Place number %1").arg(i);
        // Marker 5 stands for four events and the others for one, so it is the label expected to
        // win below.
        marker.count = i == 5 ? 4 : 1;
        markers.append(marker);
    }
    VirtualGlobeMarker east;
    east.latitude = 0;
    east.longitude = 90;
    east.label = QStringLiteral("Far east");
    // Appended last, this marker has index 12. That is why an index below 12 means the cluster in
    // the checks.
    markers.append(east);
    renderer.setMarkers(markers);
    const QRectF view(0, 0, 800, 600);
    QFont font;
    // A size in pixels keeps the text metrics independent of the screen's resolution.
    font.setPixelSize(11);
    const QFontMetricsF metrics(font);
    // The globe turns from the cluster towards the east until the cluster nears the rim.
    for (double longitude : {0.0, 20.0, 40.0, 60.0, 80.0}) {
        // The cluster starts at longitude 0, so the camera's longitude is also its distance from
        // the centre in degrees. At 80 its nearest member, at 0.33, is still 79.67 degrees away,
        // while the eastern place is only 10.
        renderer.setCamera({0, longitude, 1});
        renderer.finishAnimation();
        const auto placements = renderer.labelPlacements(view, view, metrics);
        QVERIFY(!placements.isEmpty());
        for (qsizetype i = 0; i < placements.size(); ++i) {
            QVERIFY(view.contains(placements[i].box));
            // Starting at i + 1 compares each pair once and keeps a box from being tested against
            // itself.
            for (qsizetype j = i + 1; j < placements.size(); ++j)
                QVERIFY2(!placements[i].box.intersects(placements[j].box),
                         qPrintable(QStringLiteral("at %1°: %2 and %3").arg(longitude).arg(i).arg(j)));
        }
        // The larger marker of the cluster keeps its label while the cluster is in sight.
        const bool clusterLabelled = std::any_of(placements.cbegin(), placements.cend(),
                                                 [](const auto &p) { return p.marker == 5; });
        // At 80 the cluster must have no labels, yet the list may not be empty, so the one left
        // there has to be the eastern place's.
        if (longitude <= 60)
            QVERIFY2(clusterLabelled, qPrintable(QString::number(longitude)));
        // Near the rim (more than about 75° from the view's centre) no label is drawn.
        if (longitude >= 80)
            QVERIFY(std::none_of(placements.cbegin(), placements.cend(),
                                 [](const auto &p) { return p.marker < 12; }));
    }
}

void tst_VirtualGlobeView::timelineWidthNeverNegative()
{
    Globe globe;
    // The bar is only 10 pixels wide, so margins taken off both sides could leave less than
    // nothing for the years.
    VirtualGlobeTimelineView timeline(QRect(0, 0, 10, 40), globe.view.get());
    globe.list()->addDelegate(&timeline);
    globe.list()->updateForSelectedPersonItems({globe.list()->allEventsPersonItem()}, nullptr);
    QVERIFY(timeline.xForYear(timeline.lastYear()) >= timeline.xForYear(timeline.firstYear()));
    QImage image(timeline.size(), QImage::Format_ARGB32_Premultiplied);
    timeline.render(&image); // must not fail in a bar narrower than its labels
    // The timeline is destroyed before the globe, so it is taken off the list while both still
    // exist.
    globe.list()->removeDelegate(&timeline);
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included
// below; without it the program would not link.
ALR_TEST_MAIN(tst_VirtualGlobeView)
#include "tst_virtualglobeview.moc"
