#pragma once

#include "core/edit/EditPlaceController.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "corewidgets/MapCanvasView.h"
#include "editor/panes/BaseEditFunctionPaneController.h"

#include <QPointer>

class AlertPresenter;
class Place;
class PlaceholderView;
class QMenu;

// The map column of the place pane: a map borrowed from the pool and lent to the place editor,
// which decides what it shows. Without a coordinate the map is dimmed under a placeholder whose
// button looks the coordinate up.
class EditPlacePane_MapSubView : public BaseFunctionPaneContainerSubViewController,
                                 public EditPlaceControllerAssociatedMapKitViewDelegate
{
    Q_OBJECT
public:
    // Where the map's controls sit: their bottom edges this far from the map's top.
    static constexpr int CompassOffset = 140;
    static constexpr int ZoomControlOffset = 80;
    static constexpr int AttributionOffset = 75;
    static constexpr qreal DimmedAlpha = 0.1;

    explicit EditPlacePane_MapSubView(FunctionPaneContainerView *containerView);
    ~EditPlacePane_MapSubView() override;

    MapCanvasView *mapView() const { return m_mapView; }
    PlaceholderView *placeholderView() const { return m_placeholderView; }

    // Opens the coordinate lookup for the place (or detail) the placeholder names; nothing
    // without either, or while the lookup is not available.
    void lookupCoordinatesFromPlaceholderView();
    static bool isCoordinateLookupAvailable();

    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 10; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

    void editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoPlacePresent(EditPlaceController *controller) override;
    void editPlaceControllerWantsAssociatedMapKitViewToUpdateForNoCoordinatePresent(EditPlaceController *controller,
                                                                                     Place *place,
                                                                                     BaseObject *placeDetail) override;
    void editPlaceControllerWantsAssociatedMapKitViewToUpdateForCoordinatePresent(EditPlaceController *controller,
                                                                                   Place *place,
                                                                                   BaseObject *placeDetail) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removePlaceholder();
    void setMapInteractive(bool interactive);

    QPointer<MapCanvasView> m_mapView;
    QPointer<PlaceholderView> m_placeholderView;
    QPointer<EditPlaceController> m_controller;
    bool m_tornDown = false;
};

// The Places function of the Edit category: the place editor, the map of the edited place and
// the place list, side by side or (with "EditPlacePaneHasVerticalLayout" off) with the map under
// the editor.
class EditPlacePane : public BaseEditFunctionPaneController, public EditPlaceControllerFindPlaceGeoNameIDsDelegate
{
    Q_OBJECT
    Q_PROPERTY(bool showFamilySearchInformation READ showFamilySearchInformation)
public:
    static inline const QString VerticalLayoutDefaultsKey = QStringLiteral("EditPlacePaneHasVerticalLayout");
    static inline const QString MapColumnClassName = QStringLiteral("EditPlacePane_MapSubView");
    static inline const QString PlaceListSplitterIdentifier = QStringLiteral("placeListSplitter");
    static inline const QString MapVerticalSplitterIdentifier = QStringLiteral("mapViewVerticalSplitter");
    static inline const QString MapSplitterIdentifier = QStringLiteral("mapViewSplitter");
    static constexpr int MinimumMapWidth = 100;
    static constexpr int MapOptionsPopoverWidth = 400;

    explicit EditPlacePane(const FunctionPaneDescriptionPtr &description);
    ~EditPlacePane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // The layout arithmetic, for the pane and its tests. Offsets are the splitters' stored ones.
    static bool hasVerticalLayout();
    static int placeListSplitterPosition(bool vertical, int width, int offset);
    static int mapVerticalSplitterPosition(int width, int offset, int placeListPosition);
    static int mapSplitterPosition(int height, int offset);
    static int limitedPlaceListOffset(bool vertical, int offset);
    // The new offset of a map splitter dragged by delta from position, stopping at the limits.
    static int draggedMapSplitterOffset(int offset, int delta, int position, int lowerLimit, int upperLimit);

    EditPlacePane_MapSubView *mapView() const;
    EditPlaceController *placeEditController() const;
    Place *selectedPlace() const;

    std::unique_ptr<BaseEditController> createEditController(ManagedObjectContext *context,
                                                             CoreDataPackageController *package) const override;
    QString rootEntityName() const override { return QStringLiteral("Place"); }
    QString sectionedListSubViewControllerNameForSide() const override
    {
        return QStringLiteral("SectionedPlaceListSubViewController");
    }
    void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) override;
    BaseObject *objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const override;
    QMargins contentInsetsToUseForEditControllerView() const override;
    bool topBarBackgroundIsVisible() const override { return true; }

    // Bottom bar and further-actions menu (items disabled, not hidden, when they cannot run now).
    void populateBottomButtonBar(ButtonBar *bar) override;
    void updateBottomBarButtonStates();
    // The further-actions item: geographic IDs for every place and detail with coordinates.
    void matchGeoNameIDs();
    QMenu *menuForFurtherActionsBottomBarButton();
    void addPlace();
    void removePlace();
    // Open the lookup and convert sheets; the place they end with is selected in the list.
    void lookUpNewPlace();
    // The duplicates of the first selected place; nothing without one.
    void findDuplicatePlaces();
    void lookUpCoordinatesOfSelectedPlace();
    void convertSelectedPlaceToPlaceDetail();
    void showAssociatedMapKitConfiguration(QWidget *sender);
    ButtonBarButton *associatedMapKitConfigurationButton() const { return m_associatedMapKitConfigurationButton; }
    ButtonBarButton *duplicatePlacesButton() const { return m_duplicatePlacesButton; }
    QList<ButtonBarButton *> unavailableButtons() const;

    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    bool shouldShowChangeLogButtonInBottomBar() const override { return true; }
    void pathPaneContainerControllerDidFinishAddingPane() override;

    // Matching geographic name ids: asked only while the window shows no sheet; the end is
    // told in an alert when it has both a message and an informative text.
    bool canEditPlaceControllerAskUserToMatchGeoNameIDs(EditPlaceController *controller) override;
    std::shared_ptr<ProgressWindowProtocol>
    editPlaceControllerWantsProgressWindowForFindPlaceGeoNameIDs(EditPlaceController *controller) override;
    void editPlaceControllerReturnsProgressWindowForFindPlaceGeoNameIDs(
        EditPlaceController *controller, std::shared_ptr<ProgressWindowProtocol> progressWindow,
        const QString &localizedCompletionMessage, const QString &completionInformative) override;
    // The completion alert last shown (null before any).
    AlertPresenter *geoNameIDsCompletionAlert() const { return m_geoNameIDsAlert.get(); }
    QVariant objectForChangeLog() const override;
    void teardown() override;

private:
    void layoutDefaultChanged();
    int storedOffset(const QString &identifier) const;
    bool isListHidden(FunctionPaneContainerView *view) const;

    QPointer<ButtonBarButton> m_findMissingCoordinatesButton;
    QPointer<ButtonBarButton> m_duplicatePlacesButton;
    QPointer<ButtonBarButton> m_lookupNewPlaceButton;
    QPointer<ButtonBarButton> m_associatedMapKitConfigurationButton;
    QPointer<ButtonBarButton> m_convertToPlaceDetailButton;
    QPointer<ConfigurationView> m_associatedMapKitConfigurationView;
    std::shared_ptr<AlertPresenter> m_geoNameIDsAlert;
    bool m_editPlacePaneUserDefaultsObserversAdded = false;
    bool m_didAlreadyCallRebuildPanesForChangedUserDefaults = false;
    bool m_placePaneTornDown = false;
};
