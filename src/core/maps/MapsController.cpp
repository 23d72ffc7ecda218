/*
 * Drives a map view it has been lent from a set of data sources, one of them current, and tells a
 * delegate and observers what changed. Event data is read once into a shared object that the
 * sources are rebuilt from; after that, a change of source, years, options or zoom ends in
 * updateMapView, which hands the current source's grouped markers and lines to the view. The
 * slideshow is a timer that moves the current source's year window along the same path. Clicks
 * travel the other way, from the view's handlers to the delegate. start must run before there is a
 * current source, and after teardown no source can be chosen and no map updated.
 */
#include "core/maps/MapsController.h"

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "platform/L10nCount.h"
#include "core/model/ManagedObjectContext.h"

#include <QColor>

namespace {

// The options of the maps pane.
class MapsConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("MapsConfiguration");
    static inline const QString GroupNearbyPlacesKey = QStringLiteral("groupNearbyPlaces");
    static inline const QString ShowMigrationLinesKey = QStringLiteral("showMigrationLines");

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override { return coreMapsText(QStringLiteral("_Maps_OptionsTitle")); }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        // The returned function keeps its own copy of the key, because the strings passed in are
        // temporaries that are gone when a control is finally made. The title is looked up at that
        // moment too, not when the descriptions are listed.
        auto checkbox = [](const QString &key) {
            return [key](const BaseConfiguration *) {
                auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
                control->setTitle(coreMapsText(key));
                return control;
            };
        };
        return {{GroupNearbyPlacesKey, true, checkbox(QStringLiteral("_Maps_Option_GroupNearbyPlaces"))},
                {ShowMigrationLinesKey, true, checkbox(QStringLiteral("_Maps_Option_ShowMigrationLines"))}};
    }
};

} // namespace

MapsController::MapsController(ManagedObjectContext *context, CoreDataPackageController *packageController,
                               QObject *parent)
    : QObject(parent), m_context(context), m_packageController(packageController)
{
    m_slideshowTimer.setInterval(SlideshowIntervalMilliseconds);
    connect(&m_slideshowTimer, &QTimer::timeout, this, &MapsController::advanceSlideshow);
    auto add = [this](const char *identifier, QList<int> kinds, const char *name, const char *explanation, const char *image) {
        m_dataSources.push_back(std::make_unique<MapsEventsDataSource>(
            QLatin1String(identifier), std::move(kinds), QLatin1String(name), QLatin1String(explanation), QLatin1String(image)));
    };
    // The order matters: start falls back to the first source added when the delegate names none.
    add("AllEvents", {}, "_Maps_DataSource_AllEvents", "_Maps_DataSource_AllEvents_Explanation", "EventsListReportMaskIcon");
    add("Births", {BirthKind}, "_Maps_DataSource_Births", "_Maps_DataSource_Births_Explanation", "PersonEventsReportMaskIcon");
    add("Baptisms", {BaptismKind}, "_Maps_DataSource_Baptisms", "_Maps_DataSource_Baptisms_Explanation", "AnniversaryListReportMaskIcon");
    add("Marriages", {MarriageKind}, "_Maps_DataSource_Marriages", "_Maps_DataSource_Marriages_Explanation", "MarriageListReportMaskIcon");
    add("Deaths", {DeathKind}, "_Maps_DataSource_Deaths", "_Maps_DataSource_Deaths_Explanation", "TimelineReportMaskIcon");
    add("Burials", {BurialKind}, "_Maps_DataSource_Burials", "_Maps_DataSource_Burials_Explanation", "PlacesListReportMaskIcon");
    add("Residences", {ResidenceKind}, "_Maps_DataSource_Residences", "_Maps_DataSource_Residences_Explanation",
        "EditPlaceMaskIcon");
    m_dataSources.push_back(std::make_unique<MapsMigrationsDataSource>());
}

MapsController::~MapsController()
{
    teardown();
}

