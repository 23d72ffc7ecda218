#pragma once

#include "controls/ButtonBarPopUpButton.h"
#include "core/edit/EditControllerDelegate.h"
#include "corewidgets/MiniTimelineView.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/widgets/PersonContextWidget.h"
#include "editor/widgets/PlausibilityWidget.h"
#include "entry/MapKitWidgetDelegate.h"
#include "lists/multicolumn/LargeSectionedMultiColumnBaseListWidget.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseFunctionPaneController.h"

#include <QPointer>

#include <memory>

class BaseEditController;
class ButtonBarButton;
class CoreDataPackageController;
class Person;
class QMenu;
class SectionedListSubViewController;

// The editor column of an edit pane: an editor view over the pane's edit controller, which the
// column owns. Replacing the controller replaces the view.
class BaseEditFunctionPaneControllerEditControllerView : public BaseFunctionPaneContainerSubViewController,
                                                         public EditControllerDelegate
{
    Q_OBJECT
public:
    explicit BaseEditFunctionPaneControllerEditControllerView(FunctionPaneContainerView *containerView);
    ~BaseEditFunctionPaneControllerEditControllerView() override;

    BaseEditController *editController() const { return m_editController.get(); }
    void setEditController(std::unique_ptr<BaseEditController> controller);
    EditControllerView *editControllerView() const { return m_editControllerView; }

    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 0; }
    bool manuallyCreateContentView() override;
    void layoutMarginsChanged() override;
    void teardown() override;

    void editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<BaseEditController> m_editController;
    QPointer<EditControllerView> m_editControllerView;
    bool m_tornDown = false;
};

