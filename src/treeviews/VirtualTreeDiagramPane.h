/*
 * Declares a pane that is controller and delegate in one: it arranges three columns, answers the
 * person list, hears from the 3D view and listens to the view's configuration. The static methods
 * work from a description or plain numbers, so title, validity and layout can be had without a
 * pane. An instance stores no focused person of its own: selectedPerson reads the list, and the
 * description keeps the person for history and title. Widgets are held in guarded pointers, since
 * bars and parents may delete them first.
 */
#pragma once

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "corewidgets/VirtualTreeView.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "panes/BaseOptionsFunctionPaneController.h"

#include <QPointer>

#include <memory>

class FindKinshipPathsConfigurationWidget;
class Person;
class PersonScopeWidget;
class QMenu;
class SectionedPersonListSubViewController;
class VirtualTreeDiagramPane_Navigation;
class VirtualTreeDiagramPane_VirtualTreeSubViewController;

// The View category's 3D tree: the family around a person as a navigable three-dimensional tree,
// beside it the joystick controls above the person list, which the 3D view follows. The bottom
// bar chooses how many generations are shown, jumps to a relative, marks kinship paths, edits
// the person and opens the view's options. The focused person is kept in the description
// ("personObject"), so that the history and the title follow it.
class VirtualTreeDiagramPane : public BaseOptionsFunctionPaneController,
                               public SegmentedInspectorViewSelectionDelegateProtocol,
                               public VirtualTreeViewDelegate,
                               public ConfigurationDelegate
{
    Q_OBJECT
public:
    static inline const QString PaneClassName = QStringLiteral("VirtualTreeDiagramPane");
    static inline const QString StringsTable = QStringLiteral("VirtualTreeDiagramPaneStrings");
    // The attribute holds a BaseObject pointer. Code that writes it must store that type, or the
    // person will not be read back.
    static inline const QString PersonObjectKey = QStringLiteral("personObject");
    // Also handed to the shared right-column layout as the name of the splitter, so the two must
    // stay the same.
    static inline const QString PersonSelectionSplitterIdentifier = QStringLiteral("personSelectionSplitter");
    static inline const QString NavigationSplitterIdentifier = QStringLiteral("navigationSplitter");
    // These three names serve for lookup in the container view and for choosing the rectangle, and
    // have to equal the className of the columns. A mismatch gives a null column or an empty
    // rectangle.
    static inline const QString VirtualTreeColumnClassName =
        QStringLiteral("VirtualTreeDiagramPane_VirtualTreeSubViewController");
    static inline const QString PersonListColumnClassName = QStringLiteral("SectionedPersonListSubViewController");
    static inline const QString NavigationColumnClassName = QStringLiteral("VirtualTreeDiagramPane_Navigation");
    // Measured from the right edge to the splitter at offset 0. The column itself is one narrower,
    // 259.
    static constexpr int RightColumnDefaultWidth = 260;
    // The offset is added to the splitter's x, so the minimum gives the widest right column (459)
    // and the maximum the narrowest (234).
    static constexpr int MinimumSplitterOffset = -200;
    static constexpr int MaximumSplitterOffset = 25;
    // Used both for the column's rectangle and for the fixed splitter under it.
    static constexpr int NavigationHeight = 160;
    static constexpr int OptionsPopoverWidth = 800;
    static constexpr int EditButtonSpacing = 48;
    static constexpr int BadgeZPosition = 10000;

    // Creates no views; the content view is made in manuallyCreateContentView and the buttons when
    // the bottom bar is filled.
    explicit VirtualTreeDiagramPane(const FunctionPaneDescriptionPtr &description);
    ~VirtualTreeDiagramPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool displayLoadingScreenPriorToOpen() { return true; }
    static int paneUnderCategoryBarLayoutMode() { return 1; }
    // True for a description without a person, false for one whose object is gone.
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);
    // Returns true when it changed the description by removing a dead person; otherwise the base
    // class answers.
    static bool recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(FunctionPaneDescription *description);
    static int limitedSplitterOffset(int offset);
    // The rectangle of a column in bounds with the splitter's offset, the list column shown or
    // hidden (then the right column keeps its current width just outside the right edge).
    static QRect rectOfColumn(const QString &columnClassName, const QRect &bounds, int offset, bool listHidden,
                              int currentRightWidth);

    // This getter and the three after it return null until the column exists, so the result has to
    // be tested on each use.
    VirtualTreeView *virtualTreeView() const;
    VirtualTreeDiagramPane_VirtualTreeSubViewController *virtualTreeSubViewController() const;
    SectionedPersonListSubViewController *sectionedPersonListSubViewController() const;
    VirtualTreeDiagramPane_Navigation *navigationSubViewController() const;
    // The button getters return null before the bottom bar has been filled and after a button was
    // deleted. The pane keeps guarded pointers, and callers should not delete what they get.
    ButtonBarPopUpButton *collectModePopUpButton() const { return m_collectModePopUpButton; }
    QMenu *collectModeMenu() const { return m_collectModeMenu; }
    ButtonBarButton *personScopeButton() const { return m_personScopeButton; }
    ButtonBarButton *findKinshipPathsButton() const { return m_findKinshipPathsButton; }
    ButtonBarButton *editPersonButton() const { return m_editPersonButton; }
    ButtonBarButton *virtualTreeViewConfigurationButton() const { return m_configurationButton; }
    ConfigurationView *virtualTreeViewConfigurationView() const { return m_configurationView; }
    ErrorBadgeLayer *currentErrorBadgeLayer() const { return m_badge; }
    // True while a description is being applied; selections made meanwhile leave no history
    // snapshot.
    bool isCurrentlyUpdatingFunctionPaneDescription() const { return m_isCurrentlyUpdatingFunctionPaneDescription; }
    // The first selected object of the person list, when it is a person.
    Person *selectedPerson() const;

    // Bottom bar.
    void updateBottomButtonBarStates();
    // Sets the check marks from the configuration and does not change the mode, so it may be
    // called at any time.
    void updateCollectModePopupButton();
    void collectModePopupButtonChangedCollectMode(int collectMode);
    // Returns null if there is no sender or person, or if the click merely closed a widget that
    // was open.
    std::shared_ptr<PersonScopeWidget> openPersonScopeWidget(QWidget *sender);
    void personScopeWidgetDidCommit(PersonScopeWidget *widget);
    // Needs the tree view but no selected person; null is returned under the same closing rule as
    // for the scope widget.
    std::shared_ptr<FindKinshipPathsConfigurationWidget> openFindKinshipPathsConfigurationWidget(QWidget *sender);
    void openVirtualTreeViewConfiguration(QWidget *sender);
    void editSelectedPerson();
    // Selects the person in the list (which the 3D view then follows).
    void selectPersonInList(Person *person);

    // Pane framework.
    bool manuallyCreateContentView() override;
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    // The list splitter's place follows the stored offset, while the navigation splitter answers
    // 160 whatever the bounds.
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    // The button asked for here is enabled and disabled along with the pane's own, and gets its
    // person from the next method.
    bool hasBottomBarButtonForChartsAndViews() const override { return true; }
    QVariant personToUseForChartAndReportBottomBarButtons() const override;
    // False for a description without a usable person, even if it names this pane.
    bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const override;
    void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void layoutMarginsChanged() override;
    // May be called more than once; the destructor calls it too.
    void teardown() override;

    // The person list.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override { return false; }
    // Together with the ban on multiple selection this keeps the list at one focused person, which
    // selectedPerson relies on when it takes the first object.
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return false; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return isInReadOnlyMode(); }
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector, const ObjectList &objects) override;
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    // Values are read from the pane's description; without one the result is an invalid variant.
    QVariant auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *inspector) override;
    void setAuxiliaryInformation(const QVariant &value, const QString &key, SegmentedInspectorView *inspector) override;
    // The first of the description's person, the start person and any person that is usable.
    ObjectList objectsToSelectInitially() const;

    // The 3D view.
    void virtualTreeViewDidSelectObject(VirtualTreeView *view, BaseObject *object) override;
    // Called with true it shows at most one badge, with false it removes it.
    void virtualTreeViewShouldShowNoPersonsMessage(VirtualTreeView *view, bool show) override;
    void virtualTreeViewRequestsEditModeForObject(VirtualTreeView *view, BaseObject *object) override;

    // The view's configuration.
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue, const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    using ConfigurationDelegate::didChangeValueForPropertyName;
    void configurationDidEndTransaction(BaseConfiguration *configuration, const QStringList &changedPropertyNames) override;

