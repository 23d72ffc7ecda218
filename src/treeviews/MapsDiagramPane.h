/*
 * Puts one maps controller between two columns and a bottom button bar. The pane owns the
 * controller and hears back from it through MapsControllerDelegate, while the year range control
 * reports through a delegate interface of its own, so both kinds of change arrive in this class.
 * The columns are listed by class name and reach the controller through mapsController(), and a
 * click on the legend panel comes back as showFullLegend(). Buttons, control and popover are held
 * by pointers that do not keep them alive, so their accessors can return null.
 */
#pragma once

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "core/maps/MapsController.h"
#include "panes/BaseOptionsFunctionPaneController.h"
#include "treeviews/MapsDiagramPaneTimeframeControl.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

struct RightListColumnLayout;
class ExternalViewWidget;
class MapsDiagramPane_EventSelectionView;
class MapsDiagramPane_MapView;

// The View category's maps: the tree's events on a map over a range of years, the list of data
// sources beside it and, in the bottom bar, the year range, the slideshow, show all years, size
// to fit and the options.
class MapsDiagramPane : public BaseOptionsFunctionPaneController,
                        public MapsControllerDelegate,
                        public MapsDiagramPaneTimeframeControlDelegate
{
    Q_OBJECT
public:
    static inline const QString LastDataSourceIdentifierKey = QStringLiteral("lastDataSourceIdentifier");
    static inline const QString EventSelectionSplitterIdentifier = QStringLiteral("eventSelectionSplitter");
    // Spelled exactly like the class that MapsDiagramPaneColumns.cpp passes to
    // ALR_REGISTER_SUBVIEW_CONTROLLER, as is the name below; renaming a column class means
    // changing its string here as well.
    static inline const QString MapColumnClassName = QStringLiteral("MapsDiagramPane_MapView");
    static inline const QString EventSelectionColumnClassName = QStringLiteral("MapsDiagramPane_EventSelectionView");
    // The list column also writes 260 out itself, as the first width of its content and as its
    // fallback when measuring rows, so changing this constant leaves those two as they are.
    static constexpr int ListDefaultWidth = 260;
    static constexpr int MinimumSplitterOffset = -50;
    static constexpr int MaximumSplitterOffset = 70;
    static constexpr int OptionsPopoverWidth = 600;
    static constexpr int LegendPopoverWidth = 400;
    static constexpr int FullLegendWidth = 600;
    static constexpr int LegendPopoverMaximumHeight = 500;

    explicit MapsDiagramPane(const FunctionPaneDescriptionPtr &description);
    ~MapsDiagramPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool displayLoadingScreenPriorToOpen() { return true; }
    static int limitedSplitterOffset(int offset);
    static const RightListColumnLayout &columnLayout();

    MapsController *mapsController() const { return m_mapsController.get(); }
    // Gives the map column, not the canvas inside it; the canvas comes from that column's own
    // mapView().
    MapsDiagramPane_MapView *mapView() const;
    MapsDiagramPane_EventSelectionView *eventSelectionView() const;
    MapsDiagramPaneTimeframeControl *timeframeControl() const { return m_timeframeControl; }
    ButtonBarButton *slideshowButton() const { return m_slideshowButton; }
    ButtonBarButton *showAllYearsButton() const { return m_showAllYearsButton; }
    ButtonBarButton *sizeToFitButton() const { return m_sizeToFitButton; }
    ButtonBarButton *configurationButton() const { return m_configurationButton; }
    std::shared_ptr<ExternalViewWidget> legendPopover() const { return m_legendPopover.lock(); }

    // Actions.
    void toggleSlideshow();
    void showAllYears();
    void sizeToFit();
    void openConfigurationWidget(QWidget *sender);
    void showLegendLayerInPopover(const std::shared_ptr<BaseMapsControllerLegendLayer> &layer, QWidget *view,
                                  const QPointF &pointInMap = QPointF(), int width = LegendPopoverWidth);
    // The current data source's whole legend, attached to the legend panel.
    void showFullLegend();
    void updateSlideshowButton();
    void updateShowAllYearsButton();
    void appearanceChanged();

    // Pane framework.
    bool manuallyCreateContentView() override;
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    // The map column's teardown asks this pane for the controller in order to detach its canvas,
    // and skips that step when it gets null.
    void teardown() override;

    // MapsControllerDelegate
    BaseMapsControllerDataSource *mapsControllerRequestsDataSourceToSelectFirst(MapsController *) override;
    void mapsControllerDidChangeCurrentDataSourceTo(MapsController *, BaseMapsControllerDataSource *) override;
    void mapsControllerDidMinAndMaxYearForDataSource(MapsController *, BaseMapsControllerDataSource *) override;
    void mapsControllerDidFromAndToYearForDataSource(MapsController *, BaseMapsControllerDataSource *) override;
    void mapsControllerDidFinishRebuildForDataSource(MapsController *, BaseMapsControllerDataSource *) override;
    void mapsControllerDidStartSlideshow(MapsController *) override;
    void mapsControllerDidStopSlideshow(MapsController *) override;
    void mapsControllerDidSelectAnnotation(MapsController *, const MapMarker &marker, const QPointF &viewPoint) override;
    void mapsControllerDidClickOnPointInMapView(MapsController *, const QPointF &viewPoint, const MapPoint &point) override;
    void mapsControllerDisplayMessage(MapsController *, const QString &message) override;
    void mapsControllerRequestsEditForObject(MapsController *, BaseObject *object) override;

    // MapsDiagramPaneTimeframeControlDelegate
    void timeframeControlDidChangeFromYearTo(MapsDiagramPaneTimeframeControl *, int year) override;
    // A jump arrow calls this first and the from year's handler straight after. Jumping back from
    // 1900-1920 reports to year 1900 while the from year is still 1900, and only then from year
    // 1880, so the handler has to accept the two years being equal for a moment.
    void timeframeControlDidChangeToYearTo(MapsDiagramPaneTimeframeControl *, int year) override;
    // Asked on a press and a release and, through the arrow checks, while the control paints, so
    // the answer has to be quick and must not trigger a repaint.
    bool canTimeframeControlChangeTimeframe(MapsDiagramPaneTimeframeControl *) override;

private:
    // Each column looks for the controller when it has finished being added. If there is none by
    // then, the map is not handed over and the list gets no rows, so the controller has to exist
    // before that point.
    void ensureController();
    int storedSplitterOffset() const;

    std::unique_ptr<MapsController> m_mapsController;
    QPointer<MapsDiagramPaneTimeframeControl> m_timeframeControl;
    QPointer<ButtonBarButton> m_slideshowButton;
    QPointer<ButtonBarButton> m_showAllYearsButton;
    QPointer<ButtonBarButton> m_sizeToFitButton;
    QPointer<ButtonBarButton> m_configurationButton;
    QPointer<ConfigurationView> m_configurationView;
    std::weak_ptr<ExternalViewWidget> m_legendPopover;
    bool m_mapsPaneTornDown = false;
};