// The base of the panes that edit one object: the editor column on the left and, for panes
// that name one, a list column on the right whose selection decides what is edited. The pane
// description always names the object shown ("rootObject") and its scroll position
// ("yScrollPosition"), so history and rebuilt panes come back to the same place; requests of
// the editor to edit another object become pane navigation.
//
// A concrete pane names its edit controller (createEditController) and, optionally, its list
// column, the object shown when the description names none, and how the list deletes. Its
// class-level title hides displayNameWithDescription with the controller's title for the root.
class BaseEditFunctionPaneController : public BaseFunctionPaneController,
                                       public EditControllerDelegate,
                                       public EditControllerViewDelegate,
                                       public SegmentedInspectorViewSelectionDelegateProtocol,
                                       public ButtonBarPopUpButtonDelegateProtocol,
                                       public LargeSectionedMultiColumnBaseListWidgetDelegateProtocol,
                                       public PersonContextWidgetDelegate,
                                       public PlausibilityWidgetDelegate,
                                       public MapKitWidgetDelegate,
                                       public MiniTimelineViewDelegate
{
    Q_OBJECT
public:
    static inline const QString EditColumnClassName =
        QStringLiteral("BaseEditFunctionPaneControllerEditControllerView");
    static inline const QString RootObjectKey = QStringLiteral("rootObject");
    static inline const QString ForceEnterEditingModeKey = QStringLiteral("forceEnterEditingMode");
    static inline const QString ContentControllerClassNameToMakeVisibleKey =
        QStringLiteral("contentControllerClassNameToMakeVisible");
    static inline const QString YScrollPositionKey = QStringLiteral("yScrollPosition");
    static inline const QString ListSplitterIdentifier = QStringLiteral("sectionedListSplitter");
    static constexpr int ListDefaultWidth = 260;
    static constexpr int MinimumListSplitterOffset = -200;
    static constexpr int MaximumListSplitterOffset = 70;

    explicit BaseEditFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseEditFunctionPaneController() override;

    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);
    static bool recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(FunctionPaneDescription *description);
    // The live model object of a description value, or null.
    static BaseObject *liveObject(const QVariant &value);

    BaseEditFunctionPaneControllerEditControllerView *editFunctionPaneControllerEditControllerView() const;
    BaseEditController *editController() const;
    EditControllerView *editControllerView() const;
    SectionedListSubViewController *sectionedListSubViewController() const;
    // The first selected object of the list column, else the edited object.
    BaseObject *selectedObject() const;

    // Hooks of the concrete panes.
    virtual std::unique_ptr<BaseEditController> createEditController(ManagedObjectContext *context,
                                                                     CoreDataPackageController *package) const = 0;
    // The entity the edit controller edits (its class answer for root objects).
    virtual QString rootEntityName() const = 0;
    virtual QString sectionedListSubViewControllerNameForSide() const { return {}; }
    virtual void sectionedListSubViewControllerWantsToDeleteObject(BaseObject *object) { Q_UNUSED(object) }
    virtual BaseObject *objectToSelectInitiallyIfNoneFoundInFunctionPaneDescription() const { return nullptr; }
    virtual BaseObject *objectToInitiallyUseForEditController() const;
    virtual void modifyAuxiliaryInformationWhenAssigningNewContentProvider(QVariantMap &information,
                                                                           BaseObject *object);
    virtual QMargins contentInsetsToUseForEditControllerView() const;

    // Bottom-bar hooks (the base answers "none").
    virtual QString largeListWidgetClass() const { return {}; }
    virtual QString largeListWidgetButtonTitle() const { return {}; }
    virtual bool largeListWidgetButtonEnabled() const { return true; }
    virtual bool hasPersonContextWidget() const { return false; }
    virtual Person *objectForPersonContextWidget() const { return nullptr; }
    virtual bool hasMapWidget() const { return false; }
    virtual BaseObject *objectForMapWidget() const { return nullptr; }
    virtual bool hasWorldHistoryWidget() const { return false; }
    virtual BaseObject *objectForWorldHistoryWidget() const { return nullptr; }
    virtual bool hasPlausibilityWarningsWidget() const { return false; }
    virtual ObjectList objectsForPlausbilityWarnings() const { return {}; }
    virtual bool hasMiniTimelineWidget() const { return false; }
    // Empty when there is nobody to show.
    virtual ObjectList personsForMiniTimelineWidget() const { return {}; }
    virtual bool hasFurtherActionsBottomBarButton() const { return false; }
    // A new menu of the pane's own actions (the caller owns it), or null.
    virtual QMenu *menuForFurtherActionsBottomBarButton() { return nullptr; }
    // The world-history widget is registered by another part of the program; without it the
    // button is left out.
    static bool isHistoryWidgetAvailable();
    // The edit-controller preferences item opens this pane of the preferences window.
    static inline const QString ControllerPreferencePaneIdentifier =
        QStringLiteral("PreferencePaneEditControllersConfigurations");
    // How the application opens the preferences window at that pane for an edit-controller class.
    static void setControllerPreferencesPresenter(std::function<void(const QString &editControllerClassName)> presenter);

    void populateBottomButtonBar(ButtonBar *bar) override;
    virtual void updateBottomBarButtonStates();
    virtual void teardownBottomBar();
    ButtonBarButton *showLargeListWidgetButton() const { return m_showLargeListWidgetButton; }
    ButtonBarButton *showPersonContextWidgetButton() const { return m_showPersonContextWidgetButton; }
    ButtonBarButton *showMapWidgetButton() const { return m_showMapWidgetButton; }
    ButtonBarButton *showWorldHistoryWidgetButton() const { return m_showWorldHistoryWidgetButton; }
    ButtonBarButton *showPlausibilityWidgetButton() const { return m_showPlausibilityWidgetButton; }
    ButtonBarButton *showMiniTimelineWidgetButton() const { return m_showMiniTimelineWidgetButton; }
    ButtonBarPopUpButton *furtherActionsButton() const { return m_furtherActionsButton; }
    void openLargeListWidgetAttachedToView(QWidget *view);
    void openPersonContextWidget(QWidget *sender);
    void openMapWidget(QWidget *sender);
    void openMiniTimelineWidget(QWidget *sender);
    void openHistoryWidget(QWidget *sender);
    void openPlausibilityWidget(QWidget *sender);
    void openControllerPreferences();
    bool canOpenControllerPreferences() const;
    // The pane's menu followed by the fixed items (null when the pane has no menu).
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    void toDoHasBeenAddedToObject(BaseObject *object);
    // Pasted pictures and PDF documents become media of the edited object: a PDF of one page
    // a picture of that page, a longer one a PDF. Nothing is taken in a read-only database, for
    // an object without media, without a package to keep the file in, above 200 MB, or from data
    // that does not read.
    static constexpr qint64 MaximumScanDataSize = 200LL * 1024 * 1024;
    static constexpr int ScrollToMediaDelayMilliseconds = 500;
    static bool isMediaContainer(const BaseObject *object);
    bool isDocumentScanValidRequestorForSendType(const QStringList &types) const override;
    bool scanDocumentFromNSPasteboard(const QMimeData *data) override;

    // Widget answers.
    void largeSectionedMultiColumnBaseListWidgetDidSelectObject(LargeSectionedMultiColumnBaseListWidget *,
                                                                BaseObject *object) override;
    void personContextWidgetDidSelectPerson(PersonContextWidget *widget, Person *person) override;
    void mapKitWidgetDidSelectPlace(MapKitWidget *widget, BaseObject *place) override;
    bool implementsDidCreateToDos() const override { return true; }
    void plausibilityWidgetDidCreateToDos(PlausibilityWidget *, const ObjectList &toDos) override;
    void miniTimelineViewDidClickOnObject(MiniTimelineView *view, BaseObject *object) override;

    // The document is read-only, or the database itself is.
    bool isReadOnlyForEditing() const;
    bool isCurrentlyUpdatingFunctionPaneDescription() const { return m_isCurrentlyUpdatingFunctionPaneDescription; }
    ButtonBarButton *editButtonBarButton();
    void updateEditModeButton();
    // Splitter offsets are kept within these limits wherever they are read.
    static int limitedListSplitterOffset(int offset);
    bool showFamilySearchInformation() const;

    // Pane framework.
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    QList<QWidget *> additionalViewsForNavigationButtonBarRightToStandardButtons() override;
    bool topBarBackgroundIsVisible() const override;
    // The edit content's forms as strips: the view passed in when it shows that very form.
    ButtonBarBaseTopBottomView *
    topBorderViewBelowNavigationBarWithCurrentView(ButtonBarBaseTopBottomView *current) override;
    ButtonBarBaseTopBottomView *
    bottomBorderViewAboveButtonBarWithCurrentView(ButtonBarBaseTopBottomView *current) override;
    bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const override;
    void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) override;
    bool implementsToggleEditMode() const override { return true; }
    void toggleEditMode(QObject *sender = nullptr) override;
    QUndoStack *undoManagerToUseWhenPaneIsVisible() const override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void teardown() override;

    // EditControllerDelegate
    void editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *) override;
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    void editControllerDidUpdateContentProvider(BaseEditController *controller,
                                                EditControllerContentProvider *provider) override;
    void editControllerDidChangeEditingMode(BaseEditController *controller, bool isInEditingMode) override;
    bool editControllerRequestsEditForObject(BaseEditController *controller, BaseObject *object,
                                             bool forceEnterEditingMode, const QString &contentControllerClassName,
                                             const QVariantMap &usageInformation) override;

    // EditControllerViewDelegate
    void editControllerViewDidChangeScrollPosition(EditControllerView *view) override;

    // SegmentedInspectorViewSelectionDelegateProtocol
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override
    {
        return isReadOnlyForEditing();
    }
    bool segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *) override { return true; }
    bool implementsDeleteSelectedObjects() const override { return true; }
    void segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *, const ObjectList &objects) override;
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *) override;
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *) override;
    void setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *) override;
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;