// May run more than once: the destructor calls it again after an explicit call. The flag is set
// first, so that updateMapView, setCurrentDataSource and allConfigurations already refuse to work
// while the rest is taken apart. A running slideshow ends here without the delegate being told.
void MapsController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_slideshowTimer.stop();
    if (m_mapView)
        m_mapView->setCoreHandlers({});
    m_mapView = nullptr;
    m_delegate = nullptr;
    // The configuration's observers hold a bare pointer to this controller, so they must be
    // removed before the configuration is given back.
    if (m_configuration) {
        m_configuration->observable().removeObserver(this);
        m_configuration->returnConfiguration();
    }
    m_configuration = nullptr;
    m_observable.removeAllObservers();
}

// The sources stay owned by the controller; callers get a borrowed pointer, or null for an empty
// or unknown identifier.
BaseMapsControllerDataSource *MapsController::dataSourceForIdentifier(const QString &identifier) const
{
    if (identifier.isEmpty())
        return nullptr;
    for (const auto &source : m_dataSources)
        if (source->dataSourceIdentifier() == identifier)
            return source.get();
    return nullptr;
}

// Reads the context once and rebuilds every source, not just the current one, from the same
// constant object, so switching sources later needs no new read.
void MapsController::rebuildAll()
{
    m_data = std::make_shared<const MapsEventData>(MapsEventData::read(m_context));
    for (const auto &source : m_dataSources)
        source->rebuild(m_data);
}

// Works once, and not after teardown. The delegate has to be set beforehand to have a say in the
// first source. The data must be built before a source becomes current, since that step already
// asks for its years and markers.
void MapsController::start()
{
    if (m_started || m_tornDown)
        return;
    m_started = true;
    rebuildAll();
    BaseMapsControllerDataSource *first = m_delegate ? m_delegate->mapsControllerRequestsDataSourceToSelectFirst(this) : nullptr;
    setCurrentDataSource(first ? first : m_dataSources.front().get());
    if (m_current && m_delegate)
        m_delegate->mapsControllerDidFinishInitialRebuildForDataSource(this, m_current);
}

// The view is not owned. The old view's handlers are emptied before the pointer changes, so it
// stops reporting here; passing null just detaches.
void MapsController::setMapView(MapKitViewInterface *view)
{
    if (m_mapView == view)
        return;
    if (m_mapView)
        m_mapView->setCoreHandlers({});
    m_mapView = view;
    // No real scale equals -1, so if there is no current source yet, the next region change still
    // leads to an update.
    m_lastGroupingScale = -1;
    if (!view)
        return;
    // The handlers live in the view and may outlast the controller; the guarded pointer then turns
    // null and they do nothing.
    QPointer<MapsController> self(this);
    MapKitViewInterface::Handlers handlers;
    handlers.regionDidChange = [self] {
        // Markers are grouped for the zoom: regroup only when the zoom changed.
        if (self && self->m_mapView && self->m_mapView->zoomScale() != self->m_lastGroupingScale)
            self->updateMapView();
    };
    handlers.markerClicked = [self](int index, const QPointF &point) {
        if (self)
            self->markerClicked(index, point);
    };
    handlers.mapClicked = [self](const QPointF &viewPoint, const MapPoint &point) {
        if (self)
            self->mapClicked(viewPoint, point);
    };
    view->setCoreHandlers(handlers);
    updateMapView();
    sizeToFit();
}

// Stops the slideshow first, because its window length was worked out for the previous source's
// years. The pointer changes between the two notifications, and the markers are set before
// sizeToFit, which fits whatever the view holds.
void MapsController::setCurrentDataSource(BaseMapsControllerDataSource *dataSource)
{
    if (dataSource == m_current || m_tornDown)
        return;
    stopSlideshow();
    m_observable.willChangeValueForKey(QStringLiteral("currentDataSource"));
    m_current = dataSource;
    m_observable.didChangeValueForKey(QStringLiteral("currentDataSource"));
    // Has to follow the change of source, since slideshowPossible computes its answer from the
    // current one; the member only keeps the last value announced to observers.
    setObservedBool(QStringLiteral("slideshowPossible"), m_slideshowPossible, slideshowPossible());
    if (m_delegate)
        m_delegate->mapsControllerDidChangeCurrentDataSourceTo(this, m_current);
    if (m_current && m_delegate)
        m_delegate->mapsControllerDidMinAndMaxYearForDataSource(this, m_current);
    updateMapView();
    sizeToFit();
}

