#pragma once

#include "core/maps/MapKitViewInterface.h"
#include "core/maps/MapsControllerDataSources.h"
#include "platform/Observable.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class BaseConfiguration;
class BaseObject;
class CoreDataPackageController;
class ManagedObjectContext;
class MapsController;

// What the maps pane answers and hears. Every operation is optional.
class MapsControllerDelegate
{
public:
    virtual ~MapsControllerDelegate() = default;
    // An empty rectangle: no preference (the map fits the data).
    virtual MapRect mapsControllerRequestsMapRectToDisplayFirst(MapsController *) { return {}; }
    virtual BaseMapsControllerDataSource *mapsControllerRequestsDataSourceToSelectFirst(MapsController *) { return nullptr; }
    virtual void mapsControllerDidChangeCurrentDataSourceTo(MapsController *, BaseMapsControllerDataSource *) {}
    virtual void mapsControllerDidMinAndMaxYearForDataSource(MapsController *, BaseMapsControllerDataSource *) {}
    virtual void mapsControllerDidFromAndToYearForDataSource(MapsController *, BaseMapsControllerDataSource *) {}
    virtual void mapsControllerDidFinishInitialRebuildForDataSource(MapsController *, BaseMapsControllerDataSource *) {}
    virtual void mapsControllerDidFinishRebuildForDataSource(MapsController *, BaseMapsControllerDataSource *) {}
    virtual void mapsControllerDidStartSlideshow(MapsController *) {}
    virtual void mapsControllerDidStopSlideshow(MapsController *) {}
    virtual void mapsControllerDidSelectAnnotation(MapsController *, const MapMarker &, const QPointF &) {}
    virtual void mapsControllerDidClickOnPointInMapView(MapsController *, const QPointF &, const MapPoint &) {}
    // An empty message removes the one shown.
    virtual void mapsControllerDisplayMessage(MapsController *, const QString &) {}
    virtual void mapsControllerRequestsEditForObject(MapsController *, BaseObject *) {}
};

// The engine of the maps: the data sources over the tree's events, the year window and its
// slideshow, and what the lent map view shows. Observable keys: "slideshowRunning",
// "slideshowPossible", "currentDataSource". Main thread only.
class MapsController : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlideshowIntervalMilliseconds = 700;
    // Markers nearer than this many view pixels are grouped.
    static constexpr double GroupingPixels = 28;

    explicit MapsController(ManagedObjectContext *context, CoreDataPackageController *packageController = nullptr,
                            QObject *parent = nullptr);
    ~MapsController() override;

    void setDelegate(MapsControllerDelegate *delegate) { m_delegate = delegate; }
    MapsControllerDelegate *delegate() const { return m_delegate; }
    // Reads the tree and shows the first data source (the delegate's choice, else the first).
    void start();
    void teardown();

    // The map view lent by the pane (not owned): it shows the current data source.
    void setMapView(MapKitViewInterface *view);
    MapKitViewInterface *mapView() const { return m_mapView; }

    const std::vector<std::unique_ptr<BaseMapsControllerDataSource>> &availableDataSources() const { return m_dataSources; }
    BaseMapsControllerDataSource *dataSourceForIdentifier(const QString &identifier) const;
    BaseMapsControllerDataSource *currentDataSource() const { return m_current; }
    void setCurrentDataSource(BaseMapsControllerDataSource *dataSource);
    // Sets the current data source's years and shows them.
    void setFromYear(int year);
    void setToYear(int year);
    void showAllYears();
    void sizeToFit();

    bool slideshowRunning() const { return m_slideshowTimer.isActive(); }
    bool slideshowPossible() const;
    void startSlideshow();
    void stopSlideshow();
    // One step of the slideshow (the timer's): the window moves on by its length; at the end the
    // slideshow stops.
    void advanceSlideshow();

    // Options of the maps: marker grouping and lines.
    QList<BaseConfiguration *> allConfigurations();
    void setUserInterfaceColorMode(bool dark) { m_dark = dark; }
    bool userInterfaceColorModeIsDark() const { return m_dark; }
    // Qt scales by itself; kept for the pane's call.
    void setBackingScaleFactorOfMapKitView(qreal) {}

    Observable &observable() { return m_observable; }
    const MapsEventData *eventData() const { return m_data.get(); }
    // Shows the current data source's chosen years on the map (markers regrouped for the zoom).
    void updateMapView();

private:
    void rebuildAll();
    void reportYears();
    void setObservedBool(const QString &key, bool &member, bool value);
    void markerClicked(int index, const QPointF &viewPoint);
    void mapClicked(const QPointF &viewPoint, const MapPoint &point);

    ManagedObjectContext *m_context;
    CoreDataPackageController *m_packageController;
    MapsControllerDelegate *m_delegate = nullptr;
    MapKitViewInterface *m_mapView = nullptr;
    std::vector<std::unique_ptr<BaseMapsControllerDataSource>> m_dataSources;
    BaseMapsControllerDataSource *m_current = nullptr;
    std::shared_ptr<const MapsEventData> m_data;
    QTimer m_slideshowTimer;
    int m_slideshowLength = 0;
    bool m_slideshowPossible = false;
    bool m_dark = false;
    bool m_started = false;
    bool m_tornDown = false;
    QString m_lastMessage;
    double m_lastGroupingScale = -1;
    BaseConfiguration *m_configuration = nullptr;
    Observable m_observable;
};
