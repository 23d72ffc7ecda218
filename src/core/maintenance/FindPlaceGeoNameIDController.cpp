/*
 * Looks up gazetteer entries around stored coordinates and writes the identifier of the nearest
 * one into the geoNameID attribute. Both the batch run and the update of a single object go
 * through usableCoordinate and nearestGeoNameID, so they agree on what counts as a match. The
 * batch run does nothing useful until userHasBeenAsked was called, and it ends through one lambda
 * that tells the delegate, whether it worked or stopped early. An ID is written only when it
 * differs from the stored one.
 */
#include "FindPlaceGeoNameIDController.h"

#include "core/ProgressWindowProtocol.h"
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/places/GeographicDatabase.h"
#include "core/places/PlaceLookupController.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QtMath>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CorePlaceLookup"));
}

double distanceKilometres(double latitude1, double longitude1, double latitude2, double longitude2)
{
    // Haversine formula with a mean earth radius of 6371 km. One degree of latitude, for example,
    // gives about 111.2 km.
    const double p1 = qDegreesToRadians(latitude1), p2 = qDegreesToRadians(latitude2);
    const double dp = p2 - p1, dl = qDegreesToRadians(longitude2 - longitude1);
    const double a = qSin(dp / 2) * qSin(dp / 2) + qCos(p1) * qCos(p2) * qSin(dl / 2) * qSin(dl / 2);
    return 6371.0 * 2 * qAtan2(qSqrt(a), qSqrt(1 - a));
}

// The coordinate of a place or detail when it has a usable one.
const Coordinate *usableCoordinate(const BaseObject *object)
{
    const auto *coordinate = static_cast<const Coordinate *>(object->toOne(QStringLiteral("coordinate")));
    return coordinate && !coordinate->isDeleted() && !coordinate->isEmpty() ? coordinate : nullptr;
}

ObjectList suitableObjects(ManagedObjectContext *context)
{
    ObjectList found;
    for (const char *entity : {"Place", "PlaceDetail"})
        for (BaseObject *o : context->allObjectsOfEntity(QString::fromLatin1(entity)))
            if (usableCoordinate(o))
                found.push_back(o);
    return found;
}

QString installedGazetteerPath()
{
    PlaceLookupController *lookup = PlaceLookupController::sharedPlaceLookupController();
    return lookup ? lookup->geographicDatabasePath() : QString();
}

} // namespace

// A null package leaves the context null, and a later start then ends at once with empty texts.
FindPlaceGeoNameIDController::FindPlaceGeoNameIDController(CoreDataPackageController *packageController)
    : m_context(packageController ? packageController->managedObjectContext() : nullptr)
{
}

FindPlaceGeoNameIDController::FindPlaceGeoNameIDController(ManagedObjectContext *context) : m_context(context) {}

FindPlaceGeoNameIDController::~FindPlaceGeoNameIDController() = default;

bool FindPlaceGeoNameIDController::isGeographicDatabaseInstalled()
{
    return !installedGazetteerPath().isEmpty();
}

bool FindPlaceGeoNameIDController::anySuitablePlaceOrPlaceDetailForMatchPresent(ManagedObjectContext *context)
{
    if (!context)
        return false;
    for (const char *entity : {"Place", "PlaceDetail"})
        for (BaseObject *o : context->allObjectsOfEntity(QString::fromLatin1(entity)))
            if (usableCoordinate(o))
                return true;
    return false;
}

QString FindPlaceGeoNameIDController::nearestGeoNameID(const GeographicDatabase &database, double latitude,
                                                       double longitude)
{
    // Dividing by 111 rather than the true 111.2 km per degree makes the box slightly too tall (10
    // km becomes 0.0901 degrees), so no entry in range is cut off to the north or south.
    const double latitudeSpan = MaximumDistanceKilometres / 111.0;
    // Degrees of longitude shrink towards the poles, so the box widens: at latitude 60 the cosine
    // is 0.5 and the span doubles to about 0.18 degrees. The floor of 0.01 keeps the division
    // finite at the poles.
    const double cosine = std::max(0.01, qCos(qDegreesToRadians(latitude)));
    const double longitudeSpan = std::min(180.0, latitudeSpan / cosine);
    const QVector<GeographicDatabasePlace> near =
        database.placesInRegion(latitude - latitudeSpan, latitude + latitudeSpan, longitude - longitudeSpan,
                                longitude + longitudeSpan, 500);
    const GeographicDatabasePlace *best = nullptr;
    // Starting at the limit makes it the cut-off as well: an entry in a corner of the box, up to
    // about 14 km away, is never chosen, while one at exactly 10 km still is.
    double bestDistance = MaximumDistanceKilometres;
    for (const GeographicDatabasePlace &place : near) {
        const double d = distanceKilometres(latitude, longitude, place.latitude, place.longitude);
        if (d <= bestDistance) {
            bestDistance = d;
            best = &place;
        }
    }
    return best ? QString::number(best->identifier) : QString();
}