// The common end of every change of years: the legend is refreshed before the delegate hears of
// it, then the map is redrawn. The region is left alone, so the map does not jump while years
// change.
void MapsController::reportYears()
{
    if (!m_current)
        return;
    m_current->updateLegend();
    if (m_delegate)
        m_delegate->mapsControllerDidFromAndToYearForDataSource(this, m_current);
    updateMapView();
}

void MapsController::setFromYear(int year)
{
    if (!m_current || m_current->fromYear() == year)
        return;
    m_current->setFromYear(year);
    reportYears();
}

void MapsController::setToYear(int year)
{
    if (!m_current || m_current->toYear() == year)
        return;
    m_current->setToYear(year);
    reportYears();
}

void MapsController::showAllYears()
{
    if (!m_current)
        return;
    m_current->showAllYears();
    reportYears();
}

// Messages have an order: no places at all, then no events in this source, and skipped coordinates
// only when neither applies. Works without a map view too, in which case just the delegate is
// told.
void MapsController::updateMapView()
{
    if (m_tornDown)
        return;
    QString message;
    if (m_data && m_data->places.empty())
        message = coreMapsText(QStringLiteral("_Maps_Message_NoPlacesWithCoordinates"));
    else if (m_current && m_current->totalEventCount() == 0)
        message = coreMapsText(QStringLiteral("_Maps_Message_NoEventsForDataSource"));
    if (m_data && m_data->skippedCoordinates > 0 && message.isEmpty())
        message = L10n::coreCount(QStringLiteral("_Maps_Message_SkippedCoordinatesFormat"), m_data->skippedCoordinates,
                                  QStringLiteral("CoreMaps"))
                      .arg(m_data->skippedCoordinates);
    if (m_mapView && m_current) {
        // Called for its side effect: it fetches the configuration on first use. If there is none,
        // both options count as on.
        allConfigurations();
        const bool group = !m_configuration || m_configuration->value(MapsConfiguration::GroupNearbyPlacesKey).toBool();
        const bool lines = !m_configuration || m_configuration->value(MapsConfiguration::ShowMigrationLinesKey).toBool();
        m_lastGroupingScale = m_mapView->zoomScale();
        // The scale is map units per view pixel, so the product is a distance in map units. With
        // the whole world 1024 pixels wide, one pixel is 268435456 / 1024 = 262144 units. Zero is
        // passed when grouping is off.
        m_mapView->setMarkers(m_current->markersForCurrentYears(group ? GroupingPixels * m_lastGroupingScale : 0));
        m_mapView->setLines(lines ? m_current->linesForCurrentYears() : QList<MapLine>());
    }
    // Only a changed message is sent; an empty one is sent as well, which lets the delegate clear
    // the previous text.
    if (message != m_lastMessage) {
        m_lastMessage = message;
        if (m_delegate)
            m_delegate->mapsControllerDisplayMessage(this, message);
    }
    if (m_current && m_delegate)
        m_delegate->mapsControllerDidFinishRebuildForDataSource(this, m_current);
}

// The delegate's rectangle wins; an empty one means it has no preference. Without markers a wide
// view centred on 20° north is shown. Otherwise all markers are fitted, at least 300 km across,
// with more padding at the top and bottom than at the sides.
void MapsController::sizeToFit()
{
    if (!m_mapView)
        return;
    const MapRect first = m_delegate ? m_delegate->mapsControllerRequestsMapRectToDisplayFirst(this) : MapRect();
    if (!first.isEmpty()) {
        m_mapView->setRegion(MapProjection::regionForMercatorRect(first));
        return;
    }
    if (m_mapView->markers().isEmpty()) {
        m_mapView->setRegion(CoordinateRegion{20, 0, 150, 360});
        return;
    }
    m_mapView->showAllMarkers(QMargins(50, 90, 50, 130), 300000);
}

// Needs at least two different years, and a first year above zero.
bool MapsController::slideshowPossible() const
{
    return m_current && m_current->maxYear() > m_current->minYear() && m_current->minYear() > 0;
}

void MapsController::setObservedBool(const QString &key, bool &member, bool value)
{
    if (member == value)
        return;
    m_observable.willChangeValueForKey(key);
    member = value;
    m_observable.didChangeValueForKey(key);
}

