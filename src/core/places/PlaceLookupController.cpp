/*
 * Finds the gazetteer file, either a path set by hand or the one in the installed content package,
 * and runs searches over it on a single worker thread. updateState works on the caller's thread
 * and publishes the path under a mutex; a job reads it when it starts and reopens the connection
 * if it has changed. Pin queries created here call back into runOnSearchThread and searchPlaces,
 * which fetches more candidates than it returns, ranks them and cuts the list. Each query also
 * gets a provider that asks the online geocoder for further results.
 */
#include "PlaceLookupController.h"

#include "core/model/Place.h"
#include "core/places/EditEventPlaceController.h"
#include "core/places/GazetteerBuilder.h"
#include "core/places/PlaceLookupControllerPinQuery.h"
#include "core/web/CoreNetworkServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

// The application object owns the shared controller and deletes it at exit, which turns the
// QPointer null instead of leaving it dangling. updateState has to follow construction, because
// the constructor alone leaves the state at GeographicDatabaseNotInstalled and the search path
// empty.
PlaceLookupController *PlaceLookupController::sharedPlaceLookupController()
{
    static QPointer<PlaceLookupController> shared;
    if (!shared) {
        shared = new PlaceLookupController(QCoreApplication::instance());
        shared->updateState();
    }
    return shared;
}

PlaceLookupController::PlaceLookupController(QObject *parent)
    : QObject(parent)
{
    // A single thread makes the jobs run in turn and lets m_database and m_openPath go without a
    // lock. The negative expiry keeps that thread alive while idle, so an open connection stays
    // with the thread that opened it.
    m_searchThread.setMaxThreadCount(1);
    m_searchThread.setExpiryTimeout(-1);
}

PlaceLookupController::~PlaceLookupController()
{
    if (m_observingManager)
        CoreNetworkServices::instance()->observeContentPackages(this, false);
    // Queued jobs capture this and use the mutex and the connection, so they have to end before
    // any member is destroyed.
    m_searchThread.waitForDone();
    // The search thread is idle: the connection may be closed here.
    m_database.close();
}

void PlaceLookupController::setGeographicDatabasePath(const QString &path)
{
    m_overridePath = path;
    updateState();
}

QString PlaceLookupController::geographicDatabasePath() const
{
    // Jobs call this on the search thread while updateState may be writing on another, hence the
    // copy taken under the lock.
    QMutexLocker lock(&m_pathMutex);
    return m_pathForSearches;
}

QString PlaceLookupController::resolvedDatabasePath() const
{
    // An override that names a nonexistent file gives an empty path; it does not fall back to the
    // installed package.
    if (!m_overridePath.isEmpty())
        return QFile::exists(m_overridePath) ? m_overridePath : QString();
    // The database is a content package (ContentDownloadManager, with the network library).
    CoreNetworkServices *network = CoreNetworkServices::instance();
    const QString folder = network ? network->installedContentPackageFolder(PackageIdentifier) : QString();
    if (folder.isEmpty())
        return {};
    const QString path = folder + QLatin1Char('/') + GazetteerBuilder::DatabaseFileName;
    return QFile::exists(path) ? path : QString();
}

void PlaceLookupController::updateState()
{
    // Registration is tried again on each call until it succeeds, and is not attempted while an
    // override is set.
    if (!m_observingManager && m_overridePath.isEmpty())
        if (CoreNetworkServices *network = CoreNetworkServices::instance())
            m_observingManager = network->observeContentPackages(this, true);
    const QString path = resolvedDatabasePath();
    {
        // The path is published before the delegates are told, so a search started from their
        // callback already uses the new file.
        QMutexLocker lock(&m_pathMutex);
        m_pathForSearches = path;
    }
    if (path != m_languagesPath) {
        m_languagesPath = path;
        m_displayLanguages.clear();
        // m_database belongs to the search thread, so the languages are read through a short-lived
        // connection of their own. If it cannot be opened, the list stays empty.
        GeographicDatabase database;
        if (!path.isEmpty() && database.open(path).isNull())
            m_displayLanguages = database.displayLanguages();
    }
    const int state = path.isEmpty() ? GeographicDatabaseNotInstalled : Ready;
    // Moving from one existing file to another refreshes the path and the languages, but the state
    // stays Ready and the delegates are not called.
    if (state == m_state)
        return;
    m_state = state;
    m_delegates.forEach([this](PlaceLookupControllerDelegate *d) { d->placeLookupControllerDidChangeState(this); });
}

