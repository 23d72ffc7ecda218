#pragma once

#include "core/content/ContentDownloadManager.h"
#include "core/places/GeographicDatabase.h"
#include "platform/DelegateList.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>

class BaseObject;
class EditEventPlaceController;
class ManagedObjectContext;
class Place;
class PlaceLookupController;
class PlaceLookupControllerPinQuery;

class PlaceLookupControllerDelegate
{
public:
    virtual ~PlaceLookupControllerDelegate() = default;
    // The geographic database was installed or removed (see state()).
    virtual void placeLookupControllerDidChangeState(PlaceLookupController *controller) = 0;
};

// The one place lookup of the program: whether the geographic database is installed, the pin
// queries the lookup views and batches run, and the worker thread on which every search runs,
// one after another, over its own read-only connection to the gazetteer.
class PlaceLookupController : public QObject, public ContentDownloadManagerDelegate
{
    Q_OBJECT
public:
    enum State { GeographicDatabaseNotInstalled = 0, Ready = 1 };
    static inline const QString PackageIdentifier = QStringLiteral("GeographicDatabase");
    static constexpr int MaximumResultCount = 50;

    static PlaceLookupController *sharedPlaceLookupController();

    explicit PlaceLookupController(QObject *parent = nullptr);
    ~PlaceLookupController() override;

    // 0 while the geographic database is not installed, 1 when it can be searched.
    int state() const { return m_state; }
    void addDelegate(PlaceLookupControllerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(PlaceLookupControllerDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    // The gazetteer file used instead of the installed package (tests, a file chosen by hand);
    // empty follows the content download manager again.
    void setGeographicDatabasePath(const QString &path);
    QString geographicDatabasePath() const;
    // Looks at the installed packages again and reports a changed state.
    void updateState();
    // The languages results can be shown in (those the installed gazetteer names countries in).
    QStringList availableDisplayLanguages() const { return m_displayLanguages; }

    // New pin queries; the caller tears them down with returnAndTeardownQuery.
    std::shared_ptr<PlaceLookupControllerPinQuery>
    newPinQueryInCoreDataPackageControllerToLookUpNewPlace(ManagedObjectContext *context);
    std::shared_ptr<PlaceLookupControllerPinQuery>
    newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlace(ManagedObjectContext *context, Place *place);
    std::shared_ptr<PlaceLookupControllerPinQuery>
    newPinQueryInCoreDataPackageControllerToLookUpCoordinatesForPlaceDetail(ManagedObjectContext *context,
                                                                           BaseObject *placeDetail);
    std::shared_ptr<PlaceLookupControllerPinQuery>
    newPinQueryInCoreDataPackageControllerToLookUpNewPlaceDetail(ManagedObjectContext *context, Place *place);
    std::shared_ptr<PlaceLookupControllerPinQuery>
    newPinQueryInEditEventPlaceControllerToWriteTo(EditEventPlaceController *controller);
    void returnAndTeardownQuery(const std::shared_ptr<PlaceLookupControllerPinQuery> &query);

    // Runs work on the search thread with the open gazetteer (null when it cannot be opened).
    // Jobs run one at a time, in the order given.
    void runOnSearchThread(std::function<void(const GeographicDatabase *database)> job);
    // The searches of a pin query: the text's words against place names, optionally in one
    // country (a two-letter code, or a name the country's name starts with), ranked.
    static QVector<GeographicDatabasePlace> searchPlaces(const GeographicDatabase *database, const QString &name,
                                                         const QString &country, const QString &language);
    // Exact names (accents and case folded) first, then the more populous, then populated
    // places before other kinds; stable otherwise.
    static void rankPlaces(QVector<GeographicDatabasePlace> &places, const QString &name);
    static QString foldedText(const QString &text);
    // Waits until the search thread is idle (tests, teardown).
    void waitForSearchThread();

    void contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *manager) override;
    bool contentDownloadManagerWantsToDisplayError(ContentDownloadManager *manager, const Error &error) override;

private:
    std::shared_ptr<PlaceLookupControllerPinQuery> makeQuery(int mode, ManagedObjectContext *context, Place *place,
                                                             BaseObject *placeDetail);
    QString resolvedDatabasePath() const;

    DelegateList<PlaceLookupControllerDelegate> m_delegates;
    int m_state = GeographicDatabaseNotInstalled;
    QString m_overridePath;
    QString m_languagesPath;
    QStringList m_displayLanguages;
    bool m_observingManager = false;
    // The online geocoder (PlaceLookupOnlineGeocoder) of this lookup's searches, once asked.
    QPointer<QObject> m_geocoder;
    QThreadPool m_searchThread;
    // Touched only on the search thread.
    GeographicDatabase m_database;
    QString m_openPath;
    mutable QMutex m_pathMutex;
    QString m_pathForSearches;
};
