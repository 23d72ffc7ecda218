#pragma once

#include "core/configuration/BaseConfiguration.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/maintenance/FindPlaceGeoNameIDController.h"

#include <memory>

class Coordinate;
class EditPlaceController;
class MapKitViewInterface;
class ProgressWindowProtocol;
class Place;

// What the map lent to the place editor is told: nothing to show, a place (or detail) without
// a coordinate, or one with a coordinate. The map itself is set by the controller.
class EditPlaceControllerAssociatedMapKitViewDelegate
{
public:
    virtual ~EditPlaceControllerAssociatedMapKitViewDelegate() = default;
    virtual void editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoPlacePresent(EditPlaceController *controller) = 0;
    virtual void editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoCoordinatePresent(
        EditPlaceController *controller, Place *place, BaseObject *placeDetail) = 0;
    virtual void editPlaceControllerWantsAssociatedMapKitViewToUpdateForCoordinatePresent(
        EditPlaceController *controller, Place *place, BaseObject *placeDetail) = 0;
};

// Options of the place editor's map: also show the place details and the places of the events
// held at the edited place's details.
class EditPlaceAssociatedMapKitConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("EditPlaceAssociatedMapKitConfiguration");
    static inline const QString ShowPlaceDetailsKey = QStringLiteral("showPlaceDetails");
    static inline const QString ShowEventsPlacesKey = QStringLiteral("showEventsPlaces");
    static void registerConfigurationClass();
    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

// What the place editor asks of its pane while it matches places with geographic name ids:
// whether it may ask the user now, a progress window, and the end of the work with its
// completion texts (the window handed back).
class EditPlaceControllerFindPlaceGeoNameIDsDelegate
{
public:
    virtual ~EditPlaceControllerFindPlaceGeoNameIDsDelegate() = default;
    virtual bool canEditPlaceControllerAskUserToMatchGeoNameIDs(EditPlaceController *controller) = 0;
    virtual std::shared_ptr<ProgressWindowProtocol>
    editPlaceControllerWantsProgressWindowForFindPlaceGeoNameIDs(EditPlaceController *controller) = 0;
    virtual void editPlaceControllerReturnsProgressWindowForFindPlaceGeoNameIDs(
        EditPlaceController *controller, std::shared_ptr<ProgressWindowProtocol> progressWindow,
        const QString &localizedCompletionMessage, const QString &completionInformative) = 0;
};

// The place editor: header, name, coordinate, place details (each with its coordinate), the
// events at the place and the shared cards. It also decides what a lent map shows: the edited
// place's pin and, as the options say, its details.
class EditPlaceController : public BaseEditController, private FindPlaceGeoNameIDControllerDelegate
{
    Q_OBJECT
public:
    EditPlaceController(ManagedObjectContext *context, CoreDataPackageController *packageController = nullptr,
                        QObject *parent = nullptr);
    ~EditPlaceController() override;

    QString className() const override { return QStringLiteral("EditPlaceController"); }
    Place *place() const;

    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *root);
    static QString managedObjectClassForRootObjects() { return QStringLiteral("Place"); }

    // One undo step; shows the new place. Null on a read-only database.
    Place *addNewPlace();
    BaseObject *addNewPlaceDetail();
    // Ask first, naming the events that lose their place; delete only after OK.
    void deleteCurrentPlace();
    void deletePlace(Place *place);

    // The map lent by the place pane; not owned. The controller sets its region and markers and
    // tells the delegate which of the three states the map is in.
    void setAssociatedMapKitView(MapKitViewInterface *view);
    MapKitViewInterface *associatedMapKitView() const { return m_mapView; }
    void setAssociatedMapKitViewDelegate(EditPlaceControllerAssociatedMapKitViewDelegate *delegate);
    // The map's options (one use held by the controller).
    BaseConfiguration *associatedMapKitConfiguration();
    // Gives every place and detail with coordinates the ID of the nearest gazetteer entry, one
    // undo step, when the pane says it may ask; the pane shows the progress and the end.
    void findPlaceGeoNameIDs();
    bool anySuitablePlaceOrPlaceDetailForMatchPresent() const;
    // The pane that shows the matching's questions, progress and end; not owned.
    void setFindPlaceGeoNameIDsDelegate(EditPlaceControllerFindPlaceGeoNameIDsDelegate *delegate)
    {
        m_findGeoNameIDsDelegate = delegate;
    }
    EditPlaceControllerFindPlaceGeoNameIDsDelegate *findPlaceGeoNameIDsDelegate() const { return m_findGeoNameIDsDelegate; }
    // Shows the edited place (or a detail of it) on the lent map again.
    void updateAssociatedMapKitView();

    void teardown() override;

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &className) override;
    QString configurationClassName() const override { return QStringLiteral("EditPlaceControllerConfiguration"); }
    QString placeholderTitle() const override;
    QString placeholderButtonText() const override;
    std::function<void()> placeholderButtonAction() override;
    QString placeholderIconName() const override { return QStringLiteral("EditPlaceMaskIcon"); }

