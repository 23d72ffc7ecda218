/*
 * Declares the pane that joins a globe column and a selection column and adds the controls of the
 * bottom bar. The column classes are only forward declared; they are named to the framework by
 * strings and reach back to the pane through functionPane(). The selection column asks the pane
 * for the globe view when it builds its content, for the rows to select at the start, and to store
 * the choice after each change of selection. The pane is also the delegate of the globe view, so
 * messages from the globe arrive here too.
 */
#pragma once

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "corewidgets/VirtualGlobeTimelineView.h"
#include "corewidgets/VirtualGlobeView.h"
#include "panes/BaseOptionsFunctionPaneController.h"

#include <QPointer>

// A forward declaration is enough because the layout is only returned by reference; code that
// reads its members needs the full definition.
struct RightListColumnLayout;
class Person;
class VirtualGlobeMainViewSubViewController;
class VirtualGlobePersonSelectionSubViewController;


// The View category's virtual globe: the persons of the tree and their events as places on a
// turning globe, the outline of persons and events with scope and search beside it, and in the
// bottom bar the zoom buttons, the timeline of the chosen events and the options. The choice is
// kept in the pane description ("personUniqueIDs", "eventUniqueID"), so that going back in
// the history brings it back; the globe's camera is kept there when the pane is left.
class VirtualGlobePane : public BaseOptionsFunctionPaneController, public VirtualGlobeViewDelegate
{
    Q_OBJECT
public:
    // Both keys name entries in the pane description. With a changed text, a choice stored under
    // the old key is no longer found.
    static inline const QString PersonUniqueIDsKey = QStringLiteral("personUniqueIDs");
    static inline const QString EventUniqueIDKey = QStringLiteral("eventUniqueID");
    static inline const QString SplitterIdentifier = QStringLiteral("personSelectionSplitter");
    // The two column names repeat the class names registered at the end of
    // VirtualGlobePaneColumns.cpp. A renamed column class needs its string renamed as well, since
    // the compiler does not compare them.
    static inline const QString MainColumnClassName = QStringLiteral("VirtualGlobeMainViewSubViewController");
    static inline const QString PersonSelectionColumnClassName =
        QStringLiteral("VirtualGlobePersonSelectionSubViewController");
    static constexpr int ListDefaultWidth = 260;
    // The range is lopsided: the splitter may go 200 to one side of offset 0, but only 70 to the
    // other.
    static constexpr int MinimumSplitterOffset = -200;
    static constexpr int MaximumSplitterOffset = 70;
    static constexpr int OptionsPopoverWidth = 800;
    static constexpr int TimelineMaximumWidth = 800;
    static constexpr int TimelineReservedWidth = 240;

    explicit VirtualGlobePane(const FunctionPaneDescriptionPtr &description);
    ~VirtualGlobePane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool displayLoadingScreenPriorToOpen() { return true; }
    // Answers true without looking at the description, so one with no stored persons or event
    // counts as valid too.
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &) { return true; }
    static int paneUnderCategoryBarLayoutMode() { return 1; }
    static int limitedSplitterOffset(int offset);
    static const RightListColumnLayout &columnLayout();
    // Where the timeline goes in a bottom bar of these bounds and spacings (its width is never
    // below 0, at most TimelineMaximumWidth).
    static QRect timelineFrameInBar(const QRect &barBounds, int leftSpacing, int rightSpacing, int timelineHeight);

    // The selection column takes its list controller from this view once, while it builds its
    // content. If this is null at that moment, that column stays without a list controller, so the
    // globe column has to have its view first.
    VirtualGlobeView *virtualGlobeView() const;
    VirtualGlobeMainViewSubViewController *virtualGlobeMainViewSubViewController() const;
    VirtualGlobePersonSelectionSubViewController *virtualGlobePersonSelectionSubViewController() const;
    // These getters copy a plain pointer out of a QPointer: null while the widget does not exist,
    // and not cleared in the caller's hands when the widget dies later.
    VirtualGlobeTimelineView *timelineView() const { return m_timelineView; }
    ButtonBarButton *virtualGlobeConfigurationButton() const { return m_configurationButton; }
    ButtonBarButton *zoomInButton() const { return m_zoomInButton; }
    ButtonBarButton *zoomOutButton() const { return m_zoomOutButton; }
    ErrorBadgeLayer *currentErrorBadgeLayer() const { return m_badge; }

    // Actions.
    void openVirtualGlobeConfiguration(QWidget *sender);
    void zoomIn();
    void zoomOut();

    // Selection kept in the description.
    void saveCurrentSelectionToDictionary(QVariantMap &attributes) const;
    // Called by the selection column each time the list controller reports a changed selection.
    void saveCurrentSelectionToFunctionPaneDescription();
    void getPersonItemsAndEventItem(const QStringList &personUniqueIDs, const QString &eventUniqueID,
                                    QList<VirtualGlobePersonItem *> *personItems, VirtualGlobeEventItem **eventItem) const;
    // The selection column calls this when the list controller wants an initial selection, and it
    // answers true whatever was filled in here.
    void returnPersonItemsToSelectInitially(QList<VirtualGlobePersonItem *> *personItems,
                                            VirtualGlobeEventItem **eventItem) const;
    // Reached from a double click in the outline, which passes on rows with a person only; event
    // rows and the row for all persons are dropped before, so that call never hands over null.
    void personSelectionDoubleClickedPerson(Person *person);

    // Pane framework.
    bool needsOpaqueTopAndBottomBar() const override;
    bool topBarBackgroundIsVisible() const override;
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
    void bottomButtonBarWantsToLayoutAdditionalViews(ButtonBar *bar, const QList<QWidget *> &views,
                                                     const QRect &bounds) override;
    bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const override;
    void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void paneWillBeRemoved() override;
    void teardown() override;

    // VirtualGlobeViewDelegate
    void virtualGlobeViewDidChangeBackgroundMode(VirtualGlobeView *view) override;
    void virtualGlobeViewShouldShowNoPersonsMessage(VirtualGlobeView *view, bool show, bool dueToSearchOrScope) override;
    void virtualGlobeViewRequestsEditModeForObject(VirtualGlobeView *view, BaseObject *object) override;

private:
    int storedSplitterOffset() const;
    void presentEditPane(BaseObject *object, bool forceEditing);

    // QPointer does not own its widget and turns null when the widget is destroyed, by its parent
    // for instance, so each use has to test it first.
    QPointer<ButtonBarButton> m_configurationButton;
    QPointer<ButtonBarButton> m_zoomInButton;
    QPointer<ButtonBarButton> m_zoomOutButton;
    QPointer<VirtualGlobeTimelineView> m_timelineView;
    QPointer<ConfigurationView> m_configurationView;
    QPointer<ErrorBadgeLayer> m_badge;
    bool m_isCurrentlyUpdatingFunctionPaneDescription = false;
    bool m_globePaneTornDown = false;
};