void MapsController::startSlideshow()
{
    if (slideshowRunning() || !slideshowPossible())
        return;
    // The window keeps its length when narrowed; from all years it shows a tenth at a time.
    const int span = m_current->maxYear() - m_current->minYear();
    // For 1800 to 1900 with all years shown, the length 100 is not below the span, so it becomes
    // 10 and the show opens on 1800 to 1810. A narrower window, say 25 years, is kept. Spans under
    // ten years would divide to 0, hence the minimum of 1.
    int length = m_current->toYear() - m_current->fromYear();
    if (length >= span || length <= 0)
        length = std::max(1, span / 10);
    m_slideshowLength = length;
    m_observable.willChangeValueForKey(QStringLiteral("slideshowRunning"));
    m_slideshowTimer.start();
    m_observable.didChangeValueForKey(QStringLiteral("slideshowRunning"));
    // Both years are set on the source directly, not through this class's setters, so that the
    // pair causes a single update.
    m_current->setFromYear(m_current->minYear());
    m_current->setToYear(m_current->minYear() + length);
    reportYears();
    if (m_delegate)
        m_delegate->mapsControllerDidStartSlideshow(this);
}

void MapsController::stopSlideshow()
{
    if (!slideshowRunning())
        return;
    m_observable.willChangeValueForKey(QStringLiteral("slideshowRunning"));
    m_slideshowTimer.stop();
    m_observable.didChangeValueForKey(QStringLiteral("slideshowRunning"));
    if (m_delegate)
        m_delegate->mapsControllerDidStopSlideshow(this);
}

void MapsController::advanceSlideshow()
{
    if (!m_current || !slideshowRunning())
        return;
    // The window that reaches the last year stays up for one more interval; the tick after it ends
    // the show.
    if (m_current->toYear() >= m_current->maxYear()) {
        stopSlideshow();
        return;
    }
    // Moves by half a window, so neighbouring steps overlap: length 10 goes from 1800–1810 to
    // 1805–1815. The minimum of 1 keeps a one-year window moving. The end is capped at the last
    // year and the start is counted back from it, so the last window keeps its length.
    const int step = std::max(1, m_slideshowLength / 2);
    const int to = std::min(m_current->maxYear(), m_current->toYear() + step);
    m_current->setToYear(to);
    m_current->setFromYear(std::max(m_current->minYear(), to - m_slideshowLength));
    reportYears();
}

QList<BaseConfiguration *> MapsController::allConfigurations()
{
    if (!m_configuration && !m_tornDown) {
        // The registry is shared, so another controller may have registered the class already.
        if (!ConfigurationController::isConfigurationClassRegistered(MapsConfiguration::ClassName))
            ConfigurationController::registerConfigurationClass(MapsConfiguration::ClassName,
                                                                [] { return new MapsConfiguration; });
        m_configuration = ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            MapsConfiguration::ClassName, m_packageController, ConfigurationController::KeptForUserStoreType, QString());
        if (m_configuration)
            for (const QString &key : {MapsConfiguration::GroupNearbyPlacesKey, MapsConfiguration::ShowMigrationLinesKey})
                m_configuration->observable().addObserver(this, key, [this](const QString &, bool isPrior) {
                    // Redraws on one of the two kinds of call only, so the markers are not rebuilt
                    // for the prior one.
                    if (!isPrior)
                        updateMapView();
                });
    }
    return m_configuration ? QList<BaseConfiguration *>{m_configuration} : QList<BaseConfiguration *>{};
}

// The index counts in the list last given to the view, where a group of places is one entry. An
// index outside that list is ignored.
void MapsController::markerClicked(int index, const QPointF &viewPoint)
{
    if (!m_mapView || index < 0 || index >= m_mapView->markers().size())
        return;
    if (m_delegate)
        m_delegate->mapsControllerDidSelectAnnotation(this, m_mapView->markers().at(index), viewPoint);
}

void MapsController::mapClicked(const QPointF &viewPoint, const MapPoint &point)
{
    if (m_delegate)
        m_delegate->mapsControllerDidClickOnPointInMapView(this, viewPoint, point);
}