protected:
    bool manuallyCreateContentView() override;
    QVariant descriptionAttribute(const QString &key) const;
    // An invalid value removes the key.
    void setDescriptionAttribute(const QString &key, const QVariant &value);
    // Shows the object in the list column (or, without one, in the editor).
    void selectObjectInList(BaseObject *object);
    void assignObjectToEditController(BaseObject *object);
    // The rectangle of a column below the list, for panes that add one ("" when none).
    virtual QString contextColumnClassName() const { return {}; }
    virtual QString contextSplitterIdentifier() const { return {}; }
    int currentListSplitterPosition(const QRect &bounds, FunctionPaneContainerView *view) const;
    // The duplicate search of the pane's kind: possible while the database can be written and
    // the merge sheet is available; opened for the object (none: nothing happens).
    bool canSearchForDuplicates() const;
    void openDuplicatesSheet(const QString &entityName, BaseObject *object);

private:
    void updateEditControllerSizeMode();
    ButtonBarButton *makeBottomBarButton(QPointer<ButtonBarButton> &button, const QString &image,
                                         const QString &label, void (BaseEditFunctionPaneController::*action)(QWidget *));
    void closeWidgetsOfWindow();
    void scrollContentControllerIntoView(const QString &contentControllerClassName);

    QPointer<ButtonBarButton> m_showLargeListWidgetButton;
    QPointer<ButtonBarButton> m_showPersonContextWidgetButton;
    QPointer<ButtonBarButton> m_showMapWidgetButton;
    QPointer<ButtonBarButton> m_showWorldHistoryWidgetButton;
    QPointer<ButtonBarButton> m_showPlausibilityWidgetButton;
    QPointer<ButtonBarButton> m_showMiniTimelineWidgetButton;
    QPointer<ButtonBarPopUpButton> m_furtherActionsButton;
    QPointer<ButtonBarButton> m_editButton;
    bool m_isCurrentlyUpdatingFunctionPaneDescription = false;
    bool m_userDefaultsObserversAdded = false;
    bool m_baseTornDown = false;
};