void PlaceLookupController::contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *)
{
    updateState();
}

bool PlaceLookupController::contentDownloadManagerWantsToDisplayError(ContentDownloadManager *, const Error &)
{
    // The downloads list shows its own errors.
    return false;
}

std::shared_ptr<PlaceLookupControllerPinQuery> PlaceLookupController::makeQuery(int mode, ManagedObjectContext *context,
                                                                                Place *place, BaseObject *placeDetail)
{
    auto query = std::make_shared<PlaceLookupControllerPinQuery>(this, mode, context, place, placeDetail);
    // The online geocoder is asked only while the user has set its address.
    QPointer<PlaceLookupController> self(this);
    // The query may be held longer than this controller lives, so the provider keeps a guarded
    // pointer rather than this.
    query->setAdditionalResultsProvider(
        [self](const QString &name, const QString &country,
               std::function<void(const PlaceLookupResultPlaces &, const QString &)> done) {
            CoreNetworkServices *network = CoreNetworkServices::instance();
            if (!self || !network) {
                // The query stays in its querying state until done is called, so an empty answer
                // is given even when nobody can be asked.
                done({}, {});
                return;
            }
            network->searchPlacesOnline(self, self->m_geocoder, name, country, std::move(done));
        });
    return query;
}

std::shared_ptr<PlaceLookupControllerPinQuery>
PlaceLookupController::newPinQueryInCoreDataPackageControllerToLookUpNewPlace(ManagedObjectContext *context)
{
    return makeQuery(PlaceLookupControllerPinQuery::LookUpNewPlace, context, nullptr, nullptr);
}

std::shared_ptr<PlaceLookupControllerPinQuery>
PlaceLookupController::newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlace(ManagedObjectContext *context,
                                                                                         Place *place)
{
    return makeQuery(PlaceLookupControllerPinQuery::LookUpCoordinatesForPlace, context, place, nullptr);
}

std::shared_ptr<PlaceLookupControllerPinQuery>
PlaceLookupController::newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlaceDetail(
    ManagedObjectContext *context, BaseObject *placeDetail)
{
    // A null detail gives a null place, and the query is still created.
    auto *place = placeDetail ? static_cast<Place *>(placeDetail->toOne(QStringLiteral("place"))) : nullptr;
    return makeQuery(PlaceLookupControllerPinQuery::LookUpCoordinatesForPlaceDetail, context, place, placeDetail);
}

std::shared_ptr<PlaceLookupControllerPinQuery>
PlaceLookupController::newPinQueryInCoreDataPackageControllerToLookUpNewPlaceDetail(ManagedObjectContext *context,
                                                                                    Place *place)
{
    return makeQuery(PlaceLookupControllerPinQuery::LookUpNewPlaceDetail, context, place, nullptr);
}

std::shared_ptr<PlaceLookupControllerPinQuery>
PlaceLookupController::newPinQueryInEditEventPlaceControllerToWriteTo(EditEventPlaceController *controller)
{
    // Without a controller the query has no context, so its
    // canAddSelectedPlaceAsNewPlaceOrToExistingPlace returns false.
    auto query = makeQuery(PlaceLookupControllerPinQuery::LookUpEventPlace,
                           controller ? controller->managedObjectContext() : nullptr, nullptr, nullptr);
    query->setEditEventPlaceController(controller);
    return query;
}

void PlaceLookupController::returnAndTeardownQuery(const std::shared_ptr<PlaceLookupControllerPinQuery> &query)
{
    // Only the query's work ends here; the object lives on until the last shared pointer to it is
    // released.
    if (query)
        query->teardown();
}

