/*
 * Declares the controller for the interactive tree pane, which acts as the delegate of the widgets
 * it hosts. The tree view, the person list and the popovers report clicks, selections and requests
 * through the overridden callbacks, and the pane answers by changing the root, opening an edit
 * pane or presenting an alert, menu or picker. State that must outlive a visit goes through
 * descriptionAttribute and setDescriptionAttribute, while widgets and flags of the running pane
 * stay in members. The bottom bar controls are held weakly and may be gone at a given moment,
 * whereas the alert and the floating widgets are owned here through smart pointers.
 * BaseFunctionPaneController has to stay first in the base list, because Qt's moc requires the
 * QObject base to come before the plain interfaces.
 */
#pragma once

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/NSBeginEndSlider.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "corewidgets/MiniTimelineView.h"
#include "editor/widgets/PlausibilityWidget.h"
#include "entry/MapKitWidgetDelegate.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/WarningSuppressionKeys.h"

#include <QPointer>

#include <memory>

// Forward declarations suffice for pointers and smart pointer members, but code that destroys or
// replaces m_alert needs the full AlertPresenter type.
class AlertPresenter;
class BaseFloatingWidget;
class ButtonBarButton;
class InteractiveTreePane_InteractiveTreeView;
class InteractiveTreePane_SectionedPersonListView;
class QMenu;
class QToolButton;

// The interactive tree of the Edit category: the core's tree view on the left and, on the
// right, a column whose first page edits what is selected in the tree, followed by the person
// list. Every change of root or builder goes through
// updateForChangedRootObjectOfInteractiveTree, which records a history step and keeps the
// pane description up to date, so Back, Forward and coming back to the pane restore root,
// builder, camera and selection; the zoom is remembered per viewer kind.
class InteractiveTreePane : public BaseFunctionPaneController,
                            public InteractiveTreeViewDelegate,
                            public SegmentedInspectorViewSelectionDelegateProtocol,
                            public ButtonBarPopUpButtonDelegateProtocol,
                            public PlausibilityWidgetDelegate,
                            public MapKitWidgetDelegate,
                            public MiniTimelineViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(bool showFamilySearchInformation READ showFamilySearchInformation)
