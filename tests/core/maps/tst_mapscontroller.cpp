/*
 * Runs a MapsController over a family tree and checks what its data sources offer: event counts,
 * year ranges, markers, migration lines, legends and the slideshow. Most tests read one sample
 * tree, imported once before them; those on missing or unusable coordinates build a small context
 * of their own. Each test makes its own controller and calls start() before asking for data
 * sources, and a delegate has to be set before start(), which already consults it. The year range
 * is kept in the data source, so changing it through the controller or the source alters the
 * markers and lines returned next.
 */
#include "platform/L10n.h"
#include "core/maps/MapsController.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "support/SampleTreeFixture.h"

#include <QSet>
#include <QTest>

namespace {

// Counts what the controller reports and answers its question for the first data source by looking
// up firstIdentifier. The lookup goes back into the controller while start() is running, so the
// sources have to exist before the delegate is asked.
struct RecordingDelegate : MapsControllerDelegate
{
    QStringList messages;
    QString firstIdentifier;
    int yearReports = 0;
    int starts = 0, stops = 0;
    BaseMapsControllerDataSource *mapsControllerRequestsDataSourceToSelectFirst(MapsController *c) override
    {
        return c->dataSourceForIdentifier(firstIdentifier);
    }
    void mapsControllerDisplayMessage(MapsController *, const QString &message) override { messages << message; }
    void mapsControllerDidFromAndToYearForDataSource(MapsController *, BaseMapsControllerDataSource *) override
    {
        ++yearReports;
    }
    void mapsControllerDidStartSlideshow(MapsController *) override { ++starts; }
    void mapsControllerDidStopSlideshow(MapsController *) override { ++stops; }
};

} // namespace

class tst_MapsController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dataSourcesOverTheSampleTree_data();
    void dataSourcesOverTheSampleTree();
    void placesLieOnSixContinents();
    void groupingAtAZoom();
    void legendHeights();
    void aLegendShowsWholeRowsOnly();
    void migrationsDrawLines();
    void firstDataSourceIsTheDelegatesChoice();
    void treeWithoutCoordinatesGivesTheMessage();
    void unusableCoordinatesAreSkippedAndCounted();
    void slideshowStepsAndStops();
    void yearsStayInRange();

private:
    // Filled in initTestCase and only read afterwards. A test that changed it would shift the
    // figures of the tests that follow.
    ManagedObjectContext m_sample;
};

void tst_MapsController::initTestCase()
{
    SampleTreeFixture::importSampleTree(&m_sample);
    // Settles the import's pending changes before the first controller reads the tree.
    m_sample.processPendingChanges();
}

void tst_MapsController::dataSourcesOverTheSampleTree_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("typeIdentifier"); // empty: all events
    // The row name is also the data source's identifier. AllEvents gets an empty type, which
    // switches off the type filter in the expected count.
    for (const char *row : {"AllEvents", "Births", "Marriages", "Deaths"})
        QTest::newRow(row) << QString::fromLatin1(row)
                           << (QLatin1String(row) == QLatin1String("Births")      ? QStringLiteral("_PersonEvent_Birth")
                               : QLatin1String(row) == QLatin1String("Marriages") ? QStringLiteral("_FamilyEvent_Marriage")
                               : QLatin1String(row) == QLatin1String("Deaths")    ? QStringLiteral("_PersonEvent_Death")
                                                                                   : QString());
}