private:
    void objectsDidChange(const QSet<BaseObject *> &changed);

    MapKitViewInterface *m_mapView = nullptr;
    EditPlaceControllerAssociatedMapKitViewDelegate *m_mapDelegate = nullptr;
    BaseConfiguration *m_mapConfiguration = nullptr;
    std::shared_ptr<ProgressWindowProtocol>
    findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(FindPlaceGeoNameIDController *controller) override;
    void findPlaceGeoNameIDControllerDidStop(FindPlaceGeoNameIDController *controller,
                                             std::shared_ptr<ProgressWindowProtocol> progressWindow,
                                             const QString &localizedCompletionMessage,
                                             const QString &completionInformative) override;

    std::unique_ptr<FindPlaceGeoNameIDController> m_findGeoNameIDs;
    EditPlaceControllerFindPlaceGeoNameIDsDelegate *m_findGeoNameIDsDelegate = nullptr;
    std::shared_ptr<EditControllerDelegate> m_follower;
    bool m_placeTornDown = false;
};

class EditPlaceHeaderContentController : public BaseEditHeaderContentController
{
public:
    using BaseEditHeaderContentController::BaseEditHeaderContentController;
    QString className() const override { return QStringLiteral("EditPlaceHeaderContentController"); }

protected:
    void configureHeader() override;
    QSet<BaseObject *> observedObjects() const override;
};

// The place's name as entered and, for a place with a template, one field per template key.
class EditPlaceNameContentController : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::BaseEditFreeformControlsViewContentController;
    QString className() const override { return QStringLiteral("EditPlaceNameContentController"); }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
    QSet<BaseObject *> observedObjects() const override;
};

// Latitude and longitude, each opening the coordinate popover; a button removes the coordinate.
class EditPlaceCoordinateContentController : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::BaseEditFreeformControlsViewContentController;
    QString className() const override { return QStringLiteral("EditPlaceCoordinateContentController"); }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
    QSet<BaseObject *> observedObjects() const override;
};

// The details of the place (a church, a street), each with its coordinate when it has one.
class EditPlaceDetailsContentController : public EditObjectsListContentController
{
public:
    explicit EditPlaceDetailsContentController(BaseEditController *editController);

protected:
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
    ObjectList additionalObservedObjectsForRow(BaseObject *object) const override;
};

// The events held at the place, by date.
class EditPlaceEventsContentController : public EditObjectsListContentController
{
public:
    explicit EditPlaceEventsContentController(BaseEditController *editController);

protected:
    ObjectList objectsForRows() const override;
    void configureRow(BaseEditListContentControllerRow *row) override;
};

class EditPlaceControllerConfiguration : public BaseEditControllerConfiguration
{
public:
    QString configurationClassName() const override { return QStringLiteral("EditPlaceControllerConfiguration"); }
    QStringList allAvailableSectionIdentifiers() const override;
    QHash<QString, QStringList> defaultSectionIdentifierToContentControllerClassNamesMap() const override;
    QList<int> allAvailableColumnsForSectionIdentifier(const QString &sectionIdentifier) const override;
    static void registerClass();
};