public:
    // The literal is written out by hand, so renaming the class does not change it. Code that
    // looks the pane up by this string depends on the two matching.
    static inline const QString ClassName = QStringLiteral("InteractiveTreePane");
    static inline const QString RootObjectKey = QStringLiteral("rootObject");
    static inline const QString BuilderClassNameKey = QStringLiteral("builderClassName");
    // 3D and flat viewers have separate camera keys, so storing the camera of one kind leaves the
    // camera stored for the other untouched.
    static inline const QString LastUsedCamera3DViewerKey = QStringLiteral("lastUsedCamera3DViewer");
    static inline const QString LastUsedCameraFlatViewerKey = QStringLiteral("lastUsedCameraFlatViewer");
    static inline const QString SelectedObjectsKey = QStringLiteral("selectedObjects");
    static inline const QString EditControllerContentViewScrollPositionKey =
        QStringLiteral("editControllerContentViewScrollPosition");
    static inline const QString ZoomFor3DViewerKey = QStringLiteral("zoomFor3DViewer");
    static inline const QString ZoomForFlatViewerKey = QStringLiteral("zoomForFlatViewer");
    // Shares its value with the common suppression keys instead of repeating a literal, so this
    // pane and other users of that key refer to the same setting.
    static inline const QString SuppressDeletePersonAlertKey = WarningSuppressionKeys::DeletePerson;
    static inline const QString PersonListSplitterIdentifier = QStringLiteral("personListSplitter");
    static constexpr int ListFixedWidth = 350;
    // Width and height form a 4:3 ratio (200 by 150). Change both together to keep the proportion.
    static constexpr int ViewerButtonWidth = 200;
    static constexpr int ViewerButtonHeight = 150;
    static constexpr int ConfigurationPopoverWidth = 1000;
    static constexpr int PickerWidthWithoutCardPoint = 400;
    // The slider works in thousandths of the viewer's zoom.
    static constexpr int ZoomSliderScale = 1000;
    // The two limits are not symmetric around zero. limitedSplitterOffset turns -300 into -220 and
    // 100 into 40, and leaves 0 as it is, so the splitter has a total travel of 260.
    static constexpr int MinimumSplitterOffset = -220;
    static constexpr int MaximumSplitterOffset = 40;

    explicit InteractiveTreePane(const FunctionPaneDescriptionPtr &description);
    // Has to be defined where AlertPresenter is a complete type. A destructor generated inline
    // from this header would fail to compile in files that see just the forward declaration,
    // because std::unique_ptr deletes its object there.
    ~InteractiveTreePane() override;

    // Name and icon are static and work from the description alone, so they can be obtained
    // without constructing a pane.
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static int paneUnderCategoryBarLayoutMode() { return 1; }

    InteractiveTreeView *interactiveTreeView() const;
    InteractiveTreePane_InteractiveTreeView *interactiveTreeViewSubViewController() const;
    InteractiveTreePane_SectionedPersonListView *sectionedPersonListView() const;

    // The one way the pane changes root or builder (an absent name keeps the family tree).
    void updateForChangedRootObjectOfInteractiveTree(const QVariant &rootObject,
                                                     const QString &builderClassName);
    // Also the READ function of the Qt property with the same name. The property has neither a
    // WRITE nor a NOTIFY part, so it cannot be set by name, and observers are not told when the
    // answer changes.
    bool showFamilySearchInformation() const;
    void deletePersonWithSafetyQuestion(Person *person);
    void deletePersonWithSafetyQuestionNow(Person *person);
    void bringEditToFrontAndMakeFirstResponder();
    void updateBottomButtonStates();
    // The root to start with: the description's live root, else the start person, else any.
    ObjectList initialObjectsToSelect() const;
    // Validity matters here, not emptiness. A QVariant holding 0 or an empty string is still
    // valid, so passing one to setDescriptionAttribute does not count as a request to remove the
    // key; a default-constructed QVariant does.
    QVariant descriptionAttribute(const QString &key) const;
    // An invalid value removes the key.
    void setDescriptionAttribute(const QString &key, const QVariant &value);
    // Appends the object's edit pane to the path; false for an object without one.
    bool appendEditPaneForObject(BaseObject *object, bool forceEnterEditingMode,
                                 const QString &contentControllerClassName = {});
    // The splitter's offset, limited to the allowed range.
    static int limitedSplitterOffset(int offset);
    // The pane keeps ownership. The pointer is null while there is no alert and dangles once
    // m_alert is reset or replaced, so callers must neither delete nor keep it.
    AlertPresenter *currentAlert() const { return m_alert.get(); }
    // The menu of a card's actions ("---" separators, sub-actions as submenus); none when empty.
    // The zoom a double click into empty space toggles to.
    static float toggledZoom(float zoom, float defaultZoom, float maximumZoom, bool is3D);
    static QMenu *menuFromInfoActions(const QList<InteractiveTreeViewInfoActionPtr> &actions);

    // Bottom bar.
    void populateBottomButtonBar(ButtonBar *bar) override;
    // The range must be right before a value is set: a Qt slider clamps its value into its range,
    // so with a maximum of 1000 a position of 1500 would end up at 1000 and the zoom would read
    // 1.0 instead of 1.5.
    void updateZoomSliderMinMaxValues();
    // Takes no argument, so the position has to come from the slider itself. Converting it back
    // needs a floating point division by ZoomSliderScale: position 1250 means zoom 1.25, while
    // integer division would give 1.
    void zoomSliderChanged();
    void sizeToFit();
    void openPlausibilityWidget(QWidget *sender);
    void openMapWidget(QWidget *sender);
    void openMiniTimelineWidget(QWidget *sender);
    void openViewerClassOptionsWidget(QWidget *sender);
    void rebuildViewerButtons();
    void updateViewerButtonsState();
    void viewerButtonHasBeenClicked(QWidget *button);
    void userInterfaceAppearanceChanged();
    void openConfigurationWidget(QWidget *sender);
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    void addNewPerson();
    void selectStartPerson();
    void exitAssociatePersonEdit();
    QList<QWidget *> additionalViewsForNavigationButtonBarLeftToStandardButtons() override;

    // These accessors hand out plain pointers taken from QPointer members. The result is null
    // before the control exists and again after Qt has destroyed it, so check it on each use
    // instead of caching it.
    NSBeginEndSlider *zoomSlider() const { return m_zoomSlider; }
    ButtonBarButton *sizeToFitButton() const { return m_sizeToFitButton; }
    ButtonBarButton *showPlausibilityWidgetButton() const { return m_showPlausibilityWidgetButton; }
    ButtonBarButton *showMapWidgetButton() const { return m_showMapWidgetButton; }
    ButtonBarButton *showMiniTimelineWidgetButton() const { return m_showMiniTimelineWidgetButton; }
    ButtonBarButton *viewerClassOptionsButton() const { return m_viewerClassOptionsButton; }
    ButtonBarButton *configurationButton() const { return m_configurationButton; }
    ButtonBarPopUpButton *furtherActionsButton() const { return m_furtherActionsButton; }
    ButtonBarButton *finishButtonBarButton() const { return m_finishButtonBarButton; }
    // Builds a new list of plain pointers from the guarded ones. Entries in the returned list are
    // not cleared when a button is destroyed, so do not hold on to it across rebuildViewerButtons.
    QList<QToolButton *> viewerClassSelectionButtons() const;
    ConfigurationView *configurationView() const { return m_configurationView; }
    // Does not extend the picker's lifetime. Null means that no picker is held at the moment.
    BaseFloatingWidget *currentPicker() const { return m_picker.get(); }

    // Pane framework.
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &) override;
    // Besides the returned position, minimumRay and maximumRay are non-const references, through
    // which the permitted range goes back to the caller.
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                           int &maximumRay, const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    int pathPaneBackgroundMode() const override { return 1000; }
    // Const, so asking does not alter the pane. The change itself is left to
    // updateWithFunctionPaneDescription.
    bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const override;
    void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) override;
    bool topBarBackgroundIsVisible() const override;
    bool hasBottomBarButtonForChartsAndViews() const override { return true; }
    bool shouldShowChangeLogButtonInBottomBar() const override { return true; }
    QVariant objectForChangeLog() const override;
    QVariant personToUseForChartAndReportBottomBarButtons() const override;
    QVariant familyToUseForChartAndReportBottomBarButtons() const override;
    // Must agree with objectForPrinting: answering true while that method returns null would leave
    // the caller with nothing to print.
    bool hasObjectForPrinting() const override;
    QObject *objectForPrinting() const override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void didEndOrderInPaneAnimation() override;
    void paneWillBeRemoved() override;
    void teardown() override;

    // InteractiveTreeViewDelegate
    void interactiveTreeViewDidAssignNewViewer(InteractiveTreeView *, bool isReplacement) override;
    void interactiveTreeViewDidAssignNewBuilder(InteractiveTreeView *, bool isReplacement) override;
    void interactiveTreeViewDidClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info,
                                           int clickCount, const QPointF &pointInView) override;
    void interactiveTreeViewDidRightClickOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info,
                                                int clickCount) override;
    void interactiveTreeViewDidPressReturnOnInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info) override;
    void interactiveTreeViewDidClickOnFocusOnPersonInfo(InteractiveTreeView *,
                                                        InteractiveTreeViewBaseInfo *info) override;
    void interactiveTreeViewWantsToPresentActionInfo(InteractiveTreeView *, InteractiveTreeViewBaseInfo *info,
                                                     const QList<InteractiveTreeViewInfoActionPtr> &actions,
                                                     const QPointF &pointInView) override;
    void interactiveTreeViewDidClickIntoEmptySpace(InteractiveTreeView *, int clickCount,
                                                   const QPointF &screenPoint) override;
    void interactiveTreeViewWantsToEditAssociatesOfObject(InteractiveTreeView *, const QVariant &object) override;
    void interactiveTreeViewWantsToExitAssociatesWithNewRootObject(InteractiveTreeView *,
                                                                   const QVariant &newRoot) override;
    // Reports that arrive before the stored camera has been restored must not be recorded, or a
    // new viewer's starting camera would replace the one to be restored. m_cameraRestored marks
    // that moment.
    void interactiveTreeViewDidChangeCamera(InteractiveTreeView *view) override;
    void interactiveTreeViewDidChangeObjectsNearTopBorderFactor(InteractiveTreeView *) override;
    void interactiveTreeViewDidRebuild(InteractiveTreeView *view, bool rootObjectHasChanged) override;
    void interactiveTreeViewDidShowNewlyUserCreatedInfo(InteractiveTreeView *view,
                                                        InteractiveTreeViewBaseInfo *info) override;
    // Counterpart of the callback above for an object that got no card in the tree. There is no
    // info to pass, so the object itself is handed over.
    void interactiveTreeViewDidNotShowNewlyUserCreatedObject(InteractiveTreeView *view,
                                                             const QVariant &object) override;
    void interactiveTreeViewRequestsExistingPersonForAdd(InteractiveTreeView *, InteractiveTreeViewBaseInfo *,
                                                         QObject *, PersonReturnAction,
                                                         const QVariant &) override;
    void interactiveTreeViewRequestsExistingFamilyForAdd(InteractiveTreeView *, InteractiveTreeViewBaseInfo *,
                                                         QObject *, FamilyReturnAction,
                                                         const QVariant &) override;
    void interactiveTreeViewRequestsEditModeForObject(InteractiveTreeView *, const QVariant &object) override;
    bool interactiveTreeViewWantsToDeleteObject(InteractiveTreeView *, const QVariant &object) override;
    // The callback is taken by value and can therefore be kept until the user answers, after this
    // call has returned. Whatever it captures must still be alive then. Its index counts from zero
    // within options, as do the cancel and destructive indices.
    void interactiveTreeViewWantsToAskQuestion(InteractiveTreeView *, const QString &title,
                                               const QString &informative, const QImage &icon,
                                               const QStringList &options, int cancelOptionIndex,
                                               int destructiveOptionIndex,
                                               std::function<void(int index)> callback) override;
    void interactiveTreeViewWantsToDisplayPlaceholder(InteractiveTreeView *, const QString &title,
                                                      const QString &message, const QString &buttonText,
                                                      std::function<void()> buttonAction,
                                                      const QImage &icon) override;
    void interactiveTreeViewWantsToRemovePlaceholder(InteractiveTreeView *) override;
    // Carries both an ID and a person because openSectionPersonStatusViewForPerson can work from
    // either: the person is used if there is one, otherwise the ID.
    void interactiveTreeViewWantsToShowFamilySearchInformation(InteractiveTreeView *, const QString &familySearchID,
                                                               Person *localPerson) override;
    void interactiveTreeViewWantsToShowMatchesForLocalPerson(InteractiveTreeView *, Person *localPerson) override;
    void interactiveTreeViewWantsToShowUploadForLocalPerson(InteractiveTreeView *, Person *localPerson) override;

    // The FamilySearch status sheet of the person (or of the ID when there is none) on the
    // pane's window, with the section of the class name in front once it is there.
    bool openSectionPersonStatusViewForPerson(Person *person, const QString &familySearchID,
                                              const QString &frontViewClassName = {});

    // SegmentedInspectorViewSelectionDelegateProtocol
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        // This is an optional that holds false, not an empty one. Testing the optional itself in a
        // condition yields true, so a caller has to look at the contained value.
        return false;
    }
    // Together with the refusal of multiple selection, this asks the list to keep exactly one
    // object selected.
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override;
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *, const ObjectList &objects) override;
    // The optional separates two answers: no value means the pane has no say in the initial
    // selection, while an empty list is a value of its own.
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *) override;
    bool segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *) override { return true; }
    // Announces that segmentedInspectorViewDeleteSelectedObjects is implemented. Keep the two in
    // step: remove or add the override and this answer together.
    bool implementsDeleteSelectedObjects() const override { return true; }
    void segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *, const ObjectList &objects) override;
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *) override;
    void setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *) override;

    // The widget popovers' answers.
    bool implementsDidCreateToDos() const override { return true; }
    // Goes with implementsDidCreateToDos, which has to keep returning true for as long as this
    // callback is meant to be used.
    void plausibilityWidgetDidCreateToDos(PlausibilityWidget *, const ObjectList &toDos) override;
    void mapKitWidgetDidSelectPlace(MapKitWidget *, BaseObject *place) override;
    void miniTimelineViewDidClickOnObject(MiniTimelineView *, BaseObject *object) override;
    // The person followed by the families in which it is a partner; nothing without a person.
    static ObjectList objectsForPlausibilityWidgetForPerson(Person *person);

    QWidget *viewerClassOptionsView() const { return m_viewerClassOptionsView; }
    QWidget *viewerClassOptionsViewButtonsContainer() const { return m_viewerClassOptionsViewButtonsContainer; }