void tst_MapsController::dataSourcesOverTheSampleTree()
{
    QFETCH(QString, identifier);
    QFETCH(QString, typeIdentifier);
    // The expected figures, counted straight from the model.
    int expected = 0, first = 0, last = 0;
    // An event counts if its place has a usable coordinate and its type fits the row. This repeats
    // the rule without the controller's own code, so a mistake there cannot hide in the expected
    // figures.
    for (BaseObject *object : m_sample.allObjectsOfEntity(QStringLiteral("Event"))) {
        auto *event = static_cast<Event *>(object);
        BaseObject *place = event->assignedPlace();
        auto *c = place ? static_cast<Place *>(place)->coordinate() : nullptr;
        if (!c || c->isEmpty() || (!typeIdentifier.isEmpty() && event->conclusionTypeIdentifier() != typeIdentifier))
            continue;
        ++expected;
        // An event without a valid date still counts in expected but has no say in the years. For
        // first, 0 stands for not set yet, which is free to use because QDate has no year 0: dates
        // of 1900 and then 1850 give first 1900, then 1850, while last stays 1900.
        if (const QDate date = event->dateForSorting(); date.isValid()) {
            first = first ? std::min(first, date.year()) : date.year();
            last = std::max(last, date.year());
        }
    }
    MapsController controller(&m_sample);
    controller.start();
    BaseMapsControllerDataSource *source = controller.dataSourceForIdentifier(identifier);
    QVERIFY(source);
    QVERIFY(expected > 0);
    QCOMPARE(source->totalEventCount(), expected);
    QCOMPARE(source->minYear(), first);
    QCOMPARE(source->maxYear(), last);
    QCOMPARE(source->fromYear(), first);
    QCOMPARE(source->toYear(), last);
    QVERIFY(!source->displayName().isEmpty() && !source->displayExplanation().isEmpty());
    // With the full range of years selected, the markers together have to hold all located events,
    // undated ones included.
    int counted = 0;
    for (const MapMarker &marker : source->markersForCurrentYears(0))
        counted += marker.count;
    QCOMPARE(counted, expected);
}

void tst_MapsController::placesLieOnSixContinents()
{
    MapsController controller(&m_sample);
    controller.start();
    QSet<QString> continents;
    for (const auto &place : controller.eventData()->places) {
        // mercatorCoordinate() turns the map point back into degrees, with latitude in x and
        // longitude in y.
        const QPointF c = MapProjection::mercatorCoordinate(place.point);
        const double lat = c.x(), lon = c.y();
        // Rough boxes, tested in this order because they overlap. Sydney, at about 34° S 151° E,
        // also satisfies the test for Asia and is caught by the one for Australia first; New York,
        // at 41° N 74° W, is too far west for Europe and falls to North America. A place that fits
        // no box adds nothing.
        if (lat > 35 && lon > -25 && lon < 45)
            continents << "Europe";
        else if (lat > 5 && lon < -30)
            continents << "North America";
        else if (lat <= 5 && lon < -30)
            continents << "South America";
        else if (lon > 110 && lat < -10)
            continents << "Australia";
        else if (lon > 60)
            continents << "Asia";
        else if (lat < 35 && lon > -20 && lon < 55)
            continents << "Africa";
    }
    QCOMPARE(continents.size(), 6);
}

void tst_MapsController::groupingAtAZoom()
{
    MapsController controller(&m_sample);
    controller.start();
    BaseMapsControllerDataSource *all = controller.dataSourceForIdentifier(QStringLiteral("AllEvents"));
    const QList<MapMarker> places = all->markersForCurrentYears(0);
    // A grouping distance of 0 merges nothing, so there is one marker per place. The cast is there
    // because QCOMPARE wants both sides of the same type.
    QCOMPARE(places.size(), qsizetype(controller.eventData()->places.size()));
    // At world zoom (a 1000-pixel-wide world), nearby places share markers and keep every event.
    const QList<MapMarker> grouped = all->markersForCurrentYears(MapsController::GroupingPixels * MapWorldSize / 1000);
    QVERIFY(grouped.size() < places.size());
    int total = 0;
    for (const MapMarker &marker : grouped)
        total += marker.count;
    QCOMPARE(total, all->totalEventCount());
    // The busiest marker is drawn last, and its legend lists its places and events.
    auto layer = all->legendLayerForAnnotation(grouped.last());
    QVERIFY(layer->hasAnyInformation());
    QVERIFY(layer->entries().first().heading);
}

void tst_MapsController::legendHeights()
{
    MapsController controller(&m_sample);
    controller.start();
    BaseMapsControllerDataSource *all = controller.dataSourceForIdentifier(QStringLiteral("AllEvents"));
    auto legend = all->legendLayer();
    QVERIFY(legend->hasAnyInformation());
    // Each entry takes one row, whatever the width, between a margin above and one below. A legend
    // without entries has height 0 and not two bare margins, as the last checks show.
    QCOMPARE(legend->requiredHeightForWidth(300),
             2 * BaseMapsControllerLegendLayer::Margin + BaseMapsControllerLegendLayer::RowHeight * int(legend->entries().size()));
    BaseMapsControllerDataSource *births = controller.dataSourceForIdentifier(QStringLiteral("Births"));
    QCOMPARE(births->legendLayer()->entries().size(), 1);
    BaseMapsControllerLegendLayer empty;
    QCOMPARE(empty.requiredHeightForWidth(300), 0);
    QVERIFY(!empty.hasAnyInformation());
}

