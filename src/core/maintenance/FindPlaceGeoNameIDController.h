#pragma once

#include <QString>

#include <memory>

class BaseObject;
class CoreDataPackageController;
class FindPlaceGeoNameIDController;
class GeographicDatabase;
class ManagedObjectContext;
class ProgressWindowProtocol;

// What the lookup asks of whoever started it: a progress window while it works, and the end
// with its completion texts (the window handed back, for the caller to close).
class FindPlaceGeoNameIDControllerDelegate
{
public:
    virtual ~FindPlaceGeoNameIDControllerDelegate() = default;
    virtual std::shared_ptr<ProgressWindowProtocol>
    findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(FindPlaceGeoNameIDController *controller) = 0;
    virtual void findPlaceGeoNameIDControllerDidStop(FindPlaceGeoNameIDController *controller,
                                                     std::shared_ptr<ProgressWindowProtocol> progressWindow,
                                                     const QString &localizedCompletionMessage,
                                                     const QString &completionInformative) = 0;
};

// Gives every place and place detail with a coordinate the geographic-names ID of the nearest
// entry of the installed offline gazetteer within 10 km, as one undo step; nothing leaves the
// computer. A stored ID whose entry is no longer near the coordinate is cleared. Without an
// installed gazetteer the end message says where to download it; a read-only database is not
// changed.
class FindPlaceGeoNameIDController
{
public:
    static constexpr double MaximumDistanceKilometres = 10.0;

    explicit FindPlaceGeoNameIDController(CoreDataPackageController *packageController);
    explicit FindPlaceGeoNameIDController(ManagedObjectContext *context);
    ~FindPlaceGeoNameIDController();

    void setDelegate(FindPlaceGeoNameIDControllerDelegate *delegate) { m_delegate = delegate; }
    FindPlaceGeoNameIDControllerDelegate *delegate() const { return m_delegate; }

    // The lookup sends nothing out, so there is nothing to ask; the caller says it has asked.
    void userHasBeenAsked() { m_userHasBeenAsked = true; }
    bool hasUserBeenAsked() const { return m_userHasBeenAsked; }
    void startMatchingGeoNameIDsByCoordinates();
    // Answers how many places and details got (or changed) their ID in the last run.
    int matchedCount() const { return m_matched; }
    int clearedCount() const { return m_cleared; }

    static bool isGeographicDatabaseInstalled();
    static bool anySuitablePlaceOrPlaceDetailForMatchPresent(ManagedObjectContext *context);
    // The ID of the nearest gazetteer entry within 10 km of the coordinate, or empty.
    static QString nearestGeoNameID(const GeographicDatabase &database, double latitude, double longitude);
    // Matches one place or detail again after its coordinate changed: the nearest ID when the
    // gazetteer is installed, else a stale ID is cleared. Answers whether the ID changed.
    static bool updateGeoNameIDOfObject(BaseObject *placeOrDetail);

private:
    ManagedObjectContext *m_context = nullptr;
    FindPlaceGeoNameIDControllerDelegate *m_delegate = nullptr;
    bool m_userHasBeenAsked = false;
    int m_matched = 0;
    int m_cleared = 0;
};