bool FindPlaceGeoNameIDController::updateGeoNameIDOfObject(BaseObject *object)
{
    if (!object || object->isDeleted())
        return false;
    ManagedObjectContext *context = object->managedObjectContext();
    if (!context || context->isReadOnly())
        return false;
    const QString stored = object->value(QStringLiteral("geoNameID")).toString();
    QString id;
    const QString path = installedGazetteerPath();
    if (const Coordinate *coordinate = usableCoordinate(object); coordinate && !path.isEmpty()) {
        GeographicDatabase database;
        // A true result of open means failure. The ID then stays empty, just as when no gazetteer
        // is installed, and a stored one is cleared below.
        if (!database.open(path))
            id = nearestGeoNameID(database, coordinate->latitude(), coordinate->longitude());
    }
    // Without the gazetteer an ID of the old coordinate cannot be trusted any more.
    if (id == stored)
        return false;
    object->setValue(QStringLiteral("geoNameID"), id.isEmpty() ? QVariant() : QVariant(id));
    return true;
}

void FindPlaceGeoNameIDController::startMatchingGeoNameIDsByCoordinates()
{
    m_matched = 0;
    m_cleared = 0;
    auto stop = [this](std::shared_ptr<ProgressWindowProtocol> window, const QString &message, const QString &informative) {
        if (window)
            window->close();
        if (m_delegate)
            m_delegate->findPlaceGeoNameIDControllerDidStop(this, std::move(window), message, informative);
    };
    // Ending with empty texts still reaches the delegate, so whoever started the run always hears
    // that it is over.
    if (!m_context || !m_userHasBeenAsked) {
        stop(nullptr, QString(), QString());
        return;
    }
    if (m_context->isReadOnly()) {
        stop(nullptr, text("_FindGeoNameIDs_ReadOnlyMessage"), text("_FindGeoNameIDs_ReadOnlyInformative"));
        return;
    }
    const QString path = installedGazetteerPath();
    GeographicDatabase database;
    if (path.isEmpty() || database.open(path)) {
        stop(nullptr, text("_FindGeoNameIDs_NoGazetteerMessage"), text("_FindGeoNameIDs_NoGazetteerInformative"));
        return;
    }
    std::shared_ptr<ProgressWindowProtocol> window =
        m_delegate ? m_delegate->findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(this) : nullptr;
    if (window) {
        window->setHeadlineTextString(text("_FindGeoNameIDs_ProgressHeadline"));
        window->setProgress(0);
        window->open();
    }
    // The list is collected before anything is written, which gives the progress its total and
    // lets the loop use each coordinate without testing it for null.
    const ObjectList objects = suitableObjects(m_context);
    m_context->beginUndoGrouping(text("_FindGeoNameIDs_UndoActionName"));
    for (size_t i = 0; i < objects.size(); ++i) {
        BaseObject *object = objects[i];
        const Coordinate *coordinate = usableCoordinate(object);
        const QString id = nearestGeoNameID(database, coordinate->latitude(), coordinate->longitude());
        const QString stored = object->value(QStringLiteral("geoNameID")).toString();
        if (id != stored) {
            object->setValue(QStringLiteral("geoNameID"), id.isEmpty() ? QVariant() : QVariant(id));
            // Objects whose ID stays the same count in neither number, so the two can add up to
            // less than the total in the end message.
            ++(id.isEmpty() ? m_cleared : m_matched);
        }
        // Updates the window on every 64th object and on the last one: with 130 objects that is
        // after the 1st, 65th, 129th and 130th, ending at exactly 100.
        if (window && (i % 64 == 0 || i + 1 == objects.size()))
            window->setProgress(float(100.0 * double(i + 1) / double(objects.size())));
    }
    m_context->processPendingChanges();
    m_context->endUndoGrouping();
    stop(window, text("_FindGeoNameIDs_DoneMessage"),
         text("_FindGeoNameIDs_DoneInformative").arg(m_matched).arg(objects.size()).arg(m_cleared));
}