// The legend of all events in a panel of four rows: no row is cut, the last says how many more
// rows the full legend lists ("Residences 16" among them).
void tst_MapsController::aLegendShowsWholeRowsOnly()
{
    MapsController controller(&m_sample);
    controller.start();
    auto legend = controller.dataSourceForIdentifier(QStringLiteral("AllEvents"))->legendLayer();
    const int entries = int(legend->entries().size());
    // With four entries or fewer all would fit and there would be no closing line to check.
    QVERIFY(entries > 4);
    using Layer = BaseMapsControllerLegendLayer;
    // Exactly four rows fit. The last of them is taken by the "more" line, so three entries show
    // and the count is entries - 3: ten entries would show three and announce seven.
    const QList<Layer::Entry> four = legend->rowsForHeight(2 * Layer::Margin + 4 * Layer::RowHeight);
    QCOMPARE(four.size(), 4);
    QCOMPARE(four.last().text, L10n::core(QStringLiteral("_Maps_Legend_MoreFormat"), QStringLiteral("CoreMaps"))
                                   .arg(entries - 3));
    QCOMPARE(four.first().text, legend->entries().first().text);
    // Where every row fits, every row shows and nothing more.
    const QList<Layer::Entry> all = legend->rowsForHeight(legend->requiredHeightForWidth(300));
    QCOMPARE(all.size(), entries);
    QCOMPARE(all.last().text, legend->entries().last().text);
}

void tst_MapsController::migrationsDrawLines()
{
    MapsController controller(&m_sample);
    controller.start();
    BaseMapsControllerDataSource *migrations = controller.dataSourceForIdentifier(QStringLiteral("Migrations"));
    const QList<MapLine> lines = migrations->linesForCurrentYears();
    QVERIFY(!lines.isEmpty());
    for (const MapLine &line : lines)
        QVERIFY(!(line.from == line.to));
    // The full list was taken before this, because the narrowed years stay in the source and limit
    // the next call. Two years have to leave fewer lines than the whole range.
    migrations->setFromYear(migrations->minYear());
    migrations->setToYear(migrations->minYear() + 1);
    QVERIFY(migrations->linesForCurrentYears().size() < lines.size());
}

void tst_MapsController::firstDataSourceIsTheDelegatesChoice()
{
    RecordingDelegate delegate;
    delegate.firstIdentifier = QStringLiteral("Deaths");
    MapsController controller(&m_sample);
    controller.setDelegate(&delegate);
    controller.start();
    QCOMPARE(controller.currentDataSource()->dataSourceIdentifier(), QStringLiteral("Deaths"));
    RecordingDelegate unknown;
    unknown.firstIdentifier = QStringLiteral("NoSuchSource");
    MapsController other(&m_sample);
    other.setDelegate(&unknown);
    other.start();
    // An identifier that no source has makes the controller fall back to the first source in its
    // list.
    QCOMPARE(other.currentDataSource(), other.availableDataSources().front().get());
}

void tst_MapsController::treeWithoutCoordinatesGivesTheMessage()
{
    ManagedObjectContext context;
    Person *person = context.createNewPerson();
    auto *place = static_cast<Place *>(context.createNewPlace());
    place->setPlaceName(QStringLiteral("Somewhere"));
    PersonEvent *birth = person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
    // The birth has a place, but the place has no coordinate, so there is nothing to put on the
    // map.
    static_cast<Event *>(birth)->setAssignedPlace(place);
    context.processPendingChanges();
    RecordingDelegate delegate;
    MapsController controller(&context);
    controller.setDelegate(&delegate);
    controller.start();
    QCOMPARE(delegate.messages.size(), 1);
    QVERIFY(delegate.messages.first().contains(QStringLiteral("No places with coordinates")));
    // The same message again is not sent again.
    controller.updateMapView();
    QCOMPARE(delegate.messages.size(), 1);
}

