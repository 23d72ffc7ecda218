/*
 * Checks how places get the ID of the nearest gazetteer entry, both through a run over a whole
 * context and through a single coordinate that has changed. The run is driven by a controller that
 * reports to a delegate; Recorder stands in for the user interface and notes what it was told. The
 * lookup goes through one shared controller, so the database path a test sets is state common to
 * all tests and is reset after each of them. A run does its work only after the caller has
 * confirmed that the user was asked.
 */
#include "core/maintenance/FindPlaceGeoNameIDController.h"

#include "core/ProgressWindowProtocol.h"
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/places/PlaceLookupController.h"

#include "support/GazetteerFixture.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Lets a test see how often a progress window was requested and with which texts the run ended.
struct Recorder : FindPlaceGeoNameIDControllerDelegate
{
    int windows = 0;
    QString message, informative;
    bool stopped = false;
    std::shared_ptr<ProgressWindowProtocol> findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(
        FindPlaceGeoNameIDController *) override
    {
        ++windows;
        // With no window given, the run has to work all the same.
        return nullptr;
    }
    void findPlaceGeoNameIDControllerDidStop(FindPlaceGeoNameIDController *, std::shared_ptr<ProgressWindowProtocol>,
                                             const QString &m, const QString &i) override
    {
        stopped = true;
        message = m;
        informative = i;
    }
};

Place *placeAt(ManagedObjectContext &context, const char *name, double latitude, double longitude)
{
    auto *place = static_cast<Place *>(context.createNewPlace());
    place->setValue(QStringLiteral("placeName"), QString::fromLatin1(name));
    Coordinate *c = place->createCoordinate();
    c->setLatitude(latitude);
    c->setLongitude(longitude);
    return place;
}

// A missing ID and an empty one both come out as an empty string, so isEmpty() covers the two.
QString idOf(const BaseObject *o)
{
    return o->value(QStringLiteral("geoNameID")).toString();
}

} // namespace

class TestFindPlaceGeoNameID : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void nearestEntryWithinTenKilometres();
    void withoutGazetteerTheEndOffersTheDownload();
    void aChangedCoordinateMatchesAgain();
    void readOnlyDatabaseIsNotChanged();

private:
    // Kept as a member because the fixture database inside it must last for all tests; the
    // directory is deleted with the test object.
    QTemporaryDir m_dir;
    QString m_database;
};

void TestFindPlaceGeoNameID::initTestCase()
{
    m_database = GazetteerFixture::buildFixtureDatabase(m_dir.path());
    QVERIFY(!m_database.isEmpty());
}

// Qt Test calls this after every test function, also after a failed one, so no path leaks into the
// next test.
void TestFindPlaceGeoNameID::cleanup()
{
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(QString());
}

void TestFindPlaceGeoNameID::nearestEntryWithinTenKilometres()
{
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(m_database);
    QVERIFY(FindPlaceGeoNameIDController::isGeographicDatabaseInstalled());
    ManagedObjectContext context;
    QVERIFY(!FindPlaceGeoNameIDController::anySuitablePlaceOrPlaceDetailForMatchPresent(&context));
    // A name alone does not make a place suitable; it needs a coordinate.
    context.createNewPlace()->setValue(QStringLiteral("placeName"), QStringLiteral("No coordinate"));
    QVERIFY(!FindPlaceGeoNameIDController::anySuitablePlaceOrPlaceDetailForMatchPresent(&context));
    // About 1.2 km from Springfield, Illinois (entry 1 of the fixture).
    Place *near = placeAt(context, "Springfield", 39.81, -89.65);
    // In the middle of the Atlantic: nothing within 10 km.
    Place *far = placeAt(context, "At sea", 40.0, -40.0);
    // An ID left over from elsewhere, there to show that a run clears what it cannot match.
    far->setValue(QStringLiteral("geoNameID"), QStringLiteral("999"));
    QVERIFY(FindPlaceGeoNameIDController::anySuitablePlaceOrPlaceDetailForMatchPresent(&context));
    context.processPendingChanges();
    context.closeUndoGroup();
    // Emptied so that the count of 1 further down comes from the run alone and not from the
    // set-up.
    context.undoStack()->clear();

    Recorder recorder;
    FindPlaceGeoNameIDController controller(&context);
    controller.setDelegate(&recorder);
    // Nothing happens before the caller says the user was asked.
    controller.startMatchingGeoNameIDsByCoordinates();
    QVERIFY(idOf(near).isEmpty());
    controller.userHasBeenAsked();
    controller.startMatchingGeoNameIDsByCoordinates();
    QVERIFY(recorder.stopped);
    // Two starts but one window: the start before the question was answered did not ask for any.
    QCOMPARE(recorder.windows, 1);
    QCOMPARE(idOf(near), QStringLiteral("1"));
    QVERIFY(idOf(far).isEmpty()); // a stale ID far from any entry goes
    QCOMPARE(controller.matchedCount(), 1);
    QCOMPARE(controller.clearedCount(), 1);
    // The total is 2 although the context holds three places, because the one without a coordinate
    // is not counted.
    QVERIFY(recorder.informative.contains(QStringLiteral("1 of 2")));
    QCOMPARE(context.undoStack()->count(), 1);
    // One undo takes back the whole run, the ID that was set as well as the one that was cleared.
    context.undo();
    QVERIFY(idOf(near).isEmpty());
    QCOMPARE(idOf(far), QStringLiteral("999"));
}