void PlaceLookupController::runOnSearchThread(std::function<void(const GeographicDatabase *database)> job)
{
    if (!job)
        return;
    (void)QtConcurrent::run(&m_searchThread, [this, job = std::move(job)] {
        // The path is read when the job starts, not when it was queued, so a job waiting during a
        // path change runs on the new file.
        const QString path = geographicDatabasePath();
        if (path != m_openPath) {
            m_database.close();
            m_openPath = path;
            if (!path.isEmpty() && m_database.open(path))
                m_database.close();
        }
        // The pointer refers to a member that the next job may close or reopen, so a job must not
        // keep it after returning.
        job(m_database.isOpen() ? &m_database : nullptr);
    });
}

void PlaceLookupController::waitForSearchThread()
{
    m_searchThread.waitForDone();
}

// Compatibility decomposition splits letters from their accents, the accents are dropped, and case
// and whitespace are evened out: "São  Tomé" becomes "sao tome". Letters without a decomposition
// keep their form, so "Ø" becomes "ø", not "o".
QString PlaceLookupController::foldedText(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c.toCaseFolded());
    return folded.simplified();
}

QVector<GeographicDatabasePlace> PlaceLookupController::searchPlaces(const GeographicDatabase *database,
                                                                     const QString &name, const QString &country,
                                                                     const QString &language)
{
    if (!database || name.trimmed().isEmpty())
        return {};
    const QString trimmedCountry = country.trimmed();
    // Any two letters count as a code, so "fr" is passed to the database as a code, while "fra" is
    // matched against the start of country names.
    const bool countryIsCode = trimmedCountry.size() == 2 && trimmedCountry.at(0).isLetter()
        && trimmedCountry.at(1).isLetter();
    QVector<GeographicDatabasePlace> places;
    if (trimmedCountry.isEmpty() || countryIsCode) {
        // Up to 200 candidates are fetched for 50 results, because the final order is only settled
        // by rankPlaces.
        places = database->search(name, countryIsCode ? trimmedCountry : QString(), MaximumResultCount * 4, language);
    } else {
        // A country by name: the places of every country whose name starts with the text.
        const QString wanted = foldedText(trimmedCountry);
        // The database is not given the country here, so up to 1000 candidates are fetched to
        // leave enough after the filter.
        const QVector<GeographicDatabasePlace> all = database->search(name, {}, MaximumResultCount * 20, language);
        for (const GeographicDatabasePlace &place : all)
            if (foldedText(place.countryName).startsWith(wanted))
                places.append(place);
    }
    rankPlaces(places, name);
    // The size check matters because resize would pad a shorter list with default places.
    if (places.size() > MaximumResultCount)
        places.resize(MaximumResultCount);
    return places;
}

// Keys are computed once per place so that sorting does not fold names again at each comparison.
// For "truro", a Truro of 20,000 people precedes a Truro Heights of 50,000, since an exact name
// outweighs population.
void PlaceLookupController::rankPlaces(QVector<GeographicDatabasePlace> &places, const QString &name)
{
    const QString wanted = foldedText(name);
    struct Key {
        bool exact;
        qint64 population;
        bool populatedPlace;
    };
    QVector<std::pair<Key, GeographicDatabasePlace>> keyed;
    keyed.reserve(places.size());
    for (const GeographicDatabasePlace &place : std::as_const(places))
        keyed.append({Key{foldedText(place.name) == wanted, place.population, place.featureCode.startsWith(QLatin1String("PPL"))},
                      place});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (a.first.exact != b.first.exact)
            return a.first.exact;
        if (a.first.population != b.first.population)
            return a.first.population > b.first.population;
        // Reached only for equal populations, for example two places recorded with 0. Two places
        // of the same kind compare as equal, and the stable sort keeps them in database order.
        return a.first.populatedPlace && !b.first.populatedPlace;
    });
    for (int i = 0; i < keyed.size(); ++i)
        places[i] = keyed.at(i).second;
}