protected:
    bool manuallyCreateContentView() override;

private:
    void popUpMenu(const QList<InteractiveTreeViewInfoActionPtr> &actions);
    void restoreCameraAndZoom(const QVariant &zoom, const QVariant &camera);
    bool clickOnlyClosedAWidget() const;
    void showPicker(const std::shared_ptr<BaseFloatingWidget> &picker, InteractiveTreeView *view,
                    InteractiveTreeViewBaseInfo *info);
    void updateZoomSliderFromViewer();
    // The answer depends on the viewer in place at the time of the call, so fetch the key again
    // after a viewer switch. A key kept from before could file a flat viewer's zoom under the 3D
    // one.
    QString zoomPreferenceKeyForCurrentViewer() const;
    void teardownBottomBar();

    bool m_isCurrentlyUpdatingFunctionPaneDescription = false;
    QPointer<QWidget> m_viewerClassOptionsView;
    QPointer<QWidget> m_viewerClassOptionsViewButtonsContainer;
    // Sole owner of the alert. Assigning a new one destroys the previous one, along with whatever
    // pointer currentAlert handed out for it.
    std::unique_ptr<AlertPresenter> m_alert;
    bool m_observingSelection = false;
    // Camera reports count only once the stored camera is back.
    bool m_cameraRestored = false;
    bool m_paneTornDown = false;
    // Tells a slider change made by the pane from one made by the user. Qt sliders signal
    // programmatic changes too, so without this distinction a zoom of 0.12345, shown as position
    // 123, could be written back to the viewer as 0.123.
    bool m_updatingZoomSlider = false;

    // QPointer does not own its widget: it turns null when the widget is destroyed elsewhere, for
    // instance by its Qt parent. Clearing one of these members does not delete the widget.
    QPointer<QWidget> m_zoomSliderHolder;
    QPointer<NSBeginEndSlider> m_zoomSlider;
    QPointer<QWidget> m_zoomSmallerImage;
    QPointer<QWidget> m_zoomLargerImage;
    QPointer<ButtonBarButton> m_sizeToFitButton;
    QPointer<ButtonBarButton> m_showPlausibilityWidgetButton;
    QPointer<ButtonBarButton> m_showMapWidgetButton;
    QPointer<ButtonBarButton> m_showMiniTimelineWidgetButton;
    QPointer<ButtonBarButton> m_viewerClassOptionsButton;
    QPointer<ButtonBarButton> m_configurationButton;
    QPointer<ButtonBarPopUpButton> m_furtherActionsButton;
    QPointer<ButtonBarButton> m_finishButtonBarButton;
    // An entry turns null when its button is destroyed but stays in the list, so the size may
    // exceed the number of live buttons, and loops have to check for null.
    QList<QPointer<QToolButton>> m_viewerClassSelectionButtons;
    QPointer<ConfigurationView> m_configurationView;
    // Shared ownership keeps a floating widget alive while this member or another holder refers to
    // it. Resetting the member destroys the widget if no other reference is left.
    std::shared_ptr<BaseFloatingWidget> m_viewerClassOptionsWidget;
    std::shared_ptr<BaseFloatingWidget> m_picker;
};