private:
    // Defined in the source file, so it can be instantiated only there; the typed getters are the
    // way in for other code.
    template <class Column> Column *column(const QString &className) const;
    int storedSplitterOffset() const;
    bool isPersonListHidden() const;
    // Leaves the configuration joined before, if there is one, and joins the view's present one
    // when join is true.
    void joinConfiguration(bool join);

    QPointer<ButtonBarPopUpButton> m_collectModePopUpButton;
    // Made together with the popup button but deleted separately in teardown, after the button has
    // let go of it.
    QPointer<QMenu> m_collectModeMenu;
    QPointer<ButtonBarButton> m_personScopeButton;
    QPointer<ButtonBarButton> m_findKinshipPathsButton;
    QPointer<ButtonBarButton> m_editPersonButton;
    QPointer<ButtonBarButton> m_configurationButton;
    QPointer<ConfigurationView> m_configurationView;
    // Non-null means that the message is showing, which is what prevents a second badge.
    QPointer<ErrorBadgeLayer> m_badge;
    // Not owned and not guarded. It remembers where this pane is registered as delegate, so the
    // registration can be undone even if the view has another configuration by then.
    VirtualTreeConfiguration *m_joinedConfiguration = nullptr;
    bool m_isCurrentlyUpdatingFunctionPaneDescription = false;
    // This class's own guard, which lets the destructor call teardown again without repeating the
    // clean-up.
    bool m_treePaneTornDown = false;
};