void TestFindPlaceGeoNameID::withoutGazetteerTheEndOffersTheDownload()
{
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(m_dir.filePath(QStringLiteral("none.sqlite")));
    QVERIFY(!FindPlaceGeoNameIDController::isGeographicDatabaseInstalled());
    ManagedObjectContext context;
    Place *near = placeAt(context, "Springfield", 39.81, -89.65);
    Recorder recorder;
    FindPlaceGeoNameIDController controller(&context);
    controller.setDelegate(&recorder);
    controller.userHasBeenAsked();
    controller.startMatchingGeoNameIDsByCoordinates();
    QVERIFY(recorder.stopped);
    // The run ends before it asks for a window, yet still reports its end, so a caller waiting for
    // the stop is not left hanging.
    QCOMPARE(recorder.windows, 0);
    QVERIFY(recorder.informative.contains(QStringLiteral("Preferences")));
    QVERIFY(idOf(near).isEmpty());
}

void TestFindPlaceGeoNameID::aChangedCoordinateMatchesAgain()
{
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(m_database);
    ManagedObjectContext context;
    Place *place = placeAt(context, "Springfield", 39.81, -89.65);
    // Looks the place up by its present coordinate, without the controller, the question or a
    // delegate.
    place->coordinate()->updateGeoNameIDInPlaceAccordingToCoordinate();
    QCOMPARE(idOf(place), QStringLiteral("1"));
    // Typed far away: the ID goes.
    place->coordinate()->setLatitude(10.0);
    place->coordinate()->updateGeoNameIDInPlaceAccordingToCoordinate();
    QVERIFY(idOf(place).isEmpty());
    // Without the gazetteer an ID of an old coordinate is cleared too.
    place->setValue(QStringLiteral("geoNameID"), QStringLiteral("1"));
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(m_dir.filePath(QStringLiteral("none.sqlite")));
    // Back at the spot that gave ID 1 before. The expected result is still empty, since without
    // the gazetteer the old ID cannot be confirmed.
    place->coordinate()->setLatitude(39.81);
    place->coordinate()->updateGeoNameIDInPlaceAccordingToCoordinate();
    QVERIFY(idOf(place).isEmpty());
}

void TestFindPlaceGeoNameID::readOnlyDatabaseIsNotChanged()
{
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(m_database);
    ManagedObjectContext context;
    Place *near = placeAt(context, "Springfield", 39.81, -89.65);
    // Set only now, as creating the place changes the context.
    context.setReadOnly(true);
    Recorder recorder;
    FindPlaceGeoNameIDController controller(&context);
    controller.setDelegate(&recorder);
    controller.userHasBeenAsked();
    controller.startMatchingGeoNameIDsByCoordinates();
    QVERIFY(recorder.stopped);
    // The refusal comes with a message, so the user learns why nothing was changed.
    QVERIFY(!recorder.message.isEmpty());
    QVERIFY(idOf(near).isEmpty());
    // The update of a single object refuses as well and says so by returning false.
    QVERIFY(!FindPlaceGeoNameIDController::updateGeoNameIDOfObject(near));
}

ALR_TEST_MAIN(TestFindPlaceGeoNameID)
#include "tst_findplacegeonameid.moc"