void tst_MapsController::unusableCoordinatesAreSkippedAndCounted()
{
    ManagedObjectContext context;
    Person *person = context.createNewPerson();
    // Latitude 95 and longitude 200 are out of range, and the third latitude is not a number; only
    // the last pair is usable. NaN makes any comparison false, so a test such as latitude > 90
    // would let it pass.
    const struct
    {
        double latitude, longitude;
    } coordinates[] = {{95, 10}, {10, 200}, {std::nan(""), 3}, {48.5, 2.3}};
    for (const auto &c : coordinates) {
        auto *place = static_cast<Place *>(context.createNewPlace());
        Coordinate *coordinate = place->createCoordinate();
        coordinate->setLatitude(c.latitude);
        coordinate->setLongitude(c.longitude);
        static_cast<Event *>(person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Residence")))
            ->setAssignedPlace(place);
    }
    context.processPendingChanges();
    RecordingDelegate delegate;
    MapsController controller(&context);
    controller.setDelegate(&delegate);
    controller.start();
    QCOMPARE(controller.eventData()->places.size(), size_t(1));
    QCOMPARE(controller.eventData()->skippedCoordinates, 3);
    // The message begins with the number of coordinates skipped.
    QVERIFY(delegate.messages.last().startsWith(QStringLiteral("3 ")));
}

void tst_MapsController::slideshowStepsAndStops()
{
    // Declared before the controller and so destroyed after it: the controller can still reach its
    // delegate while it is torn down.
    RecordingDelegate delegate;
    MapsController controller(&m_sample);
    controller.setDelegate(&delegate);
    controller.start();
    BaseMapsControllerDataSource *source = controller.currentDataSource();
    QVERIFY(controller.slideshowPossible());
    controller.startSlideshow();
    QVERIFY(controller.slideshowRunning());
    QCOMPARE(delegate.starts, 1);
    QCOMPARE(source->fromYear(), source->minYear());
    // The slideshow moves a window of years along the range. It has to be longer than nothing and
    // shorter than the whole range, or there would be no step to take.
    const int length = source->toYear() - source->fromYear();
    QVERIFY(length > 0 && length < source->maxYear() - source->minYear());
    int previousTo = source->toYear();
    int steps = 0;
    // The steps are made by hand, with no event loop running, so the test does not wait for time
    // to pass. The limit of 1000 turns a slideshow that does not end into a failed check below
    // instead of a hang.
    while (controller.slideshowRunning() && steps < 1000) {
        controller.advanceSlideshow();
        QVERIFY(source->toYear() >= previousTo);
        previousTo = source->toYear();
        ++steps;
    }
    QVERIFY(!controller.slideshowRunning());
    QCOMPARE(delegate.stops, 1);
    QCOMPARE(source->toYear(), source->maxYear());
    // Clears the window the slideshow has left on the source.
    controller.showAllYears();
    QCOMPARE(source->fromYear(), source->minYear());
    QCOMPARE(source->toYear(), source->maxYear());
    // A slideshow stops with its controller.
    controller.startSlideshow();
    controller.teardown();
    QVERIFY(!controller.slideshowRunning());
}

void tst_MapsController::yearsStayInRange()
{
    MapsController controller(&m_sample);
    controller.start();
    BaseMapsControllerDataSource *source = controller.currentDataSource();
    // Years outside the range are clamped. If the tree ran from 1800 to 2000, asking for 1300
    // would give 1800, and asking for 2500 would give 2000.
    controller.setFromYear(source->minYear() - 500);
    QCOMPARE(source->fromYear(), source->minYear());
    controller.setToYear(source->maxYear() + 500);
    QCOMPARE(source->toYear(), source->maxYear());
    // A start beyond the last year stops at that year, leaving a range of a single year with the
    // start not after the end.
    controller.setFromYear(source->maxYear() + 10);
    QCOMPARE(source->fromYear(), source->maxYear());
    QCOMPARE(source->toYear(), source->maxYear());
}

QTEST_MAIN(tst_MapsController)
#include "tst_mapscontroller.moc"
